/*
 * Folds what a visit of the scene reports into one 64-bit number, so two frames can be compared
 * without keeping either. The scene calls the visitor's draw methods in drawing order; the node
 * types that draw something go through common for their kind and state, then add what is
 * particular to them. All of it ends in bytes, which updates one running value, so the order of
 * the add calls is part of the result. A new property that alters the picture must be added here
 * too, or a change in it alone goes unseen.
 */
#include "engine/render/FrameSignature.h"

#include <cstring>
#include <string>

#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawVisitor.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/ParticleNode.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace eng {
namespace {

// FNV-1a over the bytes of what is drawn: cheap, and a collision between two consecutive frames
// is beyond any concern here.
class Signer final : public DrawVisitor {
public:
    std::uint64_t value = 14695981039346656037ull;

    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value ^= p[i];
            value *= 1099511628211ull;
        }
    }
    // Hashes the object's raw bytes, which suits plain numbers, characters and bools. A type with
    // padding or pointers needs its own overload: padding can differ between equal values, and a
    // pointer says nothing of the data behind it.
    template <class T>
    void add(const T& v) {
        bytes(&v, sizeof v);
    }
    // The length goes in first to keep neighbouring strings apart: without it "ab" then "c" would
    // feed the same bytes as "a" then "bc".
    void add(const std::string& s) {
        add(s.size());
        bytes(s.data(), s.size());
    }
    void add(Vec2 v) {
        add(v.x);
        add(v.y);
    }
    void add(Size s) {
        add(s.width);
        add(s.height);
    }
    void add(const Rect& r) {
        add(r.origin);
        add(r.size);
    }
    void add(Color c) {
        add(c.r);
        add(c.g);
        add(c.b);
        add(c.a);
    }

    // The kind character tells apart nodes of different types that share transform, colour and
    // size.
    void common(char kind, const Node& node, const DrawState& state) {
        add(kind);
        const Affine& w = state.world;
        for (float f : {w.a, w.b, w.c, w.d, w.tx, w.ty}) add(f);
        add(state.opacity);
        add(state.color);
        add(node.getContentSize());
    }
    void picture(const std::string& file, const std::string& frame, const Rect& rect, bool missing) {
        add(file);
        add(frame);
        add(rect);
        add(missing);
    }

    void drawSprite(const Sprite& s, const DrawState& state) override {
        common('s', s, state);
        picture(s.getTextureFile(), s.getSpriteFrameName(), s.getTextureRect(), s.isMissing());
        add(s.isTextureRectRotated());
        add(s.isFlippedX());
        add(s.isFlippedY());
    }
    void drawLabel(const Label& l, const DrawState& state) override {
        common('l', l, state);
        add(l.getString());
        add(static_cast<int>(l.getKind()));
        add(l.getFontName());
        add(l.getFontSize());
        add(l.getStyle().maxWidth);
        add(l.getDimensions());
        add(static_cast<int>(l.getHorizontalAlignment()));
        add(static_cast<int>(l.getVerticalAlignment()));
        add(l.getTextColor());
        add(l.getOutlineWidth());
        add(l.getOutlineColor());
    }
    void drawColorLayer(const ColorLayer& c, const DrawState& state) override { common('c', c, state); }
    void drawNineSlice(const NineSlice& n, const DrawState& state) override {
        common('n', n, state);
        picture(n.getTextureFile(), n.getSpriteFrameName(), n.getTextureRect(), n.isMissing());
        add(n.getCapInsets());
        add(n.getOriginalSize());
    }
    void drawProgressTimer(const ProgressTimer& p, const DrawState& state) override {
        common('p', p, state);
        add(static_cast<int>(p.getType()));
        add(p.getPercentage());
        add(p.getMidpoint());
        add(p.getBarChangeRate());
        add(p.isReverseDirection());
        if (const Sprite* s = p.getSprite())
            picture(s->getTextureFile(), s->getSpriteFrameName(), s->getTextureRect(), s->isMissing());
    }
    // Name, running state and elapsed time stand for the particles, which are not hashed one by
    // one.
    void drawParticles(const ParticleNode& p, const DrawState& state) override {
        common('f', p, state);
        add(p.getEffectName());
        add(p.isActive());
        add(p.getElapsed());
    }
    void drawOther(const Node&, const DrawState&) override {
        // A plain node draws nothing itself; its transform reaches its children's states.
    }
    void beginClip(const ClippingNode& c, const DrawState& state) override {
        common('[', c, state);
        add(c.isInverted());
        add(c.getAlphaThreshold());
        if (const Node* s = c.getStencil()) {
            add(s->getPosition());
            add(s->getContentSize());
            add(s->getAnchorPoint());
            add(s->getScaleX());
            add(s->getScaleY());
            add(s->getRotation());
        }
    }
    // Closes the '[' of beginClip. A sprite that leaves the clip turns "[s]" into "[]s", so the
    // value changes even when the sprite's own state does not.
    void endClip(const ClippingNode&) override { add(']'); }
};

}  // namespace

std::uint64_t frameSignature(const Scene& scene, Size visible) {
    Signer signer;
    // Hashed before any node, so a new visible size gives another value even if no transform
    // moved.
    signer.add(visible);
    scene.visit(signer);
    return signer.value;
}

}  // namespace eng
