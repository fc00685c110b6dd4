#pragma once
#include <string>

#include "engine/scene/Node.h"

namespace eng {

/// A picture: a whole file, a sub-rectangle of it, or a named sprite frame. Content size is
/// the picture's (or the rectangle's / frame's original) size; a picture nobody can find
/// gives a zero size and one log line, and the renderer draws a placeholder.
class Sprite : public Node {
public:
    Sprite();
    /// A sprite showing the picture file `file` ("" gives an empty sprite).
    static std::shared_ptr<Sprite> create(const std::string& file = {});
    /// A sprite showing the rectangle `rect` (texture pixels, y down) of `file`.
    static std::shared_ptr<Sprite> create(const std::string& file, const Rect& rect);
    static std::shared_ptr<Sprite> createWithSpriteFrameName(const std::string& frameName);

    /// Shows the whole picture file; content size becomes its size. "#name.png" shows the
    /// sprite frame "name.png" instead.
    void setTexture(const std::string& file);
    /// Shows a named sprite frame; content size becomes the frame's original size.
    void setSpriteFrame(const std::string& frameName);
    /// Shows `rect` of the current texture; content size becomes the rectangle's size.
    void setTextureRect(const Rect& rect);
    void setFlippedX(bool f) { m_flipX = f; }
    void setFlippedY(bool f) { m_flipY = f; }
    bool isFlippedX() const { return m_flipX; }
    bool isFlippedY() const { return m_flipY; }

    /// The texture file drawn from (the frame's sheet for a frame sprite).
    const std::string& getTextureFile() const { return m_texture; }
    /// The frame name when made from a sprite frame, else "".
    const std::string& getSpriteFrameName() const { return m_frameName; }
    /// The region of the texture drawn (texture pixels, y down); empty = the whole texture.
    const Rect& getTextureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rotated; }
    /// True when the picture or frame could not be found.
    bool isMissing() const { return m_missing; }

    void draw(DrawVisitor& visitor, const DrawState& state) const override;

private:
    std::string m_texture;
    std::string m_frameName;
    Rect m_rect;
    bool m_rotated = false;
    bool m_flipX = false;
    bool m_flipY = false;
    bool m_missing = false;
};

}  // namespace eng
