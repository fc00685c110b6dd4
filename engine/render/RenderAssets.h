#pragma once
#include <memory>

#include "engine/render/BitmapFont.h"
#include "engine/render/Fonts.h"
#include "engine/render/ResourceLookup.h"
#include "engine/render/SpriteFrames.h"
#include "engine/render/Texture.h"

namespace eng {

class Director;

/// Everything the renderers draw from: fonts, textures, sprite frames, bitmap fonts and text
/// textures. One per application (tests make their own); renderers hold a reference.
///
/// `install` makes these caches a Director's image source and text measurer, so sprite and
/// label sizes come from the real pictures and fonts, headless or not. Either may go first:
/// what was installed holds only a weak token of the assets, measures and answers like the
/// headless defaults once they are gone, and the assets never reach back into a Director.
class RenderAssets {
public:
    explicit RenderAssets(ResourceResolver resolver = findResource);
    ~RenderAssets();
    RenderAssets(const RenderAssets&) = delete;
    RenderAssets& operator=(const RenderAssets&) = delete;

    /// Points the sprites and labels of `director` at these caches (until `uninstall` or
    /// destruction).
    void install(Director& director);
    /// Detaches every Director these were installed in: they fall back to headless sizes.
    void uninstall();

    FontLibrary fonts;
    TextureCache textures;
    SpriteFrameCache frames;
    BitmapFontCache bitmapFonts;
    TextCache text;

private:
    // Installed measurers and image sources see the assets through this; renewing it cuts them off.
    std::shared_ptr<RenderAssets*> m_token = std::make_shared<RenderAssets*>(this);
};

}  // namespace eng
