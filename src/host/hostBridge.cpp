/*
 * Turns platform names and settings into a `hostPlatform` and keeps the log and the canned answers
 * of the simulated host. Bridge operations go into one list through `record` whatever the
 * platform. Static host calls go through `callJava` or `callIos` into `callHost`, which logs them
 * in a second list only when the bridge is set to that platform. An answer must be set before the
 * call that is to receive it.
 */
#include "host/hostBridge.h"

#include "engine/base/Log.h"

#include <algorithm>

std::string_view hostPlatformName(hostPlatform platform) {
    switch (platform) {
    case hostPlatform::android: return "android";
    case hostPlatform::ios: return "ios";
    case hostPlatform::desktop: break;
    }
    return "desktop";
}

// Matching is exact and case-sensitive, so "Android" gives the desktop.
hostPlatform hostPlatformFromName(std::string_view name) {
    if (name == "android") return hostPlatform::android;
    if (name == "ios") return hostPlatform::ios;
    return hostPlatform::desktop;
}

// The first flag found decides, even when its value is bad: "--platform=ios" beats an `envValue`
// of "android", and "--platform=foo" gives the desktop without looking at the environment.
hostPlatform hostPlatformSetting(const std::vector<std::string>& args, const char* envValue) {
    auto read = [](std::string_view name, std::string_view from) -> std::optional<hostPlatform> {
        // Checked here because `hostPlatformFromName` maps unknown text to the desktop too and
        // could not tell a typo from "desktop".
        if (name == "android" || name == "ios" || name == "desktop") return hostPlatformFromName(name);
        eng::log("host: unknown platform \"{}\" from {}; staying on the desktop", name, from);
        return std::nullopt;
    };
    constexpr std::string_view FLAG = "--platform";
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == FLAG) {
            if (i + 1 < args.size()) return read(args[i + 1], FLAG).value_or(hostPlatform::desktop);
            eng::log("host: {} needs a value", FLAG);
            return hostPlatform::desktop;
        }
        // The '=' test keeps longer flags such as "--platforms" from matching. "--platform="
        // passes with an empty name, which is logged as unknown.
        if (arg.size() > FLAG.size() && arg.starts_with(FLAG) && arg[FLAG.size()] == '=')
            return read(arg.substr(FLAG.size() + 1), FLAG).value_or(hostPlatform::desktop);
    }
    if (envValue && *envValue) return read(envValue, "BUBBLE_PLATFORM").value_or(hostPlatform::desktop);
    return hostPlatform::desktop;
}

void hostBridge::record(std::string_view bridge, std::string_view operation,
                        nlohmann::json args) {
    m_calls.push_back({std::string(bridge), std::string(operation), std::move(args)});
}

std::optional<hostAnswer> hostBridge::callJava(std::string_view className,
                                               std::string_view method,
                                               nlohmann::json args) {
    return callHost(hostPlatform::android, className, method, std::move(args));
}

std::optional<hostAnswer> hostBridge::callIos(std::string_view className, std::string_view method,
                                              nlohmann::json args) {
    return callHost(hostPlatform::ios, className, method, std::move(args));
}

std::optional<hostAnswer> hostBridge::callHost(hostPlatform platform, std::string_view className,
                                               std::string_view method, nlohmann::json args) {
    // No such host on this platform: the call goes nowhere.
    if (m_platform != platform) return std::nullopt;
    // Logged before the lookup, so calls without an answer show up in `hostCalls` too.
    m_hostCalls.push_back({platform, std::string(className), std::string(method), std::move(args)});
    // Answers are keyed by method name alone; `className` is logged but does not choose the
    // answer.
    auto it = m_answers.find(method);
    if (it == m_answers.end()) return std::nullopt;
    return it->second;
}

void hostBridge::setAnswer(std::string_view method, hostAnswer answer) {
    m_answers.insert_or_assign(std::string(method), std::move(answer));
}

void hostBridge::sendHostEvent(const std::string& event) {
    if (!m_listener) return;
    // The listener may register a new one while it runs.
    auto listener = m_listener;
    // Running the copy keeps the closure alive even if it replaces `m_listener`.
    listener(event);
}

int hostBridge::countCalls(std::string_view operation) const {
    return static_cast<int>(std::count_if(m_calls.begin(), m_calls.end(),
                                          [&](const bridgeCall& c) { return c.operation == operation; }));
}

// The pointer leads into `m_calls`: a later `record` may reallocate the list and `clearCalls`
// empties it, so use it before either.
const bridgeCall* hostBridge::lastCall(std::string_view operation) const {
    for (auto it = m_calls.rbegin(); it != m_calls.rend(); ++it) {
        if (it->operation == operation) return &*it;
    }
    return nullptr;
}

// Answers, platform and listener stay as they are.
void hostBridge::clearCalls() {
    m_calls.clear();
    m_hostCalls.clear();
}
