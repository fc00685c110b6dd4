#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace eng {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };
enum class LabelKind { SystemFont, Ttf, BitmapFont };

/// What a text measurer is asked.
struct TextStyle {
    LabelKind kind = LabelKind::SystemFont;
    std::string font;       ///< system font name, TTF file or bitmap-font file
    float fontSize = 24;    ///< design units; for bitmap fonts the measurer may ignore it
    float maxWidth = 0;     ///< wrap width in design units; 0 = no wrapping
};

/// The laid-out lines of a text and the size of the block.
struct TextLayout {
    std::vector<std::string> lines;
    Size size;
};

/// Lays text out into lines and measures it. Each Director has one (Director::textMeasurer);
/// the renderer's assets replace the headless default with real font metrics.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual TextLayout layout(const std::string& utf8, const TextStyle& style) = 0;
};

/// The headless metric: every code point below U+0800 advances fontSize / 2, wider scripts
/// (CJK) a full fontSize; lines are 1.25 × fontSize high; wrapping breaks at the last space
/// that fits, or between code points where no space fits. '\n' breaks a line.
class FixedTextMeasurer : public TextMeasurer {
public:
    TextLayout layout(const std::string& utf8, const TextStyle& style) override;
};

/// Breaks text into lines the one way every measurer does: at the last space that fits in
/// `maxWidth` (the space vanishes), else between code points; '\n' breaks a line; 0 wraps nothing.
/// `advance` gives a code point's width in design units; lines are `lineHeight` apart.
TextLayout wrapText(const std::string& utf8, float maxWidth, float lineHeight,
                    const std::function<float(char32_t)>& advance);

/// The measurer labels use: the current Director's, or a FixedTextMeasurer when no Director
/// exists (labels are built before they join a scene, so they ask the running one).
TextMeasurer& textMeasurer();

/// A text node: system font, TTF file or bitmap font. The content size is `dimensions`
/// where given (a zero height means "as tall as the wrapped text"), else the measured text.
class Label : public Node {
public:
    Label();
    static std::shared_ptr<Label> createWithSystemFont(const std::string& text, const std::string& font,
                                                       float fontSize, Size dimensions = {},
                                                       TextHAlign h = TextHAlign::Left,
                                                       TextVAlign v = TextVAlign::Top);
    static std::shared_ptr<Label> createWithTTF(const std::string& text, const std::string& fontFile,
                                                float fontSize, Size dimensions = {},
                                                TextHAlign h = TextHAlign::Left,
                                                TextVAlign v = TextVAlign::Top);
    /// A bitmap-font label; `maxLineWidth` > 0 wraps.
    static std::shared_ptr<Label> createWithBMFont(const std::string& fntFile, const std::string& text,
                                                   TextHAlign h = TextHAlign::Left, float maxLineWidth = 0);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setFontName(const std::string& font);
    const std::string& getFontName() const { return m_style.font; }
    void setFontSize(float size);
    float getFontSize() const { return m_style.fontSize; }
    void setBMFontFilePath(const std::string& fntFile);
    LabelKind getKind() const { return m_style.kind; }
    /// Box the text is laid out in (design units); zero width = no wrapping.
    void setDimensions(Size d);
    Size getDimensions() const { return m_dimensions; }
    void setMaxLineWidth(float w);
    void setHorizontalAlignment(TextHAlign h) { m_hAlign = h; }
    void setVerticalAlignment(TextVAlign v) { m_vAlign = v; }
    TextHAlign getHorizontalAlignment() const { return m_hAlign; }
    TextVAlign getVerticalAlignment() const { return m_vAlign; }
    /// Text colour (separate from the node colour, which tints it); alpha multiplies opacity.
    void setTextColor(Color c) { m_textColor = c; }
    Color getTextColor() const { return m_textColor; }
    void enableOutline(Color c, int width) { m_outline = c; m_outlineWidth = width; }
    int getOutlineWidth() const { return m_outlineWidth; }
    Color getOutlineColor() const { return m_outline; }

    /// The laid-out lines and the measured size of the text block.
    const TextLayout& getLayout() const { return m_layout; }
    const TextStyle& getStyle() const { return m_style; }

    void draw(DrawVisitor& visitor, const DrawState& state) const override;

private:
    void relayout();

    std::string m_text;
    TextStyle m_style;
    Size m_dimensions;
    TextHAlign m_hAlign = TextHAlign::Left;
    TextVAlign m_vAlign = TextVAlign::Top;
    Color m_textColor;
    Color m_outline;
    int m_outlineWidth = 0;
    TextLayout m_layout;
};

}  // namespace eng
