/*
 * Records the call, then asks the Android activity for a fixed two-line alert and logs the JSON
 * answer, if any.
 */
#include "app/tojava/recharge.h"

#include "engine/base/Log.h"
#include "host/hostBridge.h"

void recharge::rechargeMoney() {
    m_host.record("recharge", "rechargeMoney");
    auto answer = m_host.callJava(hostBridge::ANDROID_ACTIVITY, "showAlertDialog",
                                  {"How are you ?", "I'm great !"});
    if (answer) eng::log("recharge: host answered {}", answer->value.dump());
}
