#pragma once
#include <optional>

class MyApp;
class gameSound;
class userData;

/// The rules a level's menu and end chain apply to the player record, the same on the map
/// levels' `MainScene` and on the host level scene's HUD (`mainTopLayer`): the sound and music
/// switches, the count of a level's losses with the tip-item offer it leads to, and the way back
/// to the hub. Each change of the record is stored at once, so a player who leaves the game
/// from a pause menu or a lose popup keeps it.
namespace levelSession {

/// From this many counted losses of a level on, its tip item is offered.
inline constexpr int LOSSES_BEFORE_TIP_ITEM = 3;

/// Flips the sound switch and stores the record; answers the new state.
bool switchSound(userData& store);
/// Flips the music switch and stores the record; on, the level music starts again (the boss
/// music when `bossMusic`), off, the music stops. Answers the new state.
bool switchMusic(userData& store, gameSound& sound, bool bossMusic);
/// The level music: the boss music when `bossMusic`, else the normal level music.
void playLevelMusic(gameSound& sound, bool bossMusic);

/// Counts one more loss of `level` (1..LEVEL_MAX) and stores the record; answers the new
/// count. Other levels (the endless mode) count nothing and answer 0.
int countLoss(userData& store, int level);
/// The tip item offered after `losses` counted losses of `level`: from the third loss on, when
/// the level's row names one.
std::optional<long long> tipItemAfter(const userData& store, int level, int losses);

/// Back to the hub: the background hook of the endless HUD is cleared first, then a new hub
/// replaces the running scene.
void goMainMenu(MyApp& app);

}  // namespace levelSession
