#pragma once
#include <memory>

#include "engine/render/BitmapFont.h"
#include "engine/render/Fonts.h"
#include "engine/render/ResourceLookup.h"
#include "engine/render/SpriteFrames.h"
#include "engine/render/Texture.h"

namespace eng {

/// Everything the renderers draw from: fonts, textures, sprite frames, bitmap fonts and text
/// textures. One per application (tests make their own); renderers hold a reference.
///
/// `install` makes these caches the scene graph's image source and text measurer, so sprite
/// and label sizes come from the real pictures and fonts, headless or not.
class RenderAssets {
public:
    explicit RenderAssets(ResourceResolver resolver = findResource);
    ~RenderAssets();
    RenderAssets(const RenderAssets&) = delete;
    RenderAssets& operator=(const RenderAssets&) = delete;

    /// Points sprites and labels at these caches (until `uninstall` or destruction).
    void install();
    void uninstall();

    FontLibrary fonts;
    TextureCache textures;
    SpriteFrameCache frames;
    BitmapFontCache bitmapFonts;
    TextCache text;

private:
    bool m_installed = false;
};

}  // namespace eng
