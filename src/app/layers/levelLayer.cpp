/*
 * Shows the levels as a scrolling stack of storeys and moves a head marker through it. build makes
 * the list, which gets its storeys from makeCell; door finds a door again by the name makeCell
 * gave it. A tapped door writes its level to curLevel and then runs startGame, and first does the
 * same at the end of a walk. Door states are read when a cell is made, so later changes to the
 * level data show only in cells made afterwards.
 */
#include "app/layers/levelLayer.h"

#include "app/MyApp.h"
#include "app/ScrollMenu.h"
#include "app/gameSound.h"
#include "app/tableView.h"
#include "app/umengTool.h"
#include "app/userData/userData.h"
#include "engine/action/Actions.h"
#include "engine/render/SpriteFrames.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutOwner.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int LIST_Z = 10;
constexpr int LIST_TAG = 1;
constexpr int HEAD_Z = 10;
const eng::Vec2 STARS[3] = {{-30.5f, 56}, {7.5f, 83}, {39.5f, 56}};
}  // namespace

std::shared_ptr<levelLayer> levelLayer::create(MyApp& app) {
    auto layer = std::make_shared<levelLayer>(app);
    layer->build();
    return layer;
}

levelLayer::levelLayer(MyApp& app) : m_app(app) { setName("levelLayer"); }

eng::Vec2 levelLayer::doorPos(int level) {
    // Levels count from 1, so 1 to 4 give storey 1 and 5 opens storey 2. Level 1 lands at y 85 +
    // 213 = 298, level 6 at 502 + 79 = 581 and level 9 at 502 + 289 + 85 = 876.
    const int c = (level - 1) / 4 + 1;
    const eng::Vec2 d = DOORS[static_cast<std::size_t>((level - 1) % 4)];
    // Cells stack upward from cell 1, which is the taller ground storey.
    const float bottom = c == 1 ? 0 : GROUND_HEIGHT + STOREY_HEIGHT * static_cast<float>(c - 2);
    return {d.x, bottom + d.y + (c == 1 ? GROUND_RISE : 0)};
}

eng::Vec2 levelLayer::headPlace(int level) {
    const float x = DOORS[static_cast<std::size_t>((level - 1) % 4)].x;
    // The ground storey needs no case of its own, since 213 + 289 is its height of 502. Level 1
    // gives 442 and level 6 gives 731, which is 144 and 150 above their doors.
    return {x, GROUND_RISE + STOREY_HEIGHT * static_cast<float>((level - 1) / 4 + 1) - 60};
}

void levelLayer::build() {
    if (eng::SpriteFrameCache* frames = m_app.frames()) frames->addSheet("ui_scene");
    // The callbacks hold a bare pointer to this layer, so the list must not ask for cells once the
    // layer is gone.
    auto self = this;
    m_list = tableView::create(
        m_app.director().getVisibleSize(),
        [](tableView&, int i) { return i == 1 ? GROUND_HEIGHT : STOREY_HEIGHT; },
        [self](tableView&, int i) { return self->makeCell(i); }, [](tableView&) { return CELLS; });
    // Centres content 640 units wide: a visible width of 768 shifts it by 64.
    m_list->bgLayer->setPosition(m_app.director().getVisibleSize().width / 2 - 320, 0);
    // The list's own layer is a clear colour layer, whose opacity its children take on: give
    // it the sky behind the tower instead.
    m_list->bgLayer->setColor({150, 205, 250});
    m_list->bgLayer->setOpacity(255);
    addChild(m_list->bgLayer, LIST_Z, LIST_TAG);

    ::userData& store = m_app.userData();
    const int cur = std::clamp(store.curLevel, 1, LEVELS);
    // (cur + 3) / 4 rounds up to the storey number. Level 10 is on storey 3, so the offset is -867
    // + 568 = -299; level 1 gives 279, which the clamp below turns into 0.
    const float first = -STOREY_HEIGHT * static_cast<float>((cur + 3) / 4) + 568;
    m_list->setOffY(std::clamp(first, m_list->offyMin, 0.0f));

    auto head = eng::Sprite::create("user_01.jpg");
    auto frame = eng::Sprite::create("mask_header.png");
    frame->setPosition(30, 20);
    head->addChild(frame, 1);
    head->setName("role");
    head->setPosition(headPlace(std::clamp(store.getUserInfo().headPos, 1, LEVELS)));
    m_list->container->addChild(head, HEAD_Z);
    m_head = head.get();
}

eng::NodePtr levelLayer::makeCell(int c) {
    auto cell = eng::Node::create();
    cell->setName("cell" + std::to_string(c));
    const float rise = c == 1 ? GROUND_RISE : 0;
    if (c == 1) {
        eng::ui::LayoutOwner ground("ui_maps_bg");
        cell->addChild(ground.load("ui_maps_bg"), -1);
    }
    auto body = eng::Sprite::create("tower_body.png");
    // 357 is 144 plus the ground rise of 213, the same lift the doors get.
    body->setPosition(320, c == 1 ? 357 : 144);
    cell->addChild(body, 0);
    const ::userInfo& info = m_app.userData().userInfo;
    for (int k = 1; k <= 4; ++k) {
        const int level = 4 * (c - 1) + k;
        const eng::Vec2 at = DOORS[static_cast<std::size_t>(k - 1)] + eng::Vec2(0, rise);
        // One number carries both the lock and the stars: below -1 the door is disabled, -1 and 0
        // enable it without stars, and 2 lights the first two stars.
        const int data = info.levelData[level];
        auto door = ScrollMenu::create(eng::Rect(-22.5f, -74, 45, 148), "tower_door2_over.png", {}, "tower_door2_out.png",
                                       [this](ScrollMenu* b) {
                                           m_app.gameSound().playTouch();
                                           // Stored first, because startGame takes no argument and
                                           // cannot be told the level.
                                           m_app.userData().curLevel = b->getTag();
                                           if (startGame) startGame();
                                       });
        // The pictures sit at the door's origin; centre them on it.
        for (eng::Sprite* s : {door->normal, door->disable})
            if (s) s->setPosition(-s->getContentSize().width / 2, -s->getContentSize().height / 2);
        door->setPosition(at);
        door->setTag(level);
        // door() searches for exactly this name.
        door->setName("door" + std::to_string(level));
        door->setEnable(data >= -1);
        cell->addChild(door, 1);
        auto number = eng::Label::createWithBMFont("font_score.fnt", std::to_string(level));
        number->setScale(0.6f);
        number->setPosition(at);
        cell->addChild(number, 2);
        for (int s = 1; s <= 3; ++s) {
            auto star = eng::Sprite::create(data >= s ? "tower_star.png" : "tower_star_off.png");
            star->setPosition(at + STARS[s - 1]);
            cell->addChild(star, 2);
        }
        int bType = 1;
        const auto& rows = m_app.userData().tables.levelConfig;
        // A level without a config row uses mark 1, and the clamp keeps the picture number within
        // 1 to 4.
        if (auto row = rows.find(level); row != rows.end()) bType = std::clamp(row->second.bType, 1, 4);
        auto mark = eng::Sprite::create("icon_top_star_" + std::to_string(bType) + ".png");
        mark->setPosition(at + eng::Vec2(0, -50));
        cell->addChild(mark, 2);
    }
    return cell;
}

ScrollMenu* levelLayer::door(int level) const {
    // Level 0 also comes out as storey 1 here, because the division rounds towards zero; it is the
    // name search that finds no door for it.
    const int c = (level - 1) / 4 + 1;
    if (!m_list || c < 1 || c > static_cast<int>(m_list->cell.size())) return nullptr;
    const auto& node = m_list->cell[static_cast<std::size_t>(c - 1)].node;
    return node ? dynamic_cast<ScrollMenu*>(node->getChildByName("door" + std::to_string(level))) : nullptr;
}

void levelLayer::first() {
    ::userData& store = m_app.userData();
    ::userInfo& info = store.getUserInfo();
    const int next = std::clamp(store.getNextLevel(), 1, LEVELS);
    // Compared before headPos is overwritten below. When the head is already there, neither
    // curLevel nor the callbacks are touched.
    if (info.headPos != next && m_head) {
        m_head->runAction(eng::Sequence::create(eng::MoveTo::create(WALK_SECONDS, headPlace(next)),
                                                eng::CallFunc::create([this, next] {
                                                    m_app.userData().curLevel = next;
                                                    if (next == 6 && showGift) showGift();
                                                    if (startGame) startGame();
                                                })));
    }
    // Written at once and not when the walk ends, so a second call during the walk finds the head
    // already there and starts no other.
    info.headPos = next;
    m_app.umengTool().recordUserAccount();
    store.updateUserEng();
}
