#pragma once
#include "app/serverProtocol.h"

#include "engine/platform/HttpClient.h"
#include "engine/scene/Handle.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng {
class Node;
}
class serverLink;

/// What a request through httpUtil ends with: (true, data), (false, message) or (false).
struct httpOutcome {
    bool ok = false;
    nlohmann::json data;                 ///< the reply's "data" on success; null otherwise
    std::optional<std::string> message;  ///< the error code's text on an "error" reply
};
using httpHandler = std::function<void(const httpOutcome&)>;

/// Puts the wait overlay on a view (with the wait text, for a request of that time-out in
/// seconds) and answers it, already added to the view; or nullptr for none.
using waitOverlayMaker =
    std::function<std::shared_ptr<eng::Node>(eng::Node& view, std::string_view text, double timeoutSeconds)>;

/// The game's wait overlay: a loadingLayer at z-order 2 on the view showing the text.
std::shared_ptr<eng::Node> showLoadingLayer(eng::Node& view, std::string_view text, double timeoutSeconds);

/// The game-server request module the feature popups use: one request at a time, under a wait
/// overlay on the caller's view, ending in exactly one call of its handler. The slot is free
/// before the handler runs, so a handler may start the next request. Owned by MyApp.
class httpUtil {
public:
    explicit httpUtil(serverLink& link);
    ~httpUtil();
    httpUtil(const httpUtil&) = delete;
    httpUtil& operator=(const httpUtil&) = delete;

    /// Empties the slot (a waiting request is dropped without a call).
    void init();

    /// Posts request (identity fields, "action" and the action's own fields) as the form field
    /// "userData" to url, with timeout seconds (REQUEST_TIMEOUT when none). With a view, the wait
    /// overlay covers it until the outcome. The handler gets (true, data) for an "ok" reply to an
    /// action 3..20, (false, message) for any other codeStatus, and (false) for no network (at
    /// once, nothing sent), a failed transfer, an HTTP status other than 200, a reply that is not
    /// a server reply, or an "ok" to another action. A request started while one waits takes the
    /// slot over: the waiting one ends with (false). A view removed meanwhile drops its handler.
    void requestFromServer(const std::string& url, std::optional<double> timeout, nlohmann::json request,
                           httpHandler handler, eng::Node* view = nullptr);

    /// True while a request waits.
    bool busy() const;

    /// Makes the wait overlay: showLoadingLayer unless replaced (tests may record instead).
    waitOverlayMaker makeOverlay = showLoadingLayer;

    serverLink& link() { return m_link; }

private:
    struct slot {
        std::uint64_t serial = 0;
        httpHandler handler;
        std::optional<int> action;
        bool hadView = false;
        eng::NodeRef<eng::Node> view;
        eng::NodeRef<eng::Node> loadingLayer;
        eng::HttpClient::RequestId transfer = 0;
    };

    void onResponse(std::uint64_t serial, const eng::HttpResponse& response);
    /// Takes the request out of the slot, closes its overlay and gives back its handler when
    /// its owner can still hear it.
    httpHandler release();

    serverLink& m_link;
    slot m_slot;
    std::string dataRecv;
    std::uint64_t m_nextSerial = 1;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
