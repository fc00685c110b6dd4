/*
 * Offers the timed changes a node can run: interval actions that write a property from their
 * progress, zero-length ones that act on their first tick, and composites that run other actions.
 * Constructors store only the configuration; start values are read from the target in onStart, so
 * an action may be built long before it runs. clone() rebuilds from that configuration, so a copy
 * carries no progress, tag or pause state. Composites and Ease own their parts and pass begin,
 * progress and finish on to them.
 */
#pragma once
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Math.h"

namespace eng {

/// An action with a duration that maps progress 0..1 onto its target (`apply`). Easing wraps
/// one of these. Completes on the first tick where elapsed >= duration.
class IntervalAction : public Action {
public:
    // A negative duration counts as 0, so the action completes on its first step.
    explicit IntervalAction(double duration) : m_duration(duration < 0 ? 0 : duration) {}
    double getDuration() const override { return m_duration; }
    double step(double dt) override;
    /// Sets the target to progress `t` (0..1; easing may overshoot).
    virtual void apply(float t) = 0;
    // Can end above the duration, since the last tick is added whole: 0.05 for a 0.04 s action on
    // 1/60 s ticks.
    double getElapsed() const { return m_elapsed; }

protected:
    // Overrides call this first. Without the reset, an action started a second time would keep its
    // old time and end early.
    void onStart() override { m_elapsed = 0; }

private:
    double m_duration;
    double m_elapsed = 0;
};

/// Waits. Also the scene-level delay: run it in a Sequence with a CallFunc.
class Delay : public IntervalAction {
public:
    explicit Delay(double d) : IntervalAction(d) {}
    static std::shared_ptr<Delay> create(double d) { return std::make_shared<Delay>(d); }
    ActionPtr clone() const override { return create(getDuration()); }
    // Nothing to write; the time counted by IntervalAction::step is the whole effect.
    void apply(float) override {}
};

// Moves in a straight line to a fixed point. In a Sequence it sets out from wherever the previous
// part left the node.
class MoveTo : public IntervalAction {
public:
    MoveTo(double d, Vec2 to) : IntervalAction(d), m_to(to) {}
    static std::shared_ptr<MoveTo> create(double d, Vec2 to) { return std::make_shared<MoveTo>(d, to); }
    ActionPtr clone() const override { return create(getDuration(), m_to); }
    void apply(float t) override;

protected:
    void onStart() override;
    // m_from has a meaning only after onStart; m_to is configuration and goes into clones.
    Vec2 m_from, m_to;
};

// Moves by an offset from the position at the start. Under RepeatForever each round captures a new
// start, so the offsets add up from round to round.
class MoveBy : public IntervalAction {
public:
    MoveBy(double d, Vec2 by) : IntervalAction(d), m_by(by) {}
    static std::shared_ptr<MoveBy> create(double d, Vec2 by) { return std::make_shared<MoveBy>(d, by); }
    ActionPtr clone() const override { return create(getDuration(), m_by); }
    void apply(float t) override;

protected:
    void onStart() override;
    Vec2 m_from, m_by;
};

// Scales to absolute factors, with x and y interpolated separately; the one-value form uses the
// same factor for both.
class ScaleTo : public IntervalAction {
public:
    ScaleTo(double d, float s) : IntervalAction(d), m_toX(s), m_toY(s) {}
    ScaleTo(double d, float sx, float sy) : IntervalAction(d), m_toX(sx), m_toY(sy) {}
    static std::shared_ptr<ScaleTo> create(double d, float s) { return std::make_shared<ScaleTo>(d, s); }
    static std::shared_ptr<ScaleTo> create(double d, float sx, float sy) {
        return std::make_shared<ScaleTo>(d, sx, sy);
    }
    ActionPtr clone() const override { return create(getDuration(), m_toX, m_toY); }
    void apply(float t) override;

protected:
    void onStart() override;
    float m_fromX = 1, m_fromY = 1, m_toX, m_toY;
};

// Multiplies the scale found at the start: a factor of 1 leaves an axis as it is, and a start
// scale of 0 stays 0.
class ScaleBy : public IntervalAction {
public:
    ScaleBy(double d, float s) : IntervalAction(d), m_byX(s), m_byY(s) {}
    ScaleBy(double d, float sx, float sy) : IntervalAction(d), m_byX(sx), m_byY(sy) {}
    static std::shared_ptr<ScaleBy> create(double d, float s) { return std::make_shared<ScaleBy>(d, s); }
    static std::shared_ptr<ScaleBy> create(double d, float sx, float sy) {
        return std::make_shared<ScaleBy>(d, sx, sy);
    }
    ActionPtr clone() const override { return create(getDuration(), m_byX, m_byY); }
    void apply(float t) override;

protected:
    void onStart() override;
    float m_fromX = 1, m_fromY = 1, m_byX, m_byY;
};

/// Rotates to an angle in degrees (clockwise positive) the short way round.
class RotateTo : public IntervalAction {
public:
    RotateTo(double d, float degrees) : IntervalAction(d), m_to(degrees) {}
    static std::shared_ptr<RotateTo> create(double d, float deg) { return std::make_shared<RotateTo>(d, deg); }
    ActionPtr clone() const override { return create(getDuration(), m_to); }
    void apply(float t) override;

protected:
    void onStart() override;
    // m_diff is the signed way to turn, between -180 and 180: from 10 to 350 it is -20.
    float m_from = 0, m_to, m_diff = 0;
};

/// Rotates by an angle in degrees (clockwise positive).
class RotateBy : public IntervalAction {
public:
    RotateBy(double d, float degrees) : IntervalAction(d), m_by(degrees) {}
    static std::shared_ptr<RotateBy> create(double d, float deg) { return std::make_shared<RotateBy>(d, deg); }
    ActionPtr clone() const override { return create(getDuration(), m_by); }
    void apply(float t) override;

protected:
    void onStart() override;
    // Not reduced to one turn, unlike in RotateTo: 720 makes two full turns.
    float m_from = 0, m_by;
};

/// Fades the node's opacity to `opacity` (0..255).
class FadeTo : public IntervalAction {
public:
    FadeTo(double d, std::uint8_t opacity) : IntervalAction(d), m_to(opacity) {}
    static std::shared_ptr<FadeTo> create(double d, std::uint8_t o) { return std::make_shared<FadeTo>(d, o); }
    ActionPtr clone() const override { return create(getDuration(), m_to); }
    void apply(float t) override;

protected:
    void onStart() override;
    // m_from is replaced by the node's opacity at the start, so a fade picks up from a half-faded
    // state without a jump.
    std::uint8_t m_from = 255, m_to;
};

// Fades to 255 from the current opacity, not from 0. A node that is already opaque shows no
// change, so set its opacity to 0 first if it should appear.
class FadeIn : public FadeTo {
public:
    explicit FadeIn(double d) : FadeTo(d, 255) {}
    static std::shared_ptr<FadeIn> create(double d) { return std::make_shared<FadeIn>(d); }
    ActionPtr clone() const override { return create(getDuration()); }
};

// Fades the opacity to 0. The visible flag is left alone, so a later FadeIn is enough to bring the
// node back.
class FadeOut : public FadeTo {
public:
    explicit FadeOut(double d) : FadeTo(d, 0) {}
    static std::shared_ptr<FadeOut> create(double d) { return std::make_shared<FadeOut>(d); }
    ActionPtr clone() const override { return create(getDuration()); }
};

/// Tints the node's colour to (r, g, b).
class TintTo : public IntervalAction {
public:
    TintTo(double d, Color to) : IntervalAction(d), m_to(to) {}
    static std::shared_ptr<TintTo> create(double d, Color to) { return std::make_shared<TintTo>(d, to); }
    static std::shared_ptr<TintTo> create(double d, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        return std::make_shared<TintTo>(d, Color{r, g, b});
    }
    ActionPtr clone() const override { return create(getDuration(), m_to); }
    void apply(float t) override;

protected:
    void onStart() override;
    // Red, green and blue are interpolated separately; opacity is not part of a tint.
    Color m_from, m_to;
};

/// Blinks `times` times over the duration; the node's visibility is restored at the end or
/// when stopped.
class Blink : public IntervalAction {
public:
    // At least one blink, because apply divides by the count.
    Blink(double d, int times) : IntervalAction(d), m_times(times < 1 ? 1 : times) {}
    static std::shared_ptr<Blink> create(double d, int times) { return std::make_shared<Blink>(d, times); }
    ActionPtr clone() const override { return create(getDuration(), m_times); }
    void apply(float t) override;

protected:
    void onStart() override;
    void onStop() override;
    int m_times;
    // The visibility found at the start. A node that was hidden before ends up hidden again.
    bool m_wasVisible = true;
};

/// Control points and end point of a cubic Bézier path.
struct BezierConfig {
    // The path starts at the node and ends in `end`, while the control points only bend it.
    // BezierBy reads all three as offsets from the start, BezierTo as points in the parent's
    // space.
    Vec2 control1;
    Vec2 control2;
    Vec2 end;
};

/// Moves along a cubic Bézier from the start position; points relative to the start.
class BezierBy : public IntervalAction {
public:
    BezierBy(double d, BezierConfig c) : IntervalAction(d), m_config(c) {}
    static std::shared_ptr<BezierBy> create(double d, BezierConfig c) { return std::make_shared<BezierBy>(d, c); }
    ActionPtr clone() const override { return create(getDuration(), m_config); }
    void apply(float t) override;

protected:
    void onStart() override;
    // The points as given by the caller; clones are made from these.
    BezierConfig m_config;
    // The points as offsets from m_from, which apply uses. Filled anew on each start, because for
    // BezierTo they depend on where the node is.
    BezierConfig m_rel;
    Vec2 m_from;
};

/// Moves along a cubic Bézier; points in the parent's space.
class BezierTo : public BezierBy {
public:
    BezierTo(double d, BezierConfig c) : BezierBy(d, c) {}
    static std::shared_ptr<BezierTo> create(double d, BezierConfig c) { return std::make_shared<BezierTo>(d, c); }
    // Has to be overridden: the inherited clone would make a BezierBy, which takes the
    // parent-space points for offsets.
    ActionPtr clone() const override { return create(getDuration(), m_config); }

protected:
    void onStart() override;
};

/// Shows / hides the node at once.
class Show : public IntervalAction {
public:
    // With duration 0 it takes effect on the first step, not when it is created or begun.
    Show() : IntervalAction(0) {}
    static std::shared_ptr<Show> create() { return std::make_shared<Show>(); }
    ActionPtr clone() const override { return create(); }
    void apply(float t) override;
};

class Hide : public IntervalAction {
public:
    Hide() : IntervalAction(0) {}
    static std::shared_ptr<Hide> create() { return std::make_shared<Hide>(); }
    ActionPtr clone() const override { return create(); }
    void apply(float t) override;
};

/// Calls a function once, on its first tick. It never runs after its node is removed.
class CallFunc : public IntervalAction {
public:
    explicit CallFunc(std::function<void()> fn) : IntervalAction(0), m_fn(std::move(fn)) {}
    static std::shared_ptr<CallFunc> create(std::function<void()> fn) {
        return std::make_shared<CallFunc>(std::move(fn));
    }
    // Copies the function but not m_called, so a clone calls again. This is what makes a CallFunc
    // fire in each round of a repeat.
    ActionPtr clone() const override { return create(m_fn); }
    void apply(float t) override;

private:
    // May be empty, in which case the action completes without calling anything.
    std::function<void()> m_fn;
    bool m_called = false;
};

/// Removes its node from the parent (with cleanup), on its first tick.
class RemoveSelf : public IntervalAction {
public:
    // Put it last in a Sequence to drop a node once its effect has played; parts behind it are not
    // meant to run.
    RemoveSelf() : IntervalAction(0) {}
    static std::shared_ptr<RemoveSelf> create() { return std::make_shared<RemoveSelf>(); }
    ActionPtr clone() const override { return create(); }
    void apply(float t) override;
};

/// Runs actions one after another; leftover time of one step runs the next.
class Sequence : public Action {
public:
    explicit Sequence(std::vector<ActionPtr> actions);
    static std::shared_ptr<Sequence> create(std::vector<ActionPtr> actions) {
        return std::make_shared<Sequence>(std::move(actions));
    }
    // Takes the parts as separate arguments. Each is converted to ActionPtr, so pointers to
    // different action classes can be mixed in one call.
    template <class... A>
    static std::shared_ptr<Sequence> create(ActionPtr first, A&&... rest) {
        return create(std::vector<ActionPtr>{std::move(first), ActionPtr(std::forward<A>(rest))...});
    }
    // The sum of the parts, so one endless part makes the whole sequence endless.
    double getDuration() const override;
    ActionPtr clone() const override;
    double step(double dt) override;

protected:
    void onStart() override;
    void onStop() override;

private:
    std::vector<ActionPtr> m_actions;
    // Index of the running part; equals the number of parts once all have finished.
    std::size_t m_index = 0;
};

/// Runs actions side by side; done when the longest is.
class Spawn : public Action {
public:
    explicit Spawn(std::vector<ActionPtr> actions);
    static std::shared_ptr<Spawn> create(std::vector<ActionPtr> actions) {
        return std::make_shared<Spawn>(std::move(actions));
    }
    template <class... A>
    static std::shared_ptr<Spawn> create(ActionPtr first, A&&... rest) {
        return create(std::vector<ActionPtr>{std::move(first), ActionPtr(std::forward<A>(rest))...});
    }
    // The longest part's duration, or 0 without parts.
    double getDuration() const override;
    ActionPtr clone() const override;
    double step(double dt) override;

protected:
    void onStart() override;
    void onStop() override;

private:
    std::vector<ActionPtr> m_actions;
    // Time since the start, kept to work out how far the last tick went past the longest part.
    double m_elapsed = 0;
};

/// Runs an action `times` times in a row, carrying leftover time into the next round.
class Repeat : public Action {
public:
    Repeat(ActionPtr action, unsigned times) : m_inner(std::move(action)), m_times(times) {}
    static std::shared_ptr<Repeat> create(ActionPtr action, unsigned times) {
        return std::make_shared<Repeat>(std::move(action), times);
    }
    double getDuration() const override;
    // Clones the template too, so that the two repeats share no action.
    ActionPtr clone() const override { return create(m_inner->clone(), m_times); }
    double step(double dt) override;

protected:
    void onStart() override;
    void onStop() override;

private:
    // The template. It is never begun itself, only cloned.
    ActionPtr m_inner;
    // The clone of the current round; null until onStart, then replaced after each round but the
    // last.
    ActionPtr m_current;
    unsigned m_times;
    // Counts finished rounds. It hides the flag in Action, which isDone() still reads.
    unsigned m_done = 0;
};

/// Runs an action again and again until stopped. A zero-length action runs once per tick.
class RepeatForever : public Action {
public:
    explicit RepeatForever(ActionPtr action) : m_inner(std::move(action)) {}
    static std::shared_ptr<RepeatForever> create(ActionPtr action) {
        return std::make_shared<RepeatForever>(std::move(action));
    }
    // Infinity, so a Sequence never gets past this action and a Spawn holding it never completes.
    double getDuration() const override;
    ActionPtr clone() const override { return create(m_inner->clone()); }
    double step(double dt) override;

protected:
    void onStart() override;
    void onStop() override;

private:
    ActionPtr m_inner;
    // The clone now running. One is in place from onStart on, as the next round begins in the same
    // step that ends the last.
    ActionPtr m_current;
};

// SineIn starts slowly, SineOut ends slowly and SineInOut does both. Half-way through the time
// they stand at about 0.29, 0.71 and 0.5.
enum class EaseKind { SineIn, SineOut, SineInOut };

/// Eases an interval action's progress.
class Ease : public IntervalAction {
public:
    // Accepts interval actions only, because a Sequence or Spawn has no apply to feed. A null
    // inner action is replaced by a zero-length Delay, so m_inner is never null.
    Ease(EaseKind kind, std::shared_ptr<IntervalAction> inner);
    double getDuration() const override { return m_inner->getDuration(); }
    ActionPtr clone() const override;
    void apply(float t) override;
    /// The easing curve itself: progress 0..1 to eased progress.
    static float curve(EaseKind kind, float t);

protected:
    void onStart() override;
    // Passes the stop on, so that an eased Blink still restores the node's visibility.
    void onStop() override;

private:
    EaseKind m_kind;
    // Owned by the wrapper and driven through apply; its own elapsed time stays 0.
    std::shared_ptr<IntervalAction> m_inner;
};

// Picks the curve with the slow start. clone() is inherited and returns a plain Ease with the same
// kind, which behaves alike.
class EaseSineIn : public Ease {
public:
    explicit EaseSineIn(std::shared_ptr<IntervalAction> a) : Ease(EaseKind::SineIn, std::move(a)) {}
    static std::shared_ptr<EaseSineIn> create(std::shared_ptr<IntervalAction> a) {
        return std::make_shared<EaseSineIn>(std::move(a));
    }
};

class EaseSineOut : public Ease {
public:
    explicit EaseSineOut(std::shared_ptr<IntervalAction> a) : Ease(EaseKind::SineOut, std::move(a)) {}
    static std::shared_ptr<EaseSineOut> create(std::shared_ptr<IntervalAction> a) {
        return std::make_shared<EaseSineOut>(std::move(a));
    }
};

class EaseSineInOut : public Ease {
public:
    explicit EaseSineInOut(std::shared_ptr<IntervalAction> a) : Ease(EaseKind::SineInOut, std::move(a)) {}
    static std::shared_ptr<EaseSineInOut> create(std::shared_ptr<IntervalAction> a) {
        return std::make_shared<EaseSineInOut>(std::move(a));
    }
};

/// Moves a ProgressTimer's percentage from `from` to `to` (0..100).
class ProgressFromTo : public IntervalAction {
public:
    // Starts at `from` whatever the timer shows, so the display jumps there on the first step if
    // it differs.
    ProgressFromTo(double d, float from, float to) : IntervalAction(d), m_from(from), m_to(to) {}
    static std::shared_ptr<ProgressFromTo> create(double d, float from, float to) {
        return std::make_shared<ProgressFromTo>(d, from, to);
    }
    ActionPtr clone() const override { return create(getDuration(), m_from, m_to); }
    void apply(float t) override;

protected:
    float m_from, m_to;
};

/// Moves a ProgressTimer's percentage from its current value to `to` (0..100).
class ProgressTo : public ProgressFromTo {
public:
    // The 0 only fills the slot: onStart replaces it with the timer's current percentage.
    ProgressTo(double d, float to) : ProgressFromTo(d, 0, to) {}
    static std::shared_ptr<ProgressTo> create(double d, float to) { return std::make_shared<ProgressTo>(d, to); }
    // Leaves out m_from, so the copy reads the percentage of its own target when it starts.
    ActionPtr clone() const override { return create(getDuration(), m_to); }

protected:
    void onStart() override;
};

}  // namespace eng
