/*
 * Turns UTF-8 text into measured lines and keeps a label's content size in step with them.
 * Factories and setters store the text and style, then relayout asks the current measurer for a
 * layout and derives the content size from it. The headless measurer supplies fixed advances to
 * wrapText, which does the line breaking and is independent of Label. Drawing only hands the label
 * to the visitor, so the stored layout must already be up to date by then.
 */
#include "engine/scene/Label.h"

#include <algorithm>

#include "engine/scene/Director.h"

namespace eng {
namespace {

// Length in bytes of the UTF-8 sequence starting with `c` (1 for stray bytes).
std::size_t seqLen(unsigned char c) {
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

// The code point at byte `i` (moving `i` past it); a stray or cut-off byte stands for itself.
char32_t decodeAt(const std::string& utf8, std::size_t& i) {
    // Needs `i` < utf8.size(). At least one byte is consumed, so the caller's loop ends. Example:
    // C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t n = std::min(seqLen(lead), utf8.size() - i);
    char32_t cp = n == 1 ? lead : n == 2 ? (lead & 0x1F) : n == 3 ? (lead & 0x0F) : (lead & 0x07);
    for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    if (n < seqLen(lead)) cp = lead;
    i += n;
    return cp;
}

}  // namespace

// The reference may belong to the current Director, whose measurer can be replaced, so fetch it
// again for each layout.
TextMeasurer& textMeasurer() {
    if (Director* director = Director::current()) return director->textMeasurer();
    static FixedTextMeasurer headless;
    return headless;
}

TextLayout wrapText(const std::string& utf8, float maxWidth, float lineHeight,
                    const std::function<float(char32_t)>& advance) {
    TextLayout out;
    float widest = 0;

    std::string line;
    float lineWidth = 0;
    std::size_t lastSpace = std::string::npos;  // byte index in `line` of the last space
    float widthAtSpace = 0;                     // width of `line` up to that space
    auto flush = [&]() {
        widest = std::max(widest, lineWidth);
        out.lines.push_back(line);
        line.clear();
        lineWidth = 0;
        lastSpace = std::string::npos;
    };

    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t start = i;
        const char32_t cp = decodeAt(utf8, i);
        if (cp == U'\n') {
            flush();
            continue;
        }
        const float adv = advance(cp);
        // The small tolerance absorbs float rounding in the summed advances. The empty-line test
        // lets a code point wider than `maxWidth` have its own line instead of flushing a blank
        // one first.
        if (maxWidth > 0 && lineWidth + adv > maxWidth + 1e-3f && !line.empty()) {
            if (cp == U' ') {  // a space at the break vanishes
                flush();
                continue;
            }
            if (lastSpace != std::string::npos) {
                // Copy the tail before the resize cuts it off. With advances of 12 and a limit of
                // 60, "ab cde" overflows at 'e': "ab" (24) is flushed and "cd" carries over with
                // 60 - 24 - 12 = 24.
                std::string rest = line.substr(lastSpace + 1);
                const float restWidth = lineWidth - widthAtSpace - advance(U' ');
                line.resize(lastSpace);
                lineWidth = widthAtSpace;
                flush();
                line = rest;
                lineWidth = restWidth;
            } else {
                flush();
            }
        }
        if (cp == U' ') {
            // Recorded before the space is appended, so both values exclude it.
            lastSpace = line.size();
            widthAtSpace = lineWidth;
        }
        line.append(utf8, start, i - start);
        lineWidth += adv;
    }
    // Empty text still yields one line, and "a\n" yields "a" and an empty line.
    if (!line.empty() || out.lines.empty() || (!utf8.empty() && utf8.back() == '\n')) flush();
    out.size = {widest, lineHeight * static_cast<float>(out.lines.size())};
    if (utf8.empty()) out.size = {0, lineHeight};
    return out;
}

TextLayout FixedTextMeasurer::layout(const std::string& utf8, const TextStyle& style) {
    const float size = style.fontSize > 0 ? style.fontSize : 24.0f;
    return wrapText(utf8, style.maxWidth, size * 1.25f, [size](char32_t cp) { return cp >= 0x800 ? size : size * 0.5f; });
}

Label::Label() { setAnchorPoint({0.5f, 0.5f}); relayout(); }

std::shared_ptr<Label> Label::createWithSystemFont(const std::string& text, const std::string& font,
                                                   float fontSize, Size dimensions, TextHAlign h,
                                                   TextVAlign v) {
    auto l = std::make_shared<Label>();
    l->m_style = {LabelKind::SystemFont, font, fontSize, dimensions.width};
    l->m_dimensions = dimensions;
    l->m_hAlign = h;
    l->m_vAlign = v;
    l->m_text = text;
    l->relayout();
    return l;
}

std::shared_ptr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile,
                                            float fontSize, Size dimensions, TextHAlign h, TextVAlign v) {
    auto l = createWithSystemFont(text, fontFile, fontSize, dimensions, h, v);
    // The kind is part of the style given to the measurer, so the layout made as a system font
    // must be redone.
    l->m_style.kind = LabelKind::Ttf;
    l->relayout();
    return l;
}

std::shared_ptr<Label> Label::createWithBMFont(const std::string& fntFile, const std::string& text,
                                               TextHAlign h, float maxLineWidth) {
    auto l = std::make_shared<Label>();
    l->m_style = {LabelKind::BitmapFont, fntFile, 24, maxLineWidth};
    l->m_hAlign = h;
    l->m_text = text;
    l->relayout();
    return l;
}

void Label::setString(const std::string& text) {
    // Unchanged text keeps its old layout, even if the measurer has since been replaced.
    if (text == m_text) return;
    m_text = text;
    relayout();
}

void Label::setFontName(const std::string& font) { m_style.font = font; relayout(); }
void Label::setFontSize(float size) { m_style.fontSize = size; relayout(); }

void Label::setBMFontFilePath(const std::string& fntFile) {
    m_style.kind = LabelKind::BitmapFont;
    m_style.font = fntFile;
    relayout();
}

void Label::setDimensions(Size d) {
    m_dimensions = d;
    m_style.maxWidth = d.width;
    relayout();
}

void Label::setMaxLineWidth(float w) {
    // The box stays as it was, so a box width set earlier still decides the content width.
    m_style.maxWidth = w;
    relayout();
}

void Label::relayout() {
    m_layout = textMeasurer().layout(m_text, m_style);
    Size s = m_layout.size;
    // Each positive box side overrides the measured one: a 200 by 0 box around two 30-high lines
    // gives 200 by 60. The layout keeps its measured size.
    if (m_dimensions.width > 0) s.width = m_dimensions.width;
    if (m_dimensions.height > 0) s.height = m_dimensions.height;
    setContentSize(s);
}

void Label::draw(DrawVisitor& visitor, const DrawState& state) const { visitor.drawLabel(*this, state); }

}  // namespace eng
