// The result screen: its rewards and count-up, number grouping, the ranking against the fake
// game server on every enter path, and next.
#include "app/layers/winLayer.h"
#include "popupFixture.h"
#include "support/fakeGameServer.h"

#include <chrono>

namespace {

using levelEnds::popupFixture;
using nlohmann::json;

TEST(WinNumbers, GroupsOfThreeDigits) {
    struct groupCase {
        long long value;
        const char* text;
    } cases[] = {{0, "0"}, {1005, "1,005"}, {98765, "98,765"}, {1234567, "1,234,567"}, {100, "100"}, {1000000, "1,000,000"}};
    for (const auto& c : cases) EXPECT_EQ(groupedNumber(c.value), c.text) << c.value;
}

// The own score is measured against the first entry of the list. 333 of 1000 is 33.3 and drops to
// 33, and 2000 of 1000 stops at 100. An empty list gives 0, a first score of 0 gives 100 without a
// division, and a score sent as text is read as a number.
TEST(WinNumbers, PercentageOfTheBestScore) {
    struct percentCase {
        const char* name;
        long long mine;
        json list;
        int percent;
    } cases[] = {
        {"half", 500, json::array({{{"levelScore", 1000}}}), 50},
        {"whole part", 333, json::array({{{"levelScore", 1000}}}), 33},
        {"own above the first", 2000, json::array({{{"levelScore", 1000}}}), 100},
        {"no entries", 500, json::array(), 0},
        {"first score 0", 500, json::array({{{"levelScore", 0}}}), 100},
        {"first score as text", 250, json::array({{{"levelScore", "1000"}}}), 25},
    };
    for (const auto& c : cases) EXPECT_EQ(winLayer::percentOf(c.mine, c.list), c.percent) << c.name;
}

struct winFixture : popupFixture {
    explicit winFixture(test::GameTestOptions o = {}) : popupFixture(std::move(o)) {}
    // The level has to be set before the screen is created: create() takes only stars and score,
    // and the level text and rewards follow curLevel. No frame is stepped, so callers see the
    // screen as it stands at the moment of opening.
    std::shared_ptr<winLayer> openWin(int level, int stars, long long score) {
        u().curLevel = level;
        auto win = winLayer::create(t.app(), stars, score);
        win->openOn(*scene, zOrder::END_OF_LEVEL_DIALOG);
        return win;
    }
};

// The gold in all five cases fits 100 + 5 × level + 25 × stars; level 12 with 2 stars gives 100 +
// 60 + 50 = 210. The hearts depend on the stars alone: 5 for three, 2 for two, and none below
// that.
TEST_F(winFixture, RewardsAreGrantedAtOnceAndCountedUpAfterTwoSeconds) {
    struct rewardCase {
        int level, stars;
        long long gold;
        int heart;
    } cases[] = {{1, 3, 180, 5}, {12, 2, 210, 2}, {30, 1, 275, 0}, {180, 3, 1075, 5}, {7, 0, 135, 0}};
    t.app().network().setInternetAvailable(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        u().userInfo.coin = 0;
        u().userInfo.eng = 10;
        auto win = openWin(c.level, c.stars, 98765);
        EXPECT_EQ(win->gold, c.gold);
        EXPECT_EQ(win->heart, c.heart);
        // Checked before any frame has run: the store already holds the reward while the labels
        // still say 0. Leaving the screen early therefore costs the player nothing.
        EXPECT_EQ(u().userInfo.coin, c.gold);
        EXPECT_EQ(u().userInfo.eng, 10 + c.heart);
        EXPECT_EQ(text("label1"), "+0");
        EXPECT_EQ(text("baffle_text"), "Level " + std::to_string(c.level));
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(t.find("star" + std::to_string(i))->isVisible(), i <= c.stars) << i;
        seconds(2.0);
        EXPECT_EQ(text("label1"), "+0");
        EXPECT_EQ(text("number_score"), "0");
        t.stepFrames(2);
        if (c.level == 12) {
            EXPECT_EQ(text("label1"), "+2");  // steps of ceil(210 / 120) = 2
        }
        // A step of a 120th, rounded up, reaches the end in at most 120 steps, or 2 s. The longest
        // here is 1075 gold in steps of 9, which needs 120, so 2.1 s is enough.
        seconds(2.1);
        EXPECT_EQ(text("label1"), "+" + std::to_string(c.gold));
        EXPECT_EQ(text("label2"), "+" + std::to_string(c.heart));
        EXPECT_EQ(text("number_score"), "98,765");
        win->removeFromParent();
    }
}

// The recorded calls are compared by number and not by name, and only lower limits are checked
// before and after the 6 s mark, so an additional call does not fail the test.
TEST_F(winFixture, StarCuesFollowTheStars) {
    t.app().network().setInternetAvailable(false);
    t.audio().clearCalls();
    openWin(3, 2, 100);
    seconds(1.0);
    const int cues = int(t.audio().calls().size());
    EXPECT_GE(cues, 3);  // the win, then the first and second star
    seconds(5.2);
    EXPECT_GT(int(t.audio().calls().size()), cues);  // the menu music at 6 s
}

// 180 is the last level: next leaves curLevel there instead of pointing at a level that does not
// exist, and still goes to the hub.
TEST_F(winFixture, NextRaisesTheLevelBelowTheLastAndReturnsToTheHub) {
    t.app().network().setInternetAvailable(false);
    for (int level : {12, 180}) {
        auto win = openWin(level, 3, 10);
        t.stepFrames(2);
        ASSERT_TRUE(t.tap(win->ui.find("but_next")));
        EXPECT_EQ(u().curLevel, level == 180 ? 180 : level + 1);
        // The tap raises the level at once, but the scene is replaced a few frames later, so the
        // old one must still be running here.
        EXPECT_EQ(t.runningScene(), scene.get());
        t.stepFrames(8);
        EXPECT_NE(t.runningScene(), scene.get());  // the hub
        // The hub has replaced the fixture's scene. The next screen needs a running scene to open
        // on, so a new one is started for the second round.
        scene = t.runScene();
        t.stepFrames(1);
    }
}

// Kept in a struct of its own so that it can be a base class listed before the application's
// fixture, which needs the server's settings while it is being built.
struct serverHolder {
    fake::FakeGameServer server;
    test::GameTestOptions options() const {
        test::GameTestOptions o;
        o.gameServer = server.settings();
        return o;
    }
};

// The result screen against the fake game server.
struct rankFixture : serverHolder, winFixture {
    // Base classes are built in the order they are listed, so the server exists when options()
    // asks for its settings, and it is destroyed after the application that talks to it. Swapping
    // the two bases would read a server that has not been built.
    rankFixture() : winFixture(options()) {}
    // Ticks, letting the server answer, until `done` or 8 s of wall time.
    bool until(const std::function<bool()>& done) { return t.tickUntil(done, 8); }
    int rankRequests() {
        int n = 0;
        for (const auto& r : server.received())
            if (r.path.find("rank") != std::string::npos || r.path.find("Rank") != std::string::npos) ++n;
        return n;
    }
    // Returns an empty text while the label does not exist, so it can be polled before the ranking
    // has been filled in.
    std::string rankText() {
        auto* label = dynamic_cast<eng::Label*>(t.find("rankText"));
        return label ? label->getString() : "";
    }
};

TEST_F(rankFixture, EnterPaths) {
    const json rows = json::array({{{"constell", 3}, {"levelScore", 2000}, {"userId", "7"}},
                                   {{"constell", 5}, {"levelScore", 1500}, {"userId", "8"}}});
    // An empty sync or rank leaves that request without a scripted reply. A null text is not
    // checked, an empty one asks for the rows, and any other is the message expected in the panel.
    struct enterCase {
        const char* name;
        bool review, online;
        std::optional<fake::cannedReply> sync;
        std::optional<fake::cannedReply> rank;
        bool panel;
        bool syncs;
        const char* text;  // "" = rows
    };
    const enterCase cases[] = {
        {"review mode", true, true, std::nullopt, std::nullopt, false, false, nullptr},
        {"offline", false, false, std::nullopt, std::nullopt, true, false, winLayer::FAILURE_TEXT},
        {"sync fails", false, true, fake::cannedReply::http(500), std::nullopt, true, true, nullptr},
        {"ranking ok", false, true, std::nullopt, fake::cannedReply::ok({{"rankList", rows}}), true, true, ""},
        {"ranking fails", false, true, std::nullopt, fake::cannedReply::error(1), true, true, winLayer::FAILURE_TEXT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The server is shared by the cases, so old scripts and counted requests have to go before
        // the request numbers below mean anything.
        server.clearScripts();
        server.clearReceived();
        u().appRevew = c.review ? 1 : 0;
        t.app().network().setInternetAvailable(c.online);
        if (c.sync) server.scriptSync(*c.sync);
        if (c.rank) server.script(serverProtocol::endpoint::rank, 1, *c.rank);
        u().userInfo.levelScore[3] = 1000;
        auto win = openWin(4, 3, 1000);
        t.stepFrames(1);
        if (c.syncs) {
            // A failed sync ends the exchange after one request; otherwise the ranking request
            // follows as the second.
            ASSERT_TRUE(until([&] { return server.receivedCount() >= (c.sync ? 1u : 2u); }));
            if (!c.sync) {
                // The server having received the request does not mean that the answer has been
                // shown, so this waits for either outcome on the screen.
                ASSERT_TRUE(until([&] { return t.find("rankList") != nullptr || rankText() == winLayer::FAILURE_TEXT; }));
            }
            // Further rounds after the expected state give an unwanted ranking request time to
            // turn up before its absence is checked.
            for (int i = 0; i < 20; ++i) {
                t.app().http().wait(10);
                t.stepFrames(1);
            }
        } else {
            t.stepFrames(30);
            EXPECT_EQ(server.receivedCount(), 0u);
        }
        EXPECT_EQ(t.find("rank_layer")->isVisible(), c.panel);
        if (c.sync) {
            EXPECT_EQ(rankRequests(), 0);  // no ranking without a sync
        }
        if (c.text && *c.text) {
            EXPECT_EQ(rankText(), c.text);
        }
        if (c.text && !*c.text) {
            auto* list = t.find("rankList");
            ASSERT_NE(list, nullptr);
            auto* percent = dynamic_cast<eng::Label*>(t.find("percent"));
            ASSERT_NE(percent, nullptr);
            // The own score of 1000 against the first row's 2000. The second row's 1500 plays no
            // part.
            EXPECT_EQ(percent->getString(), "50%");
            EXPECT_FALSE(t.find("text_my_score")->isVisible());
            auto* bar = dynamic_cast<eng::Sprite*>(t.find("bar_my_score"));
            EXPECT_FLOAT_EQ(bar->getTextureRect().size.width, 228);
        }
        win->removeFromParent();
    }
}

TEST_F(rankFixture, ARankingReplyAfterTheScreenHasGoneDoesNothing) {
    server.script(serverProtocol::endpoint::rank, 1,
                  fake::cannedReply::ok({{"rankList", json::array()}}).after(std::chrono::milliseconds(300)));
    auto win = openWin(2, 1, 10);
    // Two requests mean that the sync is done and the ranking has been asked for, while its reply
    // is still held back for 300 ms.
    ASSERT_TRUE(until([&] { return server.receivedCount() >= 2u; }));
    win->removeFromParent();
    // Dropping the test's own reference as well keeps it from holding the screen alive when the
    // delayed reply comes.
    win.reset();
    for (int i = 0; i < 40; ++i) {
        t.app().http().wait(20);
        t.stepFrames(1);
    }
    EXPECT_EQ(t.find("rankList"), nullptr);
}

}  // namespace
