#pragma once
#include "engine/base/Color.h"
#include "engine/base/Math.h"

namespace eng {

class Node;
class Sprite;
class Label;
class ColorLayer;
class NineSlice;
class ProgressTimer;
class ClippingNode;
class ParticleNode;

/// What a renderer needs besides the node itself: the node's world transform (node space to
/// design space, including the node's own anchor offset) and the colour and opacity after
/// cascading from its parents.
struct DrawState {
    Affine world;
    std::uint8_t opacity = 255;  ///< displayed opacity 0..255
    Color color;                 ///< displayed colour (rgb; a is unused)
};

/// The renderer's view of the scene graph. Node::visit walks a tree in draw order (children
/// with z < 0, the node, children with z >= 0; siblings of equal z in insertion order), skips
/// invisible subtrees and calls the overload for each node's type. Nodes of other modules
/// draw through their children or through drawOther. All defaults do nothing, so a renderer
/// implements only what it draws.
class DrawVisitor {
public:
    virtual ~DrawVisitor() = default;
    virtual void drawSprite(const Sprite&, const DrawState&) {}
    virtual void drawLabel(const Label&, const DrawState&) {}
    virtual void drawColorLayer(const ColorLayer&, const DrawState&) {}
    virtual void drawNineSlice(const NineSlice&, const DrawState&) {}
    virtual void drawProgressTimer(const ProgressTimer&, const DrawState&) {}
    virtual void drawParticles(const ParticleNode&, const DrawState&) {}
    /// A node type the engine does not know; the renderer may dynamic_cast it.
    virtual void drawOther(const Node&, const DrawState&) {}
    /// Called before a clipping node's children; the stencil is node->getStencil(), drawn with
    /// `state` composed with the stencil's own transform. Must be matched by endClip.
    virtual void beginClip(const ClippingNode&, const DrawState&) {}
    virtual void endClip(const ClippingNode&) {}
};

}  // namespace eng
