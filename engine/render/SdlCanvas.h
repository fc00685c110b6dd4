#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

namespace eng {

/// Drawing primitives over one SDL_Renderer: textured and flat triangles (SDL_RenderGeometry),
/// nested axis-aligned clipping, and the upload of in-memory textures on first use.
///
/// Owned by the renderer that draws with it; all coordinates are renderer pixels, y down.
class SdlCanvas {
public:
    explicit SdlCanvas(SDL_Renderer* renderer);
    ~SdlCanvas();
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    SDL_Renderer* renderer() const { return m_renderer; }
    /// The uploaded copy of a texture, made on first use; null only when SDL refuses it.
    SDL_Texture* upload(const TexturePtr& texture);
    /// Triangles of one texture (null for flat colour); `vertices` carry texture coordinates 0..1.
    void triangles(const TexturePtr& texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);
    /// A quad: corners in order bottom-left, bottom-right, top-right, top-left of the source rect
    /// `src` (texture pixels, top-left origin); `src` of a null texture is ignored.
    void quad(const TexturePtr& texture, const SDL_FRect& src, const SDL_FPoint corners[4], SDL_Color color,
              bool flipX = false, bool flipY = false);

    /// Narrows drawing to `rect` (intersected with the current clip) until the matching popClip.
    void pushClip(SDL_Rect rect);
    void popClip();

    /// Starts a frame: clears to `clear` and lets go of uploads whose texture is gone.
    void beginFrame(SDL_Color clear);
    size_t uploads() const { return m_uploads.size(); }
    /// Draws rectangular quads with SDL's copy (default) instead of triangles.
    void setFastCopies(bool on) { m_fastCopies = on; }
    /// The RGBA32 surface a software renderer draws into: turned quads are then drawn straight
    /// into it, many times faster than SDL's software triangles. Null (the default) never.
    void setSoftwareTarget(SDL_Surface* target) { m_target = target; }

private:
    struct Upload {
        std::weak_ptr<Texture> source;
        SDL_Texture* texture;
    };
    bool copy(SDL_Texture* t, const SDL_FRect& src, const SDL_FPoint corners[4], SDL_Color color, bool flipX, bool flipY);

    bool paint(const TexturePtr& texture, SDL_Texture* uploaded, const SDL_FRect& src, const SDL_FPoint corners[4],
               SDL_Color color, bool flipX, bool flipY);

    SDL_Renderer* m_renderer;
    SDL_Surface* m_target = nullptr;
    bool m_fastCopies = true;
    std::unordered_map<std::uint64_t, Upload> m_uploads;
    std::vector<SDL_Rect> m_clips;
    unsigned m_frames = 0;
};

}  // namespace eng
