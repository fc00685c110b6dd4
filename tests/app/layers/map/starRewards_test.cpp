// Star rewards and the replay list, driven through the real touch dispatcher: claimable, claimed,
// need more (to the replay list or the ready popup), the completed ladder, and the replay choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MyApp.h"
#include "app/layers/repeatChooseLayer.h"
#include "app/layers/starGiftLayer.h"
#include "app/popupFactory.h"
#include "app/userData/userData.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Label.h"
#include "engine/ui/ScrollView.h"
#include "support/GameTestApp.h"

namespace {

constexpr long long FIRE_BALL = 10001;
// SetUp adds this pack to the item table itself, so the test knows exactly what it holds.
constexpr long long TEST_PACK = 99001;

// Boots a game for each test, swaps in a short reward ladder and runs an empty scene for the
// popups to open on. The tests set stars and starId first and open the popup afterwards.
struct StarTest : testing::Test {
    test::GameTestApp app;
    // Declared after app because the lookup uses app's files: members are built in this order and
    // destroyed in reverse. A name that is not found becomes nullopt instead of an empty path.
    eng::RenderAssets assets{[this](std::string_view name) -> std::optional<std::string> {
        std::string path = app.files().fullPath(name);
        if (path.empty()) return std::nullopt;
        return path;
    }};
    std::shared_ptr<eng::Scene> scene;
    int refreshes = 0;

    void SetUp() override {
        ASSERT_TRUE(app.booted());
        assets.install(app.director());
        for (const char* name : {"readyLayer"})
            app.app().popups().answer(name, [](popupRequest&) { return std::shared_ptr<eng::Node>(); });
        ::userData& store = app.store();
        // A ladder of our own: 3 stars for gold and a fire ball, 6 for diamonds and a pack, 60 for more.
        auto& tiers = store.tables.starGiftConfig;
        // The loaded ladder is emptied first, so tier 3 is really the last one and a starId of 4
        // lies past the end.
        tiers.clear();
        tiers[1] = {1, 3, 100.0, std::nullopt, FIRE_BALL, 1};
        // Three packs of two fire balls each: claiming this tier must add 6 to the count of fire
        // balls, not 3 of the pack.
        tiers[2] = {2, 6, std::nullopt, 5.0, TEST_PACK, 3};
        tiers[3] = {3, 60, 50.0, 10.0, FIRE_BALL, 1};
        propInfo pack;
        pack.propId = TEST_PACK;
        pack.propType = 2;
        // The pack's contents are written as id:count, here two of FIRE_BALL.
        pack.propPack = "10001:2";
        pack.propName = "Fire pack";
        pack.propIcon = "icon_fire_ball";
        store.tables.propInfo[TEST_PACK] = pack;
        scene = eng::Scene::create();
        app.runScene(scene);
        app.stepFrames(1);
    }

    // Spreads the total over the levels from 1 upwards, three at most on each: 5 gives level 1
    // three stars and level 2 two. The total must not exceed 3 * LEVEL_MAX, or the loop would run
    // past the last level.
    void stars(int total) {
        ::userInfo& info = app.store().getUserInfo();
        // Resetting every level first keeps stars from an earlier call out of the new total.
        for (int l = 1; l <= LEVEL_MAX; ++l) info.levelData[l] = -2;
        for (int l = 1; total > 0; ++l) {
            info.levelData[l] = std::min(3, total);
            total -= info.levelData[l];
        }
    }

    // The shared pointer ends with this call, so the returned raw pointer is good only while the
    // popup stays alive elsewhere. It is null if the popup has another type.
    starGiftLayer* openStars() {
        popupSlots slots;
        slots.updateUI = [this] { ++refreshes; };
        auto node = app.app().popups().open("starGiftLayer", *scene, 10, {}, slots);
        app.stepFrames(30);  // the "in" and the open cue
        return dynamic_cast<starGiftLayer*>(node.get());
    }

    long long owned(long long id) {
        auto& props = app.store().getUserProp();
        auto it = props.find(std::to_string(id));
        // Items are keyed by their id as text, and an item never received has no entry, which
        // counts as 0.
        return it == props.end() ? 0 : it->second.propNum;
    }
};

}  // namespace

TEST_F(StarTest, TheViewShowsClaimableNeedMoreOrDone) {
    struct row {
        int total, starId;
        bool receive, needMore, done;
        const char* tip;
    };
    // Against the ladder of 3, 6 and 60 the rows cover the exact threshold, one star short on the
    // first tier, one short on the second, and a starId beyond the last tier.
    const row rows[] = {
        {3, 1, true, false, false, "You can receive the following rewards:"},  // exactly enough
        {2, 1, false, true, false, "Collect 3 Stars can receive:"},
        {5, 2, false, true, false, "Collect 6 Stars can receive:"},
        {90, 4, false, false, true, ""},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.total);
        stars(r.total);
        app.store().getUserInfo().starId = r.starId;
        starGiftLayer* p = openStars();
        ASSERT_TRUE(p);
        EXPECT_EQ(p->showsCompletion(), r.done);
        if (!r.done) {
            EXPECT_EQ(p->ui.node("btn_receive").isVisible(), r.receive);
            EXPECT_EQ(p->ui.node("btn_need_more").isVisible(), r.needMore);
            EXPECT_EQ(p->ui.node("need_star_layer").isVisible(), r.needMore);
            EXPECT_EQ(p->ui.get<eng::Label>("gift_tip_text").getString(), r.tip);
            if (r.needMore) {
                // The shortfall is the tier's stars less the total: 3 - 2 and 6 - 5, so 1 in both
                // rows.
                EXPECT_EQ(p->ui.get<eng::Label>("need_star_text").getString(),
                          "Need to collect " + std::to_string(r.starId == 1 ? 3 - r.total : 6 - r.total) + " Stars");
            }
            p->onClose();
        } else {
            // The completed view closes by itself, after which p would dangle. The NodeRef turns
            // false when the node is gone and can still be asked.
            eng::NodeRef<eng::Node> held(p);
            app.stepFrames(60 + 18 + 40);  // 1 s, then 0.3 s, then the close
            EXPECT_FALSE(held);  // closed and gone
        }
        app.stepFrames(60);
    }
}

TEST_F(StarTest, ClaimingGrantsTheTierAndShowsTheNext) {
    // Claiming does not spend stars: the same 9 serve the tier of 3, then the tier of 6, and still
    // count as 9 towards 60.
    stars(9);  // covers two tiers
    ::userData& store = app.store();
    // The amounts held before are noted, because the checks are on what the claims add and not on
    // what a new player starts with.
    const double coin = store.getUserInfo().coin, diamond = store.getUserInfo().diamond;
    const long long balls = owned(FIRE_BALL);
    starGiftLayer* p = openStars();
    ASSERT_TRUE(p);
    ASSERT_TRUE(app.tap(&p->ui.node("btn_receive")));
    EXPECT_DOUBLE_EQ(store.getUserInfo().coin, coin + 100);
    EXPECT_EQ(owned(FIRE_BALL), balls + 1);
    EXPECT_EQ(store.getUserInfo().starId, 2);
    // One claim reports to the hub once; the second claim below brings the count to 2.
    EXPECT_EQ(refreshes, 1);
    // The next tier is claimable too.
    EXPECT_TRUE(p->ui.node("btn_receive").isVisible());
    app.stepFrames(120);  // let the fly-ins land
    ASSERT_TRUE(app.tap(&p->ui.node("btn_receive")));
    // A pack of two fire balls, three times: six.
    EXPECT_EQ(owned(FIRE_BALL), balls + 1 + 6);
    EXPECT_DOUBLE_EQ(store.getUserInfo().diamond, diamond + 5);
    EXPECT_EQ(store.getUserInfo().starId, 3);
    EXPECT_EQ(refreshes, 2);
    // 9 of 60: the shortfall.
    EXPECT_FALSE(p->ui.node("btn_receive").isVisible());
    EXPECT_EQ(p->ui.get<eng::Label>("need_star_text").getString(), "Need to collect 51 Stars");
}

TEST_F(StarTest, NeedMoreLeadsToTheReplayListOrTheNextLevel) {
    // Won levels below three stars: the replay list on the hub, and the star popup goes.
    stars(5);  // level 1 with 3, level 2 with 2; the next tier needs 6
    // Level 3 becomes the next one to play: not won, so it does not belong in the replay list.
    app.store().getUserInfo().levelData[3] = -1;
    app.store().getUserInfo().starId = 2;
    starGiftLayer* p = openStars();
    ASSERT_TRUE(p->ui.node("btn_need_more").isVisible());
    // The tap may already destroy the popup, so it is watched through a NodeRef from here on and p
    // is not used again.
    eng::NodeRef<eng::Node> held(p);
    ASSERT_TRUE(app.tap(&p->ui.node("btn_need_more")));
    const auto* list = app.app().popups().last("repeatChooseLayer");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->z, 10);
    // Closing or already gone: the tap may have finished the close.
    EXPECT_TRUE(!held || static_cast<starGiftLayer*>(held.get())->isClosing());
    app.stepFrames(60);

    // Every won level has three stars: the ready popup of the next level.
    stars(6);
    // stars(6) has set levels 3 and up back to -2, so the next level has to be opened again.
    app.store().getUserInfo().levelData[3] = -1;
    app.store().getUserInfo().starId = 3;
    // A value other than 3, so that the check below shows the tap itself chose the level.
    app.store().curLevel = 1;
    p = openStars();
    ASSERT_TRUE(app.tap(&p->ui.node("btn_need_more")));
    // SetUp answers readyLayer with an empty node, so no ready popup is built, but the request is
    // still recorded with its z and slots.
    const auto* ready = app.app().popups().last("readyLayer");
    ASSERT_TRUE(ready);
    EXPECT_EQ(ready->z, 5);
    EXPECT_EQ(app.store().curLevel, 3);
    EXPECT_TRUE(ready->slots.updateUI);  // the hub's refresh is passed on
}

TEST_F(StarTest, TheReplayListShowsWonLevelsShortOfStarsAndChoosesOne) {
    ::userInfo& info = app.store().getUserInfo();
    for (int l = 1; l <= LEVEL_MAX; ++l) info.levelData[l] = -2;
    const int data[] = {3, 3, 1, 0, 3, 3, 2, -1};  // levels 1..8
    for (int l = 1; l <= 8; ++l) info.levelData[l] = data[l - 1];
    // Only levels with 0, 1 or 2 stars qualify: 3, 4 and 7. Level 8, at -1, is not won and stays
    // out.
    auto entries = repeatChooseLayer::entriesOf(info);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].levelNum, 3);
    EXPECT_EQ(entries[1].levelNum, 4);
    EXPECT_EQ(entries[2].levelNum, 7);
    // What is missing up to three stars each: 1 star lacks 2, none lacks 3 and 2 stars lack 1, the
    // 6 named in the tip below.
    EXPECT_EQ(repeatChooseLayer::starsToWin(entries), 2 + 3 + 1);

    auto node = app.app().popups().open("repeatChooseLayer", *scene, 10);
    auto* list = dynamic_cast<repeatChooseLayer*>(node.get());
    ASSERT_TRUE(list);
    app.stepFrames(30);
    EXPECT_EQ(list->ui.get<eng::Label>("tip_text1").getString(), "Play these levels to receive\n maximum 6 Stars");
    EXPECT_EQ(list->list()->getRowCount(), 1u);
    // Items are named after the level and not after their place in the list; level 4 is the second
    // entry.
    eng::Node* item = list->list()->getRow(0)->getChildByName("item4");
    ASSERT_TRUE(item);
    // Level 4 was won with no star: three unlit ones.
    for (const auto& c : item->getChildren()) {
        if (c->getName().find("_passed") == std::string::npos) continue;
        EXPECT_EQ(static_cast<eng::Sprite*>(c.get())->getTextureFile(), "tower_star_off.png");
    }
    ASSERT_TRUE(app.tap(item->getChildByName("but_item")));
    EXPECT_EQ(app.store().curLevel, 4);
    const auto* ready = app.app().popups().last("readyLayer");
    ASSERT_TRUE(ready);
    EXPECT_EQ(ready->z, 5);
    EXPECT_TRUE(list->isClosing());
}

TEST_F(StarTest, TheReplayListHasOneRowMoreThanFullRows) {
    // The expected rows fit count / 4 + 1 in whole numbers: 4 entries give 2, 5 give 2 and 1 gives
    // 1. An exact multiple of four therefore has a last row without entries.
    for (auto [count, rows] : {std::pair{4, 2u}, std::pair{5, 2u}, std::pair{1, 1u}}) {
        ::userInfo& info = app.store().getUserInfo();
        for (int l = 1; l <= LEVEL_MAX; ++l) info.levelData[l] = l <= count ? 1 : -2;
        auto node = app.app().popups().open("repeatChooseLayer", *scene, 10);
        auto* list = dynamic_cast<repeatChooseLayer*>(node.get());
        ASSERT_TRUE(list);
        EXPECT_EQ(list->list()->getRowCount(), rows) << count << " entries";
        list->onClose();
        // Lets the closed list leave the scene before the next count opens its own.
        app.stepFrames(60);
    }
}

TEST_F(StarTest, PicturesOfThePopups) {
    // For a person to look at, left in the build folder: "look_star_gift.png", "look_replay.png".
    stars(5);
    app.store().getUserInfo().starId = 2;
    starGiftLayer* p = openStars();
    ASSERT_TRUE(p);
    std::string error;
    EXPECT_TRUE(eng::saveScreenshot(*scene, assets, app.director().getVisibleSize(), 640, 1136, "look_star_gift.png", &error))
        << error;
    p->onClose();
    app.stepFrames(60);
    ::userInfo& info = app.store().getUserInfo();
    // The remainder runs 1, 2, 0, so all nine levels are won but short of three stars, and the
    // picture shows items with none, one and two lit.
    for (int l = 1; l <= 9; ++l) info.levelData[l] = l % 3;
    app.app().popups().open("repeatChooseLayer", *scene, 10);
    app.stepFrames(30);
    EXPECT_TRUE(eng::saveScreenshot(*scene, assets, app.director().getVisibleSize(), 640, 1136, "look_replay.png", &error))
        << error;
}
