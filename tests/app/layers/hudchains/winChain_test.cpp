// The top HUD's win chain: the wiki card and its row, the save, story 3, the level reward and
// the result screen.
#include "hudFixture.h"

#include "app/layers/talkLayer.h"
#include "engine/base/Random.h"
#include "engine/scene/Label.h"

#include <map>
#include <nlohmann/json.hpp>

using hudtest::hud;
using strings = std::vector<std::string>;

namespace {

// Reads what was written to storage and not the record in memory. With exceptions turned off, text
// that does not parse gives a discarded value, so a caller that wants a clear failure checks
// is_object() first.
nlohmann::json storedRecord(hud& h) { return nlohmann::json::parse(h.t.keyValues().get("userInfo"), nullptr, false); }

/// The wiki card on the HUD, or null.
eng::Node* wikiCard(hud& h) { return h.top->tipLayer.get(); }

/// Taps one of the card's two buttons as a player would.
void tapCard(hud& h, const char* button) {
    h.run(20);  // past its opening
    ASSERT_NE(wikiCard(h), nullptr);
    ASSERT_TRUE(h.t.tap(button));
}

// Builds a wiki row whose text is its title plus a fixed ending, so a test can tell from the title
// what the text must be. A repeat of 1 marks a row meant for one sign, and 0 with sign 0 a row for
// everybody.
constellTipInfo row(int type, int repeat, int sign, const std::string& title) {
    return {type, repeat, sign, title, title + "的内容"};
}

}  // namespace

// Follows a win from the thresholds to storage and on to the result screen. A threshold must be
// passed, not just reached: with 1000, 2000 and 3000, a score of 2000 gives one star and 3001
// gives three. Under all of them, the stars already lit stay as they were.
TEST(hudWinChain, TheSaveWritesStarsScoreAndTheNextLevelAtOnce) {
    // In the level data, -1 is a level open but not won and 0 or more is the best star count. A
    // first win turns the next level's -2 into -1. Replays keep the better of old and new, so 3
    // stars and 2900 points survive a run of 1 star and 1500.
    struct saveCase {
        const char* what;
        int level, dataBefore, nextBefore;
        long long scoreBefore, score;
        int starsSeen;  ///< what setScore had lit
        bool unlimitedHour;
        int stars;
        bool first;
        int dataAfter, nextAfter;
        long long scoreAfter;
    } cases[] = {
        {"first win exactly at the second threshold: one star", 5, -1, -2, 0, 2000, 1, false, 1, true, 1, -1, 2000},
        {"first win one point over the top: three stars", 5, -1, -2, 0, 3001, 2, false, 3, true, 3, -1, 3001},
        {"first win under every threshold keeps what was lit", 5, -1, -2, 0, 500, 0, false, 0, true, 0, -1, 500},
        {"replay with fewer stars keeps the best", 5, 3, -1, 2900, 1500, 1, false, 1, false, 3, -1, 2900},
        {"replay with more stars and score", 5, 1, -1, 1200, 2600, 2, false, 2, false, 2, -1, 2600},
        {"first win during the unlimited hour is stored all the same", 7, -1, -2, 0, 2100, 2, true, 2, true, 2, -1, 2100},
        {"first win of the last level opens nothing further", LEVEL_MAX, -1, 0, 0, 1200, 1, false, 1, true, 1, 0, 1200},
    };
    for (const saveCase& c : cases) {
        SCOPED_TRACE(c.what);
        hud h;
        h.answerPopups();
        userData& u = h.store();
        // start() fills in the level data itself, so the row's own values are written after it and
        // replace what it made.
        mainTopLayer& top = h.start(c.level, c.dataBefore == -1);
        ::userInfo& rec = u.userInfo;
        rec.levelData[c.level] = c.dataBefore;
        // The last level has no entry after it to prepare, and the stored record is read under the
        // same condition further down.
        if (c.level < LEVEL_MAX) rec.levelData[c.level + 1] = c.nextBefore;
        rec.levelScore[c.level] = c.scoreBefore;
        rec.levelLoseCount[c.level] = 4;
        if (c.unlimitedHour) rec.engOverTime = h.t.clock().now() + 3000;
        // A reward would put its notice between the save and the result screen, so the row is
        // removed to keep the chain short.
        u.tables.levelReward.erase(10000 + c.level);
        top.score1 = 1000;
        top.score2 = 2000;
        top.score3 = 3000;
        top.score = c.score;
        // This is what had been lit during play, and the win may raise it: the row with 3001
        // points starts from 2 and ends with 3.
        top.starCount = c.starsSeen;

        top.showGameWin();
        // Nothing is written while the card is up.
        EXPECT_EQ(rec.levelLoseCount[c.level], 4);
        tapCard(h, "but_buy");
        h.run(60);

        EXPECT_EQ(top.starCount, c.stars);
        EXPECT_EQ(top.firstPass, c.first);
        const nlohmann::json stored = storedRecord(h);
        ASSERT_TRUE(stored.is_object());
        // The stored lists count from zero while the record in memory is indexed by level number.
        // Level 5 is therefore stored at index 4, and index 5 holds level 6, the next level.
        EXPECT_EQ(stored["levelData"][c.level - 1].get<int>(), c.dataAfter);
        if (c.level < LEVEL_MAX) {
            EXPECT_EQ(stored["levelData"][c.level].get<int>(), c.nextAfter);
        }
        EXPECT_EQ(stored["levelScore"][c.level - 1].get<long long>(), c.scoreAfter);
        EXPECT_EQ(stored["levelLoseCount"][c.level - 1].get<int>(), 0);

        const auto* result = h.popups().last("winLayer");
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->z, zOrder::END_OF_LEVEL_DIALOG);
        // The result screen gets this run's figures and not the stored best. In the replay with
        // 1500 points it is given 1500, while storage keeps 2900.
        EXPECT_EQ(result->args["starCount"].get<int>(), c.stars);
        EXPECT_EQ(result->args["score"].get<long long>(), c.score);
        EXPECT_EQ(result->args["firstPass"].get<bool>(), c.first);
        EXPECT_EQ(h.popups().count("winLayer"), 1);
    }
}

// The order matters: the item is granted and stored before the notice opens, so a game closed
// while the notice is up does not lose it. Replays pass over both the story and the reward, even
// where the tables hold them.
TEST(hudWinChain, AFirstWinTellsStoryThreeAndGrantsTheRewardBeforeTheResult) {
    struct rewardCase {
        const char* what;
        bool first, story, reward;
        strings popups;
    } cases[] = {
        {"first win with a story and a reward", true, true, true, {"talkLayer", "levelRewardLayer", "winLayer"}},
        {"first win with a reward only", true, false, true, {"levelRewardLayer", "winLayer"}},
        {"first win with neither", true, false, false, {"winLayer"}},
        {"a replay has neither", false, true, true, {"winLayer"}},
    };
    for (const rewardCase& c : cases) {
        SCOPED_TRACE(c.what);
        hud h;
        // The player waits a second on each popup.
        h.answerPopups(60);
        userData& u = h.store();
        if (c.story) h.story(12, 3, {{"星神：你解救了巨蟹座！", 0}});
        // Rewards are keyed by 10000 plus the level, so level 12 is found at 10012.
        if (c.reward) u.tables.levelReward[10012] = {10012, 10005};
        else u.tables.levelReward.erase(10012);
        // Neither the item nor its flag may be present beforehand, or the checks for 1 after the
        // grant would prove nothing. Item 10005 has its flag at index 4, which is stored under the
        // name getItem5.
        u.userInfo.userProp.erase("10005");
        u.userInfo.getItem[4] = 0;
        mainTopLayer& top = h.start(12, c.first);
        top.score = 100;
        top.showGameWin();
        tapCard(h, "but_close");
        // Each popup stays up for 60 ticks. With a story, 62 ticks see it closed and the next
        // popup opened; without one, 2 are enough. Either way the notice is still waiting when it
        // is examined.
        h.run(c.story ? 62 : 2);
        if (c.reward && c.first) {
            // The notice is up: the magma ball is granted and its tutorial flag set already.
            ASSERT_EQ(h.popups().count("levelRewardLayer"), 1);
            EXPECT_EQ(u.getPorpNum(10005), 1);
            EXPECT_EQ(u.userInfo.getItem[4], 1);
            EXPECT_EQ(storedRecord(h)["getItem5"], 1) << "the flag is stored with the grant";
            const auto* notice = h.popups().last("levelRewardLayer");
            EXPECT_EQ(notice->z, zOrder::END_OF_LEVEL_DIALOG);
            EXPECT_EQ(notice->args["title"], u.getPropInfos(10005)->propName);
            EXPECT_EQ(h.popups().count("winLayer"), 0) << "the result waits for OK";
        }
        h.run(200);
        EXPECT_EQ(h.opened(), c.popups);
        // Rows that tell no story have no talk on record, and last() then gives null.
        if (const auto* talk = h.popups().last("talkLayer")) {
            EXPECT_EQ(talk->z, zOrder::STORY_DIALOG);
        }
        // The replay row does have a reward in the tables, so a count of 0 shows that it was
        // passed over.
        if (!c.first) {
            EXPECT_EQ(u.getPorpNum(10005), 0);
        }
    }
}

// Three ways to save twice are tried: a second win report while the card is up, the other button
// straight after the first, and a direct call to the step behind the buttons. One result screen at
// the end means that just one of them went through.
TEST(hudWinChain, TheCardSavesOnceWhateverIsTapped) {
    hud h;
    h.answerPopups();
    mainTopLayer& top = h.start(4, true);
    top.score = 10;
    top.showGameWin();
    top.showGameWin();  // the host's second report puts up no second card
    h.run(20);
    int cards = 0;
    for (auto& child : top.getChildren()) cards += child->getName() == "ui_w_wiki" ? 1 : 0;
    EXPECT_EQ(cards, 1);
    ASSERT_TRUE(h.t.tap("but_buy"));
    // The first tap may already have taken the card away, so this button is tapped only if it can
    // still be found.
    if (eng::Node* close = h.t.find("but_close")) h.t.tap(close);  // the other button while the card goes
    top.showGameWin2();
    h.run(60);
    EXPECT_EQ(h.popups().count("winLayer"), 1);
    EXPECT_EQ(wikiCard(h), nullptr);
    EXPECT_EQ(h.t.find("ui_w_wiki"), nullptr) << "the card is gone";
}

// wikiRowOf() works from the table it is given, so a small handmade one can cover each fallback.
// Types count from 1 and the lists from 0, which puts type 4 in constelltip[3].
TEST(hudWinChain, TheWikiRowForTheTypeAndTheSign) {
    configTables t;
    for (int sign = 1; sign <= 12; ++sign) t.constelltip[0].push_back(row(1, 1, sign, "星座" + std::to_string(sign)));
    for (int i = 1; i <= 3; ++i) t.constelltip[1].push_back(row(2, 0, 0, "通用" + std::to_string(i)));
    // Type 3 has no rows; type 4 is per-sign with a row for sign 5 only.
    t.constelltip[3].push_back(row(4, 1, 5, "只有狮子"));

    struct rowCase {
        const char* what;
        int type;
        std::optional<int> sign;
        std::string title;  ///< "" for any of type 2's rows
    } cases[] = {
        {"a per-sign type gives the player's sign", 1, 7, "星座7"},
        {"a per-sign type with the sign's own row", 4, 5, "只有狮子"},
        {"a per-sign type without a row for the sign: a card for everybody", 4, 7, ""},
        {"no sign chosen yet: a card for everybody", 1, std::nullopt, ""},
        {"a type with no rows: a card for everybody", 3, 2, ""},
        {"a type out of range: a card for everybody", 83, 2, ""},
        {"a general type: one of its rows", 2, 9, ""},
    };
    // A fixed seed makes the draws the same on every run, so the count of each row below cannot
    // pass one day and fail the next.
    eng::Random random(7);
    for (const rowCase& c : cases) {
        SCOPED_TRACE(c.what);
        const constellTipInfo* r = mainTopLayer::wikiRowOf(t, c.type, c.sign, random);
        ASSERT_NE(r, nullptr);
        if (!c.title.empty()) {
            EXPECT_EQ(r->title, c.title);
        } else {
            // Type 2 holds the only general rows in this table, so a card for everybody can be
            // recognised by its type.
            EXPECT_EQ(r->tipType, 2);
        }
    }
    // A general type's rows come up evenly.
    std::map<std::string, int> seen;
    for (int i = 0; i < 600; ++i) ++seen[mainTopLayer::wikiRowOf(t, 2, 1, random)->title];
    ASSERT_EQ(seen.size(), 3u);
    // With 600 draws over three rows the mean is 200 each. The bound of 140 allows for chance but
    // catches a row that is favoured or left out.
    for (const auto& [title, n] : seen) EXPECT_GT(n, 140) << title;

    // Only per-sign rows and no sign: still a card; an empty table: none.
    configTables signsOnly;
    signsOnly.constelltip[0] = t.constelltip[0];
    // With no general row to fall back on, a player without a sign is still given one of the
    // per-sign rows. Only a table with no rows at all gives null.
    EXPECT_NE(mainTopLayer::wikiRowOf(signsOnly, 5, std::nullopt, random), nullptr);
    EXPECT_EQ(mainTopLayer::wikiRowOf(configTables{}, 5, 3, random), nullptr);
}

// Runs over the game's own tables, so a gap in the data fails here and not in front of a player.
// Sign 0 in the loop stands for a player who has not chosen one.
TEST(hudWinChain, EveryShippedTypeGivesEveryPlayerACard) {
    hud h;
    const configTables& t = h.store().tables;
    eng::Random random(3);
    for (int type = 1; type <= CONSTELL_TIP_TYPES; ++type) {
        for (int sign = 0; sign <= 12; ++sign) {
            const std::optional<int> s = sign ? std::optional<int>(sign) : std::nullopt;
            const constellTipInfo* r = mainTopLayer::wikiRowOf(t, type, s, random);
            ASSERT_NE(r, nullptr) << type << " " << sign;
            // The first row speaks for its whole type, which relies on each list having at least
            // one row and on per-sign and general rows not being mixed in a list.
            const bool perSign = t.constelltip[static_cast<std::size_t>(type - 1)].front().isrepeat == 1;
            if (perSign && s) {
                EXPECT_EQ(r->tipType, type);
                EXPECT_EQ(r->constell, sign);
            }
            if (perSign && !s) {
                EXPECT_EQ(r->isrepeat, 0) << "a player without a sign gets a card for everybody";
            }
        }
    }
}

// The card is also the way to the save, so it has to open even with nothing to show and then falls
// back on a general title. A score of 10 is below the lowest threshold of 100, so the win is
// stored as 0 stars, which still replaces the -1 of a level not yet won.
TEST(hudWinChain, AnEmptyWikiTableStillShowsTheCardAndSaves) {
    hud h;
    h.answerPopups();
    for (auto& list : h.store().tables.constelltip) list.clear();
    mainTopLayer& top = h.start(9, true);
    top.score1 = 100;
    top.score2 = 200;
    top.score3 = 300;
    top.score = 10;
    top.showGameWin();
    h.run(20);
    auto* title = h.t.find<eng::Label>("content_title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "星座百科");
    ASSERT_TRUE(h.t.tap("but_close"));
    h.run(60);
    EXPECT_EQ(h.store().userInfo.levelData[9], 0);
    EXPECT_EQ(h.popups().count("winLayer"), 1);
}

TEST(hudWinChain, TheCardShowsThePlayersSignAndTheScorePanelGoes) {
    hud h;
    h.answerPopups();
    h.store().userInfo.constell = 5;
    h.store().tables.constelltip[0] = {row(1, 1, 5, "狮子座·神话")};
    // Every type gets the same single row, so the title is known whichever type the card picks.
    // The index counts from 0 and the type from 1, hence the added one.
    for (std::size_t i = 1; i < h.store().tables.constelltip.size(); ++i) h.store().tables.constelltip[i] = {row(static_cast<int>(i) + 1, 1, 5, "狮子座·神话")};
    mainTopLayer& top = h.start(3, false);
    auto panel = eng::Node::create();
    top.addChild(panel, zOrder::HUD_SCORE_PANEL);
    top.score_end_layer = panel;
    top.showGameWin();
    h.run(20);
    // The test still holds the panel, so it outlives its removal and its parent can be asked for.
    EXPECT_EQ(panel->getParent(), nullptr) << "the score panel is removed";
    EXPECT_EQ(h.t.find<eng::Label>("content_title")->getString(), "狮子座·神话");
    EXPECT_EQ(h.t.find<eng::Label>("content_text")->getString(), "狮子座·神话的内容");
}

// A player taps through a whole first play of level 21 and its win: every popup is the real
// one and every touch goes through the dispatcher.
TEST(hudChains, APlayerTapsThroughTheStartAndTheWin) {
    // No answerPopups() here, so the real popups open and the chain moves on only when something
    // is touched. run() still plays the host's part.
    hud h;
    userData& u = h.store();
    h.story(21, 2, {{"星神：前面就是射手座的宫殿。", 0}, {"星神：用火球烧出一条路吧！", 0}});
    h.story(21, 3, {{"星神：射手座得救了！", 0}});
    u.tables.levelReward[10021] = {10021, 10002};
    mainTopLayer& top = h.start(21, true);
    top.freeSkill1 = 1;
    // A point away from any particular button, for popups that close on a touch anywhere. The
    // ticks afterwards let one popup go and the next one open.
    auto tapAnywhere = [&h] {
        h.t.touch(eng::TouchPhase::Began, 320, 200);
        h.t.touch(eng::TouchPhase::Ended, 320, 200);
        h.run(20);
    };
    auto tapAt = [&h](float x, float y) {
        h.t.touch(eng::TouchPhase::Began, x, y);
        h.t.touch(eng::TouchPhase::Ended, x, y);
        h.run(20);
    };

    top.showStory2();
    h.run(20);
    tapAnywhere();  // the story's first line
    EXPECT_EQ(h.popups().count("goalInfoLayer"), 0);
    tapAnywhere();  // its last line
    ASSERT_EQ(h.popups().count("goalInfoLayer"), 1);
    tapAnywhere();  // the goal
    ASSERT_EQ(h.popups().count("startGiftLayer"), 1);
    tapAnywhere();  // the day's gift
    ASSERT_TRUE(h.t.stepUntil([&] { return h.popups().count("guideLayer") == 1; }, 300));
    h.run(20);
    EXPECT_TRUE(h.host->called("hostSetCanmove(true)")) << "aiming comes back under the first hand";
    const auto* first = h.popups().last("guideLayer");
    const float x = first->args["x"], y = first->args["y"];
    // The hand takes touches up to 45 units to the side: at 46 nothing happens, and at 45 the
    // second hand appears.
    tapAt(x + 46, y);  // beside the hand: nothing
    EXPECT_EQ(h.popups().count("guideLayer"), 1);
    tapAt(x + 45, y);
    ASSERT_EQ(h.popups().count("guideLayer"), 2);
    const auto* second = h.popups().last("guideLayer");
    tapAt(second->args["x"], second->args["y"]);
    // Aiming stops 0.1 s after the second touch and comes back 1.5 s later, 96 ticks together, so
    // 100 see the chain through to play.
    h.run(100);
    EXPECT_EQ(h.host->calls, (strings{"hostSetShowWaiteBubble()", "hostShowBossFirstEnter()", "hostSetCanmove(true)",
                                      "hostSetCanmove(false)", "hostSetCanmove(true)", "hostSetCanSwap(true)",
                                      "hostSetSoundEnable(true)"}));

    // The win: the card, the save, story 3, the reward notice, then the result screen.
    h.popups().answer("winLayer", [](popupRequest&) -> std::shared_ptr<eng::Node> { return nullptr; });
    // The result screen is only recorded and no node is built for it, so the test ends there
    // instead of going on into the next level.
    top.score1 = 1000;
    top.score2 = 2000;
    top.score3 = 3000;
    // 2500 lies between the second threshold and the third, which gives the two stars expected in
    // the record and on the result screen.
    top.score = 2500;
    top.showGameWin();
    h.run(20);
    ASSERT_TRUE(h.t.tap("but_close"));
    h.run(20);
    EXPECT_EQ(u.userInfo.levelData[21], 2);
    EXPECT_EQ(u.userInfo.levelData[22], -1);
    // The record is not cleared between the start and the win, so this counts the opening story's
    // popup as well as story 3.
    ASSERT_EQ(h.popups().count("talkLayer"), 2);
    tapAnywhere();  // story 3
    ASSERT_EQ(h.popups().count("levelRewardLayer"), 1);
    EXPECT_EQ(u.getPorpNum(10002), 1);
    EXPECT_EQ(h.popups().count("winLayer"), 0);
    ASSERT_TRUE(h.t.tap("but_buy"));  // the notice's OK
    h.run(20);
    ASSERT_EQ(h.popups().count("winLayer"), 1);
    const auto* result = h.popups().last("winLayer");
    EXPECT_EQ(result->args["starCount"], 2);
    EXPECT_EQ(result->args["firstPass"], true);
}
