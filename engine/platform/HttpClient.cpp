/*
 * Queues HTTP requests on a libcurl multi handle and reports each outcome through a callback.
 * `send()` builds a transfer and places it in `active`, or straight in `finished` when it cannot
 * start. `poll()` drives everything: it drops transfers without a living owner, lets libcurl work,
 * moves ended transfers from `active` to `finished`, then swaps them into `delivering` and runs
 * their handlers. These containers hand a transfer on by `unique_ptr`, so its address stays fixed
 * while libcurl holds pointers into it. An easy handle has to leave the multi handle before its
 * transfer is destroyed.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <cstdlib>
#include <exception>
#include <map>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/platform/Status.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace eng {
namespace {

// `curl_global_init` has to run before other libcurl calls; the once-flag makes it run a single
// time however many clients are constructed. The library stays initialised when a client is
// destroyed, so another can go on using it.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Percent-encoding of one form part: unreserved characters stay, everything else is %XX.
std::string escapeFormPart(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Reading bytes as unsigned keeps the `HEX` index in 0 to 15 even for bytes from 0x80 up. For
    // example 0xE9 gives 14 and 9, so "%E9"; multi-byte UTF-8 characters are escaped byte by byte.
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~';
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(HEX[c >> 4]);
            out.push_back(HEX[c & 0x0f]);
        }
    }
    return out;
}

}  // namespace

// Holds the state shared by the client's methods and the libcurl callbacks. A transfer sits in one
// of `active`, `finished` or `delivering` at a time, and there is no locking, so calls must not
// overlap across threads.
struct HttpClient::Impl {
    // One request from `send()` to delivery. libcurl is given the addresses of this object and of
    // `errorText`, so it must stay on the heap and not be copied or moved itself.
    struct Transfer {
        RequestId id = 0;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        HttpHandler handler;
        std::function<bool()> ownerAlive;
        NodeRef<Node> owner;
        bool owned = false;  // an owner was given: once it resolves to nothing, drop the request
        std::string url;
        std::string postFields;
        std::string body;
        std::size_t cap = 0;
        bool overCap = false;
        // Set by a cancel after the transfer ended, and also by `poll()` just before it runs the
        // handler. Either way the entry no longer counts as pending.
        bool cancelled = false;
        HttpResponse response;  // filled when the transfer ends
        char errorText[CURL_ERROR_SIZE] = {};

        // The easy handle goes first because it still refers to the header list and the error
        // buffer. Both calls cope with a transfer that failed half-way through its set-up: the
        // handle is tested, and freeing a null list does nothing.
        ~Transfer() {
            if (easy) curl_easy_cleanup(easy);
            curl_slist_free_all(headers);
        }
    };

    CURLM* multi = nullptr;
    std::map<RequestId, std::unique_ptr<Transfer>> active;  // in the multi handle
    std::vector<std::unique_ptr<Transfer>> finished;       // ended, waiting for delivery
    std::vector<std::unique_ptr<Transfer>> delivering;     // being handed out by poll()
    RequestId nextId = 1;
    bool polling = false;
    std::string certificateFile;
    std::size_t defaultCap = DEFAULT_MAX_BODY_BYTES;
    Director* director = nullptr;
    int tickHook = -1;
    std::shared_ptr<int> token = std::make_shared<int>(0);  // watched by the tick hook

    // Either test is enough to drop the request: a node was given and no longer resolves, or a
    // liveness callback was given and answers false. A request with neither is never orphaned.
    static bool orphaned(const Transfer& transfer) {
        return (transfer.owned && !transfer.owner) || (transfer.ownerAlive && !transfer.ownerAlive());
    }

    // Called by libcurl for each piece of the reply, perhaps many times. A body exactly at the cap
    // is accepted: with a cap of 100 and 90 bytes stored, a piece of 10 fits, while a piece of 20
    // would make 110 and is refused whole.
    static size_t onBody(char* data, size_t size, size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        size_t bytes = size * count;
        if (transfer->body.size() + bytes > transfer->cap) {
            transfer->overCap = true;
            return 0;  // libcurl stops the transfer with a write error
        }
        transfer->body.append(data, bytes);
        return bytes;
    }

    // Starts from a fresh response, so a failure never carries a status or part of a body:
    // `completed` is false and `status` is 0.
    void fail(Transfer& transfer, int code, std::string message) {
        transfer.response = HttpResponse{};
        transfer.response.errorCode = code;
        transfer.response.errorMessage = std::move(message);
    }

    // Turns libcurl's result into the response the handler will see. An HTTP error status such as
    // 404 arrives with `CURLE_OK` and so counts as completed.
    void end(Transfer& transfer, CURLcode result) {
        // `overCap` is tested first because stopping in `onBody` makes libcurl report a write
        // error; the caller gets the size-cap code whichever check caught the reply.
        if (transfer.overCap || result == CURLE_FILESIZE_EXCEEDED) {
            fail(transfer, CURLE_FILESIZE_EXCEEDED,
                 fmt::format("reply from {} is over the {}-byte cap", transfer.url, transfer.cap));
        } else if (result != CURLE_OK) {
            // libcurl fills `errorText` only when it has details; otherwise the general text for
            // the code is used.
            std::string why = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(result);
            while (!why.empty() && why.back() == '\n') why.pop_back();
            fail(transfer, static_cast<int>(result), fmt::format("request to {} failed: {}", transfer.url, why));
        } else {
            transfer.response.completed = true;
            curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &transfer.response.status);
            transfer.response.body = std::move(transfer.body);
        }
        transfer.body.clear();
    }

    // Sets up the easy handle before it joins the multi handle. On a failure the caller still owns
    // the transfer, whose destructor frees whatever was already built.
    Status configure(Transfer& transfer, const HttpRequest& request) {
        CURL* easy = transfer.easy;
        curl_easy_setopt(easy, CURLOPT_URL, transfer.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
        // Keeps libcurl from using signals for time-outs, which would act on the whole process.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Each request on a connection of its own, closed afterwards. On a kept-alive connection
        // the server may close just as the request arrives, and libcurl then sends the request
        // again on a fresh one by itself: a POST that charges or registers would count twice.
        // A request is sent once; a dropped connection is a failed transfer.
        curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
        // Only the web: a server reply or a crafted address must not reach file:// or others.
        if (curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") != CURLE_OK) {
            return Status::failure("this libcurl cannot restrict protocols");
        }
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!certificateFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, certificateFile.c_str());
        // Zero or a negative value falls back to 10 seconds rather than meaning no limit. 2.5
        // seconds becomes 2500 ms.
        double seconds = request.timeoutSeconds > 0 ? request.timeoutSeconds : 10.0;
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(seconds * 1000.0));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::onBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        // Refuses a reply early when the server announces its length. `onBody` still has to count,
        // since a reply may come without one.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.cap));
        // Loopback never goes through a proxy: the development servers live there.
        std::string noProxy = "localhost,127.0.0.1,::1";
        if (const char* env = std::getenv("no_proxy"); env && *env) noProxy = std::string(env) + "," + noProxy;
        curl_easy_setopt(easy, CURLOPT_NOPROXY, noProxy.c_str());
        if (request.method == HttpRequest::Method::Post) {
            transfer.postFields = encodeForm(request.form);
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // The size must be set before `CURLOPT_COPYPOSTFIELDS`, which copies that many bytes
            // at the moment of the call.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.postFields.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, transfer.postFields.c_str());
            // No "100-continue" round trip: our bodies are small and some servers never answer it.
            transfer.headers = curl_slist_append(transfer.headers, "Expect:");
        } else {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
        for (const auto& line : request.headers) {
            // A line break would end this header and start another, so the whole request is
            // refused rather than sent with the line altered.
            if (line.find_first_of("\r\n") != std::string::npos) return Status::failure("header line holds a line break");
            transfer.headers = curl_slist_append(transfer.headers, line.c_str());
        }
        // libcurl keeps the pointer and does not copy the list, which is why the transfer owns it
        // until the easy handle is gone.
        if (transfer.headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
        return Status::success();
    }

    // Drops transfers whose owner has gone, wherever they are.
    void dropOrphans() {
        // Covers transfers still running; ended ones are tested in `poll()` right before their
        // handler would run. Erasing destroys the handler unrun.
        for (auto it = active.begin(); it != active.end();) {
            Transfer& transfer = *it->second;
            if (orphaned(transfer)) {
                curl_multi_remove_handle(multi, transfer.easy);
                it = active.erase(it);
            } else {
                ++it;
            }
        }
    }

    void collectFinished() {
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* raw = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
            // The result is copied out first because the message is no longer valid once its
            // handle has been removed from the multi handle.
            CURLcode result = message->data.result;
            curl_multi_remove_handle(multi, message->easy_handle);
            auto it = active.find(raw->id);
            if (it == active.end()) continue;
            end(*raw, result);
            finished.push_back(std::move(it->second));
            active.erase(it);
        }
    }
};

HttpClient::HttpClient() : m_impl(std::make_unique<Impl>()) {
    initCurlOnce();
    m_impl->multi = curl_multi_init();
}

// Handles are detached, then cleaned up with their transfers, and the multi handle goes last.
// Handlers still waiting are destroyed without running.
HttpClient::~HttpClient() {
    for (auto& [id, transfer] : m_impl->active) curl_multi_remove_handle(m_impl->multi, transfer->easy);
    m_impl->active.clear();
    m_impl->finished.clear();
    curl_multi_cleanup(m_impl->multi);
}

HttpClient::RequestId HttpClient::send(HttpRequest request, HttpHandler handler) {
    auto transfer = std::make_unique<Impl::Transfer>();
    transfer->id = m_impl->nextId++;
    transfer->handler = std::move(handler);
    transfer->ownerAlive = std::move(request.ownerAlive);
    // Must be read before the next line moves the owner out of the request.
    transfer->owned = static_cast<bool>(request.owner);
    transfer->owner = std::move(request.owner);
    transfer->url = request.url;
    // The cap is fixed here, so a later change of the default does not touch requests already
    // sent.
    transfer->cap = request.maxBodyBytes ? request.maxBodyBytes : m_impl->defaultCap;
    RequestId id = transfer->id;

    transfer->easy = curl_easy_init();
    Status ready = transfer->easy ? m_impl->configure(*transfer, request) : Status::failure("cannot create a transfer");
    // Adding the handle only registers it; the transfer is driven by `curl_multi_perform` in
    // `poll()`.
    if (ready && curl_multi_add_handle(m_impl->multi, transfer->easy) != CURLM_OK) {
        ready = Status::failure("cannot queue the transfer");
    }
    if (!ready) {
        // Reported like any failure, from the next poll, so the caller's handler never runs
        // inside its own call to send().
        m_impl->fail(*transfer, CURLE_FAILED_INIT, fmt::format("request to {} failed: {}", transfer->url, ready.error));
        m_impl->finished.push_back(std::move(transfer));
        return id;
    }
    m_impl->active.emplace(id, std::move(transfer));
    return id;
}

HttpClient::RequestId HttpClient::get(std::string url, double timeoutSeconds, HttpHandler handler) {
    HttpRequest request;
    request.url = std::move(url);
    request.timeoutSeconds = timeoutSeconds;
    return send(std::move(request), std::move(handler));
}

HttpClient::RequestId HttpClient::post(std::string url, std::vector<std::pair<std::string, std::string>> form,
                                       double timeoutSeconds, HttpHandler handler) {
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = std::move(url);
    request.form = std::move(form);
    request.timeoutSeconds = timeoutSeconds;
    return send(std::move(request), std::move(handler));
}

// A running transfer is destroyed at once. One that has ended is only marked, because `poll()` may
// be walking `delivering` and holding a reference to the entry. A handler that cancels its own
// request gets false, as it is already marked.
bool HttpClient::cancel(RequestId id) {
    if (auto it = m_impl->active.find(id); it != m_impl->active.end()) {
        curl_multi_remove_handle(m_impl->multi, it->second->easy);
        m_impl->active.erase(it);
        return true;
    }
    for (auto* list : {&m_impl->finished, &m_impl->delivering}) {
        for (auto& transfer : *list) {
            if (transfer->id == id && !transfer->cancelled) {
                transfer->cancelled = true;
                return true;
            }
        }
    }
    return false;
}

void HttpClient::cancelAll() {
    for (auto& [id, transfer] : m_impl->active) curl_multi_remove_handle(m_impl->multi, transfer->easy);
    m_impl->active.clear();
    for (auto& transfer : m_impl->finished) transfer->cancelled = true;
    for (auto& transfer : m_impl->delivering) transfer->cancelled = true;
}

void HttpClient::poll() {
    // A nested call from a handler would otherwise swap and clear `delivering` under the outer
    // loop.
    if (m_impl->polling) return;
    m_impl->polling = true;
    m_impl->dropOrphans();
    int running = 0;
    curl_multi_perform(m_impl->multi, &running);
    m_impl->collectFinished();

    // Handlers may send (a start failure waits in `finished` for the next poll) or cancel
    // (marks an entry of `delivering`).
    m_impl->delivering.swap(m_impl->finished);
    for (std::size_t i = 0; i < m_impl->delivering.size(); ++i) {
        Impl::Transfer& transfer = *m_impl->delivering[i];
        // Tested as each entry's turn comes, so a handler can still cancel, or remove the owner
        // of, a request later in the same batch.
        if (transfer.cancelled || !transfer.handler) continue;
        if (Impl::orphaned(transfer)) continue;
        // Moved to a local so that whatever the handler captured is released after its own call,
        // not at the end of the batch.
        HttpHandler handler = std::move(transfer.handler);
        transfer.cancelled = true;
        // An exception leaving here would skip the remaining handlers and leave `polling` set,
        // which would turn every later poll into a no-op.
        try {
            handler(transfer.response);
        } catch (const std::exception& error) {
            log("http: the handler for {} threw: {}", transfer.url, error.what());
        } catch (...) {
            log("http: the handler for {} threw", transfer.url);
        }
    }
    m_impl->delivering.clear();
    m_impl->polling = false;
}

// Detaching first leaves at most one hook, so attaching again does not poll twice per tick. The
// hook holds a weak reference to `token`, which expires with `Impl`, and tests it before touching
// `this`.
void HttpClient::attach(Director& director) {
    detach();
    m_impl->director = &director;
    std::weak_ptr<int> alive = m_impl->token;
    m_impl->tickHook = director.addTickHook(TickPhase::Network, [this, alive] {
        if (alive.lock()) poll();
    });
}

void HttpClient::detach() {
    if (m_impl->director && m_impl->tickHook >= 0) m_impl->director->removeTickHook(m_impl->tickHook);
    m_impl->director = nullptr;
    m_impl->tickHook = -1;
}

void HttpClient::wait(int milliseconds) {
    // A start failure, for one, has no socket activity to wake `curl_multi_poll`, so without this
    // test the call could block for the full time.
    if (!m_impl->finished.empty()) return;  // something is already waiting for delivery
    curl_multi_poll(m_impl->multi, nullptr, 0, milliseconds, nullptr); }

std::size_t HttpClient::pendingCount() const {
    std::size_t waiting = 0;
    for (const auto* list : {&m_impl->finished, &m_impl->delivering}) {
        // Cancelled entries, and those whose handler has been called, stay in their list until
        // `poll()` clears it, so they are left out here.
        for (const auto& transfer : *list) waiting += transfer->cancelled ? 0 : 1;
    }
    return m_impl->active.size() + waiting;
}

// Read when a request is configured, so it applies to requests sent afterwards.
void HttpClient::setCertificateFile(std::string path) { m_impl->certificateFile = std::move(path); }

void HttpClient::setDefaultMaxBodyBytes(std::size_t bytes) { m_impl->defaultCap = bytes ? bytes : DEFAULT_MAX_BODY_BYTES; }

// Keeps the order and any duplicate names of the fields. {"a b", "1&2"} and {"c", ""} give
// "a%20b=1%262&c=": a space becomes %20, not '+', and an empty value keeps its '='.
std::string HttpClient::encodeForm(const std::vector<std::pair<std::string, std::string>>& form) {
    std::string out;
    for (const auto& [name, value] : form) {
        if (!out.empty()) out.push_back('&');
        out += escapeFormPart(name);
        out.push_back('=');
        out += escapeFormPart(value);
    }
    return out;
}

}  // namespace eng
