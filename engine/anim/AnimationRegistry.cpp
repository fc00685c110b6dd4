/*
 * Keeps parsed animations by name and hands them out as shared pointers to const data. add() finds
 * the file and falls back to the shipped copy when the text found first does not parse; addText()
 * does the parsing and storing for both. A failure goes either to the caller's error string or to
 * the log.
 */
#include "engine/anim/AnimationRegistry.h"

#include "engine/base/Log.h"
#include "engine/data/DataFiles.h"
#include "engine/platform/FileUtils.h"

namespace eng::anim {

// m_files is set from m_ownFiles, which works because the header declares m_ownFiles first;
// members are initialised in declaration order.
AnimationRegistry::AnimationRegistry(const FileUtils* files)
    : m_ownFiles(files ? nullptr : std::make_shared<const FileUtils>()), m_files(files ? files : m_ownFiles.get()) {}

bool AnimationRegistry::add(std::string_view name, std::string* error) {
    if (has(name)) return true;
    std::string why;
    std::string file = std::string(name) + ".json";
    auto text = data::readDataFile(*m_files, "anim/", file, why);
    if (!text) {
        if (error) *error = why;
        else eng::log("animation {}: {}", name, why);
        return false;
    }
    std::string broken;
    // Passing broken keeps addText from logging, as the outcome is not known until the shipped
    // copy has been tried.
    if (addText(name, *text, &broken)) return true;
    // A broken download must not leave the figure unregistered: the shipped copy stands in.
    auto shipped = data::readShippedDataFile(*m_files, "anim/", file);
    // Text equal to the one that just failed would fail again, so it is not parsed twice. With a
    // null error, addText logs the shipped copy's own fault.
    if (shipped && *shipped != *text && addText(name, *shipped, nullptr)) {
        eng::log("animation {}: {}; the shipped copy is used instead", name, broken);
        return true;
    }
    if (error) *error = broken;
    else eng::log("animation {} not registered: {}", name, broken);
    return false;
}

bool AnimationRegistry::addText(std::string_view name, std::string_view text, std::string* error) {
    auto parsed = parseAnimation(text, std::string(name), std::string(name) + ".json");
    if (!parsed) {
        std::string why = parsed.error->text();
        if (error) *error = why;
        else eng::log("animation {} not registered: {}", name, why);
        return false;
    }
    // Swaps the pointer and leaves the old description untouched for armatures that still hold it.
    m_data[std::string(name)] = std::make_shared<const AnimationDesc>(std::move(*parsed.animation));
    return true;
}

void AnimationRegistry::remove(std::string_view name) {
    auto it = m_data.find(name);
    if (it != m_data.end()) m_data.erase(it);
}

bool AnimationRegistry::has(std::string_view name) const { return m_data.find(name) != m_data.end(); }

std::shared_ptr<const AnimationDesc> AnimationRegistry::find(std::string_view name) const {
    auto it = m_data.find(name);
    return it == m_data.end() ? nullptr : it->second;
}

bool AnimationRegistry::firstMissing(std::string_view animation, std::string_view movement) {
    // The line break keeps the two names apart: "ab" with "c" and "a" with "bc" would otherwise
    // share a key.
    std::string key = std::string(animation) + "\n" + std::string(movement);
    return m_missingLogged.insert(std::move(key)).second;
}

void AnimationRegistry::loadSheet(const AnimationDesc& desc) {
    if (!m_sheetLoader || desc.sheet.empty()) return;
    m_sheetLoader(desc.sheet);
}

}  // namespace eng::anim
