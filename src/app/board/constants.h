#pragma once

/// Tuning constants of the bubble level, shared by the board core and the start-up code.
/// Values that depend on the screen fit (the shooter and next-bubble spots) are given here as
/// offsets from the visible centre; userData turns them into SHOOT_POS_X/Y once the fit is known.

namespace board {

/// Bubble radius in design pixels; grid geometry and hit tests are built on it.
inline constexpr double BUBBLE_RADIUS = 29.0;
/// A flying bubble touches a board bubble closer than BUBBLE_RADIUS x BUBBLE_HIT_RATE (40.6 px);
/// the aim line uses the same band.
inline constexpr double BUBBLE_HIT_RATE = 1.4;
/// Design pixels a shot moves per 1/60 s tick.
inline constexpr double BUBBLE_SPEED = 25.0;
/// Board scroll speed per 0.016 s.
inline constexpr double SCENE_MOVE_SPEED = 8.0;
/// Divisor of the wheel's spin damping (0.05 + fricNum / 100) / (WHEEL_FRICTION x 4) per frame.
inline constexpr double WHEEL_FRICTION = 1.0;

/// A shot starts only toward a point more than this many px above the shooter.
inline constexpr double SHOOT_MIN_RISE = 35.0;

/// Design screen size.
inline constexpr double CONFIG_SCREEN_WIDTH = 640.0;
inline constexpr double CONFIG_SCREEN_HEIGHT = 1136.0;

/// The shooter sits at (centre x, centre y + SHOOT_OFFSET_Y).
inline constexpr double SHOOT_OFFSET_X = 0.0;
inline constexpr double SHOOT_OFFSET_Y = -185.0;
/// The waiting (next) bubble sits at (centre x + 60, centre y - 240).
inline constexpr double SHOOT_OFFSET_X2 = 60.0;
inline constexpr double SHOOT_OFFSET_Y2 = -240.0;

/// Grid pitch derived from the radius: slot 58, line 50.228, half line 25.114.
inline constexpr double SLOT_PITCH = BUBBLE_RADIUS * 2.0;
inline constexpr double LINE_PITCH = BUBBLE_RADIUS * 1.732;
inline constexpr double HALF_LINE_PITCH = BUBBLE_RADIUS * 0.866;
/// Contact distance of a shot and the aim-line band (40.6 px).
inline constexpr double HIT_DISTANCE = BUBBLE_RADIUS * BUBBLE_HIT_RATE;

/// Grid-node space: x of even slot 0 is -320, y of line 0 is 251, the ceiling line is at 290.
inline constexpr double GRID_LEFT_X = -320.0;
inline constexpr double GRID_TOP_Y = 251.0;
inline constexpr double CEILING_Y = 290.0;
/// The grid node rests at (centre x + 29, centre y + 200) plus the wheel offsets.
inline constexpr double GRID_NODE_OFFSET_X = 29.0;
inline constexpr double GRID_NODE_OFFSET_Y = 200.0;
/// Side walls at centre x +/- 291, the top wall 90 below the top of the design screen.
inline constexpr double WALL_HALF_WIDTH = 320.0 - BUBBLE_RADIUS;
inline constexpr double TOP_WALL_FROM_TOP = 90.0;

/// Slots per line: 11 on even lines, 10 on odd ones.
inline constexpr int EVEN_SLOTS = 11;
inline constexpr int ODD_SLOTS = 10;
/// The grid index covers slots -8 to 18 (the wheel reaches outside 0..10 in its own frame).
inline constexpr int INDEX_MIN_SLOT = -8;
inline constexpr int INDEX_MAX_SLOT = 18;
/// Deepest line a layout may use; the largest boards run to about 100 lines.
inline constexpr int LAYOUT_MAX_LINE = 255;
/// Lines above line 0 a wheel layout may use in the wheel's own frame.
inline constexpr int WHEEL_MIN_LINE = -32;

}  // namespace board
