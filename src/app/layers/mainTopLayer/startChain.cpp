// The level-start chain and its tutorials: from the host's showStory2 through the goal, the
// start gift, the waiting bubbles, the help note, the host's opening, the boosters, the story
// after them and the offer, to play; the item tutorials and the level-1 slide on top of it.
#include "app/MyApp.h"
#include "app/gameModel.h"
#include "app/layers/giftCommonLayer.h"
#include "app/layers/mainTopLayer.h"
#include "app/layers/talkLayer.h"
#include "app/layers/zOrder.h"
#include "app/levelChainRules.h"
#include "app/popupFactory.h"
#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "host/levelHost.h"

namespace {

constexpr int HAND_ON_STORY_Z = 14;  ///< the marker on an item button, under the story dialog
constexpr int SLIDE_Z = 10;
constexpr int GO_Z = 11;
constexpr int APPEAR_Z = 4;
constexpr double ENDLESS_GO_SECONDS = 4;
constexpr double SHORT_WAIT = 0.1;
constexpr double FIRE_BALL_PAUSE = 1.5;

constexpr int REMINDER_TEXT = 1166;    ///< the one-line reminder on levels 13 and 23
constexpr int FALLING_STAR_TEXT = 1164;
constexpr long long PACK_A = 20001, PACK_B = 20002;
constexpr long long LOSS_STREAK_PACK = 20014, LATER_PACK = 20016;

/// Runs `fn` the first time only: a popup's slot may be run by the popup and again by a
/// not-available notice standing in for it, and the chain must not go on twice.
std::function<void()> once(std::function<void()> fn) {
    return [done = std::make_shared<bool>(false), fn = std::move(fn)] {
        if (*done) return;
        *done = true;
        fn();
    };
}

}  // namespace

// ---- small pieces ----

bool mainTopLayer::firstPlay() const {
    if (isEndless() || level < 1 || level > LEVEL_MAX) return false;
    return m_app.userData().userInfo.levelData[level] == -1;
}

std::shared_ptr<eng::Node> mainTopLayer::openChainPopup(const std::string& name, int z, nlohmann::json args,
                                                         std::function<void()> next) {
    popupSlots slots;
    slots.close = once(std::move(next));
    return m_app.popups().open(name, *this, z, std::move(args), std::move(slots));
}

void mainTopLayer::afterSeconds(double seconds, std::function<void()> fn) {
    // An action of the layer: it goes with the layer, so nothing runs on a scene that has left.
    runAction(eng::Sequence::create(eng::Delay::create(seconds), eng::CallFunc::create(std::move(fn))));
}

void mainTopLayer::tellHost(const std::function<void(levelHost&)>& call) {
    if (levelHost* h = host()) call(*h);
}

eng::Vec2 mainTopLayer::lockPosition(int skill) {
    eng::Node* lock = uiBar.find("skill" + std::to_string(skill) + "_lock");
    if (!lock) return m_app.director().getVisibleCenter();
    return convertToNodeSpace(levelChainRules::scenePositionOf(*lock));
}

void mainTopLayer::talkOneLine(int tipWordId, std::function<void()> next) {
    const std::vector<storyLine> line{{m_app.userData().tipWord(tipWordId), 0}};
    openChainPopup("talkLayer", zOrder::STORY_DIALOG, levelChainRules::talkArgs(line), std::move(next));
}

// ---- first half ----

void mainTopLayer::showStory2() {
    if (m_startChainBegun) return;  // the chain runs once per level
    m_startChainBegun = true;
    if (isEndless()) {
        showWaitBubbleAppear();
        return;
    }
    const levelInfo* row = m_app.userData().getLevelInfo(level);
    const auto* lines = firstPlay() && row ? levelChainRules::storyOf(m_app.userData(), row->bId,
                                                                     levelChainRules::STORY_AT_START)
                                           : nullptr;
    if (!lines) {
        showStory2End();
        return;
    }
    openChainPopup("talkLayer", zOrder::STORY_DIALOG, levelChainRules::talkArgs(*lines), [this] { showStory2End(); });
}

void mainTopLayer::showStory2End() { showLevelAnmation(); }

void mainTopLayer::showLevelAnmation() {
    openChainPopup("goalInfoLayer", zOrder::STORY_DIALOG,
                   {{"goalType", levelType + 1}, {"content", m_app.userData().tipWord(1023 + levelType)}},
                   [this] { LevelAnmationEnd(); });
}

void mainTopLayer::LevelAnmationEnd() { showStartGift(); }

void mainTopLayer::showStartGift() {
    // A free ice arrow alone has no notice: the day's gift never is one.
    if (freeSkill1 > 0 || freeSkill3 > 0 || freeSkill4 > 0) {
        openChainPopup("startGiftLayer", zOrder::STORY_DIALOG, nlohmann::json::object(), [this] { showStartGiftEnd(); });
        return;
    }
    showStartGiftEnd();
}

void mainTopLayer::showStartGiftEnd() { showWaitBubbleAppear(); }

void mainTopLayer::showWaitBubbleAppear() {
    if (isEndless()) {
        eng::ui::LayoutOwner go("ui_infinite_go");
        auto banner = go.load("ui_infinite_go");
        addChild(banner, GO_Z);
        eng::NodeRef<eng::Node> ref(banner);
        afterSeconds(ENDLESS_GO_SECONDS, [this, ref] {
            if (eng::Node* b = ref.get()) b->removeFromParent();
            showItemGuideEnd();
        });
    }
    const shooterPositions& sp = m_app.userData().shooter;
    gameModel::playEffect(*this, "appear", "Animation1", {sp.SHOOT_POS_X, sp.SHOOT_POS_Y}, APPEAR_Z, [this] {
        tellHost([](levelHost& h) { h.hostSetShowWaiteBubble(); });
        afterSeconds(SHORT_WAIT, [this] { showWaitBubbleAppearEnd(); });
    });
}

void mainTopLayer::showWaitBubbleAppearEnd() {
    if (isEndless()) return;  // the banner's timer ends the endless start
    showHelp();
}

void mainTopLayer::showHelp() {
    const levelInfo* row = m_app.userData().getLevelInfo(level);
    const auto text = row ? levelChainRules::helpTextOf(m_app.userData(), *row) : std::nullopt;
    if (!text) {
        helpEnd();
        return;
    }
    openChainPopup("startHelpLayer", zOrder::STORY_DIALOG, {{"text", *text}, {"image", row->tipImg}}, [this] { helpEnd(); });
}

void mainTopLayer::helpEnd() {
    tellHost([](levelHost& h) { h.hostShowBossFirstEnter(); });
}

// ---- second half ----

void mainTopLayer::showAddStep() {
    if (isEndless() || m_addStepBegun) return;
    m_addStepBegun = true;
    if (firstPlay() && level == 23) {
        talkOneLine(REMINDER_TEXT, [this] { showAddStepTipEnd(); });
        return;
    }
    showAddStepTipEnd();
}

void mainTopLayer::showAddStepTipEnd() { showAddStep1(); }

void mainTopLayer::showAddStep1() {
    afterSeconds(SHORT_WAIT, [this] { showAddStep2(); });
}

void mainTopLayer::showAddStep2() {
    if (!skillEnable[2]) {
        showAddStepEnd();
        return;
    }
    const shooterPositions& sp = m_app.userData().shooter;
    levelChainRules::flyStepStar(*this, m_app.director().getVisibleCenter(),
                                 {sp.SHOOT_POS_X - 35, sp.SHOOT_POS_Y - 90}, [this] { showAddStepEnd(); });
}

void mainTopLayer::showAddStepEnd() {
    if (skillEnable[2]) tellHost([](levelHost& h) { h.hostshowAddStepEnd(); });
    angelBubbleFirstTip();
}

void mainTopLayer::angelBubbleFirstTip() {
    if (firstPlay() && level == 13) {
        talkOneLine(REMINDER_TEXT, [this] { angelBubbleFirstTipEnd(); });
        return;
    }
    angelBubbleFirstTipEnd();
}

void mainTopLayer::angelBubbleFirstTipEnd() { angelBubbleFirst(); }

void mainTopLayer::angelBubbleFirst() {
    angelFirst = true;
    if (skillEnable[1]) {
        tellHost([](levelHost& h) { h.hostCallangelBubble(); });
        return;
    }
    angelBubbleFirstEnd();
}

void mainTopLayer::angelBubbleFirstEnd() {
    if (!angelFirst) return;
    angelFirst = false;
    showStory4();
}

void mainTopLayer::showStory4() {
    const levelInfo* row = m_app.userData().getLevelInfo(level);
    const auto* lines = firstPlay() && row ? levelChainRules::storyOf(m_app.userData(), row->bId,
                                                                     levelChainRules::STORY_AFTER_BOOSTERS)
                                           : nullptr;
    if (!lines) {
        showStory4End();
        return;
    }
    auto talk = openChainPopup("talkLayer", zOrder::STORY_DIALOG, levelChainRules::talkArgs(*lines),
                               [this] { showStory4End(); });
    // Only the four in-level items have a button to point at; any other item gets no marker.
    const long long prop = lines->front().propId;
    if (prop < 10001 || prop > 10004) return;
    const int skill = static_cast<int>(prop - 10000);
    if (!uiBar.find("skill" + std::to_string(skill) + "_lock")) return;
    if (auto* t = dynamic_cast<talkLayer*>(talk.get()); t && t->bg) t->bg->setVisible(false);
    eng::ui::LayoutOwner hand("ui_hand");
    auto marker = hand.load("tutorial_hand");
    hand.node("hand").setVisible(false);
    marker->setPosition(lockPosition(skill));
    addChild(marker, HAND_ON_STORY_Z);
    guideLayer = marker;
}

void mainTopLayer::showStory4End() {
    if (eng::Node* g = guideLayer.get(); g && !guideLevel1) {
        g->removeFromParent();
        guideLayer.reset();
    }
    // Every even level number has the offer; the remainder is taken non-negative.
    if (!isEndless() && ((level - 8) % 2 + 2) % 2 == 0) {
        showGift2();
        return;
    }
    showGift2End();
}

void mainTopLayer::showGift2() {
    if (m_app.userData().appRevew == 1) {
        showGift2End();
        return;
    }
    const long long pack = m_app.random().random(2) == 1 ? PACK_A : PACK_B;
    popupSlots slots;
    slots.close = once([this] { showGift2End(); });
    // A purchase changes what the item buttons count; the refresh may come more than once.
    slots.update = [this] { setSkillUI(); };
    m_app.popups().open("giftCommonLayer", *this, zOrder::END_OF_LEVEL_DIALOG, {{"packId", pack}}, std::move(slots));
}

void mainTopLayer::showGift2End() { showTimeGiftLayerEnd(); }

void mainTopLayer::showTimeGiftLayer() {
    userData& store = m_app.userData();
    if (store.appRevew != 1 && store.isShowLimitView()) {
        openTimeGift(LOSS_STREAK_PACK);
        return;
    }
    showTimeGiftLayerEnd();
}

void mainTopLayer::openTimeGift(long long pack) {
    popupSlots slots;
    // The chain goes on once, whichever way the offer reports its close.
    auto next = std::make_shared<bool>(false);
    auto end = [this, next](std::optional<long long> unbought) {
        if (*next) return;
        *next = true;
        showTimeGiftLayerEnd(unbought);
    };
    // A stand-in notice tells nothing of a purchase: the chain simply goes on.
    slots.closed = [end] { end(std::nullopt); };
    slots.update = [this] { setSkillUI(); };
    auto popup = m_app.popups().open("giftCommonLayer", *this, zOrder::STORY_DIALOG, {{"packId", pack}}, std::move(slots));
    // The offer itself names 20014 when it closed without that pack bought: then 20016 follows.
    if (auto* offer = dynamic_cast<giftCommonLayer*>(popup.get())) offer->closedWithPack = end;
}

void mainTopLayer::showTimeGiftLayerEnd(std::optional<long long> unbought) {
    if (unbought) {
        openTimeGift(LATER_PACK);
        return;
    }
    setSkillUI();
    showItemGuide();
    showLevel1Guide();
}

// ---- item tutorials ----

void mainTopLayer::showItemGuide() {
    guideSkill = 0;
    guideStep = 0;
    if (!firstPlay()) {
        showItemGuideEnd();
        return;
    }
    switch (level) {
        case 6: case 21: guideSkill = 1; break;
        case 7: case 19: case 24: case 44: guideSkill = 2; break;
        case 20: guideSkill = 3; break;
        case 10: guideSkill = 4; break;
        default: break;
    }
    if (guideSkill == 0) {
        showItemGuideEnd();
        return;
    }
    guideStep = 2;
    if (guideSkill == 4) {
        talkOneLine(FALLING_STAR_TEXT, [this] { showGuideLayer(); });
    } else {
        putHand(lockPosition(guideSkill));
    }
    // Aiming comes back while the hand is still up: the hand takes every touch meanwhile.
    afterSeconds(SHORT_WAIT, [this] {
        canMove = true;
        tellHost([](levelHost& h) { h.hostSetCanmove(true); });
    });
}

void mainTopLayer::putHand(eng::Vec2 at) {
    // The hand stands in the layer's space, which is its popup's.
    openChainPopup("guideLayer", zOrder::STORY_DIALOG, {{"x", at.x}, {"y", at.y}}, [this] { showGuideLayer(); });
}

void mainTopLayer::showGuideLayer() {
    const eng::Vec2 c = m_app.director().getVisibleCenter();
    auto fromCentre = [c](float dx, float dy) { return eng::Vec2{c.x + dx, c.y + dy}; };
    switch (guideSkill) {
        case 1:
            if (guideStep == 2) {
                guideStep = 3;
                putHand(fromCentre(0, level == 21 ? 80 : 20));
            } else if (guideStep == 3) {
                guideStep = 4;
                // The fire ball is shown flying: aiming stops a moment, then play begins as
                // after every other tutorial.
                afterSeconds(SHORT_WAIT, [this] {
                    canMove = false;
                    tellHost([](levelHost& h) { h.hostSetCanmove(false); });
                    afterSeconds(FIRE_BALL_PAUSE, [this] { showItemGuideEnd(); });
                });
            }
            return;
        case 2:
            if (guideStep == 2) {
                guideStep = 3;
                putHand(level == 7 ? fromCentre(30, 200) : (level == 19 || level == 24) ? fromCentre(60, 170) : fromCentre(295, 270));
                return;
            }
            break;
        case 3:
            if (guideStep == 2) {
                guideStep = 3;
                putHand(fromCentre(-120, 90));
                return;
            }
            if (guideStep == 3) {
                guideStep = 4;
                putHand(fromCentre(110, -350));
                return;
            }
            break;
        case 4:
            if (guideStep == 2) {
                guideStep = 3;
                putHand(lockPosition(4));
                return;
            }
            break;
        default: break;
    }
    showItemGuideEnd();
}

void mainTopLayer::showItemGuideEnd() {
    if (!openMenu) {
        canMove = true;
        tellHost([](levelHost& h) {
            h.hostSetCanmove(true);
            h.hostSetCanSwap(true);
        });
    }
    const bool sound = m_app.userData().userInfo.sound;
    tellHost([sound](levelHost& h) { h.hostSetSoundEnable(sound); });
}

// ---- the level-1 slide ----

void mainTopLayer::showLevel1Guide() {
    if (level != 1) return;
    eng::ui::LayoutOwner owner;
    auto slide = owner.load("tutorial_slid");
    addChild(slide, SLIDE_Z);
    guideLayer = slide;
    guideLevel1 = true;
}

void mainTopLayer::showLevel1GuideEnd() {
    if (level != 1 || !guideLevel1) return;
    if (eng::Node* g = guideLayer.get()) g->removeFromParent();
    guideLayer.reset();
    guideLevel1 = false;
}

void mainTopLayer::touchEnd() { showLevel1GuideEnd(); }
