#pragma once

class hostBridge;

/// Android bridge test: asks the host activity to show a two-line alert. It buys nothing, and
/// nothing in the game calls it.
class recharge {
public:
    explicit recharge(hostBridge& host) : m_host(host) {}

    /// Calls the host activity's "showAlertDialog" with "How are you ?" and "I'm great !";
    /// whatever the host answers is only printed.
    void rechargeMoney();

private:
    hostBridge& m_host;
};
