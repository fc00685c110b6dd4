/*
 * Reads keyframe lists from JSON, samples them at a given frame and writes values to nodes.
 * readKeyList splits each list entry into one key per property and gathers these into tracks,
 * checking the strict frame order that the sampling functions rely on. Numeric tracks are meant
 * for sampleNumber, which eases between two neighbouring keys, and stepping ones for sampleStep;
 * applyNodeKey sets one such value on a node.
 */
#include "engine/data/Keyframes.h"

#include "engine/data/Pictures.h"
#include "engine/scene/Sprite.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng::data {

// The curves run from 0 to 1 and the input is clamped first, so an overshooting t cannot leave
// that range. At t = 0.5, SineIn gives about 0.293, SineOut about 0.707 and SineInOut 0.5.
double applyEase(Ease ease, double t) {
    t = std::clamp(t, 0.0, 1.0);
    constexpr double HALF_PI = std::numbers::pi / 2;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::SineIn: return 1 - std::cos(t * HALF_PI);
        case Ease::SineOut: return std::sin(t * HALF_PI);
        case Ease::SineInOut: return -0.5 * (std::cos(std::numbers::pi * t) - 1);
    }
    return t;
}

namespace {

// Index of the last key at or before the frame; -1 when the frame lies before every key.
int keyBefore(const Track& track, double frame) {
    // upper_bound finds the first key after the frame, so the one before it is wanted. With keys
    // at 0, 10 and 20, frame 10 finds index 2 and returns 1; frame -1 finds 0 and returns -1.
    auto it = std::upper_bound(track.keys.begin(), track.keys.end(), frame,
                               [](double f, const Key& k) { return f < k.frame; });
    return static_cast<int>(it - track.keys.begin()) - 1;
}

Ease readEase(const JsonIn& in) {
    std::string name = in.string();
    if (name == "linear") return Ease::Linear;
    if (name == "sineIn") return Ease::SineIn;
    if (name == "sineOut") return Ease::SineOut;
    if (name == "sineInOut") return Ease::SineInOut;
    in.fail(fmt::format("unknown ease \"{}\" (linear, sineIn, sineOut, sineInOut)", name));
}

}  // namespace

double sampleNumber(const Track& track, double frame) {
    if (track.keys.empty()) return 0;
    int i = keyBefore(track, frame);
    if (i < 0) return track.keys.front().value;
    if (i + 1 >= static_cast<int>(track.keys.size())) return track.keys.back().value;
    const Key& a = track.keys[i];
    const Key& b = track.keys[i + 1];
    // The divisor cannot be zero as long as frames rise strictly. Between value 0 at frame 0 and
    // 100 at frame 10, frame 5 gives t = 0.5, so 50 when linear and about 29.3 with SineIn.
    double t = (frame - a.frame) / static_cast<double>(b.frame - a.frame);
    return a.value + (b.value - a.value) * applyEase(a.ease, t);
}

// The track must hold at least one key, as there is no default to return. The reference points
// into the track and lasts only as long as its keys do.
const Key& sampleStep(const Track& track, double frame) {
    int i = keyBefore(track, frame);
    return track.keys[std::max(i, 0)];
}

std::vector<Track> readKeyList(const JsonIn& keys, int lastFrame) {
    std::vector<Track> tracks;
    // Finds the track of a property or starts one, so tracks stand in order of first use. The
    // reference is good only until another track is added, which is why add() uses it at once.
    auto trackFor = [&](KeyProp prop) -> Track& {
        for (Track& t : tracks)
            if (t.prop == prop) return t;
        tracks.push_back(Track{prop, {}});
        return tracks.back();
    };
    // Starting at -1 lets frame 0 pass the rising check.
    int previous = -1;
    for (const JsonIn& k : keys.elements()) {
        k.onlyKeys({"frame", "pos", "x", "y", "scale", "scaleX", "scaleY", "rotation", "opacity", "visible",
                    "picture", "ease"});
        JsonIn frameIn = k.at("frame");
        int frame = frameIn.integer();
        if (frame < 0) frameIn.fail("a frame cannot be negative");
        if (frame <= previous) frameIn.fail(fmt::format("frames must rise: {} follows {}", frame, previous));
        if (frame > lastFrame) frameIn.fail(fmt::format("frame {} lies after the end (frame {})", frame, lastFrame));
        previous = frame;
        // One ease per entry, shared by every property it sets.
        Ease ease = Ease::Linear;
        if (auto e = k.find("ease")) ease = readEase(*e);
        auto add = [&](KeyProp prop, double value, std::string picture = {}) {
            trackFor(prop).keys.push_back(Key{frame, value, std::move(picture), ease});
        };
        if (auto p = k.find("pos")) {
            auto [x, y] = p->pair();
            add(KeyProp::X, x);
            add(KeyProp::Y, y);
        }
        if (auto v = k.find("x")) add(KeyProp::X, v->number());
        if (auto v = k.find("y")) add(KeyProp::Y, v->number());
        if (auto s = k.find("scale")) {
            if (s->isArray()) {
                auto [sx, sy] = s->pair();
                add(KeyProp::ScaleX, sx);
                add(KeyProp::ScaleY, sy);
            } else {
                double v = s->number();
                add(KeyProp::ScaleX, v);
                add(KeyProp::ScaleY, v);
            }
        }
        if (auto v = k.find("scaleX")) add(KeyProp::ScaleX, v->number());
        if (auto v = k.find("scaleY")) add(KeyProp::ScaleY, v->number());
        if (auto v = k.find("rotation")) add(KeyProp::Rotation, v->number());
        if (auto v = k.find("opacity")) {
            double o = v->number();
            if (o < 0 || o > 255) v->fail("opacity runs from 0 to 255");
            add(KeyProp::Opacity, o);
        }
        if (auto v = k.find("visible")) add(KeyProp::Visible, v->boolean() ? 1 : 0);
        if (auto v = k.find("picture")) {
            std::string name = v->string();
            if (name.empty()) v->fail("a picture needs a name");
            add(KeyProp::Picture, 0, std::move(name));
        }
    }
    // "pos" and "x" on the same key would give two keys of one frame.
    for (const Track& t : tracks)
        for (std::size_t i = 1; i < t.keys.size(); ++i)
            if (t.keys[i].frame == t.keys[i - 1].frame)
                keys.fail(fmt::format("frame {} sets one property twice", t.keys[i].frame));
    return tracks;
}

int lastKeyFrame(const std::vector<Track>& tracks) {
    int last = 0;
    for (const Track& t : tracks)
        if (!t.keys.empty()) last = std::max(last, t.keys.back().frame);
    return last;
}

void applyNodeKey(Node& node, KeyProp prop, double value, const std::string& picture) {
    switch (prop) {
        case KeyProp::X: node.setPositionX(static_cast<float>(value)); break;
        case KeyProp::Y: node.setPositionY(static_cast<float>(value)); break;
        case KeyProp::ScaleX: node.setScaleX(static_cast<float>(value)); break;
        case KeyProp::ScaleY: node.setScaleY(static_cast<float>(value)); break;
        case KeyProp::Rotation: node.setRotation(static_cast<float>(value)); break;
        case KeyProp::Opacity:
            // Rounded and clamped before the narrowing cast, so 127.6 becomes 128 and nothing
            // wraps around in eight bits.
            node.setOpacity(static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L)));
            break;
        case KeyProp::Visible: node.setVisible(value > 0.5); break;
        case KeyProp::Picture:
            if (auto* s = dynamic_cast<Sprite*>(&node)) setPicture(*s, picture);
            break;
    }
}

}  // namespace eng::data
