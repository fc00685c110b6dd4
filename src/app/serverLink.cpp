/*
 * Sends forms to the game server as POST requests through the engine's HttpClient and logs
 * failures before the caller's handler gets the reply. The constructor builds the URLs once from
 * the settings, so post takes a finished URL, and the id it returns is what cancel needs.
 */
#include "app/serverLink.h"

#include "engine/base/Log.h"
#include "engine/platform/Network.h"

serverLink::serverLink(eng::HttpClient& http, const eng::Network& network, const serverProtocol::settings& where)
    : m_http(http), m_network(network), m_settings(where), m_urls(serverProtocol::makeUrls(where)) {}

bool serverLink::internetAvailable() const { return m_network.internetAvailable(); }

eng::HttpClient::RequestId serverLink::post(const std::string& url, std::vector<serverProtocol::formField> form,
                                            double timeoutSeconds, std::string what,
                                            std::function<bool()> ownerAlive,
                                            std::function<void(const eng::HttpResponse&)> handler) {
    eng::HttpRequest request;
    request.method = eng::HttpRequest::Method::Post;
    request.url = url;
    request.form = std::move(form);
    // Zero or a negative time-out means the default.
    request.timeoutSeconds = timeoutSeconds > 0 ? timeoutSeconds : serverProtocol::REQUEST_TIMEOUT;
    request.maxBodyBytes = serverProtocol::MAX_REPLY_BYTES;
    request.ownerAlive = std::move(ownerAlive);
    return m_http.send(std::move(request), [what = std::move(what), handler = std::move(handler)](
                                               const eng::HttpResponse& response) {
        if (!response.completed) {
            eng::log("game server: {} failed ({}): {}", what, response.errorCode, response.errorMessage);
        } else if (response.status != 200) {
            eng::log("game server: {} answered HTTP {}", what, response.status);
        }
        // Failed transfers and statuses other than 200 reach the handler as well, so it must check
        // completed and status itself.
        if (handler) handler(response);
    });
}

void serverLink::cancel(eng::HttpClient::RequestId id) { m_http.cancel(id); }
