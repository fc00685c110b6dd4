/*
 * Writes keyed property values to the nodes bound to a timeline. play() and playFrames() pick the
 * timeline and start the clock; each tick() then steps the clock and applies either a blend
 * towards frame 0 or the current frame. Timelines are added first, then nodes are bound to them by
 * name, then one is played. The chosen timeline stays current after it stops or ends, so its name
 * can still be read.
 */
#include "engine/ui/TimelinePlayer.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Strict.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace eng::ui {

namespace {
// current() returns a reference to it, so it has to outlive the call; numeric keys pass it as
// their unused picture.
const std::string NONE;
constexpr double TICKS_PER_SECOND = 60.0;
// These have no values in between, so they hold a key's value instead of being interpolated.
bool steps(KeyProp p) { return p == KeyProp::Visible || p == KeyProp::Picture; }
}  // namespace

// Keyed positions are design positions; a node placed against the screen's edges keeps its
// shift while it moves.
double TimelinePlayer::Binding::shifted(KeyProp prop, double value) const {
    // With an offset of 30 in x, a key at 100 puts the node at 130; scale, rotation and the rest
    // pass unchanged.
    if (prop == KeyProp::X) return value + offset.x;
    if (prop == KeyProp::Y) return value + offset.y;
    return value;
}

void TimelinePlayer::unknown(std::string_view name) {
    // The insert fails for a name seen before, so both the log line and the strict report happen
    // once per name and player.
    if (!m_unknownLogged.insert(std::string(name)).second) return;
    const std::string problem = fmt::format("layout {}: no timeline \"{}\"", m_layout, name);
    eng::log("{}", problem);
    reportStrict(problem);
}

TimelinePlayer::TimelinePlayer(std::string layout) : m_layout(std::move(layout)) {}

// Growing the vector can move its elements while m_current points at one, so add the timelines
// before the first play.
void TimelinePlayer::addTimeline(const TimelineDesc& desc) { m_timelines.push_back(Timeline{desc, {}}); }

// An unknown timeline is ignored without a log line. The tracks are held by plain pointer, so
// their owner must outlive the binding; keep() serves for that.
void TimelinePlayer::bind(const std::string& timeline, Node* node, const std::vector<Track>* tracks, Vec2 offset) {
    if (Timeline* t = find(timeline)) t->bindings.push_back(Binding{NodeRef<Node>(node), tracks, {}, offset});
}

TimelinePlayer::Timeline* TimelinePlayer::find(std::string_view name) {
    for (Timeline& t : m_timelines)
        if (t.desc.name == name) return &t;
    return nullptr;
}

const TimelinePlayer::Timeline* TimelinePlayer::find(std::string_view name) const {
    for (const Timeline& t : m_timelines)
        if (t.desc.name == name) return &t;
    return nullptr;
}

bool TimelinePlayer::has(std::string_view name) const { return find(name) != nullptr; }

std::vector<std::string> TimelinePlayer::names() const {
    std::vector<std::string> out;
    for (const Timeline& t : m_timelines) out.push_back(t.desc.name);
    return out;
}

const std::string& TimelinePlayer::current() const { return m_current ? m_current->desc.name : NONE; }

void TimelinePlayer::play(std::string_view name, double tweenSeconds) {
    Timeline* t = find(name);
    // An unknown name leaves the running timeline as it is.
    if (!t) {
        unknown(name);
        return;
    }
    m_current = t;
    m_firstFrame = 0;
    // 0.25 seconds become 15 ticks; a tween under half a tick rounds to 0 and frame 0 is applied
    // at once.
    int tweenTicks = tweenSeconds > 0 ? static_cast<int>(std::lround(tweenSeconds * TICKS_PER_SECOND)) : 0;
    m_clock.play(t->desc.duration, t->desc.loop, tweenTicks);
    if (tweenTicks == 0) {
        applyFrame(*t, 0);
        return;
    }
    // Blend from where things stand; stepping properties switch at once.
    for (Binding& b : t->bindings) {
        Node* node = b.node.get();
        // Sized even for a missing node or a stepping track, so that an index in `from` matches
        // the index in the tracks.
        b.from.assign(b.tracks->size(), 0);
        if (!node) continue;
        for (std::size_t i = 0; i < b.tracks->size(); ++i) {
            const Track& track = (*b.tracks)[i];
            if (track.keys.empty()) continue;
            if (steps(track.prop)) {
                const Key& k = sampleStep(track, 0);
                applyKey(*node, track.prop, k.value, k.picture);
            } else {
                // The node's actual value, with any offset already in it; applyBlend() therefore
                // shifts only the target.
                b.from[i] = readKey(*node, track.prop);
            }
        }
    }
}

void TimelinePlayer::playFrames(std::string_view name, int from, int to, bool loop) {
    Timeline* t = name.empty() ? (m_timelines.empty() ? nullptr : &m_timelines.front()) : find(name);
    if (!t) {
        unknown(name);
        return;
    }
    // `from` is clamped first because it is the lower bound for `to`: with a duration of 40, a
    // request for 50 to 20 becomes 40 to 40.
    from = std::clamp(from, 0, t->desc.duration);
    to = std::clamp(to, from, t->desc.duration);
    m_current = t;
    m_firstFrame = from;
    // The clock counts from 0 and tick() adds m_firstFrame back. Frames 10 to 25 give it a length
    // of 15, and an empty range still gets 1.
    m_clock.play(std::max(1, to - from), loop, 0);
    applyFrame(*t, from);
}

void TimelinePlayer::stop() { m_clock.stop(); }

void TimelinePlayer::tick() {
    if (!m_current || !m_clock.isPlaying()) return;
    // Read before the clock steps, so a tick that began in the blend is drawn as a blend even if
    // this step ends it.
    bool blending = m_clock.phase() == TimelineClock::Phase::Blend;
    bool finished = m_clock.tick();
    if (blending) applyBlend(*m_current, m_clock.blend());
    else applyFrame(*m_current, m_firstFrame + m_clock.frame());
    // Runs after the nodes are written, so a timeline started by the callback is not overwritten
    // by this tick. The name is copied because such a start changes m_current.
    if (finished && m_onFinished) {
        std::string name = m_current->desc.name;
        auto callback = m_onFinished;  // the callback may replace itself
        callback(name);
    }
}

void TimelinePlayer::applyFrame(Timeline& t, int frame) {
    for (Binding& b : t.bindings) {
        Node* node = b.node.get();
        if (!node) continue;
        for (const Track& track : *b.tracks) {
            if (track.keys.empty()) continue;
            if (steps(track.prop)) {
                const Key& k = sampleStep(track, frame);
                applyKey(*node, track.prop, k.value, k.picture);
            } else {
                applyKey(*node, track.prop, b.shifted(track.prop, sampleNumber(track, frame)), NONE);
            }
        }
    }
}

void TimelinePlayer::applyBlend(Timeline& t, double share) {
    for (Binding& b : t.bindings) {
        Node* node = b.node.get();
        if (!node) continue;
        for (std::size_t i = 0; i < b.tracks->size(); ++i) {
            const Track& track = (*b.tracks)[i];
            if (track.keys.empty() || steps(track.prop)) continue;
            // A key at 100 with offset 20 gives the target 120; from 40 at share 0.25 the node is
            // set to 60.
            double target = b.shifted(track.prop, sampleNumber(track, 0));
            double from = i < b.from.size() ? b.from[i] : target;
            applyKey(*node, track.prop, from + (target - from) * share, NONE);
        }
    }
}

// play() asks only for properties that do not step, so the results for Visible and Picture do not
// affect a tween.
double readKey(const Node& node, KeyProp prop) {
    switch (prop) {
        case KeyProp::X: return node.getPositionX();
        case KeyProp::Y: return node.getPositionY();
        case KeyProp::ScaleX: return node.getScaleX();
        case KeyProp::ScaleY: return node.getScaleY();
        case KeyProp::Rotation: return node.getRotation();
        case KeyProp::Opacity: return node.getOpacity();
        case KeyProp::Visible: return node.isVisible() ? 1 : 0;
        case KeyProp::Picture: return 0;
    }
    return 0;
}

}  // namespace eng::ui

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/data/Pictures.h"

namespace eng::ui {

void applyKey(Node& node, KeyProp prop, double value, const std::string& picture) {
    if (prop == KeyProp::Picture) {
        // A button takes the picture as its normal one; its other keys go the same way as those of
        // any node.
        if (auto* b = dynamic_cast<Button*>(&node)) {
            b->setNormalPicture(picture);
            return;
        }
    }
    data::applyNodeKey(node, prop, value, picture);
}

}  // namespace eng::ui
