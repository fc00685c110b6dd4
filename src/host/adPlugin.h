#pragma once
#include "host/hostBridge.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

/// The link record the social component shares.
struct shareRecord {
    std::string type;
    std::string link;
    std::string title;
    std::string text;
};

/// What the social component reports to its listener.
enum class socialEvent { login, permission, shareSucceeded, shareFailed, shareCancelled, apiReply };

/// Our stand-in for the phone's plug-in package of ads, social sharing and analytics. It has
/// one component per outside service: `ads` (a banner and an interstitial placement),
/// `zones` and `placements` (two rewarded-video networks), `social` (login, permissions,
/// link share) and `analytics`.
///
/// There is no such package on the desktop: while the host bridge is not on Android every
/// operation does nothing, every query answers "nothing ready" and no event is ever sent, so
/// no reward can be granted. On a simulated Android phone (`--platform android`) it is a
/// scriptable stand-in: what is ready, the zone statuses, the login and the permissions are
/// set by a test (or a development setting), the events a real package would send later are
/// sent when the script says so, and every operation the game asks for is recorded.
///
/// Showing an ad uses it up: an interstitial or video placement is no longer ready and a shown
/// zone's status drops to 0, until the script makes it ready again.
///
/// Owned by the application object beside the host bridge; main thread only.
class adPlugin {
public:
    /// The listener of the ad component: the placement and the event kind.
    using adListener = std::function<void(const std::string& placement, const std::string& kind)>;
    /// The listeners of the two video networks: the event name and the zone or placement.
    using videoListener = std::function<void(const std::string& event, const std::string& name)>;
    /// The social listener: the event and, for login and permission, whether it succeeded.
    using socialListener = std::function<void(socialEvent event, bool ok)>;

    static constexpr std::string_view RECEIVED_AD = "adViewDidReceiveAd";
    static constexpr std::string_view ZONE_VIDEO_FINISHED = "onVideoFinished";
    static constexpr std::string_view PLACEMENT_VIDEO_ENDED = "onVideoEnded";

    explicit adPlugin(const hostBridge& host) : m_host(host) {}
    adPlugin(const adPlugin&) = delete;
    adPlugin& operator=(const adPlugin&) = delete;

    /// True when the package exists: on (a simulated) Android only.
    bool present() const { return m_host.isAndroid(); }

    // ---- ads: banner and interstitial placements ----
    void initAds();
    void setAdListener(adListener listener);
    void preload(std::string_view placement);
    void show(std::string_view placement);
    void hide(std::string_view placement);
    bool isAdReady(std::string_view placement) const;

    // ---- zones: the first rewarded-video network ----
    void initZones();
    void setZoneListener(videoListener listener);
    /// A zone's status; 2 and 3 mean a video can be shown. 0 when nothing is known.
    int zoneStatus(std::string_view zone) const;
    void showZone(std::string_view zone);

    // ---- placements: the second rewarded-video network ----
    void initPlacements();
    void setPlacementListener(videoListener listener);
    bool isVideoReady(std::string_view placement) const;
    void showVideo(std::string_view placement);

    // ---- social ----
    void initSocial();
    void setSocialListener(socialListener listener);
    bool isLoggedIn() const;
    void login();
    std::vector<std::string> permissions() const;
    void requestPublishPermissions(const std::vector<std::string>& wanted);
    void share(const shareRecord& record);

    // ---- analytics ----
    void initAnalytics();
    void startTracking();
    void stopTracking();

    // ---- the script (tests and development) ----
    /// Forgets everything scripted (readiness, statuses, login, permissions) and the record.
    void resetScript();
    void setAdReady(std::string_view placement, bool ready);
    void setZoneStatus(std::string_view zone, int status);
    void setVideoReady(std::string_view placement, bool ready);
    void setLoggedIn(bool loggedIn);
    void setPermissions(std::vector<std::string> granted);
    /// A banner ad arrives for `placement` (the "adViewDidReceiveAd" event).
    void receiveBannerAd(std::string_view placement);
    /// The zone's video has been watched to the end.
    void finishZoneVideo(std::string_view zone);
    /// The placement's video has been watched to the end.
    void endPlacementVideo(std::string_view placement);
    /// The login the game started ends: ok logs the player in.
    void answerLogin(bool ok);
    /// The permission request ends: ok grants what was asked for.
    void answerPermission(bool ok);
    /// The share the game started ends.
    void answerShare(socialEvent outcome);
    /// Any event of the social component, sent as it is (API replies, a stray report).
    void sendSocialEvent(socialEvent event, bool ok = true);

    /// One operation the game asked of the package (recorded on Android only).
    struct call {
        std::string component;
        std::string operation;
        nlohmann::json args;
    };
    const std::vector<call>& calls() const { return m_calls; }
    /// How many recorded calls have this component and operation (and argument, when given).
    int count(std::string_view component, std::string_view operation, const nlohmann::json& arg = nullptr) const;
    /// The names shown so far (placements, zones, videos), in order.
    std::vector<std::string> shown() const;
    /// The last record shared, or none.
    const shareRecord* lastShare() const { return m_shared.empty() ? nullptr : &m_shared.back(); }
    void clearCalls() { m_calls.clear(); }
    /// Whether the placement is up now (shown and not hidden since).
    bool bannerShown(std::string_view placement) const;

private:
    void note(std::string_view component, std::string_view operation, nlohmann::json args = nullptr);

    const hostBridge& m_host;
    adListener m_adListener;
    videoListener m_zoneListener;
    videoListener m_placementListener;
    socialListener m_socialListener;
    std::map<std::string, bool, std::less<>> m_adReady;
    std::map<std::string, bool, std::less<>> m_bannerShown;
    std::map<std::string, int, std::less<>> m_zoneStatus;
    std::map<std::string, bool, std::less<>> m_videoReady;
    bool m_loggedIn = false;
    std::vector<std::string> m_permissions;
    std::vector<std::string> m_askedPermissions;
    std::vector<call> m_calls;
    std::vector<shareRecord> m_shared;
};
