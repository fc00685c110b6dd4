/*
 * Implements nodes that show a stretched picture, part of a picture, clipped children or a timed
 * particle effect. The draw overrides pass the node itself to a matching DrawVisitor call, so
 * nodes hold state and the visitor renders. Clipping instead wraps the visit of the children, and
 * a particle effect's clock advances through the timer scheduled in onEnter.
 */
#include "engine/base/Log.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ImageSource.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/ParticleNode.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace eng {

// ---- NineSlice ---------------------------------------------------------------------------

NineSlice::NineSlice() { setAnchorPoint({0.5f, 0.5f}); }

std::shared_ptr<NineSlice> NineSlice::create(const std::string& file, Rect capInsets) {
    auto n = std::make_shared<NineSlice>();
    n->m_texture = file;
    n->m_capInsets = capInsets;
    auto size = imageSource().textureSize(file);
    n->m_missing = !size;
    if (!size) log("missing picture \"{}\"", file);
    // A missing picture still yields a node: the size falls back to zero and m_texture keeps the
    // requested name.
    n->m_original = size.value_or(Size{});
    n->m_rect = {{0, 0}, n->m_original};
    n->setContentSize(n->m_original);
    return n;
}

std::shared_ptr<NineSlice> NineSlice::createWithSpriteFrameName(const std::string& frame, Rect capInsets) {
    auto n = std::make_shared<NineSlice>();
    n->m_frameName = frame;
    n->m_capInsets = capInsets;
    auto f = imageSource().spriteFrame(frame);
    n->m_missing = !f;
    if (!f) {
        log("missing sprite frame \"{}\"", frame);
        return n;
    }
    n->m_texture = f->texture;
    n->m_rect = f->rect;
    n->m_original = f->originalSize == Size{} ? f->rect.size : f->originalSize;
    n->setContentSize(n->m_original);
    return n;
}

void NineSlice::draw(DrawVisitor& visitor, const DrawState& state) const { visitor.drawNineSlice(*this, state); }

// ---- ProgressTimer -----------------------------------------------------------------------

ProgressTimer::ProgressTimer(std::shared_ptr<Sprite> sprite) {
    setAnchorPoint({0.5f, 0.5f});
    setSprite(std::move(sprite));
}

void ProgressTimer::setPercentage(float p) { m_percentage = std::clamp(p, 0.0f, 100.0f); }

void ProgressTimer::setSprite(std::shared_ptr<Sprite> sprite) {
    m_sprite = std::move(sprite);
    // The size is taken once, here; a null sprite leaves the previous content size in place.
    if (m_sprite) setContentSize(m_sprite->getContentSize());
}

void ProgressTimer::draw(DrawVisitor& visitor, const DrawState& state) const {
    visitor.drawProgressTimer(*this, state);
}

// ---- ClippingNode ------------------------------------------------------------------------

Rect ClippingNode::getStencilWorldRect() const {
    if (!m_stencil) return {};
    // The right-hand transform applies first: stencil space to this node's, then to the world.
    // With plain translations of (10, 0) for the stencil and (100, 50) for this node, the
    // rectangle starts at (110, 50).
    const Affine t = getNodeToWorldTransform() * m_stencil->getNodeToParentTransform();
    return t.apply(Rect{{0, 0}, m_stencil->getContentSize()});
}

void ClippingNode::visitChildren(DrawVisitor& visitor, const DrawState& state) const {
    if (!m_stencil) {
        Node::visitChildren(visitor, state);
        return;
    }
    visitor.beginClip(*this, state);
    Node::visitChildren(visitor, state);
    visitor.endClip(*this);
}

// ---- ParticleNode ------------------------------------------------------------------------

ParticleNode::ParticleNode(std::string name) : m_name(std::move(name)) { setAnchorPoint({0.5f, 0.5f}); }

void ParticleNode::onEnter() {
    // Keeps its own clock; the timer ends with the node like any other.
    schedule("particle.clock", [this](double dt) {
        if (!m_active) return;
        m_elapsed += dt;
        // A negative duration never ends. The 1e-9 absorbs rounding: ten ticks of 0.1 add up to
        // just under 1.0, and without it a one-second effect would last an extra tick.
        if (m_duration >= 0 && m_elapsed + 1e-9 >= m_duration) {
            m_active = false;
            // Has to stay last, since removal may destroy this node and with it the members used
            // above.
            if (m_autoRemove) removeFromParent();
        }
    });
}

// Freezes the clock without auto-removal, as the tick returns early; after resetSystem the same
// timer counts again.
void ParticleNode::stopSystem() { m_active = false; }

void ParticleNode::resetSystem() {
    m_active = true;
    m_elapsed = 0;
}

void ParticleNode::draw(DrawVisitor& visitor, const DrawState& state) const { visitor.drawParticles(*this, state); }

}  // namespace eng
