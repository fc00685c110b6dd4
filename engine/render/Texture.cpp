/*
 * Decodes pictures into RGBA surfaces and keeps them by name, so that repeated requests share one
 * Texture. TextureCache::get looks in the map, then asks the resolver for a path, and as a last
 * resort draws a placeholder, which is stored like any picture. A Texture owns its surface and
 * frees it when the last shared pointer goes, which may be long after the cache has dropped the
 * name.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>

#include "engine/base/Log.h"
#include "engine/render/Fonts.h"

namespace eng {

namespace {
// Starts at 1 and only counts up, so a picture replaced under the same name gets a new id and
// cannot be mistaken for the old upload.
std::atomic<std::uint64_t> g_nextTextureId{1};

// Consumes its argument: the source is freed even when the conversion fails and null comes back.
// Callers must use only the returned pointer.
SDL_Surface* toRgba(SDL_Surface* s) {
    if (!s || s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return converted;
}

void putPixel(SDL_Surface* s, int x, int y, Uint32 color) {
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return;
    // Rows are pitch bytes apart, which can be more than w * 4, so the row is found in bytes
    // before indexing 32-bit pixels.
    auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
    reinterpret_cast<Uint32*>(row)[x] = color;
}
}  // namespace

Texture::Texture(std::string name, SDL_Surface* pixels, bool placeholder)
    : m_name(std::move(name)), m_surface(toRgba(pixels)), m_placeholder(placeholder), m_id(g_nextTextureId++) {
    // Null pixels or a failed conversion end up as a 1 x 1 surface, so sizes stay usable in layout
    // sums.
    if (!m_surface) m_surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
}

Texture::~Texture() { SDL_FreeSurface(m_surface); }

int Texture::width() const { return m_surface ? m_surface->w : 0; }
int Texture::height() const { return m_surface ? m_surface->h : 0; }

TextureCache::TextureCache(ResourceResolver resolver) : m_resolver(std::move(resolver)) {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

TextureCache::~TextureCache() = default;

TexturePtr TextureCache::find(std::string_view name) const {
    auto it = m_textures.find(std::string(name));
    return it == m_textures.end() ? nullptr : it->second;
}

bool TextureCache::exists(std::string_view name) const { return m_resolver && m_resolver(name).has_value(); }

TexturePtr TextureCache::get(std::string_view name, bool quiet) {
    if (auto cached = find(name)) return cached;
    SDL_Surface* pixels = nullptr;
    const char* why = "not found";
    if (auto path = m_resolver ? m_resolver(name) : std::nullopt) {
        pixels = IMG_Load(path->c_str());
        if (!pixels) why = IMG_GetError();
    }
    bool placeholder = false;
    if (!pixels) {
        if (m_logged.emplace(name).second && !quiet) log("texture: missing picture \"{}\" ({}); drawing a placeholder", name, why);
        pixels = makePlaceholder(name, 64, 64, m_fonts);
        placeholder = true;
    }
    auto texture = std::make_shared<Texture>(std::string(name), pixels, placeholder);
    // Once a placeholder is stored, a file that appears later is not picked up until the entry has
    // been removed.
    m_textures[std::string(name)] = texture;
    return texture;
}

TexturePtr TextureCache::add(std::string_view name, SDL_Surface* pixels) {
    auto texture = std::make_shared<Texture>(std::string(name), pixels);
    m_textures[std::string(name)] = texture;
    return texture;
}

void TextureCache::remove(std::string_view name) { m_textures.erase(std::string(name)); }

void TextureCache::removeUnused() {
    // A count of 1 means only the map holds the texture. Sprite frames count as holders too.
    std::erase_if(m_textures, [](const auto& entry) { return entry.second.use_count() == 1; });
}

SDL_Surface* TextureCache::makePlaceholder(std::string_view label, int w, int h, FontLibrary* fonts) {
    SDL_Surface* text = nullptr;
    if (fonts) {
        if (TTF_Font* font = fonts->font("", 12)) {
            const std::string s(label.empty() ? "?" : label);
            text = TTF_RenderUTF8_Blended_Wrapped(font, s.c_str(), SDL_Color{255, 255, 255, 255}, 120);
        }
    }
    if (text) {
        // The box grows to leave 5 pixels on each side of the text: a label 100 wide and 14 high
        // turns 64 x 64 into 110 x 64.
        w = std::max(w, text->w + 10);
        h = std::max(h, text->h + 10);
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    const Uint32 fill = SDL_MapRGBA(s->format, 120, 0, 90, 170);
    const Uint32 edge = SDL_MapRGBA(s->format, 255, 40, 220, 255);
    SDL_FillRect(s, nullptr, fill);
    for (int x = 0; x < w; ++x)
        for (int t = 0; t < 2; ++t) putPixel(s, x, t, edge), putPixel(s, x, h - 1 - t, edge);
    for (int y = 0; y < h; ++y)
        for (int t = 0; t < 2; ++t) putPixel(s, t, y, edge), putPixel(s, w - 1 - t, y, edge);
    // Stepping along the longer side leaves no gaps in the diagonals. For 110 x 64, i = 55 gives x
    // = 55 and y = 32; multiplying before dividing keeps the integer result from collapsing to 0.
    for (int i = 0; i < std::max(w, h); ++i) {  // the cross marks it as missing at a glance
        const int x = i * w / std::max(w, h), y = i * h / std::max(w, h);
        putPixel(s, x, y, edge);
        putPixel(s, w - 1 - x, y, edge);
    }
    if (text) {
        SDL_Rect at{(w - text->w) / 2, (h - text->h) / 2, text->w, text->h};
        SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(text, nullptr, s, &at);
        SDL_FreeSurface(text);
    }
    return s;
}

}  // namespace eng
