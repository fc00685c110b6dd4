// Building the host level scene for a map level or an endless palace, and the start of the
// HUD handshake once the scene runs.
#include "host/hostLevelScene.h"

#include "app/MyApp.h"
#include "app/popupFactory.h"
#include "app/board/levelLayout.h"
#include "app/scenes/MainScene/MainScene.h"
#include "app/userData/constants.h"
#include "engine/anim/Armature.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Touch.h"

using namespace board;
using eng::anim::Armature;

namespace {

// Always returns false, so a builder can log, fill `error` (which may be null) and give up in one
// return statement.
bool fail(std::string* error, std::string message) {
    eng::log("hostLevelScene: {}", message);
    if (error) *error = std::move(message);
    return false;
}

// Where the board sits among the HUD layers (bottom HUD -2, top HUD 4).
constexpr int Z_BACKGROUND = -10;
constexpr int Z_BOARD = 0;
constexpr int Z_TOUCH = 1;

/// The palace's rules row: a top-line board with the goal out of reach (a palace ends on its
/// clear target), shots without end, stars at the clear target's thirds of score.
constexpr int ENDLESS_SHOTS = 9999;
// `buildPalace` turns this into the grid's rest height. Say the red line is at 400, the line pitch
// is 50 and the lowest bubble is at 600: the target is 400 + 8 * 50 = 800, so the grid comes to
// rest 200 above its built position.
constexpr double START_LINES_ABOVE_RED = 8;

}  // namespace

// Construction and building are separate steps because a build can fail: the constructor only
// wires up the parts, then `buildLevel` or `buildPalace` does the work. On failure the half-built
// scene is released and null returned.
std::shared_ptr<hostLevelScene> hostLevelScene::create(MyApp& app, int level, std::string* error, Options options) {
    // A fixed seed makes the scene's random draws repeatable.
    const std::uint64_t seed = options.seed ? *options.seed : static_cast<std::uint64_t>(app.clock().now());
    hudBridge& hud = options.hud ? *options.hud : static_cast<hudBridge&>(app);
    auto scene = std::make_shared<hostLevelScene>(app, std::make_unique<eng::Random>(seed), hud);
    scene->level = level;
    if (level == ULTIMATE_LEVEL) {
        scene->m_endless = true;
        std::string problem;
        std::string text;
        if (options.ultimateText) text = *options.ultimateText;
        else if (auto file = app.files().readFile("ultimateLevel.json")) text = *file;
        scene->m_palaces = readUltimateLevels(text, &problem);
        // A problem with the stage list is only logged and does not reach `error`; the build goes
        // on with whatever list `readUltimateLevels` returned.
        if (!problem.empty()) eng::log("hostLevelScene: {}", problem);
        scene->m_stage = 1;
        if (!scene->buildPalace(error)) return nullptr;
        return scene;
    }
    std::string problem;
    auto read = MainScene::readMapLevel(app, level, problem);
    if (!read) {
        fail(error, problem);
        return nullptr;
    }
    if (!scene->buildLevel(*read->info, read->layout, error)) return nullptr;
    return scene;
}

std::shared_ptr<eng::Node> hostLevelScene::fromRequest(popupRequest& request) {
    MyApp* app = request.app;
    if (!app) return nullptr;
    // A request without "level" starts the player's `curLevel`.
    const int level = request.args.value("level", app->userData().curLevel);
    app->runMainScene(level);
    return nullptr;
}

// `m_look` takes its seed from a copy of the generator, so the draw does not advance `m_random`
// and the rules' sequence is unaffected by it. `random` must not be null, and `m_random` has to
// stay declared before `m_look` and `m_rulesRandom`, whose initialisers dereference it.
hostLevelScene::hostLevelScene(MyApp& app, std::unique_ptr<eng::Random> random, hudBridge& hud)
    : m_app(app),
      m_hud(hud),
      m_random(std::move(random)),
      m_look(eng::Random(*m_random).next() ^ 0x9e3779b97f4a7c15ull),
      m_rulesRandom(std::make_unique<engineRandom>(*m_random)),
      m_boardCues(std::make_unique<sceneCues>(app.gameSound())) {
    setName("hostLevelScene");
}

hostLevelScene::~hostLevelScene() = default;

// The order matters: nodes first, then the sprites that live on them, then the rules that take the
// sprites as a port, then bindings and hooks, and the board's contents last. On failure `m_rules`
// stays unset.
bool hostLevelScene::buildBoard(const levelLayout& layout, const levelRow& row, std::string* error) {
    const eng::Vec2 c = m_app.director().getVisibleCenter();
    m_app.addSpriteSheet("bubble_170");
    m_app.addSpriteSheet("level_ui");
    gameModel::registerAnimations(m_app.animations());
    // Every board node hangs below this layer, so `dropBoard` can detach them all with one
    // removal.
    m_boardLayer = eng::Node::create();
    addChild(m_boardLayer, Z_BOARD);
    m_baseNode = eng::Node::create();
    m_boardLayer->addChild(m_baseNode, 4);
    m_worldNode = eng::Node::create();
    m_boardLayer->addChild(m_worldNode, 6);
    m_shooterNode = eng::Node::create();
    m_boardLayer->addChild(m_shooterNode, 5);
    // Seeded from `m_look`, so the sprites' randomness takes nothing from the rules' generator.
    m_gameModel = std::make_unique<gameModel>(*m_baseNode, *m_worldNode, m_look.next());
    // The ports are plain pointers to the scene and to objects it owns.
    levelRules::Ports ports;
    ports.random = m_rulesRandom.get();
    ports.view = this;
    ports.boardView = m_gameModel.get();
    ports.boardCues = m_boardCues.get();
    auto made = levelRules::create(layout, row, ports, {c.x, c.y}, 1136);
    if (!made) return fail(error, made.error().message);
    m_rules = std::move(made.value());
    m_gameModel->setBoard(&m_rules->model());
    m_baseNode->setPosition({static_cast<float>(m_rules->gridPos.x), static_cast<float>(m_rules->gridPos.y)});
    bindStage(*m_rules, *m_gameModel, *m_shooterNode, *m_baseNode, *m_worldNode, m_app.userData().shooter, m_app.gameSound());
    m_rules->onRainbowFired = [this] { m_hud.useSkill1(); };
    m_rules->onAngel = [this] { angelBubble({}); };
    // The arrival is logged in both modes, but the step display is asked for only in a map level.
    m_rules->onBossArrived = [this] {
        flowLog.push_back("bossArrived");
        if (!m_endless) m_hud.showAddStep();
    };
    const shooterPositions& sp = m_app.userData().shooter;
    // The glow ring of the next bubble. `redye` shows it and plays the movement named after the
    // bubble's colour id, for example "3_redye"; it casts the node back to `Armature`, so the ring
    // has to be one.
    auto ring = Armature::create("bubble");
    ring->setPosition({sp.SHOOT_POS_X, sp.SHOOT_POS_Y});
    ring->setVisible(false);
    m_shooterNode->addChild(ring, 2);
    m_glow = eng::NodeRef<eng::Node>(ring.get());
    // Ports, bindings and hooks are all in place by now, so whatever the rules report while
    // filling the board finds its receiver.
    m_rules->initBoard();
    initSightLine();
    changeSightLineColor();
    // Waiting bubbles stay hidden until the HUD's start chain asks for them.
    for (bubbleInfo* b : model().waitBubbles) {
        if (eng::Node* n = spriteOf(*b)) n->setVisible(false);
    }
    return true;
}

// Afterwards `m_rules` is null, which the frame, clock and touch handlers test for. `rules()` and
// `model()` dereference it unchecked and must not be called until `buildBoard` has succeeded
// again. Background, touch layer and schedules belong to the scene itself and survive.
void hostLevelScene::dropBoard() {
    // A wand still armed marks bubbles of this board only.
    m_wandMarks.clear();
    m_wandAims.clear();
    m_wandArmed = false;
    if (m_boardLayer) m_boardLayer->removeFromParent();
    m_boardLayer.reset();
    m_baseNode.reset();
    m_worldNode.reset();
    m_shooterNode.reset();
    m_gameModel.reset();
    m_rules.reset();
}

bool hostLevelScene::buildLevel(const levelInfo& info, const levelLayout& layout, std::string* error) {
    const levelRow row = MainScene::rowFor(m_app, info);
    // The row is checked before any node is created.
    if (auto bad = checkLevelRow(row)) return fail(error, "levelConfig.json: " + *bad);
    if (!buildBoard(layout, row, error)) return false;
    // `bgPng` 3 gives "sence_03.jpg"; a picture that does not exist falls back to "sence_01.jpg".
    std::string bg = "sence_0" + std::to_string(info.bgPng) + ".jpg";
    if (!m_app.files().exists(bg)) bg = "sence_01.jpg";
    auto bgSprite = eng::Sprite::create(bg);
    bgSprite->setPosition(m_app.director().getVisibleCenter());
    addChild(bgSprite, Z_BACKGROUND);
    addTouchEvents();
    schedule("levelClock", [this](double dt) {
        if (m_rules) m_rules->tickClock(dt);
    });
    scheduleUpdate([this](double dt) { onEnterFrame(dt); });
    if (model().levelType == LevelType::Bosses) m_app.gameSound().playBossBgm();
    else m_app.gameSound().playNormalBgm();
    // Reached only after a complete build, so a level that fails to load is not recorded as
    // started.
    m_app.umengTool().recordStarLevel(level);
    return true;
}

// Can run again for a later palace in the same scene: the per-palace counters are reset each time,
// while background, touches and schedules are set up only once. `m_scoreBefore` is left alone
// because it spans palaces.
bool hostLevelScene::buildPalace(std::string* error) {
    m_stage = clampUltimateStage(m_stage);
    const ultimateLevel& p = palace();
    // The layout gets its own generator, seeded by a single draw, so the number of draws a layout
    // needs does not shift the rules' later sequence.
    eng::Random boardRandom(m_random->next());
    const levelLayout layout = makeUltimateLayout(p, boardRandom);
    levelRow row;
    row.level = ULTIMATE_LEVEL;
    row.levelType = LevelType::TopLine;
    row.initStepNum = ENDLESS_SHOTS;
    row.skillEnable = m_app.userData().skillEnable;
    // A clear target of 30 gives stars at 300, 600 and 900. The floor of 1 keeps the thresholds
    // positive and rising (1, 2, 3) when the target is 0.
    row.star1Num = std::max<long long>(1, p.clear * 10);
    row.star2Num = row.star1Num * 2;
    row.star3Num = row.star1Num * 3;
    if (!buildBoard(layout, row, error)) return false;
    // The palace ends on its clear target only.
    model().levelNeed = EVEN_SLOTS + 1;
    m_descended = 0;
    m_dryShots = 0;
    m_shotPending = false;
    m_stageCleared = false;
    // -1 lies outside the 0 to 100 of `progress()` and differs from the starting state 0, so it
    // stands for "nothing sent yet".
    m_sentState = -1;
    m_sentProgress = -1;
    // The palace starts with its lowest line eight lines above the red line.
    m_rules->restHeight = m_rules->gridPos.y + (redLineY() + START_LINES_ABOVE_RED * LINE_PITCH - lowestBubbleY());
    // The rest height is measured from where `buildBoard` left the board, so scrolling is switched
    // on after it.
    m_rules->autoScroll = true;
    // The named background doubles as the mark that this setup has been done. Repeating it would
    // stack a second touch layer, whose listener would handle touches twice.
    if (!getChildByName("palaceBackground")) {
        auto bgSprite = eng::Sprite::create("sence_01.jpg");
        bgSprite->setName("palaceBackground");
        bgSprite->setPosition(m_app.director().getVisibleCenter());
        addChild(bgSprite, Z_BACKGROUND);
        addTouchEvents();
        schedule("levelClock", [this](double dt) {
            if (m_rules) m_rules->tickClock(dt);
        });
        scheduleUpdate([this](double dt) { onEnterFrame(dt); });
        m_app.gameSound().playNormalBgm();
    }
    eng::log("hostLevelScene: palace {} {} ({} lines, clear {}, down every {} dry shots)", p.stage, p.name, p.lines,
             p.clear, p.descend);
    return true;
}

// The `m_rules` tests cover the time when a dropped board has no successor yet. A pause blocks the
// start and the end of a touch, while moves and cancels still get through.
void hostLevelScene::addTouchEvents() {
    m_touchLayer = eng::Layer::create();
    addChild(m_touchLayer, Z_TOUCH);
    auto l = std::make_shared<eng::TouchListener>();
    l->onBegan = [this](const eng::Touch& t) { return m_rules && !paused && touchBegan(t.location); };
    l->onMoved = [this](const eng::Touch& t) {
        if (m_rules) touchMoved(t.location);
    };
    l->onEnded = [this](const eng::Touch& t) {
        if (m_rules && !paused) touchEnded(t.location);
    };
    l->onCancelled = [this](const eng::Touch&) {
        if (m_rules) touchCancelled();
    };
    m_touchLayer->addTouchListener(l);
}

void hostLevelScene::onEnter() {
    eng::Scene::onEnter();
    startHud();
}

// Sends the opening state to a new HUD. It is needed because the score, goal, shot and aim updates
// are held back while `m_hudStarted` is false, so values set during the build never got there.
void hostLevelScene::startHud() {
    if (m_hudStarted) return;
    // Set before `addUILayer`, so a call coming back from the HUD while it is being added already
    // counts as started.
    m_hudStarted = true;
    flowLog.push_back("addUILayer");
    m_hud.addUILayer();
    m_hud.getSkillEnable();
    if (m_endless) {
        m_hud.setStage(m_stage);
        m_hud.setProgress(0);
        m_hud.setUltimateState(0);
        m_hud.setScore(0);
    } else {
        m_hud.setLevelType(static_cast<int>(model().levelType));
        m_hud.setLevelNeed(model().levelNeed);
        // Clamped so the counter never shows more than the goal: 7 collected of 6 needed shows 6.
        m_hud.setLevelNeedend(std::min(model().getCollection(), model().levelNeed));
        m_hud.setScore(0);
        m_hud.setShootNum(model().shootNum);
    }
    m_hud.setAimVisible(false);
}

// The scene cannot be entered a second time: its children are gone and `m_hudStarted` stays set,
// so `onEnter` would rebuild nothing.
void hostLevelScene::onExit() {
    eng::Scene::onExit();
    removeAllChildren();
}

// The rules move first, then sprites, sight line and the endless checks follow, so they all work
// from this frame's state. A pause stops the whole chain, the sound update included.
void hostLevelScene::onEnterFrame(double dt) {
    if (!m_rules || paused) return;
    m_app.gameSound().update(dt);
    m_rules->frame(dt);
    syncSprites();
    if (showSight) updateSightLine();
    if (m_endless) endlessFrame();
}

// With 1200 from earlier palaces and 300 in this one the total is 1500; while no board exists only
// the 1200 counts. In a map level `m_scoreBefore` starts at 0.
long long hostLevelScene::totalScore() const { return m_scoreBefore + (m_rules ? m_rules->score : 0); }
