#pragma once
#include <string>
#include <vector>

namespace eng::anim {
class AnimationRegistry;
}

/// The animations a level scene registers when it builds its board, in registration order
/// (the bubbles, the heroine, the animals, the boss and god, and the effects).
const std::vector<std::string>& levelAnimationNames();

/// Registers every level animation by name. Each but "Cancer", "bubble_magic_wand" and
/// "bubble_ice_lion" also loads its sprite sheet ("<name>0") at once; those three load theirs
/// when first made. False, with the first failure in `error`, when a file is missing or bad;
/// the others are still registered.
bool registerLevelAnimations(eng::anim::AnimationRegistry& registry, std::string* error = nullptr);
