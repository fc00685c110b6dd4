/*
 * Plays the opening of a level as a chain of steps, from the start story through goal, bubbles,
 * help, boss and boosters to the item guide. A step with something to show passes its successor as
 * the callback, and a step with nothing to show calls it directly, so a step that does neither
 * stops the chain. Shooting is enabled only near the end, in showItemGuideEnd. introLog records
 * the steps in the order they ran.
 */
#include "app/MyApp.h"
#include "app/levelChainRules.h"
#include "app/layers/talkLayer.h"
#include "app/scenes/MainScene/MainScene.h"
#include "engine/action/Actions.h"
#include "engine/anim/Armature.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

using namespace board;
using eng::anim::Armature;
using eng::anim::MovementEventType;

namespace {

using levelChainRules::storyOf;
using levelChainRules::talkArgs;

/// Story, goal, help and tutorial popups stand above the board.
constexpr int POPUP_Z = 15;

}  // namespace

void MainScene::EnterMoveEnd() {
    introLog.push_back("EnterMoveEnd");
    if (model().levelType == LevelType::Bosses && !model().bossBubbles.empty()) {
        bubbleInfo* h = model().bossBubbles.back().front();
        eng::Node* hs = spriteOf(*h);
        // The figure lines up with the first bubble of the last boss group. Without a sprite the
        // height comes from the bubble's cell.
        const float y = hs ? hs->getPosition().y : m_gameModel->cellPos(*h).y;
        auto boss = Armature::create("Ophiuchusball");
        // Starts 100 beyond the left half of the screen width, measured from the board node.
        boss->setPosition({static_cast<float>(-(CONFIG_SCREEN_WIDTH / 2 + 100)), y});
        boss->play("hit_fly");
        // Picks the next animation when one ends. The number after "hit_no_" is carried over, so
        // "hit_no_3" leads to "stand_ball_3"; substr(7) cuts off exactly that prefix.
        boss->getAnimation().setMovementEventCallFunc([](Armature& self, MovementEventType t, const std::string& m) {
            if (t == MovementEventType::Complete && m == "stand_star") {
                self.play("stand_ball_" + std::to_string(self.getTag()));
            } else if (t == MovementEventType::Complete && m == "hit") {
                self.play("hit_fly");
            } else if (t == MovementEventType::LoopComplete && m.rfind("hit_no_", 0) == 0) {
                self.play("stand_ball_" + m.substr(7));
            }
        });
        m_baseNode->addChild(boss, 100);
        m_boss = boss;
        auto light = Armature::create("Ophiuchusball");
        light->play("stand_bubble");
        light->setVisible(false);
        boss->addChild(light, 100);
        m_bossLight = light;
        // The delayed callback below goes through this reference and tests it, instead of holding
        // the node itself.
        eng::NodeRef<Armature> lightRef = light;
        light->getAnimation().setMovementEventCallFunc([this, lightRef](Armature& self, MovementEventType t,
                                                                      const std::string& m) {
            // After each "stand_light" loop the light returns to "stand_bubble", waits a random
            // pause and lights up again, so the cycle feeds itself.
            if (t != MovementEventType::LoopComplete || m != "stand_light") return;
            self.play("stand_bubble");
            const double wait = 5 + m_look.random(5);
            self.runAction(eng::Sequence::create(eng::Delay::create(wait), eng::CallFunc::create([lightRef] {
                if (Armature* l = lightRef.get()) l->play("stand_light");
            })));
        });
    }
    // Stands outside the boss branch, because each level type has to go on to the story.
    runAction(eng::Sequence::create(eng::Delay::create(0.5), eng::CallFunc::create([this] { showStory2(); })));
}

void MainScene::showStory2() {
    introLog.push_back("showStory2");
    userData& store = m_app.userData();
    // The story is looked up only while the stored value for this level is -1. Otherwise, or
    // without lines, the chain moves straight on.
    const auto* lines = store.userInfo.levelData[level] == -1 ? storyOf(store, m_info->bId, levelChainRules::STORY_AT_START) : nullptr;
    if (!lines) {
        showStory2End();
        return;
    }
    openPopup("talkLayer", POPUP_Z, talkArgs(*lines), [this] { showStory2End(); });
}

void MainScene::showStory2End() {
    introLog.push_back("showStory2End");
    showLevelAnmation();
}

void MainScene::showLevelAnmation() {
    introLog.push_back("showLevelAnmation");
    const int type = static_cast<int>(model().levelType);
    // goalType counts from 1 while the enum counts from 0, and the word id uses the enum: type 2
    // gives goalType 3 and word 1025.
    openPopup("goalInfoLayer", POPUP_Z, {{"goalType", type + 1}, {"content", m_app.userData().tipWord(1023 + type)}},
              [this] { LevelAnmationEnd(); });
}

void MainScene::LevelAnmationEnd() {
    introLog.push_back("LevelAnmationEnd");
    showWaitBubbleAppear();
}

void MainScene::showWaitBubbleAppear() {
    introLog.push_back("showWaitBubbleAppear");
    const shooterPositions& sp = m_app.userData().shooter;
    // The waiting bubbles are revealed only when the effect calls back, at most the first two, and
    // a shorter queue is fine.
    gameModel::playEffect(*this, "appear", "Animation1", {sp.SHOOT_POS_X, sp.SHOOT_POS_Y}, 4, [this] {
        const BubbleList& q = model().waitBubbles;
        for (std::size_t i = 0; i < q.size() && i < 2; ++i) {
            if (eng::Node* n = spriteOf(*q[i])) n->setVisible(true);
        }
        setRedye();
        showWaitBubbleAppearEnd();
    });
}

void MainScene::showWaitBubbleAppearEnd() {
    introLog.push_back("showWaitBubbleAppearEnd");
    showHelp();
}

void MainScene::showHelp() {
    introLog.push_back("showHelp");
    // A help text whose id the word table does not hold has no help step.
    const auto text = levelChainRules::helpTextOf(m_app.userData(), *m_info);
    if (!text) {
        helpEnd();
        return;
    }
    openPopup("startHelpLayer", POPUP_Z, {{"text", *text}, {"image", m_info->tipImg}}, [this] { helpEnd(); });
}

void MainScene::helpEnd() {
    introLog.push_back("helpEnd");
    showBossFirstEnter();
}

// m_bossfirst is set before the entrance starts, because a boss level goes on only through the
// rules' onBossArrived callback. Other levels call the end step themselves.
void MainScene::showBossFirstEnter() {
    introLog.push_back("showBossFirstEnter");
    m_bossfirst = true;
    if (model().levelType == LevelType::Bosses) {
        m_rules->showBossEnter();
        cue("playBossLaugh");
    } else {
        showBossFirstEnterEnd();
    }
}

// The flag lets the chain pass once; later boss arrivals stop here.
void MainScene::showBossFirstEnterEnd() {
    if (!m_bossfirst) return;
    m_bossfirst = false;
    introLog.push_back("showBossFirstEnterEnd");
    showAddStep();
}

void MainScene::showAddStep() {
    introLog.push_back("showAddStep");
    // Boosters: [0] magma ball, [1] eidolon, [2] step plus.
    if (!model().skillEnable[2]) {
        showAddStepEnd();
        return;
    }
    const shooterPositions& sp = m_app.userData().shooter;
    const eng::Vec2 to{sp.SHOOT_POS_X - 35, sp.SHOOT_POS_Y - 90};
    levelChainRules::flyStepStar(*this, m_app.director().getVisibleCenter(), to, [this] { showAddStepEnd(); });
}

// Both paths of showAddStep end here, so the booster is tested again. The three extra shots are
// added after the star has flown: 20 becomes 23, and the label follows.
void MainScene::showAddStepEnd() {
    introLog.push_back("showAddStepEnd");
    if (model().skillEnable[2]) {
        model().shootNum += 3;
        shotsChanged(model().shootNum);
    }
    angelBubbleFirst();
}

// Sets the flag before angelBubble can call back, in the same way as the boss step.
void MainScene::angelBubbleFirst() {
    introLog.push_back("angelBubbleFirst");
    m_angelFirst = true;
    if (model().skillEnable[1]) {
        angelBubble([this] { angelBubbleFirstEnd(); });
    } else {
        angelBubbleFirstEnd();
    }
}

// Clearing the flag on the first pass keeps a repeated callback from starting the story twice.
void MainScene::angelBubbleFirstEnd() {
    if (!m_angelFirst) return;
    m_angelFirst = false;
    introLog.push_back("angelBubbleFirstEnd");
    showStory4();
}

void MainScene::showStory4() {
    introLog.push_back("showStory4");
    userData& store = m_app.userData();
    const auto* lines = store.userInfo.levelData[level] == -1 ? storyOf(store, m_info->bId, levelChainRules::STORY_AFTER_BOOSTERS) : nullptr;
    if (!lines) {
        showStory4End();
        return;
    }
    // Only the first line's item matters. Ids 10001 to 10004 belong to the four skill buttons, so
    // 10003 marks "skill3_lock".
    const long long prop = lines->front().propId;
    if (prop >= 10001 && prop <= 10004) {
        eng::Node* lock = m_uiBar.find("skill" + std::to_string(prop - 10000) + "_lock");
        if (lock) {
            // The layout owner ends with this block. The marker stays as a child of the scene, one
            // level below the popup, and m_guideLayer remembers it for removal.
            eng::ui::LayoutOwner hand("ui_hand");
            auto marker = hand.load("tutorial_hand");
            hand.node("hand").setVisible(false);
            marker->setPosition(levelChainRules::scenePositionOf(*lock));
            addChild(marker, 14);
            m_guideLayer = marker;
        }
    }
    auto talk = openPopup("talkLayer", POPUP_Z, talkArgs(*lines), [this] { showStory4End(); });
    // With a marker on an item button the story's backdrop steps aside.
    if (auto* t = dynamic_cast<talkLayer*>(talk.get()); t && m_guideLayer && t->bg) t->bg->setVisible(false);
}

void MainScene::showStory4End() {
    introLog.push_back("showStory4End");
    // m_guideLayer serves both the story marker and the level 1 overlay; m_guideLevel1 tells them
    // apart, so only the marker is removed here.
    if (eng::Node* g = m_guideLayer.get(); g && !m_guideLevel1) {
        g->removeFromParent();
        m_guideLayer.reset();
    }
    showItemGuide();
    showLevel1Guide();
}

// Guides one item per call, lowest number first. The flag goes from 1 to 0 before the popup opens,
// so that item is not guided again. If items 2 and 4 are both flagged, 2 is shown and 4 keeps its
// flag.
void MainScene::showItemGuide() {
    introLog.push_back("showItemGuide");
    m_guideSkill = 0;
    auto& flags = m_app.userData().userInfo.getItem;
    for (int n = 1; n <= 4; ++n) {
        std::optional<int>& f = flags[static_cast<std::size_t>(n - 1)];
        if (!f || *f != 1) continue;
        f = 0;
        m_guideSkill = n;
        eng::Node& lock = m_uiBar.node("skill" + std::to_string(n) + "_lock");
        const eng::Vec2 at = levelChainRules::scenePositionOf(lock);
        openPopup("guideLayer", POPUP_Z, {{"x", at.x}, {"y", at.y}}, [this] { showItemGuideEnd(); });
        return;
    }
    showItemGuideEnd();
}

void MainScene::showItemGuideEnd() {
    introLog.push_back("showItemGuideEnd");
    // Shooting opens here whether or not a guide was shown. A guided item's button handler then
    // runs as if it had been tapped, while m_guideSkill 0 does nothing more.
    m_rules->canMove = true;
    switch (m_guideSkill) {
        case 1: onSkill1(); break;
        case 2: onSkill2(); break;
        case 3: onSkill3(); break;
        case 4: onSkill4(); break;
        default: break;
    }
}

// Called after showStory4End has cleared the story marker, so m_guideLayer is free to take the
// overlay.
void MainScene::showLevel1Guide() {
    if (level != 1) return;
    introLog.push_back("showLevel1Guide");
    eng::ui::LayoutOwner owner;
    auto overlay = owner.load("tutorial_slid");
    addChild(overlay, 10);
    m_guideLayer = overlay;
    m_guideLevel1 = true;
}

// Does nothing unless the overlay is up, so repeated calls are harmless.
void MainScene::showLevel1GuideEnd() {
    if (level != 1 || !m_guideLevel1) return;
    if (eng::Node* g = m_guideLayer.get()) g->removeFromParent();
    m_guideLayer.reset();
    m_guideLevel1 = false;
}

// Opens the gift popup only for free skill uses; a free retry alone does not. Both branches lead
// to showWaitBubbleAppear.
void MainScene::showStartGift() {
    if (freeSkill1 > 0 || freeSkill3 > 0 || freeSkill4 > 0) {
        openPopup("startGiftLayer", POPUP_Z, nlohmann::json::object(), [this] { showWaitBubbleAppear(); });
    } else {
        showStartGiftEnd();
    }
}

void MainScene::showStartGiftEnd() { showWaitBubbleAppear(); }
