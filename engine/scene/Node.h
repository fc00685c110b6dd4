#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/scene/DrawVisitor.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Touch.h"

namespace eng {

class Action;
class Scene;
class Director;
using ActionPtr = std::shared_ptr<Action>;

class Node;
using NodePtr = std::shared_ptr<Node>;

/// The base of the scene graph. A node is always owned by a std::shared_ptr (create it with
/// std::make_shared or a type's `create`); a parent owns its children, a scene owns its tree,
/// the Director owns the running scene. Keep NodeRef handles, not pointers, in anything that
/// outlives the current call.
///
/// Children are kept in draw order: by local z, then by the order they were added (or last
/// re-ordered). Coordinates are design units, y up; rotation is degrees, clockwise positive;
/// the anchor is a fraction of the content size and is both the pivot and the point placed at
/// `position`.
///
/// The lifetime rule: removing a node with cleanup (removeFromParent, removeChild, a scene
/// replaced) stops its actions, update callback, timers and touch listeners, expires its
/// NodeRef handles and bound callbacks, and runs its cleanup hooks, for the node and all its
/// descendants. Nothing of it runs afterwards. Removal from inside any callback is safe.
class Node : public std::enable_shared_from_this<Node> {
public:
    static constexpr int INVALID_TAG = -1;
    static constexpr unsigned REPEAT_FOREVER = ~0u;

    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::shared_ptr<Node> create() { return std::make_shared<Node>(); }

    // ---- hierarchy ---------------------------------------------------------------------

    /// Adds `child` (which must have no parent) at z `z`. A child added to a running parent
    /// enters at once (onEnter runs before this returns).
    void addChild(const NodePtr& child, int z = 0);
    void addChild(const NodePtr& child, int z, int tag);
    void addChild(const NodePtr& child, int z, std::string_view name);
    /// Removes `child`; with `cleanup` its actions, timers, listeners and handles end too.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(std::string_view name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    /// Removes this node from its parent with cleanup. Safe from inside its own callbacks.
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);

    Node* getParent() const { return m_parent; }
    /// Children in draw order.
    const std::vector<NodePtr>& getChildren() const { return m_children; }
    std::size_t getChildrenCount() const { return m_children.size(); }
    /// The first direct child with this tag / name, or nullptr.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(std::string_view name) const;
    /// The child at `index` in draw order, or nullptr.
    Node* getChildAt(std::size_t index) const;
    template <class T>
    T* getChildByName(std::string_view name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    /// Depth-first search of the whole subtree (this node included) by name.
    Node* findByName(std::string_view name);
    template <class T>
    T* findByName(std::string_view name) {
        return dynamic_cast<T*>(findByName(name));
    }
    /// The scene this node is in, or nullptr.
    Scene* getScene();

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_z; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(std::string_view name) { m_name = name; }
    const std::string& getName() const { return m_name; }

    // ---- properties ----------------------------------------------------------------------

    void setPosition(Vec2 p) { m_position = p; }
    void setPosition(float x, float y) { m_position = {x, y}; }
    void setPositionX(float x) { m_position.x = x; }
    void setPositionY(float y) { m_position.y = y; }
    Vec2 getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    /// The anchor as a fraction of the content size ((0.5, 0.5) is the centre).
    void setAnchorPoint(Vec2 a) { m_anchor = a; }
    Vec2 getAnchorPoint() const { return m_anchor; }
    Vec2 getAnchorPointInPoints() const {
        return {m_anchor.x * m_size.width, m_anchor.y * m_size.height};
    }
    virtual void setContentSize(Size s) { m_size = s; }
    Size getContentSize() const { return m_size; }
    void setScale(float s) { m_scaleX = m_scaleY = s; }
    void setScale(float sx, float sy) { m_scaleX = sx; m_scaleY = sy; }
    void setScaleX(float s) { m_scaleX = s; }
    void setScaleY(float s) { m_scaleY = s; }
    /// The x scale (the scale of a uniformly scaled node).
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    /// Rotation in degrees, clockwise positive.
    void setRotation(float degrees) { m_rotation = degrees; }
    float getRotation() const { return m_rotation; }
    void setVisible(bool v) { m_visible = v; }
    bool isVisible() const { return m_visible; }
    /// Opacity 0..255. With cascading (the default) children are drawn with their own opacity
    /// times their parent's displayed opacity.
    void setOpacity(std::uint8_t o) { m_opacity = o; }
    std::uint8_t getOpacity() const { return m_opacity; }
    void setCascadeOpacityEnabled(bool on) { m_cascadeOpacity = on; }
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    /// The node's colour (rgb; alpha is ignored, opacity is separate). Not cascaded unless
    /// setCascadeColorEnabled(true).
    void setColor(Color c) { m_color = {c.r, c.g, c.b, 255}; }
    Color getColor() const { return m_color; }
    void setCascadeColorEnabled(bool on) { m_cascadeColor = on; }
    bool isCascadeColorEnabled() const { return m_cascadeColor; }
    /// Opacity / colour after cascading from the ancestors.
    std::uint8_t getDisplayedOpacity() const;
    Color getDisplayedColor() const;
    /// When set, `position` places the bottom-left corner instead of the anchor; scale and
    /// rotation still pivot around the anchor. Scenes and layers set it.
    void setIgnoreAnchorPointForPosition(bool on) { m_ignoreAnchor = on; }
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchor; }

    // ---- transforms ----------------------------------------------------------------------

    /// Node space (content coordinates, (0,0) at the bottom-left of the content) to parent.
    Affine getNodeToParentTransform() const;
    /// Node space to world (design) space, through all ancestors.
    Affine getNodeToWorldTransform() const;
    Affine getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    /// As above, but local coordinates are relative to the anchor point.
    Vec2 convertToNodeSpaceAR(Vec2 world) const;
    Vec2 convertToWorldSpaceAR(Vec2 local) const;
    /// The content rectangle in the parent's space (axis-aligned bounds).
    Rect getBoundingBox() const;
    /// The content rectangle in world space (axis-aligned bounds).
    Rect getWorldBoundingBox() const;
    /// True when the world point lies in the content rectangle (edges included).
    bool hitTest(Vec2 world) const;

    // ---- lifecycle -----------------------------------------------------------------------

    /// Called when the node enters the running scene, parents before children.
    virtual void onEnter() {}
    /// Called when the node leaves the running scene, children before parents.
    virtual void onExit() {}
    /// Extra enter/exit callbacks for nodes that are not subclassed (run after onEnter /
    /// before onExit).
    void setOnEnterCallback(std::function<void()> fn) { m_onEnterFn = std::move(fn); }
    void setOnExitCallback(std::function<void()> fn) { m_onExitFn = std::move(fn); }
    /// True while the node is part of the running scene.
    bool isRunning() const { return m_running; }

    /// Runs `fn` once when the node is cleaned up (removed with cleanup, its scene replaced)
    /// or, failing that, when it is destroyed. Physics bodies, HTTP requests and other work
    /// owned by the node are released here. Returns an id for removeCleanupHook.
    int addCleanupHook(std::function<void()> fn);
    void removeCleanupHook(int id);
    /// Wraps `fn` so that it does nothing once this node is gone (removed or destroyed).
    template <class F>
    auto bind(F fn) {
        return [ref = NodeRef<Node>(this), fn = std::move(fn)](auto&&... args) mutable {
            if (ref) fn(std::forward<decltype(args)>(args)...);
        };
    }
    /// The token NodeRef watches; expires on cleanup. Mostly for NodeRef itself.
    std::weak_ptr<const void> lifeToken();

    // ---- update callback and timers (step 4 of the tick) ---------------------------------

    /// Sets the per-node update callback and starts it; replaces any previous one. `dt` is in
    /// seconds (1/60 on the fixed tick). Independent of the node's actions.
    void scheduleUpdate(std::function<void(double dt)> fn);
    /// Restarts the stored callback (or the virtual update) after unscheduleUpdate.
    void scheduleUpdate();
    /// Stops the update callback; it can be restarted with scheduleUpdate().
    void unscheduleUpdate();
    bool isUpdateScheduled() const { return m_updateOn; }
    /// Called each tick while scheduled; by default runs the stored callback.
    virtual void update(double dt);

    /// Calls `fn` every `interval` seconds (0: every tick), `repeat` extra times after the
    /// first (REPEAT_FOREVER for no end); with a `delay` > 0 the first call comes after the
    /// delay instead of the interval. `dt` is the time the call covers.
    /// A timer with the same key is replaced.
    void schedule(std::string_view key, std::function<void(double dt)> fn, double interval = 0,
                  unsigned repeat = REPEAT_FOREVER, double delay = 0);
    /// Calls `fn` once, `delay` seconds from now (on the first tick where that much has passed).
    void scheduleOnce(std::string_view key, std::function<void(double dt)> fn, double delay);
    void unschedule(std::string_view key);
    void unscheduleAllTimers();
    bool isScheduled(std::string_view key) const;

    // ---- actions (step 3 of the tick) ----------------------------------------------------

    /// Starts `action` on this node; it is stepped from the next action phase on. An action
    /// object already running elsewhere is cloned. Returns the running action.
    Action* runAction(ActionPtr action);
    void stopAllActions();
    void stopAction(Action* action);
    /// Stops the first running action with this tag.
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;
    void pauseActions();
    void resumeActions();
    bool areActionsPaused() const { return m_actionsPaused; }
    void pauseActionsByTag(int tag);
    void resumeActionsByTag(int tag);

    /// Pauses actions, update, timers and touch listeners of this node (not of its children).
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }

    // ---- touch ---------------------------------------------------------------------------

    /// Attaches a one-by-one listener; the node must be visible and in the running scene
    /// for it to receive touches.
    TouchListener* addTouchListener(std::shared_ptr<TouchListener> listener);
    void removeTouchListener(TouchListener* listener);
    void removeAllTouchListeners();
    const std::vector<std::shared_ptr<TouchListener>>& getTouchListeners() const {
        return m_listeners;
    }

    // ---- drawing -------------------------------------------------------------------------

    /// Walks this subtree in draw order for a renderer; `parent` is the parent's state
    /// (use a default DrawState for the scene).
    void visit(DrawVisitor& visitor, const DrawState& parent = {}) const;
    /// Draws this node alone; overridden by the drawable types.
    virtual void draw(DrawVisitor& visitor, const DrawState& state) const;

    // ---- engine internals ----------------------------------------------------------------

    /// Steps this node's actions by `dt`; actions started in `epoch` or later wait.
    void stepActions(double dt, std::uint64_t epoch);
    /// Runs this node's update callback, then its timers.
    void stepUpdate(double dt);
    void stepTimers(double dt);
    bool hasActions() const { return !m_actions.empty(); }
    bool hasTimers() const { return !m_timers.empty(); }
    /// Enter / exit the running scene, recursively (used by Director and addChild).
    void enterTree();
    void exitTree();
    /// Ends everything the node runs, recursively (see the lifetime rule).
    void cleanupTree();

protected:
    /// Drawn by visit between the two halves of the children; ClippingNode overrides.
    virtual void visitChildren(DrawVisitor& visitor, const DrawState& state) const;

private:
    struct Timer {
        std::string key;
        std::function<void(double)> fn;
        double interval = 0;
        double elapsed = 0;
        double delay = 0;
        unsigned repeat = REPEAT_FOREVER;
        unsigned fired = 0;
        bool dead = false;
    };
    void detachChild(std::size_t index, bool cleanup);
    void insertChild(const NodePtr& child);
    void purgeActions();

    Node* m_parent = nullptr;
    std::vector<NodePtr> m_children;
    std::uint64_t m_arrival = 0;
    int m_z = 0;
    int m_tag = INVALID_TAG;
    std::string m_name;

    Vec2 m_position;
    Vec2 m_anchor;
    Size m_size;
    float m_scaleX = 1.0f, m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    bool m_visible = true;
    bool m_ignoreAnchor = false;
    bool m_cascadeOpacity = true;
    bool m_cascadeColor = false;
    std::uint8_t m_opacity = 255;
    Color m_color;

    bool m_running = false;
    bool m_paused = false;
    bool m_actionsPaused = false;
    std::function<void()> m_onEnterFn, m_onExitFn;

    std::shared_ptr<const char> m_life;
    std::vector<std::pair<int, std::function<void()>>> m_cleanupHooks;
    int m_nextHookId = 1;

    std::function<void(double)> m_updateFn;
    bool m_updateOn = false;
    std::vector<Timer> m_timers;
    int m_timersLocked = 0;

    std::vector<ActionPtr> m_actions;
    int m_actionsLocked = 0;

    std::vector<std::shared_ptr<TouchListener>> m_listeners;
};

template <class T>
NodeRef<T>::NodeRef(const std::shared_ptr<T>& node) : m_node(node) {
    if (node) m_life = node->lifeToken();
}

template <class T>
NodeRef<T>::NodeRef(T* node) {
    if (!node) return;
    // A node not (yet) owned by a shared_ptr gives an empty handle.
    auto strong = node->weak_from_this().lock();
    if (!strong) return;
    m_node = std::static_pointer_cast<T>(strong);
    m_life = node->lifeToken();
}

/// Creates a node of type T owned by a shared_ptr.
template <class T, class... Args>
std::shared_ptr<T> make(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}

}  // namespace eng
