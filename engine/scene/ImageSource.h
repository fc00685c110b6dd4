#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Math.h"

namespace eng {

/// A named region of a texture (a sprite sheet entry).
struct SpriteFrame {
    std::string texture;  ///< the texture file the region lies in
    Rect rect;            ///< region in texture pixels (y down from the texture's top-left)
    bool rotated = false; ///< stored rotated 90 degrees clockwise in the sheet
    Vec2 offset;          ///< trimmed centre offset from the untrimmed centre
    Size originalSize;    ///< untrimmed size; the sprite's content size
};

/// Where sprites learn the size of a picture file and the frames of loaded sprite sheets.
/// Each Director has one (Director::imageSource); the renderer's assets replace the default
/// with their texture and sprite-frame caches; headless, the default registry answers what
/// was registered and nothing else.
class ImageSource {
public:
    virtual ~ImageSource() = default;
    /// Pixel size of a picture file, or nothing when it cannot be found.
    virtual std::optional<Size> textureSize(const std::string& file) = 0;
    /// A sprite frame by name, or nothing when no loaded sheet has it.
    virtual std::optional<SpriteFrame> spriteFrame(const std::string& name) = 0;
};

/// The headless default: sizes and frames registered by hand (tests, tools).
class ImageRegistry : public ImageSource {
public:
    std::optional<Size> textureSize(const std::string& file) override;
    std::optional<SpriteFrame> spriteFrame(const std::string& name) override;
    void addTexture(const std::string& file, Size size) { m_textures[file] = size; }
    void addSpriteFrame(const std::string& name, SpriteFrame frame) { m_frames[name] = std::move(frame); }

private:
    std::map<std::string, Size, std::less<>> m_textures;
    std::map<std::string, SpriteFrame, std::less<>> m_frames;
};

/// The image source sprites consult: the current Director's, or an empty ImageRegistry when
/// no Director exists.
ImageSource& imageSource();

}  // namespace eng
