/*
 * Keeps scripted state, listeners and a record of calls. Game-side operations check present()
 * first, then append to the record through note() and, where something is shown, update the state;
 * queries answer from that state. The script side sets state directly or fires events, and an
 * event goes out only when the package is present and a listener is set. Nothing answers by
 * itself: after login(), for instance, the listener hears nothing until the script sends an event.
 */
#include "host/adPlugin.h"

#include <algorithm>

namespace {
// Looks a key up without inserting it, so asking about an unknown name leaves the map as it was.
// The maps compare with std::less<>, which lets find() take a string_view without building a
// string.
template <class Map, class V>
V valueOr(const Map& m, std::string_view key, V fallback) {
    auto it = m.find(key);
    return it == m.end() ? fallback : it->second;
}
}  // namespace

void adPlugin::note(std::string_view component, std::string_view operation, nlohmann::json args) {
    m_calls.push_back({std::string(component), std::string(operation), std::move(args)});
}

// ---- ads ----

void adPlugin::initAds() {
    if (present()) note("ads", "init");
}

void adPlugin::setAdListener(adListener listener) {
    // A listener set while the package is absent is dropped, not kept for later.
    if (present()) m_adListener = std::move(listener);
}

void adPlugin::preload(std::string_view placement) {
    if (present()) note("ads", "preload", placement);
}

void adPlugin::show(std::string_view placement) {
    if (!present()) return;
    note("ads", "show", placement);
    // A shown placement stays up until hidden (a banner) and its ad is used up.
    m_bannerShown.insert_or_assign(std::string(placement), true);
    m_adReady.insert_or_assign(std::string(placement), false);
}

void adPlugin::hide(std::string_view placement) {
    if (!present()) return;
    note("ads", "hide", placement);
    // Readiness is left alone: hiding does not bring back the ad that show() used up.
    m_bannerShown.insert_or_assign(std::string(placement), false);
}

bool adPlugin::isAdReady(std::string_view placement) const {
    return present() && valueOr(m_adReady, placement, false);
}

bool adPlugin::bannerShown(std::string_view placement) const {
    return present() && valueOr(m_bannerShown, placement, false);
}

// ---- zones ----

void adPlugin::initZones() {
    if (present()) note("zones", "init");
}

void adPlugin::setZoneListener(videoListener listener) {
    if (present()) m_zoneListener = std::move(listener);
}

int adPlugin::zoneStatus(std::string_view zone) const { return present() ? valueOr(m_zoneStatus, zone, 0) : 0; }

void adPlugin::showZone(std::string_view zone) {
    if (!present()) return;
    note("zones", "show", zone);
    // Status 0 is also what an unknown zone reports, so a used zone and a never scripted one look
    // alike.
    m_zoneStatus.insert_or_assign(std::string(zone), 0);
}

// ---- placements ----

void adPlugin::initPlacements() {
    if (present()) note("placements", "init");
}

void adPlugin::setPlacementListener(videoListener listener) {
    if (present()) m_placementListener = std::move(listener);
}

bool adPlugin::isVideoReady(std::string_view placement) const {
    return present() && valueOr(m_videoReady, placement, false);
}

void adPlugin::showVideo(std::string_view placement) {
    if (!present()) return;
    note("placements", "show", placement);
    m_videoReady.insert_or_assign(std::string(placement), false);
}

// ---- social ----

void adPlugin::initSocial() {
    if (present()) note("social", "init");
}

void adPlugin::setSocialListener(socialListener listener) {
    if (present()) m_socialListener = std::move(listener);
}

bool adPlugin::isLoggedIn() const { return present() && m_loggedIn; }

void adPlugin::login() {
    if (present()) note("social", "login");
}

std::vector<std::string> adPlugin::permissions() const {
    return present() ? m_permissions : std::vector<std::string>{};
}

void adPlugin::requestPublishPermissions(const std::vector<std::string>& wanted) {
    if (!present()) return;
    note("social", "requestPublishPermissions", wanted);
    // Replaces an earlier unanswered request; answerPermission() grants this list only.
    m_askedPermissions = wanted;
}

void adPlugin::share(const shareRecord& record) {
    if (!present()) return;
    note("social", "share", {{"type", record.type}, {"link", record.link}, {"title", record.title}, {"text", record.text}});
    // lastShare() points into this vector, so use its pointer before the next share or reset.
    m_shared.push_back(record);
}

// ---- analytics ----

void adPlugin::initAnalytics() {
    if (present()) note("analytics", "init");
}

void adPlugin::startTracking() {
    if (present()) note("analytics", "start");
}

void adPlugin::stopTracking() {
    if (present()) note("analytics", "stop");
}

// ---- the script ----

void adPlugin::resetScript() {
    // The listeners stay set; only state and records are cleared.
    m_adReady.clear();
    m_bannerShown.clear();
    m_zoneStatus.clear();
    m_videoReady.clear();
    m_loggedIn = false;
    m_permissions.clear();
    m_askedPermissions.clear();
    m_calls.clear();
    m_shared.clear();
}

void adPlugin::setAdReady(std::string_view placement, bool ready) {
    // Scripting works whether or not the package is present; the queries hide the value while it
    // is absent.
    m_adReady.insert_or_assign(std::string(placement), ready);
}

void adPlugin::setZoneStatus(std::string_view zone, int status) {
    m_zoneStatus.insert_or_assign(std::string(zone), status);
}

void adPlugin::setVideoReady(std::string_view placement, bool ready) {
    m_videoReady.insert_or_assign(std::string(placement), ready);
}

void adPlugin::setLoggedIn(bool loggedIn) { m_loggedIn = loggedIn; }

void adPlugin::setPermissions(std::vector<std::string> granted) { m_permissions = std::move(granted); }

// Events are handed to a copy of the listener: a listener may replace itself while it runs.

void adPlugin::receiveBannerAd(std::string_view placement) {
    if (!present() || !m_adListener) return;
    auto listener = m_adListener;
    listener(std::string(placement), std::string(RECEIVED_AD));
}

void adPlugin::finishZoneVideo(std::string_view zone) {
    if (!present() || !m_zoneListener) return;
    auto listener = m_zoneListener;
    listener(std::string(ZONE_VIDEO_FINISHED), std::string(zone));
}

void adPlugin::endPlacementVideo(std::string_view placement) {
    if (!present() || !m_placementListener) return;
    auto listener = m_placementListener;
    listener(std::string(PLACEMENT_VIDEO_ENDED), std::string(placement));
}

void adPlugin::answerLogin(bool ok) {
    if (!present()) return;
    // State changes before the event, so a listener that asks isLoggedIn() sees the new answer. A
    // failed login leaves an earlier one in place.
    if (ok) m_loggedIn = true;
    sendSocialEvent(socialEvent::login, ok);
}

void adPlugin::answerPermission(bool ok) {
    if (!present()) return;
    // Only new names are added: with "a" granted and "a", "b" asked for, the list becomes "a",
    // "b".
    if (ok)
        for (const std::string& p : m_askedPermissions)
            if (std::find(m_permissions.begin(), m_permissions.end(), p) == m_permissions.end()) m_permissions.push_back(p);
    // Cleared before the event goes out, so a request the listener makes in reply is kept for the
    // next answer.
    m_askedPermissions.clear();
    sendSocialEvent(socialEvent::permission, ok);
}

void adPlugin::answerShare(socialEvent outcome) { sendSocialEvent(outcome, outcome == socialEvent::shareSucceeded); }

void adPlugin::sendSocialEvent(socialEvent event, bool ok) {
    if (!present() || !m_socialListener) return;
    auto listener = m_socialListener;
    listener(event, ok);
}

int adPlugin::count(std::string_view component, std::string_view operation, const nlohmann::json& arg) const {
    // A null `arg` matches calls with any argument, so calls recorded without one cannot be
    // counted apart.
    return static_cast<int>(std::count_if(m_calls.begin(), m_calls.end(), [&](const call& c) {
        return c.component == component && c.operation == operation && (arg.is_null() || c.args == arg);
    }));
}

std::vector<std::string> adPlugin::shown() const {
    std::vector<std::string> names;
    // Ads, zones and videos all record the operation as "show", so one test collects the three;
    // hide() does not remove a name.
    for (const call& c : m_calls)
        if (c.operation == "show" && c.args.is_string()) names.push_back(c.args.get<std::string>());
    return names;
}
