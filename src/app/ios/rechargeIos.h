#pragma once
#include <functional>
#include <string>
#include <string_view>

class hostBridge;

/// iOS bridge to the host controller's chat share. Nothing in the game calls it.
class rechargeIos {
public:
    explicit rechargeIos(hostBridge& host) : m_host(host) {}

    /// Shares a picture with a text through the iOS host. Off iOS it reports "1" at once and
    /// answers false. On iOS it registers a host listener that reports "0" when the player
    /// leaves the share and "1" when it is done, then asks the host to share.
    /// @warning the callback may run long after this call; capture only weak handles in it.
    bool shareWx(std::string_view backImgPath, std::string_view showImgPath,
                 std::string_view shareword, std::function<void(const std::string&)> callback);

private:
    hostBridge& m_host;
};
