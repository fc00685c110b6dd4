#include <gtest/gtest.h>

#include "app/pathReveal.h"

namespace {

// A segment's picture sits somewhere inside its sheet, so the origin must move with it.
const eng::Rect kFull{{100, 200}, {40, 80}};

struct revealCase {
    int direct;
    float grown;
    eng::Rect shown;
};

TEST(PathReveal, UncoversFromTheEdgeTheWalkStartsAt) {
    const revealCase cases[] = {
        {1, 0, {{100, 200}, {0, 80}}},    // from the left edge: hidden keeps the left side
        {1, 10, {{100, 200}, {10, 80}}},
        {2, 0, {{140, 200}, {0, 80}}},    // from the right edge: hidden sits at the right side
        {2, 10, {{130, 200}, {10, 80}}},
        {3, 0, {{100, 280}, {40, 0}}},    // from the bottom edge
        {3, 20, {{100, 260}, {40, 20}}},
        {2, 40, kFull},                   // grown to its width: the whole picture
        {3, 80, kFull},
    };
    for (const auto& c : cases) {
        const eng::Rect r = pathReveal::shownPart(kFull, c.direct, c.grown);
        SCOPED_TRACE(testing::Message() << "direct " << c.direct << " grown " << c.grown);
        EXPECT_FLOAT_EQ(r.origin.x, c.shown.origin.x);
        EXPECT_FLOAT_EQ(r.origin.y, c.shown.origin.y);
        EXPECT_FLOAT_EQ(r.size.width, c.shown.size.width);
        EXPECT_FLOAT_EQ(r.size.height, c.shown.size.height);
    }
}

}  // namespace
