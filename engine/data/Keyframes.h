#pragma once
#include "engine/data/JsonReader.h"

#include <string>
#include <vector>

namespace eng {
class Node;
}

namespace eng::data {

/// Easing of the segment that starts at a key (towards the next key).
enum class Ease { Linear, SineIn, SineOut, SineInOut };

/// The node properties a key can set. Visible and Picture step; the others are interpolated.
enum class KeyProp { X, Y, ScaleX, ScaleY, Rotation, Opacity, Visible, Picture };

/// One key of one property, at a whole frame (one frame = one 60 Hz tick).
struct Key {
    int frame = 0;
    double value = 0;     ///< number, or 0/1 for Visible
    std::string picture;  ///< for Picture: sprite frame or file name
    Ease ease = Ease::Linear;
};

/// The keys of one property of one node, in ascending frame order without repeats.
struct Track {
    KeyProp prop = KeyProp::X;
    std::vector<Key> keys;
};

/// Applies an easing curve to t in [0, 1].
double applyEase(Ease ease, double t);

/// The value of a numeric track at a frame: eased between keys, held before the first and
/// after the last key.
double sampleNumber(const Track& track, double frame);

/// The key in force at a frame for a stepping track: the last key at or before the frame, or
/// the first key before it starts.
const Key& sampleStep(const Track& track, double frame);

/// Reads a list of keys such as [{"frame": 0, "pos": [0, 0], "scale": 1}, ...] into one track
/// per property. Frames must rise strictly and stay within [0, lastFrame].
std::vector<Track> readKeyList(const JsonIn& keys, int lastFrame);

/// The frame of the last key over all tracks (0 when there are none).
int lastKeyFrame(const std::vector<Track>& tracks);

/// Sets one keyed property on a node; Picture changes a sprite's picture (other nodes ignore it).
void applyNodeKey(Node& node, KeyProp prop, double value, const std::string& picture);

}  // namespace eng::data

// Layouts and screens have long spelt these as eng::ui names.
namespace eng::ui {
using namespace eng::data;
}  // namespace eng::ui
