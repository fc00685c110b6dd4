#pragma once
#include "app/userData/tables.h"
#include "engine/base/Math.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class userData;
namespace eng {
class Node;
}

/// The rules that both level scenes' chains follow the same way: the map-level scene
/// (`MainScene`) and the HUD on the host's level scene (`mainTopLayer`). Their chains differ in
/// order and in who runs which step; what a story, a help note, a won level's save and a
/// first win's reward are, is decided here once.
namespace levelChainRules {

/// Story moments of a level's `talkTip` entry.
inline constexpr int STORY_AT_START = 2;
inline constexpr int STORY_AFTER_WIN = 3;
inline constexpr int STORY_AFTER_BOOSTERS = 4;

/// The story lines of the level row `bId` for `moment` (0..5), or null when the level has no
/// story entry or that moment's list is empty: a story is only ever told with a line.
const std::vector<storyLine>* storyOf(const userData& store, int bId, int moment);

/// The talk popup's arguments for `lines`: {"lines": [{"tipText", "propId"}, ...]}.
nlohmann::json talkArgs(const std::vector<storyLine>& lines);

/// The level help note's text: the word of the row's `tipText` id, or nothing when the row
/// has none or the word table lacks that id (no help step then).
std::optional<std::string> helpTextOf(const userData& store, const levelInfo& row);

/// Writes a won level into the player record and stores it at once: the best star count
/// (a win with 0 stars turns -1 into 0), the loss count cleared, the best score, the next
/// level opened when it is locked and within LEVEL_MAX, then the energy catch-up. The record
/// is stored whatever the energy state, so a won level is never left waiting in memory.
/// Levels outside 1..LEVEL_MAX write nothing. Answers whether this was the level's first win
/// (its entry was -1 before anything was written).
bool saveWin(userData& store, int level, int starCount, long long score);

/// A first win's reward notice for `level`: the item and what the notice shows.
struct levelReward {
    long long propId = 0;
    nlohmann::json args;  ///< levelRewardLayer's {"title", "content", "pic"}; empty without an item row
};
/// The reward row of `level` (`LvId` = 10000 + level), or nothing.
std::optional<levelReward> levelRewardOf(const userData& store, int level);
/// Grants the reward: an item 10001..10007 sets its tutorial flag `getItem1`..`getItem7`,
/// then one of the item is given (which stores the record, flag included).
void grantLevelReward(userData& store, const levelReward& reward);

/// Where `node`'s position lies in its scene (design pixels): for a hand put on a button.
eng::Vec2 scenePositionOf(const eng::Node& node);

/// The step-plus star: "top_star" plays "fly" on `parent` at `from` (z 11) and flies in 1 s
/// to `to`; there `arrived` runs, the star goes and "top_star_end" plays once at `to`.
void flyStepStar(eng::Node& parent, eng::Vec2 from, eng::Vec2 to, std::function<void()> arrived);

}  // namespace levelChainRules
