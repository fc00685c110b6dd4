#pragma once
#include <memory>

#include "engine/scene/Node.h"

namespace eng {

/// Draws its children only where the stencil node covers (or, inverted, where it does not).
/// The stencil is not a child: it is drawn in this node's space, never shown, gets no touches.
/// Pixels of the stencil with alpha above alphaThreshold count (1 = the stencil's bounds).
class ClippingNode : public Node {
public:
    explicit ClippingNode(NodePtr stencil = nullptr) : m_stencil(std::move(stencil)) {}
    static std::shared_ptr<ClippingNode> create(NodePtr stencil = nullptr) {
        return std::make_shared<ClippingNode>(std::move(stencil));
    }

    void setStencil(NodePtr stencil) { m_stencil = std::move(stencil); }
    const Node* getStencil() const { return m_stencil.get(); }
    Node* getStencil() { return m_stencil.get(); }
    void setAlphaThreshold(float t) { m_alphaThreshold = t; }
    float getAlphaThreshold() const { return m_alphaThreshold; }
    void setInverted(bool inv) { m_inverted = inv; }
    bool isInverted() const { return m_inverted; }
    /// The stencil's bounds in world space (for a renderer that clips to rectangles).
    Rect getStencilWorldRect() const;

protected:
    void visitChildren(DrawVisitor& visitor, const DrawState& state) const override;

private:
    NodePtr m_stencil;
    float m_alphaThreshold = 1.0f;
    bool m_inverted = false;
};

}  // namespace eng
