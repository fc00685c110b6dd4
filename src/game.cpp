/*
 * Startup runs in a fixed order: check the installed update, set the search folders, then build
 * and run the application, so its first scene looks up files in the new folders.
 */
#include "game.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "update/updateFolder.h"

std::vector<std::string> game::downloadAndPictureFolders(const std::string& writableFolder) {
    return {writableFolder + "upd/",       "res/ui/",           "res/images/ball/",    "res/images/fonts/",
            "res/images/maps/",            "res/images/player/", "res/images/ui/",      "res/images/user_head/",
            "res/images/help_img/",        "res/images/map_path/", "res/images/cover/", "res/images/effect/"};
}

// m_director is declared before m_options, so it is read before the options are moved away.
game::game(MyAppOptions options) : m_director(*options.director), m_options(std::move(options)) {
    if (!m_options.files) m_options.files = &m_options.director->files();
}

std::unique_ptr<MyApp> game::startup() {
    checkInstalledUpdate(m_options.files->writableFolder());
    resetSearchPaths();
    return enterMainScene();
}

void game::resetSearchPaths() {
    m_options.files->setSearchFolders(downloadAndPictureFolders(m_options.files->writableFolder()));
}

std::unique_ptr<MyApp> game::enterMainScene() {
    // The options are moved out here, so startup() is good for one run per `game`.
    auto app = std::make_unique<MyApp>(std::move(m_options));
    if (auto error = app->run()) eng::log("{}", *error);
    return app;
}

void game::exit() { m_director.end(); }
