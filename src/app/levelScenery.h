#pragma once
#include "engine/anim/Armature.h"
#include "engine/base/Random.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace eng {
class FileUtils;
namespace ui {
class LayoutOwner;
}
}  // namespace eng

/// What every level screen draws beneath and beside the board, the same on the map levels'
/// `MainScene` and the host level scene's bottom HUD (`mainBottomLayer`): the background
/// picture and its meteor, the five pocket score labels, the heroine and the zodiac pet.
/// One set of rules for both, so the two level screens never drift apart.
namespace levelScenery {

/// Score of each pocket, left to right.
inline constexpr std::array<int, 5> POCKET_SCORES{100, 500, 1000, 500, 100};

/// Where a pocket label stands: x from the left edge of the 640-wide design area, y from the
/// bottom of the design screen, and its scale.
struct pocketLabelPlace {
    float x;
    float y;
    float scale;
};
inline constexpr std::array<pocketLabelPlace, 5> POCKET_LABELS{{
    {67, 87, 0.6f}, {202, 90, 0.65f}, {322, 90, 0.7f}, {445, 90, 0.65f}, {577, 87, 0.6f}}};

/// The corner of the design rectangle (640 x 1136) centred on the visible centre: the level
/// screens' layouts and the shooter are authored in that rectangle, wherever the screen's
/// edges fall.
eng::Vec2 designOrigin(eng::Vec2 visibleCentre);

/// The score of pocket `pocket` (1..5): doubled during fever; 0 outside 1..5.
int pocketScore(int pocket, bool fever);

/// The background picture of number n: "sence_0<n>.jpg" when that file can be found, else
/// "sence_01.jpg".
std::string backgroundPicture(const eng::FileUtils& files, int n);

/// The pet animation of a sign (`constell`, 1 "Aries" .. 12 "Pisces"); nothing for a player
/// who has not chosen a sign, or a number outside 1..12.
std::optional<std::string> petAnimation(std::optional<int> sign);

/// The heroine "gril1" playing "stand" at (centre x - 180, centre y - 260), scale 0.8, added
/// to `parent` at z. After each loop of "hit" she stands again.
std::shared_ptr<eng::anim::Armature> addHeroine(eng::anim::AnimationRegistry& animations, eng::Node& parent,
                                                eng::Vec2 visibleCentre, int z);

/// The zodiac pet of `sign` playing "stand", in the place of the scene layout's node `pet`:
/// added to that node's parent at its position moved 20 down, scale 0.8, and the place marker
/// hidden. After "hit" completes it stands again. No sign: no pet (null) and the marker stays,
/// so the player sees where a chosen sign's pet will stand.
std::shared_ptr<eng::anim::Armature> addPet(eng::anim::AnimationRegistry& animations, eng::ui::LayoutOwner& sceneLayout,
                                            std::optional<int> sign);

/// The score bar `bar_grade` of the bar layouts (the map levels' bar and the HUD's): 234 x 38
/// when full, shown cut from its left edge. The picture is a frame of a sheet, so the cut starts
/// at the frame's own corner, never at the sheet's.
class scoreBarCut {
public:
    static constexpr float WIDTH = 234;
    static constexpr float HEIGHT = 38;

    /// Takes the bar as the layout loaded it (its whole frame); null leaves nothing to cut.
    void attach(eng::Sprite* bar);
    /// Shows `fraction` (clamped to 0..1) of the bar; answers the width shown.
    float fill(double fraction);

private:
    eng::NodeRef<eng::Sprite> m_bar;
    eng::Vec2 m_corner;
};

/// The meteor of the first background: the animation "meteor" crossing the sky at a random
/// place, then hiding for 4 to 7 seconds and crossing again somewhere else, for as long as it
/// lives. Its draws come from its own random source, seeded by its owner.
class meteorEffect : public eng::Node {
public:
    /// A meteor over a screen whose visible centre is `visibleCentre`; it starts at once.
    /// Its animation comes from `animations`.
    static std::shared_ptr<meteorEffect> create(eng::anim::AnimationRegistry& animations, eng::Vec2 visibleCentre,
                                                std::uint64_t seed);

    meteorEffect(eng::anim::AnimationRegistry& animations, eng::Vec2 visibleCentre, std::uint64_t seed);
    /// The animation (for tests).
    eng::anim::Armature* armature() const { return m_meteor.get(); }

private:
    void again();
    eng::Vec2 m_centre;
    eng::Random m_random;
    eng::NodeRef<eng::anim::Armature> m_meteor;
};

}  // namespace levelScenery
