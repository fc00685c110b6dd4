/*
 * Loads a layout and wires its parts together: timelines, buttons, list rows, text input and
 * armatures get their callbacks here, and several report through the one status label. build()
 * registers the animation before it creates armatures from it, and loads the layout before it
 * looks up nodes in it.
 */
#include "demo/uiDemoScene.h"

#include <fmt/format.h>

#include "engine/anim/Armature.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextInput.h"

using namespace eng;

std::shared_ptr<uiDemoScene> uiDemoScene::create(eng::Director& director) {
    auto scene = std::make_shared<uiDemoScene>();
    scene->build(director);
    return scene;
}

void uiDemoScene::build(eng::Director& director) {
    director.animations().add("demo_bubble");
    m_owner.setDirector(director);

    m_owner.setHandler("but_close", [this](ui::Button&) { m_owner.timelines().play("out"); });
    auto root = m_owner.load("ui_demo");
    addChild(root);
    Label& status = m_owner.get<Label>("status_text");
    ui::TimelinePlayer& timelines = m_owner.timelines();
    // The end of "in" starts "loop"; other names pass by, so the end of "out" starts nothing.
    timelines.setOnFinished([&timelines](const std::string& name) {
        if (name == "in") timelines.play("loop", 0.2);
    });

    // Rows of the list: a bubble that cycles its colours and the row's text.
    auto& list = m_owner.get<ui::ListView>("list");
    list.setRowSize({440, 80});
    for (int i = 1; i <= 12; ++i) {
        auto row = Node::create();
        row->setContentSize({440, 80});
        auto bubble = anim::Armature::create("demo_bubble", director);
        bubble->setPosition(50, 40);
        bubble->play(i % 2 ? "colors" : "stand");
        row->addChild(bubble);
        auto text = Label::createWithSystemFont(fmt::format("Level {}", i), "Helvetica", 30);
        text->setAnchorPoint({0, 0.5f});
        text->setPosition(100, 40);
        text->setTextColor({90, 50, 20});
        row->addChild(text);
        list.pushRow(row);
    }
    // Row indices start at 0 while the labels start at 1, so index 0 reports "Row 1 tapped".
    list.setOnRowTap([&status](int row, Node&) { status.setString(fmt::format("Row {} tapped", row + 1)); });

    m_owner.get<ui::TextInput>("name_input").setListener([&status](ui::TextInput& box, ui::TextInputEvent e) {
        // Emptying the box brings the prompt back instead of a bare greeting; other events leave
        // the status alone.
        if (e == ui::TextInputEvent::Changed || e == ui::TextInputEvent::Ended)
            status.setString(box.getText().empty() ? std::string("Tap and type") : "Hello, " + box.getText());
    });

    // Three bubbles over the panel; PLAY bursts the middle one, its end brings it back.
    Node& panel = m_owner.node("panel");
    std::shared_ptr<anim::Armature> middle;
    for (int i = 0; i < 3; ++i) {
        auto b = anim::Armature::create("demo_bubble", director);
        b->setPosition(-120 + 120.0f * i, 380);
        b->setScale(1.4f);
        b->play(i == 1 ? "stand" : "colors");
        panel.addChild(b, 5);
        if (i == 1) middle = b;
    }
    // The button's handler reaches the bubble through this reference and checks it for null on
    // each press, rather than relying on the bubble still being there.
    NodeRef<anim::Armature> burst(middle);
    middle->getAnimation().setMovementEventCallFunc(
        [&status](anim::Armature& a, anim::MovementEventType type, const std::string& movement) {
            // Both tests matter: without the name, the end of another movement would also report a
            // burst; without the type, an event other than completion could cut the burst short.
            if (movement == "explode" && type == anim::MovementEventType::Complete) {
                a.play("stand");
                status.setString("Burst complete");
            }
        });
    m_owner.setHandler("but_play", [burst, &status](ui::Button&) {
        if (anim::Armature* a = burst.get()) a->play("explode");
        status.setString("Bursting...");
    });
}
