#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Handle.h"

namespace eng {

class Director;
class Node;

/// What a finished request delivers: a reply (any HTTP status) or a failure.
struct HttpResponse {
    /// True when a reply arrived; `status` and `body` are then set.
    bool completed = false;
    /// The HTTP status code of the reply (200, 404, ...); 0 on a failure.
    long status = 0;
    std::string body;
    /// On a failure, libcurl's code: 28 time-out, 7 connection failed, 6 host not found,
    /// 60 certificate not trusted, 63 reply over the size cap. 0 when completed.
    int errorCode = 0;
    /// On a failure, a readable reason naming the address.
    std::string errorMessage;
};

/// One request. Form fields are sent URL-encoded as application/x-www-form-urlencoded.
struct HttpRequest {
    enum class Method { Get, Post };

    Method method = Method::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> form;
    /// Extra header lines ("Name: value").
    std::vector<std::string> headers;
    /// Whole-transfer time limit in seconds, connection included.
    double timeoutSeconds = 10.0;
    /// Largest reply body accepted, in bytes; 0 takes the client's default.
    std::size_t maxBodyBytes = 0;
    /// The node the request works for. Once it is removed (or destroyed) the request is dropped
    /// without a word and the handler never runs. Empty: the request belongs to no node.
    NodeRef<Node> owner;
    /// The same for owners that are not nodes: the request is dropped once this answers false.
    std::function<bool()> ownerAlive;
};

using HttpHandler = std::function<void(const HttpResponse&)>;

/// HTTP over libcurl's multi interface, on the main thread: no worker threads. `poll()` moves
/// every transfer on and runs the handlers of the finished ones, in the order they finished; the
/// Director calls it once per tick. Only http:// and https:// are spoken, and https:// checks the
/// server's certificate and host name. Owned by the application.
class HttpClient {
public:
    using RequestId = std::uint64_t;

    /// The reply size cap used when a request sets none: 16 MiB.
    static constexpr std::size_t DEFAULT_MAX_BODY_BYTES = 16u << 20;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts a request; the handler runs from a later `poll()`, exactly once, unless the request
    /// is cancelled first. A request that cannot even start (bad address) fails at the next poll.
    RequestId send(HttpRequest request, HttpHandler handler);
    /// GET with a time-out in seconds.
    RequestId get(std::string url, double timeoutSeconds, HttpHandler handler);
    /// POST of URL-encoded form fields with a time-out in seconds.
    RequestId post(std::string url, std::vector<std::pair<std::string, std::string>> form, double timeoutSeconds,
                   HttpHandler handler);

    /// Polls from the Director's network phase of every tick (after touches, before actions).
    /// The hook does nothing once this client is gone; `detach` removes it.
    void attach(Director& director);
    /// Removes the hook from the Director given to `attach`, which must still be alive.
    void detach();

    /// Drops a request; its handler never runs. False when it had already been delivered.
    bool cancel(RequestId id);
    /// Drops every request.
    void cancelAll();

    /// Moves the transfers on and delivers the finished ones. Safe to call from a handler (the
    /// inner call does nothing); handlers may start and cancel requests.
    void poll();
    /// Blocks up to `milliseconds` until a transfer has something to do. For tests and tools;
    /// the game never blocks its tick.
    void wait(int milliseconds);
    /// Requests started and not yet delivered or cancelled.
    std::size_t pendingCount() const;

    /// A file of trusted certificates (PEM) used instead of the system's for https://.
    void setCertificateFile(std::string path);
    /// The size cap for requests that set none.
    void setDefaultMaxBodyBytes(std::size_t bytes);

    /// Form fields as they go on the wire: name=value pairs joined by '&', each part
    /// percent-encoded.
    static std::string encodeForm(const std::vector<std::pair<std::string, std::string>>& form);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace eng
