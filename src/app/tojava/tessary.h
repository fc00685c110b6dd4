#pragma once
#include <optional>

class hostBridge;

/// Android bridge to the host activity's sound-volume query. Nothing in the game asks it.
class tessary {
public:
    explicit tessary(hostBridge& host) : m_host(host) {}

    /// The host activity's "isMusEnab" answer; nothing off Android or when the host is silent.
    std::optional<bool> isVolume();

private:
    hostBridge& m_host;
};
