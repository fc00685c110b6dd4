#include "app/layers/readyLayer.h"

#include "app/MyApp.h"
#include "app/layers/BaseLayer.h"
#include "app/scenes/MainScene/MainScene.h"
#include "app/scenes/loadingLetterRow.h"
#include "app/userData/userData.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleNode.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutOwner.h"

#include <fmt/format.h>

namespace {

constexpr const char* BOOSTER_ICONS[3] = {"icon_magma_ball", "icon_eidolon", "icon_step_plus"};
constexpr double STORY_DELAY = 0.5;
constexpr int STORY_READY_MOMENT = 1;
constexpr int GOAL_TEXT_BASE = 1022;  // tipWord 1023..1026 by goal type
constexpr int COVER_Z = 999;
constexpr int STORY_Z = 15;
constexpr int STORY_HAND_Z = 14;

std::string slotName(const char* base, int slot) { return base + std::to_string(slot); }
std::string buttonName(int slot) { return fmt::format("but_skill_0{}", slot); }

eng::Size visible() {
    if (auto* d = eng::Director::current()) return d->getVisibleSize();
    return eng::Director::DESIGN_SIZE;
}

eng::Vec2 worldOf(eng::Node& n) {
    return n.getParent() ? n.getParent()->convertToWorldSpace(n.getPosition()) : n.getPosition();
}

}  // namespace

bool readyLayer::canOpen(int level) {
    MyApp* app = MyApp::current();
    return app && level != ULTIMATE_LEVEL && app->userData().getLevelInfo(level) != nullptr;
}

int readyLayer::tutorialSlot(int level, int levelData) {
    if (levelData != -1) return 0;
    switch (level) {
    case 8: case 29: return 1;
    case 13: return 2;
    case 11: case 14: case 23: return 3;
    default: return 0;
    }
}

std::shared_ptr<eng::Node> readyLayer::fromRequest(popupRequest& request) {
    const int level = store().curLevel;
    if (level == ULTIMATE_LEVEL) {
        // The endless form is not built yet: say so, and the player stays on the map's level.
        eng::log("readyLayer: the endless form is not built; showing the not-available notice");
        store().curLevel = store().tempLevel.value_or(1);
        return popupFactory::notAvailable(request);
    }
    if (!canOpen(level)) {
        // A level without a row cannot be played; the opener's chain goes on as if the popup
        // had been closed.
        eng::log("readyLayer: level {} cannot be started from here; nothing opened", level);
        request.slots.runClose();
        return nullptr;
    }
    auto popup = create();
    popup->setName("readyLayer");
    popup->close = request.slots.close;
    popup->setUpdateUICallBack(request.slots.updateUI);
    popup->setStartGameCallBack(request.slots.startGame);
    return popup;
}

readyLayer::readyLayer() : popupBase({.controller = "readyLayer"}) {
    MyApp* app = MyApp::current();
    app->addSpriteSheet("shop_icons");
    userData& u = store();
    m_level = u.curLevel;
    startLevel = [](int level) {
        std::string error;
        return MainScene::startLevel(*MyApp::current(), level, &error);
    };

    bindButton("but_sys_close", [this] { onClose(); });
    bindButton("but_start", [this] { onStartGame(); });
    bindButton("but_help", [this] { initHelpLayer(); });
    for (int slot = 1; slot <= 3; ++slot) bindButton(buttonName(slot), [this, slot] { onSkill(slot); });
    loadLayout("ui_ready");

    // The boosters' animated icons stand where the layout's pictures were.
    for (int slot = 1; slot <= 3; ++slot) {
        eng::Node& picture = ui.node(slotName("icon", slot));
        picture.setVisible(false);
        eng::ui::LayoutOwner icon(BOOSTER_ICONS[slot - 1]);
        auto animated = icon.load(BOOSTER_ICONS[slot - 1]);
        animated->setName(slotName("booster", slot));
        animated->setPosition(picture.getPosition());
        if (picture.getParent()) picture.getParent()->addChild(animated, picture.getLocalZOrder() + 1);
    }
    ui.node("rankLayer").setVisible(false);

    const int levelData = m_level >= 1 && m_level <= LEVEL_MAX ? u.userInfo.levelData[m_level - 1] : 0;
    guideskill = tutorialSlot(m_level, levelData);
    guidestep = 1;

    for (int slot = 1; slot <= 3; ++slot) {
        const int i = slot - 1;
        eng::Label& price = ui.get<eng::Label>(slotName("coin", slot) + "_text");
        price.setString(priceText(slot));
        if (eng::Node* group = price.getParent()) {
            auto icon = eng::Sprite::create(slot == 2 ? "#icon_diamond.png" : "#icon_gold.png");
            icon->setPosition({0, 20});
            icon->setScale(0.65f);
            group->addChild(icon);
            m_priceIcon[i] = eng::NodeRef<eng::Node>(icon);
        }
        eng::Node& slotNode = ui.node(buttonName(slot));
        // initPaoPaoAnimation: the bubble the booster floats in.
        eng::ui::LayoutOwner bubble("ui_ready_pop_anim");
        auto pop = bubble.load("ui_ready_pop_anim");
        pop->setName(slotName("bubble", slot));
        pop->setPosition({60, 65});
        slotNode.addChild(pop, 3);
        m_bubble[i] = bubble.sharedTimelines();
        m_bubbleNode[i] = eng::NodeRef<eng::Node>(pop);
        m_bubbleTimeline[i] = "loop";
        m_bubble[i]->play("loop");

        m_count[i] = u.getPorpNum(FIRST_BOOSTER + i);
        if (slot == guideskill && m_count[i] == 0) {
            m_count[i] = 1;
            m_free[i] = 1;
        }
        // initPropNumAnimation: the count badge.
        eng::ui::LayoutOwner tag("ui_w_restore_tag_anim");
        auto badge = tag.load("ui_w_restore_tag_anim");
        badge->setName(slotName("badge", slot));
        badge->setPosition({110, 120});
        slotNode.addChild(badge, 4);
        tag.timelines().play("loop");
        eng::Label& num = tag.get<eng::Label>("num_text");
        num.setString(m_count[i] == 0 ? "Use" : std::to_string(m_count[i]));
        num.setTextColor({255, 255, 255, 255});
        m_badge[i] = eng::NodeRef<eng::Label>(&num);
        resetUI(slot);
    }

    ui.get<eng::Label>("level_text").setString("Level " + std::to_string(m_level));
    if (eng::Node* goal = ui.node("number_goal").getParent()) goal->setVisible(false);
    eng::Label& need = ui.get<eng::Label>("win_need_desc");
    need.setPosition(need.getPosition() + eng::Vec2{0, 15});
    if (const levelInfo* row = u.getLevelInfo(m_level)) need.setString(u.tipWord(GOAL_TEXT_BASE + row->bType));

    after("story1", STORY_DELAY, [this] { showStory1(); });

    if (guideskill > 0) {
        auto blocker = BaseLayer::create(popupTouch::blocker);
        blocker->setName("tutorialBlocker");
        addChild(blocker, COVER_Z);
        eng::NodeRef<eng::Node> ref(blocker);
        after("tutorial", STORY_DELAY, [this, ref] {
            if (eng::Node* b = ref.get()) b->removeFromParent();
            openHand(guideskill, [this] { showGuider(); });
        });
    }
}

void readyLayer::onEnter() {
    popupBase::onEnter();
    if (eng::Node* list = ui.find("rank_item_layer")) list->removeFromParent();
}

std::string readyLayer::priceText(int slot) const {
    const propInfo* info = store().getPropInfos(FIRST_BOOSTER + slot - 1);
    if (!info) return "";
    // Shown as it is charged: one whole-number price for the dialog, the check and the charge.
    const auto price = userData::costOf(*info, 1);
    return price ? fmt::format("{:.0f}", price->unit) : "";
}

void readyLayer::resetUI(int slot) {
    const int i = slot - 1;
    eng::Label& price = ui.get<eng::Label>(slotName("coin", slot) + "_text");
    ui.node(slotName("skill_lock", slot)).setVisible(false);
    if (eng::Label* badge = m_badge[i].get()) {
        if (eng::Node* root = badge->getParent() ? badge->getParent()->getParent() : nullptr) root->setVisible(true);
    }
    if (eng::Node* bubble = m_bubbleNode[i].get()) bubble->setVisible(true);
    auto play = [&](const char* timeline) {
        if (m_bubbleTimeline[i] == timeline) return;
        m_bubbleTimeline[i] = timeline;
        if (m_bubble[i]) m_bubble[i]->play(timeline);
    };
    if (m_count[i] > 0 && m_select[i]) {
        if (eng::Node* icon = m_priceIcon[i].get()) icon->setVisible(false);
        price.setString("selected");
        play("pop_bomb");
        return;
    }
    if (m_count[i] > 0) {
        if (eng::Node* icon = m_priceIcon[i].get()) icon->setVisible(true);
        play("loop");
    }
    price.setString(priceText(slot));
}

void readyLayer::onSkill(int slot) {
    if (slot < 1 || slot > 3 || isClosing()) return;
    const int i = slot - 1;
    curProp = slot;
    if (m_count[i] <= 0) {
        popupSlots slots;
        slots.updateView = guard([this] { shopClosed(); });
        MyApp::current()->popups().open("confirmShopLayer", *this, zOrder::SHOP,
                                        {{"propId", FIRST_BOOSTER + i}, {"notShow", true}}, slots);
        return;
    }
    m_select[i] = !m_select[i];
    resetUI(slot);
}

void readyLayer::shopClosed() {
    userData& u = store();
    for (int slot = 1; slot <= 3; ++slot) {
        const int i = slot - 1;
        m_count[i] = u.getPorpNum(FIRST_BOOSTER + i) + m_free[i];
        if (eng::Label* badge = m_badge[i].get()) {
            badge->setString(std::to_string(m_count[i]));
            badge->setTextColor({255, 255, 255, 255});
        }
        if (m_count[i] > 0 && slot == curProp) m_select[i] = true;
        resetUI(slot);
    }
    refreshOpener();
}

eng::Vec2 readyLayer::lockPosition(int slot) { return worldOf(ui.node(slotName("skill_lock", slot))); }

void readyLayer::openHand(int slot, std::function<void()> touched) {
    const eng::Vec2 at = convertToNodeSpace(lockPosition(slot));
    popupSlots slots;
    slots.close = guard(std::move(touched));
    MyApp::current()->popups().open("guideLayer", *this, STORY_Z, {{"x", at.x}, {"y", at.y}}, slots);
}

void readyLayer::showStory1() {
    userData& u = store();
    const bool unwon = m_level >= 1 && m_level <= LEVEL_MAX && u.userInfo.levelData[m_level - 1] == -1;
    const auto story = u.tables.talkTip.find(m_level + 10000);
    if (!unwon || story == u.tables.talkTip.end() || story->second[STORY_READY_MOMENT].empty()) {
        showItemGuide();
        return;
    }
    const auto& lines = story->second[STORY_READY_MOMENT];
    popupSlots slots;
    slots.close = guard([this] { showStory1End(); });
    nlohmann::json said = nlohmann::json::array();
    for (const storyLine& line : lines) said.push_back({{"tipText", line.tipText}, {"propId", line.propId}});
    auto talk = MyApp::current()->popups().open("talkLayer", *this, STORY_Z, {{"lines", said}}, slots);
    const long long propId = lines.front().propId;
    if (propId > 0) {
        if (talk) {
            if (eng::Node* bg = talk->findByName("bg")) bg->setVisible(false);
        }
        const int slot = int(propId - (FIRST_BOOSTER - 1));
        if (slot >= 1 && slot <= 3) {
            eng::ui::LayoutOwner owner("tutorial_hand");
            auto hand = owner.load("tutorial_hand");
            hand->setName("storyHand");
            owner.node("hand").setVisible(false);
            hand->setPosition(convertToNodeSpace(lockPosition(slot)));
            addChild(hand, STORY_HAND_Z);
            m_storyHand = eng::NodeRef<eng::Node>(hand);
        }
    }
}

void readyLayer::showStory1End() {
    if (eng::Node* hand = m_storyHand.get()) hand->removeFromParent();
    showItemGuide();
}

void readyLayer::showItemGuide() {
    userData& u = store();
    for (int slot = 1; slot <= 3; ++slot) {
        auto& flag = u.userInfo.getItem[4 + slot - 1];  // getItem5..getItem7
        if (flag.value_or(0) != 1) continue;
        flag = 0;
        u.save();  // a hint shown once must stay shown once, whatever happens next
        openHand(slot, [] {});
        return;
    }
}

void readyLayer::showGuider() {
    if (guidestep != 1) return;
    guidestep = 2;
    const eng::Size s = visible();
    const eng::Vec2 at = convertToNodeSpace({s.width / 2, s.height / 2 - 80});
    popupSlots slots;
    slots.close = [] {};
    MyApp::current()->popups().open("guideLayer", *this, STORY_Z, {{"x", at.x}, {"y", at.y}}, slots);
}

void readyLayer::onStartGame() {
    if (isClosing() || coverLayer) return;
    auto cover = BaseLayer::create(popupTouch::blocker);
    cover->setName("coverLayer");
    addChild(cover, COVER_Z);
    coverLayer = eng::NodeRef<eng::Node>(cover);
    if (auto* s = sound()) s->playOpenMenu();

    userData& u = store();
    // The energy is paid before anything else, so a start refused for energy takes no booster
    // and the start after a refill takes them once.
    if (!u.subUserEng(START_ENERGY)) {
        refuseStart();
        return;
    }
    for (int slot = 1; slot <= 3; ++slot) {
        const int i = slot - 1;
        u.skillEnable[i] = m_select[i];
        // A free tutorial booster has no stock behind it: it takes nothing and is still in force.
        if (m_select[i]) u.useUserProp(FIRST_BOOSTER + i, 1);
    }
    ui.button("okbtn").setEnabled(false);
    refreshOpener();
    if (startGameCallBack) {
        const slot f = startGameCallBack;
        f();
    }
    runUseEngAnim();
}

void readyLayer::refuseStart() {
    const eng::Size s = visible();
    auto caption = eng::Label::createWithBMFont("font_goal.fnt", NO_ENERGY_TEXT);
    caption->setName("noEnergyCaption");
    caption->setPosition(convertToNodeSpace({s.width / 2, s.height / 2}));
    addChild(caption, COVER_Z + 1);
    caption->runAction(eng::Sequence::create(eng::Delay::create(1.0), eng::ScaleTo::create(0.3, 0.1f),
                                             eng::RemoveSelf::create()));
    if (eng::Node* cover = coverLayer.get()) cover->removeFromParent();
    coverLayer.reset();
    if (eng::Node* parent = getParent()) {
        popupSlots slots;
        slots.updateUI = guard([this] { refreshOpener(); });
        MyApp::current()->popups().open("recoverEngLayer", *parent, COVER_Z, {}, slots);
    }
}

void readyLayer::runUseEngAnim() {
    const eng::Size s = visible();
    const eng::Vec2 start{40, s.height - 30};
    const eng::Vec2 button = worldOf(ui.node("btn_start"));
    const eng::Vec2 end = button + eng::Vec2{1, -45};
    auto power = eng::Sprite::create("#icon_power.png");
    power->setName("energyFlight");
    power->setScale(0);
    power->setPosition(convertToNodeSpace(start));
    addChild(power, COVER_Z + 1);
    eng::BezierConfig curve{convertToNodeSpace(start), convertToNodeSpace({s.height / 1.5f, s.width}),
                            convertToNodeSpace(end)};
    power->runAction(eng::Sequence::create(
        eng::ScaleTo::create(0.4, 1.0f),
        eng::Spawn::create(eng::ScaleTo::create(1.0, 0.5f), eng::BezierTo::create(1.0, curve)), eng::Delay::create(0.1),
        eng::CallFunc::create(guard([this, end, s] {
            auto heart = eng::ParticleNode::create("effect_heart");
            heart->setPosition(convertToNodeSpace(end));
            addChild(heart, COVER_Z + 2);
            auto black = eng::ColorLayer::create({0, 0, 0, 255}, s);
            black->setName("loadingCover");
            black->setPosition(convertToNodeSpace({0, 0}));
            black->addChild(loadingLetterRow(s.width / 2, s.height / 2));
            addChild(black, COVER_Z + 3);
            after("startLevel", 0.1, [this] {
                if (startLevel && startLevel(m_level)) return;
                // The level could not be built: the player stays here and may try again or close.
                if (eng::Node* b = getChildByName("loadingCover")) b->removeFromParent();
                if (eng::Node* cover = coverLayer.get()) cover->removeFromParent();
                coverLayer.reset();
                ui.button("okbtn").setEnabled(true);
            });
        }))));
}

void readyLayer::onClose() { closeWith(close); }

void readyLayer::initHelpLayer() {
    MyApp::current()->popups().open("itemHelpLayer", *this, zOrder::READY_POPUP, {}, {});
}
