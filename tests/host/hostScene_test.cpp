// The host level scene under a recording bridge: the start handshake, the HUD's host calls,
// a real level played by touch to a win and to a loss, and the endless run's rules.
#include <gtest/gtest.h>

#include <map>

#include "app/levelSimulator.h"
#include "support/shotPicker.h"
#include "app/board/levelLayout.h"
#include "app/userData/constants.h"
#include "host/hostLevelScene.h"
#include "host/ultimateLevel.h"
#include "recordingHud.h"
#include "smallBoard.h"
#include "support/GameTestApp.h"

using namespace board;

namespace {

// Holds the app, the recording HUD and the scene that reports to it. Tests call open, then
// startPlay, then fireAt and settle in turn; each step relies on the state the one before it left.
struct hostRun {
    hostRun() = default;
    explicit hostRun(test::GameTestOptions options) : app(std::move(options)) {}
    test::GameTestApp app;
    hosttest::recordingHud hud;
    std::shared_ptr<hostLevelScene> scene;

    // The seed fixes the scene's random choices, so a simulator built with the same number can
    // follow it shot for shot. On failure the builder's message becomes a test failure and false
    // comes back, which lets the caller's ASSERT_TRUE stop the test before it touches a null
    // scene.
    bool open(int level, std::uint64_t seed = 7) {
        hostLevelScene::Options o;
        o.seed = seed;
        // The scene gets the address of this member, so a hostRun has to stay where it is once
        // open has run.
        o.hud = &hud;
        std::string error;
        scene = hostLevelScene::create(app.app(), level, &error, o);
        if (!scene) {
            ADD_FAILURE() << error;
            return false;
        }
        // Set only after the scene was built: a failed build returns above and leaves the stored
        // level and the running scene as they were.
        app.store().curLevel = level;
        app.director().replaceScene(scene);
        app.stepFrames(1);
        return true;
    }
    /// Steps until the board rests and answers the start chain as the HUD does.
    bool startPlay() {
        // called() looks through the calls recorded so far, so the wait also ends at once if the
        // call came earlier. The limit is 60 * 20 = 1200 steps, after which startPlay gives up.
        if (!app.stepUntil([&] { return hud.called("showStory2()"); }, 60 * 20)) return false;
        // The endless run never asks for the added steps, so waiting for showAddStep() there would
        // only use up the whole limit.
        if (!scene->isEndless()) {
            scene->hostShowBossFirstEnter();
            // The result of this wait and of the one for the angel is not checked here. A call
            // that stays away is noticed by the tests that compare the recorded flow.
            app.stepUntil([&] { return hud.called("showAddStep()"); }, 60 * 10);
            scene->hostshowAddStepEnd();
            scene->hostSetShowWaiteBubble();
            scene->hostCallangelBubble();
            app.stepUntil([&] { return hud.called("angelBubbleFirstEnd()"); }, 60 * 10);
        }
        // This is a request, not an assignment: the scene keeps the board held while the wand is
        // asking, for instance. The return value is therefore read back from the rules.
        scene->hostSetCanmove(true);
        return scene->rules().canMove;
    }
    // Touches down 120 above the shooter, drags to the target and lets go there, so the release
    // point is the aim. It does not wait for the shot to finish; settle does that.
    void fireAt(eng::Vec2 to) {
        const shooterPositions& sp = app.store().shooter;
        app.touch(eng::TouchPhase::Began, sp.SHOOT_POS_X, sp.SHOOT_POS_Y + 120);
        app.touch(eng::TouchPhase::Moved, to.x, to.y);
        app.touch(eng::TouchPhase::Ended, to.x, to.y);
    }
    // A level that was just won or lost may stop running without coming to rest, so either state
    // ends the wait. False means that neither came within 3600 steps.
    bool settle() {
        return app.stepUntil([&] { return scene->rules().atRest() || !scene->rules().running(); }, 60 * 60);
    }
};

}  // namespace

TEST(HostLevelScene, ALevelStartsWithTheHudHandshakeInOrder) {
    hostRun r;
    ASSERT_TRUE(r.open(1));
    EXPECT_EQ(r.app.director().getRunningScene(), r.scene.get());
    ASSERT_TRUE(r.startPlay());
    const std::vector<std::string> expected{
        "addUILayer()",    "setLevelType(0)", "setLevelNeed(" + std::to_string(r.scene->model().levelNeed) + ")",
        "showStory2()",    "showAddStep()",   "angelBubbleFirstEnd()",
    };
    // The whole recorded flow is compared, so an extra, missing or misplaced call fails.
    // setShootNum is not part of flow(), which is why it is checked on its own through of().
    EXPECT_EQ(r.hud.flow(), expected);
    EXPECT_EQ(r.hud.of("setShootNum").front(), "setShootNum(" + std::to_string(r.scene->rules().row().initStepNum) + ")");
    // The waiting bubbles were hidden until the HUD asked for them.
    for (std::size_t i = 0; i < 2 && i < r.scene->model().waitBubbles.size(); ++i)
        EXPECT_TRUE(r.scene->sprites().spriteOf(*r.scene->model().waitBubbles[i])->isVisible());
    // Level 1's slide tutorial goes with the first shot's resolution.
    r.fireAt({320, 900});
    // The shot has to be over before the touchEnd() check, since that call belongs to the
    // resolution of the shot and not to the release of the finger.
    ASSERT_TRUE(r.settle());
    EXPECT_TRUE(r.hud.called("touchEnd()"));
}

TEST(HostLevelScene, RunMainSceneStartsItWithTheHudBetweenWhichTheBoardPlays) {
    test::GameTestApp app;
    ASSERT_TRUE(app.app().runMainScene(1));
    app.stepFrames(1);
    auto* scene = dynamic_cast<hostLevelScene*>(app.director().getRunningScene());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(app.store().curLevel, 1);
    // Here the app adds its own HUD instead of the recorder. It hangs directly on the scene at z
    // order 4, and the node that holds the board has to stay strictly between -2 and 4, so that it
    // is drawn below the HUD.
    ASSERT_TRUE(app.app().topLayer);
    EXPECT_EQ(app.app().topLayer->getParent(), scene);
    EXPECT_EQ(app.app().topLayer->getLocalZOrder(), 4);
    EXPECT_LT(scene->baseNode()->getParent()->getLocalZOrder(), 4);
    EXPECT_GT(scene->baseNode()->getParent()->getLocalZOrder(), -2);
}

TEST(HostLevelScene, WithoutAHudPlayBeginsOnItsOwn) {
    hostRun r;
    // Has to be set before open, because the scene meets the bridge as it is built. The recorder
    // still logs the calls, but nobody answers them: startPlay is left out on purpose, so canMove
    // can only come from the scene itself.
    r.hud.hud = false;
    ASSERT_TRUE(r.open(1));
    ASSERT_TRUE(r.app.stepUntil([&] { return r.scene->rules().canMove; }, 60 * 20));
    EXPECT_TRUE(r.hud.called("showStory2()"));
}

TEST(HostLevelScene, ALevelThatCannotBeBuiltKeepsThePlayerWhereTheyWere) {
    test::GameTestApp app;
    auto before = app.director().getRunningScene();
    // Level 9999 cannot be built, so the call reports false, and the scene that was running must
    // still be the same object.
    EXPECT_FALSE(app.app().runMainScene(9999));
    EXPECT_EQ(app.director().getRunningScene(), before);
}

TEST(HostLevelScene, ALevelPlayedByTouchToAWinEndsWithTheWinChain) {
    hostRun r;
    const int level = 1;
    ASSERT_TRUE(r.open(level, 21));
    ASSERT_TRUE(r.startPlay());
    const levelInfo* info = r.app.store().getLevelInfo(level);
    auto text = r.app.files().readFile(info->mapId);
    ASSERT_TRUE(text);
    auto layout = parseLevelLayout(*text, info->mapId, *levelTypeFromBType(info->bType));
    ASSERT_TRUE(layout);
    // The copy gets the same layout, the same rules row and the same seed 21 as the scene. Change
    // one of them and the two games draw different bubbles and part ways.
    auto sim = levelSimulator::create(layout.value(), r.scene->rules().row(), 21);
    ASSERT_TRUE(sim);
    levelSimulator& s = *sim.value();
    levelRules& rules = r.scene->rules();
    // The simulator picks the angle and turns it into a touch point, the scene is played by touch
    // at that point, and then the copy takes the same shot. Comparing the scores after each shot
    // shows a divergence where it starts, not at the end of the level. The loop also ends when the
    // shots run out, which the gameWin assertion after it reports.
    while (!rules.gameWin && rules.model().shootNum > 0) {
        const Point to = s.touchFor(test::bestAngle(s));
        r.fireAt({static_cast<float>(to.x), static_cast<float>(to.y)});
        ASSERT_TRUE(r.settle());
        s.shootAt(to);
        ASSERT_EQ(rules.score, s.rules().score) << "the host scene and its copy part ways";
    }
    ASSERT_TRUE(rules.gameWin);
    EXPECT_TRUE(r.hud.called("playShowTime()"));
    // These two calls stand in for the HUD's answers after playShowTime(): the animation is
    // reported as shown and the rest is skipped, so that the chain can go on to the win screen.
    r.scene->hostSetshowTimeAni(true);
    r.scene->hostSkip(0);
    ASSERT_TRUE(r.app.stepUntil([&] { return r.hud.called("showGameWin()"); }, 60 * 30));
    const auto flow = r.hud.flow();
    // Gives the index of the first match, or flow.size() if the call was never made. A missing
    // call in the middle thus fails the next comparison, since no index is greater than the size.
    auto at = [&](const std::string& c) { return std::find(flow.begin(), flow.end(), c) - flow.begin(); };
    EXPECT_LT(at("playShowTime()"), at("runAni(1)"));
    EXPECT_LT(at("runAni(1)"), at("setRedShootNumVisible(false)"));
    EXPECT_LT(at("setRedShootNumVisible(false)"), at("showGameWin()"));
    EXPECT_FALSE(r.hud.called("showGameOver()"));
    EXPECT_EQ(r.hud.of("setScore").back(), "setScore(" + std::to_string(rules.score) + ")");
}

TEST(HostLevelScene, ShotsRunOutIntoTheGameOverAndARevivePlaysOn) {
    hostRun r;
    ASSERT_TRUE(r.open(1, 5));
    ASSERT_TRUE(r.startPlay());
    levelRules& rules = r.scene->rules();
    // Cuts the level down to two shots, so the loop below empties the supply exactly.
    rules.model().shootNum = 2;
    for (int i = 0; i < 2; ++i) {
        // Straight up along the wall: shots that rarely win a level.
        r.fireAt({40, 1000});
        ASSERT_TRUE(r.settle());
    }
    // A lucky win would end the level by another route and make the game over checks below
    // meaningless.
    ASSERT_FALSE(rules.gameWin);
    r.app.stepFrames(2);
    EXPECT_EQ(r.hud.count("showGameOver()"), 1);
    EXPECT_FALSE(rules.canMove);
    // Ten further frames with no shots left would expose a scene that reports the loss on every
    // frame.
    r.app.stepFrames(10);
    EXPECT_EQ(r.hud.count("showGameOver()"), 1) << "the game over comes once";
    // The supply was at 0, so a revive of 5 leaves exactly 5. The HUD has to be told the new
    // number and shooting has to be allowed again.
    r.scene->buyShootNumEnd(5);
    EXPECT_EQ(rules.model().shootNum, 5);
    EXPECT_EQ(r.hud.of("setShootNum").back(), "setShootNum(5)");
    EXPECT_TRUE(rules.canMove);
    r.scene->goMainMenu();
    EXPECT_TRUE(r.hud.called("runMainMenuScene()"));
}

TEST(HostLevelScene, SkillsArmAndSpendTheirBubbles) {
    hostRun r;
    ASSERT_TRUE(r.open(1, 9));
    ASSERT_TRUE(r.startPlay());
    Board& m = r.scene->model();
    const int shots = m.shootNum;
    // Skill 1 works as a toggle on the bubble at the front of the queue: the first press makes it
    // a rainbow, the second restores it. Neither costs a shot, and useSkill1() is reported only
    // for the rainbow that is really fired.
    r.scene->onSkill(1);
    EXPECT_EQ(m.waitBubbles.front()->id, bubbleIdTable::RAINBOW);
    r.scene->onSkill(1);
    EXPECT_NE(m.waitBubbles.front()->id, bubbleIdTable::RAINBOW) << "a second press puts it away";
    EXPECT_EQ(m.shootNum, shots);
    // The second press put the rainbow away, so a third one is needed to have it loaded for this
    // shot.
    r.scene->onSkill(1);
    r.fireAt({320, 900});
    ASSERT_TRUE(r.settle());
    EXPECT_EQ(r.hud.count("useSkill1()"), 1);
    r.scene->onSkill(2);
    r.fireAt({320, 900});
    ASSERT_TRUE(r.settle());
    EXPECT_EQ(r.hud.count("useSkill2()"), 1);
    // The step back: the last shot returns to the shooter.
    const int before = m.shootNum;
    // Skill 4 takes effect at once and needs no shot. Giving back the last bubble raises the
    // supply by one.
    r.scene->useSkill(4);
    EXPECT_EQ(m.shootNum, before + 1);
}

// ---------------------------------------------------------------- the wand and the angel

namespace {
using hosttest::GREEN;
using hosttest::idsOf;
using hosttest::playing;
using hosttest::YELLOW_HIGH;
using hosttest::YELLOW_LOW;
// Counts the wand animations playing under the node, one for each marked bubble: 2 on the small
// board, where the target has one other bubble of its kind.
int wandMarks(eng::Node& base) { return playing(base, "bubble_magic_wand"); }
constexpr int SMALL_LEVEL = 3;
}  // namespace

TEST(HostLevelScene, TheWandRecoloursTheBubbleNearestTheShooterAndItsKindAsOnAMapLevel) {
    hostRun r(hosttest::smallBoard(SMALL_LEVEL));
    ASSERT_TRUE(r.open(SMALL_LEVEL, 4));
    ASSERT_TRUE(r.startPlay());
    Board& m = r.scene->model();
    const auto before = idsOf(m);
    // The checks below depend on this exact board: 22 bubbles, with the lower yellow holding id 1.
    // Stopping here tells a changed board from a broken wand.
    ASSERT_EQ(before.size(), 22u) << "the small board";
    ASSERT_EQ(before.at(YELLOW_LOW), 1);

    // Armed: the target and its kind are marked and the board holds still; cancel changes nothing.
    r.scene->onSkill(3);
    EXPECT_EQ(wandMarks(*r.scene->baseNode()), 2);
    EXPECT_FALSE(r.scene->rules().canMove) << "no shot while the strip asks";
    r.scene->useSkillCancel(3);
    EXPECT_EQ(wandMarks(*r.scene->baseNode()), 0);
    EXPECT_TRUE(r.scene->rules().canMove);
    EXPECT_EQ(idsOf(m), before);

    // Used: both yellows take one new colour; the green and the inert bubbles stay.
    r.scene->onSkill(3);
    r.scene->hostSetCanmove(true);  // the HUD giving play back meanwhile does not end the hold
    EXPECT_FALSE(r.scene->rules().canMove);
    r.scene->useSkill(3);
    EXPECT_EQ(wandMarks(*r.scene->baseNode()), 0);
    EXPECT_TRUE(r.scene->rules().canMove);
    const auto after = idsOf(m);
    const int colour = after.at(YELLOW_LOW);
    EXPECT_TRUE(bubbleIdTable::isColour(colour));
    EXPECT_NE(colour, 1) << "never the target's own colour";
    EXPECT_EQ(after.at(YELLOW_HIGH), colour);
    // A bubble carries both an id and a colour, and the two have to change together.
    EXPECT_EQ(m.at({YELLOW_LOW.first, YELLOW_LOW.second})->color, colour);
    auto unchanged = after;
    // Puts the old id 1 back into the copy at the two yellow cells. If the maps are then equal, no
    // other cell changed, appeared or vanished.
    unchanged[YELLOW_LOW] = unchanged[YELLOW_HIGH] = 1;
    EXPECT_EQ(unchanged, before);
}

TEST(HostLevelScene, TheAngelTurnsTheThreeColourBubblesOfAFixedBoardAtTheStartAndInPlay) {
    struct testCase {
        const char* name;
        bool inPlay;  ///< the rules' angel after a shot, else the start chain's
    };
    for (const testCase& c : {testCase{"start chain", false}, testCase{"in play", true}}) {
        SCOPED_TRACE(c.name);
        hostRun r(hosttest::smallBoard(SMALL_LEVEL));
        ASSERT_TRUE(r.open(SMALL_LEVEL, 4));
        ASSERT_TRUE(r.startPlay());
        r.scene->hostSetSkillEnable(false, true, false);
        Board& m = r.scene->model();
        const auto before = idsOf(m);
        // startPlay has already been through the start chain's angel, so the count is not zero
        // here. The check at the end compares against this number.
        const int answers = r.hud.count("angelBubbleFirstEnd()");
        if (c.inPlay) r.scene->rules().onAngel();
        else r.scene->hostCallangelBubble();
        // Only the two yellows and the green may turn, each into lightning or a bomb. A turned
        // bubble has colour -1, so it no longer matches any colour; every other cell must keep its
        // id.
        for (auto [cell, id] : idsOf(m)) {
            const bool colour = cell == YELLOW_LOW || cell == YELLOW_HIGH || cell == GREEN;
            if (!colour) {
                EXPECT_EQ(id, before.at(cell));
                continue;
            }
            EXPECT_TRUE(id == bubbleIdTable::LIGHTNING || id == bubbleIdTable::BOMB) << cell.first << "," << cell.second;
            EXPECT_EQ(m.at({cell.first, cell.second})->color, -1);
        }
        // The fairy plays; only the start chain's angel answers the HUD.
        EXPECT_EQ(playing(*r.scene, "fairy"), 1);
        // 300 steps are enough for the fairy to finish and go. By then the start chain's angel has
        // answered exactly once more and the one in play not at all.
        r.app.stepFrames(60 * 5);
        EXPECT_EQ(playing(*r.scene, "fairy"), 0);
        EXPECT_EQ(r.hud.count("angelBubbleFirstEnd()"), answers + (c.inPlay ? 0 : 1));
    }
}

// ---------------------------------------------------------------- the endless run

TEST(UltimateLevels, AMissingOrBrokenFileStillGivesTwelvePalaces) {
    struct testCase {
        const char* name;
        std::string text;
        bool problem;
    };
    // Row i asks for 10 * i cleared bubbles, so the third row, index 2, holds 30. That is the
    // value read back at the end of the test.
    std::string good = "[";
    for (int i = 1; i <= 12; ++i)
        good += std::string(i > 1 ? "," : "") + R"({"colours":4,"lines":20,"clear":)" + std::to_string(10 * i) +
                R"(,"descend":5})";
    good += "]";
    const testCase cases[] = {
        {"good", good, false},
        {"missing", "", true},
        {"not JSON", "{{{ nope", true},
        {"an object", R"({"stage":1})", true},
        {"too few rows", R"([{"colours":4,"lines":20,"clear":30,"descend":5}])", true},
        {"a bad row", R"([{"colours":9,"lines":20,"clear":30,"descend":5}])", true},
        {"a bad kind", R"([{"colours":3,"lines":20,"clear":30,"descend":5,"kinds":[23],"kindCount":2}])", true},
        {"too many rows", "[" + std::string(good.begin() + 1, good.end() - 1) + "," + good.substr(1), true},
    };
    // Whatever the text, exactly twelve rows come back, numbered 1 to 12 and with 3 to 5 colours
    // each. Only the problem string tells usable text from text that was replaced. The last case
    // joins two full lists into one of 24 rows.
    for (const testCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string problem;
        const auto rows = readUltimateLevels(c.text, &problem);
        ASSERT_EQ(rows.size(), 12u);
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(rows[static_cast<std::size_t>(i)].stage, i + 1);
            EXPECT_GE(rows[static_cast<std::size_t>(i)].colours, 3);
            EXPECT_LE(rows[static_cast<std::size_t>(i)].colours, 5);
        }
        EXPECT_EQ(!problem.empty(), c.problem) << problem;
    }
    // The problem pointer may be left out. The clamp holds a stage within 1 to 12: 0 becomes 1 and
    // 13 becomes 12.
    EXPECT_EQ(readUltimateLevels(good)[2].clear, 30);
    EXPECT_EQ(clampUltimateStage(0), 1);
    EXPECT_EQ(clampUltimateStage(13), 12);
}

TEST(UltimateLevels, TheShippedFileMatchesTheBuiltInRowsAndEveryPalaceBoardIsValid) {
    test::GameTestApp app;
    auto text = app.files().readFile("ultimateLevel.json");
    ASSERT_TRUE(text);
    std::string problem;
    const auto rows = readUltimateLevels(*text, &problem);
    EXPECT_EQ(problem, "");
    // Names and clear targets in the file have to agree with the rows in the code, so an edit to
    // either of them in one place needs the same edit in the other.
    const auto builtIn = defaultUltimateLevels();
    eng::Random random(3);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].name, builtIn[i].name);
        EXPECT_EQ(rows[i].clear, builtIn[i].clear);
        const levelLayout layout = makeUltimateLayout(rows[i], random);
        // The validator returns a problem or nothing, so an empty result means that the board made
        // for this palace can be played.
        const auto bad = validateLevelLayout(layout, LevelType::TopLine);
        EXPECT_FALSE(bad) << rows[i].name << ": " << (bad ? bad->message : "");
    }
}

namespace {

/// An endless run at its first palace, in play.
struct endlessRun : hostRun {
    bool start(std::uint64_t seed = 11) {
        if (!open(ULTIMATE_LEVEL, seed)) return false;
        const bool ok = startPlay();
        // Prints how far the start came: whether the story call was made, where the grid stands
        // and its rest height, with -1 for a height not yet set.
        if (!ok) ADD_FAILURE() << "story2 " << hud.called("showStory2()") << " y " << scene->rules().gridPos.y << " rest " << scene->rules().restHeight.value_or(-1);
        return ok;
    }
    /// A shot that clears nothing is simulated by its bookkeeping: fired, then at rest.
    void dryShot() {
        // The supply is passed unchanged and no bubble flies, so the board stays as it was while
        // the scene still counts a shot towards the next descent and checks its targets.
        scene->shotsChanged(scene->model().shootNum);
        app.stepFrames(2);
    }
};

}  // namespace

TEST(HostLevelScene, TheEndlessRunStartsAtPalaceOneWithoutEndOfShots) {
    endlessRun r;
    ASSERT_TRUE(r.start());
    EXPECT_TRUE(r.scene->isEndless());
    EXPECT_EQ(r.scene->stage(), 1);
    const auto flow = r.hud.flow();
    ASSERT_GE(flow.size(), 3u);
    EXPECT_EQ(flow[0], "addUILayer()");
    EXPECT_EQ(flow[1], "setStage(1)");
    EXPECT_TRUE(r.hud.called("showStory2()"));
    EXPECT_FALSE(r.hud.called("showAddStep()"));
    EXPECT_TRUE(r.hud.of("setShootNum").empty()) << "the bottom HUD shows its own endless counter";
    // The board starts well clear of the red line, and shooting never runs out.
    EXPECT_GT(r.scene->lowestBubbleY() - r.scene->redLineY(), 6 * LINE_PITCH);
    const int shots = r.scene->model().shootNum;
    for (int i = 0; i < 3; ++i) {
        r.fireAt({320, 900});
        ASSERT_TRUE(r.settle());
    }
    // Three shots may cost three bubbles at most. The bound is one-sided because the supply may
    // also be topped up, and it has to stay above 100.
    EXPECT_GE(r.scene->model().shootNum, shots - 3);
    EXPECT_GT(r.scene->model().shootNum, 100);
}

TEST(HostLevelScene, DryShotsBringTheBoardDownIntoTheWarningAndOverTheRedLine) {
    endlessRun r;
    ASSERT_TRUE(r.start());
    const int every = r.scene->palace().descend;
    const double startY = r.scene->lowestBubbleY();
    // The board comes down on the last shot of each count. With a descend of 5, four dry shots
    // leave descended() at 0 and the fifth makes it 1.
    for (int i = 0; i < every - 1; ++i) r.dryShot();
    EXPECT_EQ(r.scene->descended(), 0);
    r.dryShot();
    EXPECT_EQ(r.scene->descended(), 1);
    // The board scrolls down over several frames, so its height can be compared only once
    // autoScroll has ended. Lower on the screen means a smaller y.
    ASSERT_TRUE(r.app.stepUntil([&] { return !r.scene->rules().autoScroll; }, 600));
    EXPECT_NEAR(r.scene->lowestBubbleY(), startY - LINE_PITCH, 0.5);
    // Down until the warning: it shows within two lines of the red line.
    while (r.scene->lowestBubbleY() - r.scene->redLineY() > 2 * LINE_PITCH + 1) {
        // State 3 is the warning. It must not show while the gap is still more than two lines.
        EXPECT_NE(r.hud.of("setUltimateState").back(), "setUltimateState(3)");
        r.scene->descendLine();
        r.app.stepUntil([&] { return !r.scene->rules().autoScroll; }, 600);
        // Lets the scene take its bookkeeping through the new position, so that the state read on
        // the next pass belongs to the lowered board.
        r.dryShot();
    }
    EXPECT_EQ(r.hud.of("setUltimateState").back(), "setUltimateState(3)");
    EXPECT_FALSE(r.hud.called("showGameOver()"));
    // Over the red line: play ends with the game over, once.
    while (!r.scene->crossedRedLine()) {
        r.scene->descendLine();
        r.app.stepUntil([&] { return !r.scene->rules().autoScroll; }, 600);
    }
    r.app.stepFrames(3);
    EXPECT_EQ(r.hud.count("showGameOver()"), 1);
    EXPECT_FALSE(r.scene->rules().canMove);

    // A revive lifts the board clear again (more for the bigger revive) and play goes on.
    r.scene->buyShootNumEnd(10);
    // The lift is a scroll as well, and the gap is measured only after it has ended. A revive of
    // 10 has to leave at least eight lines above the red line.
    ASSERT_TRUE(r.app.stepUntil([&] { return !r.scene->rules().autoScroll; }, 600));
    EXPECT_GE(r.scene->lowestBubbleY() - r.scene->redLineY(), 8 * LINE_PITCH - 0.5);
    EXPECT_TRUE(r.scene->rules().canMove);
    EXPECT_FALSE(r.scene->gameOver);
    EXPECT_EQ(r.hud.of("setUltimateState").back(), "setUltimateState(0)");
    // With the board lifted, further frames must not raise a second game over.
    r.app.stepFrames(5);
    EXPECT_EQ(r.hud.count("showGameOver()"), 1);
}

TEST(HostLevelScene, ClearedPalacesLeadThroughAllTwelveAndNeverBeyond) {
    endlessRun r;
    ASSERT_TRUE(r.start());
    for (int stage = 1; stage <= 12; ++stage) {
        SCOPED_TRACE(stage);
        ASSERT_EQ(r.scene->stage(), stage);
        ASSERT_TRUE(r.app.stepUntil([&] { return r.scene->rules().canMove; }, 60 * 20));
        // The palace's clear target is reached by the next shot.
        r.scene->rules().clearedTotal = r.scene->palace().clear;
        r.dryShot();
        EXPECT_EQ(r.hud.of("setProgress").back(), "setProgress(100)");
        // One award for each palace so far: a size equal to the stage shows that none was repeated
        // or left out.
        ASSERT_EQ(r.hud.of("showUltimateAward").size(), static_cast<std::size_t>(stage));
        EXPECT_EQ(r.hud.of("showUltimateAward").back(), "showUltimateAward(" + std::to_string(stage) + ")");
        EXPECT_FALSE(r.scene->rules().canMove);
        // The scene waits on the award with shooting blocked until the HUD makes this call. It
        // then moves to the next palace with progress back at 0, or, after the twelfth, opens the
        // win layer and stays at stage 12.
        r.scene->hostNextUltimate();
        if (stage < 12) {
            EXPECT_EQ(r.hud.of("setStage").back(), "setStage(" + std::to_string(stage + 1) + ")");
            EXPECT_EQ(r.hud.of("setProgress").back(), "setProgress(0)");
        }
    }
    EXPECT_EQ(r.scene->stage(), 12);
    EXPECT_EQ(r.hud.count("showUltimateWinLayer()"), 1);
    for (const auto& s : r.hud.of("setStage")) EXPECT_NE(s, "setStage(13)");
}

TEST(HostLevelScene, ABrokenStageListStillRunsTwelvePalaces) {
    for (const char* text : {"", "not a list", "[{\"colours\": 99}]"}) {
        SCOPED_TRACE(text);
        hostRun r;
        hostLevelScene::Options o;
        o.seed = 3;
        o.hud = &r.hud;
        o.ultimateText = text;
        // The scene is built but never run: the list of palaces and the first stage are ready as
        // soon as create returns. The error pointer may be null.
        r.scene = hostLevelScene::create(r.app.app(), ULTIMATE_LEVEL, nullptr, o);
        ASSERT_NE(r.scene, nullptr);
        EXPECT_EQ(r.scene->palaces().size(), 12u);
        EXPECT_EQ(r.scene->stage(), 1);
    }
}

TEST(HostLevelScene, TheStartByNameOpensTheEndlessRun) {
    test::GameTestApp app;
    auto before = app.director().getRunningScene();
    ASSERT_TRUE(app.app().popups().isBuilt("runMainScene"));
    // A null result is not a failure here: this name replaces the running scene and gives back no
    // popup node. The checks after the next frame prove that the run opened.
    EXPECT_EQ(app.app().popups().open("runMainScene", *before, 0, {{"level", ULTIMATE_LEVEL}}), nullptr);
    app.stepFrames(1);
    auto* scene = dynamic_cast<hostLevelScene*>(app.director().getRunningScene());
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->isEndless());
    EXPECT_EQ(app.store().curLevel, ULTIMATE_LEVEL);
    EXPECT_EQ(scene->stage(), 1);
}
