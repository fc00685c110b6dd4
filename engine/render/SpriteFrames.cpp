/*
 * Turns JSON atlases into named rectangles of shared textures and hands them out as frames.
 * addSheet loads the picture through the TextureCache and stores one frame for each valid atlas
 * entry; get and picture answer lookups, falling back to placeholders so that callers need no null
 * check. Frames hold their texture by shared pointer, so a sheet's picture stays in the
 * TextureCache while its frames exist. Dropping unused frames here before calling
 * TextureCache::removeUnused lets both go in one pass.
 */
#include "engine/render/SpriteFrames.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace eng {

namespace {
std::string_view stripHash(std::string_view name) { return !name.empty() && name[0] == '#' ? name.substr(1) : name; }

// Strips at most one known ending, so "bubble_170.json" and "bubble_170.png" share the key
// "bubble_170", while "a.png.json" becomes "a.png". A name that is nothing but an ending, such as
// ".png", is kept whole.
std::string stem(std::string_view name) {
    std::string s(name);
    for (std::string_view ext : {".json", ".png", ".plist"}) {
        if (s.size() > ext.size() && s.ends_with(ext)) {
            s.resize(s.size() - ext.size());
            break;
        }
    }
    return s;
}
}  // namespace

bool SpriteFrameCache::addSheet(std::string_view sheet) {
    const std::string base = stem(sheet);
    if (m_sheets.contains(base)) return true;
    auto fail = [&](const std::string& why) {
        // The key is the sheet, not the message: a sheet with five bad frames logs only the first,
        // and a retry after a failure stays silent.
        if (m_logged.emplace("sheet:" + base).second) log("sprite sheet \"{}\": {}", base, why);
        return false;
    };
    const ResourceResolver& resolve = m_textures.resolver();
    const auto atlasPath = resolve ? resolve(base + ".json") : std::nullopt;
    if (!atlasPath) return fail("no atlas " + base + ".json");
    std::ifstream in(*atlasPath);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next line
    // tests.
    nlohmann::json atlas = nlohmann::json::parse(text.str(), nullptr, false);
    if (atlas.is_discarded() || !atlas.is_object()) return fail(*atlasPath + " is not a JSON object");
    const auto image = atlas.find("image");
    const auto frames = atlas.find("frames");
    if (image == atlas.end() || !image->is_string()) return fail(*atlasPath + ": \"image\" must be a text");
    if (frames == atlas.end() || !frames->is_object()) return fail(*atlasPath + ": \"frames\" must be an object");

    // The picture beside the atlas wins over one of the same name elsewhere.
    const std::filesystem::path beside = std::filesystem::path(*atlasPath).parent_path() / image->get<std::string>();
    std::error_code ec;
    // The error_code overload gives false instead of throwing. The picture's name as written in
    // the atlas then goes through the resolver.
    const std::string imageName = std::filesystem::is_regular_file(beside, ec) ? beside.string() : image->get<std::string>();
    TexturePtr texture = m_textures.get(imageName);

    for (const auto& [name, f] : frames->items()) {
        auto number = [&f](const char* key) -> std::optional<int> {
            auto it = f.find(key);
            if (it == f.end() || !it->is_number_integer()) return std::nullopt;
            return it->get<int>();
        };
        const auto x = number("x"), y = number("y"), w = number("w"), h = number("h");
        // A missing key, a fraction such as 58.0 or an entry that is no object leaves an empty
        // optional, so the values are read only after these tests. A bad frame is skipped and the
        // rest of the sheet still loads.
        if (!f.is_object() || !x || !y || !w || !h || *w <= 0 || *h <= 0 || *x < 0 || *y < 0) {
            fail(*atlasPath + ": frame \"" + name + "\" needs whole x, y, w, h");
            continue;
        }
        // A placeholder's size has nothing to do with the atlas, so only a real picture sets
        // limits: x 2 with w 58 needs a width of at least 60.
        if (!texture->isPlaceholder() && (*x + *w > texture->width() || *y + *h > texture->height())) {
            fail(*atlasPath + ": frame \"" + name + "\" lies outside its picture");
            continue;
        }
        add({name, texture, *x, *y, *w, *h});
    }
    m_sheets.emplace(base);
    return true;
}

void SpriteFrameCache::add(TextureFrame frame) {
    // Copied first, because the frame itself is moved from in the next statement.
    std::string name = frame.name;
    m_frames[name] = std::make_shared<const TextureFrame>(std::move(frame));
}

TextureFramePtr SpriteFrameCache::find(std::string_view name) const {
    auto it = m_frames.find(std::string(stripHash(name)));
    return it == m_frames.end() ? nullptr : it->second;
}

TextureFramePtr SpriteFrameCache::get(std::string_view name) {
    if (auto frame = find(name)) return frame;
    const std::string bare(stripHash(name));
    if (m_logged.emplace(bare).second) log("sprite frame: missing \"{}\"; drawing a placeholder", bare);
    // This texture stays outside the TextureCache. Adding a real frame of this name later replaces
    // the map entry, but whoever already holds the placeholder frame keeps it.
    auto texture = std::make_shared<Texture>("#" + bare, TextureCache::makePlaceholder("#" + bare, 64, 64, m_textures.fonts()), true);
    auto frame = std::make_shared<const TextureFrame>(TextureFrame{bare, texture, 0, 0, texture->width(), texture->height()});
    m_frames[bare] = frame;  // asked again, it is the same placeholder and no new log line
    return frame;
}

TextureFramePtr SpriteFrameCache::picture(std::string_view name) {
    if (!name.empty() && name[0] == '#') return get(name);
    // A cached texture or an existing file wins over a frame of the same name; only when both are
    // absent is the frame map tried.
    if (!m_textures.find(name) && !m_textures.exists(name)) {
        if (auto frame = find(name)) return frame;  // a frame named like a file
    }
    TexturePtr texture = m_textures.get(name);
    return std::make_shared<const TextureFrame>(
        TextureFrame{std::string(name), texture, 0, 0, texture->width(), texture->height()});
}

namespace {
void collectTextures(const Node* node, std::set<std::string, std::less<>>& used) {
    if (!node) return;
    if (auto* sprite = dynamic_cast<const Sprite*>(node)) used.insert(sprite->getTextureFile());
    if (auto* slice = dynamic_cast<const NineSlice*>(node)) used.insert(slice->getTextureFile());
    // A timer's sprite and a clipping node's stencil are walked through their own getters, so that
    // pictures used only there count as used.
    if (auto* timer = dynamic_cast<const ProgressTimer*>(node)) collectTextures(timer->getSprite(), used);
    if (auto* clip = dynamic_cast<const ClippingNode*>(node)) collectTextures(clip->getStencil(), used);
    for (const auto& child : node->getChildren()) collectTextures(child.get(), used);
}
}  // namespace

void SpriteFrameCache::removeUnused(const Node* root) {
    std::set<std::string, std::less<>> used;
    collectTextures(root, used);
    std::erase_if(m_frames, [&](const auto& entry) {
        const auto& frame = entry.second;
        // A count of 1 is the map's own pointer; the reference above adds none. One used texture
        // name keeps all frames cut from that texture, not just the one on show.
        const bool keep = entry.second.use_count() > 1 || (frame->texture && used.contains(frame->texture->name()));
        return !keep;
    });
    // A sheet that lost its frames may be added again.
    m_sheets.clear();
}

void SpriteFrameCache::removeUnused() {
    const Director* director = Director::current();
    // A null root marks no texture as used, so only frames held outside the cache survive.
    removeUnused(director ? director->getRunningScene() : nullptr);
}

}  // namespace eng
