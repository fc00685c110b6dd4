/*
 * Supplies one fixed list of animation names and feeds it to a registry in order, loading most
 * sprite sheets right away.
 */
#include "app/levelAnimations.h"

#include "engine/anim/AnimationRegistry.h"

const std::vector<std::string>& levelAnimationNames() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const std::vector<std::string> names = {
        "bubble",      "bubble_8",     "bubble_9",      "bubble_8_1",     "bubble_11",      "bubble_11_1",       "bubble_12",
        "bubble_14",   "bubble_14_1",  "bubble_14_2",   "bubble_16",      "bubble_17",      "star",              "gril1",
        "Cancer",      "chickenball",  "dogball",       "eagle",          "Ophiuchusball",  "Lightningball",     "explode",
        "levin",       "top_star",     "top_star_end",  "top_line",       "bubble_magic_wand", "fountain_spray", "bubble_rainbow",
        "bubble_lava", "appear",       "bubble_ice_lion", "rainbow",      "goal_star",      "fairy",             "meteor"};
    return names;
}

bool registerLevelAnimations(eng::anim::AnimationRegistry& registry, std::string* error) {
    bool ok = true;
    for (const std::string& name : levelAnimationNames()) {
        std::string why;
        // A failed add skips the sheet load for that name but not the names after it. `ok` is
        // still true only at the first failure, so `error` keeps that message and later ones are
        // dropped.
        if (!registry.add(name, &why)) {
            if (ok && error) *error = why;
            ok = false;
            continue;
        }
        if (name == "Cancer" || name == "bubble_magic_wand" || name == "bubble_ice_lion") continue;
        if (auto desc = registry.find(name)) registry.loadSheet(*desc);
    }
    return ok;
}
