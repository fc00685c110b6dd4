/*
 * Places the decorations shared by the level screens and works out their scores, names and
 * positions. Both figures follow one path: the animation is added to the registry, the armature is
 * created from it, a movement callback is set, and "stand" starts before the figure joins the
 * scene. The score bar needs attach before fill, since fill reuses the corner that attach
 * remembers. The meteor drives itself: the end of a loop calls again(), which hides it and sets a
 * timer that plays it once more.
 */
#include "app/levelScenery.h"

#include "config.h"

#include "app/zodiac.h"
#include "engine/anim/AnimationRegistry.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/LayoutOwner.h"

#include <algorithm>

using eng::anim::Armature;
using eng::anim::MovementEventType;

namespace levelScenery {

namespace {
constexpr float FIGURE_SCALE = 0.8f;
constexpr float PET_DROP = 20;
}  // namespace

// With the 640 x 1136 design, a visible centre of (400, 600) gives the corner (80, 32).
eng::Vec2 designOrigin(eng::Vec2 visibleCentre) {
    return {visibleCentre.x - CONFIG_DESIGN_SIZE.width / 2, visibleCentre.y - CONFIG_DESIGN_SIZE.height / 2};
}

int pocketScore(int pocket, bool fever) {
    // The range is checked before the subtraction below, so the index stays within 0..4. Pocket 3
    // reads index 2, which is 1000, or 2000 in fever.
    if (pocket < 1 || pocket > 5) return 0;
    return POCKET_SCORES[static_cast<std::size_t>(pocket - 1)] * (fever ? 2 : 1);
}

std::string backgroundPicture(const eng::FileUtils& files, int n) {
    const std::string picture = "sence_0" + std::to_string(n) + ".jpg";
    return files.exists(picture) ? picture : "sence_01.jpg";
}

std::optional<std::string> petAnimation(std::optional<int> sign) {
    if (!sign) return std::nullopt;
    const std::string_view name = constellName(*sign);
    // An empty name becomes "no pet" here, so addPet stops before it hides the marker or loads an
    // animation.
    if (name.empty()) return std::nullopt;
    return std::string(name);
}

std::shared_ptr<Armature> addHeroine(eng::anim::AnimationRegistry& animations, eng::Node& parent, eng::Vec2 centre, int z) {
    animations.add("gril1");
    auto role = Armature::create("gril1", animations);
    role->setPosition({centre.x - 180, centre.y - 260});
    role->setScale(FIGURE_SCALE);
    role->getAnimation().setMovementEventCallFunc([](Armature& self, MovementEventType t, const std::string& movement) {
        // The name test matters because "stand" reports its loops here too, and those must not
        // restart it.
        if (t == MovementEventType::LoopComplete && movement == "hit") self.play("stand");
    });
    role->play("stand");
    parent.addChild(role, z);
    return role;
}

std::shared_ptr<Armature> addPet(eng::anim::AnimationRegistry& animations, eng::ui::LayoutOwner& sceneLayout,
                                std::optional<int> sign) {
    const std::optional<std::string> name = petAnimation(sign);
    if (!name) return nullptr;
    eng::Node& place = sceneLayout.node("pet");
    eng::Node* parent = place.getParent();
    if (!parent) return nullptr;  // the layout lacks its place (logged by the lookup)
    // The marker is hidden only after both early returns, so it stays visible whenever no pet
    // takes its place.
    place.setVisible(false);
    animations.add(*name);
    auto pet = Armature::create(*name, animations);
    pet->setPosition({place.getPosition().x, place.getPosition().y - PET_DROP});
    pet->setScale(FIGURE_SCALE);
    pet->getAnimation().setMovementEventCallFunc([](Armature& self, MovementEventType t, const std::string& movement) {
        if (t == MovementEventType::Complete && movement == "hit") self.play("stand");
    });
    pet->play("stand");
    parent->addChild(pet, place.getLocalZOrder());
    return pet;
}

void scoreBarCut::attach(eng::Sprite* bar) {
    m_bar = bar;
    // Only the corner is kept, because fill supplies the size. With a null bar the old corner
    // remains, but fill then has nothing to cut.
    if (bar) m_corner = bar->getTextureRect().origin;
}

float scoreBarCut::fill(double fraction) {
    // A fraction of 0.5 gives a width of 117, and 1.7 is clamped to the full 234. The width is
    // returned even when no bar is attached.
    const float width = WIDTH * static_cast<float>(std::clamp(fraction, 0.0, 1.0));
    if (eng::Sprite* bar = m_bar.get()) bar->setTextureRect({m_corner, {width, HEIGHT}});
    return width;
}

std::shared_ptr<meteorEffect> meteorEffect::create(eng::anim::AnimationRegistry& animations, eng::Vec2 visibleCentre,
                                                   std::uint64_t seed) {
    return std::make_shared<meteorEffect>(animations, visibleCentre, seed);
}

meteorEffect::meteorEffect(eng::anim::AnimationRegistry& animations, eng::Vec2 visibleCentre, std::uint64_t seed)
    : m_centre(visibleCentre), m_random(seed) {
    animations.add("meteor");
    auto m = Armature::create("meteor", animations);
    // Braces evaluate x before y, so the draws come in a fixed order and a seed repeats its
    // places.
    m->setPosition({m_centre.x + 290 - static_cast<float>(m_random.random(580)),
                    700.0f + static_cast<float>(m_random.random(250))});
    m->getAnimation().setMovementEventCallFunc([this](Armature&, MovementEventType t, const std::string&) {
        if (t == MovementEventType::LoopComplete) again();
    });
    addChild(m);
    m->play("meteor");
    m_meteor = m;
}

void meteorEffect::again() {
    Armature* m = m_meteor.get();
    if (!m) return;
    m->getAnimation().rewind();
    m->setVisible(false);
    // Later crossings draw their height from a base of 600, while the first one uses 700.
    m->setPosition({m_centre.x + 290 - static_cast<float>(m_random.random(580)),
                    600.0f + static_cast<float>(m_random.random(250))});
    const double wait = 3 + m_random.random(4);
    scheduleOnce("meteor", [this](double) {
        // The meteor is looked up again because it may have gone during the wait.
        if (Armature* a = m_meteor.get()) {
            a->setVisible(true);
            a->play("meteor");
        }
    }, wait);
}

}  // namespace levelScenery
