/*
 * Passes a share request to the iOS host and translates its events into "0" or "1" for the caller.
 */
#include "app/ios/rechargeIos.h"

#include "host/hostBridge.h"

bool rechargeIos::shareWx(std::string_view backImgPath, std::string_view showImgPath,
                          std::string_view shareword,
                          std::function<void(const std::string&)> callback) {
    m_host.record("rechargeIos", "shareWx", {backImgPath, showImgPath, shareword});
    if (!m_host.isIos()) {
        if (callback) callback("1");
        return false;
    }
    // The callback is captured by copy because events can arrive after shareWx has returned; other
    // events are ignored.
    m_host.registerScriptHandler([callback](const std::string& event) {
        if (!callback) return;
        if (event == "SDK_LEAVE_PLATFORM") {
            callback("0");
        } else if (event == "SDK_PAYMENT_DONE") {
            callback("1");
        }
    });
    m_host.callIos(hostBridge::IOS_CONTROLLER, "shareWeChat",
                   {{"backImgPath", backImgPath}, {"showImgPath", showImgPath}, {"shareword", shareword}});
    // True means that the host was asked, not that the share was completed.
    return true;
}
