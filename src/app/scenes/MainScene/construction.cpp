/*
 * Turns a level number into a running scene. The config row and layout file are read and checked
 * before a scene object is made, and the build step then wires rules, board view, bar, touch and
 * timers together. A failure travels up as text through the error pointer with a false or null
 * result, so the director gets the new scene only after all steps succeeded. The board view is
 * made before the rules, which receive a pointer to it, and the bar after them, because it shows
 * their counts.
 */
#include "app/scenes/MainScene/MainScene.h"

#include <algorithm>
#include <cmath>

#include "app/MyApp.h"
#include "app/levelScenery.h"
#include "app/board/levelLayout.h"
#include "engine/action/Actions.h"
#include "engine/anim/Armature.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Touch.h"
#include "engine/ui/Button.h"

using namespace board;
using eng::anim::Armature;
using eng::anim::MovementEventType;

namespace {

// Logs the message, then moves it into error when the caller passed one. The log comes first
// because the move gives the text away. The constant false lets a bool function fail with a single
// return.
bool fail(std::string* error, std::string message) {
    eng::log("MainScene: {}", message);
    if (error) *error = std::move(message);
    return false;
}

}  // namespace

// Level ids in the config carry an offset of 10000, so bId 10012 is level 12. create calls this
// only after readMapLevel has refused unknown goal types, so on that path the TopLine fallback is
// not reached.
levelRow MainScene::rowFor(MyApp& app, const levelInfo& info) {
    levelRow row;
    row.level = info.bId - 10000;
    row.levelType = levelTypeFromBType(info.bType).value_or(LevelType::TopLine);
    row.initStepNum = info.initStepNum;
    row.fricNum = static_cast<int>(info.fricNum);
    const ::userInfo& rec = app.userData().userInfo;
    // An easyNum of 0 keeps the easy variant off whatever the losses. With easyNum 3 it switches
    // on once the level's loss count reaches 3.
    row.easyModel = info.easyNum > 0 && rec.levelLoseCount[row.level] >= info.easyNum;
    row.skillEnable = app.userData().skillEnable;
    row.star1Num = info.star1Num;
    row.star2Num = info.star2Num;
    row.star3Num = info.star3Num;
    return row;
}

// Each early return fills problem first, so an empty result comes with a reason that names the
// config row or the layout file. On success the result carries the row pointer as getLevelInfo
// returned it, next to the parsed layout.
std::optional<MainScene::mapLevel> MainScene::readMapLevel(MyApp& app, int level, std::string& problem) {
    const levelInfo* info = app.userData().getLevelInfo(level);
    if (!info) {
        problem = "levelConfig.json: no row for level " + std::to_string(level);
        return std::nullopt;
    }
    const auto type = levelTypeFromBType(info->bType);
    if (!type) {
        problem = "levelConfig.json: level " + std::to_string(level) + " has goal type " +
                  std::to_string(info->bType) + ", not 1 to 4";
        return std::nullopt;
    }
    // The id doubles as the file name, so its form is checked before it is used to look up or read
    // a file.
    if (auto bad = checkMapId(info->mapId)) {
        problem = "levelConfig.json: level " + std::to_string(level) + ": " + bad->message;
        return std::nullopt;
    }
    if (!app.files().exists(info->mapId)) {
        problem = info->mapId + ": level layout file not found";
        return std::nullopt;
    }
    auto text = app.files().readFile(info->mapId);
    if (!text) {
        problem = info->mapId + ": " + text.error;
        return std::nullopt;
    }
    auto layout = parseLevelLayout(*text, info->mapId, *type);
    if (!layout) {
        problem = layout.error().message;
        return std::nullopt;
    }
    return mapLevel{info, std::move(layout.value())};
}

std::shared_ptr<MainScene> MainScene::create(MyApp& app, int level, std::string* error, Options options) {
    std::string problem;
    auto read = readMapLevel(app, level, problem);
    if (!read) {
        fail(error, problem);
        return nullptr;
    }
    // The row is checked here, before a scene exists; build makes it again from the same info when
    // it creates the rules.
    if (auto bad = checkLevelRow(rowFor(app, *read->info))) {
        fail(error, "levelConfig.json: " + *bad);
        return nullptr;
    }
    // A seed in the options makes a run repeatable; without one the clock supplies it.
    const std::uint64_t seed = options.seed ? *options.seed : static_cast<std::uint64_t>(app.clock().now());
    auto scene = std::make_shared<MainScene>(app, std::make_unique<eng::Random>(seed));
    if (!scene->build(*read->info, read->layout, error)) return nullptr;
    return scene;
}

// curLevel changes only after create has succeeded, so a failed start leaves both the stored level
// and the scene on show as they were.
bool MainScene::startLevel(MyApp& app, int level, std::string* error, Options options) {
    auto scene = create(app, level, error, options);
    if (!scene) return false;
    app.userData().curLevel = level;
    app.director().replaceScene(scene);
    return true;
}

// m_look and m_rulesRandom both dereference m_random, so the class must declare it ahead of them:
// members are initialised in declaration order, not in the order of this list. m_look serves
// visual choices such as the meteor and the boss light's pauses. Drawing those from their own
// generator keeps an added effect from shifting the rules' sequence.
MainScene::MainScene(MyApp& app, std::unique_ptr<eng::Random> random)
    : m_app(app),
      m_random(std::move(random)),
      // Seeded from a copy, so the rules' own sequence starts untouched.
      m_look(eng::Random(*m_random).next() ^ 0x9e3779b97f4a7c15ull),
      m_rulesRandom(std::make_unique<engineRandom>(*m_random)),
      m_boardCues(std::make_unique<sceneCues>(app.gameSound())) {}

// Shortcut for popups that need no callback but close. The node is returned so a caller can still
// adjust the popup, as showStory4 does with the story's backdrop.
std::shared_ptr<eng::Node> MainScene::openPopup(const std::string& name, int z, nlohmann::json args,
                                                std::function<void()> close) {
    popupSlots slots;
    slots.close = std::move(close);
    return m_app.popups().open(name, *this, z, std::move(args), std::move(slots));
}

MainScene::~MainScene() = default;

// False comes back only when the rules reject the layout or row; create then drops the half-built
// scene.
bool MainScene::build(const levelInfo& info, const levelLayout& layout, std::string* error) {
    userData& store = m_app.userData();
    const eng::Vec2 c = m_app.director().getVisibleCenter();
    const eng::Vec2 o = levelScenery::designOrigin(c);
    // Keeps the address of the row, not a copy, and the intro steps read it later, so the row must
    // outlive the scene.
    m_info = &info;
    level = info.bId - 10000;
    if (m_app.host().isAndroid()) m_app.ads().showLevelBanner();

    // The board.
    m_app.addSpriteSheet("bubble_170");
    m_app.addSpriteSheet("level_ui");
    // The bar and the launcher are the HUD's layouts, drawn from the HUD's sheets.
    m_app.addSpriteSheet("top_hud");
    m_app.addSpriteSheet("bottom_hud");
    gameModel::registerAnimations(m_app.animations());
    m_baseNode = eng::Node::create();
    // A provisional place: once the rules exist, their gridPos replaces it below.
    m_baseNode->setPosition({c.x + 29, c.y + 200});
    addChild(m_baseNode, 4);
    m_worldNode = eng::Node::create();
    addChild(m_worldNode, 6);
    m_gameModel = std::make_unique<gameModel>(*m_baseNode, *m_worldNode, m_look.next());
    levelRules::Ports ports;
    // The ports are plain pointers. The random source, board view and cues stay owned by the
    // scene, and the view is the scene itself.
    ports.random = m_rulesRandom.get();
    ports.view = this;
    ports.boardView = m_gameModel.get();
    ports.boardCues = m_boardCues.get();
    auto made = levelRules::create(layout, rowFor(m_app, info), ports, {c.x, c.y}, 1136);
    if (!made) return fail(error, made.error().message);
    m_rules = std::move(made.value());
    // The view was built before there was a model to show, so it gets its board here, ahead of
    // bindStage.
    m_gameModel->setBoard(&m_rules->model());
    bindStage(*m_rules, *m_gameModel, *this, *m_baseNode, *m_worldNode, store.shooter, m_app.gameSound());
    m_baseNode->setPosition({static_cast<float>(m_rules->gridPos.x), static_cast<float>(m_rules->gridPos.y)});
    const LevelType type = m_rules->model().levelType;
    // A wheel board has no top line. On the others the line hangs 29 above the centre of row 0, in
    // the board node's coordinates.
    if (type != LevelType::Wheel) {
        auto line = Armature::create("top_line");
        line->setPosition({-466, static_cast<float>(getPosByRowAndCol(0, 0).y + 29)});
        m_baseNode->addChild(line, 0);
        m_topLine = line;
    }
    // This goal gets one idle star for each slot of row 0, kept in m_topStar in slot order so that
    // the index equals the slot.
    if (type == LevelType::TopLine) {
        for (int s = 0; s < EVEN_SLOTS; ++s) {
            auto star = Armature::create("top_star");
            Point p = m_rules->model().cellCentre({s, 0});
            star->setPosition({static_cast<float>(p.x), static_cast<float>(p.y)});
            star->play("stand");
            m_baseNode->addChild(star, 0);
            m_topStar.push_back(star);
        }
    }
    // A free use is spent before a stored one. With 2 stored and 1 free the bar reads 3; the first
    // shot lowers it to 2 and clears freeSkill1 without touching the stored item, and the next
    // shot calls useUserProp.
    m_rules->onRainbowFired = [this] {
        userData& s = m_app.userData();
        --s.skill1Count;
        if (freeSkill1 > 0) --freeSkill1;
        else s.useUserProp("10001", 1);
        m_uiBar.get<eng::Label>("skill1_count").setString(std::to_string(s.skill1Count));
    };
    m_rules->onAngel = [this] { angelBubble({}); };
    // Arrivals after the intro do no harm here, because showBossFirstEnterEnd returns unless the
    // intro is waiting for one.
    m_rules->onBossArrived = [this] { showBossFirstEnterEnd(); };
    const shooterPositions& sp = store.shooter;
    auto ring = Armature::create("bubble");
    ring->setPosition({sp.SHOOT_POS_X, sp.SHOOT_POS_Y});
    ring->setVisible(false);
    addChild(ring, 2);
    m_redye = ring;
    // Runs after bindStage and after the callbacks above are set, so whatever the rules report
    // while filling the board finds a receiver.
    m_rules->initBoard();
    // Offsets from the left edge of a 640-wide frame centred on c. The third, 320, gives c.x - 320
    // + 320 and so lands on the centre.
    const float springX[5] = {68, 204, 320, 444, 577};
    for (std::size_t i = 0; i < 5; ++i) {
        auto f = Armature::create("fountain_spray");
        f->setPosition({c.x - 320 + springX[i], c.y - 310});
        f->setVisible(false);
        addChild(f, 5);
        // A spray plays one loop and then hides itself. Clearing m_runSpring[i] records that this
        // fountain is no longer running.
        f->getAnimation().setMovementEventCallFunc([this, i](Armature& self, MovementEventType t, const std::string&) {
            if (t != MovementEventType::LoopComplete) return;
            m_runSpring[i] = false;
            self.setVisible(false);
        });
        m_springAni[i] = f;
    }

    // Constellation privilege of the day.
    switch (store.getConstellAward()) {
        // These counts must be set before buildBar, because setSkillUI adds them to the stored
        // items. Award numbers do not match skill numbers: 2 gives skill 1, 3 gives skill 4 and 4
        // gives skill 3.
        case 1: freeRetryCount = 1; break;
        case 2: freeSkill1 = 1; break;
        case 3: freeSkill4 = 1; break;
        case 4: freeSkill3 = 1; break;
        default: break;
    }
    m_labelLayer = eng::Node::create();
    addChild(m_labelLayer, 15);

    // Background, with the meteor on the first picture.
    auto bgSprite = eng::Sprite::create(levelScenery::backgroundPicture(m_app.files(), info.bgPng));
    bgSprite->setPosition(c);
    // Scales by the ratio to 640, so a picture 640 wide covers CONFIG_SCREEN_WIDTH exactly.
    bgSprite->setScale(static_cast<float>(board::CONFIG_SCREEN_WIDTH / 640.0));
    addChild(bgSprite, -1);
    if (info.bgPng == 1) addChild(levelScenery::meteorEffect::create(m_app.animations(), c, m_look.next()), -1);

    m_feverLayer = m_rainbow.load("effect_rainbow");
    m_feverLayer->setPosition(o);
    m_feverLayer->setVisible(false);
    addChild(m_feverLayer, -1);

    m_uiSceneRoot = m_uiScene.load("ui_scene");
    m_uiSceneRoot->setPosition(o);
    addChild(m_uiSceneRoot, 1);

    for (std::size_t i = 0; i < 5; ++i) {
        const levelScenery::pocketLabelPlace& at = levelScenery::POCKET_LABELS[i];
        auto l = eng::Label::createWithBMFont("font_fountain_score.fnt", "0", eng::TextHAlign::Center);
        l->setPosition({c.x - 320 + at.x, o.y + at.y});
        l->setScale(at.scale);
        addChild(l, 2);
        m_springScore[i] = l;
    }
    setSpringScore();

    // Needs the rules for its counts and a loaded "ui_scene", since it looks up the aim arrow
    // there and hangs the shot counter on its root.
    buildBar(info);

    // The touch listener is attached to this layer, so it has to exist before addTouchEvents.
    m_bgLayer = eng::Layer::create();
    addChild(m_bgLayer, 0);
    addTouchEvents();
    initSightLine();
    changeSightLineColor();
    initRoleAndPet();

    // Per-frame update; the rules' timers run on their own timer so they keep going while the
    // frame loop is stopped (pause menu, result wait).
    schedule("levelClock", [this](double dt) { m_rules->tickClock(dt); });
    scheduleUpdate([this](double dt) { onEnterFrame(dt); });

    if (type == LevelType::Bosses) m_app.gameSound().playBossBgm();
    else m_app.gameSound().playNormalBgm();
    m_app.umengTool().recordStarLevel(level);
    // The counter lives in the app and so runs on across scenes. Every fifth built level resets it
    // to 0 on each platform, but only Android then shows the advertisement.
    ++m_app.countShowFull;
    if (m_app.countShowFull >= 5) {
        m_app.countShowFull = 0;
        if (m_app.host().isAndroid()) m_app.ads().showInterstitial();
    }
    return true;
}

void MainScene::buildBar(const levelInfo& info) {
    const eng::Vec2 c = m_app.director().getVisibleCenter();
    const eng::Vec2 o = levelScenery::designOrigin(c);
    m_uiBar.setHandler("but_pause", [this](eng::ui::Button&) { onPause(); });
    m_uiBar.setHandler("btn_sound", [this](eng::ui::Button&) { onSound(); });
    m_uiBar.setHandler("btn_music", [this](eng::ui::Button&) { onMusic(); });
    m_uiBar.setHandler("but_skill_01", [this](eng::ui::Button&) { onSkill1(); });
    m_uiBar.setHandler("but_skill_02", [this](eng::ui::Button&) { onSkill2(); });
    m_uiBar.setHandler("but_skill_03", [this](eng::ui::Button&) { onSkill3(); });
    m_uiBar.setHandler("but_skill_04", [this](eng::ui::Button&) { onSkill4(); });
    m_uiBar.setHandler("btn_back", [this](eng::ui::Button&) { onBack(); });
    m_uiBar.setHandler("but_help", [this](eng::ui::Button&) { initHelpLayer(); });
    m_uiBar.setHandler("btn_again", [this](eng::ui::Button&) { onRetry(); });
    m_uiBarRoot = m_uiBar.load("ui_bar");
    m_uiBarRoot->setPosition(o);
    addChild(m_uiBarRoot, 10);
    // The enum counts from 0 and the icon nodes from 1, so one is added, and the loop leaves just
    // the icon of this goal visible.
    const int typeNo = static_cast<int>(m_rules->model().levelType) + 1;
    for (int i = 1; i <= 4; ++i) m_uiBar.node("icon" + std::to_string(i)).setVisible(i == typeNo);
    // The aim arrow and the pet's place are named nodes of "ui_scene".
    m_aim = &m_uiScene.node("aim");
    m_aim->setVisible(false);
    setSkillUI();
    m_uiBar.get<eng::Label>("number_score").setString("0");
    // Collected items are capped at the need: 8 collected for a goal of 6 is passed on as 6 of 6.
    goalChanged(std::min(model().getCollection(), model().levelNeed), model().levelNeed);

    auto counterBg = eng::Sprite::create("#shoot_bubble_bg.png");
    // The counter is a child of the root that sits at o, so o.x is subtracted to put it at c.x -
    // 38 in the scene.
    counterBg->setPosition({c.x - 38 - o.x, 295});
    m_uiSceneRoot->addChild(counterBg, 1);
    auto shots = eng::Label::createWithSystemFont(std::to_string(model().shootNum), "Arial", 40);
    shots->setAnchorPoint({0.5f, 0.5f});
    shots->setColor({0, 0, 0, 255});
    shots->setPosition(counterBg->getPosition());
    m_uiSceneRoot->addChild(shots, 2);
    m_shootNumLabel = shots;

    m_uiBar.node("bar_grade").setVisible(false);
    m_barCut.attach(dynamic_cast<eng::Sprite*>(m_uiBar.find("bar_grade")));
    const ::userInfo& rec = m_app.userData().userInfo;
    // These two nodes mark the switched-off state, so they show when the setting is false.
    m_uiBar.node("sound").setVisible(!rec.sound);
    m_uiBar.node("music").setVisible(!rec.music);
    // The markers stand on a track 225 long that starts at 21.5, in proportion to the three-star
    // score. With star1Num 1000 and star3Num 3000 the first sits at 21.5 + 75 = 96.5. The double
    // keeps the division from truncating to 0.
    const double s3 = static_cast<double>(info.star3Num);
    m_uiBar.node("star1").setPosition({static_cast<float>(21.5 + 225 * info.star1Num / s3), 19});
    m_uiBar.node("star2").setPosition({static_cast<float>(21.5 + 225 * info.star2Num / s3), 19});
}

// A skill's count is its stored number plus its free uses, and -1 stands for locked. An item the
// player does not have is entered into the store when a free use exists, and the count is then the
// free uses alone. Skill 2 has no free uses.
void MainScene::setSkillUI() {
    userData& s = m_app.userData();
    auto count = [&s](const char* id, int freeUses) {
        const std::string key = id;
        if (s.getUserProp().count(key)) return static_cast<int>(s.getPorpNum(key)) + freeUses;
        if (freeUses > 0) {
            s.addUserProp(key, 0, 1);
            return freeUses;
        }
        return -1;
    };
    s.skill1Count = count("10001", freeSkill1);
    s.skill2Count = count("10002", 0);
    s.skill3Count = count("10003", freeSkill3);
    s.skill4Count = count("10004", freeSkill4);
    const int counts[4] = {s.skill1Count, s.skill2Count, s.skill3Count, s.skill4Count};
    for (int n = 1; n <= 4; ++n) {
        const std::string k = std::to_string(n);
        // Only -1 locks a skill. A count of 0 keeps the label, so a used-up item looks different
        // from one not yet unlocked.
        const bool locked = counts[n - 1] == -1;
        m_uiBar.node("skill" + k + "_label").setVisible(!locked);
        m_uiBar.node("skill" + k + "_lock").setVisible(locked);
        m_uiBar.get<eng::Label>("skill" + k + "_count").setString(std::to_string(counts[n - 1]));
    }
}

// The callbacks pass on only the location. Began returns touchBegan's answer to the listener, and
// cancel needs no position because it just hides the aim.
void MainScene::addTouchEvents() {
    auto l = std::make_shared<eng::TouchListener>();
    l->onBegan = [this](const eng::Touch& t) { return touchBegan(t.location); };
    l->onMoved = [this](const eng::Touch& t) { touchMoved(t.location); };
    l->onEnded = [this](const eng::Touch& t) { touchEnded(t.location); };
    l->onCancelled = [this](const eng::Touch&) { touchCancelled(); };
    m_bgLayer->addTouchListener(l);
}

// Takes the nodes out of the scene when it leaves the stage. The rules and the board view are
// separate members and last until the scene is destroyed.
void MainScene::onExit() { removeAllChildren(); }
