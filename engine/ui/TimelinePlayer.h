#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Handle.h"
#include "engine/data/Keyframes.h"
#include "engine/ui/LayoutDesc.h"
#include "engine/data/TimelineClock.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Node;
}

namespace eng::ui {

/// Plays a loaded layout's named timelines on its nodes. Made by the loader, stepped in the
/// tick's animation step while the layout's root is in the running scene, and gone with the
/// root. An unknown timeline logs once and does nothing.
class TimelinePlayer {
public:
    /// `layout` names the file in log lines.
    explicit TimelinePlayer(std::string layout);
    TimelinePlayer(const TimelinePlayer&) = delete;
    TimelinePlayer& operator=(const TimelinePlayer&) = delete;

    /// Plays a timeline from frame 0, first blending into frame 0 over `tweenSeconds`
    /// (rounded to whole ticks). Replaces the running timeline.
    void play(std::string_view name, double tweenSeconds = 0);
    /// Plays frames `from` to `to` of a timeline (an empty name: the first timeline), looping
    /// back to `from` when `loop` is set. Frames are clamped into the timeline.
    void playFrames(std::string_view name, int from, int to, bool loop);
    /// Stops where it stands.
    void stop();
    bool isPlaying() const { return m_current && m_clock.isPlaying(); }
    /// The timeline playing or played last; empty before the first play.
    const std::string& current() const;
    bool has(std::string_view name) const;
    std::vector<std::string> names() const;
    /// Called with the timeline's name when a non-looping timeline ends.
    void setOnFinished(std::function<void(const std::string&)> fn) { m_onFinished = std::move(fn); }

    /// One tick (the animation step calls it).
    void tick();

    // ---- for the loader ----
    void addTimeline(const TimelineDesc& desc);
    /// `offset` (design pixels) is added to the keyed positions of this node.
    void bind(const std::string& timeline, Node* node, const std::vector<Track>* tracks, Vec2 offset = {});
    /// Keeps the description alive that the bound tracks point into.
    void keep(std::shared_ptr<const LayoutDesc> desc) { m_keep.push_back(std::move(desc)); }

private:
    struct Binding {
        NodeRef<Node> node;
        const std::vector<Track>* tracks;
        std::vector<double> from;  // values when a tween began, one per track
        Vec2 offset;               // added to keyed positions (screen placement)
        double shifted(KeyProp prop, double value) const;
    };
    struct Timeline {
        TimelineDesc desc;
        std::vector<Binding> bindings;
    };
    Timeline* find(std::string_view name);
    const Timeline* find(std::string_view name) const;
    void applyFrame(Timeline& t, int frame);
    void applyBlend(Timeline& t, double share);
    void unknown(std::string_view name);

    std::string m_layout;
    std::vector<Timeline> m_timelines;
    Timeline* m_current = nullptr;
    TimelineClock m_clock;
    int m_firstFrame = 0;  // frame the clock's 0 stands for
    std::set<std::string, std::less<>> m_unknownLogged;
    std::function<void(const std::string&)> m_onFinished;
    std::vector<std::shared_ptr<const LayoutDesc>> m_keep;
};

/// Sets one keyed property on a node; Picture changes a sprite's or button's picture.
void applyKey(Node& node, KeyProp prop, double value, const std::string& picture);
/// Reads one numeric property of a node (for tween starts).
double readKey(const Node& node, KeyProp prop);

}  // namespace eng::ui
