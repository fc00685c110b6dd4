#pragma once
#include "fakeGameServer.h"

#include "app/serverLink.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Network.h"

#include <chrono>
#include <functional>

namespace fake {

/// The real HttpClient and a serverLink pointed at a fresh FakeGameServer. pumpUntil moves the
/// transfers on the way the tick does, blocking on the sockets (never sleeping) up to a cap.
struct serverHarness {
    FakeGameServer server;
    eng::HttpClient http;
    eng::Network network;
    serverLink link{http, network, server.settings()};

    serverHarness() { link.storeTimeout = 2.0; }

    /// Polls until done() holds; false when the cap ran out first.
    bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds cap = std::chrono::seconds(8)) {
        auto until = std::chrono::steady_clock::now() + cap;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            http.wait(20);
            http.poll();
        }
        return true;
    }
    /// Polls until no transfer is left.
    bool settle(std::chrono::milliseconds cap = std::chrono::seconds(8)) {
        return pumpUntil([this] { return http.pendingCount() == 0; }, cap);
    }
};

}  // namespace fake
