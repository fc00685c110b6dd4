#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/LayoutOwner.h"
#include "update/fileList.h"
#include "update/updateFolder.h"

namespace eng {
class AudioEngine;
class Clock;
class FileUtils;
class HttpClient;
class Network;
class Sprite;
class Label;
}  // namespace eng

/// Where the update server is and what the scene may use. The scene runs before the
/// application object exists, so it is handed its services directly.
struct updateSettings {
    /// The update folder's address, ending with '/' (`HOTUPDATE_URL`).
    std::string baseUrl;
    /// The platform name sent as "?dev=".
    std::string platform = "desktop";
    /// The build switch: off sends nothing and goes straight to the final step.
    bool enabled = true;
    /// The application's own build number, the installed list's `build` on a fresh install.
    std::string appBuild;
};

struct updateServices {
    eng::FileUtils* files = nullptr;
    eng::HttpClient* http = nullptr;
    eng::Network* network = nullptr;
    eng::Clock* clock = nullptr;
    eng::AudioEngine* audio = nullptr;  ///< may be null: nothing is preloaded
    /// The layouts read before an install, forgotten after it (the Director's); may be null.
    eng::ui::LayoutLibrary* layouts = nullptr;
};

/// The optional first scene: asks the update server for a newer content list, downloads the
/// changed files into "upd/" one by one, checks each by its code, installs them all at once,
/// verifies the installed list, preloads the level's sound effects and then hands over to the
/// game (`appentry`, given as `onDone`). Nothing is shown on a failure: the game simply starts.
class UpdateScene : public eng::Scene {
public:
    UpdateScene(updateSettings settings, updateServices services, std::function<void()> onDone);
    static std::shared_ptr<UpdateScene> create(updateSettings settings, updateServices services,
                                               std::function<void()> onDone);

    void onEnter() override;

    /// The sounds preloaded one every five frames before the hand-over.
    static const std::vector<std::string>& preloadSounds();

    // What tests and the status line read.
    enum class phase { fetchingList, checkingList, asking, appNeeded, downloading, preloading, done };
    phase currentPhase() const { return m_phase; }
    /// The bar's shown width in design pixels, 0 to 365.
    double barWidth() const { return m_barWidth; }
    const std::optional<fileList>& installedList() const { return fileListInstalled; }
    /// The "load" entries found at the final check (installed as data, never run).
    const std::vector<std::string>& loadEntries() const { return m_loadEntries; }
    /// The cover layout's owner (status line `label`, tip line `label2`, bar `progress`).
    eng::ui::LayoutOwner& layout() { return ui_cover; }

    // The steps, by the names the update's design uses.
    void needUpdate();
    void needDownLoadApk();
    void confirmUpdate();
    void cancelUpdate();
    void endProcess();

private:
    void onEnterFrame();
    void reqNextFile();
    void updateFiles();
    void fetch(const std::string& name);
    void onResponse(bool completed, long status, std::string body, bool transferFailed);
    void setBar(double width);
    void showBarAndTip(bool shown);
    void preloadStep();
    void finish();
    void readInstalledList();

    updateSettings m_settings;
    updateServices m_services;
    std::function<void()> m_onDone;
    updateFolder m_folder;

    eng::ui::LayoutOwner ui_cover{"ui_login_layer"};
    std::optional<fileList> fileListInstalled;  ///< `fileList`
    std::optional<fileList> fileListNew;
    std::string requesting;
    std::size_t numFileCheck = 0;
    std::optional<std::string> dataRecv;
    std::vector<std::string> m_installQueue;
    int delayCount = 0;
    bool startLoadSound = false;
    std::size_t m_soundsLoaded = 0;
    double m_barWidth = 0;
    phase m_phase = phase::fetchingList;
    bool m_handedOver = false;
    std::vector<std::string> m_loadEntries;
    std::uint64_t m_request = 0;
};
