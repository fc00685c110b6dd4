// The ad and social plug-in: nothing on the desktop; on a simulated Android phone the stand-in is
// scripted through every way of showVideo, the banner gate and the share, with their rewards.
#include "app/layers/new_confirmLayer.h"
#include "app/layers/winLayer.h"
#include "app/layers/levelEnds/popupFixture.h"

#include <map>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// The platform goes straight to the base fixture's constructor, so a derived fixture picks it once
// and no test body switches it.
struct adsFixture : levelEnds::popupFixture {
    explicit adsFixture(hostPlatform platform = hostPlatform::android) : popupFixture(platform) {
        // The base fixture is already built at this point, so the app has started before it is
        // told that there is no internet.
        t.app().network().setInternetAvailable(false);
    }
    adPlugin& plugin() { return t.app().adPlugin(); }
    adHooks& ads() { return t.app().ads(); }
    // Read live from the player's record. Tests take the value before a call and compare the
    // difference, because the balance is never set back.
    double diamonds() { return u().userInfo.diamond; }
    /// A fresh script for the next case of a table.
    void fresh() {
        // The cases of a table share one app, so whatever one case leaves behind must go. The
        // share table counts calls without clearing them itself and so relies on this reset to
        // drop the earlier ones.
        plugin().resetScript();
        // The failed-login case ends with this still true. Left over, it would let a later login
        // start a share that its case never asked for.
        ads().isShare = false;
        // The share table expects absolute item counts, so one potion kept from an earlier case
        // would turn an expected 1 into 2.
        u().userInfo.userProp.clear();
    }
};

// Adds nothing to the fixture, whose default platform is Android. It is a type of its own because
// googletest names and groups the tests by fixture type.
struct androidAds : adsFixture {};
struct iosAds : adsFixture {
    iosAds() : adsFixture(hostPlatform::ios) {}
};
struct desktopAds : adsFixture {
    desktopAds() : adsFixture(hostPlatform::desktop) {}
};

// Reads the calls recorded while the fixture was being built, so nothing may clear the record
// before this loop.
TEST_F(androidAds, StartUpSetsUpTheFiveComponentsInOrder) {
    std::vector<std::string> order;
    for (const auto& c : plugin().calls()) order.push_back(c.component + "." + c.operation);
    const std::vector<std::string> expected = {"placements.init", "analytics.init", "analytics.start", "zones.init",
                                               "ads.init",        "ads.preload",    "social.init"};
    EXPECT_EQ(order, expected);
    // Index 5 is the sixth call, "ads.preload". Its argument is the same "home" placement that the
    // banner test shows and hides.
    EXPECT_EQ(plugin().calls()[5].args, "home");
}

// The expected choice: the lowest of zones 1 to 10 with status 2 or 3 wins, then the first ready
// placement, then the interstitial. Status 2 also brings the interstitial when one is ready, while
// status 3 plays alone. Only the interstitial pays 5 and calls back during the call itself.
TEST_F(androidAds, ShowVideoDecisionTable) {
    struct videoCase {
        const char* name;
        // Only 2 and 3 make a zone playable in these cases; 0, 1 and 4 are passed over. In the
        // first case zones 1 and 2 are skipped and zone 3 is taken before zone 4 is considered.
        std::map<int, int> zones;       // zone number -> status
        std::vector<int> placements;    // ready placements
        bool interstitial;              // "gameover" has an ad
        std::vector<std::string> shown;
        // The difference as soon as showVideo returns, before a video has ended. It is 5 exactly
        // where "gameover" is among the ads shown.
        int diamondsAtOnce;
        int callbacks;
    } cases[] = {
        {"third zone of status 3 alone", {{1, 1}, {2, 0}, {3, 3}, {4, 2}}, {1}, true, {"video3"}, 0, 0},
        {"first zone of status 2 with the interstitial", {{1, 2}}, {}, true, {"video1", "gameover"}, 5, 1},
        {"zone of status 2 without the interstitial", {{2, 2}}, {}, false, {"video2"}, 0, 0},
        {"the tenth zone still counts", {{10, 3}}, {2}, false, {"video10"}, 0, 0},
        {"an eleventh zone does not", {{11, 3}}, {}, false, {}, 0, 0},
        {"no zone: the first ready placement", {{1, 1}}, {2, 4}, true, {"reward2"}, 0, 0},
        {"nothing but the interstitial", {}, {}, true, {"gameover"}, 5, 1},
        {"nothing at all", {{1, 1}, {2, 4}}, {}, false, {}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        adsFixture& f = *this;
        f.fresh();
        for (auto [zone, status] : c.zones) f.plugin().setZoneStatus("video" + std::to_string(zone), status);
        for (int p : c.placements) f.plugin().setVideoReady("reward" + std::to_string(p), true);
        f.plugin().setAdReady("gameover", c.interstitial);
        // Cleared after the script is set and right before the call under test, so setting up the
        // case leaves nothing in the record.
        f.plugin().clearCalls();
        // Taken anew for each case, since fresh() leaves the diamonds as they are and earlier
        // cases have already paid some out.
        const double before = f.diamonds();
        int callbacks = 0;
        f.ads().showVideo(2, [&] { ++callbacks; });
        EXPECT_EQ(f.plugin().shown(), c.shown);
        EXPECT_EQ(f.diamonds() - before, c.diamondsAtOnce);
        EXPECT_EQ(callbacks, c.callbacks);
        // A finished video pays 20 through its network's listener, whoever started it.
        const std::string video = c.shown.empty() ? "" : c.shown.front();
        // The video, when there is one, comes first in the list and the interstitial second. For
        // {"video1", "gameover"} the zone ends here and the total becomes 5 + 20 = 25. For
        // "gameover" alone, or an empty list, neither branch runs and the total stays at 5 or 0.
        if (video.starts_with("video")) f.plugin().finishZoneVideo(video);
        if (video.starts_with("reward")) f.plugin().endPlacementVideo(video);
        const bool rewarded = video.starts_with("video") || video.starts_with("reward");
        EXPECT_EQ(f.diamonds() - before, c.diamondsAtOnce + (rewarded ? 20 : 0));
        EXPECT_EQ(callbacks, c.callbacks);  // the video's end calls no popup
    }
}

// Three calls in a row: the first shows the interstitial and calls back, the second finds nothing
// to show, and the third gets a newly scripted interstitial.
TEST_F(androidAds, EachCallReplacesTheKeptCallbackAndShownAdsAreUsedUp) {
    int first = 0, second = 0;
    plugin().setAdReady("gameover", true);
    ads().showVideo(2, [&] { ++first; });
    EXPECT_EQ(first, 1);
    ads().showVideo(2, [&] { ++second; });  // the interstitial was used up
    // With nothing to show, the callback is not called, not even to report that the call came to
    // nothing.
    EXPECT_EQ(second, 0);
    plugin().setAdReady("gameover", true);
    ads().showVideo(2, [&] { ++second; });
    // If callbacks piled up instead of being replaced, the third call would have raised this to 2.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // A video's end redraws every live diamond display, and none that has gone.
    int redraws = 0;
    auto owner = eng::Node::create();
    scene->addChild(owner);
    // The watcher is tied to a node, not to a handle that the test must release, so its life ends
    // with that node.
    ads().watchDiamonds(*owner, [&] { ++redraws; });
    plugin().finishZoneVideo("video1");
    EXPECT_EQ(redraws, 1);
    // Taking the node out of the scene and then dropping this handle leaves the test with no hold
    // on it. The second finished video must then leave the count at 1.
    owner->removeFromParent();
    owner.reset();
    plugin().finishZoneVideo("video1");
    EXPECT_EQ(redraws, 1);
}

// Both a zone and the interstitial are made ready, so on Android this same script would show two
// ads, pay and call back.
TEST_F(iosAds, ShowVideoDoesNothingOffAndroid) {
    plugin().setZoneStatus("video1", 2);
    plugin().setAdReady("gameover", true);
    const double before = diamonds();
    int callbacks = 0;
    ads().showVideo(2, [&] { ++callbacks; });
    plugin().finishZoneVideo("video1");
    plugin().answerShare(socialEvent::shareSucceeded);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(diamonds(), before);
    // Nothing was cleared beforehand, so this covers start-up as well: the seven set-up calls seen
    // on Android do not happen here.
    EXPECT_TRUE(plugin().calls().empty());
}

TEST_F(desktopAds, NothingAnswersAndNothingIsGranted) {
    plugin().setZoneStatus("video1", 3);
    plugin().setVideoReady("reward1", true);
    plugin().setAdReady("gameover", true);
    // The setter was given 3 a few lines above, yet the answer is 0. On the desktop a script has
    // no effect, so a test cannot make an ad ready by accident.
    EXPECT_EQ(plugin().zoneStatus("video1"), 0);
    EXPECT_FALSE(plugin().isVideoReady("reward1"));
    EXPECT_FALSE(plugin().isAdReady("gameover"));
    const double before = diamonds();
    int callbacks = 0;
    ads().showVideo(2, [&] { ++callbacks; });
    ads().shareFromResult();
    ads().showLevelBanner();
    plugin().finishZoneVideo("video1");
    plugin().endPlacementVideo("reward1");
    plugin().answerLogin(true);
    plugin().answerShare(socialEvent::shareSucceeded);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(diamonds(), before);
    EXPECT_EQ(u().getPorpNum(50002), 0);
    // On Android a press while logged out would leave this true until a login. Here the press
    // starts no wait, so the good login above has nothing to resume.
    EXPECT_FALSE(ads().isShare);
    EXPECT_FALSE(t.app().showBanner);
    // As on iOS, the record has not been cleared, so start-up is included.
    EXPECT_TRUE(plugin().calls().empty());
}

// Two things are tracked apart: the gate, showBanner, which the first level opens, and whether the
// "home" banner is visible right now.
TEST_F(androidAds, TheBannerShowsItselfOnlyOnceALevelHasStarted) {
    plugin().receiveBannerAd("home");
    EXPECT_FALSE(plugin().bannerShown("home"));  // no level yet: the gate is shut
    ads().showLevelBanner();
    EXPECT_TRUE(t.app().showBanner);
    EXPECT_TRUE(plugin().bannerShown("home"));
    ads().hideBanner();  // the hub
    EXPECT_FALSE(plugin().bannerShown("home"));
    // Hiding takes the banner off the screen but leaves the gate open, which is why a later "home"
    // ad can show itself again below.
    EXPECT_TRUE(t.app().showBanner);
    plugin().receiveBannerAd("other");  // another placement's ad
    EXPECT_FALSE(plugin().bannerShown("home"));
    plugin().receiveBannerAd("home");  // a banner arriving later in the hub still shows
    EXPECT_TRUE(plugin().bannerShown("home"));
}

// A press shares at once, asks for the permission, or logs in first, depending on what is in
// place. isShare marks a press that waits for a login: a good login resumes it, a failed one keeps
// it. Only a share that succeeds gives the item.
TEST_F(androidAds, ShareStateMachine) {
    enum step { press, loginFails, loginOk, permissionOk, permissionRefused, succeeded, failed, cancelled, apiReply };
    struct shareCase {
        const char* name;
        // The state before the first step. When canPublish is false no permission is set, and the
        // case relies on fresh() having left none.
        bool loggedIn, canPublish;
        std::vector<step> steps;
        // Counts shares started, not shares that succeeded: the case with a failure and a cancel
        // expects 2 here and 0 potions.
        int shares;
        int permissionRequests;
        bool waitingAtEnd;  // isShare
        long long potions;  // items 50002 given
    } cases[] = {
        {"logged in with the permission shares at once", true, true, {press, succeeded}, 1, 0, false, 1},
        {"logged in without it asks, the grant shares", true, false, {press, permissionOk, succeeded}, 1, 1, false, 1},
        {"a refused permission shares nothing", true, false, {press, permissionRefused}, 0, 1, false, 0},
        {"logged out: the login shares", false, true, {press, loginOk, succeeded}, 1, 0, false, 1},
        {"logged out without the permission: login, ask, share", false, false, {press, loginOk, permissionOk, succeeded},
         1, 1, false, 1},
        {"a failed login keeps the share waiting", false, true, {press, loginFails}, 0, 0, true, 0},
        {"... and the next good login shares", false, true, {press, loginFails, loginOk, succeeded}, 1, 0, false, 1},
        {"a login nobody waits for shares nothing", false, true, {loginOk}, 0, 0, false, 0},
        {"failed and cancelled shares give nothing", true, true, {press, failed, press, cancelled, apiReply}, 2, 0, false, 0},
        {"two successes give two", true, true, {press, succeeded, press, succeeded}, 2, 0, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        adsFixture& f = *this;
        f.fresh();
        f.plugin().setLoggedIn(c.loggedIn);
        if (c.canPublish) f.plugin().setPermissions({"publish_actions"});
        // No frames run between the steps, so each answer must take full effect inside its own
        // call.
        for (step s : c.steps) {
            switch (s) {
            case press: f.ads().shareFromResult(); break;
            case loginFails: f.plugin().answerLogin(false); break;
            case loginOk: f.plugin().answerLogin(true); break;
            case permissionOk: f.plugin().answerPermission(true); break;
            case permissionRefused: f.plugin().answerPermission(false); break;
            case succeeded: f.plugin().answerShare(socialEvent::shareSucceeded); break;
            case failed: f.plugin().answerShare(socialEvent::shareFailed); break;
            case cancelled: f.plugin().answerShare(socialEvent::shareCancelled); break;
            case apiReply: f.plugin().sendSocialEvent(socialEvent::apiReply); break;
            }
        }
        EXPECT_EQ(f.plugin().count("social", "share"), c.shares);
        // The argument is part of the match, so a request for another permission would not be
        // counted.
        EXPECT_EQ(f.plugin().count("social", "requestPublishPermissions", json::array({"publish_actions"})),
                  c.permissionRequests);
        EXPECT_EQ(f.ads().isShare, c.waitingAtEnd);
        EXPECT_EQ(f.u().getPorpNum(50002), c.potions);
        // Cases without a share have nothing to look at. For the others the pointer is asserted
        // first, because the lines after it dereference it.
        if (c.shares > 0) {
            ASSERT_NE(f.plugin().lastShare(), nullptr);
            EXPECT_EQ(f.plugin().lastShare()->type, "link");
            EXPECT_EQ(f.plugin().lastShare()->title, "Quillara");
            EXPECT_EQ(f.plugin().lastShare()->text,
                      "Quillara - Game shoot the ball extremely ADDICTIVE  with many new items and new levels");
        }
    }
}

TEST_F(androidAds, TheVideoPromptsYesPlaysThroughThePlugin) {
    // Tapped as a player would: the interstitial stands in for a video, pays 5 at once and
    // reports to the opener first without a value, then the prompt's own false.
    plugin().setAdReady("gameover", true);
    std::vector<bool> reports;
    popupSlots slots;
    slots.updateCallBack = [&](bool v) { reports.push_back(v); };
    auto prompt = popups().open("new_confirmLayer", *scene, 0, {}, slots);
    t.stepFrames(2);
    const double before = diamonds();
    ASSERT_TRUE(t.tap(t.find("yes")));
    EXPECT_EQ(diamonds() - before, 5);
    EXPECT_EQ(reports, (std::vector<bool>{false, false}));
    t.stepFrames(30);
    EXPECT_FALSE(inScene(prompt.get()));
    EXPECT_EQ(plugin().shown(), std::vector<std::string>{"gameover"});

    // A zone video: the opener hears false once; the reward comes when the video ends.
    plugin().setZoneStatus("video5", 3);
    // Both prompts share the same slots and so the same vector. Without this, the two reports of
    // the first prompt would still be in it.
    reports.clear();
    prompt = popups().open("new_confirmLayer", *scene, 0, {}, slots);
    t.stepFrames(2);
    ASSERT_TRUE(t.tap(t.find("yes")));
    EXPECT_EQ(reports, std::vector<bool>{false});
    // Still measured from before the first prompt: the 5 is the interstitial's, and the zone video
    // has added nothing yet. Its end brings the total to 5 + 20 = 25.
    EXPECT_EQ(diamonds() - before, 5);
    plugin().finishZoneVideo("video5");
    EXPECT_EQ(diamonds() - before, 25);
}

// Goes through the real button instead of calling the share directly, with the player logged out
// at the start.
TEST_F(androidAds, TheResultScreensShareButtonStartsTheLogin) {
    u().curLevel = 3;
    auto win = winLayer::create(t.app(), 3, 1000);
    win->openOn(*scene, zOrder::END_OF_LEVEL_DIALOG);
    t.stepFrames(60);
    ASSERT_TRUE(t.tap(t.find("but_share")));
    EXPECT_EQ(plugin().count("social", "login"), 1);
    EXPECT_TRUE(ads().isShare);
    // Set after the tap and before the login is answered, so the login leads straight to the share
    // with no permission request in between.
    plugin().setPermissions({"publish_actions"});
    plugin().answerLogin(true);
    plugin().answerShare(socialEvent::shareSucceeded);
    EXPECT_EQ(u().getPorpNum(50002), 1);
}

}  // namespace
