/*
 * Builds boards from JSON fixtures, board text and layouts made in memory, then checks what
 * construction produced and how board queries and the shooter queue answer. Construction takes its
 * random colours from the scripted source in Fakes, so a test sets the script before the step that
 * draws and can afterwards read which ranges were asked for. The ports are raw pointers into the
 * Fakes object, so it is declared ahead of the board and outlives it. In a Cell the first number,
 * row, is the slot within a line and the second, col, is the line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/testFiles.h"
#include "boardText.h"

using namespace board;
using namespace boardtest;
namespace ids = bubbleIdTable;

namespace {

// Finds the fixture beside this source file through __FILE__, so the source tree must be reachable
// when the tests run. A layout that does not parse marks the test failed but does not stop it: the
// caller goes on with a default layout.
levelLayout fixtureLayout(const std::string& name, LevelType type) {
    auto r = parseLevelLayout(test::readFile(std::filesystem::path(__FILE__).parent_path() / "fixtures" / name), name,
                              type);
    // gtest evaluates the streamed operand only when the check fails, so error() is not called on
    // a good result.
    EXPECT_TRUE(r.ok()) << r.error().message;
    return r.ok() ? r.value() : levelLayout{};
}

}  // namespace

TEST(BoardText, RoundTripsThroughTheRealConstruction) {
    Fakes f;
    const char* text = R"(
R Y B G P L X I ? M E
 K . . C . . . . r
. . . . D . . . . . .
 . . . + + . . . . .
)";
    auto b = makeBoard(text, f, LevelType::Animals);
    ASSERT_TRUE(b);
    EXPECT_EQ(boardToText(*b), normalise(text));
    ASSERT_TRUE(b->at({8, 1}));
    EXPECT_EQ(b->at({8, 1})->id, ids::WANDERER);
    EXPECT_EQ(b->at({8, 1})->color, 0);
}

TEST(BoardConstruction, FillsListsInOrderWithTheirRandomDraws) {
    Fakes f;
    // groud: random(2) -> 2 picks colour 2; pure: random(5) -> 4, 1 are colours 3 and 0;
    // wanderer draws random(5) -> 5, colour 4.
    f.random.script = {2, 4, 1, 5};
    auto made = Board::create(fixtureLayout("topline_small.json", LevelType::TopLine), {}, f.ports());
    ASSERT_TRUE(made.ok()) << made.error().message;
    Board& b = *made.value();
    // Pins the number and order of the draws as well as their ranges. One more draw inside
    // construction would hand each later scripted answer to the wrong bubble.
    EXPECT_EQ(f.random.asked, (std::vector<int>{2, 5, 5, 5}));
    EXPECT_EQ(b.at({8, 0})->id, 2);
    EXPECT_EQ(b.at({10, 0})->color, 2);
    EXPECT_EQ(b.at({6, 0})->id, 3);
    EXPECT_EQ(b.at({7, 0})->id, 0);
    EXPECT_EQ(b.at({4, 1})->color, 4);
    EXPECT_EQ(b.at({4, 1})->id, ids::WANDERER);
    // Board order: groud cells first, specials last.
    EXPECT_EQ(b.showBubbles().front()->cell(), (Cell{8, 0}));
    EXPECT_EQ(b.showBubbles().back()->cell(), (Cell{4, 1}));
    EXPECT_EQ(b.levelNeed, 3);
    EXPECT_EQ(b.shootNum, 30);
    ASSERT_EQ(b.collection.size(), 11u);  // line 0 is full: nothing done yet
    EXPECT_EQ(b.getCollection(), 0);
    EXPECT_EQ(b.maxCol(), 1);
}

TEST(BoardConstruction, PiecesGetExtraCellsGroupsAndGoals) {
    Fakes f;
    auto made = Board::create(fixtureLayout("animals_small.json", LevelType::Animals),
                              {.levelType = LevelType::Animals}, f.ports());
    ASSERT_TRUE(made.ok()) << made.error().message;
    Board& b = *made.value();
    EXPECT_EQ(b.collection, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(b.levelNeed, 3);  // the pieces, whatever "need" says
    ASSERT_EQ(b.animalBubbles.size(), 3u);
    EXPECT_EQ(b.animalBubbles[1].size(), 3u);  // dog
    EXPECT_EQ(b.animalBubbles[2].size(), 7u);  // eagle
    // The head stands first in the piece's own list, although the board order checked below puts
    // its extra cells ahead of it.
    const bubbleInfo* dog = b.animalBubbles[1][0];
    EXPECT_FALSE(dog->shadow);
    // Groups run one ahead of the index here: the dog sits at animalBubbles[1] and has group 2.
    EXPECT_EQ(dog->group, 2);
    EXPECT_EQ(dog->color, -1);
    for (const bubbleInfo* x : b.animalBubbles[1]) {
        EXPECT_EQ(x->id, ids::DOG);
        EXPECT_EQ(x->group, 2);
    }
    EXPECT_TRUE(b.at({5, 2})->shadow);
    EXPECT_TRUE(b.at({6, 2})->shadow);
    // Extra cells come before their head in board order.
    auto& show = b.showBubbles();
    // A bubble that is not on the board gets position show.size(), behind every real one.
    auto pos = [&](const bubbleInfo* x) { return std::find(show.begin(), show.end(), x) - show.begin(); };
    EXPECT_LT(pos(b.at({5, 2})), pos(dog));
    EXPECT_FALSE(b.checkWin());
}

TEST(BoardConstruction, BossesStartInactive) {
    Fakes f;
    auto made = Board::create(fixtureLayout("bosses_small.json", LevelType::Bosses),
                              {.levelType = LevelType::Bosses}, f.ports());
    ASSERT_TRUE(made.ok()) << made.error().message;
    Board& b = *made.value();
    EXPECT_EQ(b.levelNeed, 2);
    ASSERT_EQ(b.bossBubbles.size(), 2u);
    EXPECT_EQ(b.bossBubbles[1].size(), 7u);
    // The colour is kept on each of the boss's cells, not only on the head, so all seven must
    // start at -1, the value for a boss not yet active.
    for (const bubbleInfo* x : b.bossBubbles[1]) {
        EXPECT_EQ(x->bossColor, -1);
        EXPECT_EQ(x->group, 2);
    }
}

TEST(BoardConstruction, WheelTurnsTheGodIntoThePivot) {
    Fakes f;
    auto made = Board::create(fixtureLayout("wheel_small.json", LevelType::Wheel), {.levelType = LevelType::Wheel},
                              f.ports());
    ASSERT_TRUE(made.ok()) << made.error().message;
    Board& b = *made.value();
    const bubbleInfo* god = b.at({5, 5});
    ASSERT_TRUE(god);
    EXPECT_EQ(god->id, ids::GOD);
    EXPECT_EQ(b.collection, (std::vector<int>{0}));
    EXPECT_EQ(b.levelNeed, 1);
    // The offset is the god's position minus that of cell (5, 5), so a god standing on (5, 5)
    // leaves nothing to shift.
    EXPECT_DOUBLE_EQ(b.offx, 0);
    EXPECT_DOUBLE_EQ(b.offy, 0);
}

TEST(BoardConstruction, WheelOffsetsKeepScreenPositions) {
    Fakes f;
    auto b = makeBoard(R"(
. . . . . . .
 . . . . . .
. . . . . . R
 . . . . . G C
)",
                       f, LevelType::Wheel);
    ASSERT_TRUE(b);
    // God at (6, 3): the pivot moves onto it.
    Point god = getPosByRowAndCol(6, 3), c55 = getPosByRowAndCol(5, 5);
    EXPECT_DOUBLE_EQ(b->offx, god.x - c55.x);
    EXPECT_DOUBLE_EQ(b->offy, god.y - c55.y);
    // Moving the pivot shifts the rest position by the offset and the cell centres by its
    // opposite. With no rotation the two must cancel, giving the same screen points as unshifted
    // cells in a frame resting at (349, 768).
    GridFrame moved{b->gridRestPos(), 0};
    GridFrame plain{{320 + 29, 568 + 200}, 0};
    // Cell (0, 0) is empty in this text: a centre depends on the geometry alone, not on a bubble
    // being there.
    for (Cell c : {Cell{6, 2}, Cell{5, 3}, Cell{0, 0}}) {
        Point a = moved.toScreen(b->cellCentre(c));
        Point e = plain.toScreen(getPosByRowAndCol(c.row, c.col));
        EXPECT_NEAR(a.x, e.x, 1e-9);
        EXPECT_NEAR(a.y, e.y, 1e-9);
    }
    // The god's centre is the pivot, give or take the (5,5) cell's own offset from the origin.
    Point gs = moved.toScreen(b->cellCentre({6, 3}));
    EXPECT_NEAR(gs.x, b->gridRestPos().x - 1, 1e-9);
    EXPECT_NEAR(gs.y, b->gridRestPos().y - 0.14, 1e-6);
}

TEST(BoardQueries, EmptyBoardAnswers) {
    Fakes f;
    auto b = makeBoard("R", f);
    ASSERT_TRUE(b);
    b->removeShowBubbleByRowAndCol(0, 0);
    // With no colour left the answer is all five colours rather than an empty list, so a draw over
    // it still has something to pick from.
    EXPECT_EQ(b->getColorMax(), (std::vector<int>{0, 1, 2, 3, 4}));
    // The two similar names are not interchangeable: on an empty board getColMax gives 1 and
    // maxCol gives 0.
    EXPECT_EQ(b->getColMax(), 1);
    EXPECT_EQ(b->maxCol(), 0);
    EXPECT_FALSE(b->getNullPos());
    EXPECT_TRUE(b->checkWin());
}

TEST(BoardQueries, ColoursInBoardOrderAndTheActiveBoss) {
    Fakes f;
    auto b = makeBoard(R"(
G . B G . . . . . . .
 . . . . . . . . . .
. . . O . . . . . . .
 . . + + . . . . . .
)",
                       f, LevelType::Bosses);
    ASSERT_TRUE(b);
    // Board order: the text builder lists colours by colour, so blue comes first.
    EXPECT_EQ(b->getColorMax(), (std::vector<int>{2, 3}));
    // At -1 the boss added no colour above. Once its three cells carry 4, that colour appears a
    // single time, after those of the ordinary bubbles.
    for (bubbleInfo* x : b->bossBubbles[0]) x->bossColor = 4;
    EXPECT_EQ(b->getColorMax(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(b->getColMax(), 4);
}

TEST(ShooterQueue, DrawsAColourStillOnTheBoard) {
    Fakes f;
    auto b = makeBoard("P . B", f);
    ASSERT_TRUE(b);
    f.random.script = {2};  // of {blue, purple}
    bubbleInfo& w = b->createWaitBubble(std::nullopt, false);
    // Blue (2) is listed before purple (4) although P stands first in the text, so a draw of 2
    // takes the second entry, 4.
    EXPECT_EQ(w.id, 4);
    EXPECT_EQ(w.color, 4);
    EXPECT_EQ(w.row, -1);
    EXPECT_EQ(f.random.asked.back(), 2);
    bubbleInfo& lava = b->createWaitBubble(ids::LAVA, true);
    EXPECT_TRUE(lava.mustFall);
    ASSERT_EQ(b->waitBubbles.size(), 2u);
    // Created second but with true, the lava goes to the front of the queue, ahead of the bubble
    // already waiting.
    EXPECT_EQ(b->waitBubbles[0], &lava);
    EXPECT_EQ(f.view.log, (std::vector<std::string>{"sprite 4", "sprite 52"}));
}

TEST(ShooterQueue, EasyModeTakesTheHighestClearableSlotTheQueueLacks) {
    Fakes f;
    // Lowest bubble per slot: R, B, B, Y (alone, not a candidate), G, G.
    const char* text = R"(
R . . . B . Y . G . .
 R . . B . . . G . .
)";
    BoardSetup easy;
    easy.easyModel = true;
    auto b = makeBoard(text, f, LevelType::TopLine, easy);
    ASSERT_TRUE(b);
    BubbleList cands = b->getCanCleans();
    std::vector<Cell> cells;
    for (auto* c : cands) cells.push_back(c->cell());
    // One cell per slot, in slot order: (0, 0) is missing because (0, 1) hangs below it, and the
    // yellow at (6, 0) because it has no partner.
    EXPECT_EQ(cells, (std::vector<Cell>{{0, 1}, {3, 1}, {4, 0}, {7, 1}, {8, 0}}));
    f.random.fallback = 1;  // the random pick would be red
    EXPECT_EQ(b->createWaitBubble(std::nullopt, false).id, 3);  // green, slot 8
    // With green queued, slots 8 and 7 are both passed over and slot 4 is the next highest. The
    // call after this passes over slots 4 and 3 as well and reaches slot 0.
    EXPECT_EQ(b->createWaitBubble(std::nullopt, false).id, 2);  // green queued: blue, slot 4
    EXPECT_EQ(b->createWaitBubble(std::nullopt, false).id, 0);  // then red
    // Every candidate colour queued: the random colour stands.
    f.random.script = {2};
    // The second of the board's colours 0, 1, 2, 3 is yellow, which can be drawn here even though
    // it was no candidate.
    EXPECT_EQ(b->createWaitBubble(std::nullopt, false).id, 1);
}

TEST(BoardQueries, NineLineWindowAndFreeCells) {
    Fakes f;
    std::string text;
    for (int l = 0; l < 12; ++l) text += (l % 2 ? " R\n" : "R\n");
    auto b = makeBoard(text, f);
    ASSERT_TRUE(b);
    BubbleList vis = b->getVisibleBubbles();
    ASSERT_EQ(vis.size(), 9u);
    // The lowest line is 11, so a window of nine begins at 11 - 9 + 1 = 3.
    EXPECT_EQ(vis.front()->col, 3);
    EXPECT_EQ(vis.back()->col, 11);
    // Free cells: next to the column, in the window, never slot 10, never by line 0.
    f.random.fallback = 1;
    auto cell = b->getNullPos();
    ASSERT_TRUE(cell);
    EXPECT_EQ(*cell, (Cell{1, 3}));  // slot 0 is full; slot 1 from the window's top line
}

TEST(BoardQueries, NullPosSkipsCellsNextToAnAnchorAndSlotTen) {
    Fakes f;
    // Only free cells touching a bubble are (9,1)-ish around line 0's slot 10 and line 1.
    auto b = makeBoard(R"(
. . . . . . . . . . R
 . . . . . . . . . R
. . . . . . . . . . R
)",
                       f);
    ASSERT_TRUE(b);
    std::vector<Cell> offered;
    // The fake clamps k to the number asked for, so once k passes the count of free cells the last
    // one is simply offered again.
    for (int k = 1; k <= 10; ++k) {
        f.random.script = {k};
        if (auto c = b->getNullPos()) offered.push_back(*c);
    }
    for (Cell c : offered) {
        EXPECT_NE(c.row, 10);
        // For example (9, 0) touches the anchor at (10, 0) and must not be offered, while (8, 1)
        // touches only (8, 0) and (9, 0) above it.
        EXPECT_FALSE(areNeighbours(c, {10, 0})) << c.row << "," << c.col;
    }
    // Without this the loop above would pass on an empty list.
    EXPECT_FALSE(offered.empty());
}

TEST(BoardConstruction, OnTheWheelEveryGodCountsAndTheLastSetsThePivot) {
    Fakes f;
    levelLayout l;
    l.fileName = "gods.json";
    l.fixedList[0] = {{4, 5}};
    // Each entry pairs an id with its cells. The order matters: (7, 3) comes last and sets the
    // pivot, whereas (5, 5) would have given offsets of 0.
    l.specialList = {{20, {{5, 5}}}, {20, {{7, 3}}}};
    auto made = Board::create(l, {.levelType = LevelType::Wheel}, f.ports());
    ASSERT_TRUE(made.ok()) << made.error().message;
    Board& b = *made.value();
    EXPECT_EQ(b.at({5, 5})->id, ids::GOD);
    EXPECT_EQ(b.at({7, 3})->id, ids::GOD);
    EXPECT_EQ(b.collection, (std::vector<int>{0}));  // no goal entries for gods
    Point last = getPosByRowAndCol(7, 3), c55 = getPosByRowAndCol(5, 5);
    EXPECT_DOUBLE_EQ(b.offx, last.x - c55.x);
    EXPECT_DOUBLE_EQ(b.offy, last.y - c55.y);
}

TEST(BoardConstruction, RefusesABrokenLayoutBuiltInMemory) {
    Fakes f;
    levelLayout l;
    l.fileName = "mem.json";
    l.need = 1;
    l.fixedList[0] = {{2, 0}};
    // The same cell in a second colour list. The error names the later entry first, then the one
    // that already holds the cell.
    l.fixedList[1] = {{2, 0}};
    auto made = Board::create(l, {}, f.ports());
    ASSERT_FALSE(made.ok());
    EXPECT_EQ(made.error().message, "mem.json: fixedList[1] cell (2, 0): already used by fixedList[0] (2, 0)");
    levelLayout good;
    good.fileName = "x.json";
    good.need = 1;
    // All four ports are null here, but the message asks only for the random source and the
    // scheduler.
    auto noPorts = Board::create(good, {}, BoardPorts{});
    ASSERT_FALSE(noPorts.ok());
    EXPECT_EQ(noPorts.error().message, "x.json: the board needs a random source and a scheduler");
}
