#pragma once
#include "app/serverProtocol.h"

#include "engine/platform/HttpClient.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {
class Network;
}

/// The game's line to the game server: the endpoint URLs built from the settings, the network
/// question and the posting of forms through the engine's HttpClient. httpUtil and the store's
/// server operations both go through it. Owned by MyApp; the client and the network query it
/// uses outlive it.
class serverLink {
public:
    serverLink(eng::HttpClient& http, const eng::Network& network, const serverProtocol::settings& where);
    serverLink(const serverLink&) = delete;
    serverLink& operator=(const serverLink&) = delete;

    const serverProtocol::serverUrls& urls() const { return m_urls; }
    const serverProtocol::settings& settings() const { return m_settings; }

    /// The platform's answer to "is there an internet connection?", asked before every request.
    bool internetAvailable() const;

    /// Posts form fields to url with a time-out in seconds. The handler runs on the main thread
    /// from the tick, exactly once, unless ownerAlive (when given) answers false first. Replies
    /// over serverProtocol::MAX_REPLY_BYTES end as failed transfers. what names the exchange in
    /// the one log line a failure gives; bodies and records are never logged.
    eng::HttpClient::RequestId post(const std::string& url, std::vector<serverProtocol::formField> form,
                                    double timeoutSeconds, std::string what, std::function<bool()> ownerAlive,
                                    std::function<void(const eng::HttpResponse&)> handler);

    /// Drops a request; its handler never runs.
    void cancel(eng::HttpClient::RequestId id);

    /// The time-out of the store's requests, seconds (REQUEST_TIMEOUT; tests shorten it).
    double storeTimeout = serverProtocol::REQUEST_TIMEOUT;

    eng::HttpClient& http() { return m_http; }

private:
    eng::HttpClient& m_http;
    const eng::Network& m_network;
    serverProtocol::settings m_settings;
    serverProtocol::serverUrls m_urls;
};
