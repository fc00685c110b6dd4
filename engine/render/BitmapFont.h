#pragma once
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

namespace eng {

/// A bitmap font read from a BMFont text file (".fnt") and its one page picture.
class BitmapFont {
public:
    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;  ///< in the page, pixels
        int xoffset = 0, yoffset = 0, xadvance = 0;
    };
    /// One glyph placed by `layout`: where it goes (pixels from the text's top left) and its source.
    struct Placed {
        int x, y;
        const Glyph* glyph;
    };

    /// Parses the text of a .fnt file; `page` is the texture of its page. Null (and `error` set)
    /// for a file that is not a BMFont text file.
    static std::shared_ptr<BitmapFont> parse(std::string_view text, TexturePtr page, std::string* error = nullptr);
    /// The page file the .fnt text names, or "" when it names none.
    static std::string pageFile(std::string_view text);

    const Glyph* glyph(char32_t codepoint) const;
    int lineHeight() const { return m_lineHeight; }
    int base() const { return m_base; }
    const TexturePtr& page() const { return m_page; }
    /// Places the glyphs of a UTF-8 text; "\n" starts a new line. Unknown characters advance by
    /// a space's width (or half the line height) and draw nothing. Returns the block's size.
    std::pair<int, int> layout(std::string_view text, std::vector<Placed>* out) const;

private:
    std::unordered_map<char32_t, Glyph> m_glyphs;
    int m_lineHeight = 0, m_base = 0;
    TexturePtr m_page;
};

/// Bitmap fonts by file name ("digits.fnt"), through the texture cache's resolver.
class BitmapFontCache {
public:
    explicit BitmapFontCache(TextureCache& textures) : m_textures(textures) {}
    /// The font, or null when the file is missing or malformed (logged once).
    std::shared_ptr<BitmapFont> get(std::string_view name);

private:
    TextureCache& m_textures;
    std::unordered_map<std::string, std::shared_ptr<BitmapFont>> m_fonts;
    std::set<std::string, std::less<>> m_logged;
};

/// Decodes one UTF-8 code point at `i`, advancing it; invalid bytes decode as U+FFFD.
char32_t nextCodepoint(std::string_view text, size_t& i);

}  // namespace eng
