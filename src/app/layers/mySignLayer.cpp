/*
 * Sets up the whole panel in its constructor and swaps the claim button for a stamp on the first
 * press. The layout's folder has to be among the search folders before loadLayout runs, and the
 * timeline, images and day label exist only after it. The one piece of state is m_claimed, which
 * is set once and not cleared, so a new panel starts unclaimed.
 */
#include "app/layers/mySignLayer.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TimelinePlayer.h"

#include <algorithm>
#include <fmt/format.h>

mySignLayer::mySignLayer(MyApp& app) : popupBase(app, {.controller = "SignNode"}) {
    setName("mySignLayer");
    {
        // The layout reader searches its Director's folders.
        if (eng::Director* director = ui.director()) {
            eng::FileUtils& files = director->files();
            const auto& have = files.searchFolders();
            // Looking first means that opening the panel again does not add the folder a second
            // time.
            if (std::find(have.begin(), have.end(), FOLDER) == have.end()) files.addSearchFolder(FOLDER);
        }
    }
    bindButton("btn_recive", [this] { onReceive(); });
    // The panel's own way out, so a player who meets it is never stuck.
    bindButton("but_close", [this] { closePopup(); });
    eng::Node& root = loadLayout("SignNode");
    root.setContentSize({538, 638});
    ui.timelines().playFrames("", LOOP_FROM, LOOP_TO, true);
    for (int i = 2; i <= 7; ++i) ui.node(fmt::format("image_{}", i)).removeAllChildren();
    ui.get<eng::Label>("fnt_day").setString("1");
}

std::shared_ptr<eng::Node> mySignLayer::fromRequest(popupRequest& request) {
    auto popup = create(*request.app);
    popup->close = request.slots.close;
    return popup;
}

void mySignLayer::onReceive() {
    if (m_claimed) return;
    eng::Node* button = ui.find("btn_recive");
    // This test stands before m_claimed is set, so a press that finds no button in the tree leaves
    // the panel unclaimed.
    if (!button || !button->getParent()) return;
    m_claimed = true;
    auto stamp = eng::Sprite::create("month_card_over.png");
    stamp->setName("month_card_over");
    stamp->setScale(1.5f);
    stamp->setPosition(button->getPosition());
    // Parent, position and z order are all read from the button, which is why it is removed only
    // after this.
    button->getParent()->addChild(stamp, button->getLocalZOrder());
    button->removeFromParent();
}
