#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class MyApp;
class ScrollMenu;
namespace eng::ui {
class LayoutOwner;
}

/// The older layout form of the level map: 120 level points placed by the layout "ui_maps2_bg"
/// over a sky with drifting clouds, scrolled by drag and glide, with the head marker and its
/// walk to a newly opened level. Nothing in the game opens it; it keeps the live map's contract
/// with its opener (the same five callbacks, curLevel and headPos written the same way) and
/// names itself "levelLayer" as the live map does. Owned by its opener.
class levelselectLayer : public eng::Layer {
public:
    static constexpr int LEVELS = 120;
    static constexpr double MIN_OFFSET = -10000;  ///< the map scrolls from 0 down to here
    static constexpr double MID_HEIGHT = 568;
    static constexpr double HEAD_RISE = 80;
    static constexpr double MAX_SPEED = 5000;
    static constexpr double MIN_DROP = 10;        ///< a glide loses |speed| / 50, at least this, per frame
    static constexpr double CLOCK_WRAP = 1000;    ///< the drag's frame-time counter wraps here
    static constexpr int AUTO_FRAMES = 60;
    static constexpr double WALK_SECONDS = 1.0;
    static constexpr double FIRST_END_DELAY = 0.5;  ///< after the path is uncovered
    static constexpr double CLOUD_BAND = 1296;      ///< clouds stay within this of mid-screen
    static constexpr double STAR_PULSE_SECONDS = 3;

    static std::shared_ptr<levelselectLayer> create(MyApp& app);
    explicit levelselectLayer(MyApp& app);
    ~levelselectLayer() override;

    // ---- the opener's operations, as on the live map ----
    void gotoMyPosition();
    void first();

    std::function<void()> startGame;
    std::function<void(int state)> setMypositionBtn;
    std::function<void(bool enable)> setMypositionBtnEnable;
    std::function<void()> gotoMyPositionEnd;
    std::function<void()> firstEnd;

    // ---- what the map shows (tests read it) ----
    double offset() const;
    bool isGliding() const { return !touch; }
    bool isAutoScrolling() const { return autoOn; }
    bool night() const { return dayOrNight == 2; }
    double glideSpeed() const { return speed; }
    /// A level's point in the scrolling layer's units.
    eng::Vec2 pointPosOf(int level) const;
    ScrollMenu* tapTarget(int level) const;
    /// The point layout of a level, and the day or night path picture leading to it.
    eng::Node* point(int level) const;
    eng::Sprite* pathOf(int level, bool nightPath) const;
    eng::Node* headMarker() const { return role; }
    /// The cloud sprites: set 1 (0, 1) and set 2 (2, 3).
    eng::Sprite* cloud(int i) const;
    /// Where the start placeholder stands (the marker's start for a new player).
    eng::Vec2 startPos() const { return m_startPos; }

protected:
    void update(double dt) override;

private:
    void build();
    void addClouds();
    void addPoint(int level, int data);
    void placeHead();
    void moveMap(double d);
    void onTouchBegan(eng::Vec2 at);
    void onTouchMoved(eng::Vec2 at);
    void onTouchEnded();
    void levelClicked(ScrollMenu* target);
    void revealStep(double dt);
    void revealEnd();
    int nextLevel() const;

    MyApp& m_app;
    std::unique_ptr<eng::ui::LayoutOwner> m_map;
    std::unique_ptr<eng::ui::LayoutOwner> m_points;
    eng::Layer* bgLayer = nullptr;
    eng::Node* role = nullptr;
    std::array<eng::Sprite*, 4> m_clouds{};
    std::array<eng::Vec2, LEVELS + 1> pointPos{};
    std::array<eng::Node*, LEVELS + 1> m_pointNodes{};
    std::array<eng::Sprite*, LEVELS + 1> m_dayPaths{}, m_nightPaths{};
    std::array<ScrollMenu*, LEVELS + 1> m_targets{};
    eng::Vec2 m_startPos;
    int dayOrNight = 1;

    bool touch = true;  ///< false while gliding
    double speed = 0;
    float perPos = 0;
    double m_clock = 0;    ///< frame time, wrapping at CLOCK_WRAP
    double perTime = 0;
    bool autoOn = false;
    int autoCount = 0;
    bool m_dragOn = true;
    long long m_frame = 0;
    long long m_chosenAt = -1;

    bool rainbowAni = false;
    eng::Sprite* ani = nullptr;
    int dir = 3;
    eng::Rect org_rect;
    double m_grown = 0;
    int m_walkTo = 0;
};
