#pragma once
#include "app/board/constants.h"
#include "engine/base/Math.h"

#include <string_view>

/// Values the framework and the game read at start. The fit rule itself (fixed width unless
/// the screen's width / height exceeds CONFIG_FIT_RATIO, then fixed height) is applied by the
/// Director.

/// Debug printing on; debug prints carry no behaviour.
inline constexpr int DEBUG = 2;
inline constexpr bool CONFIG_SHOW_FPS = false;

// The design screen: one source, the board core's, which the start-up gives to the Director.
inline constexpr int CONFIG_SCREEN_WIDTH = static_cast<int>(board::CONFIG_SCREEN_WIDTH);
inline constexpr int CONFIG_SCREEN_HEIGHT = static_cast<int>(board::CONFIG_SCREEN_HEIGHT);
/// The same as the engine takes it; no other place in the game spells 640 x 1136.
inline constexpr eng::Size CONFIG_DESIGN_SIZE{static_cast<float>(CONFIG_SCREEN_WIDTH), static_cast<float>(CONFIG_SCREEN_HEIGHT)};
inline constexpr std::string_view CONFIG_SCREEN_ORIENTATION = "portrait";
/// Screens wider than this (width / height) fit the height instead of the width.
inline constexpr double CONFIG_FIT_RATIO = 0.564;
