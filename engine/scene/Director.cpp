/*
 * Drives the game in fixed ticks and owns the running scene. step delivers queued touches, then
 * runs actions, updates and timers with hooks between them, and leaves removals and scene changes
 * to the end, so callbacks do not lose the tree they run in. Touches reach listeners from the
 * topmost down, and those that claim one follow it until it ends or is cancelled. render draws the
 * running scene and is separate from the tick.
 */
#include "engine/scene/Director.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/anim/AnimationRegistry.h"
#include "engine/data/AnimationStep.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/ImageSource.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutOwner.h"

namespace eng {
namespace {

// The newest director. Each remembers the one before it and puts it back when destroyed, so nested
// directors must go in reverse order.
Director* g_current = nullptr;

// Pre-order: parents before children, children in draw order.
void collect(const NodePtr& node, std::vector<NodePtr>& out, bool (*want)(const Node&)) {
    // Nodes are copied out as shared pointers, so a callback may change the tree or drop a node
    // while the caller walks the list.
    if (want(*node)) out.push_back(node);
    for (const auto& c : node->getChildren()) collect(c, out, want);
}

// Draw order (children below, the node, children above), visible subtrees only.
void collectTouchable(const NodePtr& node,
                      std::vector<std::pair<NodePtr, std::shared_ptr<TouchListener>>>& out) {
    if (!node->isVisible()) return;
    const auto& kids = node->getChildren();
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) collectTouchable(kids[i], out);
    // Pausing silences only this node's own listeners; its children are still collected. Hiding,
    // tested above, cuts off the whole subtree.
    if (!node->isPaused())
        for (const auto& l : node->getTouchListeners())
            if (l->enabled) out.emplace_back(node, l);
    for (; i < kids.size(); ++i) collectTouchable(kids[i], out);
}

// isVisible is asked of every ancestor too, because a visible node under a hidden parent is not on
// screen.
bool effectivelyVisible(const Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// Fails once the listener has moved to another owner or the node has left the running tree.
bool listenerLive(const Node& node, const TouchListener& l) {
    return l.owner() == &node && node.isRunning();
}

}  // namespace

// The layout and animation libraries receive the raw FileUtils pointer, so m_files has to be
// initialised before them, which the order of declaration decides.
Director::Director()
    : m_files(std::make_unique<FileUtils>()),
      m_layouts(std::make_unique<ui::LayoutLibrary>(m_files.get())),
      m_animations(std::make_unique<anim::AnimationRegistry>(m_files.get())),
      m_animationStep(std::make_unique<AnimationStep>()),
      m_measurer(std::make_shared<FixedTextMeasurer>()),
      m_images(std::make_shared<ImageRegistry>()),
      m_previous(g_current) {
    g_current = this;
}

Director::~Director() {
    if (m_running) {
        // Moved out first, so that m_running is already empty while the scene's exit code runs;
        // Director::current still answers with this director.
        auto scene = std::move(m_running);
        scene->exitTree();
        scene->cleanupTree();
    }
    if (g_current == this) g_current = m_previous;
}

Director* Director::current() { return g_current; }

Vec2 Director::currentVisibleCenter() {
    return g_current ? g_current->getVisibleCenter() : Vec2{DESIGN_SIZE.width / 2, DESIGN_SIZE.height / 2};
}

void Director::setTextMeasurer(std::shared_ptr<TextMeasurer> measurer) {
    // Null brings back the default, so m_measurer is never left empty.
    m_measurer = measurer ? std::move(measurer) : std::make_shared<FixedTextMeasurer>();
}

void Director::setImageSource(std::shared_ptr<ImageSource> source) {
    m_images = source ? std::move(source) : std::make_shared<ImageRegistry>();
}

// ---- screen ------------------------------------------------------------------------------

void Director::setDesign(Size design, double fitRatio) {
    if (design.width <= 0 || design.height <= 0 || fitRatio <= 0) return;
    m_design = design;
    m_fitRatio = fitRatio;
    // Runs the fit again for the current frame, since scale and visible size depend on the design.
    setFrameSize(m_frame);
}

void Director::setFrameSize(Size pixels) {
    // An empty frame keeps the last fit and avoids dividing by zero here and in screenToDesign.
    if (pixels.width <= 0 || pixels.height <= 0) return;
    m_frame = pixels;
    const double ratio = static_cast<double>(pixels.width) / static_cast<double>(pixels.height);
    // One design side is kept whole and the other follows the frame. With a 640 x 1136 design and
    // a fit ratio of 0.6, a 1000 x 1136 frame keeps the height and shows 1000 x 1136, while a 640
    // x 1280 frame keeps the width and shows 640 x 1280, both at scale 1.
    if (ratio > m_fitRatio) {
        m_fit = FitMode::FixedHeight;
        m_scale = pixels.height / m_design.height;
        m_visible = {static_cast<float>(m_design.height * ratio), m_design.height};
    } else {
        m_fit = FitMode::FixedWidth;
        m_scale = pixels.width / m_design.width;
        m_visible = {m_design.width, static_cast<float>(m_design.width / ratio)};
    }
}

// Screen y runs down and design y runs up, hence the flip. With a frame height of 2272 and a scale
// of 2, pixel (100, 272) is design (50, 1000), and designToScreen leads back to it.
Vec2 Director::screenToDesign(Vec2 px) const {
    return {px.x / m_scale, (m_frame.height - px.y) / m_scale};
}

Vec2 Director::designToScreen(Vec2 d) const {
    return {d.x * m_scale, m_frame.height - d.y * m_scale};
}

// ---- scenes ------------------------------------------------------------------------------

void Director::runScene(std::shared_ptr<Scene> scene) {
    if (!scene) return;
    // The first scene starts at once, a later one waits for the end of the tick. The two methods
    // call each other on opposite states of m_running, so they cannot loop.
    if (m_running) { replaceScene(std::move(scene)); return; }
    m_ended = false;
    m_running = std::move(scene);
    m_running->enterTree();
}

void Director::replaceScene(std::shared_ptr<Scene> scene) {
    if (!scene) return;
    if (!m_running) { runScene(std::move(scene)); return; }
    // A second request before the tick ends overwrites the first, whose scene is then never
    // entered.
    m_pending = std::move(scene);
}

void Director::end() {
    // Touches go first, while the nodes still run; after exitTree the listeners would no longer
    // count as live and would miss their cancel. Clearing m_pending afterwards also discards a
    // scene that a cancel handler asked for.
    cancelAllTouches();
    m_pending.reset();
    if (m_running) {
        auto old = std::move(m_running);
        old->exitTree();
        old->cleanupTree();
    }
    m_ended = true;
}

void Director::applyPendingScene() {
    if (!m_pending) return;
    auto next = std::move(m_pending);
    // m_pending is already empty here, so a replaceScene from a cancel handler is kept for the
    // next tick.
    cancelAllTouches();
    if (m_running && m_running != next) {
        auto old = std::move(m_running);
        old->exitTree();
        old->cleanupTree();
    }
    m_running = std::move(next);
    m_running->enterTree();
}

// ---- the tick ----------------------------------------------------------------------------

void Director::runHooks(TickPhase phase) {
    // The hooks are copied because one may add or remove others. A hook added now first runs the
    // next time its phase comes round.
    std::vector<std::pair<int, std::function<void()>>> due;
    for (auto& h : m_hooks)
        if (h.phase == phase) due.emplace_back(h.id, h.fn);
    for (auto& [id, fn] : due) {
        // A hook removed by an earlier one in the same phase does not run.
        if (std::any_of(m_hooks.begin(), m_hooks.end(), [id = id](const Hook& h) { return h.id == id; })) fn();
    }
}

void Director::step() {
    // Every step advances by the same amount, whatever time has really passed.
    const double dt = FRAME_DT;

    // 1. touches
    auto touches = std::move(m_touchQueue);
    // A moved-from vector need not be empty, so it is cleared before any handler runs. Touches
    // queued by handlers wait for the next step.
    m_touchQueue.clear();
    for (const auto& t : touches) dispatchTouch(t.phase, t.id, t.location);

    // 2. network
    runHooks(TickPhase::Network);

    // 3. actions, then animation players
    const std::uint64_t epoch = ++Action::epoch();
    if (m_running) {
        std::vector<NodePtr> nodes;
        // Gathered before any action runs, so a node that joins the tree in this pass waits for
        // the next tick; the isRunning test skips one that has left.
        collect(m_running, nodes, [](const Node& n) { return n.hasActions(); });
        for (auto& n : nodes)
            if (n->isRunning()) n->stepActions(dt, epoch);
    }
    m_animationStep->tick();
    runHooks(TickPhase::Animation);

    // 4. update callbacks, then timers
    if (m_running) {
        std::vector<NodePtr> nodes;
        // One list serves both passes, so every update runs before the first timer, and a node
        // removed by an update gets no timer call.
        collect(m_running, nodes, [](const Node& n) { return n.isUpdateScheduled() || n.hasTimers(); });
        for (auto& n : nodes)
            if (n->isRunning()) n->stepUpdate(dt);
        for (auto& n : nodes)
            if (n->isRunning()) n->stepTimers(dt);
    }
    runHooks(TickPhase::LateUpdate);

    // 5. deferred removals, scene replacement
    auto removals = std::move(m_removeLater);
    m_removeLater.clear();
    for (auto& w : removals)
        if (auto n = w.lock()) n->removeFromParent();
    // After the removals and before the EndOfTick hooks, which therefore already see the new
    // scene.
    applyPendingScene();
    runHooks(TickPhase::EndOfTick);
    ++m_frames;
}

void Director::render() {
    if (m_renderer && m_running) m_renderer->render(*m_running);
}

int Director::addTickHook(TickPhase phase, std::function<void()> fn) {
    // Ids are not reused, so removing a hook twice cannot hit another one.
    const int id = m_nextHook++;
    m_hooks.push_back({id, phase, std::move(fn)});
    return id;
}

void Director::removeTickHook(int id) {
    std::erase_if(m_hooks, [id](const Hook& h) { return h.id == id; });
}

void Director::removeLater(const std::shared_ptr<Node>& node) {
    if (node) m_removeLater.push_back(node);
}

// ---- touch -------------------------------------------------------------------------------

void Director::queueTouch(TouchPhase phase, int id, Vec2 location) {
    m_touchQueue.push_back({phase, id, location});
}

void Director::dispatchTouch(TouchPhase phase, int id, Vec2 location) {
    if (phase == TouchPhase::Began) {
        // A new press on an id still in use cancels the old touch first, so its listeners get
        // their ending. That handler may end the scene, which is why m_running is tested after it.
        if (m_touches.count(id)) dispatchTouch(TouchPhase::Cancelled, id, m_touches[id].touch.location);
        if (!m_running) return;
        ActiveTouch active;
        active.touch = {id, location, location, location};
        std::vector<std::pair<NodePtr, std::shared_ptr<TouchListener>>> candidates;
        collectTouchable(m_running, candidates);
        // Candidates are in draw order, so walking backwards asks the topmost first.
        for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
            auto& [node, l] = *it;
            // An earlier handler may have removed, hidden or paused this one.
            if (!listenerLive(*node, *l) || !l->enabled || node->isPaused() || !effectivelyVisible(node.get()))
                continue;
            if (!l->onBegan) continue;
            // Copied, so the handler may replace or clear onBegan on its own listener while it
            // runs.
            auto began = l->onBegan;
            if (!began(active.touch)) continue;
            active.claims.push_back({l, node});
            // Swallowing takes effect only after a claim: a listener that returned false lets the
            // touch pass, and claims without swallow can pile up on one touch.
            if (l->swallow) break;
        }
        if (!active.claims.empty()) m_touches[id] = std::move(active);
        return;
    }

    auto found = m_touches.find(id);
    // Unclaimed touches were not stored, so their later phases end here.
    if (found == m_touches.end()) return;
    found->second.touch.previousLocation = found->second.touch.location;
    found->second.touch.location = location;
    const Touch touch = found->second.touch;
    // Touch and claims are copied before the entry is erased and before handlers run, since a
    // handler may change m_touches, for example through cancelAllTouches.
    const auto claims = found->second.claims;
    if (phase != TouchPhase::Moved) m_touches.erase(found);
    for (const auto& c : claims) {
        auto l = c.listener.lock();
        auto node = c.node.lock();
        if (!l || !node || !listenerLive(*node, *l)) continue;
        std::function<void(const Touch&)> fn = phase == TouchPhase::Moved   ? l->onMoved
                                               : phase == TouchPhase::Ended ? l->onEnded
                                                                            : l->onCancelled;
        if (fn) fn(touch);
    }
}

void Director::cancelAllTouches() {
    std::vector<int> ids;
    // Ids are gathered first because each dispatch erases its entry, and looked up again because a
    // handler may already have ended another touch.
    for (auto& [id, t] : m_touches) ids.push_back(id);
    for (int id : ids) {
        auto it = m_touches.find(id);
        if (it != m_touches.end()) dispatchTouch(TouchPhase::Cancelled, id, it->second.touch.location);
    }
}

}  // namespace eng
