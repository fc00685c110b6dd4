#include "engine/platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "engine/base/Log.h"

extern char** environ;

namespace eng {

bool UrlOpener::isOpenable(std::string_view url) {
    static constexpr std::string_view SCHEMES[] = {"http://", "https://", "market://", "itms-apps://"};
    bool known = false;
    for (auto scheme : SCHEMES) known = known || (url.size() > scheme.size() && url.starts_with(scheme));
    if (!known) return false;
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;  // no spaces, line breaks or controls
    }
    return true;
}

Status UrlOpener::open(std::string_view url) {
    if (!isOpenable(url)) return Status::failure(fmt::format("refusing to open '{}': not a web or store address", url));
    std::string address(url);
    if (m_recording) {
        m_recorded.push_back(std::move(address));
        return Status::success();
    }
    reapChildren();
    // No shell: the address is one argument, so nothing in it can run as a command.
    char program[] = "xdg-open";
    char* argv[] = {program, address.data(), nullptr};
    pid_t child = 0;
    int rc = posix_spawnp(&child, program, nullptr, nullptr, argv, environ);
    if (rc != 0) return Status::failure(fmt::format("cannot start xdg-open for '{}': {}", address, std::strerror(rc)));
    m_children.push_back(child);
    return Status::success();
}

// xdg-open hands the address to the browser and exits; its exit is collected here, never waited for.
void UrlOpener::reapChildren() {
    std::erase_if(m_children, [](int child) {
        int status = 0;
        return ::waitpid(child, &status, WNOHANG) != 0;
    });
}

UrlOpener::~UrlOpener() { reapChildren(); }

Status ScreenCapture::capture(const std::string& path) const {
    if (!m_backend) return Status::failure(fmt::format("no renderer to capture the screen: '{}' not written", path));
    return m_backend(path);
}

}  // namespace eng
