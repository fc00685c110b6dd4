// updatelist: writes "flist" for a folder of update content, with each file's code and size.
//   updatelist --dir DIR --ver N [--build B] [--tip TEXT] [--remove NAME]...
// Every regular file below DIR (but "flist" itself) becomes a stage entry, in name order.
#include "engine/platform/FileUtils.h"
#include "update/fileList.h"
#include "update/update.h"
#include "update/updateFolder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    std::string dir;
    fileList list;
    list.build = APP_BUILD;
    bool haveVer = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--dir" && hasValue) {
            dir = argv[++i];
        } else if (arg == "--ver" && hasValue) {
            char* end = nullptr;
            list.ver = std::strtod(argv[++i], &end);
            haveVer = *end == '\0';
        } else if (arg == "--build" && hasValue) {
            list.build = argv[++i];
        } else if (arg == "--tip" && hasValue) {
            list.tipWord = argv[++i];
        } else if (arg == "--remove" && hasValue) {
            list.remove.emplace_back(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: updatelist --dir DIR --ver N [--build B] [--tip TEXT] [--remove NAME]...\n");
            return 2;
        }
    }
    if (dir.empty() || !haveVer) {
        std::fprintf(stderr, "updatelist: --dir and a numeric --ver are needed\n");
        return 2;
    }
    std::error_code ec;
    std::vector<std::string> names;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        const std::string name = fs::relative(it->path(), dir).generic_string();
        if (name == "flist") continue;
        if (!isSafeUpdateName(name)) {
            std::fprintf(stderr, "updatelist: '%s' is not a name the game accepts\n", name.c_str());
            return 1;
        }
        names.push_back(name);
    }
    if (ec) {
        std::fprintf(stderr, "updatelist: cannot read %s\n", dir.c_str());
        return 1;
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        std::ifstream in(fs::path(dir) / name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        list.stage.push_back({name, updateFolder::updateCode(bytes), {}, static_cast<double>(bytes.size())});
    }
    if (auto checked = checkFileListEntries(list); !checked) {
        std::fprintf(stderr, "updatelist: %s\n", checked.error.c_str());
        return 1;
    }
    if (auto written = eng::FileUtils().writeFile((fs::path(dir) / "flist").string(), writeFileList(list));
        !written) {
        std::fprintf(stderr, "updatelist: %s\n", written.error.c_str());
        return 1;
    }
    std::printf("updatelist: %zu file(s), version %g, written to %s/flist\n", list.stage.size(), list.ver, dir.c_str());
    return 0;
}
