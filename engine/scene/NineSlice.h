#pragma once
#include <string>

#include "engine/scene/Node.h"

namespace eng {

/// A picture stretched in nine parts: the corners keep their size, the edges stretch along
/// one axis, the centre along both. `capInsets` is the centre region in texture pixels
/// (y down from the picture's top-left); an empty rectangle means a third of each side.
/// The content size is the preferred size (the picture's size until set).
class NineSlice : public Node {
public:
    NineSlice();
    static std::shared_ptr<NineSlice> create(const std::string& file, Rect capInsets = {});
    static std::shared_ptr<NineSlice> createWithSpriteFrameName(const std::string& frame, Rect capInsets = {});

    void setPreferredSize(Size s) { setContentSize(s); }
    Size getPreferredSize() const { return getContentSize(); }
    void setCapInsets(Rect r) { m_capInsets = r; }
    Rect getCapInsets() const { return m_capInsets; }
    /// The texture file (the sheet for a frame) and the frame name ("" for a file).
    const std::string& getTextureFile() const { return m_texture; }
    const std::string& getSpriteFrameName() const { return m_frameName; }
    /// The picture's region in the texture (texture pixels, y down) and its size.
    Rect getTextureRect() const { return m_rect; }
    Size getOriginalSize() const { return m_original; }
    bool isMissing() const { return m_missing; }

    void draw(DrawVisitor& visitor, const DrawState& state) const override;

private:
    std::string m_texture;
    std::string m_frameName;
    Rect m_rect;
    Rect m_capInsets;
    Size m_original;
    bool m_missing = false;
};

}  // namespace eng
