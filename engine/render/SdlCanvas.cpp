/*
 * Draws textured and coloured quads through an SDL renderer, choosing the cheapest way that can
 * show them. With fast copies on, quad first tries copy for upright rectangles, then paint, which
 * blends straight into the target surface, and falls back to triangles. Textures are uploaded on
 * first use and kept by id until their source is gone. The clip stack is shared: SDL gets its top
 * entry as the clip rectangle, and paint applies the same entry by hand because it bypasses SDL.
 */
#include "engine/render/SdlCanvas.h"

#include <cmath>

#include "engine/base/Log.h"

namespace eng {

SdlCanvas::SdlCanvas(SDL_Renderer* renderer) : m_renderer(renderer) {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

// The uploads belong to the SDL renderer, which must therefore still exist when the canvas is
// destroyed.
SdlCanvas::~SdlCanvas() {
    for (auto& [id, up] : m_uploads) SDL_DestroyTexture(up.texture);
}

// The canvas owns the returned texture; callers must not destroy it. A failed upload is not
// remembered, so the next call tries again.
SDL_Texture* SdlCanvas::upload(const TexturePtr& texture) {
    if (!texture || !texture->surface()) return nullptr;
    if (auto it = m_uploads.find(texture->id()); it != m_uploads.end()) return it->second.texture;
    SDL_Texture* t = SDL_CreateTextureFromSurface(m_renderer, texture->surface());
    if (!t) {
        log("render: cannot upload \"{}\": {}", texture->name(), SDL_GetError());
        return nullptr;
    }
    // Besides giving normal transparency, this mode is what paint insists on before it blends by
    // hand.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    m_uploads.emplace(texture->id(), Upload{texture, t});
    return t;
}

void SdlCanvas::triangles(const TexturePtr& texture, const std::vector<SDL_Vertex>& vertices,
                          const std::vector<int>& indices) {
    if (vertices.empty()) return;
    SDL_Texture* t = texture ? upload(texture) : nullptr;
    // A texture that cannot be uploaded draws nothing, whereas a null texture draws the plain
    // vertex colours.
    if (texture && !t) return;
    SDL_RenderGeometry(m_renderer, t, vertices.data(), int(vertices.size()), indices.empty() ? nullptr : indices.data(),
                       int(indices.size()));
}

namespace {
// Tolerance in pixels when comparing corner positions and edge lengths.
constexpr float EPS = 0.01f;
constexpr double DEGREES = 57.29577951308232;

bool near(float a, float b) { return std::fabs(a - b) < EPS; }
}  // namespace

// Returns true when the quad is dealt with, including when there is nothing to draw, and false
// when the caller must draw it another way. Corners run bottom left, bottom right, top right, top
// left.
bool SdlCanvas::copy(SDL_Texture* t, const SDL_FRect& src, const SDL_FPoint c[4], SDL_Color color, bool flipX,
                     bool flipY) {
    // A quad that is a rotated (or mirrored) rectangle is a plain copy: SDL's blitters are far
    // faster than its triangle rasteriser, above all in the software renderer.
    const float ex = c[1].x - c[0].x, ey = c[1].y - c[0].y;  // bottom edge
    const float fx = c[3].x - c[0].x, fy = c[3].y - c[0].y;  // left edge, upwards
    if (!near(c[2].x, c[1].x + fx) || !near(c[2].y, c[1].y + fy)) return false;
    // The dot product of the edges is zero at a right angle and grows with their length, so the
    // tolerance grows too. For edges (100, 0) and (0.02, -50) the product is 2 against a limit of
    // about 1.51, so the quad counts as skewed.
    if (std::fabs(ex * fx + ey * fy) > EPS * (std::fabs(ex) + std::fabs(ey) + std::fabs(fx) + std::fabs(fy) + 1))
        return false;  // skewed
    const float w = std::sqrt(ex * ex + ey * ey), h = std::sqrt(fx * fx + fy * fy);
    if (w < EPS || h < EPS) return true;  // nothing to draw
    // On a y-down screen an unmirrored quad turns from its bottom edge to its left edge
    // anticlockwise, so the cross product is positive; a negative one is a mirror image.
    const bool mirrored = ex * fy - ey * fx > 0;
    double angle = std::atan2(ey, ex) * DEGREES;
    bool fx2 = flipX;
    bool fy2 = flipY;
    // An upright quad with bottom edge (10, 0) and left edge (0, -10) has the product -100 and is
    // not mirrored; with the left edge pointing down it is +100, and the picture is flipped
    // vertically.
    if (mirrored) {
        fy2 = !fy2;  // mirror about the bottom edge's direction
    }
    const float cx = (c[0].x + c[2].x) / 2, cy = (c[0].y + c[2].y) / 2;
    const SDL_FRect dst{cx - w / 2, cy - h / 2, w, h};
    // SDL_RenderCopyExF takes its source rectangle in whole pixels, hence the rounding; the
    // destination keeps its fractions.
    const SDL_Rect isrc{int(std::lround(src.x)), int(std::lround(src.y)), int(std::lround(src.w)), int(std::lround(src.h))};
    const int flip = (fx2 ? SDL_FLIP_HORIZONTAL : 0) | (fy2 ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(t, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(t, color.a);
    // SDL rotates copies through a temporary surface in software: turned quads go as triangles.
    if (std::fabs(angle) > 0.001) return false;
    // What is left is within 0.001 degrees of upright, so it is drawn as exactly upright.
    angle = 0;
    SDL_RenderCopyExF(m_renderer, t, &isrc, &dst, angle, nullptr, SDL_RendererFlip(flip));
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    return true;
}

// Blends the quad into the target's pixels in software, one nearest texel per pixel. It needs a
// target surface, and both surfaces must be RGBA32 because the loop addresses R, G, B and A as
// bytes 0 to 3. As with copy, false means that nothing was drawn and another way is needed.
bool SdlCanvas::paint(const TexturePtr& texture, SDL_Texture* uploaded, const SDL_FRect& src, const SDL_FPoint c[4],
                      SDL_Color color, bool flipX, bool flipY) {
    SDL_Surface* dst = m_target;
    SDL_Surface* tex = texture->surface();
    if (!dst || !tex || dst->format->format != SDL_PIXELFORMAT_RGBA32 || tex->format->format != SDL_PIXELFORMAT_RGBA32)
        return false;
    SDL_BlendMode mode;
    if (SDL_GetTextureBlendMode(uploaded, &mode) != 0 || mode != SDL_BLENDMODE_BLEND) return false;
    // Only parallelograms (every transformed rectangle is one).
    const float ex = c[1].x - c[0].x, ey = c[1].y - c[0].y, fx = c[3].x - c[0].x, fy = c[3].y - c[0].y;
    if (!near(c[2].x, c[1].x + fx) || !near(c[2].y, c[1].y + fy)) return false;
    // The signed area of the quad, by which the inverse mapping divides; a flat quad has to leave
    // before that.
    const float det = ex * fy - ey * fx;
    if (std::fabs(det) < 1e-4f) return true;  // edge-on: nothing to draw

    SDL_Rect clip{0, 0, dst->w, dst->h};
    // The top entry already holds the intersection of all open clips, so it is the only one to
    // apply. No overlap means the quad is hidden, which counts as done.
    if (!m_clips.empty() && !SDL_IntersectRect(&clip, &m_clips.back(), &clip)) return true;
    const float minX = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), maxX = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float minY = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    // The quad's bounding box in whole pixels, cut to the clip, with x1 and y1 exclusive. This
    // keeps every write inside the target surface.
    const int x0 = std::max(clip.x, int(std::floor(minX))), x1 = std::min(clip.x + clip.w, int(std::ceil(maxX)));
    const int y0 = std::max(clip.y, int(std::floor(minY))), y1 = std::min(clip.y + clip.h, int(std::ceil(maxY)));
    if (x0 >= x1 || y0 >= y1) return true;

    SDL_RenderFlush(m_renderer);  // what SDL has queued lands first, so the order holds
    // (s, t) across the quad: s from its left to its right edge, t from its bottom to its top.
    const float dsdx = fy / det, dtdx = -ey / det, dsdy = -fx / det, dtdy = ex / det;
    const int tw = tex->w, th = tex->h;
    // The source rectangle is clamped to the picture and kept at least one pixel wide and high, so
    // the texel lookups stay inside it.
    const int sx0 = std::clamp(int(std::lround(src.x)), 0, tw - 1), sy0 = std::clamp(int(std::lround(src.y)), 0, th - 1);
    const int sw = std::clamp(int(std::lround(src.w)), 1, tw - sx0), sh = std::clamp(int(std::lround(src.h)), 1, th - sy0);
    const unsigned cr = color.r, cg = color.g, cb = color.b, ca = color.a;
    auto* texels = static_cast<const Uint8*>(tex->pixels);
    // Exact x / 255 for x up to 65535.
    auto div255 = [](unsigned x) { return (x * 0x8081u) >> 23; };
    // The columns of a row where a coordinate starting at `at` and moving by `step` stays in [0, 1).
    auto inside = [](float at, float step, float& lo, float& hi) {
        // The coordinate hardly changes along this row, so the row is either wholly in or wholly
        // out; hi below lo marks it empty. It also avoids dividing by almost zero.
        if (std::fabs(step) < 1e-9f) {
            if (at < 0 || at >= 1) hi = lo - 1;
            return;
        }
        // The columns where the coordinate reaches 0 and 1, swapped when it runs downwards. Both
        // calls narrow the same lo and hi, leaving the columns where s and t are both in range.
        float a = -at / step, b = (1 - at) / step;
        if (a > b) std::swap(a, b);
        lo = std::max(lo, a);
        hi = std::min(hi, b);
    };
    for (int y = y0; y < y1; ++y) {
        // Pixels are sampled at their centres. For a 10 x 10 quad with its bottom left at (0, 10),
        // pixel (0, 0) lies at (0.5, -9.5) from that corner, giving s = 0.05 and t = 0.95.
        const float py = float(y) + 0.5f - c[0].y;
        const float px0 = float(x0) + 0.5f - c[0].x;
        const float s0 = px0 * dsdx + py * dsdy, t0 = px0 * dtdx + py * dtdy;
        float lo = 0, hi = float(x1 - x0);
        inside(s0, dsdx, lo, hi);
        inside(t0, dtdx, lo, hi);
        // In that row s starts at 0.05 and grows by 0.1, so lo is 0 and hi is 9.5, which gives
        // columns 0 to 9. The small offset keeps rounding errors from adding or losing a column at
        // the edge.
        const int first = std::max(0, int(std::ceil(lo - 1e-4f))), last = std::min(x1 - x0, int(std::ceil(hi - 1e-4f)));
        if (first >= last) continue;
        float s = s0 + float(first) * dsdx, t = t0 + float(first) * dtdx;
        auto* out = static_cast<Uint8*>(dst->pixels) + y * dst->pitch + (x0 + first) * 4;
        for (int i = first; i < last; ++i, s += dsdx, t += dtdx, out += 4) {
            // Here t runs upwards while picture rows run downwards, so the unflipped case is the
            // one that uses 1 - t.
            const float us = flipX ? 1 - s : s, vt = flipY ? t : 1 - t;
            // The clamp catches the drift from adding the step column after column, which can
            // carry s slightly past 0 or 1.
            const int u = sx0 + std::clamp(int(us * float(sw)), 0, sw - 1);
            const int v = sy0 + std::clamp(int(vt * float(sh)), 0, sh - 1);
            const Uint8* texel = texels + v * tex->pitch + u * 4;
            // Picture and tint alpha multiply: 128 and 128 give 16384 / 255, cut to 64. Fully
            // transparent results leave the target untouched.
            const unsigned a = div255(texel[3] * ca);
            if (a == 0) continue;
            const unsigned inv = 255 - a;
            // The weights a and inv add up to 255, so the sum is at most 65025 and within the
            // range where div255 is exact. An opaque target stays opaque, since a + inv is 255.
            out[0] = Uint8(div255(div255(texel[0] * cr) * a + out[0] * inv));
            out[1] = Uint8(div255(div255(texel[1] * cg) * a + out[1] * inv));
            out[2] = Uint8(div255(div255(texel[2] * cb) * a + out[2] * inv));
            out[3] = Uint8(a + div255(out[3] * inv));
        }
    }
    return true;
}

void SdlCanvas::quad(const TexturePtr& texture, const SDL_FRect& src, const SDL_FPoint corners[4], SDL_Color color,
                     bool flipX, bool flipY) {
    if (texture && m_fastCopies) {
        SDL_Texture* t = upload(texture);
        if (t && copy(t, src, corners, color, flipX, flipY)) return;
        if (t && paint(texture, t, src, corners, color, flipX, flipY)) return;
    }
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (texture && texture->width() > 0 && texture->height() > 0) {
        // Source pixels become fractions of the picture: x 16 and width 32 in a 64-pixel picture
        // give 0.25 to 0.75.
        u0 = src.x / float(texture->width());
        u1 = (src.x + src.w) / float(texture->width());
        v0 = src.y / float(texture->height());
        v1 = (src.y + src.h) / float(texture->height());
    }
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    // Bottom of the source (v1) goes to the bottom corners.
    const std::vector<SDL_Vertex> v = {
        {corners[0], color, {u0, v1}},
        {corners[1], color, {u1, v1}},
        {corners[2], color, {u1, v0}},
        {corners[3], color, {u0, v0}},
    };
    // Two triangles that share the diagonal from bottom left to top right.
    static const std::vector<int> indices = {0, 1, 2, 0, 2, 3};
    triangles(texture, v, indices);
}

// Stores the new clip already cut to the one below it, so a nested clip can only shrink: (50, 50,
// 100, 100) inside (0, 0, 100, 100) becomes (50, 50, 50, 50). Every call pushes one entry, even an
// empty one, so that each pop has its match.
void SdlCanvas::pushClip(SDL_Rect rect) {
    if (!m_clips.empty()) {
        SDL_Rect both;
        if (!SDL_IntersectRect(&rect, &m_clips.back(), &both)) both = {rect.x, rect.y, 0, 0};
        rect = both;
    }
    m_clips.push_back(rect);
    if (rect.w <= 0 || rect.h <= 0) {
        // SDL treats an empty clip as "no clip"; a one-pixel clip outside the target hides everything.
        SDL_Rect nothing{-10, -10, 1, 1};
        SDL_RenderSetClipRect(m_renderer, &nothing);
    } else {
        SDL_RenderSetClipRect(m_renderer, &rect);
    }
}

void SdlCanvas::popClip() {
    // A pop without a matching push is ignored.
    if (m_clips.empty()) return;
    m_clips.pop_back();
    if (m_clips.empty()) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
    } else {
        const SDL_Rect r = m_clips.back();
        SDL_RenderSetClipRect(m_renderer, &r);
    }
}

void SdlCanvas::beginFrame(SDL_Color clear) {
    // The stack and SDL's clip are reset together so that they agree, and a clip left open in the
    // last frame does not carry over.
    m_clips.clear();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(m_renderer);
    // At every 120th frame, uploads whose source texture no longer exists are destroyed. The map
    // does not keep sources alive, so the SDL texture can outlast its source until this sweep.
    if (++m_frames % 120 == 0) {
        std::erase_if(m_uploads, [](auto& entry) {
            if (!entry.second.source.expired()) return false;
            SDL_DestroyTexture(entry.second.texture);
            return true;
        });
    }
}

}  // namespace eng
