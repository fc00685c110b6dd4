/*
 * Runs the HTTP client against servers on the loopback address, each on its own thread, while the
 * test thread sends requests and pumps the client. Handlers run from poll(), so a test sends,
 * calls pumpUntil() and then reads the Outcome that its handler filled. LocalServer serves fixed
 * routes over plain or TLS connections, and DroppingServer speaks raw sockets to control when a
 * connection closes. In each test the server is declared before its client, so the client and its
 * connections go away first.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "support/testCertificate.h"

namespace {

using namespace std::chrono_literals;

// Installs the routes every test uses and serves them on its own thread. The client under test
// stays on the test's thread and is pumped by hand.
void addRoutes(httplib::Server& server, std::atomic<int>& hits, std::mutex& mutex, std::condition_variable& released,
               bool& release) {
    // Echoes three lines: the content type, the undecoded body and one decoded field. A test can
    // thus see both the wire format and its meaning.
    server.Post("/form", [&](const httplib::Request& request, httplib::Response& response) {
        ++hits;
        response.set_content(request.get_header_value("Content-Type") + "\n" + request.body + "\n" +
                                 request.get_param_value("userData"),
                             "text/plain");
    });
    server.Get("/hello", [&](const httplib::Request& request, httplib::Response& response) {
        ++hits;
        response.set_content("hi " + request.get_param_value("dev"), "text/plain");
    });
    server.Get("/missing", [&](const httplib::Request&, httplib::Response& response) {
        ++hits;
        response.status = 404;
        response.set_content("no such file", "text/plain");
    });
    server.Get("/big", [&](const httplib::Request&, httplib::Response& response) {
        ++hits;
        // The full length is known here and announced, unlike in the chunked route below.
        response.set_content(std::string(200000, 'b'), "application/octet-stream");
    });
    server.Get("/big-chunked", [&](const httplib::Request&, httplib::Response& response) {
        ++hits;  // no length announced: the cap has to stop it while it streams
        response.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
            // The offset counts the bytes sent so far, so the stream ends after 40 chunks of
            // 10000.
            if (offset >= 400000) {
                sink.done();
                return true;
            }
            std::string chunk(10000, 'c');
            // A false result, once the client has hung up, ends the stream early.
            return sink.write(chunk.data(), chunk.size());
        });
    });
    server.Get("/slow", [&](const httplib::Request&, httplib::Response& response) {
        ++hits;
        std::unique_lock lock(mutex);
        // The lock is given up while waiting. The predicate also covers a release that came before
        // the wait began, and the limit keeps a forgotten release from blocking for good.
        released.wait_for(lock, 10s, [&] { return release; });
        response.set_content("too late", "text/plain");
    });
}

class LocalServer {
public:
    explicit LocalServer(std::unique_ptr<httplib::Server> server) : m_server(std::move(server)) {
        // The routes keep references to these members, so the server thread must have ended before
        // they are destroyed. The destructor joins it for that reason.
        addRoutes(*m_server, hits, m_mutex, m_released, m_release);
        // The system picks a free port, and it is known before the thread starts, so url() is
        // valid as soon as the constructor returns.
        port = m_server->bind_to_any_port("127.0.0.1");
        // The wait after this line makes sure the server is running before a test sends a request
        // or the destructor calls stop().
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
        while (!m_server->is_running()) std::this_thread::sleep_for(1ms);
    }
    ~LocalServer() {
        {
            // Waiting /slow handlers are let go before the server stops, otherwise the shutdown
            // could take up to their 10 s. Setting the flag under the mutex means a handler cannot
            // miss it between its check and its sleep.
            std::lock_guard lock(m_mutex);
            m_release = true;
        }
        m_released.notify_all();
        m_server->stop();
        m_thread.join();
    }

    std::string url(const std::string& path, const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port) + path;
    }

    std::atomic<int> hits{0};
    int port = 0;

private:
    std::unique_ptr<httplib::Server> m_server;
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_release = false;
    std::thread m_thread;
};

// Pumps the client the way the tick does until the condition holds or a generous bound passes.
template <class Done>
bool pumpUntil(eng::HttpClient& client, Done done, std::chrono::milliseconds bound = 8000ms) {
    // A steady clock keeps the bound right even if the system time is changed.
    auto deadline = std::chrono::steady_clock::now() + bound;
    // The condition is tested before the deadline, so finished work returns true without another
    // pump.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        client.wait(20);
        client.poll();
    }
    return true;
}

// The handler writes through this object's address, so an Outcome must stay in place until its
// request is finished or cancelled.
struct Outcome {
    int calls = 0;
    eng::HttpResponse response;
    eng::HttpHandler handler() {
        return [this](const eng::HttpResponse& r) {
            ++calls;
            response = r;
        };
    }
};

class Http : public testing::Test {
protected:
    LocalServer server{std::make_unique<httplib::Server>()};
    eng::HttpClient client;
};

TEST_F(Http, PostSendsUrlEncodedFormFields) {
    // Quotes, an ampersand, an equals sign, a plus, a percent sign and a character outside ASCII
    // would each spoil the form if sent unescaped.
    const std::string json = R"({"a":1,"n":"星 & co=1+2%"})";
    Outcome outcome;
    client.post(server.url("/form"), {{"userData", json}, {"x", ""}}, 10, outcome.handler());
    EXPECT_EQ(outcome.calls, 0);  // never inside send()
    ASSERT_TRUE(pumpUntil(client, [&] { return outcome.calls > 0; }));

    ASSERT_TRUE(outcome.response.completed) << outcome.response.errorMessage;
    EXPECT_EQ(outcome.response.status, 200);
    // Content type, the raw body as it crossed the wire, and the field as the server decoded it.
    EXPECT_EQ(outcome.response.body,
              "application/x-www-form-urlencoded\n"
              "userData=%7B%22a%22%3A1%2C%22n%22%3A%22%E6%98%9F%20%26%20co%3D1%2B2%25%22%7D&x=\n" +
                  json);
    // Further polls must not deliver the same reply again.
    for (int i = 0; i < 5; ++i) client.poll();
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(client.pendingCount(), 0u);
}

TEST_F(Http, GetDeliversStatusAndBodyForEveryReply) {
    Outcome ok, missing;
    // Both requests are in flight together, and each reply must reach its own handler.
    client.get(server.url("/hello?dev=android"), 10, ok.handler());
    client.get(server.url("/missing"), 10, missing.handler());
    ASSERT_TRUE(pumpUntil(client, [&] { return ok.calls && missing.calls; }));
    EXPECT_TRUE(ok.response.completed);
    EXPECT_EQ(ok.response.status, 200);
    EXPECT_EQ(ok.response.body, "hi android");
    EXPECT_TRUE(missing.response.completed);  // a reply, even if not the one wanted
    EXPECT_EQ(missing.response.status, 404);
    EXPECT_EQ(missing.response.body, "no such file");
}

TEST_F(Http, FailuresCarryTheClientCodeAndAMessage) {
    // A port nobody listens on: bind one, note it, close it.
    int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    // The port stays 0, so the system chooses one, and getsockname() writes it back into the
    // address. Closing the socket leaves that port without a listener.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    const std::string refused = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";

    struct Case {
        std::string url;
        double timeout;
        int code;
    } cases[] = {
        {server.url("/slow"), 0.3, 28},  // time-out
        {refused, 10, 7},                // connection refused
        {"file:///etc/passwd", 10, 1},   // protocol not allowed
        {"not a url", 10, 3},
    };
    for (const auto& c : cases) {
        Outcome outcome;
        client.get(c.url, c.timeout, outcome.handler());
        ASSERT_TRUE(pumpUntil(client, [&] { return outcome.calls > 0; })) << c.url;
        EXPECT_FALSE(outcome.response.completed) << c.url;
        EXPECT_EQ(outcome.response.errorCode, c.code) << c.url << ": " << outcome.response.errorMessage;
        EXPECT_FALSE(outcome.response.errorMessage.empty());
        // No reply arrived, so there is no HTTP status to report.
        EXPECT_EQ(outcome.response.status, 0);
    }
}

TEST_F(Http, RepliesOverTheCapFailCleanly) {
    // Both bodies exceed 65536 bytes, but just the first announces its size in advance.
    for (const char* path : {"/big", "/big-chunked"}) {
        Outcome outcome;
        eng::HttpRequest request;
        request.url = server.url(path);
        request.maxBodyBytes = 65536;
        client.send(request, outcome.handler());
        ASSERT_TRUE(pumpUntil(client, [&] { return outcome.calls > 0; })) << path;
        EXPECT_FALSE(outcome.response.completed) << path;
        EXPECT_EQ(outcome.response.errorCode, 63) << path << ": " << outcome.response.errorMessage;
        EXPECT_NE(outcome.response.errorMessage.find("65536"), std::string::npos);
        // Nothing of a partly received body is handed on.
        EXPECT_TRUE(outcome.response.body.empty());
    }
    // get() takes no cap of its own, so the client's default applies: 200000 bytes fit into
    // 300000.
    client.setDefaultMaxBodyBytes(300000);
    Outcome fits;
    client.get(server.url("/big"), 10, fits.handler());
    ASSERT_TRUE(pumpUntil(client, [&] { return fits.calls > 0; }));
    EXPECT_EQ(fits.response.body.size(), 200000u);
}

TEST_F(Http, CancelledAndOrphanedRequestsNeverCallBack) {
    Outcome cancelled, orphaned, kept;
    auto owner = std::make_shared<int>(1);
    // The request holds a weak pointer, because a shared one would keep the owner alive and the
    // check could not fail.
    std::weak_ptr<int> weakOwner = owner;

    auto first = client.get(server.url("/hello?dev=1"), 10, cancelled.handler());
    eng::HttpRequest bound;
    bound.url = server.url("/hello?dev=2");
    bound.ownerAlive = [weakOwner] { return !weakOwner.expired(); };
    client.send(bound, orphaned.handler());
    client.get(server.url("/hello?dev=3"), 10, kept.handler());

    EXPECT_TRUE(client.cancel(first));
    // The request is already gone, so a second cancel finds nothing.
    EXPECT_FALSE(client.cancel(first));
    owner.reset();  // the owning screen goes away while its request is in flight
    ASSERT_TRUE(pumpUntil(client, [&] { return kept.calls > 0; }));
    // Keeps pumping after the wanted reply, which gives a wrong late callback the chance to show
    // up.
    for (int i = 0; i < 10; ++i) {
        client.wait(5);
        client.poll();
    }
    EXPECT_EQ(cancelled.calls, 0);
    EXPECT_EQ(orphaned.calls, 0);
    EXPECT_EQ(kept.calls, 1);
    EXPECT_EQ(client.pendingCount(), 0u);
}

TEST_F(Http, HandlersMayStartAndCancelRequests) {
    Outcome second, doomed;
    // Captured by reference and filled in after the first request is started. That works because
    // handlers wait for poll(), so the number is set before the first handler reads it.
    eng::HttpClient::RequestId doomedId = 0;
    int firstCalls = 0;
    client.get(server.url("/hello?dev=a"), 10, [&](const eng::HttpResponse&) {
        ++firstCalls;
        client.cancel(doomedId);
        client.get(server.url("/hello?dev=b"), 10, second.handler());
        client.poll();  // a nested poll does nothing
    });
    doomedId = client.get(server.url("/slow"), 10, doomed.handler());
    // Waits for the request started inside the handler. The slow one was cancelled there and must
    // stay silent.
    ASSERT_TRUE(pumpUntil(client, [&] { return second.calls > 0; }));
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(second.response.body, "hi b");
    EXPECT_EQ(doomed.calls, 0);
}

TEST(Https, ChecksTheCertificate) {
    eng::TemporaryFolder temp;
    fake::testCertificate certificate(temp.path());
    // The TLS server derives from the plain one, so the same routes and the same shutdown serve
    // both.
    LocalServer server(std::make_unique<httplib::SSLServer>(certificate.certFile.c_str(), certificate.keyFile.c_str()));

    eng::HttpClient untrusting;
    Outcome refused;
    untrusting.get(server.url("/hello?dev=tls", "https"), 10, refused.handler());
    ASSERT_TRUE(pumpUntil(untrusting, [&] { return refused.calls > 0; }));
    EXPECT_FALSE(refused.response.completed);
    EXPECT_EQ(refused.response.errorCode, 60) << refused.response.errorMessage;  // not a trusted certificate

    eng::HttpClient trusting;
    // Set before the request is started. With the server's own certificate as the trusted one, the
    // transfer that failed above succeeds.
    trusting.setCertificateFile(certificate.certFile);
    Outcome accepted;
    trusting.get(server.url("/hello?dev=tls", "https"), 10, accepted.handler());
    ASSERT_TRUE(pumpUntil(trusting, [&] { return accepted.calls > 0; }));
    ASSERT_TRUE(accepted.response.completed) << accepted.response.errorMessage;
    EXPECT_EQ(accepted.response.body, "hi tls");
}

// A bare HTTP/1.1 server that keeps connections alive and answers only the first request on
// each one: a later request on the same connection is read and the connection closed without a
// word, as a game server does when it closes an idle connection just as a request arrives.
// With `dropAll` it answers nothing at all. It counts every request that reached it.
class DroppingServer {
public:
    // The socket is bound and listening before the thread starts, so a client can connect at once
    // and waits in the queue until it is accepted.
    explicit DroppingServer(bool dropAll = false) : m_dropAll(dropAll) {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listen, 8);
        socklen_t length = sizeof address;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~DroppingServer() {
        // The flag is set first, then shutting the listening socket wakes the blocked accept() and
        // the thread can be joined. This does not wake a recv() on an open connection, so a client
        // that keeps one has to be destroyed before the server.
        m_stop = true;
        ::shutdown(m_listen, SHUT_RDWR);
        ::close(m_listen);
        m_thread.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    std::vector<std::string> bodies() {
        // Returns a copy made under the lock, as the serving thread may be appending.
        std::lock_guard lock(m_mutex);
        return m_bodies;
    }

    int port = 0;

private:
    // Reads one request (head and a Content-Length body); false when the peer closed first.
    static bool readRequest(int fd, std::string& pending, std::string& body) {
        char buffer[4096];
        for (;;) {
            const auto head = pending.find("\r\n\r\n");
            if (head != std::string::npos) {
                std::size_t length = 0;
                const auto at = pending.find("Content-Length: ");
                // The header name with its colon and space is 16 characters long. A match behind
                // the end of the head belongs to the body and is ignored, and without the header
                // the length is 0.
                if (at != std::string::npos && at < head) length = std::stoul(pending.substr(at + 16));
                // The 4 is the blank line that ends the head. Until the whole body has arrived,
                // the loop reads more and looks again from the start.
                if (pending.size() >= head + 4 + length) {
                    body = pending.substr(head + 4, length);
                    pending.erase(0, head + 4 + length);
                    return true;
                }
            }
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            // Zero means that the peer closed the connection, a negative number that reading
            // failed. Either way no whole request is left.
            if (n <= 0) return false;
            pending.append(buffer, static_cast<std::size_t>(n));
        }
    }
    // Handles one connection at a time: a second client is served once the first connection has
    // ended.
    void serve() {
        while (!m_stop) {
            const int fd = ::accept(m_listen, nullptr, nullptr);
            // Accepting fails once the destructor has shut the listening socket, which ends the
            // thread.
            if (fd < 0) return;
            std::string pending, body;
            for (int onThisConnection = 0; readRequest(fd, pending, body); ++onThisConnection) {
                {
                    // Recorded before the decision to answer, so requests that get no reply are
                    // counted as well.
                    std::lock_guard lock(m_mutex);
                    m_bodies.push_back(body);
                }
                // The first request on a connection has count 0 and is answered. The next one has
                // count 1 and leaves the loop, which closes the connection without a reply.
                if (m_dropAll || onThisConnection > 0) break;
                // The announced length matches the two letters of the body, so the client knows
                // the reply is complete while the connection stays open.
                const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: keep-alive\r\n\r\nok";
                ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
            }
            ::close(fd);
        }
    }

    bool m_dropAll;
    int m_listen = -1;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::vector<std::string> m_bodies;
    std::thread m_thread;
};

TEST(HttpOnce, ARequestIsNeverSentTwice) {
    // Two posts one after the other to a server that drops a reused connection: each reaches the
    // server once, and the second one is not resent behind the caller's back.
    DroppingServer server;
    eng::HttpClient client;
    Outcome first, second;
    client.post(server.url("/spin"), {{"userData", "first"}}, 5, first.handler());
    ASSERT_TRUE(pumpUntil(client, [&] { return first.calls > 0; }));
    EXPECT_TRUE(first.response.completed) << first.response.errorMessage;
    client.post(server.url("/spin"), {{"userData", "second"}}, 5, second.handler());
    ASSERT_TRUE(pumpUntil(client, [&] { return second.calls > 0; }));
    // The second post may succeed on a new connection or fail on the reused one, so its result is
    // left open. What counts is one callback and one arrival at the server.
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(server.bodies(), (std::vector<std::string>{"userData=first", "userData=second"}));
}

TEST(HttpOnce, ADroppedConnectionIsAFailedTransfer) {
    DroppingServer server(true);
    eng::HttpClient client;
    // The second round checks that a dropped connection does not upset the next request of the
    // same client.
    for (const char* body : {"one", "two"}) {
        SCOPED_TRACE(body);
        Outcome outcome;
        client.post(server.url("/spin"), {{"userData", body}}, 5, outcome.handler());
        ASSERT_TRUE(pumpUntil(client, [&] { return outcome.calls > 0; }));
        EXPECT_FALSE(outcome.response.completed);
        EXPECT_NE(outcome.response.errorCode, 0);
        EXPECT_FALSE(outcome.response.errorMessage.empty());
    }
    // One entry for each post shows that a failed transfer was not quietly repeated.
    EXPECT_EQ(server.bodies(), (std::vector<std::string>{"userData=one", "userData=two"}));
}

}  // namespace
