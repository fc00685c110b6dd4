#pragma once

/// Tuning constants of the store and the level, fixed at build time. The shooter positions
/// depend on the visible screen and live in shooterPositions (userData.h).

/// Seconds per regenerated energy point.
inline constexpr int COVERENGTIME = 360;
/// The energy cap.
inline constexpr int ENG_MAX = 30;
/// Board scroll speed in design units per 1/60 s.
inline constexpr float SCENE_MOVE_SPEED = 8.0f;
/// Divisor of the wheel's spin damping.
inline constexpr float WHEEL_FRICTION = 1.0f;
/// Number of map levels and length of the per-level arrays.
inline constexpr int LEVEL_MAX = 180;
/// Length of the usage counters eventRecord.
inline constexpr int RECORDEVENT_MAX = 120;
/// The level number of the endless mode.
inline constexpr int ULTIMATE_LEVEL = 10000;
/// Seconds of the unlimited-energy hour.
inline constexpr int UNLIMITED_ENERGY_SECONDS = 3600;
/// Seconds of the second-gift window after the first load.
inline constexpr int BUY2_WINDOW_SECONDS = 172800;
/// The budget of the loss-triggered offer.
inline constexpr int LEFT_SHOW_COUNT_START = 1368;

/// Item ids the store treats specially.
inline constexpr long long PROP_UNLIMITED_ENERGY = 50004;
inline constexpr long long PROP_GOLD_PACK = 40001;
