#pragma once
#include "engine/scene/Handle.h"
#include "host/adPlugin.h"

#include <functional>
#include <string>
#include <vector>

class userData;

/// The game's side of the phone's ad and social plug-in: the listeners installed at start-up
/// with the reward each gives, and the process-wide entries the screens call: `showVideo`,
/// `checkPublish`, `shareFB`, `updateViewDiamond`, the flag `isShare`, the level banner, the
/// level-start interstitial and the result screen's link share.
///
/// Only Android has the plug-in: elsewhere setUp installs nothing and `showVideo` only keeps
/// its callback, so nothing is shown and nothing is granted.
///
/// Rewards: a finished rewarded video (either network) adds 20 diamonds; an interstitial shown
/// in a video's place adds 5 at once and runs the video callback; a successful link share
/// gives one item 50002.
///
/// Owned by the application object; main thread only.
class adHooks {
public:
    static constexpr int VIDEO_DIAMONDS = 20;
    static constexpr int INTERSTITIAL_DIAMONDS = 5;
    static constexpr long long SHARE_REWARD_ITEM = 50002;
    static constexpr int ZONE_COUNT = 10;
    static constexpr int PLACEMENT_COUNT = 5;
    static constexpr const char* BANNER = "home";
    static constexpr const char* INTERSTITIAL = "gameover";
    static constexpr const char* PUBLISH_PERMISSION = "publish_actions";
    static constexpr const char* SHARE_TITLE = "Quillara";
    static constexpr const char* SHARE_TEXT =
        "Quillara - Game shoot the ball extremely ADDICTIVE  with many new items and new levels";
    /// The game's store page, the link the share carries.
    static constexpr const char* STORE_PAGE = "https://zodiacbubbles.example/store";

    /// `showBanner` is the application's flag that lets a banner that arrives show itself.
    adHooks(adPlugin& plugin, userData& store, bool& showBanner)
        : m_plugin(plugin), m_store(store), m_showBanner(showBanner) {}
    adHooks(const adHooks&) = delete;
    adHooks& operator=(const adHooks&) = delete;

    /// Start-up's last step: on Android the five components are set up with their listeners,
    /// in the plug-in's order; elsewhere nothing.
    void setUp();

    /// A rewarded video, or an interstitial in its place; `kind` is not used. The callback
    /// replaces the one an earlier call kept, and runs (at once, without a value) only when an
    /// interstitial is shown.
    void showVideo(int kind, std::function<void()> callback);
    /// True when the granted social permissions hold "publish_actions".
    bool checkPublish() const;
    /// Shares the store-page link; the outcome reaches the social listener.
    void shareFB();
    /// The result screen's share button: log in first (and share once logged in), share, or
    /// ask for the publish permission.
    void shareFromResult();
    /// Redraws the diamond count of the screens that show one.
    void updateViewDiamond();
    /// `owner` shows a diamond count: `redraw` runs on every updateViewDiamond while it lives.
    void watchDiamonds(eng::Node& owner, std::function<void()> redraw);

    /// The level scene starts: banners may show themselves from now on, and "home" is shown.
    void showLevelBanner();
    /// The hub hides the level's banner; banners that arrive later still show (the flag stays).
    void hideBanner();
    /// Every fifth level start: the interstitial "gameover" is loaded and shown.
    void showInterstitial();
    /// The settings' exit stops the tracker.
    void stopTracking();

    /// True while a link share waits for a login.
    bool isShare = false;

private:
    void videoWatched();
    void onSocial(socialEvent event, bool ok);

    adPlugin& m_plugin;
    userData& m_store;
    bool& m_showBanner;
    std::function<void()> m_videoCallback;
    struct watcher {
        eng::NodeRef<eng::Node> owner;
        std::function<void()> redraw;
    };
    std::vector<watcher> m_watchers;
};
