#pragma once

/// The fixed z-orders at which screens and popups are added, in one table so that every
/// opener names the layer it means instead of repeating a number. A z counts among the
/// children of the node the popup is added to: the hub, the level scene or the top HUD.
namespace zOrder {

// ---- the hub (MainMenuScene) ----
constexpr int HUB_MAP = 0;              ///< the world map layer
constexpr int HUB_OFFLINE_DIALOG = 0;   ///< "No internet connection": added after the map, so above it
constexpr int HUB_HUD = 2;              ///< the hub's own layout (counters and buttons)
constexpr int READY_POPUP = 5;          ///< the level's ready popup, on the hub and in a level's chains
constexpr int SUB_MENU = 5;             ///< the hub's sub-menu
constexpr int NOTICE = 6;               ///< notice board, privileges, friend list, month card, sign choice
constexpr int OFFER = 6;                ///< gift offers and the compensation gift
constexpr int FEATURE_DIALOG = 10;      ///< every other feature dialog, energy refill, settings
constexpr int SHOP = 10;                ///< buy dialogs and the shop page
constexpr int STORY_DIALOG = 15;        ///< story, goal, help and tutorial popups

// ---- the level (host level scene and MainScene) ----
constexpr int BOTTOM_HUD = -2;          ///< the lower HUD layer on the host level scene
constexpr int TOP_HUD = 4;              ///< the upper HUD layer on the host level scene
constexpr int END_OF_LEVEL_DIALOG = 100;  ///< result, lose and ready popups, level reward notice

// ---- inside the top HUD (its popups are its own children) ----
constexpr int HUD_CONFIRM_STRIP = 10;   ///< the magic-wand confirm strip
constexpr int HUD_AWARD_BOARD = 11;     ///< palace award board, automatic buy dialog, fly-ins
constexpr int HUD_SCORE_PANEL = 12;     ///< the goal-reached score panel

// ---- on a popup ----
constexpr int WAIT_OVERLAY = 10;        ///< the wait overlay a popup puts on itself for a store operation
constexpr int HTTP_WAIT_OVERLAY = 2;    ///< the wait overlay httpUtil puts on its view

}  // namespace zOrder
