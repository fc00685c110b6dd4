/*
 * Runs the popup shown before a level, in two forms chosen in the constructor from the store's
 * current level: the normal one with three boosters, and the endless one with its awards and
 * ranking. Booster counts, selections and free pieces live in arrays indexed by slot - 1, and
 * resetUI redraws a slot from them. A start takes the same path in both forms: onStartGame covers
 * the popup, pays the energy and takes the boosters, then runUseEngAnim plays and calls
 * startLevel. An endless claim goes from getRaceAward through doUpdateServer and sendClaim to
 * getAllEnd, which stores the reply and redraws the award.
 */
#include "app/layers/readyLayer.h"

#include "app/MyApp.h"
#include "app/layers/BaseLayer.h"
#include "app/confirmUpdateData.h"
#include "app/layers/popupPicture.h"
#include "app/layers/tipsLayer.h"
#include "app/layers/winLayer.h"
#include "app/looseValue.h"
#include "app/userData/awardKind.h"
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
// Far above the story layers, so a cover lies over them too. The caption, the energy flight and
// the loading cover stack on top of it at +1 to +3.
constexpr int COVER_Z = 999;
constexpr int STORY_Z = 15;
// One below STORY_Z, so the hand stays under the talk it goes with.
constexpr int STORY_HAND_Z = 14;

std::string slotName(const char* base, int slot) { return base + std::to_string(slot); }
std::string buttonName(int slot) { return fmt::format("but_skill_0{}", slot); }

// The endless run is played on the host level scene (the loading scene asks for it the same
// way); until the host builds it the start shows the not-available notice (onStartGame).
bool startEndless(readyLayer& popup, int level) {
    popupFactory& f = popup.app().popups();
    if (!f.isBuilt("runMainScene")) return false;
    f.open("runMainScene", popup, 0, {{"level", level}});
    return true;
}

// A position is relative to the parent; a node without one is taken to be in world space already.
eng::Vec2 worldOf(eng::Node& n) {
    return n.getParent() ? n.getParent()->convertToWorldSpace(n.getPosition()) : n.getPosition();
}

}  // namespace

// Speaks for normal levels only: ULTIMATE_LEVEL gives false here, so fromRequest has to test for
// it before asking.
bool readyLayer::canOpen(const userData& store, int level) {
    return level != ULTIMATE_LEVEL && store.getLevelInfo(level) != nullptr;
}

// The booster slot that the tutorial teaches on this level, or 0 for none. Only a level data of -1
// qualifies, the value showStory1 treats as not yet won: level 13 with -1 gives slot 2, with any
// other value 0.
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
    MyApp& app = *request.app;
    const int level = app.userData().curLevel;
    if (level != ULTIMATE_LEVEL && !canOpen(app.userData(), level)) {
        // A level without a row cannot be played; the opener's chain goes on as if the popup
        // had been closed.
        eng::log("readyLayer: level {} cannot be started from here; nothing opened", level);
        request.slots.runClose();
        return nullptr;
    }
    auto popup = create(app);
    popup->setName("readyLayer");
    popup->close = request.slots.close;
    // The constructor has already built the whole popup by now, so nothing it runs may count on
    // these callbacks being set.
    popup->setUpdateUICallBack(request.slots.updateUI);
    popup->setStartGameCallBack(request.slots.startGame);
    return popup;
}

readyLayer::readyLayer(MyApp& app) : popupBase(app, {.controller = "readyLayer"}) {
    app.addSpriteSheet("shop_icons");
    userData& u = store();
    m_level = u.curLevel;
    m_endless = m_level == ULTIMATE_LEVEL;
    if (m_endless) {
        // The stage-total award's square and the ranking's sign badges.
        app.addSpriteSheet("level_popups");
        app.addSpriteSheet("constellation");
        // Both forms set startLevel to a function that says whether the level took over; on false,
        // runUseEngAnim gives the popup back to the player.
        startLevel = [this](int level) { return startEndless(*this, level); };
        buildEndless();
        return;
    }
    startLevel = [this](int level) {
        std::string error;
        return MainScene::startLevel(this->app(), level, &error);
    };
    buildNormal();
}

void readyLayer::buildNormal() {
    userData& u = store();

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
        // One above the hidden picture, so the animation keeps the picture's place among its
        // siblings.
        if (picture.getParent()) picture.getParent()->addChild(animated, picture.getLocalZOrder() + 1);
    }
    ui.node("rankLayer").setVisible(false);

    // Levels count from 1 and the array from 0, and the range test keeps the index inside it. The
    // fallback 0 is not -1, so a level outside the range gets no tutorial.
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
            // Kept because resetUI hides the icon while the slot shows "selected".
            m_priceIcon[i] = eng::NodeRef<eng::Node>(icon);
        }
        eng::Node& slotNode = ui.node(buttonName(slot));
        // initPaoPaoAnimation: the bubble the booster floats in.
        eng::ui::LayoutOwner bubble("ui_ready_pop_anim");
        auto pop = bubble.load("ui_ready_pop_anim");
        pop->setName(slotName("bubble", slot));
        pop->setPosition({60, 65});
        slotNode.addChild(pop, 3);
        // The layout owner is local to this pass, but resetUI switches the timeline later, so a
        // shared pointer to the timelines is kept.
        m_bubble[i] = bubble.sharedTimelines();
        m_bubbleNode[i] = eng::NodeRef<eng::Node>(pop);
        m_bubbleTimeline[i] = "loop";
        m_bubble[i]->play("loop");

        m_count[i] = u.getPorpNum(FIRST_BOOSTER + i);
        // The booster being taught must be usable, so an empty stock is given one piece. It is
        // also noted in m_free, because shopClosed reads the stock afresh and has to add it again:
        // a stock of 0 with one free piece, then 3 bought, gives 3 + 1 = 4. With stock in hand
        // nothing is given.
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
        // Comes last, because resetUI reads the count and the bubble and badge references set
        // above.
        resetUI(slot);
    }

    ui.get<eng::Label>("level_text").setString("Level " + std::to_string(m_level));
    if (eng::Node* goal = ui.node("number_goal").getParent()) goal->setVisible(false);
    eng::Label& need = ui.get<eng::Label>("win_need_desc");
    need.setPosition(need.getPosition() + eng::Vec2{0, 15});
    if (const levelInfo* row = u.getLevelInfo(m_level)) need.setString(u.tipWord(GOAL_TEXT_BASE + row->bType));

    after("story1", STORY_DELAY, [this] { showStory1(); });

    // The blocker covers the popup for the same half second that the story waits, and is removed
    // just before the hand opens. Closing the hand leads on to showGuider, the second step.
    if (guideskill > 0) {
        auto blocker = BaseLayer::create(popupTouch::blocker);
        blocker->setName("tutorialBlocker");
        addChild(blocker, COVER_Z);
        // Only a weak hold: the timer tests it, since the blocker may have gone by the time it
        // fires.
        eng::NodeRef<eng::Node> ref(blocker);
        after("tutorial", STORY_DELAY, [this, ref] {
            if (eng::Node* b = ref.get()) b->removeFromParent();
            openHand(guideskill, [this] { showGuider(); });
        });
    }
}

void readyLayer::onEnter() {
    popupBase::onEnter();
    if (m_endless) return;  // the endless ranking stays
    // The normal form shows no ranking. find is tested for null because an earlier entry may
    // already have removed the node.
    if (eng::Node* list = ui.find("rank_item_layer")) list->removeFromParent();
}

std::string readyLayer::priceText(int slot) const {
    // Slots count from 1, so slot 1 is FIRST_BOOSTER itself. An unknown item gives an empty text,
    // and so does one without a price.
    const propInfo* info = store().getPropInfos(FIRST_BOOSTER + slot - 1);
    if (!info) return "";
    // Shown as it is charged: one whole-number price for the dialog, the check and the charge.
    const auto price = userData::costOf(*info, 1);
    return price ? fmt::format("{:.0f}", price->unit) : "";
}

// Brings one slot's nodes in line with m_count and m_select, so it has to be called after either
// of them changes.
void readyLayer::resetUI(int slot) {
    const int i = slot - 1;
    eng::Label& price = ui.get<eng::Label>(slotName("coin", slot) + "_text");
    ui.node(slotName("skill_lock", slot)).setVisible(false);
    if (eng::Label* badge = m_badge[i].get()) {
        // The stored reference is to the number label; two parents up is the root of the badge,
        // which is what has to be shown.
        if (eng::Node* root = badge->getParent() ? badge->getParent()->getParent() : nullptr) root->setVisible(true);
    }
    if (eng::Node* bubble = m_bubbleNode[i].get()) bubble->setVisible(true);
    auto play = [&](const char* timeline) {
        // The running timeline is remembered, so a redraw that changes nothing does not start the
        // animation again.
        if (m_bubbleTimeline[i] == timeline) return;
        m_bubbleTimeline[i] = timeline;
        if (m_bubble[i]) m_bubble[i]->play(timeline);
    };
    // Both are needed: a selection without a piece to use falls through and shows the price.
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
    // The endless form loads none of the booster nodes, so resetUI must not be reached from there.
    if (slot < 1 || slot > 3 || isClosing() || m_endless) return;
    const int i = slot - 1;
    // Remembered for shopClosed, which selects this slot if the shop visit filled it.
    curProp = slot;
    // There is nothing to select yet, so the shop opens for this item and shopClosed carries on
    // from there.
    if (m_count[i] <= 0) {
        popupSlots slots;
        slots.updateView = guard([this] { shopClosed(); });
        app().popups().open("confirmShopLayer", *this, zOrder::SHOP, {{"propId", FIRST_BOOSTER + i}, {"notShow", true}},
                            slots);
        return;
    }
    // A tap only toggles the choice; the stock is not touched until onStartGame, so changing one's
    // mind costs nothing.
    m_select[i] = !m_select[i];
    resetUI(slot);
}

void readyLayer::shopClosed() {
    if (m_endless) return;
    userData& u = store();
    for (int slot = 1; slot <= 3; ++slot) {
        const int i = slot - 1;
        m_count[i] = u.getPorpNum(FIRST_BOOSTER + i) + m_free[i];
        if (eng::Label* badge = m_badge[i].get()) {
            badge->setString(std::to_string(m_count[i]));
            badge->setTextColor({255, 255, 255, 255});
        }
        // Selects just the slot that sent the player to the shop. Selections made earlier in the
        // other slots stay as they were.
        if (m_count[i] > 0 && slot == curProp) m_select[i] = true;
        resetUI(slot);
    }
    refreshOpener();
}

// resetUI keeps skill_lock hidden, but its position still marks the point where the hand belongs.
eng::Vec2 readyLayer::lockPosition(int slot) { return worldOf(ui.node(slotName("skill_lock", slot))); }

// lockPosition gives a world point while the guide is placed in this popup's space, hence the
// conversion. `touched` runs when the guide closes.
void readyLayer::openHand(int slot, std::function<void()> touched) {
    const eng::Vec2 at = convertToNodeSpace(lockPosition(slot));
    popupSlots slots;
    slots.close = guard(std::move(touched));
    app().popups().open("guideLayer", *this, STORY_Z, {{"x", at.x}, {"y", at.y}}, slots);
}

void readyLayer::showStory1() {
    userData& u = store();
    const bool unwon = m_level >= 1 && m_level <= LEVEL_MAX && u.userInfo.levelData[m_level - 1] == -1;
    // Stories are keyed by level + 10000, so level 8 looks up 10008.
    const auto story = u.tables.talkTip.find(m_level + 10000);
    // The order of the tests matters: the row is read only once it is known to exist. Without a
    // story the item hint follows at once; with one it waits for showStory1End, so the hint does
    // not cover the talk.
    if (!unwon || story == u.tables.talkTip.end() || story->second[STORY_READY_MOMENT].empty()) {
        showItemGuide();
        return;
    }
    const auto& lines = story->second[STORY_READY_MOMENT];
    popupSlots slots;
    slots.close = guard([this] { showStory1End(); });
    nlohmann::json said = nlohmann::json::array();
    for (const storyLine& line : lines) said.push_back({{"tipText", line.tipText}, {"propId", line.propId}});
    auto talk = app().popups().open("talkLayer", *this, STORY_Z, {{"lines", said}}, slots);
    // The first line alone decides whether the talk is about a booster and which slot the hand
    // points to.
    const long long propId = lines.front().propId;
    if (propId > 0) {
        if (talk) {
            if (eng::Node* bg = talk->findByName("bg")) bg->setVisible(false);
        }
        // Booster ids run on from FIRST_BOOSTER: that id gives slot 1, and FIRST_BOOSTER + 2 gives
        // slot 3. An id outside the three slots gets no hand.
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
    // The reference is empty when the story had no hand, and the item hint follows either way.
    if (eng::Node* hand = m_storyHand.get()) hand->removeFromParent();
    showItemGuide();
}

void readyLayer::showItemGuide() {
    userData& u = store();
    // Shows one hint per call at most: the first flagged slot is handled and the loop ends, while
    // later ones keep their flag for another opening.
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
    // The step is 1 only until the first call, so this guide opens once per popup.
    if (guidestep != 1) return;
    guidestep = 2;
    const eng::Size s = app().director().getVisibleSize();
    const eng::Vec2 at = convertToNodeSpace({s.width / 2, s.height / 2 - 80});
    popupSlots slots;
    slots.close = [] {};
    app().popups().open("guideLayer", *this, STORY_Z, {{"x", at.x}, {"y", at.y}}, slots);
}

void readyLayer::onStartGame() {
    // A set coverLayer means that a start is under way, so a second tap cannot pay the energy
    // again. Each way a start can fail has to remove the cover and reset the reference, as
    // refuseStart and the startLevel timer do; otherwise the popup would stay blocked.
    if (isClosing() || coverLayer) return;
    if (m_endless && !app().popups().isBuilt("runMainScene")) {
        // No level scene can run the endless mode yet: say so before any energy is paid.
        app().popups().open("runMainScene", *this, zOrder::FEATURE_DIALOG, {{"level", m_level}});
        return;
    }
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
        // Written for unselected slots as well, so that a choice from an earlier level does not
        // stay in force.
        u.skillEnable[i] = m_select[i];  // none in the endless form
        // A free tutorial booster has no stock behind it: it takes nothing and is still in force.
        if (m_select[i]) u.useUserProp(FIRST_BOOSTER + i, 1);
    }
    ui.button("okbtn").setEnabled(false);
    refreshOpener();
    if (startGameCallBack) {
        // Called through a copy, so the running function stays alive if the callback replaces the
        // member.
        const slot f = startGameCallBack;
        f();
    }
    runUseEngAnim();
}

void readyLayer::refuseStart() {
    const eng::Size s = app().director().getVisibleSize();
    auto caption = eng::Label::createWithBMFont("font_goal.fnt", NO_ENERGY_TEXT);
    caption->setName("noEnergyCaption");
    caption->setPosition(convertToNodeSpace({s.width / 2, s.height / 2}));
    addChild(caption, COVER_Z + 1);
    // The caption holds for 1 s, shrinks for 0.3 s and removes itself, so no reference to it is
    // kept.
    caption->runAction(eng::Sequence::create(eng::Delay::create(1.0), eng::ScaleTo::create(0.3, 0.1f),
                                             eng::RemoveSelf::create()));
    if (eng::Node* cover = coverLayer.get()) cover->removeFromParent();
    coverLayer.reset();
    // The refill popup is opened on the parent, beside this one and not inside it. Its update
    // callback comes back here only to refresh the opener; the player has to tap start again.
    if (eng::Node* parent = getParent()) {
        popupSlots slots;
        slots.updateUI = guard([this] { refreshOpener(); });
        app().popups().open("recoverEngLayer", *parent, COVER_Z, {}, slots);
    }
}

// The icon grows for 0.4 s, flies for 1.0 s and rests for 0.1 s; then the loading cover goes up
// and startLevel is called 0.1 s later, so the level starts about 1.6 s after the tap.
void readyLayer::runUseEngAnim() {
    const eng::Size s = app().director().getVisibleSize();
    const eng::Vec2 start{40, s.height - 30};
    const eng::Vec2 button = worldOf(ui.node("btn_start"));
    // The endless form's start button sits a little further left in its layout.
    const eng::Vec2 end = button + eng::Vec2{m_endless ? 5.f : 1.f, -45};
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
            // The hub has freed the cover's letters by now; the caption loads them again.
            app().addSpriteSheet("loading_letters");
            black->addChild(loadingLetterRow(s.width / 2, s.height / 2));
            addChild(black, COVER_Z + 3);
            // The short wait lets the loading cover be drawn before startLevel begins its work.
            after("startLevel", 0.1, [this] {
                // Once startLevel returns true the level has taken over, and the popup's nodes are
                // not touched again. An unset startLevel counts as a failure.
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

void readyLayer::initHelpLayer() { app().popups().open("itemHelpLayer", *this, zOrder::READY_POPUP, {}, {}); }

// ---- the endless form ----

namespace {

constexpr double CLAIM_SECONDS = 10;
constexpr const char* WEEK_BOXES[3] = {"gift_box4.png", "gift_box3.png", "gift_box2.png"};

// A field that is missing or does not read as an integer gives the fallback, so an empty server
// state counts as zeros.
long long fieldOf(const nlohmann::json& data, const char* key, long long fallback = 0) {
    return loose::integer(loose::field(data, key)).value_or(fallback);
}

// The frame `name` on a layout sprite, or the visible placeholder for a name from a table that is
// not a bare picture name.
void showFrame(eng::Node& node, const std::string& name) {
    auto* sprite = dynamic_cast<eng::Sprite*>(&node);
    // A layout node that is not a sprite is left as it is.
    if (!sprite) return;
    if (popupPicture::isBareName(name)) sprite->setSpriteFrame(name);
    else sprite->setSpriteFrame("null.png");
}

}  // namespace

// Works from the data and the table alone, without touching the UI, so setRank and getRaceAward
// judge the award by the same rules. For a stage without a row the result is returned with its
// defaults, and callers must test hasRow before using the rest.
readyLayer::stagePanel readyLayer::stagePanelOf(const nlohmann::json& data, const std::map<int, totalRaceAwardInfo>& rows) {
    stagePanel p;
    const long long stage = fieldOf(data, "totalStage");
    const auto row = rows.find(int(stage));
    if (row == rows.end()) return p;
    p.hasRow = true;
    // Zero or less means the goal is reached: a needRecord of 100 with a totalRecord of 130 gives
    // -30, which setRank shows as 0.
    p.remaining = row->second.needRecord - fieldOf(data, "totalRecord");
    p.claimed = fieldOf(data, "totalStageStatus") == 1;
    // Being claimed is not enough: at an earlier stage there is still another award to come.
    p.ended = stage == LAST_TOTAL_STAGE && p.claimed;
    return p;
}

void readyLayer::buildEndless() {
    bindButton("but_sys_close", [this] { onClose(); });
    bindButton("but_start", [this] { onStartGame(); });
    bindButton("but_help", [this] { initHelpLayer(); });
    bindButton("but_prev", [this] { prev(); });
    bindButton("but_next", [this] { next(); });
    bindButton("but_tanl", [this] { showRankLayer(); });
    bindButton("but_get", [this] { getRaceAward(); });
    bindButton("but_view", [this] { getRaceAward(); });
    loadLayout("ui_infinite_ready");

    // Set before setWeekAward, which uses it as an index.
    weekSelect = 1;
    setWeekAward();
    setRank();

    userData& u = store();
    const nlohmann::json race = loose::field(u.ultimateData, "raceRank");
    // A missing list, a value that is no array and an empty array all show the same "no ranking"
    // tip.
    const bool empty = !race.is_array() || race.empty();
    ui.node("rank_null_tip").setVisible(empty);
    if (!empty) initShowRank(ui.node("rank_item_layer"), race, true, u);
}

void readyLayer::setWeekAward() {
    ui.get<eng::Label>("numRank").setString(std::to_string(weekSelect));
    // prev and next keep weekSelect within 1..3, so the index stays within 0..2; rank 1 takes
    // gift_box4.png.
    if (auto* box = dynamic_cast<eng::Sprite*>(&ui.node("icon2"))) box->setTexture(WEEK_BOXES[weekSelect - 1]);
    ui.node("numItemB").setVisible(false);
}

void readyLayer::prev() {
    // Stops at 1 without wrapping round; at the limit the same box is just drawn again.
    if (weekSelect > 1) --weekSelect;
    setWeekAward();
}

void readyLayer::next() {
    if (weekSelect < 3) ++weekSelect;
    setWeekAward();
}

void readyLayer::setRank() {
    userData& u = store();
    const stagePanel p = stagePanelOf(u.ultimateData, u.tables.ultimateRank);
    // A stage the table does not know has nothing to show or claim.
    ui.node("stage_award_layer").setVisible(p.hasRow);
    if (!p.hasRow) {
        eng::log("readyLayer: endless stage {} has no award row; the stage award is hidden",
                 loose::text(loose::field(u.ultimateData, "totalStage")));
        return;
    }
    // at() finds its row here, because hasRow says that the same stage was found in this table.
    const totalRaceAwardInfo& row = u.tables.ultimateRank.at(int(fieldOf(u.ultimateData, "totalStage")));
    const bool missing = !p.canClaim();
    ui.get<eng::Label>("numScore").setString(std::to_string(std::max(0LL, p.remaining)) + "Minute");
    // The two groups are switched as opposites and the end mark is hidden on every call, so a
    // redraw after a claim keeps nothing from the state before.
    for (const char* name : {"numScore", "get1", "get2", "view_btn_layer"}) ui.node(name).setVisible(missing);
    for (const char* name : {"getnow", "receive_btn_layer"}) ui.node(name).setVisible(!missing);
    ui.node("end_btn_layer").setVisible(false);

    std::string picture;
    switch (awardKindOf(row.propId, awardTable::stageTotal)) {
    case awardKind::diamond: picture = "icon_diamond_2.png"; break;
    case awardKind::gold: picture = "icon_gold.png"; break;
    case awardKind::item: {
        const propInfo* info = u.getPropInfos(row.propId);
        // An item the table lacks shows null.png, as a picture name that showFrame rejects does.
        picture = (info ? info->propIcon : std::string("null")) + ".png";
        break;
    }
    }
    eng::Node& icon = ui.node("icon1");
    showFrame(icon, picture);
    ui.get<eng::Label>("numItemA").setString("x" + std::to_string(row.propNum));

    if (p.ended) {
        // Everything is claimed: no "claim now" line over the end mark.
        ui.node("getnow").setVisible(false);
        ui.node("receive_btn_layer").setVisible(false);
        ui.node("view_btn_layer").setVisible(false);
        ui.node("end_btn_layer").setVisible(true);
        // setRank runs again after each successful claim; looking the effect up by name keeps a
        // second one from being stacked on the icon.
        if (!icon.getChildByName("doneEffect")) {
            eng::ui::LayoutOwner done("ui_infinite_level_done_ef");
            if (auto effect = done.load("ui_infinite_level_done_ef")) {
                effect->setName("doneEffect");
                effect->setPosition({40, 40});
                icon.addChild(effect, 1);
            }
        }
    }
}

// Both but_get and but_view lead here, so the stored state decides what happens, not the button
// that was tapped.
void readyLayer::getRaceAward() {
    if (isClosing()) return;
    userData& u = store();
    const stagePanel p = stagePanelOf(u.ultimateData, u.tables.ultimateRank);
    if (!p.hasRow) return;
    auto notice = [this](const std::string& title, const std::string& text) {
        auto dialog = tipsLayer::create();
        dialog->setTile(title);
        dialog->setContent(text);
        addChild(dialog, zOrder::FEATURE_DIALOG);
    };
    // Tested first, because a claimed stage may well have its goal reached too and would otherwise
    // go on to send the claim again.
    if (p.claimed) {
        notice(RECEIVED_TEXT, RECEIVED_TEXT);
        return;
    }
    // Short of the goal, the popup for this stage opens instead. It comes before the network test,
    // so it can be opened offline as well.
    if (p.remaining > 0) {
        app().popups().open("totalAwardLayer", *this, zOrder::FEATURE_DIALOG,
                            {{"stage", fieldOf(u.ultimateData, "totalStage")}});
        return;
    }
    if (!app().network().internetAvailable()) {
        notice(OFFLINE_TITLE, u.tipWord(OFFLINE_TIP));
        return;
    }
    doUpdateServer();
}

void readyLayer::doUpdateServer() {
    userData& u = store();
    if (u.isRegistered()) {
        sendClaim();
        return;
    }
    // An unregistered player has no userId to claim with: the sync registers first. After a
    // "revert" the server's copy (with the userId) applies only once the player confirms it.
    u.updateServerData(guard([this](int result) {
        // Any other result ends the attempt without a claim, and the player can tap again.
        if (result == SYNC_UPDATED) {
            sendClaim();
        } else if (result == SYNC_WAITS) {
            confirmUpdateData(store(), *this, nullptr, guard([this] { sendClaim(); }));
        }
    }));
}

void readyLayer::sendClaim() {
    MyApp& app = this->app();
    // No wait overlay: the popup stays usable while the claim is on its way. A reply after the
    // popup has gone does nothing; the next data sync brings the server's balances.
    app.httpUtil().requestFromServer(app.serverLink().urls().RANK_URL, CLAIM_SECONDS,
                                     store().makeServerRequest(serverProtocol::rankAction::claimStageAward),
                                     guard([this](const httpOutcome& reply) { getAllEnd(reply); }));
}

void readyLayer::getAllEnd(const httpOutcome& reply) {
    // A failed reply leaves the stored state alone, so the same award can be claimed again.
    if (!reply.ok) return;
    userData& u = store();
    u.takeServerBalance(reply.data);
    if (!u.ultimateData.is_object()) u.ultimateData = nlohmann::json::object();
    for (const char* key : {"totalStage", "totalStageStatus"}) {
        const nlohmann::json& v = loose::field(reply.data, key);
        // Only what the reply carries replaces the stored value. Without this test a reply lacking
        // totalStage would store null, and setRank would go by stage 0.
        if (!v.is_null()) u.ultimateData[key] = v;
    }
    // Must follow the loop above, since setRank reads the stage and its status from ultimateData.
    setRank();
    u.save();
    refreshOpener();
    if (fieldOf(reply.data, "totalStage") == LAST_TOTAL_STAGE)
        app().umengTool().recordCustomId("receiveRankAward8", "领取8阶段奖励");
}

void readyLayer::showRankLayer() {
    if (isClosing()) return;
    const nlohmann::json week = loose::field(store().ultimateData, "weekRank");
    // With no entries the ranking popup would show three empty names, so a notice is shown in its
    // place.
    if (!week.is_array() || week.empty()) {
        auto dialog = tipsLayer::create();
        dialog->setTile(NO_RANKING_TEXT);
        dialog->setContent(NO_RANKING_TEXT);
        addChild(dialog, zOrder::FEATURE_DIALOG);
        return;
    }
    app().popups().open("rankListLayer", *this, zOrder::FEATURE_DIALOG);
}
