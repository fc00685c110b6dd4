/*
 * Answers GET requests below the update path from one folder, unless a status, body or delay was
 * set for the requested name. The handler runs on httplib's threads while tests call the setters
 * and read the request log, so m_mutex guards the override maps and the log. For each request the
 * handler logs the name, copies its overrides under the lock and answers after releasing it, so a
 * change counts from the next request on. The constructor binds first and then starts the
 * listening thread; the destructor stops the server before joining it.
 */
#include "fakeUpdateServer.h"

#include "engine/platform/FileUtils.h"
#include "update/update.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <iterator>

namespace fake {

FakeUpdateServer::FakeUpdateServer(std::string folder, int port) : m_folder(std::move(folder)) {
    // The handler joins folder and name by plain concatenation, so "data" must become "data/". An
    // empty folder stays empty, which makes names relative to the working directory instead of the
    // root.
    if (!m_folder.empty() && m_folder.back() != '/') m_folder.push_back('/');
    m_server = std::make_unique<httplib::Server>();
    const std::string prefix = HOTUPDATE_PATH;
    m_server->Get(".*", [this, prefix](const httplib::Request& req, httplib::Response& res) {
        if (req.path.compare(0, prefix.size(), prefix) != 0) {
            res.status = 404;
            return;
        }
        const std::string name = req.path.substr(prefix.size());  // httplib has decoded it
        std::string query;
        // Rebuilt from the decoded parameters for the log only: dev=desktop gives "?dev=desktop",
        // and further ones are joined with "&".
        for (const auto& [k, v] : req.params) query += (query.empty() ? "?" : "&") + k + "=" + v;
        int status = 200, delay = 0;
        std::optional<std::string> body;
        {
            std::lock_guard lock(m_mutex);
            m_requested.push_back(name + query);
            if (auto it = m_status.find(name); it != m_status.end()) status = it->second;
            if (auto it = m_body.find(name); it != m_body.end()) body = it->second;
            if (auto it = m_delay.find(name); it != m_delay.end()) delay = it->second;
        }
        // Sleeps with the lock released, so a delayed name holds up neither the setters nor the
        // other requests.
        if (delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        // A status other than 200 wins over a body set for the same name; the delay applies to
        // both.
        if (status != 200) {
            res.status = status;
            return;
        }
        if (!body) {
            if (!eng::FileUtils::isSafeRelativeName(name)) {
                res.status = 404;
                return;
            }
            std::ifstream in(m_folder + name, std::ios::binary);
            if (!in) {
                res.status = 404;
                return;
            }
            body = std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        }
        res.set_content(*body, "application/octet-stream");
    });
    // A failed bind ends up as port 0, which running() reports as false, and no thread is started.
    m_port = port > 0 ? (m_server->bind_to_port("127.0.0.1", port) ? port : -1) : m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0) {
        m_port = 0;
        return;
    }
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // The thread may not be listening yet, so the constructor waits for it, for five seconds at
    // most.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!m_server->is_running() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
}

FakeUpdateServer::~FakeUpdateServer() {
    // Stopping makes listen_after_bind return; without it the join would wait for ever.
    if (m_server) m_server->stop();
    if (m_thread.joinable()) m_thread.join();
}

std::string FakeUpdateServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(m_port) + HOTUPDATE_PATH;
}

void FakeUpdateServer::setStatus(const std::string& name, int status) {
    std::lock_guard lock(m_mutex);
    m_status[name] = status;
}

void FakeUpdateServer::setBody(const std::string& name, std::string body) {
    std::lock_guard lock(m_mutex);
    m_body[name] = std::move(body);
}

void FakeUpdateServer::setDelay(const std::string& name, int milliseconds) {
    std::lock_guard lock(m_mutex);
    m_delay[name] = milliseconds;
}

std::vector<std::string> FakeUpdateServer::requested() const {
    std::lock_guard lock(m_mutex);
    return m_requested;
}

void FakeUpdateServer::clearRequested() {
    std::lock_guard lock(m_mutex);
    m_requested.clear();
}

}  // namespace fake
