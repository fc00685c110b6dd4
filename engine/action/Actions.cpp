/*
 * Turns ticks into node changes. Interval actions convert elapsed time to progress and write a
 * value computed from what onStart captured, while composites drive their parts through begin,
 * step and finish themselves. In Sequence and the repeats, the time a finished part did not use
 * comes back from step and feeds the next one, so chains do not drift against the clock. Parts
 * share the composite's abort flag, which is read again after calls that may run user code, since
 * that code can stop the whole tree.
 */
#include "engine/action/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/ProgressTimer.h"

namespace eng {
namespace {

// Elapsed time is summed from 1/60 steps; this absorbs the rounding so that 60 ticks make 1 s.
constexpr double TIME_EPS = 1e-9;
constexpr float PI = 3.14159265358979323846f;

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Rounds instead of truncating, and clamps before the cast because eased progress may overshoot:
// 255 to 100 at 0.5 is 177.5, stored as 178.
std::uint8_t lerp8(std::uint8_t a, std::uint8_t b, float t) {
    const float v = std::round(lerp(a, b, t));
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
}

// Cubic Bernstein form: t = 0 yields a and t = 1 yields d, while b and c only pull the curve
// towards them.
float bezier(float a, float b, float c, float d, float t) {
    const float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

}  // namespace

double IntervalAction::step(double dt) {
    m_elapsed += dt;
    const bool done = m_elapsed + TIME_EPS >= m_duration;
    // A zero duration is done on its first step, so the division is never reached with zero.
    const float t = done ? 1.0f : static_cast<float>(m_elapsed / m_duration);
    apply(t);
    if (!done) return 0;
    markDone();
    // A 0.04 s action on 1/60 s ticks ends on the third, at 0.05, and hands back 0.01. The max
    // covers an end reached through TIME_EPS, just short of the duration.
    return std::max(0.0, m_elapsed - m_duration);
}

void MoveTo::onStart() {
    IntervalAction::onStart();
    m_from = getTarget()->getPosition();
}
void MoveTo::apply(float t) { getTarget()->setPosition(m_from + (m_to - m_from) * t); }

void MoveBy::onStart() {
    IntervalAction::onStart();
    m_from = getTarget()->getPosition();
}
// Writes an absolute position from the captured start, so two moves running on one node overwrite
// each other and do not add up.
void MoveBy::apply(float t) { getTarget()->setPosition(m_from + m_by * t); }

void ScaleTo::onStart() {
    IntervalAction::onStart();
    m_fromX = getTarget()->getScaleX();
    m_fromY = getTarget()->getScaleY();
}
void ScaleTo::apply(float t) { getTarget()->setScale(lerp(m_fromX, m_toX, t), lerp(m_fromY, m_toY, t)); }

void ScaleBy::onStart() {
    IntervalAction::onStart();
    m_fromX = getTarget()->getScaleX();
    m_fromY = getTarget()->getScaleY();
}
// The end value is start times factor: from scale 2 with factor 1.5, half-way is 2.5 and the end
// is 3.
void ScaleBy::apply(float t) {
    getTarget()->setScale(lerp(m_fromX, m_fromX * m_byX, t), lerp(m_fromY, m_fromY * m_byY, t));
}

void RotateTo::onStart() {
    IntervalAction::onStart();
    m_from = getTarget()->getRotation();
    m_from = std::fmod(m_from, 360.0f);
    // From 350 to 10 the raw difference is -340, which becomes +20, so the node turns 20 degrees
    // forward and not 340 back.
    m_diff = std::fmod(m_to - m_from, 360.0f);
    if (m_diff > 180) m_diff -= 360;
    if (m_diff < -180) m_diff += 360;
}
// The last step writes the requested angle itself; in the 350 to 10 case the sum would leave the
// node at 370.
void RotateTo::apply(float t) { getTarget()->setRotation(t >= 1.0f ? m_to : m_from + m_diff * t); }

void RotateBy::onStart() {
    IntervalAction::onStart();
    m_from = getTarget()->getRotation();
}
void RotateBy::apply(float t) { getTarget()->setRotation(m_from + m_by * t); }

void FadeTo::onStart() {
    IntervalAction::onStart();
    m_from = getTarget()->getOpacity();
}
void FadeTo::apply(float t) { getTarget()->setOpacity(lerp8(m_from, m_to, t)); }

void TintTo::onStart() {
    IntervalAction::onStart();
    m_from = getTarget()->getColor();
}
void TintTo::apply(float t) {
    getTarget()->setColor({lerp8(m_from.r, m_to.r, t), lerp8(m_from.g, m_to.g, t), lerp8(m_from.b, m_to.b, t)});
}

void Blink::onStart() {
    IntervalAction::onStart();
    m_wasVisible = getTarget()->isVisible();
}
void Blink::apply(float t) {
    if (t >= 1.0f) { getTarget()->setVisible(m_wasVisible); return; }
    // One blink is a slice, hidden in its first half and visible in its second. With two blinks a
    // slice is 0.5, so the node is hidden up to 0.25 and shown until 0.5.
    const float slice = 1.0f / static_cast<float>(m_times);
    const float m = std::fmod(t, slice);
    getTarget()->setVisible(m > slice / 2);
}
// Covers a stop in the middle of a hidden half, which would otherwise leave the node invisible.
void Blink::onStop() { getTarget()->setVisible(m_wasVisible); }

void BezierBy::onStart() {
    IntervalAction::onStart();
    m_from = getTarget()->getPosition();
    m_rel = m_config;
}
void BezierBy::apply(float t) {
    const float x = bezier(0, m_rel.control1.x, m_rel.control2.x, m_rel.end.x, t);
    const float y = bezier(0, m_rel.control1.y, m_rel.control2.y, m_rel.end.y, t);
    getTarget()->setPosition(m_from + Vec2{x, y});
}

void BezierTo::onStart() {
    BezierBy::onStart();
    // The base call has to come first because it captures m_from. With a start of (100, 0), an end
    // of (300, 50) becomes the offset (200, 50), and the inherited apply works unchanged.
    m_rel = {m_config.control1 - m_from, m_config.control2 - m_from, m_config.end - m_from};
}

void Show::apply(float) { getTarget()->setVisible(true); }
void Hide::apply(float) { getTarget()->setVisible(false); }

void CallFunc::apply(float) {
    if (m_called || !m_fn) return;
    // Set before the call so that re-entry cannot call twice. It is not reset on a new start; the
    // repeats get a new call by cloning.
    m_called = true;
    auto fn = m_fn;  // the call may stop this very action
    fn();
}

void RemoveSelf::apply(float) {
    Node* target = getTarget();
    // Keeps the node alive until the step returns, even if the parent held its last reference.
    auto keep = target->weak_from_this().lock();
    target->removeFromParent();
}

// ---- Sequence ----------------------------------------------------------------------------

Sequence::Sequence(std::vector<ActionPtr> actions) {
    // Null entries are dropped. A part that was started before is cloned, since beginning it again
    // here would take it away from its present run.
    for (auto& a : actions)
        if (a) m_actions.push_back(a->isStarted() ? a->clone() : std::move(a));
}

double Sequence::getDuration() const {
    double d = 0;
    for (auto& a : m_actions) d += a->getDuration();
    return d;
}

ActionPtr Sequence::clone() const {
    std::vector<ActionPtr> copies;
    for (auto& a : m_actions) copies.push_back(a->clone());
    return create(std::move(copies));
}

void Sequence::onStart() {
    m_index = 0;
    if (!m_actions.empty()) m_actions[0]->begin(getTarget(), abortFlag());
}

// Several parts can complete in one tick: a 0.04 s delay leaves 0.01 s of the third tick, and a
// CallFunc behind it runs in that same tick. An empty sequence completes at once and returns all
// of dt.
double Sequence::step(double dt) {
    double left = dt;
    while (m_index < m_actions.size()) {
        Action* a = m_actions[m_index].get();  // parts are never dropped while running
        const double over = a->step(left);
        // The step may have run a callback that stopped this tree, so nothing more may be started.
        if (isAborted()) return 0;
        if (!a->isDone()) return 0;
        a->finish();
        if (isAborted()) return 0;
        left = over;
        // Begun only after the previous part has finished, so it captures the values that part
        // left behind.
        if (++m_index < m_actions.size()) m_actions[m_index]->begin(getTarget(), abortFlag());
    }
    markDone();
    return left;
}

void Sequence::onStop() {
    // After normal completion the index is past the end and there is nothing left to finish.
    if (m_index < m_actions.size()) m_actions[m_index]->finish();
}

// ---- Spawn -------------------------------------------------------------------------------

Spawn::Spawn(std::vector<ActionPtr> actions) {
    for (auto& a : actions)
        if (a) m_actions.push_back(a->isStarted() ? a->clone() : std::move(a));
}

double Spawn::getDuration() const {
    double d = 0;
    for (auto& a : m_actions) d = std::max(d, a->getDuration());
    return d;
}

ActionPtr Spawn::clone() const {
    std::vector<ActionPtr> copies;
    for (auto& a : m_actions) copies.push_back(a->clone());
    return create(std::move(copies));
}

void Spawn::onStart() {
    m_elapsed = 0;
    for (auto& a : m_actions) a->begin(getTarget(), abortFlag());
}

double Spawn::step(double dt) {
    m_elapsed += dt;
    bool all = true;
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        Action* a = m_actions[i].get();
        if (a->isDone()) continue;
        // Each unfinished part gets the full dt. Its own leftover is ignored, as the leftover of
        // the whole is worked out from the longest part below.
        a->step(dt);
        if (isAborted()) return 0;
        if (a->isDone()) a->finish();
        else all = false;
        if (isAborted()) return 0;
    }
    if (!all) return 0;
    markDone();
    return std::max(0.0, m_elapsed - getDuration());
}

void Spawn::onStop() {
    // Parts that already finished are not stopped twice, because finish() remembers it.
    for (auto& a : m_actions) a->finish();
}

// ---- Repeat ------------------------------------------------------------------------------

double Repeat::getDuration() const { return m_inner->getDuration() * m_times; }

void Repeat::onStart() {
    // This is the round counter of Repeat, which hides the flag of the same name in Action;
    // markDone() sets that flag.
    m_done = 0;
    // The inner action stays an unstarted template. Each round runs a new clone, with fresh start
    // values and call flags.
    m_current = m_inner->clone();
    m_current->begin(getTarget(), abortFlag());
}

double Repeat::step(double dt) {
    // Zero rounds complete on the first tick and pass the whole dt on, without stepping the clone
    // begun in onStart.
    if (m_times == 0) { markDone(); return dt; }
    double left = dt;
    for (;;) {
        const double over = m_current->step(left);
        if (isAborted()) return 0;
        if (!m_current->isDone()) return 0;
        m_current->finish();
        if (isAborted()) return 0;
        if (++m_done >= m_times) { markDone(); return over; }
        m_current = m_inner->clone();
        m_current->begin(getTarget(), abortFlag());
        left = over;
    }
}

void Repeat::onStop() {
    if (m_current) m_current->finish();
}

double RepeatForever::getDuration() const { return INFINITY; }

void RepeatForever::onStart() {
    m_current = m_inner->clone();
    m_current->begin(getTarget(), abortFlag());
}

double RepeatForever::step(double dt) {
    double left = dt;
    // A round that takes no time would spin: run at most one of those per tick.
    const bool instant = m_inner->getDuration() <= 0;
    // Carries time across rounds: with a 0.05 s inner action and dt = 0.12, two rounds complete
    // and the third starts with 0.02. The guard limits one tick to 10000 rounds and drops the time
    // left after that.
    for (int guard = 0; guard < 10000; ++guard) {
        const double over = m_current->step(left);
        if (isAborted()) return 0;
        if (!m_current->isDone()) return 0;
        m_current->finish();
        if (isAborted()) return 0;
        m_current = m_inner->clone();
        m_current->begin(getTarget(), abortFlag());
        if (instant || over <= 0) return 0;
        left = over;
    }
    return 0;
}

void RepeatForever::onStop() {
    if (m_current) m_current->finish();
}

// ---- easing ------------------------------------------------------------------------------

Ease::Ease(EaseKind kind, std::shared_ptr<IntervalAction> inner)
    : IntervalAction(inner ? inner->getDuration() : 0), m_kind(kind),
      m_inner(inner ? std::move(inner) : std::make_shared<Delay>(0)) {}

ActionPtr Ease::clone() const {
    // The cast holds because an interval action's clone is again an interval action.
    return std::make_shared<Ease>(m_kind, std::static_pointer_cast<IntervalAction>(m_inner->clone()));
}

// Quarter and half waves of sine, shaped so that 0 stays 0 and 1 stays 1.
float Ease::curve(EaseKind kind, float t) {
    switch (kind) {
        case EaseKind::SineIn: return 1.0f - std::cos(t * PI / 2);
        case EaseKind::SineOut: return std::sin(t * PI / 2);
        case EaseKind::SineInOut: return -0.5f * (std::cos(PI * t) - 1.0f);
    }
    return t;
}

void Ease::onStart() {
    IntervalAction::onStart();
    // The inner action is begun but never stepped; the elapsed time of the wrapper alone drives it
    // through apply.
    m_inner->begin(getTarget(), abortFlag());
}

// The end is passed as exactly 1, because rounding in the curve could fall just short and miss end
// checks such as those in Blink and RotateTo.
void Ease::apply(float t) { m_inner->apply(t >= 1.0f ? 1.0f : curve(m_kind, t)); }

void Ease::onStop() { m_inner->finish(); }

// ---- progress ----------------------------------------------------------------------------

void ProgressFromTo::apply(float t) {
    // On any other kind of node nothing is written, but the action still takes its full time.
    if (auto* p = dynamic_cast<ProgressTimer*>(getTarget())) p->setPercentage(lerp(m_from, m_to, t));
}

void ProgressTo::onStart() {
    IntervalAction::onStart();
    if (auto* p = dynamic_cast<ProgressTimer*>(getTarget())) m_from = p->getPercentage();
}

}  // namespace eng
