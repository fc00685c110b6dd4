/*
 * Runs the scrolling level map. build stacks scaled tiles on bgLayer, fills in their points and
 * places the head; scrolling is nothing but moving bgLayer. A drag moves it directly, while tap
 * choice, glide, automatic scroll and path reveal wait for update, so they stand still after stop.
 * `touch`, `speed`, `autoOn` and `m_dragOn` settle which of finger, glide and automatic scroll
 * moves the map. first starts the walk to the next level, and revealStep and revealEnd carry it to
 * its end.
 */
#include "app/layers/levelNewLayer.h"

#include "app/MyApp.h"
#include "app/ScrollMenu.h"
#include "app/gameSound.h"
#include "app/layers/zOrder.h"
#include "app/pathReveal.h"
#include "app/popupFactory.h"
#include "app/umengTool.h"
#include "app/userData/userData.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Touch.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace {

constexpr int ABOVE = 2;     // point decorations lie over the tile pictures
constexpr int HEAD_Z = 10;   // the marker over every tile
constexpr int HEAD_TAG = 1;
constexpr double SCREEN_HEIGHT = 1136;

// maxLength is the lower bound and so not positive: 0 shows the bottom of the map, and a more
// negative offset shows parts higher up.
double clampOffset(double y) { return std::clamp(y, levelNewLayer::maxLength, 0.0); }

std::shared_ptr<eng::Sprite> picture(eng::Node& parent, const std::string& name, eng::Vec2 at, int z = ABOVE) {
    auto s = eng::Sprite::create(name);
    s->setPosition(at);
    parent.addChild(s, z);
    return s;
}

}  // namespace

std::shared_ptr<levelNewLayer> levelNewLayer::create(MyApp& app) {
    auto map = std::make_shared<levelNewLayer>(app);
    map->build();
    return map;
}

levelNewLayer::levelNewLayer(MyApp& app) : m_app(app) {
    setName("levelLayer");
    // Only differences of this clock are used, to time a drag. std::clock is meant to count
    // processor time, not wall time.
    processorClock = [] { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; };
}

void levelNewLayer::build() {
    ::userData& store = m_app.userData();
    std::string error;
    // `text` is still in scope in the else branch, so a read failure and a parse failure both end
    // up in `error`. Either way the tiles are built, just without points.
    if (auto text = m_app.files().readFile("map.data")) m_data = mapData::parse(*text, "map.data", error);
    else error = text.error;
    if (!m_data) eng::log("levelNewLayer: {}; the map shows no levels", error);
    dayOrNight = store.getDayorNight();

    auto bg = eng::Layer::create();
    bg->setName("bgLayer");
    addChild(bg, 0);
    bgLayer = bg.get();
    auto touches = eng::Layer::create();
    touches->setName("touchLayer");
    addChild(touches, 1);
    touchLayer = touches.get();

    const ::userInfo& info = store.getUserInfo();
    // Levels count from 1, so slot 0 is filler and the vector needs one slot more than there are
    // levels.
    std::vector<int> levelData(mapData::LEVELS + 1, -2);
    for (int l = 1; l <= mapData::LEVELS; ++l) levelData[static_cast<std::size_t>(l)] = info.levelData[l];
    // Has to come before setOffset and placeHead, which read the pointPos and path entries filled
    // here.
    for (int t = 1; t <= levelFlag; ++t) buildTile(t, levelData);

    // The first offset: the current level at mid-height, or the map's bottom on the first entry
    // (the hub's entry chain scrolls it up).
    const int level = std::clamp(store.curLevel, 1, mapData::LEVELS);
    setOffset(store.enterGame ? 0.0 : clampOffset(MID_HEIGHT - pointPos[static_cast<std::size_t>(level)].y));
    placeHead();

    auto drag = std::make_shared<eng::TouchListener>();
    drag->swallow = false;  // the points' tap targets see the same touch
    drag->onBegan = [this](const eng::Touch& t) {
        onTouchBegan(t.location);
        return true;
    };
    drag->onMoved = [this](const eng::Touch& t) { onTouchMoved(t.location); };
    drag->onEnded = [this](const eng::Touch& t) { onTouchEnded(t.location); };
    drag->onCancelled = [this](const eng::Touch& t) { onTouchEnded(t.location); };
    touchLayer->addTouchListener(drag);
    start();
}

void levelNewLayer::buildTile(int t, const std::vector<int>& levelData) {
    auto layer = eng::Layer::create();
    layer->setName("tile" + std::to_string(t));
    layer->setAnchorPoint({0, 0});
    // Tiles stack upward by their scaled height, while the nodes inside keep unscaled coordinates
    // because the layer scales them.
    layer->setPosition(0, static_cast<float>((t - 1) * mapData::TILE_HEIGHT * scale));
    layer->setScale(static_cast<float>(scale));
    bgLayer->addChild(layer, t);
    m_tiles[static_cast<std::size_t>(t)] = layer.get();
    const char* kind = night() ? "map_night" : "map_day";
    for (int k = 1; k <= 3; ++k) {
        auto s = eng::Sprite::create(kind + std::to_string(k) + ".jpg");
        s->setAnchorPoint({0, 0});
        s->setPosition(0, static_cast<float>((k - 1) * mapData::PICTURE_SIZE));
        layer->addChild(s, 0);
    }
    if (!m_data) return;
    for (int i = 1; i <= mapData::POINTS_PER_TILE; ++i) {
        const int level = mapData::levelOf(t, i);
        const auto p = m_data->pointPos(level, scale);
        // Kept in bgLayer coordinates with the scale applied, unlike the raw record positions
        // addPoint uses inside the tile. Head placement, scrolling and onScreen all rely on this.
        pointPos[static_cast<std::size_t>(level)] = {static_cast<float>(p.x), static_cast<float>(p.y)};
        addPoint(*layer, level, levelData[static_cast<std::size_t>(level)]);
    }
}

void levelNewLayer::addPoint(eng::Node& tileLayer, int level, int data) {
    const int i = mapData::recordOf(level);
    // recordOf counts from 1 and the records from 0.
    const mapData::record& rec = m_data->records()[static_cast<std::size_t>(i - 1)];
    const float x = static_cast<float>(rec.point.x), y = static_cast<float>(rec.point.y);
    const pointState state = stateOf(data);

    // Plate and number show in every state.
    picture(tileLayer, "bg_number.png", {x, y - 35});
    auto number = eng::Label::createWithSystemFont(std::to_string(level), "Helvetica", 20);
    number->setPosition(x, y - 37);
    tileLayer.addChild(number, ABOVE);

    // A locked level stops here without a path picture, stars or tap target, so users of `path`
    // and `m_targets` have to expect null.
    if (state == pointState::locked) {
        picture(tileLayer, "point_out.png", {x, y})->setTag(level);
        return;
    }
    auto seg = eng::Sprite::create(mapData::pathPicture(i, night()));
    seg->setAnchorPoint({static_cast<float>(rec.pathAnchor.x), static_cast<float>(rec.pathAnchor.y)});
    seg->setPosition(static_cast<float>(rec.pathPos.x), static_cast<float>(rec.pathPos.y));
    tileLayer.addChild(seg, 0);
    path[static_cast<std::size_t>(level)] = seg.get();

    picture(tileLayer, "point_select.png", {x, y})->setTag(level);
    int bType = 1;
    const auto& rows = m_app.userData().tables.levelConfig;
    if (auto row = rows.find(level); row != rows.end()) bType = std::clamp(row->second.bType, 1, 4);
    picture(tileLayer, "icon_top_star_" + std::to_string(bType) + ".png", {x, y + 15})->setScaleY(0.8f);

    if (night()) {
        auto glow = picture(tileLayer, "point_select_n.png", {x, y + 5});
        glow->setName("glow");
        glow->setTag(level);
        // The first delay lies outside the repeat and only spreads the starts: level 7 waits 8 *
        // 0.3 = 2.4 s, level 10 just 0.3 s. After that each round takes 3.3 s.
        glow->runAction(eng::Sequence::create(
            eng::Delay::create(((level % 10) + 1) * 0.3),
            eng::RepeatForever::create(eng::Sequence::create(eng::FadeIn::create(0.4), eng::FadeOut::create(0.4),
                                                             eng::Delay::create(2.5)))));
    }
    if (state == pointState::open) {
        struct copy {
            eng::Color tint;
            float from, to;
        };
        for (const copy& c : {copy{{132, 119, 69}, 1.5f, 1.0f}, copy{{149, 112, 40}, 1.0f, 0.5f},
                              copy{{174, 152, 0}, 0.5f, 1.0f}}) {
            auto light = picture(tileLayer, "map_light.png", {x, y + 50});
            light->setName("beacon");
            light->setTag(level);
            light->setColor(c.tint);
            light->setScaleX(c.from);
            // Each round ends at the width it began with, so the 0.8 s loop repeats without a
            // jump.
            light->runAction(eng::RepeatForever::create(
                eng::Sequence::create(eng::ScaleTo::create(0.4, c.to, 1.0f), eng::ScaleTo::create(0.4, c.from, 1.0f))));
        }
    }
    const eng::Vec2 starAt[3] = {{x - 25, y - 12}, {x, y - 15}, {x + 25, y - 12}};
    for (int k = 1; k <= 3; ++k) {
        auto star = picture(tileLayer, data >= k ? "map_star_over.png" : "map_star_out.png", starAt[k - 1]);
        star->setName("star");
        // Star 3 of level 12 gets 123. Other nodes carry plain level numbers as tags, and star 2
        // of level 1 is also 12, so the name is needed to tell them apart.
        star->setTag(level * 10 + k);
    }

    auto target = ScrollMenu::create(eng::Rect(-60, -60, 120, 140), {}, {}, {},
                                     [this](ScrollMenu* b) { levelClicked(b); });
    target->setPosition(x - 30, y - 30);
    target->setTag(level);
    tileLayer.addChild(target, 0);
    m_targets[static_cast<std::size_t>(level)] = target.get();
}

void levelNewLayer::placeHead() {
    ::userData& store = m_app.userData();
    const int H = std::clamp(store.getUserInfo().headPos, 1, mapData::LEVELS);
    const int N = nextLevel();
    auto face = eng::Sprite::create("user_01.jpg");
    auto frame = eng::Sprite::create("mask_header.png");
    frame->setPosition(30, 25);
    frame->setScale(1.1f);
    face->addChild(frame, 1);
    bgLayer->addChild(face, HEAD_Z, HEAD_TAG);
    face->setName("role");
    role = face.get();
    // The path to the next level stays hidden until first uncovers it; left visible, it would
    // vanish and grow again when the walk starts.
    if (H != N) {
        if (auto* p = path[static_cast<std::size_t>(N)]) p->setVisible(false);
    }
    // The head has not walked yet: it waits 120 to the left of the current level's point and 50
    // below the map's origin, and first brings it in from there.
    if (H == 1 && N == 1) {
        if (auto* p = path[1]) p->setVisible(false);
        const int level = std::clamp(store.curLevel, 1, mapData::LEVELS);
        role->setPosition(pointPos[static_cast<std::size_t>(level)].x - 120, -50);
    } else {
        role->setPosition(pointPos[static_cast<std::size_t>(H)] + eng::Vec2(0, HEAD_RISE));
    }
}

int levelNewLayer::nextLevel() const { return std::clamp(m_app.userData().getNextLevel(), 1, mapData::LEVELS); }

double levelNewLayer::offset() const { return bgLayer->getPositionY(); }

// Drag, glide and automatic scroll all move the map through here, so the clamp holds for each of
// them.
void levelNewLayer::setOffset(double y) { bgLayer->setPosition(0, static_cast<float>(clampOffset(y))); }

eng::Vec2 levelNewLayer::pointPosOf(int level) const {
    return pointPos[static_cast<std::size_t>(std::clamp(level, 1, mapData::LEVELS))];
}

eng::Vec2 levelNewLayer::onScreen(int level) const {
    // bgLayer keeps x at 0, so adding the offset to y is the whole conversion to this layer's
    // space.
    return convertToWorldSpace(pointPosOf(level) + eng::Vec2(0, static_cast<float>(offset())));
}

ScrollMenu* levelNewLayer::tapTarget(int level) const {
    return level >= 1 && level <= mapData::LEVELS ? m_targets[static_cast<std::size_t>(level)] : nullptr;
}

eng::Sprite* levelNewLayer::pathOf(int level) const {
    return level >= 1 && level <= mapData::LEVELS ? path[static_cast<std::size_t>(level)] : nullptr;
}

eng::Node* levelNewLayer::tile(int t) const {
    return t >= 1 && t <= levelFlag ? m_tiles[static_cast<std::size_t>(t)] : nullptr;
}

levelNewLayer* levelNewLayer::start() {
    scheduleUpdate();
    return this;
}

levelNewLayer* levelNewLayer::stop() {
    unscheduleUpdate();
    return this;
}

void levelNewLayer::scrollToLevel(int level) {
    // `touch` set to true means the glide is off, not that a finger is down. Left false, the next
    // update would take up the glide again.
    touch = true;
    speed = 0;
    setOffset(MID_HEIGHT - pointPosOf(level).y);
}

// ---- dragging and gliding ----

void levelNewLayer::onTouchBegan(eng::Vec2 at) {
    // Counted even while dragging is off, so a tap during the automatic scroll still belongs to
    // its own touch.
    ++m_touchSerial;
    m_touchStart = m_touchEnd = at;
    m_touchDragged = false;
    if (!m_dragOn) return;
    startPos = perPos = at.y;
    perTime = processorClock();
    speed = 0;
    touch = true;  // a press stops a glide
}

void levelNewLayer::onTouchMoved(eng::Vec2 at) {
    // The two axes are added, so 6 across and 8 up count as 14. Once set, the flag lasts for the
    // whole touch, even if the finger returns to where it began.
    if (std::fabs(at.x - m_touchStart.x) + std::fabs(at.y - m_touchStart.y) > TAP_SLOP) m_touchDragged = true;
    if (!m_dragOn) return;
    setOffset(offset() + (at.y - perPos));
    // Updated even when the clamp held the map still, so a drag reversed at an edge moves the map
    // at once.
    perPos = at.y;
}

void levelNewLayer::onTouchEnded(eng::Vec2 at) {
    m_touchEnd = at;
    if (std::fabs(at.x - m_touchStart.x) + std::fabs(at.y - m_touchStart.y) > TAP_SLOP) m_touchDragged = true;
    if (!m_dragOn) return;
    const double spent = processorClock() - perTime;
    // Half the average speed of the whole press, in units per second: 300 units in 0.25 s give
    // 600. With no measured time there is no division, and the speed stays at the 0 set on the
    // press.
    if (spent > 0) speed = (at.y - startPos) / (spent * 2);
    touch = false;
}

void levelNewLayer::gotoMyPosition() {
    m_dragOn = false;
    // Clamped before it is split into steps; with a target past the edge the map would arrive
    // early and wait there.
    const double target = clampOffset(MID_HEIGHT - pointPosOf(nextLevel()).y);
    touch = true;
    autoOn = true;
    autoCount = AUTO_FRAMES;
    // Here `speed` is units per update, not per second as in the glide: 600 units to go make steps
    // of 600 / AUTO_FRAMES. The glide leaves the value alone because `touch` is true, and the drag
    // handlers do because `m_dragOn` is false.
    speed = (target - offset()) / AUTO_FRAMES;
}

void levelNewLayer::update(double dt) {
    // Runs before this update moves the map, so distances to the tapped points are measured at the
    // offset still on screen.
    chooseNow();
    // Where the next level stands: below the screen, above it, or on it.
    const double y = pointPosOf(nextLevel()).y + offset();
    // Reported on each update, changed or not. A y of -10 gives 2, 1200 gives 1, and the edges 0
    // and 1136 still give 0.
    if (setMypositionBtn) setMypositionBtn(y < 0 ? 2 : y > SCREEN_HEIGHT ? 1 : 0);
    if (rainbowAni) revealStep(dt);
    if (!touch) {
        speed = std::clamp(speed, -MAX_SPEED, MAX_SPEED);
        // Tested before braking, because taking off more than is left would turn the glide around.
        if (std::fabs(speed) <= SPEED_DROP) {
            speed = 0;
            touch = true;
        } else {
            // The drop is a fixed amount per update, while the distance below is scaled by `dt`.
            // copysign makes it brake in both directions, moving a negative speed up towards 0.
            speed -= std::copysign(SPEED_DROP, speed);
            setOffset(offset() + speed * dt);
        }
    }
    if (autoOn) {
        setOffset(offset() + speed);
        if (--autoCount <= 0) {
            // The state is settled and the callback copied before it runs, so it can start another
            // scroll or replace gotoMyPositionEnd without disturbing the call in progress.
            autoOn = false;
            speed = 0;
            m_dragOn = true;
            if (setMypositionBtnEnable) setMypositionBtnEnable(true);
            if (gotoMyPositionEnd) {
                const auto done = gotoMyPositionEnd;
                done();
            }
        }
    }
}

// ---- choosing a level ----

void levelNewLayer::levelClicked(ScrollMenu* target) {
    // Only noted here: every target under the finger reports within the same touch, and the
    // one to take is decided once they all have (chooseNow, at the next update).
    if (m_candidatesOf != m_touchSerial) {
        // The first report of a new touch drops whatever an older touch left behind.
        m_candidatesOf = m_touchSerial;
        m_candidates.clear();
    }
    m_candidates.push_back(target->getTag());
}

void levelNewLayer::chooseNow() {
    if (m_candidates.empty()) return;
    std::vector<int> candidates;
    // Emptied before anything is decided, so a tap is considered once, even if it is refused
    // below.
    candidates.swap(m_candidates);
    // The serial check drops a tap once another touch has begun, since m_touchEnd then belongs to
    // the newer one.
    if (m_candidatesOf != m_touchSerial || m_touchDragged) return;  // a drag is never a tap
    int best = candidates.front();
    float bestD = 1e30f;
    for (int level : candidates) {
        const eng::Vec2 p = onScreen(level);
        const float d = std::hypot(p.x - m_touchEnd.x, p.y - m_touchEnd.y);
        // With points 40 and 25 away the second one wins; at equal distance the level reported
        // first stays.
        if (d < bestD) {
            bestD = d;
            best = level;
        }
    }
    choose(best);
}

void levelNewLayer::choose(int level) {
    m_app.gameSound().playTouch();
    // Has to be set before startGame runs, which receives no level.
    m_app.userData().curLevel = level;
    if (startGame) {
        const auto run = startGame;
        run();
        return;
    }
    // Shown alone: open the ready popup ourselves, never two at once.
    if (m_ready) return;
    eng::Node& parent = getParent() ? *getParent() : *this;
    auto popup = m_app.popups().open("readyLayer", parent, zOrder::READY_POPUP, {{"level", level}});
    // If nothing was opened, m_ready stays as it was and the next tap can try again.
    if (popup) m_ready = eng::NodeRef<eng::Node>(popup);
}

// ---- the head's walk ----

void levelNewLayer::first() {
    ::userData& store = m_app.userData();
    ::userInfo& info = store.getUserInfo();
    // A head at 1 counts as not yet placed. With headPos 1 and next level 1 the two would
    // otherwise be equal, and the walk in from placeHead's waiting spot would not take place.
    const int H = info.headPos == 1 ? 0 : info.headPos;
    const int N = nextLevel();
    if (H != N) {
        m_walkTo = N;
        m_grown = 0;
        rainbowAni = true;  // without a picture the reveal still takes its second
        if (eng::Sprite* seg = path[static_cast<std::size_t>(N)]) {
            ani = seg;
            ani->setVisible(true);
            dir = mapData::directOf(N);
            const eng::Size full = ani->getContentSize();
            org_rect = ani->getTextureRect();
            // The full area is kept for revealEnd, since the picture is cut down to nothing next.
            // An empty texture rect falls back on the content size.
            if (org_rect.size.width <= 0 || org_rect.size.height <= 0) org_rect = eng::Rect({0, 0}, full);
            ani->setTextureRect(pathReveal::shownPart(org_rect, dir, 0));
        }
        if (role) {
            role->stopAllActions();
            // Takes WALK_SECONDS like the path reveal, so head and path arrive at about the same
            // time.
            role->runAction(eng::Sequence::create(
                eng::MoveTo::create(WALK_SECONDS, pointPosOf(N) + eng::Vec2(0, HEAD_RISE)),
                eng::CallFunc::create([this, N] { m_app.userData().curLevel = N; })));
        }
    }
    // Written while the walk is still running; the comparison above has already used the old
    // value.
    info.headPos = N;
    m_app.umengTool().recordUserAccount();
    store.updateUserEng();
}

void levelNewLayer::revealStep(double dt) {
    // The shown part grows by the full size per second of frame time.
    double full = !ani ? 0.0 : dir == 3 ? org_rect.size.height : org_rect.size.width;
    const bool drawn = full > 0;
    if (!drawn) full = 1.0;  // no picture to uncover: the walk still takes its second
    m_grown += full * dt / WALK_SECONDS;
    // Ends the reveal before the picture is cut again, so shownPart is not asked for more than the
    // full size.
    if (m_grown >= full) {
        revealEnd();
        return;
    }
    if (!drawn) return;
    ani->setTextureRect(pathReveal::shownPart(org_rect, dir, static_cast<float>(m_grown)));
}

void levelNewLayer::revealEnd() {
    // The last step usually left the picture a little short, so the whole area is put back.
    if (ani) ani->setTextureRect(org_rect);
    rainbowAni = false;
    // Cleared before firstEnd is called, so that callback finds the walk finished and curLevel
    // set, and can start another.
    ani = nullptr;
    m_app.userData().curLevel = m_walkTo;
    if (firstEnd) {
        const auto done = firstEnd;
        done();
    }
}
