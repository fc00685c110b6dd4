#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SdlCanvas.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawVisitor.h"

namespace eng {

/// Draws a scene through one SDL_Renderer (a window's or an offscreen software one).
///
/// The design space (y up, origin bottom left) is scaled so the visible design size fills the
/// renderer's output: the fit rule has already chosen the visible size (Director::setFrameSize).
/// Every node is drawn as triangles with its full affine transform, opacity and colour tint.
class SdlRenderer final : public Renderer, private DrawVisitor {
public:
    /// `renderer` and `assets` must outlive this; `visible` gives the visible design size.
    SdlRenderer(SDL_Renderer* renderer, RenderAssets& assets, std::function<Size()> visible);

    /// Clears and draws `scene`; does not present.
    void render(const Scene& scene) override;
    /// Colour behind everything the scene leaves uncovered.
    void setClearColor(SDL_Color c) { m_clear = c; }
    /// The surface a software renderer draws into (see SdlCanvas::setSoftwareTarget).
    void setSoftwareTarget(SDL_Surface* target) { m_canvas.setSoftwareTarget(target); }
    /// Design units to renderer pixels, as used by the last render.
    const Affine& view() const { return m_view; }

private:
    void drawSprite(const Sprite&, const DrawState&) override;
    void drawLabel(const Label&, const DrawState&) override;
    void drawColorLayer(const ColorLayer&, const DrawState&) override;
    void drawNineSlice(const NineSlice&, const DrawState&) override;
    void drawProgressTimer(const ProgressTimer&, const DrawState&) override;
    void drawParticles(const ParticleNode&, const DrawState&) override;
    void beginClip(const ClippingNode&, const DrawState&) override;
    void endClip(const ClippingNode&) override;

    SDL_FPoint toScreen(const Affine& world, Vec2 local) const;
    SDL_Color tint(const DrawState& state, Color extra = {}) const;
    /// Draws the texture rectangle `src` (texture pixels, y down) over the node-space rectangle
    /// `dst` (design units, y up).
    void image(const TexturePtr& texture, const Rect& src, const Rect& dst, const DrawState& state, SDL_Color color,
               bool flipX = false, bool flipY = false);
    void placeholder(const std::string& name, Size size, const DrawState& state);
    /// The texture a node names and the region of it to draw: `file` may be a picture or a
    /// "#frame" name, `rect` a region within it (empty: all of it). Null when nothing is found.
    TexturePtr resolve(const std::string& file, Rect& rect);
    void systemText(const Label& label, const DrawState& state);
    void bitmapText(const Label& label, const DrawState& state);

    TexturePtr m_spark;  // the soft dot particles are drawn with
    SdlCanvas m_canvas;
    RenderAssets& m_assets;
    std::function<Size()> m_visible;
    Affine m_view;
    float m_pixelsPerUnit = 1;
    SDL_Color m_clear{0, 0, 0, 255};
};

/// Renders `scene` offscreen with SDL's software renderer into a new RGBA surface of
/// `width` x `height` pixels (no display needed). The caller frees the surface. The visible
/// design size is the one `director` has for that frame size.
SDL_Surface* renderOffscreen(const Scene& scene, RenderAssets& assets, Size visible, int width, int height);

/// renderOffscreen, then saves the picture as PNG. The error names the file.
bool saveScreenshot(const Scene& scene, RenderAssets& assets, Size visible, int width, int height,
                    const std::string& path, std::string* error);

}  // namespace eng
