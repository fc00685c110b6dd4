/*
 * Finds font files, opens them per pixel size and turns styled text into cached textures.
 * `TextCache::render` asks `FontLibrary::font` for an open font, which comes from the resolver
 * when the face is a file name and otherwise from the default font, searched for once and
 * remembered. One open font serves many styles, so alignment and outline have to be set around
 * each render. `beginFrame` advances the clock by which unused textures are dropped.
 */
#include "engine/render/Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/base/Log.h"

namespace eng {

namespace {
// Compares from the end backwards, ignoring case, so "Title.TTF" counts; a bare ".ttf" does not.
bool isFontFileName(std::string_view face) {
    auto ends = [face](std::string_view ext) {
        return face.size() > ext.size() && std::equal(ext.rbegin(), ext.rend(), face.rbegin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    };
    return ends(".ttf") || ends(".ttc") || ends(".otf");
}

constexpr unsigned KEEP_FRAMES = 300;  // five seconds at 60 Hz
// Up to this many entries nothing is dropped, however old.
constexpr size_t SWEEP_ABOVE = 256;
}  // namespace

FontLibrary::FontLibrary(ResourceResolver resolver) : m_resolver(std::move(resolver)) {
    if (!TTF_WasInit() && TTF_Init() != 0) log("fonts: SDL_ttf failed to start: {}", TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // Open fonts must be closed while SDL_ttf is still running. Pointers handed out by `font` end
    // here.
    for (auto& [key, font] : m_open) TTF_CloseFont(font);
    // TTF_Quit counts its callers, so one library closing never pulls fonts from another.
    if (TTF_WasInit()) TTF_Quit();
}

void FontLibrary::setOverride(std::string path) {
    m_override = std::move(path);
    // Makes the next `defaultFont` search again; fonts already open stay in `m_open` under their
    // own paths.
    m_searched = false;
}

std::optional<FontFile> FontLibrary::discoverCjkFont() {
    std::optional<FontFile> found;
    // A configuration of our own, released after the query, rather than fontconfig's global one
    // that lives (and shows as a leak) until the process ends.
    if (FcConfig* config = FcInitLoadConfigAndFonts()) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn"));
        // Both substitutions have to run before `FcFontMatch`: they apply the configuration's
        // rules and fill in what the pattern leaves open.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
            FcChar8* file = nullptr;
            FcCharSet* chars = nullptr;
            int index = 0;
            // fontconfig always answers something; only a font with Chinese glyphs will do.
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
                FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch && FcCharSetHasChar(chars, 0x4E2D)) {
                FcPatternGetInteger(match, FC_INDEX, 0, &index);
                // `file` points into `match`, so the path is taken over before the pattern is
                // destroyed.
                found = FontFile{reinterpret_cast<const char*>(file), index};
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
        FcConfigDestroy(config);
    }
    if (found) return found;
    // Here existence is the only test, without the glyph check above, and the first path present
    // wins.
    for (const char* path : {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                             "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                             "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) return FontFile{path, 0};
    }
    return std::nullopt;
}

const std::optional<FontFile>& FontLibrary::defaultFont() {
    // An empty result is remembered too, so a system without fonts is not searched again for each
    // label.
    if (m_searched) return m_default;
    m_searched = true;
    // The override goes before GAME_FONT. When the override's file is missing, the variable is not
    // consulted and the system search follows.
    std::string wanted = m_override;
    if (wanted.empty()) {
        if (const char* env = std::getenv("GAME_FONT")) wanted = env;
    }
    std::error_code ec;
    if (!wanted.empty() && std::filesystem::is_regular_file(wanted, ec)) {
        m_default = FontFile{wanted, 0};
    } else {
        if (!wanted.empty()) log("fonts: the font \"{}\" does not exist; looking for a system font", wanted);
        m_default = discoverCjkFont();
    }
    if (!m_default && !m_warned) {
        m_warned = true;
        log("fonts: no usable font found (install fonts-wqy-microhei or set GAME_FONT); labels stay empty");
    }
    return m_default;
}

TTF_Font* FontLibrary::font(std::string_view face, int pixelSize) {
    // Clamped before the key is built, so sizes 0 and -3 share the entry for size 1.
    pixelSize = std::clamp(pixelSize, 1, 512);
    std::optional<FontFile> file;
    if (isFontFileName(face) && m_resolver) {
        if (auto path = m_resolver(face)) file = FontFile{*path, 0};
    }
    // A face that is no font file name, or that the resolver cannot find, is drawn in the default
    // font.
    if (!file) file = defaultFont();
    if (!file) return nullptr;
    // Keyed by the file found and not by the face, so faces that end at the same file share one
    // open font. The library owns it; callers must not close it.
    const auto key = std::make_tuple(file->path, file->index, pixelSize);
    if (auto it = m_open.find(key); it != m_open.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(file->path.c_str(), pixelSize, file->index);
    if (!font) {
        log("fonts: cannot open {} at {} px: {}", file->path, pixelSize, TTF_GetError());
        return nullptr;
    }
    m_open.emplace(key, font);
    return font;
}

// A hit renews the entry's last use, which keeps it from the sweep. Null results are not stored,
// so a failed text is tried again on the next call.
TexturePtr TextCache::render(const TextSpec& style) {
    if (style.text.empty()) return nullptr;
    if (auto it = m_entries.find(style); it != m_entries.end()) {
        it->second.lastUse = m_frame;
        return it->second.texture;
    }
    TTF_Font* font = m_fonts.font(style.face, style.size);
    if (!font) return nullptr;
    // Alignment stays on the shared font, so it is set every time, even for left; otherwise the
    // previous style's setting would carry over.
    TTF_SetFontWrappedAlign(font, style.align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                  : style.align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                     : TTF_WRAPPED_ALIGN_LEFT);
    const SDL_Color white{255, 255, 255, 255};
    // Fonts are shared between styles, so the outline is set for this one render only.
    if (style.outline > 0) TTF_SetFontOutline(font, style.outline);
    // A width of 0 breaks lines only at newlines. Negative widths are raised to 0 first, since -1
    // as Uint32 would become 4294967295.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, style.text.c_str(), white, Uint32(std::max(0, style.wrapWidth)));
    if (style.outline > 0) TTF_SetFontOutline(font, 0);
    if (!surface) return nullptr;
    auto texture = std::make_shared<Texture>("text:" + style.text, surface);
    m_entries[style] = {texture, m_frame};
    return texture;
}

// Measures by really rendering, so the size includes wrapping and outline, and the texture is
// already cached for a later draw. Empty text still gets one line's height.
std::pair<int, int> TextCache::measure(const TextSpec& style) {
    TTF_Font* font = m_fonts.font(style.face, style.size);
    if (!font) return {0, 0};
    if (style.text.empty()) return {0, TTF_FontHeight(font)};
    if (auto texture = render(style)) return {texture->width(), texture->height()};
    return {0, TTF_FontHeight(font)};
}

void TextCache::beginFrame() {
    ++m_frame;
    if (m_entries.size() <= SWEEP_ABOVE) return;
    // With more than 256 entries, one last used in frame 100 survives frame 400 (300 is not above
    // 300) and goes in frame 401.
    std::erase_if(m_entries, [this](const auto& e) { return m_frame - e.second.lastUse > KEEP_FRAMES; });
}

}  // namespace eng
