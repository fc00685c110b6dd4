#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/ResourceLookup.h"

struct SDL_Surface;

namespace eng {

class FontLibrary;

/// A decoded picture held in memory as RGBA pixels, shared by every sprite that shows it.
///
/// Sizes are known without any renderer, so layout and tests work headless; each renderer
/// uploads the pixels on first draw, keyed by `id()`.
class Texture {
public:
    /// Takes ownership of `pixels` (converted to RGBA32 if needed).
    Texture(std::string name, SDL_Surface* pixels, bool placeholder = false);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& name() const { return m_name; }
    int width() const;   ///< pixels
    int height() const;  ///< pixels
    /// True for the framed box drawn in place of a picture nobody made.
    bool isPlaceholder() const { return m_placeholder; }
    SDL_Surface* surface() const { return m_surface; }
    /// Unique for the life of the process; renderers key their uploads by it.
    std::uint64_t id() const { return m_id; }

private:
    std::string m_name;
    SDL_Surface* m_surface;
    bool m_placeholder;
    std::uint64_t m_id;
};

using TexturePtr = std::shared_ptr<Texture>;

/// Pictures by name: bare names go through the resolver (the search folders), PNG and JPG are
/// decoded by SDL_image. A name that cannot be loaded gives a placeholder texture (a framed box
/// with the name written in it) and one log line; the placeholder is cached like a picture.
class TextureCache {
public:
    explicit TextureCache(ResourceResolver resolver = findResource);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture for `name`, loading it on first use; never null. A missing picture is
    /// logged once unless `quiet` (for callers that log it themselves).
    TexturePtr get(std::string_view name, bool quiet = false);
    /// The texture only when it is cached already.
    TexturePtr find(std::string_view name) const;
    /// Whether `name` resolves to a file (loaded or not).
    bool exists(std::string_view name) const;
    /// Adds or replaces a texture made in code; takes ownership of `pixels`.
    TexturePtr add(std::string_view name, SDL_Surface* pixels);
    void remove(std::string_view name);
    /// Drops textures that nothing outside the cache holds.
    void removeUnused();
    size_t size() const { return m_textures.size(); }

    void setResolver(ResourceResolver resolver) { m_resolver = std::move(resolver); }
    const ResourceResolver& resolver() const { return m_resolver; }
    /// The fonts used to write names into placeholders (optional; without it the box is blank).
    void setFonts(FontLibrary* fonts) { m_fonts = fonts; }
    FontLibrary* fonts() const { return m_fonts; }

    /// Makes a placeholder picture of at least w x h pixels with `label` written inside.
    static SDL_Surface* makePlaceholder(std::string_view label, int w, int h, FontLibrary* fonts);

private:
    ResourceResolver m_resolver;
    FontLibrary* m_fonts = nullptr;
    std::unordered_map<std::string, TexturePtr> m_textures;
    std::set<std::string, std::less<>> m_logged;
};

}  // namespace eng
