#pragma once
#include "engine/anim/AnimationDesc.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace eng {
class FileUtils;
}

namespace eng::anim {

/// The animation data registered by name. Armatures are created by name from it; an armature
/// keeps its data alive, so unregistering never pulls the ground from a running one.
/// Each Director owns one (Director::animations); tests may make their own.
class AnimationRegistry {
public:
    /// Reads through `files` (the Director's), or through a FileUtils of its own when null.
    /// @warning `files` must outlive the registry.
    explicit AnimationRegistry(const FileUtils* files = nullptr);
    AnimationRegistry(const AnimationRegistry&) = delete;
    AnimationRegistry& operator=(const AnimationRegistry&) = delete;

    /// Expires when the registry goes, so an armature that outlives it stops asking it.
    std::weak_ptr<const void> lifeToken() const { return m_life; }

    /// Reads "<name>.json" by bare name through the search folders ("anim/" as the fallback
    /// folder) and registers it. A registered name is kept as it is. On failure false is
    /// returned and the error, naming the file and place, goes to `error` (or to the log when
    /// no `error` is given).
    bool add(std::string_view name, std::string* error = nullptr);
    /// Registers animation JSON text under a name (replacing any earlier data of that name).
    bool addText(std::string_view name, std::string_view text, std::string* error = nullptr);
    /// Forgets the data of a name; armatures already made keep theirs.
    void remove(std::string_view name);
    bool has(std::string_view name) const;
    /// The data of a name, or null.
    std::shared_ptr<const AnimationDesc> find(std::string_view name) const;

    /// True the first time an unknown movement of an animation is asked for, so it logs once.
    bool firstMissing(std::string_view animation, std::string_view movement);

    /// Called with the sprite sheet base name each time an armature is made (the
    /// renderer's frame cache loads the sheet, once). Empty: nothing is loaded.
    void setSheetLoader(std::function<void(const std::string& sheet)> loader) { m_sheetLoader = std::move(loader); }
    void loadSheet(const AnimationDesc& desc);

private:
    std::map<std::string, std::shared_ptr<const AnimationDesc>, std::less<>> m_data;
    std::set<std::string, std::less<>> m_missingLogged;
    std::function<void(const std::string&)> m_sheetLoader;
    std::shared_ptr<const int> m_life = std::make_shared<const int>(0);
    std::shared_ptr<const FileUtils> m_ownFiles;  // only when none was given
    const FileUtils* m_files;
};

}  // namespace eng::anim
