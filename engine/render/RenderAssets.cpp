/*
 * Lets a Director's sprites and labels take their sizes from the loaded pictures and fonts. The
 * two adapters installed into a Director reach the caches through a weak token, which they lock at
 * every call. Once the token has expired, the image source answers with nothing and the text
 * measurer uses its fixed fallback, so the Director needs no notice.
 */
#include "engine/render/RenderAssets.h"

#include <SDL_ttf.h>

#include <cmath>

#include "engine/scene/Director.h"
#include "engine/scene/ImageSource.h"
#include "engine/scene/Label.h"

namespace eng {

namespace {

// Sprites learn picture sizes and frames from the caches. Missing pictures are logged by the
// sprite itself, so lookups here stay quiet.
class CacheImageSource final : public ImageSource {
public:
    explicit CacheImageSource(std::weak_ptr<RenderAssets*> assets) : m_assets(std::move(assets)) {}

    std::optional<Size> textureSize(const std::string& file) override {
        RenderAssets* assets = live();
        if (!assets) return std::nullopt;
        // A leading '#' marks a sprite frame, looked up by the full name including the '#'; other
        // names are picture files.
        if (!file.empty() && file[0] == '#') {
            if (auto f = assets->frames.find(file)) return Size{float(f->width), float(f->height)};
            return std::nullopt;
        }
        TexturePtr t = assets->textures.get(file, true);
        // A picture that could not be had comes back as a placeholder, not as null. Its size is
        // withheld so that it is not taken for the picture's own.
        if (t->isPlaceholder()) return std::nullopt;
        return Size{float(t->width()), float(t->height())};
    }

    std::optional<SpriteFrame> spriteFrame(const std::string& name) override {
        RenderAssets* assets = live();
        if (!assets) return std::nullopt;
        auto f = assets->frames.find(name);
        if (!f || f->isPlaceholder()) return std::nullopt;
        SpriteFrame out;
        out.texture = f->texture->name();
        out.rect = Rect{float(f->x), float(f->y), float(f->width), float(f->height)};
        out.originalSize = Size{float(f->width), float(f->height)};
        return out;
    }

private:
    // Gone assets answer like the empty headless registry.
    RenderAssets* live() const {
        // Locking proves that the assets still exist but does not keep them alive, so the pointer
        // is meant for the current call and must not be stored.
        auto token = m_assets.lock();
        return token ? *token : nullptr;
    }

    std::weak_ptr<RenderAssets*> m_assets;
};

class CacheTextMeasurer final : public TextMeasurer {
public:
    explicit CacheTextMeasurer(std::weak_ptr<RenderAssets*> assets) : m_assets(std::move(assets)) {}

    TextLayout layout(const std::string& utf8, const TextStyle& style) override {
        auto token = m_assets.lock();
        if (!token) return m_fallback.layout(utf8, style);  // gone assets measure as headless
        RenderAssets& assets = **token;
        if (style.kind == LabelKind::BitmapFont) {
            if (auto font = assets.bitmapFonts.get(style.font)) {
                const auto* space = font->glyph(U' ');
                // Characters the font lacks are as wide as its space, or half a line when it has
                // no space either: 16 for a line height of 32.
                const float blank = space ? float(space->xadvance) : float(font->lineHeight()) / 2;
                return wrapText(utf8, style.maxWidth, float(font->lineHeight()), [&](char32_t cp) {
                    const auto* g = font->glyph(cp);
                    return g ? float(g->xadvance) : blank;
                });
            }
            return m_fallback.layout(utf8, style);
        }
        // Fonts open at whole pixel sizes, so the text is measured at the nearest one and scaled
        // back. A size of 10.5 opens at 11 with scale 10.5 / 11, and an advance of 11 counts as
        // 10.5. Sizes of zero or less count as 24, and tiny ones open at 1.
        const int px = std::max(1, int(std::lround(style.fontSize > 0 ? style.fontSize : 24.0f)));
        TTF_Font* font = assets.fonts.font(style.font, px);
        if (!font) return m_fallback.layout(utf8, style);
        const float scale = (style.fontSize > 0 ? style.fontSize : 24.0f) / float(px);
        return wrapText(utf8, style.maxWidth, float(TTF_FontLineSkip(font)) * scale, [&](char32_t cp) {
            int minx, maxx, miny, maxy, advance = 0;
            if (TTF_GlyphMetrics32(font, Uint32(cp), &minx, &maxx, &miny, &maxy, &advance) != 0) advance = px / 2;
            return float(advance) * scale;
        });
    }

private:
    std::weak_ptr<RenderAssets*> m_assets;
    FixedTextMeasurer m_fallback;
};

}  // namespace

// Members are built in the order the header declares them, not in the order of this list. Fonts
// and textures must stay declared ahead of the caches that are handed them here.
RenderAssets::RenderAssets(ResourceResolver resolver)
    : fonts(resolver), textures(resolver), frames(textures), bitmapFonts(textures), text(fonts) {
    textures.setFonts(&fonts);
}

// The token goes before the caches, so nothing installed reads them half torn down.
RenderAssets::~RenderAssets() { m_token.reset(); }

void RenderAssets::install(Director& director) {
    director.setImageSource(std::make_shared<CacheImageSource>(m_token));
    director.setTextMeasurer(std::make_shared<CacheTextMeasurer>(m_token));
}

// Replacing the token frees the old one, so every adapter handed out earlier finds its weak
// pointer expired. The caches stay usable, and a later install hands out the new token.
void RenderAssets::uninstall() { m_token = std::make_shared<RenderAssets*>(this); }

}  // namespace eng
