#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Touch.h"

namespace eng {

class Scene;
class Node;
class TouchListener;
class AnimationStep;
class FileUtils;
class TextMeasurer;
class ImageSource;
namespace ui {
class LayoutLibrary;
}
namespace anim {
class AnimationRegistry;
}

/// Draws the running scene after a tick. The window backend implements it; headless there is
/// none and nothing is drawn. Walk the scene with Node::visit and a DrawVisitor.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void render(const Scene& scene) = 0;
};

/// Hook points inside the tick for services the engine does not know (see Director::tick).
enum class TickPhase {
    Network,    ///< step 2: finished HTTP transfers
    Animation,  ///< step 3, after actions: animation players and their events
    LateUpdate, ///< step 4, after update callbacks and timers
    EndOfTick,  ///< step 5, after deferred removals and scene replacement, before render
};

/// How the design resolution is fitted to the screen.
enum class FitMode { FixedWidth, FixedHeight };

/// Runs scenes on the fixed 60 Hz tick. One Director exists per application (or per test);
/// Director::current() is the one most recently created and still alive.
///
/// It owns the engine services its scenes are built from: the files and search folders, the
/// layout library, the animation registry, the animation step, the text measurer and the image
/// source. Two Directors share none.
///
/// One tick (`step`), in this order:
///   1. queued touch events are dispatched;
///   2. TickPhase::Network hooks (finished HTTP transfers);
///   3. actions of every node in the running scene (scene-level delays included), then
///      the animation step (timelines and armatures), then TickPhase::Animation hooks;
///   4. per-node update callbacks, then timers, then TickPhase::LateUpdate hooks;
///   5. deferred removals (Node::removeLater), a pending replaceScene, TickPhase::EndOfTick.
/// `tick` = `step` then `render` (the renderer, when one is set).
///
/// Scenes are never stacked: replaceScene takes effect at step 5, where the old scene exits
/// and is cleaned up and the new one enters.
class Director {
public:
    static constexpr double FRAME_DT = 1.0 / 60.0;
    /// The engine's defaults for the design screen and the fit threshold, until the game gives
    /// its own through setDesign.
    static constexpr Size DESIGN_SIZE{640, 1136};
    /// Screens wider than this (width / height) fit the height instead of the width.
    static constexpr double FIT_RATIO = 0.564;

    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    /// The most recently created Director still alive, or nullptr.
    static Director* current();

    // ---- screen ----------------------------------------------------------------------------

    /// The game's design screen (design units) and fit threshold; applies them to the current
    /// screen at once. The game's start-up calls it; the defaults are DESIGN_SIZE and FIT_RATIO.
    void setDesign(Size design, double fitRatio);
    /// Sets the screen size in pixels and applies the fit rule: fixed width unless
    /// width / height > the fit ratio, then fixed height. Headless default: the design size.
    void setFrameSize(Size pixels);
    Size getFrameSize() const { return m_frame; }
    FitMode getFitMode() const { return m_fit; }
    /// Screen pixels per design unit.
    float getScaleFactor() const { return m_scale; }
    /// The design size the screen is fitted to.
    Size getDesignSize() const { return m_design; }
    double getFitRatio() const { return m_fitRatio; }
    /// The part of the design space on screen: 640 wide in fixed width, 1136 high in fixed
    /// height; the other side follows the screen's proportions.
    Size getVisibleSize() const { return m_visible; }
    /// Bottom-left corner of the visible area (always (0, 0): the design space grows).
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    Vec2 getVisibleCenter() const { return {m_visible.width / 2, m_visible.height / 2}; }
    /// The current director's visible centre, or the centre of DESIGN_SIZE when none runs (a
    /// node built before the director or in an engine-only test).
    static Vec2 currentVisibleCenter();
    /// Same as the visible size (the size a full-screen layer gets).
    Size getWinSize() const { return m_visible; }
    /// Screen pixels (y down from the top-left) to design units (y up).
    Vec2 screenToDesign(Vec2 pixels) const;
    Vec2 designToScreen(Vec2 design) const;

    // ---- services --------------------------------------------------------------------------

    /// The resource roots, search folders and writable folder this Director's content is read from.
    FileUtils& files() { return *m_files; }
    /// The layout files read for this Director's screens.
    ui::LayoutLibrary& layouts() { return *m_layouts; }
    /// The animation data armatures of this Director are made from.
    anim::AnimationRegistry& animations() { return *m_animations; }
    /// The timeline and armature players stepped in this Director's animation phase.
    AnimationStep& animationStep() { return *m_animationStep; }
    /// How this Director's labels lay their text out; never null (headless: fixed advance).
    TextMeasurer& textMeasurer() { return *m_measurer; }
    /// Replaces the measurer; nullptr restores the fixed-advance one. Existing labels keep
    /// their size until their text or style changes.
    void setTextMeasurer(std::shared_ptr<TextMeasurer> measurer);
    /// Where this Director's sprites learn picture sizes and frames; never null (headless: an
    /// empty ImageRegistry).
    ImageSource& imageSource() { return *m_images; }
    /// Replaces the image source; nullptr restores an empty ImageRegistry.
    void setImageSource(std::shared_ptr<ImageSource> source);

    // ---- scenes ----------------------------------------------------------------------------

    /// Runs the first scene at once (it enters before this returns); when a scene already
    /// runs, acts as replaceScene.
    void runScene(std::shared_ptr<Scene> scene);
    /// Replaces the running scene at step 5 of the next tick (the last request wins).
    void replaceScene(std::shared_ptr<Scene> scene);
    Scene* getRunningScene() const { return m_running.get(); }
    std::shared_ptr<Scene> getRunningSceneShared() const { return m_running; }
    /// Ends the running scene (exit + cleanup) and any pending one; the game loop ends.
    void end();
    bool isEnded() const { return m_ended; }

    // ---- the tick --------------------------------------------------------------------------

    /// One fixed step of 1/60 s (steps 1-5 above) without drawing.
    void step();
    /// Draws the running scene through the renderer, if any.
    void render();
    /// step() then render().
    void tick() { step(); render(); }
    /// Ticks completed so far.
    std::uint64_t getFrameCount() const { return m_frames; }
    /// Seconds of game time: ticks × 1/60.
    double getTotalTime() const { return static_cast<double>(m_frames) * FRAME_DT; }
    void setRenderer(std::shared_ptr<Renderer> renderer) { m_renderer = std::move(renderer); }
    Renderer* getRenderer() const { return m_renderer.get(); }

    /// Registers `fn` to run at `phase` of every tick until removed; returns its id. Hooks
    /// of one phase run in the order they were added; adding or removing hooks from inside
    /// a hook is safe (changes apply from the next phase run).
    int addTickHook(TickPhase phase, std::function<void()> fn);
    void removeTickHook(int id);
    /// Hooks registered now.
    std::size_t tickHookCount() const { return m_hooks.size(); }

    /// Removes `node` from its parent (with cleanup) at step 5 of the current or next tick.
    void removeLater(const std::shared_ptr<Node>& node);

    // ---- touch -----------------------------------------------------------------------------

    /// Queues a touch event in design coordinates; it is dispatched at step 1 of the next tick.
    void queueTouch(TouchPhase phase, int id, Vec2 location);
    /// Dispatches one touch event now (used by step 1; tests normally queue instead).
    void dispatchTouch(TouchPhase phase, int id, Vec2 location);
    /// Cancels every touch in progress (claimers get onCancelled).
    void cancelAllTouches();

private:
    struct QueuedTouch { TouchPhase phase; int id; Vec2 location; };
    struct Claim { std::weak_ptr<TouchListener> listener; std::weak_ptr<Node> node; };
    struct ActiveTouch { Touch touch; std::vector<Claim> claims; };
    struct Hook { int id; TickPhase phase; std::function<void()> fn; };

    void runHooks(TickPhase phase);
    void applyPendingScene();

    // Before the scenes: a leaving scene may still drop players and layouts.
    std::unique_ptr<FileUtils> m_files;
    std::unique_ptr<ui::LayoutLibrary> m_layouts;
    std::unique_ptr<anim::AnimationRegistry> m_animations;
    std::unique_ptr<AnimationStep> m_animationStep;
    std::shared_ptr<TextMeasurer> m_measurer;
    std::shared_ptr<ImageSource> m_images;

    Size m_frame{640, 1136};
    Size m_visible{640, 1136};
    Size m_design = DESIGN_SIZE;
    double m_fitRatio = FIT_RATIO;
    float m_scale = 1.0f;
    FitMode m_fit = FitMode::FixedWidth;

    std::shared_ptr<Scene> m_running;
    std::shared_ptr<Scene> m_pending;
    bool m_ended = false;
    std::shared_ptr<Renderer> m_renderer;
    std::uint64_t m_frames = 0;

    std::vector<Hook> m_hooks;
    int m_nextHook = 1;
    std::vector<std::weak_ptr<Node>> m_removeLater;

    std::vector<QueuedTouch> m_touchQueue;
    std::map<int, ActiveTouch> m_touches;

    Director* m_previous = nullptr;
};

/// A tick hook that removes itself when it goes away: an owner whose constructor fails half-way
/// leaves nothing behind for the Director to call. Declare it after what the hook uses.
class ScopedTickHook {
public:
    ScopedTickHook() = default;
    ScopedTickHook(Director& director, TickPhase phase, std::function<void()> fn)
        : m_director(&director), m_id(director.addTickHook(phase, std::move(fn))) {}
    ~ScopedTickHook() { reset(); }
    ScopedTickHook(const ScopedTickHook&) = delete;
    ScopedTickHook& operator=(const ScopedTickHook&) = delete;
    ScopedTickHook& operator=(ScopedTickHook&& other) noexcept {
        if (this != &other) {
            reset();
            m_director = other.m_director;
            m_id = other.m_id;
            other.m_director = nullptr;
        }
        return *this;
    }
    /// Removes the hook now.
    void reset() {
        if (m_director) m_director->removeTickHook(m_id);
        m_director = nullptr;
    }

private:
    Director* m_director = nullptr;
    int m_id = 0;
};

}  // namespace eng
