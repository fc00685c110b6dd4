#pragma once
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace eng {

class Node;

/// A rectangle of a texture shown as a picture of its own (pixels, origin top left).
struct TextureFrame {
    std::string name;
    TexturePtr texture;
    int x = 0, y = 0, width = 0, height = 0;
    bool isPlaceholder() const { return texture && texture->isPlaceholder(); }
};

using TextureFramePtr = std::shared_ptr<const TextureFrame>;

/// Sprite frames by name, filled from sprite sheets: a JSON atlas beside its picture.
///
/// Atlas format ("bubble_170.json"):
///   { "image": "bubble_170.png",
///     "frames": { "0.png": { "x": 2, "y": 2, "w": 58, "h": 58 }, ... } }
/// "image" is looked up beside the atlas first, then by name. A frame asked for by a name that no
/// sheet holds gives a placeholder frame and one log line.
class SpriteFrameCache {
public:
    explicit SpriteFrameCache(TextureCache& textures) : m_textures(textures) {}
    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

    /// Adds the frames of a sheet, named "bubble_170", "bubble_170.json" or "bubble_170.png".
    /// A missing or malformed atlas adds nothing and returns false (logged once, naming the file).
    bool addSheet(std::string_view sheet);
    /// Adds one frame under its name, replacing a frame of that name.
    void add(TextureFrame frame);
    /// The frame, or null; a leading "#" is ignored.
    TextureFramePtr find(std::string_view name) const;
    /// The frame, or a placeholder frame for a name no sheet holds; never null.
    TextureFramePtr get(std::string_view name);
    /// What a sprite shows for a picture name: "#name.png" is a frame, any other name a whole
    /// texture (or a frame of that name when no such file exists). Never null.
    TextureFramePtr picture(std::string_view name);
    /// Drops the frames no node shows any more: a frame stays while a sprite, nine-slice or
    /// progress bar in the tree of `root` draws from its sheet's picture (or something outside
    /// the cache holds it). Without a root, the running scene's tree is used.
    void removeUnused(const Node* root);
    void removeUnused();
    size_t size() const { return m_frames.size(); }
    TextureCache& textures() { return m_textures; }

private:
    TextureCache& m_textures;
    std::unordered_map<std::string, TextureFramePtr> m_frames;
    std::set<std::string, std::less<>> m_sheets;
    std::set<std::string, std::less<>> m_logged;
};

}  // namespace eng
