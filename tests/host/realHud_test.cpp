// The host level scene under the real HUD, as a player meets it: a map level's start chain
// tapped through, the level won by touch, the win chain tapped through to the result screen and
// the win in the stored record; the wand and the eidolon's angel tapped on a map level and in
// the endless run.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "app/MyApp.h"
#include "app/layers/mainTopLayer.h"
#include "app/popupFactory.h"
#include "app/levelSimulator.h"
#include "support/shotPicker.h"
#include "app/board/levelLayout.h"
#include "app/scenes/MainMenuScene.h"
#include "app/userData/constants.h"
#include "engine/anim/AnimationRegistry.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SdlRenderer.h"
#include "host/hostLevelScene.h"
#include "engine/scene/Label.h"
#include "smallBoard.h"
#include "support/GameTestApp.h"

using namespace board;

namespace {

/// Goes on with whatever the chain shows: its start or OK button where there is one, else a tap
/// on the screen (stories and cards go on with any touch).
void goOn(test::GameTestApp& app, eng::Node& scene) {
    for (const char* name : {"but_start", "but_ok", "btn_ok", "but_next", "btn_next", "but_sure", "but_close"}) {
        eng::Node* n = scene.findByName(name);
        if (n && n->isVisible() && app.tap(n)) return;
    }
    app.touch(eng::TouchPhase::Began, 320, 600);
    app.touch(eng::TouchPhase::Ended, 320, 600);
}

std::string openedNames(MyApp& app) {
    std::string out;
    for (const auto& r : app.popups().opened()) out += r.name + " ";
    return out;
}

TEST(HostLevelSceneRealHud, ALevelIsPlayedFromTheStartChainToTheResultScreenAndStored) {
    test::GameTestApp app;
    const int level = 2;
    app.store().curLevel = level;
    hostLevelScene::Options o;
    o.seed = 5;
    std::string error;
    auto scene = hostLevelScene::create(app.app(), level, &error, o);
    ASSERT_TRUE(scene) << error;
    app.director().replaceScene(scene);
    app.stepFrames(1);
    ASSERT_TRUE(app.app().topLayer.get()) << "the bridge added the HUD";
    levelRules& rules = scene->rules();

    // The start chain: every popup it opens goes on with a tap, until play is allowed.
    for (int i = 0; i < 80 && !rules.canMove; ++i) {
        app.stepFrames(40);
        if (!rules.canMove) goOn(app, *scene);
    }
    ASSERT_TRUE(rules.canMove) << "opened: " << openedNames(app.app());

    const levelInfo* info = app.store().getLevelInfo(level);
    auto text = app.files().readFile(info->mapId);
    ASSERT_TRUE(text);
    auto layout = parseLevelLayout(*text, info->mapId, *levelTypeFromBType(info->bType));
    ASSERT_TRUE(layout);
    auto sim = levelSimulator::create(layout.value(), rules.row(), 5);
    ASSERT_TRUE(sim);
    // Aim by the simulator's best guess, fire by touch; the copy follows only to aim.
    const shooterPositions& sp = app.store().shooter;
    for (int shot = 0; shot < 200 && !rules.gameWin && rules.model().shootNum > 0; ++shot) {
        app.stepUntil([&] { return rules.canMove && rules.atRest(); }, 60 * 30);
        levelSimulator& s = *sim.value();
        const Point to = s.touchFor(test::bestAngle(s));
        app.touch(eng::TouchPhase::Began, sp.SHOOT_POS_X, sp.SHOOT_POS_Y + 120);
        app.touch(eng::TouchPhase::Moved, static_cast<float>(to.x), static_cast<float>(to.y));
        app.touch(eng::TouchPhase::Ended, static_cast<float>(to.x), static_cast<float>(to.y));
        app.stepUntil([&] { return rules.atRest() || !rules.running(); }, 60 * 60);
        s.shootAt(to);
    }
    ASSERT_TRUE(rules.gameWin) << "shots left " << rules.model().shootNum;

    // The win chain: taps go on through its cards and stories until the result screen opens.
    for (int i = 0; i < 120 && app.app().popups().count("winLayer") == 0; ++i) {
        app.stepFrames(30);
        if (app.app().popups().count("winLayer") == 0) goOn(app, *app.runningScene());
    }
    std::string kids;
    if (eng::Node* top = app.app().topLayer.get())
        for (std::size_t i = 0; i < top->getChildrenCount(); ++i)
            kids += top->getChildAt(i)->getName() + (top->getChildAt(i)->isVisible() ? "+ " : "- ");
    EXPECT_EQ(app.app().popups().count("winLayer"), 1) << "opened: " << openedNames(app.app()) << " top: " << kids
        << " running " << rules.running() << " atRest " << rules.atRest();
    const userInfo& u = app.store().userInfo;
    EXPECT_GE(u.levelData[level], 1) << "the win is stored with its stars";
    EXPECT_GT(u.levelScore[level], 0);
}

/// A host level scene under the real HUD, its start chain tapped through until play.
struct realHudRun {
    explicit realHudRun(test::GameTestOptions o = {}) : app(std::move(o)) {}
    test::GameTestApp app;
    std::shared_ptr<hostLevelScene> scene;

    bool start(int level, std::uint64_t seed, const std::vector<const char*>& owned) {
        for (const char* id : owned) app.store().addUserProp(id, 2, 1);
        app.store().curLevel = level;
        hostLevelScene::Options o;
        o.seed = seed;
        std::string error;
        scene = hostLevelScene::create(app.app(), level, &error, o);
        if (!scene) {
            ADD_FAILURE() << error;
            return false;
        }
        app.director().replaceScene(scene);
        app.stepFrames(1);
        for (int i = 0; i < 80 && !scene->rules().canMove; ++i) {
            app.stepFrames(40);
            if (!scene->rules().canMove) goOn(app, *scene);
        }
        if (!scene->rules().canMove) ADD_FAILURE() << "opened: " << openedNames(app.app());
        return scene->rules().canMove;
    }
    mainTopLayer& top() { return *dynamic_cast<mainTopLayer*>(app.app().topLayer.get()); }
    bool tapSkill(int n) { return app.tap(&top().uiBar.node("but_skill_0" + std::to_string(n))); }
    /// The wand's strip: its OK (or its close) tapped.
    bool answerStrip(bool ok) {
        app.stepFrames(20);
        eng::Node* button = app.find(ok ? "trip_button" : "but_close");
        const bool tapped = button && app.tap(button);
        app.stepFrames(30);  // the strip goes
        return tapped;
    }
    void fire(eng::Vec2 to) {
        const shooterPositions& sp = app.store().shooter;
        app.touch(eng::TouchPhase::Began, sp.SHOOT_POS_X, sp.SHOOT_POS_Y + 120);
        app.touch(eng::TouchPhase::Moved, to.x, to.y);
        app.touch(eng::TouchPhase::Ended, to.x, to.y);
    }
};

TEST(HostLevelSceneRealHud, TheWandTappedOnAMapLevelRecoloursTheBubbleNearestTheShooterAndItsKind) {
    const int level = 3;
    realHudRun r(hosttest::smallBoard(level));
    ASSERT_TRUE(r.start(level, 4, {"10003"}));
    Board& m = r.scene->model();
    const auto before = hosttest::idsOf(m);

    // Put away on the strip: nothing changes and nothing is spent.
    ASSERT_TRUE(r.tapSkill(3));
    EXPECT_FALSE(r.scene->rules().canMove) << "no shot while the strip asks";
    ASSERT_TRUE(r.answerStrip(false));
    EXPECT_EQ(hosttest::idsOf(m), before);
    EXPECT_TRUE(r.scene->rules().canMove);
    EXPECT_EQ(r.app.store().getPorpNum("10003"), 2);

    ASSERT_TRUE(r.tapSkill(3));
    ASSERT_TRUE(r.answerStrip(true));
    EXPECT_EQ(r.app.store().getPorpNum("10003"), 1);
    auto after = hosttest::idsOf(m);
    const int colour = after.at(hosttest::YELLOW_LOW);
    EXPECT_TRUE(bubbleIdTable::isColour(colour) && colour != 1) << colour;
    EXPECT_EQ(after.at(hosttest::YELLOW_HIGH), colour);
    after[hosttest::YELLOW_LOW] = after[hosttest::YELLOW_HIGH] = 1;
    EXPECT_EQ(after, before) << "the green and the inert bubbles stay";
    EXPECT_TRUE(r.scene->rules().canMove);
}

TEST(HostLevelSceneRealHud, InTheEndlessRunTheWandAndTheEidolonsAngelChangeTheBoardAsOnAMapLevel) {
    realHudRun r;
    ASSERT_TRUE(r.start(ULTIMATE_LEVEL, 11, {"10003", "10006"}));
    Board& m = r.scene->model();

    // The wand: what it marks is the map level's choice, and all of it takes one new colour.
    const BubbleList aims = r.scene->wandAims();
    ASSERT_FALSE(aims.empty());
    const int targetId = aims.front()->id;
    std::map<bubbleInfo*, int> before;
    for (bubbleInfo* b : m.showBubbles()) before[b] = b->id;
    ASSERT_TRUE(r.tapSkill(3));
    ASSERT_TRUE(r.answerStrip(true));
    const int colour = aims.front()->id;
    EXPECT_TRUE(bubbleIdTable::isColour(colour));
    if (bubbleIdTable::isColour(targetId)) {
        EXPECT_NE(colour, targetId);
    }
    for (auto [b, id] : before) {
        const bool aimed = std::find(aims.begin(), aims.end(), b) != aims.end();
        EXPECT_EQ(b->id, aimed ? colour : id);
    }
    r.app.stepFrames(150);  // the HUD clears the wand's state

    // The eidolon: on for 60 s; one shot in about six brings the angel, which turns two
    // bubbles of the lowest lines into bombs or lightning the moment the shot leaves.
    ASSERT_TRUE(r.tapSkill(6));
    EXPECT_TRUE(m.skillEnable[1]);
    bool came = false;
    for (int shot = 0; shot < 30 && !came; ++shot) {
        ASSERT_TRUE(r.app.stepUntil([&] { return r.scene->rules().canMove && r.scene->rules().atRest(); }, 60 * 30));
        const BubbleList window = r.scene->angelCandidates();
        std::vector<int> ids;
        for (bubbleInfo* b : window) ids.push_back(b->id);
        const auto angels = std::count(r.scene->flowLog.begin(), r.scene->flowLog.end(), "angelBubble");
        r.fire({320, 900});
        came = std::count(r.scene->flowLog.begin(), r.scene->flowLog.end(), "angelBubble") > angels;
        if (!came) continue;
        ASSERT_GT(window.size(), 3u);
        int turned = 0;
        for (std::size_t i = 0; i < window.size(); ++i) {
            if (window[i]->id == ids[i]) continue;
            ++turned;
            EXPECT_TRUE(window[i]->id == bubbleIdTable::LIGHTNING || window[i]->id == bubbleIdTable::BOMB);
            EXPECT_EQ(window[i]->color, -1);
        }
        EXPECT_EQ(turned, 2);
        EXPECT_EQ(hosttest::playing(*r.scene, "fairy"), 1);
    }
    EXPECT_TRUE(came) << "no angel in 30 shots";
}

// ---- how the endless run looks with the skills used ("look_host*.png" in the build folder) ----

/// The real renderer's pictures, loaded before the game boots.
struct lookAssets {
    // Folders of their own: the game's Director comes later, and installs them once it is there.
    eng::FileUtils files;
    eng::RenderAssets assets{eng::resolverFor(files)};
    /// Lists the look's folders in `into` (the renderer's, then the game's own).
    static void addFolders(eng::FileUtils& into) {
        for (const char* folder :
             {"res/", "res/ui/", "res/images/ui/", "res/images/fonts/", "res/images/ball/", "res/images/effect/", "res/bubbles/",
              "res/effect/", "res/role/", "res/pet/", "res/images/effect/eidolon/", "res/images/effect/magic_wand/",
              "res/images/effect/magma_ball/"}) {
            const auto& have = into.searchFolders();
            if (std::find(have.begin(), have.end(), folder) == have.end()) into.addSearchFolder(folder);
        }
    }
    lookAssets() {
        addFolders(files);
        for (const char* sheet : {"bubble_170", "level_ui", "top_hud", "bottom_hud", "level_popups", "shop_icons", "constellation"})
            assets.frames.addSheet(sheet);
    }
};

TEST(HostLevelSceneRealHud, HowTheEndlessRunLooksWithTheWandAndTheAngel) {
    lookAssets look;
    realHudRun r;
    look.assets.install(r.app.director());
    lookAssets::addFolders(r.app.files());
    auto& animations = r.app.director().animations();
    animations.setSheetLoader([&look](const std::string& sheet) { look.assets.frames.addSheet(sheet); });
    struct unhook {
        eng::anim::AnimationRegistry& a;
        ~unhook() { a.setSheetLoader({}); }
    } keep{animations};
    ASSERT_TRUE(r.start(ULTIMATE_LEVEL, 11, {"10003", "10006"}));
    auto shoot = [&](const std::string& name) {
        r.app.stepFrames(3);
        std::string error;
        EXPECT_TRUE(eng::saveScreenshot(*r.scene, look.assets, r.app.director().getVisibleSize(), 640, 1136,
                                        "look_" + name + ".png", &error))
            << error;
    };
    shoot("hostEndlessStart");
    ASSERT_TRUE(r.tapSkill(3));
    r.app.stepFrames(20);
    shoot("hostEndlessWandMarks");
    ASSERT_TRUE(r.answerStrip(true));
    shoot("hostEndlessWandUsed");
    r.app.stepFrames(150);
    ASSERT_TRUE(r.tapSkill(6));
    bool came = false;
    for (int shot = 0; shot < 30 && !came; ++shot) {
        ASSERT_TRUE(r.app.stepUntil([&] { return r.scene->rules().canMove && r.scene->rules().atRest(); }, 60 * 30));
        r.fire({320, 900});
        came = std::count(r.scene->flowLog.begin(), r.scene->flowLog.end(), "angelBubble") > 0;
    }
    ASSERT_TRUE(came);
    r.app.stepFrames(20);
    shoot("hostEndlessAngel");
}

/// The free uses the real HUD grants as it is built reach the player through the start chain:
/// the start-gift notice names them, the item button counts them, and a tap spends the free use
/// before anything the player owns.
struct freeUseCase {
    const char* what;
    int level;
    bool firstPlay;
    int privilege;    ///< today's privilege, 0 none
    int skill;        ///< the button that counts the free use
    long long owned;  ///< of that item, -1 no entry at all
    bool tapToUse;    ///< tap the button once play is allowed
};

TEST(HostLevelSceneRealHud, FreeUsesGrantedAtConstructionAreShownAndSpentThroughTheStartChain) {
    const freeUseCase cases[] = {
        {"level 6, first play, no fire ball: the tutorial's free fire ball", 6, true, 0, 1, -1, false},
        {"privilege 3 on a replay of level 3: a free falling star over two owned", 3, false, 3, 4, 2, true},
        {"privilege 4 on a replay of level 5: a free magic wand, none owned", 5, false, 4, 3, -1, false},
    };
    for (const freeUseCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::GameTestApp app;
        userData& u = app.store();
        u.curLevel = c.level;
        for (int l = 1; l < c.level; ++l) u.userInfo.levelData[l] = 3;
        u.userInfo.levelData[c.level] = c.firstPlay ? -1 : 2;
        const std::string item = std::to_string(10000 + c.skill);
        for (int s = 10001; s <= 10004; ++s) u.userInfo.userProp.erase(std::to_string(s));
        if (c.owned >= 0) u.userInfo.userProp[item] = {10000 + c.skill, c.owned};
        if (c.privilege) {
            u.userInfo.constell = 5;
            u.curConsetell = {5, 6, 7};
            u.curConsetellAward = c.privilege;
        }
        // The even levels' pack offer is declined at once: a bought pack would add items.
        app.app().popups().answer("giftCommonLayer", [](popupRequest& r) -> std::shared_ptr<eng::Node> {
            r.slots.runClose();
            return nullptr;
        });
        hostLevelScene::Options o;
        o.seed = 5;
        std::string error;
        auto scene = hostLevelScene::create(app.app(), c.level, &error, o);
        ASSERT_TRUE(scene) << error;
        app.director().replaceScene(scene);
        app.stepFrames(1);
        auto* top = dynamic_cast<mainTopLayer*>(app.app().topLayer.get());
        ASSERT_TRUE(top) << "the bridge added the real HUD";
        levelRules& rules = scene->rules();
        for (int i = 0; i < 80 && !rules.canMove; ++i) {
            app.stepFrames(40);
            if (!rules.canMove) goOn(app, *scene);
        }
        ASSERT_TRUE(rules.canMove) << "opened: " << openedNames(app.app());

        EXPECT_EQ(app.app().popups().count("startGiftLayer"), 1) << "opened: " << openedNames(app.app());
        const long long expected = std::max<long long>(c.owned, 0) + 1;
        const std::string k = std::to_string(c.skill);
        EXPECT_EQ(top->uiBar.get<eng::Label>("skill" + k + "_count").getString(), std::to_string(expected));
        EXPECT_TRUE(top->uiBar.node("skill" + k + "_label").isVisible());
        EXPECT_FALSE(top->uiBar.node("skill" + k + "_buy_label").isVisible());
        ASSERT_TRUE(u.userInfo.userProp.count(item)) << "a free use gives the item an entry";
        EXPECT_EQ(u.getPorpNum(item), std::max<long long>(c.owned, 0));
        if (c.firstPlay) {
            // The tutorial's first hand stands on the button that counts the free use.
            const auto* hand = app.app().popups().last("guideLayer");
            ASSERT_NE(hand, nullptr) << "opened: " << openedNames(app.app());
            const std::optional<eng::Vec2> lock = top->skillLockPosition(c.skill);
            ASSERT_TRUE(lock);
            EXPECT_NEAR(hand->args["x"].get<double>(), lock->x, 1);
            EXPECT_NEAR(hand->args["y"].get<double>(), lock->y, 1);
        }
        if (!c.tapToUse) continue;

        app.stepUntil([&] { return rules.atRest(); }, 60 * 10);
        ASSERT_TRUE(app.tap(&top->uiBar.node("but_skill_0" + k)));
        app.stepFrames(5);
        EXPECT_EQ(u.getPorpNum(item), c.owned) << "the free use goes first";
        EXPECT_EQ(top->freeSkill4, 0);
        EXPECT_EQ(top->uiBar.get<eng::Label>("skill" + k + "_count").getString(), std::to_string(c.owned));
    }
}


}  // namespace
