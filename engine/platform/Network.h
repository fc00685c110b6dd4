#pragma once

namespace eng {

/// Answers the game's network questions. The desktop has no cheap, honest way to know, so both
/// answers are settings: yes by default, "0"/"off"/"no" in $BUBBLE_INTERNET or $BUBBLE_WIFI turns
/// one off. Tests set the answers directly.
class Network {
public:
    /// Reads the settings from the environment.
    Network();

    /// Whether an internet connection is available.
    bool internetAvailable() const { return m_internet; }
    /// Whether the device is on local Wi-Fi (downloads then start without asking).
    bool localWifiAvailable() const { return m_wifi; }

    void setInternetAvailable(bool available) { m_internet = available; }
    void setLocalWifiAvailable(bool available) { m_wifi = available; }

private:
    bool m_internet = true;
    bool m_wifi = true;
};

}  // namespace eng
