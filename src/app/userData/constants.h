#pragma once
#include "app/board/constants.h"

/// Tuning constants of the store and the level, fixed at build time. The board's own live in
/// the board core and are named here too; the shooter positions depend on the visible screen
/// and live in shooterPositions (userData.h).

using board::BUBBLE_HIT_RATE;
using board::BUBBLE_RADIUS;
using board::BUBBLE_SPEED;
using board::SCENE_MOVE_SPEED;
using board::WHEEL_FRICTION;

/// Seconds per regenerated energy point.
inline constexpr int COVERENGTIME = 360;
/// The energy cap.
inline constexpr int ENG_MAX = 30;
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
