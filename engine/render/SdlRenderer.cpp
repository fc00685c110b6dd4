/*
 * Draws a scene as quads and triangles on one SDL renderer. render() works out the view from
 * design units to pixels, starts the frame and passes itself to scene.visit as the visitor whose
 * draw and clip methods do the work. Those methods derive a source region in texture pixels and a
 * destination in node units, y up; image() and toScreen() take the points through the node's world
 * transform and then the view. m_view and m_pixelsPerUnit are shared by these steps, so they must
 * be set before the visit. The free functions at the end run the same path on an offscreen surface
 * and save it as PNG.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/ParticleNode.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace eng {

namespace {
constexpr float PI = 3.14159265358979f;

// Treats both bytes as fractions of 255 and rounds to nearest, so 255 leaves the other value
// unchanged and 0 gives 0. For 128 and 128: (16384 + 127) / 255 = 64.
Uint8 mul(Uint8 a, Uint8 b) { return Uint8((unsigned(a) * unsigned(b) + 127) / 255); }

// A zero or negative extent on either axis counts as empty, which callers also use to mean "not
// specified".
bool emptyRect(const Rect& r) { return r.size.width <= 0 || r.size.height <= 0; }

// The whole texture when the node names no region.
Rect regionOf(const TexturePtr& texture, const Rect& rect) {
    if (!emptyRect(rect)) return rect;
    return Rect{0, 0, float(texture->width()), float(texture->height())};
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, RenderAssets& assets, std::function<Size()> visible)
    : m_canvas(renderer), m_assets(assets), m_visible(std::move(visible)) {}

// The view is rebuilt on each call, so a change in output size or visible size takes effect with
// the next frame.
void SdlRenderer::render(const Scene& scene) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_canvas.renderer(), &w, &h);
    const Size visible = m_visible ? m_visible() : Director::DESIGN_SIZE;
    // One scale, taken from the width, serves both axes. An output 1280 wide showing 640 units
    // gives 2 pixels per unit.
    m_pixelsPerUnit = visible.width > 0 ? float(w) / visible.width : 1.0f;
    // The negative y scale with an offset of h turns y-up units into y-down pixels. With scale 2
    // and h = 720, the point (10, 20) lands on pixel (20, 680).
    m_view = Affine{m_pixelsPerUnit, 0, 0, -m_pixelsPerUnit, 0, float(h)};
    m_assets.text.beginFrame();
    m_canvas.beginFrame(m_clear);
    scene.visit(*this);
}

// The order matters: the node's own transform first, giving design units, then the view, giving
// pixels.
SDL_FPoint SdlRenderer::toScreen(const Affine& world, Vec2 local) const {
    const Vec2 p = m_view.apply(world.apply(local));
    return {p.x, p.y};
}

// Multiplies channel by channel, so `extra` can darken or fade what the state gives but never
// brighten it. Alpha comes from the state's opacity, not from state.color.
SDL_Color SdlRenderer::tint(const DrawState& state, Color extra) const {
    return {mul(state.color.r, extra.r), mul(state.color.g, extra.g), mul(state.color.b, extra.b),
            mul(state.opacity, extra.a)};
}

void SdlRenderer::image(const TexturePtr& texture, const Rect& src, const Rect& dst, const DrawState& state,
                        SDL_Color color, bool flipX, bool flipY) {
    // Fully transparent or empty rectangles stop here, so callers may pass degenerate pieces
    // without checking them first.
    if (emptyRect(dst) || color.a == 0) return;
    // Corners are listed as the node sees them, bottom-left first and counter-clockwise, which is
    // the order SdlCanvas::quad expects. Transforming them one by one is what lets rotation and
    // skew through.
    const SDL_FPoint corners[4] = {
        toScreen(state.world, {dst.minX(), dst.minY()}),
        toScreen(state.world, {dst.maxX(), dst.minY()}),
        toScreen(state.world, {dst.maxX(), dst.maxY()}),
        toScreen(state.world, {dst.minX(), dst.maxY()}),
    };
    const SDL_FRect s{src.origin.x, src.origin.y, src.size.width, src.size.height};
    m_canvas.quad(texture, s, corners, color, flipX, flipY);
}

// Stands in for a picture that could not be found, stretched to the node's size and tinted like
// the node itself.
void SdlRenderer::placeholder(const std::string& name, Size size, const DrawState& state) {
    TexturePtr texture = m_assets.textures.get(name.empty() ? std::string("(no picture)") : name, true);
    Rect dst{0, 0, size.width, size.height};
    if (emptyRect(dst)) {
        // Nothing gave the node a size: a box of the placeholder's own size around its anchor.
        dst = Rect{-texture->width() / 2.0f, -texture->height() / 2.0f, float(texture->width()), float(texture->height())};
    }
    image(texture, Rect{0, 0, float(texture->width()), float(texture->height())}, dst, state, tint(state));
}

// `rect` is both input and output: on success it holds the region in pixels of the returned
// texture, and when null is returned it is left as it was.
TexturePtr SdlRenderer::resolve(const std::string& file, Rect& rect) {
    if (file.empty()) return nullptr;
    if (file[0] == '#') {
        // "#name.png" given as a file: the region is relative to that frame.
        auto frame = m_assets.frames.find(file);
        if (!frame || frame->isPlaceholder()) return nullptr;
        if (emptyRect(rect)) rect = Rect{0, 0, float(frame->width), float(frame->height)};
        // Moves the region from frame space to the space of the frame's texture. For a frame at
        // (100, 40), a region at (8, 4) becomes (108, 44), while an empty one has just become the
        // whole frame and so starts at (100, 40).
        rect.origin = rect.origin + Vec2{float(frame->x), float(frame->y)};
        return frame->texture;
    }
    TexturePtr texture = m_assets.textures.get(file, true);
    if (texture->isPlaceholder()) return nullptr;
    rect = regionOf(texture, rect);
    return texture;
}

void SdlRenderer::drawSprite(const Sprite& sprite, const DrawState& state) {
    const Size size = sprite.getContentSize();
    const std::string& file = sprite.getTextureFile();
    if (sprite.isMissing()) {
        // A sprite without a file is labelled by its frame name, with "#" in front as in the names
        // resolve() accepts.
        placeholder(file.empty() ? "#" + sprite.getSpriteFrameName() : file, size, state);
        return;
    }
    if (file.empty()) return;  // an empty sprite: a plain container
    // A copy, because resolve() rewrites it into texture coordinates.
    Rect src = sprite.getTextureRect();
    TexturePtr texture = resolve(file, src);
    if (!texture) {
        placeholder(file, size, state);
        return;
    }
    image(texture, src, Rect{0, 0, size.width, size.height}, state, tint(state), sprite.isFlippedX(),
          sprite.isFlippedY());
}

void SdlRenderer::drawColorLayer(const ColorLayer& layer, const DrawState& state) {
    const Size size = layer.getContentSize();
    // With a null texture the source rectangle is ignored and the colour alone fills the layer.
    image(nullptr, Rect{}, Rect{0, 0, size.width, size.height}, state, tint(state));
}

void SdlRenderer::drawNineSlice(const NineSlice& slice, const DrawState& state) {
    const Size size = slice.getContentSize();
    if (slice.isMissing()) {
        placeholder(slice.getTextureFile().empty() ? "#" + slice.getSpriteFrameName() : slice.getTextureFile(), size,
                    state);
        return;
    }
    Rect region = slice.getTextureRect();
    TexturePtr texture = resolve(slice.getTextureFile(), region);
    if (!texture) {
        placeholder(slice.getTextureFile(), size, state);
        return;
    }
    const float pw = region.size.width, ph = region.size.height;
    Rect cap = slice.getCapInsets();
    // Cap insets describe the stretchable centre piece. Without them the picture is cut into equal
    // thirds, so a 30 pixel wide region gets borders of 10.
    if (emptyRect(cap)) cap = Rect{pw / 3, ph / 3, pw / 3, ph / 3};
    // Source borders (picture pixels) and destination borders (design units, shrunk when the
    // node is smaller than its corners).
    float l = std::clamp(cap.minX(), 0.0f, pw), r = std::clamp(pw - cap.maxX(), 0.0f, pw - l);
    float t = std::clamp(cap.minY(), 0.0f, ph), b = std::clamp(ph - cap.maxY(), 0.0f, ph - t);
    // Shrinks both side borders by the same factor when they do not fit. With l = r = 10 and a
    // width of 15, kx is 0.75: the borders become 7.5 each and the centre column gets no width.
    // The vertical factor is independent, so corners may be squashed on one axis only.
    const float kx = (l + r) > size.width && l + r > 0 ? size.width / (l + r) : 1.0f;
    const float ky = (t + b) > size.height && t + b > 0 ? size.height / (t + b) : 1.0f;
    const float sx[4] = {0, l, pw - r, pw};
    const float sy[4] = {0, t, ph - b, ph};  // y down
    const float dx[4] = {0, l * kx, size.width - r * kx, size.width};
    // Runs from the top edge down to match sy, so that one row index picks the same strip in the
    // source and the destination. For height 100 and borders of 10 it is 100, 90, 10, 0.
    const float dy[4] = {size.height, size.height - t * ky, b * ky, 0};  // y up, top first
    const SDL_Color color = tint(state);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Rect src{region.minX() + sx[col], region.minY() + sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            // The lower edge of a row is the next entry of dy, since a destination rectangle
            // starts at its bottom.
            const Rect dst{dx[col], dy[row + 1], dx[col + 1] - dx[col], dy[row] - dy[row + 1]};
            // A border of zero width or height has no source pixels and is skipped; image() drops
            // the pieces whose destination is empty.
            if (!emptyRect(src)) image(texture, src, dst, state, color);
        }
    }
}

// Shows the part of the sprite's picture that the percentage uncovers. Nothing is drawn, not even
// a placeholder, when the picture cannot be found.
void SdlRenderer::drawProgressTimer(const ProgressTimer& timer, const DrawState& state) {
    const Sprite* sprite = timer.getSprite();
    if (!sprite || sprite->isMissing() || sprite->getTextureFile().empty()) return;
    const Size size = timer.getContentSize().width > 0 ? timer.getContentSize() : sprite->getContentSize();
    const float W = size.width, H = size.height;
    if (W <= 0 || H <= 0) return;
    Rect src = sprite->getTextureRect();
    TexturePtr texture = resolve(sprite->getTextureFile(), src);
    if (!texture) return;
    // The sprite is only read here and not drawn as a node, so its own colour and opacity have to
    // be multiplied in by hand.
    Color spriteColor = sprite->getColor();
    spriteColor.a = sprite->getOpacity();
    const SDL_Color color = tint(state, spriteColor);
    const float alpha = std::clamp(timer.getPercentage() / 100.0f, 0.0f, 1.0f);
    if (alpha <= 0) return;
    const Vec2 mid = timer.getMidpoint();

    // A node-space point of the content to a vertex with its texture coordinate.
    auto vertex = [&](Vec2 p) {
        const float u = (src.minX() + p.x / W * src.size.width) / float(texture->width());
        const float v = (src.minY() + (1 - p.y / H) * src.size.height) / float(texture->height());
        return SDL_Vertex{toScreen(state.world, p), color, {u, v}};
    };

    if (timer.getType() == ProgressType::Bar) {
        const Vec2 rate = timer.getBarChangeRate();
        // The share of the content shown per axis: a rate of 1 follows the percentage, a rate of 0
        // keeps that axis full. At 25% with rate (1, 0) this is (0.25, 1).
        const Vec2 offset{(1 - rate.x) + alpha * rate.x, (1 - rate.y) + alpha * rate.y};
        // The bar grows from the midpoint towards both sides, in proportion to the room on each.
        // With midpoint (0, 0.5) and offset (0.25, 1) it spans x 0 to 0.25 and y 0 to 1, the left
        // quarter.
        const Vec2 lo{std::max(0.0f, mid.x - offset.x * mid.x), std::max(0.0f, mid.y - offset.y * mid.y)};
        const Vec2 hi{std::min(1.0f, mid.x + offset.x * (1 - mid.x)), std::min(1.0f, mid.y + offset.y * (1 - mid.y))};
        const std::vector<SDL_Vertex> v = {vertex({lo.x * W, lo.y * H}), vertex({hi.x * W, lo.y * H}),
                                           vertex({hi.x * W, hi.y * H}), vertex({lo.x * W, hi.y * H})};
        m_canvas.triangles(texture, v, {0, 1, 2, 0, 2, 3});
        return;
    }

    // Radial: a fan from the midpoint, clockwise from 12 o'clock (counter-clockwise reversed).
    const Vec2 centre{mid.x * W, mid.y * H};
    const float sweep = alpha * 2 * PI;
    const float dir = timer.isReverseDirection() ? -1.0f : 1.0f;
    // Follows a ray from the midpoint to the border of the content, for a midpoint inside it. The
    // nearest side hit wins, and the 1e-6 tests leave out sides the ray runs parallel to, which
    // would divide by almost zero. In a 100 x 100 box with a central midpoint, a quarter turn
    // clockwise gives (100, 50).
    auto edgePoint = [&](float angle) {
        const Vec2 d{dir * std::sin(angle), std::cos(angle)};
        float t = 1e9f;
        if (d.x > 1e-6f) t = std::min(t, (W - centre.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, -centre.x / d.x);
        if (d.y > 1e-6f) t = std::min(t, (H - centre.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, -centre.y / d.y);
        return Vec2{centre.x + d.x * t, centre.y + d.y * t};
    };
    std::vector<float> angles = {0.0f, sweep};
    // Corners inside the sweep must be fan points too, or the triangles would cut straight across
    // them. For a square at 25% the sweep is 90 degrees and only the top right corner, at 45, is
    // added.
    for (Vec2 corner : {Vec2{W, H}, Vec2{W, 0}, Vec2{0, 0}, Vec2{0, H}}) {
        // Passing x before y measures the angle from 12 o'clock, as edgePoint does, and `dir`
        // mirrors it for the reverse direction.
        float a = std::atan2(dir * (corner.x - centre.x), corner.y - centre.y);
        if (a < 0) a += 2 * PI;
        if (a > 0 && a < sweep) angles.push_back(a);
    }
    // The fan joins neighbouring points, so they have to be in order of angle.
    std::sort(angles.begin(), angles.end());
    std::vector<SDL_Vertex> v = {vertex(centre)};
    std::vector<int> idx;
    for (float a : angles) v.push_back(vertex(edgePoint(a)));
    // Vertex 0 is the midpoint. At 100% there are four corners plus the start and end angles,
    // which meet at the top, hence five triangles.
    for (int i = 1; i + 1 < int(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    m_canvas.triangles(texture, v, idx);
}

void SdlRenderer::drawParticles(const ParticleNode& node, const DrawState& state) {
    // Effects have no files of their own yet: every effect is a steady fountain of soft sparks
    // whose colours and spread follow from its name, so each looks alike from run to run.
    if (!node.isActive()) return;
    // The dot is built on the first active effect and kept for later frames.
    if (!m_spark) {
        constexpr int N = 32;
        SDL_Surface* dot = SDL_CreateRGBSurfaceWithFormat(0, N, N, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                const float dx = (x + 0.5f) / N * 2 - 1, dy = (y + 0.5f) / N * 2 - 1;
                // Opacity falls from the centre to zero at the inscribed circle, and is squared
                // below for a softer rim: halfway out it is 255 * 0.25, stored as 63.
                const float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                // Rows are stepped by pitch in bytes, which may be more than the width times four.
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(dot->pixels) + y * dot->pitch)[x] =
                    SDL_MapRGBA(dot->format, 255, 255, 255, Uint8(255 * a * a));
            }
        m_spark = std::make_shared<Texture>("(spark)", dot);
        if (SDL_Texture* t = m_canvas.upload(m_spark)) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_ADD);  // glow
    }
    std::uint32_t seed = 2166136261u;
    for (char c : node.getEffectName()) seed = (seed ^ std::uint8_t(c)) * 16777619u;
    // Gives values from 0 up to but not including 1; the 24 bits kept fit a float exactly. The
    // seed restarts from the name on each draw, so the number and order of calls must not depend
    // on time, or sparks would jump between frames.
    auto random = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24);
    };
    static const Color WARM[] = {{255, 230, 120}, {255, 170, 60}, {255, 255, 220}, {160, 220, 255}, {255, 140, 200}};
    const Color base = WARM[size_t(random() * 5) % 5];
    constexpr int COUNT = 28;
    constexpr float LIFE = 1.2f;
    const float elapsed = float(node.getElapsed());
    const TexturePtr spark = m_spark;
    const Rect src{0, 0, float(spark->width()), float(spark->height())};
    for (int i = 0; i < COUNT; ++i) {
        const float angle = random() * 2 * PI, speed = 40 + random() * 90, size = 10 + random() * 16;
        // Spreads the sparks evenly over one lifetime, and the fraction makes them start again. At
        // elapsed 1.5, spark 7 has 1.25 + 0.25 = 1.5, so phase 0.5: half its way out, at three
        // quarters of its size and alpha 127.
        float phase = elapsed / LIFE + float(i) / COUNT;
        phase -= std::floor(phase);
        const float dist = speed * phase * LIFE;
        const Vec2 at{std::cos(angle) * dist, std::sin(angle) * dist + 30 * phase};  // drifting up
        const float s = size * (1 - 0.5f * phase);
        Color c = base;
        c.a = Uint8(255 * (1 - phase));
        image(spark, src, Rect{at.x - s / 2, at.y - s / 2, s, s}, state, tint(state, c));
    }
}

void SdlRenderer::beginClip(const ClippingNode& node, const DrawState&) {
    if (!node.getStencil() || node.isInverted()) {
        // Rectangular clipping cannot cut a hole; an inverted clip draws everything.
        m_canvas.pushClip({-100000, -100000, 200000, 200000});
        return;
    }
    const Rect world = node.getStencilWorldRect();
    // The view flips y, so the top of the world rectangle becomes the smaller pixel y.
    const Vec2 a = m_view.apply(Vec2{world.minX(), world.maxY()});
    const Vec2 b = m_view.apply(Vec2{world.maxX(), world.minY()});
    // Rounds outwards so that partly covered border pixels stay visible: 10.3 to 20.2 becomes 10
    // to 21, a width of 11.
    const int x0 = int(std::floor(std::min(a.x, b.x))), y0 = int(std::floor(std::min(a.y, b.y)));
    const int x1 = int(std::ceil(std::max(a.x, b.x))), y1 = int(std::ceil(std::max(a.y, b.y)));
    m_canvas.pushClip({x0, y0, x1 - x0, y1 - y0});
}

void SdlRenderer::endClip(const ClippingNode&) { m_canvas.popClip(); }

void SdlRenderer::drawLabel(const Label& label, const DrawState& state) {
    if (label.getString().empty()) return;
    // A bitmap label whose font cannot be found falls back to system text rather than vanishing.
    if (label.getKind() == LabelKind::BitmapFont && m_assets.bitmapFonts.get(label.getStyle().font)) {
        bitmapText(label, state);
    } else {
        systemText(label, state);
    }
}

namespace {
// Where line `i` of a label's text block starts: x of its left end and y of its top (design
// units in the label's space).
struct LinePlacer {
    Size box;
    float blockHeight, lineHeight;
    TextHAlign h;
    TextVAlign v;
    // Lines are placed downwards from this y. For a box of 100 and a block of 40, centring gives
    // 70, so the text covers 70 to 30; a block taller than the box sticks out equally at both
    // ends.
    float top() const {
        switch (v) {
            case TextVAlign::Top: return box.height;
            case TextVAlign::Center: return (box.height + blockHeight) / 2;
            case TextVAlign::Bottom: return blockHeight;
        }
        return box.height;
    }
    // The result is negative for a centred or right-aligned line wider than the box, which then
    // starts left of it.
    float x(float lineWidth) const {
        switch (h) {
            case TextHAlign::Left: return 0;
            case TextHAlign::Center: return (box.width - lineWidth) / 2;
            case TextHAlign::Right: return box.width - lineWidth;
        }
        return 0;
    }
};
}  // namespace

void SdlRenderer::systemText(const Label& label, const DrawState& state) {
    const TextLayout& layout = label.getLayout();
    if (layout.lines.empty()) return;
    const float fontSize = label.getFontSize() > 0 ? label.getFontSize() : 24.0f;
    // Rasterise at the screen's scale so text stays sharp in a large window.
    const float scale = std::max(0.05f, m_pixelsPerUnit * std::max(std::abs(state.world.a), std::abs(state.world.d)));
    const int px = std::clamp(int(std::lround(fontSize * scale)), 1, 512);
    // Taken from the rounded and clamped px, not from scale, so the text keeps its design size
    // whatever the rounding did. A font size of 20 at scale 2 gives px 40 and k = 2; a 120 pixel
    // wide line then covers 60 units.
    const float k = float(px) / fontSize;  // texture pixels per design unit
    // The empty layout has already returned, so the count is not zero.
    const float lineHeight = layout.size.height / float(layout.lines.size());
    const LinePlacer place{label.getContentSize(), layout.size.height, lineHeight, label.getHorizontalAlignment(),
                           label.getVerticalAlignment()};
    const std::string face = label.getKind() == LabelKind::BitmapFont ? std::string() : label.getFontName();
    const SDL_Color color = tint(state, label.getTextColor());
    // A requested outline is at least one pixel wide, however small the text gets on screen.
    const int outline = label.getOutlineWidth() > 0 ? std::max(1, int(std::lround(label.getOutlineWidth() * k))) : 0;
    Color outlineColor = label.getOutlineColor();
    const SDL_Color outlineTint = tint(state, outlineColor);
    float top = place.top();
    for (const std::string& line : layout.lines) {
        if (!line.empty()) {
            if (TexturePtr t = m_assets.text.render({line, face, px, 0, 0, 0})) {
                const float w = float(t->width()) / k, h = float(t->height()) / k;
                const float x = place.x(w);
                if (outline > 0) {
                    if (TexturePtr o = m_assets.text.render({line, face, px, 0, 0, outline})) {
                        // The outlined picture is drawn first, behind the fill, and moved out by
                        // its border so the letters line up. An outline of 3 pixels at k = 2 moves
                        // it 1.5 units left and down.
                        const float pad = float(outline) / k;
                        image(o, Rect{0, 0, float(o->width()), float(o->height())},
                              Rect{x - pad, top - h - pad, float(o->width()) / k, float(o->height()) / k}, state,
                              outlineTint);
                    }
                }
                image(t, Rect{0, 0, float(t->width()), float(t->height())}, Rect{x, top - h, w, h}, state, color);
            }
        }
        // Blank lines move down as well, which keeps the gaps between paragraphs.
        top -= lineHeight;
    }
}

// Glyph pixels are used directly as design units, so the transform scales the page's picture
// instead of rasterising again.
void SdlRenderer::bitmapText(const Label& label, const DrawState& state) {
    auto font = m_assets.bitmapFonts.get(label.getStyle().font);
    const TextLayout& layout = label.getLayout();
    if (!font || layout.lines.empty()) return;
    const TexturePtr& page = font->page();
    const float lineHeight = float(font->lineHeight());
    const LinePlacer place{label.getContentSize(), layout.size.height, lineHeight, label.getHorizontalAlignment(),
                           label.getVerticalAlignment()};
    const SDL_Color color = tint(state, label.getTextColor());
    float top = place.top();
    std::vector<BitmapFont::Placed> glyphs;
    for (const std::string& line : layout.lines) {
        glyphs.clear();
        const float width = float(font->layout(line, &glyphs).first);
        const float x0 = place.x(width);
        for (const auto& g : glyphs) {
            const Rect src{float(g.glyph->x), float(g.glyph->y), float(g.glyph->width), float(g.glyph->height)};
            // g.y counts down from the top of the line while the rectangle starts at its bottom:
            // with top 50, g.y 5 and height 20 it starts at 25.
            const Rect dst{x0 + float(g.x), top - float(g.y) - float(g.glyph->height), float(g.glyph->width),
                           float(g.glyph->height)};
            image(page, src, dst, state, color);
        }
        top -= lineHeight;
    }
}

SDL_Surface* renderOffscreen(const Scene& scene, RenderAssets& assets, Size visible, int width, int height) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!target) return nullptr;
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(target);
    if (!software) {
        SDL_FreeSurface(target);
        return nullptr;
    }
    {
        SdlRenderer renderer(software, assets, [visible] { return visible; });
        renderer.setSoftwareTarget(target);
        renderer.render(scene);
        // SDL may queue draw calls; flushing makes sure they have reached the surface before its
        // pixels are used.
        SDL_RenderFlush(software);
    }
    // Destroying a software renderer leaves its target surface alive, so it can be handed to the
    // caller.
    SDL_DestroyRenderer(software);
    return target;
}

// Returns false if either rendering or writing fails; `error` may be null and is left alone on
// success.
bool saveScreenshot(const Scene& scene, RenderAssets& assets, Size visible, int width, int height,
                    const std::string& path, std::string* error) {
    SDL_Surface* picture = renderOffscreen(scene, assets, visible, width, height);
    if (!picture) {
        if (error) *error = std::string("cannot render offscreen: ") + SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(picture, path.c_str()) == 0;
    if (!ok && error) *error = "cannot write " + path + ": " + IMG_GetError();
    // Reached whether or not the write succeeded, as this function owns the surface.
    SDL_FreeSurface(picture);
    return ok;
}

}  // namespace eng
