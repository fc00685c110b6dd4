#include "engine/render/SdlCanvas.h"

#include "engine/base/Log.h"

namespace eng {

SdlCanvas::SdlCanvas(SDL_Renderer* renderer) : m_renderer(renderer) {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

SdlCanvas::~SdlCanvas() {
    for (auto& [id, up] : m_uploads) SDL_DestroyTexture(up.texture);
}

SDL_Texture* SdlCanvas::upload(const TexturePtr& texture) {
    if (!texture || !texture->surface()) return nullptr;
    if (auto it = m_uploads.find(texture->id()); it != m_uploads.end()) return it->second.texture;
    SDL_Texture* t = SDL_CreateTextureFromSurface(m_renderer, texture->surface());
    if (!t) {
        log("render: cannot upload \"{}\": {}", texture->name(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    m_uploads.emplace(texture->id(), Upload{texture, t});
    return t;
}

void SdlCanvas::triangles(const TexturePtr& texture, const std::vector<SDL_Vertex>& vertices,
                          const std::vector<int>& indices) {
    if (vertices.empty()) return;
    SDL_Texture* t = texture ? upload(texture) : nullptr;
    if (texture && !t) return;
    SDL_RenderGeometry(m_renderer, t, vertices.data(), int(vertices.size()), indices.empty() ? nullptr : indices.data(),
                       int(indices.size()));
}

void SdlCanvas::quad(const TexturePtr& texture, const SDL_FRect& src, const SDL_FPoint corners[4], SDL_Color color,
                     bool flipX, bool flipY) {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (texture && texture->width() > 0 && texture->height() > 0) {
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
    static const std::vector<int> indices = {0, 1, 2, 0, 2, 3};
    triangles(texture, v, indices);
}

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
    m_clips.clear();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(m_renderer);
    if (++m_frames % 120 == 0) {
        std::erase_if(m_uploads, [](auto& entry) {
            if (!entry.second.source.expired()) return false;
            SDL_DestroyTexture(entry.second.texture);
            return true;
        });
    }
}

}  // namespace eng
