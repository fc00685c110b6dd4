#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace fake {

/// An update server on 127.0.0.1: serves the files of one folder under the update path
/// ("/vantryDbWeb/update/build10/<name>?dev=<platform>"), as the game's update scene asks for
/// them. Tests can make one name answer with another status, another body or after a delay.
/// Names that would lead outside the folder are answered 404.
class FakeUpdateServer {
public:
    /// Binds 127.0.0.1 on a free port (or on `port`) and starts serving `folder`.
    explicit FakeUpdateServer(std::string folder, int port = 0);
    ~FakeUpdateServer();
    FakeUpdateServer(const FakeUpdateServer&) = delete;
    FakeUpdateServer& operator=(const FakeUpdateServer&) = delete;

    bool running() const { return m_port > 0; }
    int port() const { return m_port; }
    /// The update folder's address, ending with '/'.
    std::string baseUrl() const;

    /// The next requests of `name` answer `status` with an empty body.
    void setStatus(const std::string& name, int status);
    /// `name` answers this body instead of the file's.
    void setBody(const std::string& name, std::string body);
    /// `name` answers after `milliseconds`.
    void setDelay(const std::string& name, int milliseconds);

    /// The names asked for, oldest first, each followed by its query ("flist?dev=desktop").
    std::vector<std::string> requested() const;
    void clearRequested();

private:
    std::string m_folder;
    int m_port = 0;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::map<std::string, int> m_status;
    std::map<std::string, std::string> m_body;
    std::map<std::string, int> m_delay;
    std::vector<std::string> m_requested;
};

}  // namespace fake
