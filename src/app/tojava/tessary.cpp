/*
 * Returns the Android activity's answer only when it is a JSON boolean, so false never stands for
 * silence.
 */
#include "app/tojava/tessary.h"

#include "host/hostBridge.h"

std::optional<bool> tessary::isVolume() {
    m_host.record("tessary", "isVolume");
    auto answer = m_host.callJava(hostBridge::ANDROID_ACTIVITY, "isMusEnab", nlohmann::json::array());
    if (!answer || !answer->value.is_boolean()) return std::nullopt;
    return answer->value.get<bool>();
}
