#pragma once
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The phone the game believes it runs on. The desktop build is `desktop`; tests (and a
/// development setting) switch to `android` or `ios` to walk the phone-only branches.
enum class hostPlatform { desktop, android, ios };

/// The name of a platform as the settings spell it: "desktop", "android", "ios".
std::string_view hostPlatformName(hostPlatform platform);

/// Reads "android" or "ios" (any other text, the empty one included, is the desktop).
hostPlatform hostPlatformFromName(std::string_view name);

/// The platform a desktop run simulates: "--platform NAME" (or "--platform=NAME") among the
/// command-line words, else the environment value `envValue` (BUBBLE_PLATFORM; may be null),
/// else the desktop. A name other than "android", "ios" or "desktop" is logged and ignored.
hostPlatform hostPlatformSetting(const std::vector<std::string>& args, const char* envValue);

/// What a host query answers: a success flag first, then the value.
struct hostAnswer {
    bool ok = false;
    nlohmann::json value;
};

/// One operation a game-side bridge was asked for (`umengTool`, `tessary`, `recharge`,
/// `rechargeIos`), recorded whatever the platform.
struct bridgeCall {
    std::string bridge;
    std::string operation;
    nlohmann::json args = nlohmann::json::array();
};

/// One static method call that reached the host application (the Android activity or the iOS
/// controller). Only made on that platform.
struct hostCall {
    hostPlatform platform = hostPlatform::desktop;
    std::string className;
    std::string method;
    nlohmann::json args;
};

/// Our stand-in for the host application the game is embedded in, and the record of every
/// bridge call made to it. There is no host on the desktop: calls are recorded and answered
/// with nothing, so callers keep their defaults. On a simulated phone the static calls reach
/// this stand-in, which answers only what a test (or a development setting) told it to.
/// Owned by the application object next to the services; tests build their own.
class hostBridge {
public:
    /// Class names of the two hosts' bridge entry points.
    static constexpr std::string_view ANDROID_ACTIVITY = "com/zodiacbubbles/game/HostActivity";
    static constexpr std::string_view IOS_CONTROLLER = "HostController";

    hostPlatform platform() const { return m_platform; }
    void setPlatform(hostPlatform platform) { m_platform = platform; }
    bool isAndroid() const { return m_platform == hostPlatform::android; }
    bool isIos() const { return m_platform == hostPlatform::ios; }

    /// Records a game-side bridge operation.
    void record(std::string_view bridge, std::string_view operation,
                nlohmann::json args = nlohmann::json::array());

    /// A static method of the Android host activity. Answers nothing on any other platform,
    /// and nothing on Android unless an answer was set for `method`.
    std::optional<hostAnswer> callJava(std::string_view className, std::string_view method,
                                       nlohmann::json args);
    /// A static method of the iOS host controller; answers like `callJava`.
    std::optional<hostAnswer> callIos(std::string_view className, std::string_view method,
                                      nlohmann::json args);

    /// Makes the host answer `method` with `answer` (only on its own platform).
    void setAnswer(std::string_view method, hostAnswer answer);
    void clearAnswers() { m_answers.clear(); }

    /// The iOS host's script handler: one listener for the host's named events.
    using eventListener = std::function<void(const std::string& event)>;
    void registerScriptHandler(eventListener listener) { m_listener = std::move(listener); }
    /// Delivers a host event (as the iOS host would after a share). No listener: nothing.
    void sendHostEvent(const std::string& event);

    const std::vector<bridgeCall>& calls() const { return m_calls; }
    const std::vector<hostCall>& hostCalls() const { return m_hostCalls; }
    /// How many recorded bridge calls have this operation name.
    int countCalls(std::string_view operation) const;
    /// The last recorded call of this operation, or none.
    const bridgeCall* lastCall(std::string_view operation) const;
    void clearCalls();

private:
    std::optional<hostAnswer> callHost(hostPlatform platform, std::string_view className,
                                       std::string_view method, nlohmann::json args);

    hostPlatform m_platform = hostPlatform::desktop;
    std::vector<bridgeCall> m_calls;
    std::vector<hostCall> m_hostCalls;
    std::map<std::string, hostAnswer, std::less<>> m_answers;
    eventListener m_listener;
};
