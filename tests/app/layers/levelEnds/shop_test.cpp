// The buy dialog in both forms and the video prompt, driven through the touch dispatcher.
#include "app/layers/confirmShopLayer.h"
#include "app/layers/new_confirmLayer.h"
#include "popupFixture.h"

namespace {

using levelEnds::popupFixture;

// Both prices are optional, and the one present decides the currency: a record without a coin
// price is sold for diamonds. The discount counts tenths of the price, so 8 means 80 percent is
// paid, and nullopt means the full price.
propInfo priced(long long id, std::optional<double> coin, std::optional<double> diamond,
                std::optional<double> discount = std::nullopt) {
    propInfo p;
    p.propId = id;
    p.propType = 1;
    p.propName = "test item";
    p.propIcon = "icon_skill_1";
    p.coinPrice = coin;
    p.diamondPrice = diamond;
    p.discountNum = discount;
    return p;
}

struct shopFixture : popupFixture {
    // The automatic form gets a single frame here because its purchase runs on a 0.1 s timer, six
    // frames at 60 a second, and the tests check the state before it fires. The visible form has
    // to finish growing before its buttons are tapped.
    std::shared_ptr<confirmShopLayer> openDialog(const propInfo& record, bool notShow = false) {
        auto dialog = confirmShopLayer::create(t.app(), record, notShow);
        dialog->setUpdateViewCallBack([this] { ++refreshes; });
        dialog->openOn(*scene, zOrder::SHOP);
        t.stepFrames(notShow ? 1 : 15);  // the window has grown in ("in": 14 frames)
        return dialog;
    }
    // Counts for the whole test, not for one dialog, so a test that opens a second dialog sets it
    // back to 0 before checking again.
    int refreshes = 0;
};

// The discount is rounded up on one unit and then multiplied by the count. 15 at 7 tenths is 10.5,
// so a unit costs 11 and three cost 33; rounding the total of 31.5 would give 32. In the same way
// 45 at 7 tenths is 31.5, so two units cost 64 and not 63.
TEST_F(shopFixture, PriceShownIsWhatThePurchaseCharges) {
    struct priceCase {
        const char* name;
        propInfo record;
        int count;
        const char* shown;  // price_num_text for that count
        bool gold;
    } cases[] = {
        {"gold, no discount", priced(10001, 100, std::nullopt), 1, "100", true},
        {"gold, 15 at 7 tenths rounds up to 11", priced(10001, 15, std::nullopt, 7), 3, "33", true},
        {"diamonds, 45 at 8 tenths", priced(10002, std::nullopt, 45, 8), 1, "36", false},
        {"diamonds, 45 at 7 tenths rounds up to 32", priced(10002, std::nullopt, 45, 7), 2, "64", false},
        {"null gold price makes a diamond dialog", priced(10003, std::nullopt, 20), 5, "100", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        u().userInfo.coin = 10000;
        u().userInfo.diamond = 10000;
        auto dialog = openDialog(c.record);
        // The dialog opens with a count of 1, so a count of 3 takes two taps.
        for (int i = 1; i < c.count; ++i) ASSERT_TRUE(t.tap(dialog->ui.find("but_add")));
        EXPECT_EQ(dialog->priceKind(), c.gold ? 1 : 2);
        EXPECT_EQ(text("price_num_text"), c.shown);
        ASSERT_TRUE(t.tap(dialog->ui.find("but_buy")));
        // What was paid is read from the balance and compared with the text on the label, so a
        // dialog that shows one price and charges another fails.
        const double paid = c.gold ? 10000 - u().userInfo.coin : 10000 - u().userInfo.diamond;
        EXPECT_EQ(std::to_string(int(paid)), c.shown);
        EXPECT_EQ(u().getPorpNum(c.record.propId), c.count);
        // Some cases share a prop id. Without this the second gold case would find 1 + 3 units
        // instead of 3.
        u().userInfo.userProp.clear();
        dialog->removeFromParent();
    }
}

// The balance is 0 on purpose: the count is held by its own limits and not by what the player can
// afford. 99 units at 7 make the 693 expected at the end.
TEST_F(shopFixture, CountStaysBetweenOneAndNinetyNine) {
    u().userInfo.coin = 0;
    auto dialog = openDialog(priced(10001, 7, std::nullopt));
    t.tap(dialog->ui.find("but_sub"));
    EXPECT_EQ(text("num_text"), "1");
    EXPECT_EQ(text("price_num_text"), "7");
    // One more call than is needed to pass the limit: 1 + 100 would be 101, and the count has to
    // stop at 99.
    for (int i = 0; i < 100; ++i) dialog->onAddNum();
    EXPECT_EQ(dialog->count(), 99);
    EXPECT_EQ(text("price_num_text"), "693");
}

TEST_F(shopFixture, ShortagesOfTheVisibleForm) {
    // Diamonds: only a total above the balance is short.
    u().userInfo.diamond = 36;
    // 45 at 8 tenths costs 36, exactly the balance, so this purchase goes through and leaves 0.
    // With 35 the same record opens the video prompt and nothing is charged.
    auto dialog = openDialog(priced(10002, std::nullopt, 45, 8));
    t.tap(dialog->ui.find("but_buy"));
    EXPECT_EQ(u().userInfo.diamond, 0);
    EXPECT_EQ(popups().count("new_confirmLayer"), 0);
    dialog->removeFromParent();
    u().userInfo.diamond = 35;
    dialog = openDialog(priced(10002, std::nullopt, 45, 8));
    t.tap(dialog->ui.find("but_buy"));
    ASSERT_EQ(popups().count("new_confirmLayer"), 1);
    EXPECT_EQ(popups().last("new_confirmLayer")->z, 0);
    EXPECT_EQ(u().userInfo.diamond, 35);
    dialog->removeFromParent();

    // Gold: less than one unit opens the gold pack's dialog; one unit but not the total is refused.
    u().userInfo.coin = 99;
    // Gold is compared with the price of one unit first. 99 is below 100, so the gold pack is
    // offered in a visible dialog of its own.
    dialog = openDialog(priced(10005, 100, std::nullopt));
    t.tap(dialog->ui.find("but_buy"));
    ASSERT_EQ(popups().count("confirmShopLayer"), 1);
    EXPECT_EQ(popups().last("confirmShopLayer")->args["propId"], PROP_GOLD_PACK);
    EXPECT_EQ(popups().last("confirmShopLayer")->args["notShow"], false);
    EXPECT_EQ(popups().last("confirmShopLayer")->z, zOrder::SHOP);
    dialog->removeFromParent();
    u().userInfo.coin = 100;
    dialog = openDialog(priced(10005, 100, std::nullopt));
    // The second unit raises the total to 200 while the balance of 100 still covers one, which is
    // the case that ends in the refusal text.
    t.tap(dialog->ui.find("but_add"));
    t.tap(dialog->ui.find("but_buy"));
    ASSERT_TRUE(shown("load_text"));
    EXPECT_EQ(text("load_text"), confirmShopLayer::FAILURE_TEXT);
    EXPECT_EQ(u().userInfo.coin, 100);
    // After a refusal the dialog stays open with its count kept, unlike after a purchase, so the
    // player can lower the count and try again.
    seconds(2.1);
    EXPECT_TRUE(inScene(dialog.get()));
    EXPECT_EQ(dialog->count(), 2);
}

TEST_F(shopFixture, VisiblePurchaseRefreshesTwiceAndClosesWhenTheIconHasFlown) {
    u().userInfo.diamond = 100;
    auto dialog = openDialog(priced(10002, std::nullopt, 20));
    t.tap(dialog->ui.find("but_buy"));
    // The first refresh comes with the purchase itself, so the view behind shows the new balance
    // while the icon is still flying; the second comes when the dialog closes.
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(text("load_text"), confirmShopLayer::SUCCESS_TEXT);
    int ticks = 0;
    ASSERT_TRUE(t.stepUntil([&] { return !inScene(dialog.get()); }, 120, &ticks));
    EXPECT_NEAR(ticks, 24, 3);  // one icon: 0.4 s
    EXPECT_EQ(refreshes, 2);
}

// openDialog has already run one frame. Three more make four, short of the six frames in 0.1 s, so
// nothing is bought yet; another three make seven, and one unit at 500 has been paid for.
TEST_F(shopFixture, AutomaticFormBuysOneUnitAfterATenthOfASecondWithoutItsWindow) {
    u().userInfo.coin = 1000;
    auto dialog = openDialog(priced(10005, 500, std::nullopt), true);
    EXPECT_FALSE(dialog->layoutRoot()->isVisible());
    t.stepFrames(3);
    EXPECT_EQ(u().getPorpNum(10005), 0);
    t.stepFrames(3);
    EXPECT_EQ(u().getPorpNum(10005), 1);
    EXPECT_EQ(u().userInfo.coin, 500);
    EXPECT_TRUE(shown("load_text"));  // the overlay shows even though the window does not
    ASSERT_TRUE(t.stepUntil([&] { return !inScene(dialog.get()); }, 120));
    EXPECT_EQ(refreshes, 2);
}

// With no window to return to, the automatic form has to leave once the popup it opened reports
// back. Otherwise an invisible dialog would stay in the scene.
TEST_F(shopFixture, AutomaticFormEndsOnTheReportOfWhatItOpened) {
    // Diamonds short: the video prompt's report refreshes and removes the dialog at once.
    u().userInfo.diamond = 0;
    auto dialog = openDialog(priced(10006, std::nullopt, 8), true);
    t.stepFrames(6);
    auto* prompt = t.find("yes");
    ASSERT_NE(prompt, nullptr);
    ASSERT_TRUE(t.tap(t.find("no")));
    EXPECT_EQ(refreshes, 1);
    t.stepFrames(1);
    EXPECT_FALSE(inScene(dialog.get()));

    // Gold short: the nested gold-pack dialog's first report ends it 0.1 s later, nested one too.
    refreshes = 0;
    // Resetting the counter first lets the checks below show that this path refreshes once as
    // well: removing the dialog adds no second refresh.
    u().userInfo.coin = 0;
    dialog = openDialog(priced(10005, 500, std::nullopt), true);
    t.stepFrames(20);
    confirmShopLayer* gold = nullptr;
    // The gold-pack dialog is a direct child of the automatic one, which is why it disappears
    // together with its parent.
    for (const auto& child : dialog->getChildren())
        if (auto* d = dynamic_cast<confirmShopLayer*>(child.get())) gold = d;
    ASSERT_NE(gold, nullptr);
    EXPECT_FALSE(gold->isAutomatic());
    ASSERT_TRUE(t.tap(gold->ui.find("but_close")));
    EXPECT_EQ(refreshes, 1);
    // Eight frames cover the 0.1 s delay of six frames with two to spare.
    t.stepFrames(8);
    EXPECT_FALSE(inScene(dialog.get()));
    EXPECT_EQ(refreshes, 1);
}

// Both conditions are needed for the shop page: the platform is iOS and appRevew is 1. The second
// half changes the platform alone and gets the video prompt.
TEST_F(shopFixture, DiamondShortageOnIosInReviewOpensTheShopPageOnPageThree) {
    t.app().host().setPlatform(hostPlatform::ios);
    u().appRevew = 1;
    u().userInfo.diamond = 0;
    auto dialog = openDialog(priced(10002, std::nullopt, 20));
    t.tap(dialog->ui.find("but_buy"));
    ASSERT_EQ(popups().count("shopLayer"), 1);
    EXPECT_EQ(popups().last("shopLayer")->args["page"], 3);
    EXPECT_EQ(popups().count("new_confirmLayer"), 0);
    // The page covers the dialog until the player leaves it.
    t.stepFrames(15);
    // The page hangs on the dialog itself, so it is looked up there and closed with its own button
    // before the dialog can be tapped again.
    eng::Node* page = dialog->getChildByName("shopLayer");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(t.tap(static_cast<popupBase*>(page)->ui.find("but_close")));
    t.stepFrames(20);
    // Android always asks for the video, also in review mode.
    t.app().host().setPlatform(hostPlatform::android);
    t.tap(dialog->ui.find("but_buy"));
    EXPECT_EQ(popups().count("new_confirmLayer"), 1);
}

// The test still holds the dialog, so the object is alive when the late report arrives. Having
// been closed is what must silence it, not having been destroyed.
TEST_F(shopFixture, AReportAfterTheDialogHasGoneDoesNothing) {
    u().userInfo.diamond = 0;
    popupSlots kept;
    // Keeps the callbacks the dialog handed over and opens no prompt, so the test decides when the
    // report is made.
    popups().answer("new_confirmLayer", [&](popupRequest& r) {
        kept = r.slots;
        return std::shared_ptr<eng::Node>();
    });
    auto dialog = openDialog(priced(10002, std::nullopt, 20));
    t.tap(dialog->ui.find("but_buy"));
    ASSERT_TRUE(kept.updateCallBack);
    t.tap(dialog->ui.find("but_close"));
    EXPECT_EQ(refreshes, 1);
    kept.updateCallBack(false);  // a late video grant
    EXPECT_EQ(refreshes, 1);
}

// showVideo only records the kind it was asked for and does not run the completion it receives.
// The reports seen in these tests therefore come from the prompt's own buttons.
struct promptFixture : popupFixture {
    std::shared_ptr<new_confirmLayer> openPrompt() {
        auto prompt = new_confirmLayer::create(t.app());
        prompt->updateCallBack = [this](bool value) { reports.push_back(value); };
        prompt->showVideo = [this](int kind, std::function<void()>) { videos.push_back(kind); };
        prompt->openOn(*scene, zOrder::FEATURE_DIALOG);
        t.stepFrames(1);
        return prompt;
    }
    std::vector<int> videos;
    std::vector<bool> reports;
};

// The count lives in the application and outlasts each prompt. Presses 1 to 3 play a video and
// close the prompt, 4 to 10 show a notice and leave it open, and the tenth sets the count back to
// 0, so press 11 plays a video again.
TEST_F(promptFixture, VideoCycleOfTen) {
    EXPECT_EQ(t.app().countVideo, 0);
    std::shared_ptr<new_confirmLayer> prompt;
    for (int press = 1; press <= 11; ++press) {
        SCOPED_TRACE(press);
        // Four prompts are opened in all: one for each of the first three presses, and a fourth
        // that stays from press 4 to press 11.
        if (!prompt || !inScene(prompt.get())) prompt = openPrompt();
        const std::size_t before = videos.size();
        ASSERT_TRUE(t.tap(prompt->ui.find("yes")));
        const bool video = press <= 3 || press == 11;
        EXPECT_EQ(videos.size(), before + (video ? 1 : 0));
        t.stepFrames(1);
        EXPECT_EQ(inScene(prompt.get()), !video);
        if (!video) {
            EXPECT_NE(prompt->getChildByName("noad"), nullptr);
        }
        EXPECT_EQ(t.app().countVideo, press == 10 ? 0 : press % 10);
    }
    EXPECT_EQ(reports, std::vector<bool>(4, false));  // one report per video, none for a notice
    EXPECT_EQ(videos, std::vector<int>(4, 2));
}

// The point where the touch ends decides, whatever it began on. The centres are taken once, while
// the prompt is open, because it is gone by the end of the second touch.
TEST_F(promptFixture, TouchesCountWhereTheyEndAndNoNeverCounts) {
    auto prompt = openPrompt();
    const eng::Vec2 yes = prompt->ui.find("yes")->getWorldBoundingBox().center();
    const eng::Vec2 no = prompt->ui.find("no")->getWorldBoundingBox().center();
    // Begins on yes, ends outside both: nothing.
    t.touch(eng::TouchPhase::Began, yes.x, yes.y);
    t.touch(eng::TouchPhase::Ended, 20, 20);
    EXPECT_TRUE(inScene(prompt.get()));
    EXPECT_EQ(t.app().countVideo, 0);
    // Begins elsewhere, ends on no: closes, and the count stays.
    t.touch(eng::TouchPhase::Began, 20, 20);
    t.touch(eng::TouchPhase::Ended, no.x, no.y);
    t.stepFrames(1);
    EXPECT_FALSE(inScene(prompt.get()));
    EXPECT_EQ(t.app().countVideo, 0);
    EXPECT_EQ(reports, std::vector<bool>{false});
    // No callback set: it still closes.
    prompt = new_confirmLayer::create(t.app());
    prompt->openOn(*scene, 10);
    t.stepFrames(1);
    t.tap(prompt->ui.find("no"));
    t.stepFrames(1);
    EXPECT_FALSE(inScene(prompt.get()));
}

TEST_F(promptFixture, NothingBeneathThePromptIsTouched) {
    int below = 0;
    auto l = std::make_shared<eng::TouchListener>();
    // Counts the touch and claims it in one expression: the result is true from the first touch
    // on, so a touch that leaks through shows up in the counter.
    l->onBegan = [&](const eng::Touch&) { return ++below > 0; };
    auto under = eng::Layer::create();
    under->addTouchListener(l);
    scene->addChild(under, 0);
    // The returned pointer can be dropped because the scene keeps the prompt as its child.
    openPrompt();
    t.touch(eng::TouchPhase::Began, 30, 30);
    t.touch(eng::TouchPhase::Ended, 30, 30);
    EXPECT_EQ(below, 0);
}

}  // namespace
