#include <gtest/gtest.h>

#include "boardText.h"

using namespace board;
using namespace boardtest;
namespace ids = bubbleIdTable;

namespace {

/// Records what the board tells its scene; hitEnd calls note how deeply they were nested.
struct SceneLog {
    std::vector<std::pair<bool, bool>> ends;
    std::vector<Cell> animals;
    std::vector<int> bosses;
    int depth = 0;
    int maxDepth = 0;
    void attach(Board& b) {
        b.hitEnd = [this](bool e, bool s) {
            ++depth;
            maxDepth = std::max(maxDepth, depth);
            ends.emplace_back(e, s);
            --depth;
        };
        b.animalDead = [this, &b](bubbleInfo& cell) {
            animals.push_back(cell.cell());
            b.freeAnimal(cell);
        };
        b.bossDead = [this](int g) { bosses.push_back(g); };
    }
};

/// Puts a shot of `id` on the board at a cell, as an attach would, and runs the match search.
bool landAt(Board& b, Cell c, int id) {
    bubbleInfo& shot = b.createShowBubble(c.row, c.col, id);
    b.cleanCheck();
    b.linkedBubbles.clear();
    return b.checkLinked(shot);
}

std::vector<Cell> cellsOf(const BubbleList& l) {
    std::vector<Cell> out;
    for (auto* b : l) out.push_back(b->cell());
    return out;
}

void showLines(Board& b, int from, int to) {
    for (int l = from; l <= to; ++l) b.setLineShown(l, true);
}

}  // namespace

TEST(Matching, FloodsOneColourBreadthFirstWithDepths) {
    Fakes f;
    auto b = makeBoard(R"(
R R Y . . . . . . . .
 R Y . . . . . . . .
R . . . . . . . . . .
)",
                       f);
    ASSERT_TRUE(b);
    EXPECT_FALSE(landAt(*b, {1, 2}, 0));
    // Shot first, then its neighbours in the fixed order, then theirs.
    EXPECT_EQ(cellsOf(b->linkedBubbles), (std::vector<Cell>{{1, 2}, {0, 1}, {0, 2}, {1, 0}, {0, 0}}));
    std::vector<int> delays;
    for (auto* x : b->linkedBubbles) delays.push_back(x->delay);
    EXPECT_EQ(delays, (std::vector<int>{1, 2, 2, 3, 3}));
    EXPECT_TRUE(b->cleanBubbles.empty());
}

TEST(Matching, PairPlusAMysteryThatTakesItsColourMakesThree) {
    Fakes f;
    auto b = makeBoard(R"(
B B ? . . . . . . . .
)",
                       f);
    ASSERT_TRUE(b);
    b->setLineShown(0, true);
    f.random.script = {3};  // colour 2: blue
    landAt(*b, {1, 1}, 2);   // touches (1,0), (2,0) and the mystery at (2,0)? see cells below
    EXPECT_EQ(b->linkedBubbles.size(), 4u);
    EXPECT_EQ(b->at({2, 0})->id, 2);
    EXPECT_EQ(f.cues.played["dead11"], 1);
    EXPECT_EQ(f.view.log.back(), "mystery (2,0)=2");
}

TEST(Matching, MysteryByALaterMemberChangesOnlyForAGroupOfThree) {
    struct Case {
        const char* text;
        std::size_t group;
        bool changed;
    };
    // The shot lands at (0,1); the mystery touches only the far member (3,0).
    const Case cases[] = {
        {"B B B B ? . . . . . .", 5, true},
        {"B . . . ? . . . . . .", 2, false},
    };
    for (const Case& c : cases) {
        Fakes f;
        auto b = makeBoard(c.text, f);
        ASSERT_TRUE(b);
        f.random.script = {1};  // red: changes but does not join
        landAt(*b, {0, 1}, 2);
        EXPECT_EQ(b->linkedBubbles.size(), c.group) << c.text;
        EXPECT_EQ(b->at({4, 0})->id != ids::MYSTERY, c.changed) << c.text;
    }
}

TEST(Matching, RainbowTakesEveryNeighbourBelowTwentyAndTheirGroups) {
    Fakes f;
    SceneLog scene;
    auto b = makeBoard(R"(
R R K . . . . . . . .
 Y M C . . . . . . .
Y . . . . . . . . . .
)",
                       f, LevelType::Animals);
    ASSERT_TRUE(b);
    scene.attach(*b);
    bubbleInfo& shot = b->createShowBubble(1, 2, ids::RAINBOW);
    b->cleanCheck();
    b->linkedBubbles.clear();
    EXPECT_TRUE(b->checkLinked(shot));
    // Plain neighbours of (1,2) below id 20: Y(0,2)... its group, the monster; not the chick.
    std::vector<Cell> clean = cellsOf(b->cleanBubbles);
    for (Cell c : {Cell{0, 1}, Cell{1, 1}, Cell{0, 2}, Cell{1, 2}}) {
        EXPECT_NE(std::find(clean.begin(), clean.end(), c), clean.end()) << c.row << "," << c.col;
    }
    EXPECT_EQ(std::find(clean.begin(), clean.end(), Cell{2, 1}), clean.end());  // the chick
    EXPECT_EQ(b->cleanBubbles.back(), &shot);
}

TEST(Specials, LightningNextToTheShotClearsItsLine) {
    for (bool shown : {false, true}) {
        Fakes f;
        SceneLog scene;
        auto b = makeBoard(R"(
R Y B G P R Y B G P R
 . . . . . . L . . .
. . . . . . . . . . .
)",
                           f);
        ASSERT_TRUE(b);
        scene.attach(*b);
        if (shown) showLines(*b, 0, 2);
        b->removeShowBubbleByRowAndCol(6, 1);
        b->createShowBubble(6, 1, ids::LIGHTNING);  // lightning on line 1, slot 6
        b->createShowBubble(2, 1, 0);
        EXPECT_TRUE(landAt(*b, {6, 2}, 3));  // next to the lightning
        if (shown) {
            EXPECT_EQ(f.view.log.back(), "lightning (6,1) mirrored");
            EXPECT_TRUE(b->cleanBubbles.empty());
            EXPECT_TRUE(scene.ends.empty());
            f.scheduler.advance(0.5);
            EXPECT_EQ(f.view.log.back(), "bolt (6,1)");
        }
        EXPECT_EQ(cellsOf(b->cleanBubbles), (std::vector<Cell>{{2, 1}})) << shown;
        EXPECT_EQ(scene.ends, (std::vector<std::pair<bool, bool>>{{false, false}}));
        EXPECT_EQ(f.cues.played["lighting"], 1);
        EXPECT_FALSE(b->at({6, 1}));
    }
}

TEST(Specials, BombClearsItsNeighboursAndChainsALightning) {
    Fakes f;
    SceneLog scene;
    auto b = makeBoard(R"(
R Y B . . . . . . . .
 L X G . . . . . . .
. P . . . . . . . . .
)",
                       f);
    ASSERT_TRUE(b);
    scene.attach(*b);
    showLines(*b, 0, 0);  // line 1 hidden: the chained lightning goes at once
    EXPECT_TRUE(landAt(*b, {2, 2}, 4));
    EXPECT_EQ(b->linkedBubbles.size(), 2u);  // the shot and the purple
    // Bomb at (1,1), neighbours in order: the shot, B, G, L (fires after the blast), P, Y;
    // then the lightning's line: G once more.
    EXPECT_EQ(cellsOf(b->cleanBubbles), (std::vector<Cell>{{2, 2}, {2, 0}, {2, 1}, {1, 2}, {1, 0}, {2, 1}}));
    EXPECT_EQ(f.cues.played["bomb"], 1);
    EXPECT_EQ(f.cues.played["lighting"], 1);
    EXPECT_EQ(scene.ends.size(), 2u);  // the lightning's end, then the bomb's
}

TEST(Specials, ChainedEffectOnAShownLineWaitsATenth) {
    Fakes f;
    SceneLog scene;
    auto b = makeBoard(R"(
R . . . . . . . . . .
 X X . . . . . . . .
)",
                       f);
    ASSERT_TRUE(b);
    scene.attach(*b);
    showLines(*b, 0, 1);
    b->bomb(*b->at({0, 1}));
    EXPECT_EQ(f.cues.played["bomb"], 1);
    EXPECT_TRUE(b->at({1, 1}) != nullptr);
    f.scheduler.advance(0.1);
    EXPECT_EQ(f.cues.played["bomb"], 2);
    EXPECT_FALSE(b->at({1, 1}));
}

TEST(Specials, ABombOrLightningReachedTwiceFiresOnce) {
    Fakes f;
    SceneLog scene;
    // Two bombs both touching the lightning; both fire, the lightning goes once.
    auto b = makeBoard(R"(
X L X . . . . . . . .
)",
                       f);
    ASSERT_TRUE(b);
    scene.attach(*b);
    bubbleInfo* first = b->at({0, 0});
    bubbleInfo* light = b->at({1, 0});
    bubbleInfo* second = b->at({2, 0});
    b->bomb(*first);  // reaches the lightning, whose line reaches the second bomb
    EXPECT_FALSE(b->at({2, 0}));
    b->bomb(*second);  // asked again directly: already gone off
    b->lightningBomb(*light);
    EXPECT_EQ(f.cues.played["lighting"], 1);
    EXPECT_EQ(f.cues.played["bomb"], 2);
    EXPECT_EQ(scene.ends.size(), 3u);
}

TEST(Specials, ALongChainNeverNestsAndEveryEffectEndsOnce) {
    Fakes f;
    SceneLog scene;
    // A column of 250 bombs on hidden lines: each reaches the next.
    std::string text;
    for (int l = 0; l < 250; ++l) text += (l % 2 ? " X\n" : "X\n");
    auto b = makeBoard(text, f);
    ASSERT_TRUE(b);
    scene.attach(*b);
    b->bomb(*b->at({0, 0}));
    EXPECT_EQ(f.cues.played["bomb"], 250);
    EXPECT_EQ(scene.ends.size(), 250u);
    EXPECT_EQ(scene.maxDepth, 1);
    EXPECT_TRUE(b->showBubbles().empty());
}

TEST(Specials, AResolutionThatFiresAnotherEffectIsNotEnteredAgain) {
    Fakes f;
    auto b = makeBoard(R"(
R . . . . . . . . . .
 L . . . . . . . . .
. L . . . . . . . . .
)",
                       f);
    ASSERT_TRUE(b);
    int depth = 0, maxDepth = 0, calls = 0;
    std::vector<int> seen;
    // Like the scene: the resolution drops what fell, and a fallen lightning fires.
    b->hitEnd = [&](bool, bool) {
        ++depth;
        ++calls;
        maxDepth = std::max(maxDepth, depth);
        b->checkFall();
        BubbleList fell = b->fallBubbles;
        seen.push_back(static_cast<int>(fell.size()));
        for (bubbleInfo* x : fell) {
            if (x->id == ids::LIGHTNING) b->lightningBomb(*x);  // a hidden line: ends at once
        }
        --depth;
    };
    b->lightningBomb(*b->at({0, 1}));  // its end cuts the lower lightning loose
    EXPECT_EQ(calls, 2);  // the first end, then the fallen lightning's, after it returned
    EXPECT_EQ(maxDepth, 1);
    EXPECT_EQ(seen, (std::vector<int>{1, 0}));
}

TEST(Falling, WhatLosesItsHoldFallsAndAnimalsAreFreedOnce) {
    Fakes f;
    SceneLog scene;
    auto b = makeBoard(R"(
R . . . . . . G . . .
 R . . . . . G . . .
. D . . . . . G . . .
 + + . . . . . . . .
. . B . . . . . . . .
)",
                       f, LevelType::Animals);
    ASSERT_TRUE(b);
    scene.attach(*b);
    b->removeShowBubbleByRowAndCol(0, 1);  // the red column loses its middle
    b->checkFall();
    // The dog hung from (0,1) through (1,2); the blue below it too.
    EXPECT_EQ(cellsOf(b->fallBubbles), (std::vector<Cell>{{2, 4}}));
    ASSERT_EQ(scene.animals.size(), 3u);  // every cell reported ...
    EXPECT_EQ(b->collection, (std::vector<int>{1}));  // ... the piece freed once
    EXPECT_FALSE(b->at({1, 2}));
    EXPECT_TRUE(b->checkWin());
    EXPECT_EQ(boardToText(*b), normalise(R"(
R . . . . . . G . . .
 . . . . . . G . . .
. . . . . . . G . . .
)"));
}

TEST(Falling, LooseCellsAnswerWithoutCutting) {
    Fakes f;
    auto b = makeBoard(R"(
R . . . . . . . . . .
 R . . . . . . . . .
. . . . . . . G . . .
 . . . . . . G . . .
)",
                       f);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->looseCells(), (std::vector<Cell>{{7, 2}, {6, 3}}));
    EXPECT_EQ(b->showBubbles().size(), 4u);
    EXPECT_TRUE(b->fallBubbles.empty());
}

TEST(Falling, MustFallAndBossAnchors) {
    Fakes f;
    SceneLog scene;
    auto b = makeBoard(R"(
. . . . . . . . . . .
 . . . . . . . . . .
. . . . . . . . . . .
 . . . O . . . . . .
. . . + + . . . . . .
 . . . . R . . . . .
)",
                       f, LevelType::Bosses);
    ASSERT_TRUE(b);
    scene.attach(*b);
    b->checkFall();
    EXPECT_TRUE(b->fallBubbles.empty());  // the boss holds itself and the red
    b->bossBomb({b->at({4, 5}), b->at({3, 3})});
    EXPECT_TRUE(b->at({4, 5})->mustFall);
    EXPECT_FALSE(b->at({3, 3})->mustFall);  // boss cells never fall
    b->checkFall();
    EXPECT_EQ(cellsOf(b->fallBubbles), (std::vector<Cell>{{4, 5}}));
}

TEST(Falling, OnTheWheelOnlyTheGodHolds) {
    Fakes f;
    SceneLog scene;
    auto b = makeBoard(R"(
R R . . . . . . . . .
 . . . . . . . . . .
. . . . . . . . . . .
 . . . . Y . . . . .
. . . . . C Y . . . .
)",
                       f, LevelType::Wheel);
    ASSERT_TRUE(b);
    scene.attach(*b);
    b->checkFall();
    EXPECT_EQ(cellsOf(b->fallBubbles), (std::vector<Cell>{{0, 0}, {1, 0}}));
    EXPECT_FALSE(b->checkWin());
    b->removeFromBoard(BubbleList{b->at({4, 3}), b->at({6, 4})});
    EXPECT_TRUE(b->checkWin());
}

TEST(Goals, EachLevelTypeWins) {
    {  // top line: emptied slots of line 0 count, refilled ones do not
        Fakes f;
        auto b = makeBoard("R Y B G P R Y B G P R", f, LevelType::TopLine, {}, 2);
        ASSERT_TRUE(b);
        EXPECT_FALSE(b->checkWin());
        b->removeShowBubbleByRowAndCol(3, 0);
        EXPECT_FALSE(b->checkWin());
        b->removeShowBubbleByRowAndCol(7, 0);
        EXPECT_TRUE(b->checkWin());
        b->createShowBubble(7, 0, 1);
        EXPECT_FALSE(b->checkWin());
    }
    {  // slots empty from the start count at once
        Fakes f;
        auto b = makeBoard("R . . . . . . . . . .", f, LevelType::TopLine, {}, 10);
        ASSERT_TRUE(b);
        EXPECT_TRUE(b->checkWin());
    }
    {  // bosses: the scene marks defeated bosses
        Fakes f;
        auto b = makeBoard(R"(
. . . . . . . . . . .
 . . O . . . O . . .
)",
                           f, LevelType::Bosses);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->levelNeed, 2);
        b->collection[1] = 1;
        EXPECT_FALSE(b->checkWin());
        b->collection[0] = 1;
        EXPECT_TRUE(b->checkWin());
    }
}

TEST(Specials, EffectsReachAnimalsAndTheActiveBossButNotTheGod) {
    Fakes f;
    SceneLog scene;
    auto c = makeBoard(R"(
R R . . . . . . . . .
 L C . . . . . . . .
)",
                       f, LevelType::Animals);
    ASSERT_TRUE(c);
    scene.attach(*c);
    c->lightningBomb(*c->at({0, 1}));
    EXPECT_EQ(scene.animals, (std::vector<Cell>{{1, 1}}));
    EXPECT_TRUE(c->checkWin());

    Fakes g;
    SceneLog bossScene;
    auto d = makeBoard(R"(
. . . . . . . . . . .
 . + + . L . . . . .
. + O + . . . . . . .
 . + + . . . . . . .
)",
                       g, LevelType::Bosses);
    ASSERT_TRUE(d);
    bossScene.attach(*d);
    d->lightningBomb(*d->at({4, 1}));  // its line holds two boss cells
    EXPECT_TRUE(bossScene.bosses.empty());  // not active yet
    for (auto* x : d->bossBubbles[0]) x->bossColor = 2;
    d->bomb(d->createShowBubble(3, 3, ids::BOMB));  // touches (3,2) and (2,3)
    EXPECT_EQ(bossScene.bosses, (std::vector<int>{1, 1}));

    Fakes h;
    SceneLog wheelScene;
    auto w = makeBoard(R"(
. . . . . . . . . . .
 . . . . . . . . . .
. . . . . X C . . . .
)",
                       h, LevelType::Wheel);
    ASSERT_TRUE(w);
    wheelScene.attach(*w);
    w->bomb(*w->at({5, 2}));
    EXPECT_TRUE(w->at({6, 2}));
    EXPECT_TRUE(w->cleanBubbles.empty());
}

namespace {

/// The scene's end-of-shot resolution reduced to what the board decides (clear, fall, fallen
/// lightning and bombs fire instead of falling, the second fall test), written down as it runs.
struct Resolution {
    Board& b;
    std::vector<std::string> log;
    std::vector<Cell> dropped;
    int depth = 0;
    int maxDepth = 0;
    int count = 0;
    explicit Resolution(Board& board) : b(board) {
        b.hitEnd = [this](bool ended, bool) { run(ended); };
        b.animalDead = [this](bubbleInfo& cell) { b.freeAnimal(cell); };
    }
    void clear() {
        BubbleList gone = b.cleanBubbles;
        if (b.linkedBubbles.size() >= 3) gone.insert(gone.end(), b.linkedBubbles.begin(), b.linkedBubbles.end());
        b.removeFromBoard(gone);
        b.cleanBubbles.clear();
        b.linkedBubbles.clear();
    }
    void run(bool ended) {
        int me = ++count;
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        log.push_back("start " + std::to_string(me) + (ended ? " shot" : " effect"));
        clear();
        b.checkFall();
        BubbleList setAside;
        for (bubbleInfo* x : b.fallBubbles) {
            if (x->id == ids::LIGHTNING || x->id == ids::BOMB) setAside.push_back(x);
            else dropped.push_back(x->cell());
        }
        b.fireFallen(
            setAside, [this] { clear(); },
            [this, me, n = setAside.size()] {
                if (n > 0) {
                    b.checkFall();
                    for (bubbleInfo* x : b.fallBubbles) {
                        dropped.push_back(x->cell());
                        if (x->id == ids::LIGHTNING || x->id == ids::BOMB) log.push_back("unfired " + cellName(*x));
                    }
                }
                log.push_back("rest " + std::to_string(me));
            });
        --depth;
    }
};

}  // namespace

TEST(Specials, AnEffectCutLooseByAHiddenLightningStillFiresAsIfNested) {
    Fakes f;
    // The lightning (4,1) hangs from nothing; the bomb (0,2) hangs from (0,1), on the
    // lightning's line. When the lightning fires, (0,1) goes and the bomb is cut loose: it must
    // fire (as in the nested order), not be dropped by the second fall test.
    auto b = makeBoard(R"(
R . . . . . . . . . .
 R . . . L . . . . .
X . . . . . . . . . .
)",
                       f, LevelType::TopLine, {}, 11);
    ASSERT_TRUE(b);
    Resolution res(*b);
    b->requestHitEnd(true, false);
    EXPECT_EQ(f.cues.played["lighting"], 1);
    EXPECT_EQ(f.cues.played["bomb"], 1);
    EXPECT_EQ(res.maxDepth, 1);
    // Each effect's resolution comes where the nested order puts it: inside the step that fired
    // it, before that resolution goes on.
    EXPECT_EQ(res.log, (std::vector<std::string>{"start 1 shot", "start 2 effect", "start 3 effect", "rest 3",
                                                 "rest 2", "rest 1"}));
    EXPECT_EQ(b->showBubbles().size(), 1u);  // (0,0)
}

TEST(Specials, EndsAskedForByAResolutionComeBeforeThoseAlreadyWaiting) {
    Fakes f;
    // The shot at (4,0) touches the lightning (4,1): its line goes at once, then the shot ends.
    // The lightning's resolution cuts loose the lightning (1,2), whose own end must be made
    // before the shot's, as it would run inside the first resolution.
    auto b = makeBoard(R"(
R . . . . . . . . . .
 R . . . L . . . . .
. L . . . . . . . . .
)",
                       f, LevelType::TopLine, {}, 11);
    ASSERT_TRUE(b);
    Resolution res(*b);
    bubbleInfo& w = b->createWaitBubble(2, false);
    b->flyBubbles.push_back(&w);
    Point c = b->cellCentre({4, 1});
    ASSERT_TRUE(b->checkHit(0, c.x - 15, c.y + 35, 0, 25));
    EXPECT_EQ(f.cues.played["lighting"], 2);
    EXPECT_EQ(res.maxDepth, 1);
    EXPECT_EQ(res.log, (std::vector<std::string>{"start 1 effect", "start 2 effect", "rest 2", "rest 1",
                                                 "start 3 shot", "rest 3"}));
}
