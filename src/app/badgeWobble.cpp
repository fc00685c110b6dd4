#include "app/badgeWobble.h"

#include "engine/action/Actions.h"
#include "engine/base/Random.h"

namespace {
constexpr double TURN_SECONDS = 0.2;
constexpr float TURN_DEGREES = 15.0f;

void startLoop(eng::Node& node, eng::Random& random) {
    std::vector<eng::ActionPtr> steps;
    steps.push_back(eng::Delay::create(random.random(2)));
    for (int i = 0; i < 6; ++i)
        steps.push_back(eng::RotateTo::create(TURN_SECONDS, i % 2 == 0 ? -TURN_DEGREES : TURN_DEGREES));
    steps.push_back(eng::RotateTo::create(TURN_SECONDS, 0.0f));
    // The next round draws its own wait; the running round is on its last step, so start the
    // new one directly rather than through the one-wobble check.
    eng::Node* self = &node;
    steps.push_back(eng::CallFunc::create(node.bind([self, &random] { startLoop(*self, random); })));
    auto loop = eng::Sequence::create(std::move(steps));
    loop->setTag(BADGE_WOBBLE_TAG);
    node.runAction(loop);
}
}  // namespace

void badgeWobble(eng::Node& node, eng::Random& random) {
    if (isBadgeWobbling(node)) return;
    startLoop(node, random);
}

void stopBadgeWobble(eng::Node& node) {
    node.stopAllActions();
    node.setRotation(0);
}

bool isBadgeWobbling(const eng::Node& node) { return node.getActionByTag(BADGE_WOBBLE_TAG) != nullptr; }
