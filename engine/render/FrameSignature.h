#pragma once
#include <cstdint>

#include "engine/base/Math.h"

namespace eng {

class Scene;

/// A fingerprint of everything a renderer would draw for a scene: each drawn node's kind, world
/// transform, cascaded colour and opacity, size and own picture or text, in draw order. Two equal
/// signatures draw the same picture, so the window loop presents a frame only when the signature
/// moved. Whatever changed the picture (a property, an action, an animation, a timeline, a text,
/// a touch) shows up here without any of them having to report it. Running particle effects
/// change it every tick.
std::uint64_t frameSignature(const Scene& scene, Size visible);

}  // namespace eng
