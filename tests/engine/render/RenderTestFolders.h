#pragma once
#include <algorithm>
#include <string>

#include "engine/platform/FileUtils.h"

/// Lists the picture, font and sound folders the game's start-up lists in `files`, so bare names
/// such as "bg_main.png" resolve in these tests as they do in the game.
inline void useGameFolders(eng::FileUtils& files) {
    for (const char* folder : {"res/images/ball/", "res/images/ui/", "res/images/fonts/", "res/images/cover/", "res/sound/"}) {
        const auto& have = files.searchFolders();
        if (std::find(have.begin(), have.end(), folder) == have.end()) files.addSearchFolder(folder);
    }
}
