#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/base/Math.h"

namespace eng {

class Director;
class Node;

/// The one ratio between design pixels and the physics engine's metres. Chosen so a bubble
/// (radius 29) is about a metre and the fastest fall (2000 px/s) stays well inside what one
/// step may move.
constexpr float PIXELS_PER_METRE = 32.0f;

/// A body's handle. Stays safe to use after the body is gone: every call on a dead id does
/// nothing and reads give zeros.
struct BodyId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a body

    explicit operator bool() const { return generation != 0; }
    bool operator==(const BodyId&) const = default;
};

enum class BodyType { Static, Dynamic };
enum class BodyShape { Circle, Box };

/// Everything a body starts with. Lengths and positions in design pixels (world space, the
/// scene's), speeds in pixels per second, rotation in degrees clockwise like nodes, angular
/// velocity in radians per second counter-clockwise.
struct BodyDef {
    BodyType type = BodyType::Dynamic;
    BodyShape shape = BodyShape::Circle;
    float radius = 0.0f;  ///< circle
    Size size;            ///< box: full width and height
    Vec2 position;
    float rotation = 0.0f;
    float density = 1.0f;
    float restitution = 0.0f;
    float friction = 0.2f;
    /// Above 0: the body's mass in kilograms, whatever the density says (dynamic bodies only).
    float mass = 0.0f;
    /// Two bodies collide when each one's category meets the other's collision mask, and their
    /// contact-begin reaches the handler when each one's category meets the other's test mask.
    std::uint32_t categoryMask = 0xffffffffu;
    std::uint32_t contactTestMask = 0;
    std::uint32_t collisionMask = 0xffffffffu;
    bool rotationEnabled = true;
    /// Above 0: the speed is clamped to this after every step.
    float speedLimit = 0.0f;
    Vec2 velocity;
    float angularVelocity = 0.0f;
};

/// Two bodies whose shapes have just begun to touch. The nodes are null for bodies without one.
struct PhysicsContact {
    BodyId a, b;
    Node* nodeA = nullptr;
    Node* nodeB = nullptr;
};

/// A Box2D world in design pixels. The owner steps it (`step`, the game uses 0.016 s) or lets
/// `update` step it by the tick's dt while automatic stepping is on. A body may be linked to a
/// node: after each step the node is moved and turned to follow the body, and removing the node
/// destroys the body. The contact-begin handler runs inside the step; it answers true to collide
/// or false to let the pair pass through each other for as long as that contact lasts. Any change
/// asked for while the world steps (creating or destroying bodies, setting their state) is queued
/// and made, in order, as soon as the step ends. Owned by the scene that uses it.
class PhysicsWorld {
public:
    using ContactBeginHandler = std::function<bool(const PhysicsContact&)>;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Gravity in pixels per second squared (y up).
    void setGravity(Vec2 gravity);
    Vec2 gravity() const;

    /// Continuous collision (sweeping fast bodies so they cannot tunnel through thin ones) is off
    /// by default: it costs most of a crowded step, and at the game's speed limit (2000 px/s, 32 px
    /// a step) a bubble cannot cross even the thinnest static body in one step.
    void setContinuousCollision(bool on);

    /// With automatic stepping on (the default), `update(dt)` steps the world by dt.
    void setAutoStep(bool on) { m_autoStep = on; }
    bool autoStep() const { return m_autoStep; }
    /// The tick's entry: steps by dt when automatic stepping is on.
    void update(double dt);
    /// Calls `update(1/60)` from the Director's late-update phase of every tick (after update
    /// callbacks and timers). The hook does nothing once this world is gone; `detach` removes it.
    void attach(Director& director);
    /// Removes the hook from the Director given to `attach`, which must still be alive.
    void detach();
    /// Advances the world by `seconds`, then clamps speeds, applies queued changes and moves
    /// linked nodes.
    void step(float seconds);
    /// True while a step runs (inside the contact handler).
    bool isLocked() const { return m_locked; }

    /// Creates a body; while locked it appears when the step ends, but the id is good at once.
    BodyId createBody(const BodyDef& def);
    /// Creates a body linked to `node` (see `linkNode`).
    BodyId createBody(const BodyDef& def, Node* node);
    /// Destroys a body (queued while locked). Its node stays where it is.
    void destroyBody(BodyId id);
    /// Links a body to a node: the node follows the body, removing the node destroys the body.
    /// The node must be owned by a shared_ptr. Null unlinks.
    void linkNode(BodyId id, Node* node);
    /// The live node linked to the body, or null.
    Node* nodeOf(BodyId id) const;
    /// The body linked to a node, or an empty id.
    BodyId bodyOf(const Node* node) const;
    /// Whether the id names a body that exists (or is queued to).
    bool isAlive(BodyId id) const;
    /// Bodies alive, queued creations included.
    std::size_t bodyCount() const;

    /// The handler for contact-begin events (see the class comment). None: every allowed
    /// contact collides.
    void setContactBeginHandler(ContactBeginHandler handler) { m_onContactBegin = std::move(handler); }

    Vec2 position(BodyId id) const;
    void setPosition(BodyId id, Vec2 position);
    /// Degrees, clockwise positive.
    float rotation(BodyId id) const;
    Vec2 velocity(BodyId id) const;
    void setVelocity(BodyId id, Vec2 velocity);
    float angularVelocity(BodyId id) const;
    void setAngularVelocity(BodyId id, float radiansPerSecond);
    /// Applies a force (kilograms times pixels per second squared) at the centre for the next step.
    void applyForce(BodyId id, Vec2 force);
    /// Changes the velocity at once by impulse / mass (impulse in kilogram pixels per second).
    void applyImpulse(BodyId id, Vec2 impulse);
    float mass(BodyId id) const;
    void setMass(BodyId id, float kilograms);
    void setDensity(BodyId id, float density);
    void setRestitution(BodyId id, float restitution);
    void setFriction(BodyId id, float friction);
    void setMasks(BodyId id, std::uint32_t category, std::uint32_t contactTest, std::uint32_t collision);
    void setRotationEnabled(BodyId id, bool on);
    void setSpeedLimit(BodyId id, float pixelsPerSecond);
    bool isDynamic(BodyId id) const;
    void setDynamic(BodyId id, bool dynamic);

private:
    struct Impl;
    friend struct Impl;
    std::unique_ptr<Impl> m_impl;
    ContactBeginHandler m_onContactBegin;
    Director* m_director = nullptr;
    int m_tickHook = -1;
    bool m_autoStep = true;
    bool m_locked = false;
};

}  // namespace eng
