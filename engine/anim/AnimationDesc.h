#pragma once
#include "engine/data/JsonReader.h"
#include "engine/data/Keyframes.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::anim {

/// One bone of an animation: a picture with a set-up pose, drawn in bone order, optionally
/// under a parent bone.
struct BoneDesc {
    std::string name;
    std::string parent;   ///< empty: directly under the armature
    std::string picture;  ///< sprite frame name (from the animation's sheet) or file; empty: no picture
    double x = 0, y = 0;
    double anchorX = 0.5, anchorY = 0.5;
    double scaleX = 1, scaleY = 1;
    double rotation = 0;  ///< degrees, clockwise
    int opacity = 255;
    bool visible = true;
    int z = 0;
};

/// A named movement: per-bone key tracks over `duration` frames (60 per second).
struct MovementDesc {
    std::string name;
    int duration = 1;
    bool loop = false;
    std::map<std::string, std::vector<data::Track>> bones;  ///< bone name -> tracks
};

/// A whole animation file.
struct AnimationDesc {
    std::string name;
    std::string file;
    std::string sheet;  ///< sprite sheet base name, the animation name + "0" unless given
    std::vector<BoneDesc> bones;
    std::vector<MovementDesc> movements;  ///< file order; the first is the rewind target

    const MovementDesc* movement(std::string_view name) const;
    int boneIndex(std::string_view name) const;
};

struct AnimationParse {
    std::optional<AnimationDesc> animation;
    std::optional<data::FormatError> error;
    explicit operator bool() const { return animation.has_value(); }
};

/// Reads animation JSON text for the animation `name`; `file` names it in error messages.
AnimationParse parseAnimation(std::string_view text, std::string name, std::string file);

}  // namespace eng::anim
