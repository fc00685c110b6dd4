#include "main.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "game.h"
#include "update/updateFolder.h"

#include <exception>

std::vector<std::string> mainSearchFolders(const std::string& writableFolder) {
    std::vector<std::string> folders{"src/", "res/"};
    for (std::string& f : game::downloadAndPictureFolders(writableFolder)) folders.push_back(std::move(f));
    folders.push_back("res/ellory/");
    folders.push_back("res/ellory/images/");
    return folders;
}

std::unique_ptr<MyApp> mainEntry(MyAppOptions options) {
    eng::FileUtils& files = options.files ? *options.files : options.director->files();
    options.files = &files;
    // The writable "upd/" is listed before it exists; the hot update creates it.
    for (const std::string& folder : mainSearchFolders(files.writableFolder())) files.addSearchFolder(folder);
    // A half-done install is finished, and installed files that fail their check stop counting.
    checkInstalledUpdate(files.writableFolder());

    try {
        auto app = std::make_unique<MyApp>(std::move(options));
        if (auto error = app->run()) {
            eng::log("{}", *error);
            return nullptr;
        }
        return app;
    } catch (const std::exception& e) {
        eng::log("{}", e.what());
        return nullptr;
    }
}
