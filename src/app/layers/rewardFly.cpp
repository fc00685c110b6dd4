/*
 * Flies reward pictures from a point on the screen to a counter or the bag corner, as timed action
 * sequences on sprites added to the host. burst sends ten copies of one picture, and itemFlight
 * sends a single one with its timing read from rowOf; the public play functions pick picture and
 * target and pass on to one of these two. palyAnimition chooses between them by the type of the
 * bought record. Nothing is stored here: the callbacks travel inside the sprites' actions.
 */
#include "app/layers/rewardFly.h"

#include "app/userData/userData.h"
#include "engine/action/Actions.h"
#include "engine/base/Random.h"
#include "engine/scene/ImageSource.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int FLY_Z = 100;
constexpr float END_SCALE = 0.1f;
constexpr int MAX_OFFSET = 50;

// The random offset of one sprite: 1..50 to the right and up.
eng::Vec2 offset(eng::Random& random) {
    const float dx = float(random.random(MAX_OFFSET));
    const float dy = float(random.random(MAX_OFFSET));
    return {dx, dy};
}

// Times are in seconds. offset shifts the start by a random amount, and keep leaves the sprite on
// the host after it arrives.
struct timingRow {
    double grow, alongside, then, flight;
    bool offset, keep;
};

timingRow rowOf(flyTiming t, int i) {
    switch (t) {
    case flyTiming::reward: return {0.3, 0.1, 0.5, 0.5, false, false};
    case flyTiming::purchase: return {0.1 * i, 0.2 * i, 0, 0.2, true, false};
    case flyTiming::signIn: return {0.3, 0.1 * i, 0.5 * i, 0.5, true, false};
    case flyTiming::wheel: return {0.5 * i, 0.5 * i, 0, 0.5, true, false};
    case flyTiming::quiz: return {0.5, 0.5, 0, 0.5, true, false};
    case flyTiming::single: return {0.1, 0.2, 0, 0.2, true, false};
    case flyTiming::freePack: return {0.1, 0.2, 0, 0.7, false, true};
    }
    return {0.3, 0.1, 0.5, 0.5, false, false};
}

// A sprite of `picture` at the screen point `at`, scale 0, on the host.
std::shared_ptr<eng::Sprite> spriteOn(eng::Node& host, const std::string& picture, eng::Vec2 at) {
    auto sprite = eng::Sprite::create(picture);
    // A child's position is local to its host, so the screen point is converted first; scale 0
    // hides the sprite until its grow step.
    sprite->setPosition(host.convertToNodeSpace(at));
    sprite->setScale(0);
    host.addChild(sprite, FLY_Z);
    return sprite;
}

void burst(eng::Node& host, eng::Random& random, const std::string& picture, float x, float y, eng::Vec2 target,
           std::function<void()> onLast) {
    const eng::Vec2 to = host.convertToNodeSpace(target);
    for (int i = 1; i <= rewardFly::BURST; ++i) {
        auto sprite = spriteOn(host, picture, eng::Vec2{x, y} + offset(random));
        // Sprite i needs 0.1 x i + 0.3 + 0.09 x i + 0.5 seconds, so arrivals are 0.19 s apart and
        // the tenth, at 2.7 s, is the last. burstArrival holds this sum as a formula of its own
        // and has to change with these steps.
        std::vector<eng::ActionPtr> steps{
            eng::Delay::create(0.1 * i), eng::ScaleTo::create(0.3, 1.0f), eng::Delay::create(0.09 * i),
            eng::Spawn::create(eng::MoveTo::create(0.5, to), eng::ScaleTo::create(0.5, END_SCALE))};
        if (i == rewardFly::BURST && onLast) steps.push_back(eng::CallFunc::create(onLast));
        steps.push_back(eng::RemoveSelf::create());
        sprite->runAction(eng::Sequence::create(std::move(steps)));
    }
}

void itemFlight(eng::Node& host, eng::Random& random, eng::Size screen, const std::string& picture, eng::Vec2 from,
                flyTiming timing, int index, std::function<void()> onArrive) {
    const timingRow r = rowOf(timing, index);
    auto sprite = spriteOn(host, picture, r.offset ? from + offset(random) : from);
    const eng::Vec2 to = host.convertToNodeSpace(rewardFly::bagCorner(screen));
    // Spawn lasts as long as its longer part, so the wait matters only where it exceeds the grow
    // time: purchase with i = 3 grows for 0.3 s, holds until 0.6 s and arrives at 0.8 s.
    std::vector<eng::ActionPtr> steps{
        eng::Spawn::create(eng::ScaleTo::create(r.grow, 1.0f), eng::Delay::create(r.alongside))};
    if (r.then > 0) steps.push_back(eng::Delay::create(r.then));
    steps.push_back(eng::Spawn::create(eng::MoveTo::create(r.flight, to), eng::ScaleTo::create(r.flight, END_SCALE)));
    if (onArrive) steps.push_back(eng::CallFunc::create(std::move(onArrive)));
    if (!r.keep) steps.push_back(eng::RemoveSelf::create());
    sprite->runAction(eng::Sequence::create(std::move(steps)));
}

bool isGoldPack(const propInfo* info) { return info && info->propType == 4; }

}  // namespace

namespace rewardFly {

eng::Vec2 goldCounter(eng::Size screen) { return {screen.width - 50, screen.height - 50}; }
eng::Vec2 diamondCounter(eng::Size screen) { return {screen.width - 50, screen.height - 200}; }
eng::Vec2 bagCorner(eng::Size screen) { return {screen.width - 60, 60}; }
eng::Vec2 centre(eng::Size screen) { return {screen.width / 2, screen.height / 2}; }

double burstArrival(int i) { return 0.19 * i + 0.8; }

double itemArrival(flyTiming timing, int i) {
    // Reads the same row as itemFlight, so a change in the table reaches both; max stands for the
    // first Spawn. signIn with i = 4 gives max(0.3, 0.4) + 2 + 0.5 = 2.9 s.
    const timingRow r = rowOf(timing, i);
    return std::max(r.grow, r.alongside) + r.then + r.flight;
}

std::string iconPicture(const propInfo& info, bool fileFor10007) {
    if (info.propIcon.empty() || info.propIcon == "null") return "#icon_gold.png";
    // Tested before the frame lookup, because this name has no leading # and means a file, not a
    // frame.
    if (fileFor10007 && info.propId == 10007) return info.propIcon + ".png";
    const std::string frame = "#" + info.propIcon + ".png";
    // A frame no loaded sheet holds stands in as gold (where gold itself is known at all).
    eng::ImageSource& source = eng::imageSource();
    // The lookup takes the name without its #. If the gold frame is missing too, the item's own
    // frame name is returned.
    if (!source.spriteFrame(frame.substr(1)) && source.spriteFrame("icon_gold.png")) return "#icon_gold.png";
    return frame;
}

}  // namespace rewardFly

void playCoinAnim(eng::Node& host, eng::Random& random, eng::Size screen, float x, float y,
                  std::optional<eng::Vec2> target, std::function<void()> onLast) {
    burst(host, random, "#icon_gold.png", x, y, target.value_or(rewardFly::goldCounter(screen)), std::move(onLast));
}

void playDiamondAnim(eng::Node& host, eng::Random& random, eng::Size screen, float x, float y,
                     std::optional<eng::Vec2> target, std::function<void()> onLast) {
    burst(host, random, "#icon_diamond.png", x, y, target.value_or(rewardFly::diamondCounter(screen)),
          std::move(onLast));
}

void playPropAnim(eng::Node& host, eng::Random& random, eng::Size screen, const propInfo& info, float x, float y,
                  flyTiming timing, int index, std::function<void()> onArrive) {
    itemFlight(host, random, screen, rewardFly::iconPicture(info, timing == flyTiming::single), {x, y}, timing, index,
               std::move(onArrive));
}

void playPictureAnim(eng::Node& host, eng::Random& random, eng::Size screen, const std::string& picture, float x,
                     float y, flyTiming timing, int index, std::function<void()> onArrive) {
    itemFlight(host, random, screen, picture, {x, y}, timing, index, std::move(onArrive));
}

void palyPropAnim(eng::Node& host, eng::Random& random, eng::Size screen, const std::vector<const propInfo*>& list,
                  std::function<void()> onClose, bool fileFor10007) {
    const int n = int(list.size());
    for (int i = 1; i <= n; ++i) {
        // Arrival times rise with i, so the n-th icon lands last and is the only one to carry
        // onClose. The pointers in the list are dereferenced below and must not be null.
        std::function<void()> arrive = i == n ? onClose : std::function<void()>{};
        itemFlight(host, random, screen, rewardFly::iconPicture(*list[i - 1], fileFor10007), rewardFly::centre(screen),
                   flyTiming::purchase, i, std::move(arrive));
    }
}

void palyAnimition(eng::Node& host, eng::Random& random, eng::Size screen, const ::userData& store,
                   const propInfo& record, std::function<void()> onClose, bool fileFor10007) {
    const eng::Vec2 c = rewardFly::centre(screen);
    if (record.propType == 4) {
        playCoinAnim(host, random, screen, c.x, c.y, {}, std::move(onClose));
        return;
    }
    if (record.propType != 2) {
        palyPropAnim(host, random, screen, {&record}, std::move(onClose), fileFor10007);
        return;
    }
    std::vector<const propInfo*> list;
    for (const packEntry& e : parsePackText(record.propPack)) {
        const propInfo* item = nullptr;
        try {
            // stoll throws on text that is no number or is out of range; the entry then has no
            // item and adds nothing, while the rest of the pack still flies.
            item = store.getPropInfos(std::stoll(e.id));
        } catch (const std::exception&) {
            item = nullptr;
        }
        for (long long unit = 0; unit < e.count; ++unit) {
            // Each gold unit gets its own copy of onClose, and the list flight below gets one too,
            // so a single pack can call it several times. With one gold unit and three items, the
            // items finish first at 0.8 s, and the burst would end at 2.7 s.
            if (isGoldPack(item)) playCoinAnim(host, random, screen, c.x, c.y, {}, onClose);
            else if (item) list.push_back(item);
        }
    }
    palyPropAnim(host, random, screen, list, std::move(onClose), fileFor10007);
}
