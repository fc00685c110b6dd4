/*
 * Checks what sets the kinds of bubble apart: the fields they get on creation, whether a red
 * neighbour matches them, whether they can anchor, and how they are drawn. The board tests build a
 * tiny board from text with faked surroundings, add a bubble and then search or test for falling.
 * The picture test needs no board and passes bare bubbleInfo values to lookOf.
 */
#include <gtest/gtest.h>

#include "app/board/look.h"
#include "boardText.h"

using namespace board;
using namespace boardtest;
namespace ids = bubbleIdTable;

TEST(Kinds, FieldsAndWhoMatchesARedShot) {
    struct Case {
        int id;
        int color;  // after creation (the wanderer draws red here)
        int hp;
        bool matchesRed;
    };
    const Case cases[] = {
        {0, 0, 0, true},     {3, 3, 0, false},   {ids::LIGHTNING, 8, 0, false}, {ids::BOMB, 9, 0, false},
        {ids::INERT, 10, 0, false}, {ids::MYSTERY, 11, 0, false}, {ids::MONSTER, 12, 0, false},
        {ids::EATER, 14, 3, false}, {ids::BLOCKER, 16, 0, false}, {ids::WANDERER, 0, 0, true},
        {ids::CHICK, -1, 0, false}, {ids::LAVA, 52, 0, false},    {99, 99, 0, false},
    };
    for (const Case& c : cases) {
        Fakes f;
        auto b = makeBoard("R", f);
        ASSERT_TRUE(b);
        // Draws count from 1 and colours from 0, so a draw of 1 gives colour 0.
        f.random.script = {1};  // a wanderer's colour: red
        bubbleInfo& x = b->createShowBubble(1, 0, c.id);
        EXPECT_EQ(x.color, c.color) << c.id;
        EXPECT_EQ(x.hp, c.hp) << c.id;
        EXPECT_EQ(x.eye, 0) << c.id;
        // The search passes over bubbles whose check is set, so the marks are cleared first.
        b->cleanCheck();
        bubbleInfo& red = *b->at({0, 0});
        // The new bubble at (1, 0) is the only other one on the board, so a count of 1 means that
        // it matched.
        NearList near = b->getNearLinked(red, NearMode::Match);
        EXPECT_EQ(near.count == 1, c.matchesRed) << c.id;
    }
}

TEST(Kinds, PlainSearchSkipsMustFallAndMarksWhatItFinds) {
    Fakes f;
    auto b = makeBoard("R Y B", f);
    ASSERT_TRUE(b);
    b->at({2, 0})->mustFall = true;
    // Plain mode ignores colour: from the yellow in the middle, the red would be found and so
    // would the blue, were it not marked mustFall.
    NearList near = b->getNearLinked(*b->at({1, 0}), NearMode::Plain);
    ASSERT_EQ(near.count, 1);
    EXPECT_EQ(near.items[0]->cell(), (Cell{0, 0}));
    EXPECT_EQ(near.items[0]->check, 1);
    EXPECT_TRUE(b->getNearLinked(*b->at({1, 0}), NearMode::Plain).empty());  // visited now
    b->cleanCheck();
    EXPECT_EQ(b->getNearLinked(*b->at({1, 0}), NearMode::Plain, true).count, 1);
    EXPECT_EQ(b->at({0, 0})->check, 0);  // noMark
}

TEST(Kinds, LavaAndTheRainbowInTheQueue) {
    Fakes f;
    auto b = makeBoard("R", f);
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->createWaitBubble(ids::LAVA, false).mustFall);
    EXPECT_FALSE(b->createWaitBubble(ids::RAINBOW, false).mustFall);
    // A lava bubble on the board never anchors, even on line 0.
    bubbleInfo& lava = b->createShowBubble(1, 0, ids::LAVA);
    lava.mustFall = true;
    b->checkFall();
    ASSERT_EQ(b->fallBubbles.size(), 1u);
    EXPECT_EQ(b->fallBubbles[0], &lava);
}

TEST(Looks, EveryKindHasItsPicture) {
    struct Case {
        int id;
        int color;
        int silence;
        const char* name;
        const char* movement;
        bool animation;
        bool randomIdle;
        bool frozen;
    };
    // Still pictures have a name starting with # and no movement; animated ones name a movement.
    // The wanderer's movement is its colour plus one, so colour 3 plays stand_4. A silence above 0
    // freezes the monster and the eater. The picture number need not equal the colour: the inert
    // bubble has colour 10 but uses bubble_11.
    const Case cases[] = {
        {2, 2, 0, "#2.png", "", false, false, false},
        {ids::LIGHTNING, 8, 0, "bubble_8", "stand", true, true, false},
        {ids::INERT, 10, 0, "bubble_11", "stand", true, true, false},
        {ids::MONSTER, 12, 0, "bubble_12", "stand", true, false, false},
        {ids::MONSTER, 12, 2, "bubble_12", "stand", true, false, true},
        {ids::EATER, 14, 1, "bubble_14", "stand", true, true, true},
        {ids::WANDERER, 3, 0, "bubble_17", "stand_4", true, true, false},
        {ids::DOG, -1, 0, "dogball", "stand", true, false, false},
        {ids::BOSS, -1, 0, "Ophiuchusball", "stand_6", true, false, false},
        {ids::GOD, 24, 0, "Lightningball", "stand", true, false, false},
        {ids::RAINBOW, 51, 0, "bubble_rainbow", "stand", true, false, false},
        {ids::LAVA, 52, 0, "bubble_lava", "hot", true, false, false},
        {40, 40, 0, "#bubble_40.png", "", false, false, false},
    };
    for (const Case& c : cases) {
        bubbleInfo b;
        b.id = c.id;
        b.color = c.color;
        BubbleLook look = lookOf(b, c.silence);
        EXPECT_EQ(look.name, c.name) << c.id;
        EXPECT_EQ(look.movement, c.movement) << c.id;
        EXPECT_EQ(look.animation, c.animation) << c.id;
        EXPECT_EQ(look.randomIdle, c.randomIdle) << c.id;
        EXPECT_EQ(look.frozen, c.frozen) << c.id;
    }
    bubbleInfo colour;
    colour.id = 0;
    EXPECT_TRUE(lookOf(colour, 0).shine);
    EXPECT_EQ(lookOf(colour, 0).scale, 1.0);
    bubbleInfo extra;
    extra.id = ids::DOG;
    // A shadow cell belongs to a larger piece and draws nothing itself, even though it carries the
    // dog's id.
    extra.shadow = true;
    EXPECT_TRUE(lookOf(extra, 0).none);
    bubbleInfo dog;
    dog.id = ids::DOG;
    EXPECT_EQ(lookOf(dog, 0).offsetY, -29);
}
