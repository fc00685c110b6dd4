/*
 * Builds a scrolling map of 120 level points from two layouts and runs its drag, glide, automatic
 * scroll and head walk. A drag moves the map at once through moveMap(), while update() carries the
 * glide, the automatic scroll and the path reveal on frame by frame. Drag, glide and automatic
 * scroll share `speed`, which is units per second in a glide but units per frame in the automatic
 * scroll, so these two must not run together; `touch` and m_dragOn keep them apart. Instances come
 * from create(), because build() sets bgLayer, which offset() and the scrolling dereference.
 */
#include "app/layers/levelselectLayer.h"

#include "app/MyApp.h"
#include "app/ScrollMenu.h"
#include "app/gameSound.h"
#include "app/mapData.h"
#include "app/pathReveal.h"
#include "app/umengTool.h"
#include "app/userData/userData.h"
#include "engine/action/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Touch.h"
#include "engine/ui/LayoutOwner.h"
#include "engine/ui/TimelinePlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

constexpr int SKY_Z = 0;
constexpr int CLOUD_Z = 1;
constexpr int MAP_Z = 2;
constexpr int POINT_Z = 5;
constexpr int HEAD_Z = 10;
constexpr int HEAD_TAG = 1;
constexpr double SCREEN_HEIGHT = 1136;
constexpr float CLOUD_SCALE = 2.7f;
constexpr std::uint8_t CLOUD_OPACITY = 127;

// Offsets run from 0 (bottom of the map) down to MIN_OFFSET. A point at y 400 would need 568 - 400
// = 168 to stand at mid-height, which is clamped to 0, so low points stay below the middle.
double clampOffset(double y) { return std::clamp(y, levelselectLayer::MIN_OFFSET, 0.0); }

}  // namespace

std::shared_ptr<levelselectLayer> levelselectLayer::create(MyApp& app) {
    auto map = std::make_shared<levelselectLayer>(app);
    map->build();
    return map;
}

levelselectLayer::levelselectLayer(MyApp& app)
    : m_app(app), m_map(std::make_unique<eng::ui::LayoutOwner>("ui_map2")),
      m_points(std::make_unique<eng::ui::LayoutOwner>("ui_point")) {
    setName("levelLayer");
}

levelselectLayer::~levelselectLayer() = default;

void levelselectLayer::build() {
    ::userData& store = m_app.userData();
    dayOrNight = store.getDayorNight();

    const eng::Color sky = night() ? eng::Color{0, 7, 54} : eng::Color{0, 65, 143};
    const eng::Size visible = m_app.director().getVisibleSize();
    addChild(eng::ColorLayer::create(sky, {std::max(640.0f, visible.width), std::max(1136.0f, visible.height)}), SKY_Z);
    addClouds();

    auto bg = eng::Layer::create();
    bg->setName("bgLayer");
    addChild(bg, MAP_Z);
    bgLayer = bg.get();
    bgLayer->addChild(m_map->load("ui_maps2_bg"), 0);

    const ::userInfo& info = store.getUserInfo();
    if (eng::Node* start = m_map->find("map_point0")) {
        start->setVisible(false);
        // The placeholder sits inside the layout's own node tree, so its position goes through
        // world space into bgLayer's units, the same units as pointPos and the marker.
        m_startPos = bgLayer->convertToNodeSpace(start->getParent()->convertToWorldSpace(start->getPosition()));
    }
    for (int level = 1; level <= LEVELS; ++level) addPoint(level, info.levelData[level]);
    if (night()) m_map->timelines().play("dark");

    const int level = std::clamp(store.curLevel, 1, LEVELS);
    // With enterGame set the map starts at the bottom; otherwise curLevel is centred. A point at y
    // 3000 gives 568 - 3000 = -2432. This has to follow the addPoint() loop, which fills pointPos,
    // and so does placeHead(), which also reads the path pictures.
    bgLayer->setPosition(0, static_cast<float>(store.enterGame ? 0.0 : clampOffset(MID_HEIGHT - pointPosOf(level).y)));
    placeHead();

    auto drag = std::make_shared<eng::TouchListener>();
    drag->swallow = false;  // the points' tap targets see the same touch
    drag->onBegan = [this](const eng::Touch& t) {
        onTouchBegan(t.location);
        return true;
    };
    drag->onMoved = [this](const eng::Touch& t) { onTouchMoved(t.location); };
    drag->onEnded = [this](const eng::Touch&) { onTouchEnded(); };
    drag->onCancelled = [this](const eng::Touch&) { onTouchEnded(); };
    addTouchListener(drag);
    scheduleUpdate();
}

void levelselectLayer::addClouds() {
    const float cx = 320, cy = static_cast<float>(SCREEN_HEIGHT / 2);
    // The starts are 568 and 1864 for the first set, 0 and 1296 for the second. The two clouds of
    // a set are one CLOUD_BAND apart, and moveMap() wraps by two bands, so that spacing survives
    // the scrolling.
    const float starts[4] = {cy, cy + static_cast<float>(CLOUD_BAND), 0, static_cast<float>(CLOUD_BAND)};
    for (int i = 0; i < 4; ++i) {
        auto c = eng::Sprite::create("bg_cloud1.png");
        c->setName("cloud" + std::to_string(i + 1));
        c->setPosition(cx, starts[i]);
        c->setScale(CLOUD_SCALE);
        c->setFlippedX(i < 2);
        c->setOpacity(CLOUD_OPACITY);
        const bool first = i < 2;
        c->setColor(night() ? eng::Color{0, 60, 99} : first ? eng::Color{0, 120, 144} : eng::Color{83, 218, 250});
        addChild(c, CLOUD_Z);
        m_clouds[static_cast<std::size_t>(i)] = c.get();
    }
}

void levelselectLayer::addPoint(int level, int data) {
    const std::size_t L = static_cast<std::size_t>(level);
    const int headPos = m_app.userData().getUserInfo().headPos;
    auto* day = dynamic_cast<eng::Sprite*>(m_map->find("path_over" + std::to_string(level)));
    auto* nightPath = dynamic_cast<eng::Sprite*>(m_map->find("path_over_n_" + std::to_string(level)));
    m_dayPaths[L] = day;
    m_nightPaths[L] = nightPath;
    // Only the paths the player has walked show, in the pictures of the time of day.
    if (day) day->setVisible(!night() && level <= headPos);
    if (nightPath) nightPath->setVisible(night() && level <= headPos);

    eng::Node* place = m_map->find("map_point" + std::to_string(level));
    if (!place) return;
    place->setVisible(false);
    const eng::Vec2 at = bgLayer->convertToNodeSpace(place->getParent()->convertToWorldSpace(place->getPosition()));
    pointPos[L] = at;

    auto node = m_points->load("ui_maps2_point");
    node->setName("point" + std::to_string(level));
    node->setPosition(at);
    bgLayer->addChild(node, POINT_Z);
    m_pointNodes[L] = node.get();

    int bType = 1;
    const auto& rows = m_app.userData().tables.levelConfig;
    if (auto row = rows.find(level); row != rows.end()) bType = std::clamp(row->second.bType, 1, 4);
    m_points->get<eng::Sprite>("level_type").setTexture("icon_top_star_" + std::to_string(bType) + ".png");
    m_points->get<eng::Label>("label").setString(std::to_string(level));

    if (data <= -2) return;  // locked: the plain point and its number, no tap
    m_points->node("bg2").setVisible(true);
    // -1 is an open level not yet won and gets the three glow pictures. From 0 up, data is the
    // number of stars won: with 2, stars 1 and 2 keep their picture and star 3 gets the empty one.
    if (data == -1) {
        for (int k = 1; k <= 3; ++k) m_points->node("guang" + std::to_string(k)).setVisible(true);
    } else {
        for (int k = 1; k <= 3; ++k) {
            auto& star = m_points->get<eng::Sprite>("star" + std::to_string(k));
            star.setVisible(true);
            if (data < k) star.setTexture("map_star_out.png");
        }
        if (night() && data >= 1) {
            // Won points twinkle in turn, spread over the map by their number.
            auto stars = m_points->sharedTimelines();
            // The start delay comes from the last digit: level 37 waits 7 * 0.2 = 1.4 s, then
            // pulses every 3 s. The lambda holds the timelines fetched for this point, because
            // m_points goes on to load the following points before it runs.
            node->runAction(eng::Sequence::create(
                eng::Delay::create((level % 10) * 0.2),
                eng::RepeatForever::create(eng::Sequence::create(eng::CallFunc::create([stars] { stars->play("loop"); }),
                                                                 eng::Delay::create(STAR_PULSE_SECONDS)))));
        }
    }
    auto target = ScrollMenu::create(eng::Rect(-60, -60, 120, 140), {}, {}, {},
                                     [this](ScrollMenu* b) { levelClicked(b); });
    target->setPosition(at.x - 30, at.y - 30);
    target->setTag(level);
    bgLayer->addChild(target, 0);
    m_targets[L] = target.get();
}

void levelselectLayer::placeHead() {
    ::userData& store = m_app.userData();
    const int H = std::clamp(store.getUserInfo().headPos, 1, LEVELS);
    const int N = nextLevel();
    auto face = eng::Sprite::create("user_01.jpg");
    auto frame = eng::Sprite::create("mask_header.png");
    frame->setPosition(30, 25);
    frame->setScale(1.1f);
    face->addChild(frame, 1);
    face->setName("role");
    bgLayer->addChild(face, HEAD_Z, HEAD_TAG);
    role = face.get();
    // The path to the next level is hidden here even if addPoint() showed it, so that first() can
    // uncover it while the head walks.
    if (H != N) {
        if (auto* p = pathOf(N, night())) p->setVisible(false);
    }
    // A head still at level 1 with level 1 next stands at the start placeholder instead of on the
    // point, which leaves first() a stretch to walk.
    if (H == 1 && N == 1) {
        if (auto* p = pathOf(1, night())) p->setVisible(false);
        role->setPosition(m_startPos + eng::Vec2(0, HEAD_RISE));
    } else {
        role->setPosition(pointPosOf(H) + eng::Vec2(0, HEAD_RISE));
    }
}

// The clamp keeps the result a valid index for pointPos and the path arrays, even if the stored
// progress runs past the last level.
int levelselectLayer::nextLevel() const { return std::clamp(m_app.userData().getNextLevel(), 1, LEVELS); }

double levelselectLayer::offset() const { return bgLayer->getPositionY(); }

eng::Vec2 levelselectLayer::pointPosOf(int level) const { return pointPos[static_cast<std::size_t>(std::clamp(level, 1, LEVELS))]; }

ScrollMenu* levelselectLayer::tapTarget(int level) const {
    return level >= 1 && level <= LEVELS ? m_targets[static_cast<std::size_t>(level)] : nullptr;
}

eng::Node* levelselectLayer::point(int level) const {
    return level >= 1 && level <= LEVELS ? m_pointNodes[static_cast<std::size_t>(level)] : nullptr;
}

eng::Sprite* levelselectLayer::pathOf(int level, bool nightPath) const {
    if (level < 1 || level > LEVELS) return nullptr;
    return (nightPath ? m_nightPaths : m_dayPaths)[static_cast<std::size_t>(level)];
}

eng::Sprite* levelselectLayer::cloud(int i) const { return i >= 0 && i < 4 ? m_clouds[static_cast<std::size_t>(i)] : nullptr; }

// ---- moving the map ----

void levelselectLayer::moveMap(double d) {
    const double before = offset();
    const double after = clampOffset(before + d);
    bgLayer->setPosition(0, static_cast<float>(after));
    // Only the distance really travelled counts, so pushing against either end of the map leaves
    // the clouds still.
    const double moved = after - before;
    if (moved == 0) return;
    // The clouds follow the part of the move the map made, the nearer set faster.
    const double lo = SCREEN_HEIGHT / 2 - CLOUD_BAND, hi = SCREEN_HEIGHT / 2 + CLOUD_BAND;
    for (int i = 0; i < 4; ++i) {
        eng::Sprite* c = m_clouds[static_cast<std::size_t>(i)];
        if (!c) continue;
        double y = c->getPositionY() + moved * (i < 2 ? 0.5 : 0.75);
        // The band is -728 to 1864. A cloud that reaches -738 reappears at -738 + 2592 = 1854,
        // above the screen.
        if (y < lo) y += 2 * CLOUD_BAND;
        else if (y > hi) y -= 2 * CLOUD_BAND;
        c->setPositionY(static_cast<float>(y));
    }
}

void levelselectLayer::onTouchBegan(eng::Vec2 at) {
    if (!m_dragOn) return;
    perPos = at.y;
    perTime = m_clock;
    speed = 0;
    touch = true;  // a press stops a glide
}

void levelselectLayer::onTouchMoved(eng::Vec2 at) {
    if (!m_dragOn) return;
    const double d = at.y - perPos;
    moveMap(d);
    perPos = at.y;
    double spent = m_clock - perTime;
    // The clock may have wrapped since the last move: from 999.99 to 0.01 the difference is
    // -999.98, and adding 1000 gives the true 0.02 s.
    if (spent < 0) spent += CLOCK_WRAP;
    // m_clock advances only in update(), so a second move within one frame has no time span. It
    // keeps the previous speed and avoids a division by zero.
    if (spent > 0) speed = d / spent;
    perTime = m_clock;
}

void levelselectLayer::onTouchEnded() {
    if (!m_dragOn) return;
    // This starts the glide with the last drag speed. After a press without movement the speed is
    // 0, and the next update() ends the glide at once.
    touch = false;
}

void levelselectLayer::gotoMyPosition() {
    m_dragOn = false;
    const double target = clampOffset(MID_HEIGHT - pointPosOf(nextLevel()).y);
    touch = true;
    autoOn = true;
    autoCount = AUTO_FRAMES;
    // Here speed is a step per frame, not per second: going from 0 to -3000 takes 60 steps of -50.
    // `touch` was set above so that the glide branch in update() cannot alter it.
    speed = (target - offset()) / AUTO_FRAMES;
}

void levelselectLayer::update(double dt) {
    ++m_frame;
    m_clock = std::fmod(m_clock + dt, CLOCK_WRAP);
    const double y = pointPosOf(nextLevel()).y + offset();
    // The next level's screen height picks the state: below 0 gives 2, above 1136 gives 1, and in
    // between, edges included, gives 0.
    if (setMypositionBtn) setMypositionBtn(y < 0 ? 2 : y > SCREEN_HEIGHT ? 1 : 0);
    if (rainbowAni) revealStep(dt);
    if (!touch) {
        speed = std::clamp(speed, -MAX_SPEED, MAX_SPEED);
        // At 5000 the loss is 100 per frame; from 500 down it is the fixed 10. Without that
        // minimum the speed would shrink by ever smaller amounts and the glide would trail on.
        const double drop = std::max(std::fabs(speed) / 50, MIN_DROP);
        if (std::fabs(speed) <= drop) {
            speed = 0;
            touch = true;
        } else {
            speed -= std::copysign(drop, speed);
            moveMap(speed * dt);
        }
    }
    if (autoOn) {
        moveMap(speed);
        if (--autoCount <= 0) {
            autoOn = false;
            speed = 0;
            m_dragOn = true;
            if (setMypositionBtnEnable) setMypositionBtnEnable(true);
            if (gotoMyPositionEnd) {
                // Running a copy lets the callback replace or clear gotoMyPositionEnd without
                // destroying the function being executed. The scroll state is already reset, so it
                // may also start another scroll.
                const auto done = gotoMyPositionEnd;
                done();
            }
        }
    }
}

void levelselectLayer::levelClicked(ScrollMenu* target) {
    // Where two points' targets overlap, one lift reaches both: the first one chooses.
    if (m_chosenAt == m_frame) return;
    // m_frame changes only in update(), so it marks all choices made within one frame. m_chosenAt
    // starts at -1, which no frame number equals, so the first tap is accepted.
    m_chosenAt = m_frame;
    m_app.gameSound().playTouch();
    m_app.userData().curLevel = target->getTag();
    if (startGame) {
        const auto run = startGame;
        run();
    }
}

// ---- the head's walk ----

void levelselectLayer::first() {
    ::userData& store = m_app.userData();
    ::userInfo& info = store.getUserInfo();
    // A stored headPos of 1 counts as 0, matching the start position from placeHead(), so the walk
    // to level 1 also takes place. If H equals N no reveal begins, and firstEnd is not called.
    const int H = info.headPos == 1 ? 0 : info.headPos;
    const int N = nextLevel();
    if (H != N) {
        m_walkTo = N;
        m_grown = 0;
        rainbowAni = true;
        if (eng::Sprite* seg = pathOf(N, night())) {
            ani = seg;
            ani->setVisible(true);
            const eng::Vec2 a = ani->getAnchorPoint();
            dir = mapData::directFromAnchor({a.x, a.y});
            org_rect = ani->getTextureRect();
            // An empty texture rectangle would leave nothing to uncover, so the picture's content
            // size stands in for it.
            if (org_rect.size.width <= 0 || org_rect.size.height <= 0) org_rect = eng::Rect({0, 0}, ani->getContentSize());
            ani->setTextureRect(pathReveal::shownPart(org_rect, dir, 0));
        }
        if (role) {
            role->stopAllActions();
            role->runAction(eng::Sequence::create(
                eng::MoveTo::create(WALK_SECONDS, pointPosOf(N) + eng::Vec2(0, HEAD_RISE)),
                eng::CallFunc::create([this, N] { m_app.userData().curLevel = N; })));
        }
    }
    // The new position is stored as the walk begins, not when it ends, so leaving the map midway
    // does not repeat the walk to N, except for level 1.
    info.headPos = N;
    m_app.umengTool().recordUserAccount();
    store.updateUserEng();
}

void levelselectLayer::revealStep(double dt) {
    // Direction 3 uncovers along the height, the others along the width. Growth follows dt, not
    // the frame count: a 200 unit high picture has 100 units showing after half a second.
    double full = !ani ? 0.0 : dir == 3 ? org_rect.size.height : org_rect.size.width;
    const bool drawn = full > 0;
    if (!drawn) full = 1.0;  // no picture to uncover: the walk still takes its second
    m_grown += full * dt / WALK_SECONDS;
    if (m_grown >= full) {
        revealEnd();
        return;
    }
    if (!drawn) return;
    ani->setTextureRect(pathReveal::shownPart(org_rect, dir, static_cast<float>(m_grown)));
}

void levelselectLayer::revealEnd() {
    // The full rectangle is put back because the last step normally overshoots or falls short of
    // the exact size.
    if (ani) ani->setTextureRect(org_rect);
    rainbowAni = false;
    ani = nullptr;
    m_app.userData().curLevel = m_walkTo;
    // firstEnd is looked up after the delay, so the opener can still set it after calling first().
    runAction(eng::Sequence::create(eng::Delay::create(FIRST_END_DELAY), eng::CallFunc::create([this] {
                                        if (firstEnd) {
                                            const auto done = firstEnd;
                                            done();
                                        }
                                    })));
}
