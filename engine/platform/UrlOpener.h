#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Status.h"

namespace eng {

/// Opens a web or store address in the system's browser. On the desktop that is `xdg-open`,
/// started without a shell; tests switch to recording so nothing leaves the process.
/// Only http://, https:// and the two store schemes are opened.
class UrlOpener {
public:
    UrlOpener() = default;
    ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    /// Opens the address, or says why not. Never blocks on the browser.
    Status open(std::string_view url);

    /// From now on, addresses are recorded instead of opened.
    void record() { m_recording = true; }
    /// The addresses recorded so far, oldest first.
    const std::vector<std::string>& recorded() const { return m_recorded; }

    /// True for an address this class agrees to hand to the system.
    static bool isOpenable(std::string_view url);

private:
    void reapChildren();

    bool m_recording = false;
    std::vector<std::string> m_recorded;
    std::vector<int> m_children;  // xdg-open processes not yet collected
};

/// Captures the running scene into a picture file. The renderer installs the capture through its
/// offscreen path; without one (headless) nothing is written and the call says so.
class ScreenCapture {
public:
    using Backend = std::function<Status(const std::string& path)>;

    /// Installed by the renderer; an empty function removes it.
    void setBackend(Backend backend) { m_backend = std::move(backend); }
    bool available() const { return static_cast<bool>(m_backend); }

    /// Writes the current frame as a PNG to `path`.
    Status capture(const std::string& path) const;

private:
    Backend m_backend;
};

}  // namespace eng
