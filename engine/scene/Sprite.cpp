/*
 * Resolves picture and frame names into the texture, rectangle and content size a sprite is drawn
 * with. Lookups go through imageSource(), which picks the current Director's source or a shared
 * fallback registry. setTexture and setSpriteFrame both overwrite the state left by the other, so
 * a sprite can switch between files and frames.
 */
#include "engine/scene/Sprite.h"

#include <set>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/ImageSource.h"

namespace eng {
namespace {

// A missing picture is logged once per name, not once per sprite.
void logMissingOnce(const std::string& what, const std::string& name) {
    static std::set<std::string, std::less<>> seen;
    // The kind is part of the key, so a picture and a frame of the same name are reported
    // separately.
    if (seen.insert(what + name).second) log("missing {} \"{}\"", what, name);
}

}  // namespace

std::optional<Size> ImageRegistry::textureSize(const std::string& file) {
    auto it = m_textures.find(file);
    if (it == m_textures.end()) return std::nullopt;
    return it->second;
}

std::optional<SpriteFrame> ImageRegistry::spriteFrame(const std::string& name) {
    auto it = m_frames.find(name);
    if (it == m_frames.end()) return std::nullopt;
    return it->second;
}

ImageSource& imageSource() {
    if (Director* director = Director::current()) return director->imageSource();
    static ImageRegistry headless;
    return headless;
}

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

std::shared_ptr<Sprite> Sprite::create(const std::string& file) {
    auto s = std::make_shared<Sprite>();
    // An empty name skips the lookup, so the sprite is not marked missing and nothing is logged.
    if (!file.empty()) s->setTexture(file);
    return s;
}

std::shared_ptr<Sprite> Sprite::create(const std::string& file, const Rect& rect) {
    auto s = create(file);
    // Has to follow create(), because setTexture resets the rectangle to the whole picture.
    s->setTextureRect(rect);
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
    auto s = std::make_shared<Sprite>();
    s->setSpriteFrame(frameName);
    return s;
}

void Sprite::setTexture(const std::string& file) {
    // "#name.png" names a sprite frame wherever the game names a picture.
    if (!file.empty() && file[0] == '#') {
        setSpriteFrame(file.substr(1));
        return;
    }
    m_texture = file;
    m_frameName.clear();
    m_rotated = false;
    auto size = imageSource().textureSize(file);
    m_missing = !size;
    if (!size) logMissingOnce("picture", file);
    const Size s = size.value_or(Size{});
    m_rect = Rect{{0, 0}, s};
    setContentSize(s);
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    m_frameName = frameName;
    auto frame = imageSource().spriteFrame(frameName);
    m_missing = !frame;
    if (!frame) {
        logMissingOnce("sprite frame", frameName);
        // Clears what an earlier picture left, so a failed switch does not keep its texture; the
        // frame name stays readable.
        m_texture.clear();
        m_rect = {};
        m_rotated = false;
        setContentSize({});
        return;
    }
    m_texture = frame->texture;
    m_rect = frame->rect;
    m_rotated = frame->rotated;
    // The original size wins when recorded: a 40x30 rectangle from a 64x64 original gives 64x64,
    // while a zero original gives 40x30.
    setContentSize(frame->originalSize == Size{} ? frame->rect.size : frame->originalSize);
}

void Sprite::setTextureRect(const Rect& rect) {
    m_rect = rect;
    setContentSize(rect.size);
}

void Sprite::draw(DrawVisitor& visitor, const DrawState& state) const { visitor.drawSprite(*this, state); }

}  // namespace eng
