#pragma once
#include "app/mapData.h"
#include "engine/base/Math.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class MyApp;
class ScrollMenu;

/// The hub's world map: six tiles of 30 level points on a winding path, scrolled by drag and
/// glide, with the player's head marker, the walk of that marker to a newly opened level while
/// the path to it is uncovered, and the choice of a level by a tap on its point. Built whole
/// from "map.data" (mapData.h) each time the hub is entered; owned by the hub, which adds it at
/// zOrder::HUB_MAP.
///
/// The hub's side of the contract:
/// @code
/// auto map = levelNewLayer::create(app);              // tiles, points, marker, first offset
/// map->startGame = [this] { initReadyLayer(); };      // a level was chosen: curLevel is set
/// map->setMypositionBtn = [this](int s) { ... };      // every frame: 0 on screen, 1 above, 2 below
/// map->setMypositionBtnEnable = [this](bool on) { ... };  // true at the end of each auto scroll
/// hub.addChild(map, zOrder::HUB_MAP);
/// // first entry after start only:
/// map->gotoMyPositionEnd = [this] { ... };            // the auto scroll has ended
/// map->gotoMyPosition();                              // 60 frames to centre the next level
/// // every entry, when the chain reaches it:
/// map->first();                                       // walk the head to the next level
/// map->firstEnd = [this] { initReadyLayer(); };       // the walk's path is uncovered (1 s)
/// @endcode
/// `scrollToLevel(L)` puts level L at mid-height at once. While `startGame` is unset (the map
/// shown alone), a chosen level opens "readyLayer" through the popup factory on the map's
/// parent, one at a time.
///
/// Tapping: one touch chooses at most one level (where tap targets overlap, the point nearest
/// the finger), and a touch that moved more than 4 design pixels from its press, however it
/// got back, chooses nothing. Locked points have no tap target.
class levelNewLayer : public eng::Layer {
public:
    static constexpr double scale = 640.0 / mapData::TILE_WIDTH;  ///< 1.25
    static constexpr int levelFlag = mapData::TILES;                ///< 6 tiles
    static constexpr double lvLegth = mapData::TILE_HEIGHT * levelFlag;  ///< 9216 tile units
    static constexpr double maxLength = 1136 - lvLegth * scale;          ///< -10384: the lowest offset
    static constexpr double MID_HEIGHT = 568;    ///< the chosen level stands here
    static constexpr double HEAD_RISE = 80;      ///< the marker stands this far above its point
    static constexpr double MAX_SPEED = 5000;    ///< glide speed limit, map units per second
    static constexpr double SPEED_DROP = 10;     ///< glide speed lost per frame
    static constexpr int AUTO_FRAMES = 60;       ///< frames of the automatic scroll
    static constexpr double WALK_SECONDS = 1.0;  ///< the head's walk and the path's reveal
    static constexpr float TAP_SLOP = 4.0f;      ///< |dx| + |dy| a tap may move

    /// What a level point shows, from its levelData entry.
    enum class pointState { locked, open, won };
    static pointState stateOf(int levelData) {
        return levelData <= -2 ? pointState::locked : levelData == -1 ? pointState::open : pointState::won;
    }

    /// Builds the map for the player record of `app`. A missing or broken "map.data" is logged
    /// and leaves an empty map (loaded() false) that still keeps the contract.
    static std::shared_ptr<levelNewLayer> create(MyApp& app);
    explicit levelNewLayer(MyApp& app);

    // ---- the hub's operations ----

    /// The automatic scroll that centres the next level in 60 frames (the drag is off meanwhile).
    void gotoMyPosition();
    /// The head's walk to the next level, uncovering the path to it; stores headPos. Calls
    /// firstEnd when the path is uncovered; nothing moves (and firstEnd never comes) when the
    /// head already stands on the next level.
    void first();
    /// Per-frame update on and off (construction starts it). Each returns the map.
    levelNewLayer* start();
    levelNewLayer* stop();
    /// Puts level `level` at mid-height at once (clamped to the map), ending any glide.
    void scrollToLevel(int level);

    // ---- callbacks the hub fills (each may stay unset) ----

    std::function<void()> startGame;
    std::function<void(int state)> setMypositionBtn;
    std::function<void(bool enable)> setMypositionBtnEnable;
    std::function<void()> gotoMyPositionEnd;
    std::function<void()> firstEnd;

    /// The processor-time clock (seconds) that times a drag; the process's own by default.
    std::function<double()> processorClock;

    // ---- what the map shows (tests and the hub read it) ----

    bool loaded() const { return m_data.has_value(); }
    /// The scroll offset: bgLayer's height, maxLength..0.
    double offset() const;
    bool isGliding() const { return !touch; }
    bool isAutoScrolling() const { return autoOn; }
    bool isRevealing() const { return rainbowAni; }
    double glideSpeed() const { return speed; }
    /// A level's point in map units, and where it stands on the screen now.
    eng::Vec2 pointPosOf(int level) const;
    eng::Vec2 onScreen(int level) const;
    /// The tap target of a level (null when locked), its path picture (null when locked), and
    /// the head marker.
    ScrollMenu* tapTarget(int level) const;
    eng::Sprite* pathOf(int level) const;
    eng::Node* headMarker() const { return role; }
    eng::Node* tile(int t) const;
    bool night() const { return dayOrNight == 2; }

protected:
    void update(double dt) override;

private:
    void build();
    void buildTile(int t, const std::vector<int>& levelData);
    void addPoint(eng::Node& tileLayer, int level, int data);
    void placeHead();
    void setOffset(double y);
    void onTouchBegan(eng::Vec2 at);
    void onTouchMoved(eng::Vec2 at);
    void onTouchEnded(eng::Vec2 at);
    void levelClicked(ScrollMenu* target);
    void chooseNow();
    void choose(int level);
    void revealStep(double dt);
    void revealEnd();
    int nextLevel() const;

    MyApp& m_app;
    std::optional<mapData> m_data;

    eng::Layer* bgLayer = nullptr;
    eng::Layer* touchLayer = nullptr;
    eng::Node* role = nullptr;
    std::array<eng::Node*, mapData::TILES + 1> m_tiles{};
    std::array<eng::Vec2, mapData::LEVELS + 1> pointPos{};
    std::array<eng::Sprite*, mapData::LEVELS + 1> path{};
    std::array<ScrollMenu*, mapData::LEVELS + 1> m_targets{};
    int dayOrNight = 1;

    // The scroll model.
    bool touch = true;  ///< false while gliding
    double speed = 0;
    float startPos = 0, perPos = 0;
    double perTime = 0;
    bool autoOn = false;
    int autoCount = 0;
    bool m_dragOn = true;

    // The path reveal.
    bool rainbowAni = false;
    eng::Sprite* ani = nullptr;
    int dir = 3;
    eng::Rect org_rect;
    double m_grown = 0;
    int m_walkTo = 0;

    // The touch now down, for the tap rules.
    int m_touchSerial = 0;
    eng::Vec2 m_touchStart, m_touchEnd;
    bool m_touchDragged = false;
    int m_candidatesOf = -1;
    std::vector<int> m_candidates;
    eng::NodeRef<eng::Node> m_ready;
};
