#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "engine/render/ResourceLookup.h"
#include "engine/render/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

/// A font file and the face inside it (collections such as .ttc hold several).
struct FontFile {
    std::string path;
    int index = 0;
};

/// The TrueType fonts of the game, opened through SDL_ttf and shared by size.
///
/// Every system-font label uses one CJK-capable default font, because the screens mix Chinese
/// and Latin text and name faces ("Arial") that have no Chinese glyphs. A face that names a font
/// file found by the resolver ("fonts/title.ttf") is used as that file instead. The default is,
/// in order: the override (`setOverride`, or the `GAME_FONT` environment variable), the font
/// fontconfig picks for Chinese, then a few known install paths.
class FontLibrary {
public:
    explicit FontLibrary(ResourceResolver resolver = findResource);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// Uses this font file for every system-font label; an empty path restores discovery.
    void setOverride(std::string path);
    /// The default font, or nothing when the machine has no usable font at all.
    const std::optional<FontFile>& defaultFont();
    /// An open font for a face and a pixel size, or null when there is none (logged once).
    TTF_Font* font(std::string_view face, int pixelSize);

    /// The CJK-capable font fontconfig knows, or a known path; nothing when neither exists.
    static std::optional<FontFile> discoverCjkFont();

private:
    ResourceResolver m_resolver;
    std::string m_override;
    std::optional<FontFile> m_default;
    bool m_searched = false;
    bool m_warned = false;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> m_open;
};

/// How a system-font text is laid out.
struct TextSpec {
    std::string text;  ///< UTF-8
    std::string face;  ///< as the label names it; see FontLibrary
    int size = 24;     ///< pixels
    int wrapWidth = 0; ///< pixels; 0 keeps each line whole
    int align = 0;     ///< 0 left, 1 centre, 2 right (lines within the block)
    int outline = 0;   ///< pixels; > 0 renders the glyphs' outline only, `outline` wider each side

    bool operator<(const TextSpec& o) const {
        return std::tie(text, face, size, wrapWidth, align, outline) <
               std::tie(o.text, o.face, o.size, o.wrapWidth, o.align, o.outline);
    }
};

/// Text rendered to textures once and reused while it stays on screen. Text is drawn white and
/// tinted by the renderer, so colour changes cost nothing.
class TextCache {
public:
    explicit TextCache(FontLibrary& fonts) : m_fonts(fonts) {}

    /// The texture of the text; null for empty text or when no font exists.
    TexturePtr render(const TextSpec& style);
    /// The size the text takes (pixels), without rendering it; an empty text is one line high.
    std::pair<int, int> measure(const TextSpec& style);
    /// Marks the start of a frame; textures unused for a few seconds are let go.
    void beginFrame();
    size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        TexturePtr texture;
        unsigned lastUse = 0;
    };
    FontLibrary& m_fonts;
    std::map<TextSpec, Entry> m_entries;
    unsigned m_frame = 0;
};

}  // namespace eng
