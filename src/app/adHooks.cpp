/*
 * Connects the ad and social plug-in to the player's rewards. Listeners installed by setUp react
 * to finished videos, arriving banners and social replies, while the screens call in to request a
 * video, a banner or a share. A share can need several round trips (login, permission, the share
 * itself), and onSocial takes the next step as each reply arrives. Diamond rewards end in
 * updateViewDiamond, which redraws the registered counts whose nodes still live.
 */
#include "app/adHooks.h"

#include "app/userData/userData.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <string>

void adHooks::setUp() {
    if (!m_plugin.present()) return;
    // Both video networks pay for every finished video, whoever started it.
    m_plugin.initPlacements();
    m_plugin.setPlacementListener([this](const std::string& event, const std::string&) {
        if (event == adPlugin::PLACEMENT_VIDEO_ENDED) videoWatched();
    });
    m_plugin.initAnalytics();
    m_plugin.startTracking();
    m_plugin.initZones();
    m_plugin.setZoneListener([this](const std::string& event, const std::string&) {
        if (event == adPlugin::ZONE_VIDEO_FINISHED) videoWatched();
    });
    m_plugin.setAdListener([this](const std::string& placement, const std::string& kind) {
        // The flag is a reference to the application's own, read when the ad arrives: the banner
        // preloaded below stays hidden if it comes in before a level has set the flag.
        if (placement == BANNER && kind == adPlugin::RECEIVED_AD && m_showBanner) m_plugin.show(BANNER);
    });
    m_plugin.initAds();
    m_plugin.preload(BANNER);
    m_plugin.initSocial();
    m_plugin.setSocialListener([this](socialEvent event, bool ok) { onSocial(event, ok); });
}

void adHooks::videoWatched() {
    m_store.addUserDiamond(VIDEO_DIAMONDS);
    updateViewDiamond();
}

void adHooks::onSocial(socialEvent event, bool ok) {
    switch (event) {
    case socialEvent::login:
        // A failed login keeps the share waiting for the next one.
        if (!ok || !isShare) return;
        // Cleared before going on, so a later login that no share asked for does not share again.
        isShare = false;
        if (checkPublish()) shareFB();
        else m_plugin.requestPublishPermissions({PUBLISH_PERMISSION});
        return;
    case socialEvent::permission:
        if (ok) shareFB();
        return;
    case socialEvent::shareSucceeded:
        m_store.giveWinProp(SHARE_REWARD_ITEM, 1);
        return;
    case socialEvent::shareFailed:
    case socialEvent::shareCancelled:
    case socialEvent::apiReply:
        return;
    }
}

void adHooks::showVideo(int, std::function<void()> callback) {
    m_videoCallback = std::move(callback);
    if (!m_plugin.present()) return;
    // Reads the member, not the parameter, which has already been moved from.
    auto interstitial = [this] {
        m_plugin.show(INTERSTITIAL);
        m_store.addUserDiamond(INTERSTITIAL_DIAMONDS);
        updateViewDiamond();
        if (m_videoCallback) {
            const auto f = m_videoCallback;  // the callback may start another video
            f();
        }
    };
    // Zones come first, "video1" to "video10"; the first with status 2 or 3 ends the search.
    for (int i = 1; i <= ZONE_COUNT; ++i) {
        const std::string zone = "video" + std::to_string(i);
        const int status = m_plugin.zoneStatus(zone);
        if (status != 2 && status != 3) continue;
        m_plugin.showZone(zone);
        if (status == 2 && m_plugin.isAdReady(INTERSTITIAL)) interstitial();
        return;
    }
    // Reached when no zone qualified. A video shown here grants nothing yet: its diamonds come
    // through the placement listener once it has ended.
    for (int i = 1; i <= PLACEMENT_COUNT; ++i) {
        const std::string placement = "reward" + std::to_string(i);
        if (!m_plugin.isVideoReady(placement)) continue;
        m_plugin.showVideo(placement);
        return;
    }
    if (m_plugin.isAdReady(INTERSTITIAL)) interstitial();
}

bool adHooks::checkPublish() const {
    const auto granted = m_plugin.permissions();
    return std::find(granted.begin(), granted.end(), PUBLISH_PERMISSION) != granted.end();
}

void adHooks::shareFB() { m_plugin.share({"link", STORE_PAGE, SHARE_TITLE, SHARE_TEXT}); }

void adHooks::shareFromResult() {
    if (!m_plugin.present()) return;
    if (!m_plugin.isLoggedIn()) {
        // Set before the login call, so a reply that arrives during the call already finds the
        // share waiting.
        isShare = true;
        m_plugin.login();
    } else if (checkPublish()) {
        shareFB();
    } else {
        m_plugin.requestPublishPermissions({PUBLISH_PERMISSION});
    }
}

void adHooks::updateViewDiamond() {
    std::erase_if(m_watchers, [](const watcher& w) { return !w.owner; });
    // A redraw may add a watcher: walk a copy.
    const auto watchers = m_watchers;
    // The owner is tested again here, because an earlier redraw in this loop may have destroyed a
    // later watcher's node.
    for (const watcher& w : watchers)
        if (w.owner && w.redraw) w.redraw();
}

void adHooks::watchDiamonds(eng::Node& owner, std::function<void()> redraw) {
    // Dead entries are dropped here too, so the list does not grow as screens come and go without
    // a diamond change.
    std::erase_if(m_watchers, [](const watcher& w) { return !w.owner; });
    m_watchers.push_back({eng::NodeRef<eng::Node>(&owner), std::move(redraw)});
}

void adHooks::showLevelBanner() {
    if (!m_plugin.present()) return;
    // Set as well as calling show: a banner still loading now is then shown by the ad listener
    // when it arrives.
    m_showBanner = true;
    m_plugin.show(BANNER);
}

void adHooks::hideBanner() { m_plugin.hide(BANNER); }

void adHooks::showInterstitial() {
    if (!m_plugin.present()) return;
    m_plugin.preload(INTERSTITIAL);
    m_plugin.show(INTERSTITIAL);
}

void adHooks::stopTracking() { m_plugin.stopTracking(); }
