/*
 * Implements a tree of nodes that parents own through shared pointers, while each node points back
 * to its parent with a plain pointer. Adding to a running parent enters the new subtree; detaching
 * runs exit, then optional cleanup, then the unlinking, so callbacks still see the tree as it was.
 * Callbacks may change the lists being walked, so the walks use copies, indices or lock counters,
 * and locked timer and action lists only mark entries as dead until the outermost step ends.
 * Transforms, opacity and colour are computed on demand from the parent chain, and drawing passes
 * the same values down from the root.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/action/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {
std::uint64_t g_arrival = 0;

// A call the scene graph refuses is a fault in the caller: say so, once per kind, so that a
// frame loop repeating it does not flood the log.
void misuse(const char* kind, std::string_view detail) {
    // Shared by all nodes: the first refusal of a kind silences that kind for the whole process,
    // so the logged detail describes only the first offender.
    static std::set<std::string, std::less<>> told;
    if (!told.insert(kind).second) return;
    eng::log("Node: {} ({}); refused, and further such calls are not logged", kind, detail);
}

std::string describe(const Node* n) {
    if (!n) return "null";
    return n->getName().empty() ? fmt::format("node with tag {}", n->getTag()) : fmt::format("\"{}\"", n->getName());
}
}  // namespace

Node::Node() = default;

// Children and listeners may have other owners and outlive this node, so their plain back pointers
// are cleared. Hooks that cleanupTree already ran are no longer in the list, so each runs once.
// Members of derived classes are already destroyed when the remaining hooks run here.
Node::~Node() {
    for (auto& child : m_children) child->m_parent = nullptr;
    for (auto& l : m_listeners) l->m_owner = nullptr;
    auto hooks = std::move(m_cleanupHooks);
    for (auto& h : hooks) h.second();
}

// ---- hierarchy -------------------------------------------------------------------------

void Node::insertChild(const NodePtr& child) {
    child->m_arrival = ++g_arrival;
    // Arrival only grows, so the new child goes after every sibling of equal z.
    auto it = std::upper_bound(m_children.begin(), m_children.end(), child->m_z,
                               [](int z, const NodePtr& n) { return z < n->m_z; });
    // The list must already be sorted by z for the binary search. With siblings at z 0, 0 and 5, a
    // new child of z 0 goes in at index 2.
    m_children.insert(it, child);
}

void Node::addChild(const NodePtr& child, int z) {
    if (!child) return misuse("addChild of no node", describe(this));
    if (child.get() == this) return misuse("addChild of a node to itself", describe(this));
    if (child->m_parent) {
        return misuse("addChild of a node that already has a parent",
                      fmt::format("{} onto {}, while on {}", describe(child.get()), describe(this),
                                  describe(child->m_parent)));
    }
    // The z must be set before insertChild, which reads it to choose the place.
    child->m_z = z;
    child->m_parent = this;
    insertChild(child);
    // Entering comes last, so that enter callbacks find the child linked to its parent and in its
    // place among the siblings.
    if (m_running) child->enterTree();
}

void Node::addChild(const NodePtr& child, int z, int tag) {
    // Set before the add, because a running parent fires the child's enter callbacks inside
    // addChild and they may read the tag.
    if (child) child->m_tag = tag;
    addChild(child, z);
}

void Node::addChild(const NodePtr& child, int z, std::string_view name) {
    if (child) child->m_name = name;
    addChild(child, z);
}

// The index must be valid. The child stays in the list with its parent set during exit and
// cleanup, so its callbacks can still reach the parent and the scene.
void Node::detachChild(std::size_t index, bool cleanup) {
    NodePtr child = m_children[index];  // keeps it alive through its exit callbacks
    if (child->m_running) child->exitTree();
    if (cleanup) child->cleanupTree();
    // Callbacks above may have re-ordered or removed children: find it again.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    // A callback may have removed the child already, or even given it to another parent; in that
    // case its new link must not be cleared.
    if (it != m_children.end() && child->m_parent == this) {
        m_children.erase(it);
        child->m_parent = nullptr;
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;  // a lookup by tag or name that found nothing
    if (child->m_parent != this) {
        return misuse("removeChild of a node that is not a child",
                      fmt::format("{} from {}", describe(child), describe(this)));
    }
    // The loop returns straight after detaching, since the callbacks may have changed the list and
    // the index means nothing any more.
    for (std::size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == child) { detachChild(i, cleanup); return; }
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeChildByName(std::string_view name, bool cleanup) {
    removeChild(getChildByName(name), cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    while (!m_children.empty()) detachChild(m_children.size() - 1, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, so this node can be destroyed by the time the call
    // returns; no member may be touched after it.
    if (m_parent) m_parent->removeChild(this, cleanup);
}

// INVALID_TAG is compared like any other value, so asking for it finds the first child that was
// never given a tag.
Node* Node::getChildByTag(int tag) const {
    for (auto& c : m_children)
        if (c->m_tag == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(std::string_view name) const {
    for (auto& c : m_children)
        if (c->m_name == name) return c.get();
    return nullptr;
}

Node* Node::getChildAt(std::size_t index) const {
    return index < m_children.size() ? m_children[index].get() : nullptr;
}

// The search goes down into a child before looking at its next sibling, so a deep match under an
// early child wins over a direct child further on. An empty name matches the first unnamed node.
Node* Node::findByName(std::string_view name) {
    if (m_name == name) return this;
    for (auto& c : m_children)
        if (Node* n = c->findByName(name)) return n;
    return nullptr;
}

Scene* Node::getScene() {
    Node* n = this;
    while (n->m_parent) n = n->m_parent;
    // The topmost ancestor counts only if it really is a Scene; a detached subtree gives nullptr.
    // Called on a scene, this returns the scene itself.
    return dynamic_cast<Scene*>(n);
}

// A node with a parent is taken out and inserted again even when z is unchanged, which moves it in
// front of its siblings of equal z.
void Node::setLocalZOrder(int z) {
    if (!m_parent) { m_z = z; return; }
    auto& sib = m_parent->m_children;
    auto it = std::find_if(sib.begin(), sib.end(), [this](const NodePtr& n) { return n.get() == this; });
    if (it == sib.end()) { m_z = z; return; }
    // The list may hold the only reference, so this copy keeps the node alive between erase and
    // insert.
    NodePtr self = *it;
    sib.erase(it);
    m_z = z;
    m_parent->insertChild(self);
}

// ---- properties ------------------------------------------------------------------------

std::uint8_t Node::getDisplayedOpacity() const {
    // Wider than a byte so that the product fits. The walk stops at the first ancestor that does
    // not cascade, and those above it no longer count. Opacity 128 under a parent of 128 gives 128
    // * 128 / 255 = 64.
    unsigned o = m_opacity;
    for (const Node* p = m_parent; p && p->m_cascadeOpacity; p = p->m_parent) o = o * p->m_opacity / 255;
    return static_cast<std::uint8_t>(o);
}

Color Node::getDisplayedColor() const {
    unsigned r = m_color.r, g = m_color.g, b = m_color.b;
    // It is the parent's flag that decides, not this node's own: with cascading off in the parent,
    // the node shows its plain colour.
    for (const Node* p = m_parent; p && p->m_cascadeColor; p = p->m_parent) {
        r = r * p->m_color.r / 255;
        g = g * p->m_color.g / 255;
        b = b * p->m_color.b / 255;
    }
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
}

// ---- transforms ------------------------------------------------------------------------

Affine Node::getNodeToParentTransform() const {
    const Vec2 ap = getAnchorPointInPoints();
    Vec2 p = m_position;
    // Shifting by the anchor cancels the last translation below for an unscaled, unrotated node.
    // With size 100 x 50, anchor (0.5, 0.5) and position (10, 20), the bottom-left corner lands on
    // (10, 20) instead of (-40, -5).
    if (m_ignoreAnchor) p += ap;
    // The rightmost factor acts first: a point is moved so that the anchor is the origin, then
    // scaled, rotated and placed. Another order would move the pivot or skew the rotation.
    Affine t = Affine::translation(p.x, p.y);
    if (m_rotation != 0.0f) t = t * Affine::rotation(m_rotation);
    if (m_scaleX != 1.0f || m_scaleY != 1.0f) t = t * Affine::scaling(m_scaleX, m_scaleY);
    if (ap.x != 0.0f || ap.y != 0.0f) t = t * Affine::translation(-ap.x, -ap.y);
    return t;
}

Affine Node::getNodeToWorldTransform() const {
    Affine t = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so its transform acts after those of the nodes below
    // it.
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const { return getWorldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return getNodeToWorldTransform().apply(local); }

Vec2 Node::convertToNodeSpaceAR(Vec2 world) const {
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(Vec2 local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect{{0, 0}, m_size});
}

Rect Node::getWorldBoundingBox() const {
    return getNodeToWorldTransform().apply(Rect{{0, 0}, m_size});
}

bool Node::hitTest(Vec2 world) const {
    // Testing in node space keeps the check a plain rectangle test however the node is rotated or
    // scaled. The tolerance is therefore in node units too.
    const Vec2 p = convertToNodeSpace(world);
    // A small tolerance so points on the edge of a rotated node still count.
    constexpr float eps = 1e-3f;
    return p.x >= -eps && p.y >= -eps && p.x <= m_size.width + eps && p.y <= m_size.height + eps;
}

// ---- lifecycle -------------------------------------------------------------------------

void Node::enterTree() {
    // A child added by an enter callback has already entered through addChild when the loop below
    // reaches it; this guard keeps it from entering twice.
    if (m_running) return;
    // Set before onEnter, so that children added there enter at once.
    m_running = true;
    // Holds the node in case a callback drops the last outside reference. It throws if no
    // shared_ptr owns the node.
    NodePtr keep = shared_from_this();
    onEnter();
    if (m_onEnterFn) {
        auto fn = m_onEnterFn;
        fn();
    }
    // Index loop: enter callbacks may add or remove children.
    for (std::size_t i = 0; i < m_children.size() && m_running; ++i) {
        NodePtr c = m_children[i];
        if (c->m_parent == this) c->enterTree();
    }
}

void Node::exitTree() {
    if (!m_running) return;
    // Unlike shared_from_this, this gives an empty pointer rather than throwing when no shared_ptr
    // owns the node.
    NodePtr keep = weak_from_this().lock();
    // The copy keeps the walk valid when exit callbacks change the list; the parent check skips
    // children removed in the meantime.
    std::vector<NodePtr> kids = m_children;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if ((*it)->m_parent == this) (*it)->exitTree();
    if (m_onExitFn) {
        auto fn = m_onExitFn;
        fn();
    }
    onExit();
    // Cleared last, so isRunning is still true inside the exit callbacks.
    m_running = false;
}

void Node::cleanupTree() {
    stopAllActions();
    m_updateOn = false;
    m_updateFn = nullptr;
    unscheduleAllTimers();
    removeAllTouchListeners();
    // Drops the only strong reference to the token, so existing handles expire. If the node is
    // used again, lifeToken makes a new token and the old handles stay empty.
    m_life.reset();
    // Taken out first, so hooks can add or remove hooks without disturbing the loop. One added
    // meanwhile waits for the next cleanup or the destructor, and removeCleanupHook no longer
    // reaches those taken out.
    auto hooks = std::move(m_cleanupHooks);
    m_cleanupHooks.clear();
    for (auto& h : hooks) h.second();
    std::vector<NodePtr> kids = m_children;
    for (auto& c : kids) c->cleanupTree();
}

int Node::addCleanupHook(std::function<void()> fn) {
    const int id = m_nextHookId++;
    m_cleanupHooks.emplace_back(id, std::move(fn));
    return id;
}

void Node::removeCleanupHook(int id) {
    std::erase_if(m_cleanupHooks, [id](const auto& h) { return h.first == id; });
}

std::weak_ptr<const void> Node::lifeToken() {
    // Made on first use; only its lifetime matters, not its value.
    if (!m_life) m_life = std::make_shared<const char>('\0');
    return m_life;
}

// ---- update and timers -----------------------------------------------------------------

void Node::scheduleUpdate(std::function<void(double)> fn) {
    m_updateFn = std::move(fn);
    m_updateOn = true;
}

void Node::scheduleUpdate() { m_updateOn = true; }

void Node::unscheduleUpdate() { m_updateOn = false; }

void Node::update(double dt) {
    if (m_updateFn) {
        auto fn = m_updateFn;  // the callback may replace itself
        fn(dt);
    }
}

void Node::schedule(std::string_view key, std::function<void(double)> fn, double interval,
                    unsigned repeat, double delay) {
    // While timers are being stepped the old entry is only marked dead, so two entries with this
    // key can exist for a moment; isScheduled ignores the dead one.
    unschedule(key);
    Timer t;
    t.key = key;
    t.fn = std::move(fn);
    t.interval = interval < 0 ? 0 : interval;
    t.delay = delay < 0 ? 0 : delay;
    t.repeat = repeat;
    m_timers.push_back(std::move(t));
}

void Node::scheduleOnce(std::string_view key, std::function<void(double)> fn, double delay) {
    schedule(key, std::move(fn), 0, 0, delay);
}

void Node::unschedule(std::string_view key) {
    for (auto& t : m_timers)
        if (t.key == key) t.dead = true;
    // Erasing during a step would shift the entries under the loop in stepTimers, which removes
    // the dead ones itself when it ends.
    if (!m_timersLocked) std::erase_if(m_timers, [](const Timer& t) { return t.dead; });
}

void Node::unscheduleAllTimers() {
    for (auto& t : m_timers) t.dead = true;
    if (!m_timersLocked) m_timers.clear();
}

bool Node::isScheduled(std::string_view key) const {
    return std::any_of(m_timers.begin(), m_timers.end(),
                       [key](const Timer& t) { return !t.dead && t.key == key; });
}

void Node::stepUpdate(double dt) {
    if (m_updateOn && !m_paused) update(dt);
}

void Node::stepTimers(double dt) {
    if (m_paused || m_timers.empty()) return;
    constexpr double eps = 1e-9;
    ++m_timersLocked;
    // Timers added by a callback lie beyond this count and wait for the next step.
    const std::size_t n = m_timers.size();
    for (std::size_t i = 0; i < n && i < m_timers.size(); ++i) {
        if (m_timers[i].dead) continue;
        m_timers[i].elapsed += dt;
        // The first call waits for the delay when there is one, later ones for the interval.
        const double due = (m_timers[i].fired == 0 && m_timers[i].delay > 0) ? m_timers[i].delay
                                                                             : m_timers[i].interval;
        // Added ticks can fall just short of the due time through rounding; without the tolerance
        // such a timer would fire a tick late.
        if (m_timers[i].elapsed + eps < due) continue;
        // The remainder carries over so that the rate does not drift. With interval 0.025 and
        // ticks of 1/60, the second tick reaches 0.0333, fires and keeps 0.0083, and the third
        // reaches 0.025 and fires again. A timer fires at most once per step.
        m_timers[i].elapsed -= due;
        if (m_timers[i].elapsed < 0) m_timers[i].elapsed = 0;
        const double passed = due > 0 ? due : dt;
        // Compared before the count goes up: with repeat 2 the calls see 0, 1 and 2, and the third
        // is the last.
        const bool last = m_timers[i].repeat != REPEAT_FOREVER && m_timers[i].fired >= m_timers[i].repeat;
        ++m_timers[i].fired;
        // Marked before the call, so the callback sees its key as free and may schedule it again.
        if (last) m_timers[i].dead = true;
        auto fn = m_timers[i].fn;  // the timer may be replaced from inside
        fn(passed);
    }
    --m_timersLocked;
    if (!m_timersLocked) std::erase_if(m_timers, [](const Timer& t) { return t.dead; });
}

// ---- actions ---------------------------------------------------------------------------

Action* Node::runAction(ActionPtr action) {
    if (!action) return nullptr;
    // The caller's object is then not the one that runs, so later calls such as stopAction need
    // the returned pointer.
    if (action->isStarted()) action = action->clone();
    auto abort = std::make_shared<bool>(false);
    m_actions.push_back(action);
    action->begin(this, abort);
    return action.get();
}

void Node::purgeActions() {
    // Inside stepActions the list must keep its length and its pointers; that method purges after
    // it unlocks.
    if (m_actionsLocked) return;
    std::erase_if(m_actions, [](const ActionPtr& a) { return a->isDone() || a->isAborted(); });
}

void Node::stopAllActions() {
    // The copy keeps each action alive and the walk steady if an abort leads to changes in the
    // list.
    auto all = m_actions;
    for (auto& a : all) a->abort();
    if (!m_actionsLocked) m_actions.clear();
}

void Node::stopAction(Action* action) {
    for (auto& a : m_actions)
        if (a.get() == action) {
            ActionPtr keep = a;
            keep->abort();
            break;
        }
    purgeActions();
}

void Node::stopActionByTag(int tag) {
    for (auto& a : m_actions)
        if (a->getTag() == tag && !a->isDone() && !a->isAborted()) {
            ActionPtr keep = a;
            keep->abort();
            break;
        }
    purgeActions();
}

void Node::stopAllActionsByTag(int tag) {
    auto all = m_actions;
    for (auto& a : all)
        if (a->getTag() == tag) a->abort();
    purgeActions();
}

Action* Node::getActionByTag(int tag) const {
    for (auto& a : m_actions)
        if (a->getTag() == tag && !a->isDone() && !a->isAborted()) return a.get();
    return nullptr;
}

// The list size would also count ended actions that have not been purged yet.
std::size_t Node::getNumberOfRunningActions() const {
    return static_cast<std::size_t>(std::count_if(m_actions.begin(), m_actions.end(), [](const ActionPtr& a) {
        return !a->isDone() && !a->isAborted();
    }));
}

void Node::pauseActions() { m_actionsPaused = true; }
void Node::resumeActions() { m_actionsPaused = false; }

// Marks only the actions attached now; one started later with the same tag is not paused by this
// call.
void Node::pauseActionsByTag(int tag) {
    for (auto& a : m_actions)
        if (a->getTag() == tag) a->setPaused(true);
}

void Node::resumeActionsByTag(int tag) {
    for (auto& a : m_actions)
        if (a->getTag() == tag) a->setPaused(false);
}

// Separate from the flag of pauseActions: after both were set, resume alone leaves the actions
// paused.
void Node::pause() { m_paused = true; }
void Node::resume() { m_paused = false; }

void Node::stepActions(double dt, std::uint64_t epoch) {
    if (m_paused || m_actionsPaused || m_actions.empty()) return;
    ++m_actionsLocked;
    const std::size_t n = m_actions.size();
    for (std::size_t i = 0; i < n && i < m_actions.size(); ++i) {
        // While locked nothing is erased, so the action outlives this step.
        Action* a = m_actions[i].get();
        // An action started in epoch 7 is skipped while epoch 7 is stepped and gets its first step
        // in epoch 8.
        if (a->isDone() || a->isAborted() || a->isPaused() || a->startEpoch() >= epoch) continue;
        a->step(dt);
        if (a->isDone()) a->finish();
        // A step may pause the node; the remaining actions then wait until it is resumed.
        if (m_paused || m_actionsPaused) break;
    }
    // Unlocking must come before the purge, which does nothing while locked. In a nested call the
    // outer one purges.
    --m_actionsLocked;
    purgeActions();
}

// ---- touch -----------------------------------------------------------------------------

TouchListener* Node::addTouchListener(std::shared_ptr<TouchListener> listener) {
    // A listener has one owner at a time; it must be removed from its node before it can be
    // attached again.
    if (!listener || listener->m_owner) return nullptr;
    listener->m_owner = this;
    m_listeners.push_back(listener);
    return listener.get();
}

void Node::removeTouchListener(TouchListener* listener) {
    auto it = std::find_if(m_listeners.begin(), m_listeners.end(),
                           [listener](const auto& l) { return l.get() == listener; });
    if (it == m_listeners.end()) return;
    (*it)->m_owner = nullptr;
    m_listeners.erase(it);
}

void Node::removeAllTouchListeners() {
    // Others may still hold the listeners, so the owner is cleared to let them be attached again
    // and to leave no dangling pointer.
    for (auto& l : m_listeners) l->m_owner = nullptr;
    m_listeners.clear();
}

// ---- drawing ---------------------------------------------------------------------------

void Node::draw(DrawVisitor& visitor, const DrawState& state) const { visitor.drawOther(*this, state); }

void Node::visit(DrawVisitor& visitor, const DrawState& parent) const {
    // Returning here hides the whole subtree, whatever the children's own flags say.
    if (!m_visible) return;
    DrawState s;
    s.world = parent.world * getNodeToParentTransform();
    s.opacity = m_opacity;
    s.color = m_color;
    // The passed state already holds the parent's cascaded values, so one multiplication per level
    // is enough. Opacity 200 under 128 gives 200 * 128 / 255 = 100. A node with no parent keeps
    // its own values.
    if (m_parent) {
        if (m_parent->m_cascadeOpacity) s.opacity = static_cast<std::uint8_t>(unsigned(m_opacity) * parent.opacity / 255);
        if (m_parent->m_cascadeColor)
            s.color = {static_cast<std::uint8_t>(unsigned(m_color.r) * parent.color.r / 255),
                       static_cast<std::uint8_t>(unsigned(m_color.g) * parent.color.g / 255),
                       static_cast<std::uint8_t>(unsigned(m_color.b) * parent.color.b / 255)};
    }
    visitChildren(visitor, s);
}

void Node::visitChildren(DrawVisitor& visitor, const DrawState& s) const {
    // Shared by both loops, which rely on the list being sorted by z. Children at z -2, -1, 0 and
    // 3 give two visits, then this node's own draw, then the other two on top.
    std::size_t i = 0;
    for (; i < m_children.size() && m_children[i]->m_z < 0; ++i) m_children[i]->visit(visitor, s);
    draw(visitor, s);
    for (; i < m_children.size(); ++i) m_children[i]->visit(visitor, s);
}

}  // namespace eng
