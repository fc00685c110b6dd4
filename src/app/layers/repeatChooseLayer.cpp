/*
 * Lists the levels that hold 0 to 2 stars and hands a chosen one on to the ready popup. The
 * constructor loads the layout and then calls initItem, which takes one snapshot of the user
 * record through entriesOf, writes the total from starsToWin into the tip and lays the entries out
 * in rows. A tap on an entry runs chooseLevel, which stores the level before it opens the next
 * popup and closes this one.
 */
#include "app/layers/repeatChooseLayer.h"

#include "app/MyApp.h"
#include "app/gameSound.h"
#include "app/umengTool.h"
#include "app/userData/userData.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"

#include <fmt/format.h>

repeatChooseLayer::repeatChooseLayer(MyApp& app) : popupBase(app, {.controller = "ui_repeat_player_layer"}) {
    setName("repeatChooseLayer");
    bindButton("but_sys_close", [this] { onClose(); });
    bindButton("but_know", [this] { onClose(); });
    loadLayout("ui_w_select_level");
    initItem();
    app.umengTool().recordCustomId("clickedRepeat", "打开星星重试关卡界面");
}

std::shared_ptr<eng::Node> repeatChooseLayer::fromRequest(popupRequest& request) { return create(*request.app); }

std::vector<repeatChooseLayer::entry> repeatChooseLayer::entriesOf(const ::userInfo& info) {
    std::vector<entry> out;
    for (int l = 1; l <= LEVEL_MAX; ++l) {
        const int d = info.levelData[l];
        // Values outside 0 to 2 are skipped, which drops full 3-star levels and negative values.
        // With levelData 3, 1, 0 for levels 1 to 3 the result is {2, 1} and {3, 0}.
        if (d >= 0 && d <= 2) out.push_back({l, d});
    }
    return out;
}

// Each entry adds what it lacks to 3: entries with 1 and 0 stars give 2 + 3 = 5, and an empty list
// gives 0.
int repeatChooseLayer::starsToWin(const std::vector<entry>& entries) {
    int n = 0;
    for (const entry& e : entries) n += 3 - e.starNum;
    return n;
}

void repeatChooseLayer::initItem() {
    m_entries = entriesOf(store().getUserInfo());
    ui.get<eng::Label>("tip_text1")
        .setString(fmt::format("Play these levels to receive\n maximum {} Stars", starsToWin(m_entries)));

    auto list = eng::ui::ListView::create({440, 430});
    list->setName("level_list");
    list->setRowSize({440, ROW_HEIGHT});
    list->setPosition(0, 10);
    ui.node("item_layer").addChild(list);
    m_list = list.get();

    // floor(n / 4) + 1 rows: the last holds what is left, and is empty for a multiple of four.
    const std::size_t rows = m_entries.size() / PER_ROW + 1;
    for (std::size_t r = 0; r < rows; ++r) {
        auto row = eng::Node::create();
        row->setContentSize({440, ROW_HEIGHT});
        row->setName("row" + std::to_string(r));
        for (std::size_t k = 0; k < PER_ROW; ++k) {
            const std::size_t i = r * PER_ROW + k;
            if (i >= m_entries.size()) break;
            const entry e = m_entries[i];
            auto owner = std::make_unique<eng::ui::LayoutOwner>("ui_repeat_choose_item");
            // The level is captured by value because e ends with this pass, while the handler runs
            // on a later tap.
            owner->setHandler("but_item", [this, level = e.levelNum](eng::ui::Button&) { chooseLevel(level); });
            auto item = owner->load("ui_w_select_level_item");
            item->setName("item" + std::to_string(e.levelNum));
            item->setScale(ENTRY_SCALE);
            item->setPosition(10 + ENTRY_STEP * static_cast<float>(k), 0);
            owner->get<eng::Label>("level_num_text").setString(std::to_string(e.levelNum));
            for (int s = 1; s <= 3; ++s)
                owner->get<eng::Sprite>("star" + std::to_string(s) + "_passed")
                    .setTexture(s <= e.starNum ? "tower_star.png" : "tower_star_off.png");
            row->addChild(item);
            m_items.push_back(std::move(owner));
        }
        list->pushRow(row);
    }
}

void repeatChooseLayer::chooseLevel(int levelNum) {
    if (isClosing()) return;
    if (gameSound* cue = sound()) cue->playTouch();
    store().curLevel = levelNum;
    // The ready popup goes on the parent, not on this list, so it does not go away with the list;
    // with no parent only curLevel is set.
    if (getParent()) app().popups().open("readyLayer", *getParent(), zOrder::READY_POPUP, {{"level", levelNum}});
    onClose();
}

void repeatChooseLayer::onClose() { closeWith(slot{}); }
