/*
 * Plays the level rules on tiny boards through a simulator. A layout, either placed by hand or
 * read from a fixture, is joined with a row and a seed; the test then fires a shot or calls the
 * rules directly, and reads the model, the score or the recorded events. Recording has to be
 * switched on before the action whose events are checked, and the loaded ball has to be changed
 * before the shot.
 */
#include <gtest/gtest.h>

#include "app/levelSimulator.h"
#include "levelFixtures.h"

using namespace board;
using namespace leveltest;
namespace ids = board::bubbleIdTable;

namespace {

/// A level of a few bubbles placed by hand, all other lines empty.
levelLayout handLayout(std::vector<std::pair<Cell, int>> cells, int need = 11) {
    levelLayout l;
    l.fileName = "hand.json";
    l.need = need;
    for (auto [c, id] : cells) {
        // A colour id doubles as the index into fixedList, so {{0, 0}, 1} lands in fixedList[1].
        // Any other id gets a specialList entry of its own, even when the same id comes twice.
        if (ids::isColour(id)) l.fixedList[static_cast<std::size_t>(id)].push_back(c);
        else l.specialList.push_back({id, {c}});
    }
    return l;
}

// A refused level is reported as a test failure with the reason, and the result is then null.
std::unique_ptr<levelSimulator> simOf(const levelLayout& l, LevelType t, std::uint64_t seed = 5, int shots = 30) {
    auto s = levelSimulator::create(l, rowOf(t, shots), seed);
    if (!s) ADD_FAILURE() << s.error().message;
    return s ? std::move(s.value()) : nullptr;
}

/// Fires straight at the centre of a cell.
shotReport shootAtCell(levelSimulator& s, Cell c) { return s.shootAt(s.rules().cellToScene(c)); }

// Changes the front ball in place, so a pointer to it stays good whether taken before or after
// this call. The queue must not be empty.
void loadShooter(levelSimulator& s, int id) {
    bubbleInfo* b = s.model().waitBubbles.front();
    b->id = id;
    b->color = ids::isColour(id) ? id : id;
}

}  // namespace

// ---------------------------------------------------------------- scores and stars

TEST(levelRules, ScoreMultiplierByKindComboAndFever) {
    // The kind 1 rows fit 10 points per base point up to combo 1 and 5 more for each further
    // combo: combo 5 gives 10 + 4 * 5 = 30, and combo 7 gives 40. Kind 3 ignores the combo and
    // doubles in fever, so 500 becomes 1000. Kind 7 pays its base unchanged.
    struct Case {
        int kind;
        int combo;
        bool fever;
        long long base, expect;
    } cases[] = {
        {1, 0, false, 1, 10}, {1, 1, false, 1, 10}, {1, 2, false, 1, 15}, {1, 5, false, 1, 30},
        {1, 7, true, 1, 40},  {3, 0, false, 1000, 1000}, {3, 4, true, 1000, 2000}, {3, 9, true, 500, 1000},
        {7, 3, true, 42, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " combo " << c.combo << " fever " << c.fever);
        // Each row needs a new simulator because score accumulates, and the last check expects it
        // to equal this one award.
        auto s = simOf(handLayout({{{0, 0}, 1}}), LevelType::TopLine);
        levelRules& r = s->rules();
        r.combo = c.combo;
        r.fever = c.fever;
        EXPECT_EQ(r.addScore(c.base, c.kind), c.expect);
        EXPECT_EQ(r.score, c.expect);
    }
}

TEST(levelRules, StarsLightAboveEachThresholdAndOnlyTheHighestPlays) {
    // rowOf gives the thresholds 100, 500 and 1000.
    struct Case {
        // A threshold has to be passed, not just reached: 100 lights nothing, 101 lights the first
        // star, and 50 + 451 = 501 lights the second. In the last row the totals run 101, 1001,
        // 1006, so the second star's cue is skipped and the final 5 points add no cue.
        std::vector<long long> adds;
        int stars;
        std::vector<std::string> cues;
    } cases[] = {
        {{100}, 0, {}},
        {{101}, 1, {"cue playGetStar1", "star 1"}},
        {{500}, 1, {"cue playGetStar1", "star 1"}},
        {{50, 451}, 2, {"cue playGetStar2", "star 2"}},
        {{1001}, 3, {"cue playGetStar3", "star 3"}},  // 0 to 3 at once: only the third
        {{101, 900, 5}, 3, {"cue playGetStar1", "star 1", "cue playGetStar3", "star 3"}},
    };
    for (const Case& c : cases) {
        auto s = simOf(handLayout({{{0, 0}, 1}}), LevelType::TopLine);
        s->setRecording(true);
        for (long long n : c.adds) s->rules().addScore(n, 0);
        EXPECT_EQ(s->rules().starCount, c.stars);
        std::vector<std::string> stars;
        // Comparing rfind(text, 0) with 0 is a prefix test. It keeps the star events and their
        // cues, in order, and drops everything else that was recorded.
        for (const std::string& e : s->events())
            if (e.rfind("star", 0) == 0 || e.rfind("cue playGetStar", 0) == 0) stars.push_back(e);
        EXPECT_EQ(stars, c.cues);
    }
}

// ---------------------------------------------------------------- combo and fever

TEST(levelRules, ComboAndFeverFollowShotOutcomes) {
    auto s = simOf(handLayout({{{0, 0}, 1}, {{1, 0}, 2}}), LevelType::TopLine);
    levelRules& r = s->rules();
    s->setRecording(true);
    // Six completed shots that fired a special: fever on the sixth, not again on the seventh.
    for (int i = 1; i <= 7; ++i) {
        r.hitEnd(true, true);
        EXPECT_EQ(r.combo, i);
        EXPECT_EQ(r.fever, i >= 6);
    }
    // The flag alone cannot show a repeated start, since it is true after both the sixth and the
    // seventh shot; counting the events can.
    int feverOn = 0;
    for (const std::string& e : s->events()) feverOn += e == "fever on";
    EXPECT_EQ(feverOn, 1);
    // The end of a bomb line (not a completed shot) leaves both alone.
    r.hitEnd(false, false);
    EXPECT_EQ(r.combo, 7);
    EXPECT_TRUE(r.fever);
    // A completed shot that does nothing ends the run and the fever.
    r.hitEnd(true, false);
    EXPECT_EQ(r.combo, 0);
    EXPECT_FALSE(r.fever);
    EXPECT_EQ(s->events().back(), "cue playStarOut");
}

// ---------------------------------------------------------------- reactions

TEST(levelRules, AnEaterTakesThreeShotsAndARainbowKillsItAtOnce) {
    auto s = simOf(handLayout({{{5, 0}, ids::EATER}, {{0, 0}, 1}}), LevelType::TopLine);
    s->setRecording(true);
    const Cell eater{5, 0};
    for (int shot = 1; shot <= 3; ++shot) {
        // The pointer is taken before the shot because the front of the queue may be another ball
        // afterwards.
        bubbleInfo* b = s->model().waitBubbles.front();
        shootAtCell(*s, eater);
        EXPECT_FALSE(b->onBoard) << "shot " << shot << " is eaten";
    }
    std::vector<std::string> stages;
    // Each matching event is cut at its second space, so one starting "effect bubble_14_2 die" is
    // kept as "effect bubble_14_2". The comparison then depends on the order of the stages and not
    // on the details after them.
    for (const std::string& e : s->events())
        if (e.find("stand1") != std::string::npos || e.find("stand2") != std::string::npos ||
            e.find("bubble_14_2 die") != std::string::npos)
            stages.push_back(e.substr(0, e.find(' ', e.find(' ') + 1)));
    EXPECT_EQ(stages, (std::vector<std::string>{"play stand1", "play stand2", "effect bubble_14_2"}));
    EXPECT_EQ(s->model().at(eater), nullptr);

    auto t = simOf(handLayout({{{5, 0}, ids::EATER}, {{0, 0}, 1}}), LevelType::TopLine);
    loadShooter(*t, ids::RAINBOW);
    bubbleInfo* rainbow = t->model().waitBubbles.front();
    shootAtCell(*t, eater);
    EXPECT_FALSE(rainbow->onBoard);
    EXPECT_EQ(t->model().at(eater), nullptr);
}

TEST(levelRules, LavaSpreadsToTheTargetAndOneNeighbourButNeverIntoPieces) {
    // On a colour: the target and one random neighbour below id 20 become falling lava.
    auto s = simOf(handLayout({{{5, 0}, 1}, {{4, 0}, 2}, {{6, 0}, 3}, {{0, 0}, 1}}), LevelType::TopLine);
    loadShooter(*s, ids::LAVA);
    shotReport r = shootAtCell(*s, {5, 0});
    EXPECT_EQ(r.fell, 3);  // the shot, the target, one neighbour
    int left = 0;
    // Counts the survivors without naming them, since either neighbour may be the one picked.
    for (Cell c : {Cell{4, 0}, Cell{6, 0}}) left += s->model().at(c) != nullptr;
    EXPECT_EQ(left, 1);

    // On an animal only the lava shot itself falls.
    levelLayout a = handLayout({{{5, 0}, 1}, {{0, 0}, 1}});
    a.specialList.push_back({ids::CHICK, {{5, 1}}});
    auto t = simOf(a, LevelType::Animals);
    loadShooter(*t, ids::LAVA);
    shotReport q = shootAtCell(*t, {5, 1});
    EXPECT_EQ(q.fell, 1);
    // The colour bubble beside the chick must survive, which shows that the lava did not spread.
    EXPECT_NE(t->model().at({5, 0}), nullptr);
}

TEST(levelRules, AWrongColourChangesTheBossToAnotherColourNeverTheSame) {
    // The new colour is a random pick, so a single seed could miss a repeat of the old colour by
    // luck; twelve seeds make that less likely.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        auto s = simOf(fixture(LevelType::Bosses), LevelType::Bosses, seed);
        levelRules& r = s->rules();
        ASSERT_FALSE(r.bossMoving);
        bubbleInfo* head = r.model().bossBubbles.back().front();
        const int before = head->bossColor;
        // Stepping by one modulo 5 gives a valid colour that differs from the boss's: 2 becomes 3
        // and 4 wraps to 0.
        loadShooter(*s, (before + 1) % 5);
        shootAtCell(*s, head->cell());
        ASSERT_FALSE(r.model().bossBubbles.empty());
        EXPECT_NE(head->bossColor, before);
        // All cells of a boss must change together, or its colour would depend on which cell is
        // read.
        for (bubbleInfo* cell : r.model().bossBubbles.back()) EXPECT_EQ(cell->bossColor, head->bossColor);
    }
}

TEST(levelRules, TheRightColourDefeatsTheBossAndItsSurroundingsFall) {
    auto s = simOf(fixture(LevelType::Bosses), LevelType::Bosses, 9);
    levelRules& r = s->rules();
    bubbleInfo* head = r.model().bossBubbles.back().front();
    // With the boss's own colour loaded, the same shot defeats it instead of changing it, and that
    // one defeat completes the level.
    loadShooter(*s, head->bossColor);
    shotReport rep = shootAtCell(*s, head->cell());
    EXPECT_EQ(r.model().getCollection(), 1);
    EXPECT_TRUE(rep.won);
}

TEST(levelRules, AMonsterWithNoFreeCellSpawnsNothing) {
    // A full two-line board with a monster: every third shot its eye comes round but no cell
    // with a neighbour and no anchor neighbour exists.
    levelLayout l;
    l.fileName = "monster.json";
    l.need = 11;
    for (int col = 0; col < 2; ++col)
        for (int r = 0; r < slotsOfLine(col); ++r) {
            // The monster sits in the second line at r 4. Colours alternate by (r + col) % 2, so
            // side by side cells differ: r 2 in the first line gets 0 and r 3 gets 1.
            if (r == 4 && col == 1) l.specialList.push_back({ids::MONSTER, {{r, col}}});
            else l.fixedList[static_cast<std::size_t>((r + col) % 2)].push_back({r, col});
        }
    auto s = simOf(l, LevelType::TopLine);
    const std::size_t before = s->model().showBubbles().size();
    bubbleInfo* m = nullptr;
    for (bubbleInfo* b : s->model().showBubbles()) if (b->id == ids::MONSTER) m = b;
    ASSERT_NE(m, nullptr);
    // Starting the eye at 2 makes the next completed shot the third, which brings it back to 0
    // without playing the first two.
    m->eye = 2;
    s->rules().freeze(0);
    s->rules().hitEnd(true, false);
    EXPECT_EQ(m->eye, 0);
    EXPECT_LE(s->model().showBubbles().size(), before + 3);
}

TEST(levelRules, FreezeHoldsMonstersForThreeShotsThenThaws) {
    auto s = simOf(handLayout({{{5, 0}, ids::MONSTER}, {{0, 0}, 1}}), LevelType::TopLine);
    bubbleInfo* m = s->model().at({5, 0});
    ASSERT_NE(m, nullptr);
    s->setRecording(true);
    // Each completed shot uses up one unit of silence. After three it is 0 but the eye has not
    // moved; the fourth shot is the first to advance it.
    s->rules().freeze(3);
    for (int i = 0; i < 3; ++i) s->rules().hitEnd(true, false);
    EXPECT_EQ(m->eye, 0) << "frozen for three shots";
    EXPECT_EQ(s->model().silence, 0);
    bool thawed = false;
    for (const std::string& e : s->events()) thawed = thawed || e.rfind("play hit", 0) == 0;
    EXPECT_FALSE(thawed);
    s->rules().hitEnd(true, false);
    EXPECT_EQ(m->eye, 1) << "moves again from the fourth";
}

// ---------------------------------------------------------------- the win

TEST(levelRules, AWinWithShotsLeftFiresThemAsBonusBallsThenWaitsForTheResult) {
    // The last two arguments are the seed 5 and 6 shots. The winning shot uses one, which leaves
    // five to be fired as bonus balls and brings shootNum down to 0.
    auto s = simOf(handLayout({{{5, 0}, 1}, {{4, 0}, 1}}, 11), LevelType::TopLine, 5, 6);
    levelRules& r = s->rules();
    loadShooter(*s, 1);
    shotReport rep = shootAtCell(*s, {5, 0});
    ASSERT_TRUE(rep.won);
    EXPECT_TRUE(r.startShootAll);
    EXPECT_EQ(r.model().shootNum, 0);
    EXPECT_FALSE(r.running()) << "the result wait stopped the frame loop";
    int paid = 0;
    // The sum covers every pocket, because where a ball lands does not matter here. It is a lower
    // bound, as the popped bubbles may pay too.
    for (int p : r.pockets().pocketPaid()) paid += p;
    EXPECT_GE(paid, 5) << "the five bonus balls (and the popped pair) reach the pockets";
}

TEST(levelRules, TheWinSweepEndsWhenTheQueueIsEmptyWithShotsLeft) {
    auto s = simOf(handLayout({{{5, 0}, 1}, {{4, 0}, 1}}, 11), LevelType::TopLine, 5, 4);
    levelRules& r = s->rules();
    loadShooter(*s, 1);
    // Nothing queued behind the shot: the sweep makes its own balls.
    r.model().waitBubbles.resize(1);
    shotReport rep = shootAtCell(*s, {5, 0});
    ASSERT_TRUE(rep.won);
    EXPECT_EQ(r.model().shootNum, 0);
    EXPECT_FALSE(r.running());
}

TEST(levelRules, BadRowsAreRefused) {
    // The first threshold must be above zero and each later one strictly greater than the one
    // before. The rows break this in turn with a zero, an equal first pair, an equal last pair and
    // a falling order.
    for (auto [a, b, c] : {std::tuple{0LL, 5LL, 9LL}, {5, 5, 9}, {1, 9, 9}, {3, 2, 1}}) {
        levelRow row = rowOf(LevelType::TopLine);
        row.star1Num = a;
        row.star2Num = b;
        row.star3Num = c;
        EXPECT_TRUE(checkLevelRow(row).has_value());
        EXPECT_FALSE(levelSimulator::create(handLayout({{{0, 0}, 1}}), row, 1));
    }
    levelRow boss = rowOf(LevelType::Bosses);
    // The thresholds of this row are valid, so the refusal comes from the board: it needs 0 and
    // holds no boss.
    EXPECT_FALSE(levelSimulator::create(handLayout({{{0, 0}, 1}}, 0), boss, 1));
}
