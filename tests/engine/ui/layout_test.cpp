// Loading layouts: node types, names, buttons, timelines and bad files.
#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutOwner.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextInput.h"
#include "stage.h"

using namespace eng;
using namespace eng::ui;

namespace {

// Holds each node type under a name that the table in the test looks up. n_node sets the common
// fields to values that are all different, so a mix-up between two of them would show. n_sub pulls
// in the layout below, which has to be registered before this one is loaded.
const char* EVERY_TYPE = R"({
  "timelines": [{"name": "in", "duration": 4}],
  "root": {"type": "node", "name": "root", "size": [640, 1136], "children": [
    {"type": "node", "name": "n_node", "pos": [10, 20], "tag": 7, "z": 3, "scale": [2, 3], "rotation": 45,
     "visible": false, "opacity": 100, "color": [10, 20, 30], "anchor": [0.25, 0.75]},
    {"type": "sprite", "name": "n_sprite", "picture": "pic.png"},
    {"type": "sprite", "name": "n_frame", "picture": "#frame.png"},
    {"type": "nineslice", "name": "n_nine", "picture": "pic.png", "size": [200, 100], "insets": [5, 5, 5, 5]},
    {"type": "label", "name": "n_label", "text": "hello", "font": "Helvetica", "fontSize": 20},
    {"type": "label", "name": "n_bmlabel", "text": "123", "bmfont": "digits.fnt"},
    {"type": "button", "name": "n_button", "normal": "pic.png"},
    {"type": "colorlayer", "name": "n_color", "size": [50, 50], "color": [255, 0, 0], "opacity": 128},
    {"type": "listview", "name": "n_list", "size": [100, 200]},
    {"type": "pageview", "name": "n_pages", "size": [100, 200]},
    {"type": "scrollview", "name": "n_scroll", "size": [100, 200], "inner": [100, 800]},
    {"type": "textinput", "name": "n_input", "size": [300, 40], "placeholder": "id"},
    {"type": "layout", "name": "n_sub", "layout": "t_sub", "pos": [5, 6]}
  ]}
})";

// The root has a place and a scale of its own, to show how they combine with those of the node
// that includes it. The second label repeats the outer n_label to make the names clash.
const char* SUB = R"({
  "timelines": [{"name": "loop", "duration": 10, "loop": true}],
  "root": {"type": "node", "name": "sub_root", "pos": [1, 1], "scale": 0.5, "children": [
    {"type": "label", "name": "num_text", "text": "0"},
    {"type": "label", "name": "n_label", "text": "the outer one wins"}
  ]}
})";

}  // namespace

TEST(Layout, BindsAndNamesEveryNodeType) {
    Stage stage;
    stage.images->addTexture("pic.png", {40, 30});
    addLayout(stage, "t_sub", SUB);
    addLayout(stage, "t_every", EVERY_TYPE);
    LayoutOwner owner("t_owner");
    auto root = owner.load("t_every");
    // Checked first, because a failed load returns an empty root and every lookup after it would
    // then fail for a reason that hides the real one.
    ASSERT_FALSE(owner.getError()) << owner.getError()->text();

    struct Case {
        const char* name;
        // Receives whatever find() returned, so each check has to cope with null.
        bool (*isType)(Node*);
    };
    // Every type here casts to Node, so the plain node is checked by its exact type instead. The
    // null test must come first, because typeid on a dereferenced null pointer throws. The
    // dynamic_cast checks need no such test, since casting null gives null.
    const Case cases[] = {
        {"n_node", [](Node* n) { return n && typeid(*n) == typeid(Node); }},
        {"n_sprite", [](Node* n) { return dynamic_cast<Sprite*>(n) != nullptr; }},
        {"n_frame", [](Node* n) { return dynamic_cast<Sprite*>(n) != nullptr; }},
        {"n_nine", [](Node* n) { return dynamic_cast<NineSlice*>(n) != nullptr; }},
        {"n_label", [](Node* n) { auto* l = dynamic_cast<Label*>(n); return l && l->getKind() == LabelKind::SystemFont; }},
        {"n_bmlabel", [](Node* n) { auto* l = dynamic_cast<Label*>(n); return l && l->getKind() == LabelKind::BitmapFont; }},
        {"n_button", [](Node* n) { return dynamic_cast<Button*>(n) != nullptr; }},
        {"n_color", [](Node* n) { return dynamic_cast<ColorLayer*>(n) != nullptr; }},
        {"n_list", [](Node* n) { return dynamic_cast<ListView*>(n) != nullptr; }},
        {"n_pages", [](Node* n) { return dynamic_cast<PageView*>(n) != nullptr; }},
        {"n_scroll", [](Node* n) { return dynamic_cast<ScrollView*>(n) != nullptr; }},
        {"n_input", [](Node* n) { return dynamic_cast<TextInput*>(n) != nullptr; }},
        {"n_sub", [](Node* n) { return n && n->getChildrenCount() == 2; }},
        {"num_text", [](Node* n) { return dynamic_cast<Label*>(n) != nullptr; }},
    };
    for (const Case& c : cases) EXPECT_TRUE(c.isType(owner.find(c.name))) << c.name;

    // Common fields.
    Node& n = owner.node("n_node");
    EXPECT_EQ(n.getPosition(), Vec2(10, 20));
    EXPECT_EQ(n.getTag(), 7);
    EXPECT_EQ(n.getLocalZOrder(), 3);
    EXPECT_FLOAT_EQ(n.getScaleX(), 2);
    EXPECT_FLOAT_EQ(n.getScaleY(), 3);
    EXPECT_FLOAT_EQ(n.getRotation(), 45);
    EXPECT_FALSE(n.isVisible());
    EXPECT_EQ(n.getOpacity(), 100);
    EXPECT_EQ(n.getColor(), Color(10, 20, 30));
    EXPECT_EQ(n.getAnchorPoint(), Vec2(0.25f, 0.75f));
    EXPECT_EQ(owner.get<Sprite>("n_sprite").getContentSize(), Size(40, 30));
    // The same picture of 40 by 30 is used for both: the sprite takes its size from the texture,
    // while the nine-slice keeps the size declared in the file.
    EXPECT_EQ(owner.get<NineSlice>("n_nine").getContentSize(), Size(200, 100));
    EXPECT_EQ(owner.get<Label>("n_label").getString(), "hello");  // the outer name wins
    EXPECT_EQ(owner.node("n_sub").getPosition(), Vec2(6, 7));  // placed on top of its own root's place
    // The including node gives no scale, so the 0.5 of the sub-layout's root stays. Positions are
    // added instead: (5, 6) and (1, 1) make the (6, 7) above.
    EXPECT_FLOAT_EQ(owner.node("n_sub").getScale(), 0.5f);
    // The sub-layout's root and the node that includes it are one and the same Node, found under
    // either name.
    EXPECT_EQ(owner.find("sub_root"), &owner.node("n_sub"));
    // Timelines of a sub-layout are kept under the name of the including node, apart from the
    // outer layout's own, which timelines() returns.
    ASSERT_NE(owner.timelinesOf("n_sub"), nullptr);
    EXPECT_TRUE(owner.timelinesOf("n_sub")->has("loop"));
    EXPECT_TRUE(owner.timelines().has("in"));

    // Child order is the file's (z aside): the node with z 3 draws last.
    ASSERT_EQ(root->getChildrenCount(), 13u);
    EXPECT_EQ(root->getChildAt(0)->getName(), "n_sprite");
    EXPECT_EQ(root->getChildAt(1)->getName(), "n_frame");
    // n_sub is thirteenth in the file, but n_node has moved from the front to the end because of
    // its z, so the others each stand one place earlier.
    EXPECT_EQ(root->getChildAt(11)->getName(), "n_sub");
    EXPECT_EQ(root->getChildAt(12)->getName(), "n_node");
}

TEST(Layout, MissingNodesAndTimelinesLogOnceAndDoNothing) {
    Stage stage;
    addLayout(stage, "t_small", R"({"timelines": [{"name": "in", "duration": 2}], "root": {"type": "node"}})");
    LayoutOwner owner("t_owner");
    auto root = owner.load("t_small");
    testing::internal::CaptureStderr();
    owner.get<Label>("nope").setString("x");
    owner.get<Label>("nope").setString("y");
    owner.timelines().play("nope");
    owner.timelines().play("nope");
    std::string log = testing::internal::GetCapturedStderr();
    // Four calls leave two lines: a repeated name is not logged again. A missing node is reported
    // under the owner's name, a missing timeline under the layout's file name.
    EXPECT_EQ(log,
              "layout owner t_owner: no node \"nope\"\n"
              "layout t_small.json: no timeline \"nope\"\n");
    EXPECT_FALSE(owner.timelines().isPlaying());
    EXPECT_EQ(owner.find("nope"), nullptr);
}

TEST(Layout, BadFilesGiveAnEmptyRootAndAnErrorNamingTheFileAndPlace) {
    Stage stage;
    struct Case {
        const char* name;
        const char* text;  // nullptr: no such file
        const char* error;
    };
    // An error inside a sub-layout names the file that holds the mistake, so t_bad_sub reports
    // t_bad_pos.json. A layout that includes itself is stopped by the limit on nesting, 8 levels,
    // rather than by comparing names.
    const Case cases[] = {
        {"t_bad_pos", R"({"root": {"type": "node", "children": [{"type": "node", "pos": "left"}]}})",
         "t_bad_pos.json: root.children[0].pos: expected [a, b] of two numbers, got \"left\""},
        {"t_no_such_layout", nullptr, "t_no_such_layout.json: file not found in the search folders"},
        {"t_bad_sub", R"({"root": {"type": "layout", "layout": "t_bad_pos"}})",
         "t_bad_pos.json: root.children[0].pos: expected [a, b] of two numbers, got \"left\""},
        {"t_self", R"({"root": {"type": "layout", "layout": "t_self"}})",
         "t_self.json: root: sub-layouts nest deeper than 8 (does \"t_self\" include itself?)"},
    };
    // All texts are registered before the first load, because t_bad_sub needs t_bad_pos to be
    // there. The result of addText is left unused; the errors are checked where load() reports
    // them.
    for (const Case& c : cases)
        if (c.text) stage.director.layouts().addText(c.name, c.text);
    for (const Case& c : cases) {
        LayoutOwner owner("t_owner");
        testing::internal::CaptureStderr();
        auto root = owner.load(c.name);
        std::string log = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(root) << c.name;
        // Nothing of a bad layout is kept, not even the parts before the mistake: callers get a
        // root without children.
        EXPECT_EQ(root->getChildrenCount(), 0u) << c.name;
        ASSERT_TRUE(owner.getError()) << c.name;
        EXPECT_EQ(owner.getError()->text(), c.error) << c.name;
        EXPECT_NE(log.find(c.error), std::string::npos) << log;
        owner.node("anything").setVisible(false);  // a stand-in: does nothing
    }
}

TEST(Layout, TimelinesReachTheirKeysOnTheRightTick) {
    Stage stage;
    addLayout(stage, "t_anim", R"({
      "timelines": [{"name": "in", "duration": 10}, {"name": "loop", "duration": 4, "loop": true}],
      "root": {"type": "node", "children": [
        {"type": "node", "name": "box", "pos": [0, 0],
         "keys": {"in": [{"frame": 0, "x": 0, "visible": false}, {"frame": 5, "visible": true},
                         {"frame": 10, "x": 100}],
                  "loop": [{"frame": 0, "y": 0}, {"frame": 2, "y": 20}, {"frame": 4, "y": 0}]}}
      ]}})");
    LayoutOwner owner;
    auto root = owner.load("t_anim");
    stage.scene->addChild(root);
    Node& box = owner.node("box");
    std::vector<std::string> finished;
    owner.timelines().setOnFinished([&](const std::string& name) { finished.push_back(name); });

    owner.timelines().play("in");
    EXPECT_FLOAT_EQ(box.getPositionX(), 0);  // frame 0 at once
    EXPECT_FALSE(box.isVisible());
    // One tick is one frame. The key at frame 5 holds no x, so x runs straight from 0 at frame 0
    // to 100 at frame 10, or 10 for each tick: 40 after four.
    stage.steps(4);
    EXPECT_FLOAT_EQ(box.getPositionX(), 40);
    // Visibility does not blend; it keeps the value of the last key passed until frame 5 is
    // reached.
    EXPECT_FALSE(box.isVisible());
    stage.steps(1);
    EXPECT_TRUE(box.isVisible());  // exactly on frame 5
    stage.steps(4);
    EXPECT_FLOAT_EQ(box.getPositionX(), 90);
    EXPECT_TRUE(finished.empty());
    // The tenth tick both sets the last key's value and reports the end, with no extra tick
    // between them; at frame 9 nothing had been reported.
    stage.steps(1);
    EXPECT_FLOAT_EQ(box.getPositionX(), 100);
    EXPECT_EQ(finished, std::vector<std::string>{"in"});
    stage.steps(5);
    EXPECT_FLOAT_EQ(box.getPositionX(), 100);  // holds its last frame

    owner.timelines().play("loop");
    std::vector<float> ys;
    for (int i = 0; i < 6; ++i) {
        stage.steps(1);
        ys.push_back(box.getPositionY());
    }
    // y climbs 10 a tick to 20 at frame 2 and falls back to 0 at frame 4. Frame 4 is also frame 0
    // of the next round, so the loop repeats every four ticks and the fifth tick gives 10 again.
    EXPECT_EQ(ys, (std::vector<float>{10, 20, 10, 0, 10, 20}));
    EXPECT_EQ(finished.size(), 1u);  // looping never finishes
}

TEST(Layout, TweenBlendsIntoTheFirstKey) {
    Stage stage;
    addLayout(stage, "t_tween", R"({
      "timelines": [{"name": "loop", "duration": 10}],
      "root": {"type": "node", "children": [
        {"type": "node", "name": "box", "keys": {"loop": [{"frame": 0, "scale": 2}, {"frame": 10, "scale": 3}]}}
      ]}})");
    LayoutOwner owner;
    auto root = owner.load("t_tween");
    stage.scene->addChild(root);
    Node& box = owner.node("box");
    // The blend starts from whatever the node has when play() is called, so it is given a scale
    // unlike the first key's 2.
    box.setScale(1);
    owner.timelines().play("loop", 0.1);  // six ticks
    EXPECT_FLOAT_EQ(box.getScale(), 1);
    // Three of the six blending ticks are half the way from 1 to 2, hence 1.5.
    stage.steps(3);
    EXPECT_FLOAT_EQ(box.getScale(), 1.5f);
    stage.steps(3);
    EXPECT_FLOAT_EQ(box.getScale(), 2);
    // The timeline's own frames start counting only when the blend is over: five ticks later it is
    // at frame 5 of 10, halfway from 2 to 3.
    stage.steps(5);
    EXPECT_FLOAT_EQ(box.getScale(), 2.5f);
}

TEST(Layout, TimelinesStopWithTheirLayout) {
    Stage stage;
    addLayout(stage, "t_gone", R"({
      "timelines": [{"name": "in", "duration": 10}],
      "root": {"type": "node", "children": [{"type": "node", "name": "box", "keys": {"in": [{"frame": 0, "x": 0}, {"frame": 10, "x": 10}]}}]}})");
    LayoutOwner owner;
    auto root = owner.load("t_gone");
    stage.scene->addChild(root);
    bool called = false;
    owner.timelines().setOnFinished([&](const std::string&) { called = true; });
    owner.timelines().play("in");
    stage.steps(3);
    // The test still holds root, so leaving the scene is enough to stop the timeline; the layout
    // need not be destroyed. Seven frames were left, and the twenty ticks that follow would have
    // finished them.
    root->removeFromParent();
    stage.steps(20);
    EXPECT_FALSE(called);
    EXPECT_EQ(owner.find("box"), nullptr);  // the owner only watched it
}

TEST(Layout, ButtonsBindToHandlersByName) {
    Stage stage;
    stage.images->addTexture("b.png", {100, 50});
    addLayout(stage, "t_buttons", R"({"root": {"type": "node", "children": [
        {"type": "button", "name": "but_ok", "normal": "b.png", "pos": [100, 100]},
        {"type": "button", "name": "but_later", "normal": "b.png", "pos": [300, 100]},
        {"type": "button", "name": "slot_2", "handler": "but_slot", "tag": 2, "normal": "b.png", "pos": [100, 300]}
    ]}})");
    LayoutOwner owner;
    std::vector<std::string> fired;
    owner.setHandler("but_ok", [&](Button&) { fired.push_back("ok"); });
    // slot_2 is bound through its "handler" field and not its name, so several buttons may share
    // one handler and be told apart by their tags.
    owner.setHandler("but_slot", [&](Button& b) { fired.push_back("slot " + std::to_string(b.getTag())); });
    auto root = owner.load("t_buttons");
    stage.scene->addChild(root);
    // The handler is looked up by name in a way that lets it be set after the button exists, so
    // the order of load() and setHandler() is free.
    owner.setHandler("but_later", [&](Button&) { fired.push_back("later"); });  // after loading
    // The pictures are 100 by 50 and the buttons stand 200 apart, so each tap can reach only one
    // of them.
    stage.tap({100, 100});
    stage.tap({300, 100});
    stage.tap({100, 300});
    EXPECT_EQ(fired, (std::vector<std::string>{"ok", "later", "slot 2"}));
}

TEST(Layout, AHandlerMayRemoveItsOwnScreen) {
    Stage stage;
    stage.images->addTexture("b.png", {100, 50});
    addLayout(stage, "t_close", R"({"root": {"type": "node", "children": [
        {"type": "button", "name": "but_close", "normal": "b.png", "pos": [100, 100]}]}})");
    LayoutOwner owner;
    // Declared before the handler, which captures it by reference and sees the value assigned
    // after loading.
    std::shared_ptr<Node> root;
    // Lets go of both the scene's and the test's hold on the layout while the button is still in
    // the middle of its own call, so the button must not depend on its tree once the handler
    // returns.
    owner.setHandler("but_close", [&](Button&) { root->removeFromParent(); root.reset(); });
    root = owner.load("t_close");
    stage.scene->addChild(root);
    stage.tap({100, 100});
    EXPECT_FALSE(root);
    EXPECT_EQ(stage.scene->getChildrenCount(), 0u);
    stage.tap({100, 100});  // nothing left to press
}

TEST(Layout, FoundByBareNameThroughTheSearchFolders) {
    Stage stage;
    FileUtils& files = stage.director.files();
    // Kept so that the folder list can be put back after the load.
    auto saved = files.searchFolders();
    TemporaryFolder folder("ui-layouts");
    ASSERT_TRUE(files.writeFile(folder.path() + "t_on_disk.json",
                                R"({"root": {"type": "node", "children": [{"type": "node", "name": "far"}]}})"));
    files.addSearchFolder(folder.path());
    LayoutOwner owner;
    auto root = owner.load("t_on_disk");
    // Restored straight after the load, so the demo layout below is searched for without the
    // temporary folder in the list.
    files.setSearchFolders(saved);
    EXPECT_FALSE(owner.getError());
    EXPECT_NE(owner.find("far"), nullptr);

    // The shipped demo layout is found in res/ui/ even before that folder is listed.
    LayoutOwner demo("demo");
    demo.load("ui_demo");
    EXPECT_FALSE(demo.getError());
    EXPECT_TRUE(demo.timelines().has("loop"));
}

TEST(Layout, PlaysAFrameRangeInALoop) {
    Stage stage;
    addLayout(stage, "t_range", R"({
      "timelines": [{"name": "all", "duration": 100}],
      "root": {"type": "node", "children": [
        {"type": "node", "name": "box", "keys": {"all": [{"frame": 0, "x": 0}, {"frame": 100, "x": 100}]}}]}})");
    LayoutOwner owner;
    auto root = owner.load("t_range");
    stage.scene->addChild(root);
    Node& box = owner.node("box");
    // The range overrides the timeline's own length of 100 frames and asks for a loop from 20 up
    // to 23.
    owner.timelines().playFrames("", 20, 23, true);
    // The first value is read before any tick, since playFrames() moves the node to the start of
    // the range at once.
    std::vector<float> xs{box.getPositionX()};
    for (int i = 0; i < 4; ++i) {
        stage.steps(1);
        xs.push_back(box.getPositionX());
    }
    // x equals the frame number in this layout, so the list shows the frames played. Frame 23 is
    // the same moment as frame 20 of the next round and is never seen as 23: the range repeats
    // every three ticks.
    EXPECT_EQ(xs, (std::vector<float>{20, 21, 22, 20, 21}));
}
