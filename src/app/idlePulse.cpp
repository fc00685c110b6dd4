/*
 * Keeps an idle animation going through a chain of one-shot timers: each firing plays the
 * timeline, then schedules the next one with a newly drawn delay.
 */
#include "app/idlePulse.h"

#include "engine/base/Random.h"
#include "engine/ui/TimelinePlayer.h"

namespace {
constexpr const char* PULSE_KEY = "idlePulse";
}

void idlePulse(eng::Node& node, std::shared_ptr<eng::ui::TimelinePlayer> player, std::string timeline,
               double tweenSeconds, eng::Random& random) {
    // Without a player no timer is set, so the chain never starts.
    if (!player) return;
    eng::Node* self = &node;
    node.scheduleOnce(
        PULSE_KEY,
        [self, player, timeline, tweenSeconds, &random](double) {
            player->play(timeline, tweenSeconds);
            idlePulse(*self, player, timeline, tweenSeconds, random);
        },
        random.random(2));
}
