#pragma once
#include "engine/anim/AnimationDesc.h"
#include "engine/anim/AnimationRegistry.h"
#include "engine/anim/MovementClock.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class AnimationStep;
class Director;
}  // namespace eng

namespace eng::anim {

class Armature;

/// The movement player of one armature: what plays, and the movement events.
class ArmatureAnimation {
public:
    using EventFn = std::function<void(Armature&, MovementEventType, const std::string& movement)>;

    explicit ArmatureAnimation(Armature& owner) : m_owner(owner) {}
    ArmatureAnimation(const ArmatureAnimation&) = delete;
    ArmatureAnimation& operator=(const ArmatureAnimation&) = delete;

    /// Plays a movement from its first frame (restarting it when it already plays). An
    /// unknown movement logs once and reports loop complete and complete on the next tick.
    void play(const std::string& movement);
    /// Holds the current frame and events.
    void pause();
    void resume();
    /// Shows the first frame of the first movement and stops, without events.
    void rewind();
    bool isPlaying() const { return m_clock.isPlaying(); }
    bool isPaused() const { return m_clock.isPaused(); }
    /// The movement playing or played last.
    const std::string& getCurrentMovementID() const { return m_clock.movement(); }
    int getCurrentFrame() const { return m_clock.frame(); }
    /// Replaces the movement event callback (start, loop complete, complete).
    void setMovementEventCallFunc(EventFn fn) { m_onEvent = std::move(fn); }

    /// One tick (the animation step calls it).
    void tick();

private:
    Armature& m_owner;
    MovementClock m_clock;
    const MovementDesc* m_movement = nullptr;
    EventFn m_onEvent;
};

/// A node showing a registered animation: one child per bone (a sprite, nested under its
/// parent bone), posed by the playing movement in the tick's animation step while the
/// armature is in the running scene and not paused. Other nodes may be added as children, or
/// to a bone with attachToBone, and move with it.
class Armature : public Node {
public:
    /// Use create(); public for make_shared.
    Armature(std::shared_ptr<const AnimationDesc> desc = nullptr, std::string name = {});

    /// A new armature of an animation registered with `registry` (its sprite sheet is loaded
    /// first). An unregistered name logs once and gives an empty armature whose every movement
    /// is unknown. It is stepped by the current Director (none: it stays still).
    static std::shared_ptr<Armature> create(const std::string& name, AnimationRegistry& registry);
    /// The same from `director`'s registry, stepped by it.
    static std::shared_ptr<Armature> create(const std::string& name, Director& director);
    /// The same from the current Director; without a Director, an empty armature.
    static std::shared_ptr<Armature> create(const std::string& name);

    ArmatureAnimation& getAnimation() { return m_animation; }
    /// Shorthand for getAnimation().play(movement).
    void play(const std::string& movement) { m_animation.play(movement); }
    const std::string& getAnimationName() const { return m_animationName; }
    const AnimationDesc* getDesc() const { return m_desc.get(); }

    /// The node of a bone, or nullptr.
    Sprite* getBone(const std::string& bone) const;
    /// Adds a node under a bone (or under the armature when there is no such bone).
    void attachToBone(const std::string& bone, const std::shared_ptr<Node>& child, int z = 0);

private:
    friend class ArmatureAnimation;
    void buildBones();
    void setupPose();
    void pose(const MovementDesc& movement, int frame);

    std::shared_ptr<const AnimationDesc> m_desc;
    std::string m_animationName;
    std::vector<std::shared_ptr<Sprite>> m_bones;
    ArmatureAnimation m_animation{*this};
    static std::shared_ptr<Armature> make(const std::string& name, AnimationRegistry& registry, AnimationStep* step);

    AnimationRegistry* m_registry = nullptr;
    std::weak_ptr<const void> m_registryLife;  // m_registry is asked only while this lasts
};

}  // namespace eng::anim
