// The reward fly-ins on the headless engine: arrival times per timing with fixed ticks, the
// burst's ten sprites, the order of a pack's icons, and flights that go with their host.
#include <gtest/gtest.h>

#include "app/layers/rewardFly.h"
#include "app/userData/tables.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "support/TestApp.h"

#include <cmath>
#include <vector>

namespace {

// Launches reward icons from a host node and measures in fixed ticks when they arrive and when
// they disappear. A flight reports through its callback, and its sprites are direct children of
// the host, so `tickOf` times the callback while `flyers` shows what is still in the air. The
// random source has a fixed seed, so the scattered starts repeat from run to run. Flights run only
// while the host is in the running scene, which the last flight test uses to cut them off.
struct flyFixture : testing::Test {
    // Must stay the first member: the scene and screen size below are initialised from it, and
    // members are built in the order they are declared.
    test::TestApp app;
    std::shared_ptr<eng::Scene> scene = app.runScene();
    std::shared_ptr<eng::Node> host = eng::Node::create();
    eng::Random random{7};
    const eng::Size screen = app.director().getVisibleSize();
    flyFixture() { scene->addChild(host); }

    // Steps until `arrived` holds; the tick it first held, or -1 after `cap` ticks.
    int tickOf(const std::function<bool()>& arrived, int cap = 400) {
        for (int t = 1; t <= cap; ++t) {
            app.stepFrames(1);
            if (arrived()) return t;
        }
        return -1;
    }
    // The pointers are borrowed from the host, so they are good only until its children are
    // removed.
    std::vector<eng::Sprite*> flyers() const {
        std::vector<eng::Sprite*> out;
        for (const auto& c : host->getChildren())
            if (auto* s = dynamic_cast<eng::Sprite*>(c.get())) out.push_back(s);
        return out;
    }
};

propInfo item(long long id, std::string icon) {
    propInfo p;
    p.propId = id;
    p.propIcon = std::move(icon);
    return p;
}

// Later icons in a pack arrive later: for purchases the first takes 0.4 seconds and the third 0.8,
// so 0.2 per place. At 60 ticks a second the third is due at tick 48, give or take one.
TEST_F(flyFixture, ArrivalTimesPerTimingWithFixedTicks) {
    struct arrivalCase {
        flyTiming timing;
        int index;
        double seconds;
    } cases[] = {{flyTiming::reward, 1, 1.3},   {flyTiming::purchase, 1, 0.4}, {flyTiming::purchase, 3, 0.8},
                 {flyTiming::signIn, 2, 1.8},   {flyTiming::wheel, 2, 1.5},    {flyTiming::quiz, 1, 1.0},
                 {flyTiming::single, 1, 0.4},   {flyTiming::freePack, 1, 0.9}};
    const propInfo fire = item(10001, "icon_skill_1");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.timing) << " #" << c.index);
        EXPECT_NEAR(rewardFly::itemArrival(c.timing, c.index), c.seconds, 1e-9);
        bool arrived = false;
        playPropAnim(*host, random, screen, fire, 100, 200, c.timing, c.index, [&] { arrived = true; });
        const int tick = tickOf([&] { return arrived; });
        EXPECT_NEAR(tick, c.seconds * 60, 1.0);
        // The icon may be removed just after the callback, so two more ticks pass before the
        // sprites are counted.
        app.stepFrames(2);
        // Every timing but the free packs' removes its icon at the bag corner.
        EXPECT_EQ(flyers().size(), c.timing == flyTiming::freePack ? 1u : 0u);
        // Clears the icon that a free pack leaves behind, which would otherwise be counted in the
        // following case.
        host->removeAllChildren();
    }
}

TEST_F(flyFixture, BurstIsTenSpritesAndTheTenthArrivesAfterTwoPointSevenSeconds) {
    // The coin and diamond bursts share one signature, so both run through the same checks.
    for (auto play : {&playCoinAnim, &playDiamondAnim}) {
        bool last = false;
        play(*host, random, screen, 320, 568, std::nullopt, [&] { last = true; });
        ASSERT_EQ(flyers().size(), 10u);
        for (auto* s : flyers()) {
            EXPECT_EQ(s->getScaleX(), 0);
            // The start is x 320 plus an offset of 1 to 50, so 321 to 370.
            EXPECT_GE(s->getPositionX(), 321);  // the offset is 1..50 right and up
            EXPECT_LE(s->getPositionX(), 370);
        }
        // Only the tenth sprite's arrival runs the callback: 2.7 seconds, or about tick 162.
        EXPECT_NEAR(tickOf([&] { return last; }), rewardFly::burstArrival(10) * 60, 1.0);
        EXPECT_NEAR(rewardFly::burstArrival(10), 2.7, 1e-9);
        app.stepFrames(2);
        EXPECT_TRUE(flyers().empty());
    }
}

TEST_F(flyFixture, ListFlightArrivesInOrderAndClosesAtTheLast) {
    const propInfo a = item(10001, "icon_skill_1"), b = item(10002, "icon_skill_2"), c = item(10003, "icon_skill_3");
    int closes = 0;
    palyPropAnim(*host, random, screen, {&a, &b, &c}, [&] { ++closes; });
    ASSERT_EQ(flyers().size(), 3u);
    EXPECT_EQ(flyers()[0]->getSpriteFrameName(), "icon_skill_1.png");
    EXPECT_EQ(flyers()[2]->getSpriteFrameName(), "icon_skill_3.png");
    std::vector<int> gone;
    // Notes the tick at which each icon disappears. If two vanish in one tick the inner loop
    // records it twice, so the list still gets one entry per icon.
    for (int t = 1; t <= 60 && gone.size() < 3; ++t) {
        app.stepFrames(1);
        while (gone.size() < 3 && flyers().size() < 3 - gone.size()) gone.push_back(t);
    }
    ASSERT_EQ(gone.size(), 3u);
    EXPECT_NEAR(gone[0], 24, 1.5);  // 0.4 s
    EXPECT_NEAR(gone[1], 36, 1.5);  // 0.6 s
    EXPECT_NEAR(gone[2], 48, 1.5);  // 0.8 s
    EXPECT_EQ(closes, 1);

    palyPropAnim(*host, random, screen, {}, [&] { ++closes; });  // an empty list flies nothing and calls nothing
    app.stepFrames(60);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(flyers().empty());
}

TEST_F(flyFixture, RemovingTheHostEndsItsFlights) {
    int calls = 0;
    playCoinAnim(*host, random, screen, 100, 100, std::nullopt, [&] { ++calls; });
    playPropAnim(*host, random, screen, item(10001, "icon_skill_1"), 100, 100, flyTiming::reward, 1, [&] { ++calls; });
    // Half a second in, both flights are still under way: the reward icon is due at 1.3 seconds
    // and the burst's last sprite at 2.7.
    app.stepFrames(30);
    host->removeFromParent();
    EXPECT_TRUE(host->getChildren().empty() || !host->getChildren().front()->isRunning());
    // Five seconds pass both arrival times, so a callback that had survived the removal would have
    // run by now.
    app.stepFrames(300);
    EXPECT_EQ(calls, 0);
}

// The flag decides whether the name carries a leading "#", and an icon named "null" falls back to
// the gold picture.
TEST(FlyIcons, PictureOfARecord) {
    EXPECT_EQ(rewardFly::iconPicture(item(50002, "icon_eng_2"), false), "#icon_eng_2.png");
    EXPECT_EQ(rewardFly::iconPicture(item(10007, "icon_skill_7"), true), "icon_skill_7.png");
    EXPECT_EQ(rewardFly::iconPicture(item(10007, "icon_skill_7"), false), "#icon_skill_7.png");
    EXPECT_EQ(rewardFly::iconPicture(item(20001, "null"), false), "#icon_gold.png");
}

}  // namespace
