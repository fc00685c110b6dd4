#pragma once
#include "engine/base/Math.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Node;
class Random;
}  // namespace eng
struct propInfo;
class userData;

/// How an item icon flies to the bag corner: it grows to full size over `grow` while a wait of
/// `alongside` runs with it, then waits `then`, then flies for `flight` seconds while shrinking
/// to 0.1. Icon i of a list (from 1) may stretch each part by i. Every move and size change is
/// linear.
enum class flyTiming {
    reward,    ///< one icon from its own point: 0.3 s with 0.1 s alongside, wait 0.5 s, fly 0.5 s
    purchase,  ///< the list after a purchase: 0.1 x i with 0.2 x i alongside, fly 0.2 s
    signIn,    ///< 0.3 s with 0.1 x i alongside, wait 0.5 x i, fly 0.5 s
    wheel,     ///< 0.5 x i with 0.5 x i alongside, fly 0.5 s
    quiz,      ///< 0.5 s with 0.5 s alongside, fly 0.5 s
    single,    ///< 0.1 s with 0.2 s alongside, fly 0.2 s
    freePack,  ///< from the icon's own slot: 0.1 s with 0.2 s alongside, fly 0.7 s, kept at the end
};

/// The reward fly-ins: after a grant or purchase, coins, diamonds or item icons fly from a point
/// of the popup (the host) to their counters. Display only: they never read or change balances.
/// The sprites are children of the host at z 100, so a flight still under way goes with its
/// host. Positions are design pixels of the screen (y up); the host may sit anywhere. The random
/// offsets come from `random`, the application's source, and the counters and the centre stand
/// on `screen`, its Director's visible size; the host's popup hands both in.
namespace rewardFly {

/// The number of sprites in a burst, whatever the amount granted.
inline constexpr int BURST = 10;

/// The gold counter (W - 50, H - 50), the diamond counter (W - 50, H - 200) and the bag corner
/// (W - 60, 60), for the visible screen `screen`, W x H.
eng::Vec2 goldCounter(eng::Size screen);
eng::Vec2 diamondCounter(eng::Size screen);
eng::Vec2 bagCorner(eng::Size screen);
/// The screen centre.
eng::Vec2 centre(eng::Size screen);

/// Seconds from the start until sprite i (1..10) of a burst arrives: 0.19 x i + 0.8.
double burstArrival(int i);
/// Seconds from the start until icon i (from 1) of a flight with `timing` arrives.
double itemArrival(flyTiming timing, int i);

/// The picture an item icon shows: the frame propIcon + ".png" ("#icon_gold.png" when the record
/// has no icon or no such frame exists); the picture file for item 10007 when `fileFor10007`.
std::string iconPicture(const propInfo& info, bool fileFor10007);

}  // namespace rewardFly

/// A burst of ten gold coins from (x, y) to `target` (the gold counter by default). `onLast` runs
/// when the tenth coin arrives, unless the host has gone by then.
void playCoinAnim(eng::Node& host, eng::Random& random, eng::Size screen, float x, float y,
                  std::optional<eng::Vec2> target = {}, std::function<void()> onLast = {});
/// A burst of ten diamonds from (x, y) to `target` (the diamond counter by default).
void playDiamondAnim(eng::Node& host, eng::Random& random, eng::Size screen, float x, float y,
                     std::optional<eng::Vec2> target = {}, std::function<void()> onLast = {});
/// One item icon from (x, y) to the bag corner. With the reward and free-pack timings it starts
/// exactly at (x, y); the other timings add the random offset. `index` is i of the timing table.
void playPropAnim(eng::Node& host, eng::Random& random, eng::Size screen, const propInfo& info, float x, float y,
                  flyTiming timing = flyTiming::reward, int index = 1, std::function<void()> onArrive = {});
/// One flight of a picture named directly (a picture file, or "#frame"), timed as playPropAnim.
void playPictureAnim(eng::Node& host, eng::Random& random, eng::Size screen, const std::string& picture, float x,
                     float y, flyTiming timing, int index = 1, std::function<void()> onArrive = {});
/// The list flight after a purchase: icon i from the screen centre plus the random offset, arriving
/// at 0.2 x i + 0.2 s; `onClose` (when set) runs at the last arrival. An empty list flies nothing
/// and calls nothing.
void palyPropAnim(eng::Node& host, eng::Random& random, eng::Size screen, const std::vector<const propInfo*>& list,
                  std::function<void()> onClose, bool fileFor10007 = false);
/// The purchase fly-in of a bought record, by its own propType: a gold pack bursts gold from the
/// centre (its tenth coin closes); a pack flies one icon per unit of its entries, looked up in
/// `store` (a gold-pack entry bursts gold instead), and closes at the first end; a single item
/// flies one icon. `onClose` is the host's close, which must tolerate a second call.
void palyAnimition(eng::Node& host, eng::Random& random, eng::Size screen, const ::userData& store,
                   const propInfo& record, std::function<void()> onClose, bool fileFor10007 = false);
