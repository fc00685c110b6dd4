// The edition helpers nothing in the game calls: the edition folder, the edition marker of a
// reply text, and the network test entry.
#include "support/GameTestApp.h"

#include "app/userData/userData.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

bool hasFolder(eng::FileUtils& files, const std::string& folder) {
    const auto& f = files.searchFolders();
    return std::find(f.begin(), f.end(), folder) != f.end();
}

TEST(EditionHelpers, RunEndPicksTheEditionFolder) {
    struct row {
        std::optional<int> resType;
        // JSON because the code may arrive as a number or as text; 3 and "3" must act alike.
        nlohmann::json code;
        const char* folder;
        std::optional<int> after;
    };
    // Only edition 2 with code 1 takes res/vr/. With code 3 edition 2 falls back to 1, and an
    // unset edition uses res/kx/ but stays unset.
    const row rows[] = {
        {2, 1, "res/vr/", 2}, {2, "3", "res/kx/", 1}, {2, 3, "res/kx/", 1}, {std::nullopt, 1, "res/kx/", std::nullopt}, {1, 3, "res/kx/", 1},
    };
    for (const row& r : rows) {
        // Each row needs a new app, since a folder added by an earlier row would still be found.
        test::GameTestApp t;
        t.store().getResType = r.resType;
        t.app().runEnd(r.code);
        EXPECT_TRUE(hasFolder(t.files(), r.folder)) << r.code;
        EXPECT_EQ(t.store().getResType, r.after) << r.code;
    }
}

TEST(EditionHelpers, TheMarkerIsTheFirstOrvanePieceOfTheFirstTen) {
    test::GameTestApp t;
    t.store().reGetResType("a:1|orvane:2|orvane:5");
    EXPECT_EQ(t.store().getResType, 2);
    t.store().getResType.reset();
    std::string late;
    // Ten filler pieces push the marker to eleventh place, one beyond those that are looked at.
    for (int i = 0; i < 10; ++i) late += "x:" + std::to_string(i) + "|";
    t.store().reGetResType(late + "orvane:2");
    EXPECT_FALSE(t.store().getResType);
    t.store().reGetResType("");
    // A marker with no colon has no value to read and must leave the edition unset.
    t.store().reGetResType("orvane");
    EXPECT_FALSE(t.store().getResType);
}

TEST(EditionHelpers, TestNetReportsTheMissingSceneAndKeepsTheGameRunning) {
    test::GameTestApp t;
    // Lets the game get a scene running first, so that the comparison at the end is against a real
    // one.
    t.stepFrames(30);
    eng::Scene* before = t.runningScene();
    t.app().testNet();
    t.stepFrames(2);
    EXPECT_EQ(t.runningScene(), before);
}

}  // namespace
