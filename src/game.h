#pragma once
#include "app/MyApp.h"

#include <memory>
#include <string>
#include <vector>

/// The second entry, run after the hot update has finished (through appentry): it resets the
/// search folders to the downloaded folder and the picture folders, then starts a new
/// application object.
class game {
public:
    explicit game(MyAppOptions options);

    /// resetSearchPaths, then enterMainScene. No protected call on this road.
    std::unique_ptr<MyApp> startup();
    /// Replaces the whole search-folder list with downloadAndPictureFolders().
    void resetSearchPaths();
    /// A new MyApp, running its first scene.
    std::unique_ptr<MyApp> enterMainScene();
    /// Ends the game loop.
    void exit();

    /// The writable "upd/", the layout folder and the ten "res/images/" folders, in order.
    static std::vector<std::string> downloadAndPictureFolders(const std::string& writableFolder);

private:
    // Kept apart from the options, which the application object takes when it starts.
    eng::Director& m_director;
    MyAppOptions m_options;
};
