#pragma once
#include <memory>

namespace eng {

class Node;

/// A weak handle to a node: resolves to nothing once the node is destroyed or has been removed
/// with cleanup (removeFromParent, a replaced scene). Anything that outlives the current call
/// (an HTTP handler, a physics body's user data, a popup callback) holds one of these instead
/// of a pointer. Re-adding a removed node does not revive old handles: the work bound to the
/// node before its removal stays cancelled.
template <class T>
class NodeRef {
public:
    NodeRef() = default;
    NodeRef(const std::shared_ptr<T>& node);  // NOLINT: implicit on purpose
    NodeRef(T* node);                         // NOLINT: needs a node owned by a shared_ptr

    /// The node, or nullptr once it is gone.
    T* get() const {
        if (m_life.expired()) return nullptr;
        auto p = m_node.lock();
        return p.get();
    }
    /// A strong reference for the duration of a call, or empty once the node is gone.
    std::shared_ptr<T> lock() const {
        if (m_life.expired()) return {};
        return m_node.lock();
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    void reset() { m_node.reset(); m_life.reset(); }

private:
    std::weak_ptr<T> m_node;
    std::weak_ptr<const void> m_life;
};

}  // namespace eng
