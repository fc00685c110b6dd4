/*
 * Wraps a Box2D world so that callers work in pixels, degrees of rotation and BodyId handles, and
 * keeps linked nodes in place with their bodies. Each body has a slot from creation on, even while
 * its Box2D body is still waiting to be made. Box2D must not be restructured during a step, so
 * such changes asked for while m_locked is set go into a queue. step() runs the solver, then that
 * queue in order, then copies positions and angles to the nodes. Handles carry a generation, so
 * one kept after its body was released finds nothing.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <cmath>
#include <exception>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace eng {
namespace {

constexpr float DEGREES_PER_RADIAN = 57.29577951308232f;
constexpr int VELOCITY_ITERATIONS = 8;
constexpr int POSITION_ITERATIONS = 3;

b2Vec2 toMetres(Vec2 pixels) { return {pixels.x / PIXELS_PER_METRE, pixels.y / PIXELS_PER_METRE}; }
Vec2 toPixels(const b2Vec2& metres) { return {metres.x * PIXELS_PER_METRE, metres.y * PIXELS_PER_METRE}; }

}  // namespace

// Box2D calls this object back as contact listener and filter during Step(). Bodies and fixtures
// carry a slot index and not a pointer, since the vector may move its slots when it grows.
struct PhysicsWorld::Impl : b2ContactListener, b2ContactFilter {
    struct Slot {
        std::uint32_t generation = 1;
        bool alive = false;   // created and not yet destroyed (from the caller's view)
        bool dying = false;   // destroyed while locked; the Box2D body goes when the step ends
        b2Body* body = nullptr;  // null while the creation is queued
        BodyDef def;             // the start state, and the mass override
        NodeRef<Node> node;
        // Kept beside node because the byNode entry must still be found by address after the node
        // is gone.
        const Node* nodeKey = nullptr;
        int cleanupHook = -1;
    };

    PhysicsWorld& owner;
    b2World world{b2Vec2(0.0f, 0.0f)};
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::unordered_map<const Node*, BodyId> byNode;
    std::vector<std::function<void()>> queued;
    std::unordered_set<b2Contact*> passThrough;
    std::shared_ptr<int> token = std::make_shared<int>(0);  // watched by node cleanup hooks

    explicit Impl(PhysicsWorld& world_) : owner(world_) {
        world.SetContactListener(this);
        world.SetContactFilter(this);
        // Forces are cleared after each step, so applyForce() has to be called again for a lasting
        // push.
        world.SetAutoClearForces(true);
        world.SetContinuousPhysics(false);
    }

    Slot* find(BodyId id) {
        // A dying slot still counts as alive here and is returned; callers for which that matters
        // check dying themselves.
        if (!id || id.index >= slots.size()) return nullptr;
        Slot& slot = slots[id.index];
        return slot.generation == id.generation && slot.alive ? &slot : nullptr;
    }
    const Slot* find(BodyId id) const { return const_cast<Impl*>(this)->find(id); }

    BodyId idOf(b2Fixture* fixture) const {
        auto index = static_cast<std::uint32_t>(fixture->GetUserData().pointer);
        return {index, slots[index].generation};
    }

    // ---- contacts ------------------------------------------------------------------------

    static bool collides(const BodyDef& a, const BodyDef& b) {
        // Both directions must agree. With a in category 1 colliding with 2, and b in category 2
        // colliding with 3, 1 & 3 and 2 & 2 are both non-zero; if b collided with 2 only, 1 & 2
        // would be 0 and the two would pass.
        return (a.categoryMask & b.collisionMask) && (b.categoryMask & a.collisionMask);
    }
    static bool notifies(const BodyDef& a, const BodyDef& b) {
        return (a.categoryMask & b.contactTestMask) && (b.categoryMask & a.contactTestMask);
    }

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        const BodyDef& a = slots[fa->GetUserData().pointer].def;
        const BodyDef& b = slots[fb->GetUserData().pointer].def;
        // A pair that only notifies must also get a contact, or BeginContact would never hear of
        // it; it is then let through there.
        return collides(a, b) || notifies(a, b);
    }

    void BeginContact(b2Contact* contact) override {
        BodyId a = idOf(contact->GetFixtureA());
        BodyId b = idOf(contact->GetFixtureB());
        Slot& sa = slots[a.index];
        Slot& sb = slots[b.index];
        bool collide = collides(sa.def, sb.def);
        // A body destroyed earlier in this step takes no part in anything.
        if (sa.dying || sb.dying) collide = false;
        else if (notifies(sa.def, sb.def) && owner.m_onContactBegin) {
            PhysicsContact event{a, b, sa.node.get(), sb.node.get()};
            try {
                // The handler stands left of && so that it is called even when the masks already
                // say no; it can refuse a collision but not force one. An exception must not
                // escape through Step(), as m_locked would stay set and later steps would be
                // ignored.
                collide = owner.m_onContactBegin(event) && collide;
            } catch (const std::exception& error) {
                log("physics: the contact handler threw: {}", error.what());
            } catch (...) {
                log("physics: the contact handler threw");
            }
        }
        if (!collide) passThrough.insert(contact);
    }

    void EndContact(b2Contact* contact) override { passThrough.erase(contact); }

    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        // Box2D re-enables every contact each step, so the answer is applied again each step.
        if (passThrough.count(contact)) contact->SetEnabled(false);
    }

    // ---- bodies --------------------------------------------------------------------------

    void applyMassOverride(Slot& slot) {
        // A mass of zero or less means no override, so the mass from shape and density stands.
        // Otherwise the inertia grows in proportion: mass 2 with inertia 4, overridden to 6,
        // scales by 3 to inertia 12.
        if (slot.def.mass <= 0.0f || slot.body->GetType() != b2_dynamicBody) return;
        b2MassData data;
        slot.body->GetMassData(&data);
        float scale = data.mass > 0.0f ? slot.def.mass / data.mass : 1.0f;
        data.mass = slot.def.mass;
        data.I *= scale;
        slot.body->SetMassData(&data);
    }

    // Builds the Box2D body and its single fixture from the slot's def. It must run outside a
    // step, which is why createBody() queues it when locked.
    void materialise(std::uint32_t index) {
        Slot& slot = slots[index];
        const BodyDef& def = slot.def;
        b2BodyDef bodyDef;
        bodyDef.type = def.type == BodyType::Dynamic ? b2_dynamicBody : b2_staticBody;
        bodyDef.position = toMetres(def.position);
        // Rotation is negated both here and when read back, so positive degrees turn the opposite
        // way to Box2D's positive angles.
        bodyDef.angle = -def.rotation / DEGREES_PER_RADIAN;
        bodyDef.linearVelocity = toMetres(def.velocity);
        // A body that may not turn does not spin either: Box2D would keep integrating the angle.
        bodyDef.angularVelocity = def.rotationEnabled ? def.angularVelocity : 0.0f;
        bodyDef.fixedRotation = !def.rotationEnabled;
        bodyDef.userData.pointer = index;
        slot.body = world.CreateBody(&bodyDef);

        b2CircleShape circle;
        b2PolygonShape box;
        b2FixtureDef fixture;
        if (def.shape == BodyShape::Circle) {
            // The minimum of half a pixel, like the one-pixel box sides below, keeps a zero or
            // negative size from giving a shape without area.
            circle.m_radius = std::max(def.radius, 0.5f) / PIXELS_PER_METRE;
            fixture.shape = &circle;
        } else {
            box.SetAsBox(std::max(def.size.width, 1.0f) * 0.5f / PIXELS_PER_METRE,
                         std::max(def.size.height, 1.0f) * 0.5f / PIXELS_PER_METRE);
            fixture.shape = &box;
        }
        fixture.density = def.density;
        fixture.restitution = def.restitution;
        fixture.friction = def.friction;
        fixture.userData.pointer = index;
        slot.body->CreateFixture(&fixture);
        applyMassOverride(slot);
    }

    BodyId allocate(const BodyDef& def) {
        std::uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots.size());
            slots.emplace_back();
        }
        Slot& slot = slots[index];
        slot.alive = true;
        slot.dying = false;
        slot.def = def;
        return {index, slot.generation};
    }

    void unlink(Slot& slot, bool fromNode) {
        if (slot.nodeKey) byNode.erase(slot.nodeKey);
        // With fromNode set the node is running its hooks or is gone, so its hook list is left
        // alone.
        if (!fromNode && slot.cleanupHook >= 0) {
            if (Node* node = slot.node.get()) node->removeCleanupHook(slot.cleanupHook);
        }
        slot.node.reset();
        slot.nodeKey = nullptr;
        slot.cleanupHook = -1;
    }

    // Frees the slot for good; the world must not be stepping.
    void release(std::uint32_t index) {
        Slot& slot = slots[index];
        if (slot.body) world.DestroyBody(slot.body);
        slot.body = nullptr;
        slot.alive = false;
        slot.dying = false;
        // Makes existing handles to this slot stale; zero is skipped when the counter wraps round.
        ++slot.generation;
        if (slot.generation == 0) slot.generation = 1;
        freeSlots.push_back(index);
    }

    void destroy(BodyId id, bool fromNode) {
        Slot* slot = find(id);
        if (!slot || slot->dying) return;
        // Unlinking happens at once even in a step, so bodyOf() and nodeOf() forget the pair
        // before the Box2D body goes.
        unlink(*slot, fromNode);
        if (owner.m_locked) {
            slot->dying = true;
            queued.push_back([this, id] {
                if (id.index < slots.size() && slots[id.index].generation == id.generation) release(id.index);
            });
            return;
        }
        release(id.index);
    }

    // Runs a change on a live Box2D body now, or when the step ends.
    template <class F>
    void change(BodyId id, F fn) {
        Slot* slot = find(id);
        if (!slot || slot->dying) return;
        if (!owner.m_locked && slot->body) {
            fn(*slot);
            return;
        }
        // The handle is looked up again when the queue runs: the slot may have moved, or its body
        // may have been destroyed, in which case the change is dropped. A body created in the same
        // step is made first, because its creation was queued earlier.
        queued.push_back([this, id, fn] {
            if (Slot* later = find(id); later && later->body && !later->dying) fn(*later);
        });
    }

    void runQueued() {
        while (!queued.empty()) {
            // Swapped out first, so that work queued by a running callback goes into a fresh list
            // and not the one being walked; the loop then picks it up.
            std::vector<std::function<void()>> batch;
            batch.swap(queued);
            for (auto& fn : batch) fn();
        }
    }

    void dropOrphans() {
        for (std::uint32_t i = 0; i < slots.size(); ++i) {
            Slot& slot = slots[i];
            // Catches bodies whose node went away without its cleanup hook having destroyed them;
            // the node is gone, so fromNode is true.
            if (slot.alive && !slot.dying && slot.nodeKey && !slot.node) destroy({i, slot.generation}, true);
        }
    }

    void afterStep() {
        for (Slot& slot : slots) {
            if (!slot.alive || slot.dying || !slot.body || slot.body->GetType() == b2_staticBody) continue;
            if (slot.def.speedLimit > 0.0f) {
                b2Vec2 v = slot.body->GetLinearVelocity();
                float limit = slot.def.speedLimit / PIXELS_PER_METRE;
                float speed = v.Length();
                // Scales the vector and keeps its direction: velocity (6, 8) has length 10, so a
                // limit of 5 gives (3, 4).
                if (speed > limit) slot.body->SetLinearVelocity((limit / speed) * v);
            }
            if (Node* node = slot.node.get()) {
                Vec2 world = toPixels(slot.body->GetPosition());
                Node* parent = node->getParent();
                node->setPosition(parent ? parent->convertToNodeSpace(world) : world);
                node->setRotation(-slot.body->GetAngle() * DEGREES_PER_RADIAN);
            }
        }
    }
};

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() {
    for (auto& slot : m_impl->slots) {
        // Takes the cleanup hooks off nodes that outlive the world.
        if (slot.alive) m_impl->unlink(slot, false);
    }
}

void PhysicsWorld::setGravity(Vec2 gravity) { m_impl->world.SetGravity(toMetres(gravity)); }

Vec2 PhysicsWorld::gravity() const { return toPixels(m_impl->world.GetGravity()); }

void PhysicsWorld::setContinuousCollision(bool on) { m_impl->world.SetContinuousPhysics(on); }

void PhysicsWorld::update(double dt) {
    if (m_autoStep) step(static_cast<float>(dt));
}

void PhysicsWorld::attach(Director& director) {
    // A world hangs on one director at most; attaching again first removes the earlier hook.
    detach();
    m_director = &director;
    std::weak_ptr<int> alive = m_impl->token;
    m_tickHook = director.addTickHook(TickPhase::LateUpdate, [this, alive] {
        // The token dies with the Impl, so a hook that outlasts the world does nothing instead of
        // using a dangling this.
        if (alive.lock()) update(Director::FRAME_DT);
    });
}

void PhysicsWorld::detach() {
    if (m_director && m_tickHook >= 0) m_director->removeTickHook(m_tickHook);
    m_director = nullptr;
    m_tickHook = -1;
}

void PhysicsWorld::step(float seconds) {
    if (m_locked) {
        log("physics: step() called from inside a step; ignored");
        return;
    }
    // Orphans go before the solver runs, so that a dead node's body takes no part, and again after
    // it, since a contact handler may have let nodes die.
    m_impl->dropOrphans();
    m_locked = true;
    m_impl->world.Step(seconds, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    m_locked = false;
    m_impl->runQueued();
    m_impl->dropOrphans();
    m_impl->runQueued();
    // Comes last, so nodes follow positions and links as the queued changes left them.
    m_impl->afterStep();
}

BodyId PhysicsWorld::createBody(const BodyDef& def) { return createBody(def, nullptr); }

BodyId PhysicsWorld::createBody(const BodyDef& def, Node* node) {
    BodyId id = m_impl->allocate(def);
    if (m_locked) {
        m_impl->queued.push_back([impl = m_impl.get(), id] {
            // The handle is valid at once; a body destroyed before the step ends is never made in
            // Box2D.
            if (Impl::Slot* slot = impl->find(id); slot && !slot->dying) impl->materialise(id.index);
        });
    } else {
        m_impl->materialise(id.index);
    }
    if (node) linkNode(id, node);
    return id;
}

void PhysicsWorld::destroyBody(BodyId id) { m_impl->destroy(id, false); }

void PhysicsWorld::linkNode(BodyId id, Node* node) {
    Impl::Slot* slot = m_impl->find(id);
    if (!slot || slot->dying) return;
    // The old link goes first, so a null or unowned node leaves the body without any.
    m_impl->unlink(*slot, false);
    if (!node) return;
    NodeRef<Node> ref(node);
    if (!ref) {
        log("physics: a body can only follow a node owned by a shared_ptr");
        return;
    }
    if (BodyId previous = bodyOf(node)) {
        // A node follows one body at a time. The earlier one lives on but loses its link, and this
        // has to happen before byNode is written, since unlink() erases that entry.
        if (Impl::Slot* other = m_impl->find(previous)) m_impl->unlink(*other, false);
    }
    slot->node = ref;
    slot->nodeKey = node;
    m_impl->byNode[node] = id;
    std::weak_ptr<int> alive = m_impl->token;
    slot->cleanupHook = node->addCleanupHook([this, alive, id] {
        if (alive.lock()) m_impl->destroy(id, true);
    });
}

Node* PhysicsWorld::nodeOf(BodyId id) const {
    const Impl::Slot* slot = m_impl->find(id);
    return slot && !slot->dying ? slot->node.get() : nullptr;
}

BodyId PhysicsWorld::bodyOf(const Node* node) const {
    auto it = m_impl->byNode.find(node);
    return it == m_impl->byNode.end() ? BodyId{} : it->second;
}

bool PhysicsWorld::isAlive(BodyId id) const {
    const Impl::Slot* slot = m_impl->find(id);
    return slot && !slot->dying;
}

std::size_t PhysicsWorld::bodyCount() const {
    std::size_t count = 0;
    for (const auto& slot : m_impl->slots) count += slot.alive && !slot.dying ? 1 : 0;
    return count;
}

Vec2 PhysicsWorld::position(BodyId id) const {
    const Impl::Slot* slot = m_impl->find(id);
    if (!slot) return {};
    return slot->body ? toPixels(slot->body->GetPosition()) : slot->def.position;
}

void PhysicsWorld::setPosition(BodyId id, Vec2 position) {
    // For a body still waiting to be made, def is updated so that position() reads back the new
    // value and creation uses it.
    if (Impl::Slot* slot = m_impl->find(id); slot && !slot->body) slot->def.position = position;
    m_impl->change(id, [position](Impl::Slot& slot) {
        slot.body->SetTransform(toMetres(position), slot.body->GetAngle());
        slot.body->SetAwake(true);
    });
}

float PhysicsWorld::rotation(BodyId id) const {
    const Impl::Slot* slot = m_impl->find(id);
    if (!slot) return 0.0f;
    return slot->body ? -slot->body->GetAngle() * DEGREES_PER_RADIAN : slot->def.rotation;
}

Vec2 PhysicsWorld::velocity(BodyId id) const {
    const Impl::Slot* slot = m_impl->find(id);
    if (!slot) return {};
    return slot->body ? toPixels(slot->body->GetLinearVelocity()) : slot->def.velocity;
}

void PhysicsWorld::setVelocity(BodyId id, Vec2 velocity) {
    if (Impl::Slot* slot = m_impl->find(id); slot && !slot->body) slot->def.velocity = velocity;
    m_impl->change(id, [velocity](Impl::Slot& slot) { slot.body->SetLinearVelocity(toMetres(velocity)); });
}

float PhysicsWorld::angularVelocity(BodyId id) const {
    const Impl::Slot* slot = m_impl->find(id);
    if (!slot) return 0.0f;
    return slot->body ? slot->body->GetAngularVelocity() : slot->def.angularVelocity;
}

void PhysicsWorld::setAngularVelocity(BodyId id, float radiansPerSecond) {
    if (Impl::Slot* slot = m_impl->find(id); slot && !slot->body) slot->def.angularVelocity = radiansPerSecond;
    m_impl->change(id, [radiansPerSecond](Impl::Slot& slot) {
        if (!slot.body->IsFixedRotation()) slot.body->SetAngularVelocity(radiansPerSecond);
    });
}

void PhysicsWorld::applyForce(BodyId id, Vec2 force) {
    // Asked for during a step, the push acts in the next one.
    m_impl->change(id, [force](Impl::Slot& slot) { slot.body->ApplyForceToCenter(toMetres(force), true); });
}

void PhysicsWorld::applyImpulse(BodyId id, Vec2 impulse) {
    m_impl->change(id, [impulse](Impl::Slot& slot) { slot.body->ApplyLinearImpulseToCenter(toMetres(impulse), true); });
}

float PhysicsWorld::mass(BodyId id) const {
    const Impl::Slot* slot = m_impl->find(id);
    if (!slot) return 0.0f;
    if (slot->body) return slot->body->GetMass();
    return slot->def.type == BodyType::Dynamic ? slot->def.mass : 0.0f;
}

void PhysicsWorld::setMass(BodyId id, float kilograms) {
    Impl::Slot* slot = m_impl->find(id);
    if (!slot) return;
    slot->def.mass = kilograms;
    m_impl->change(id, [impl = m_impl.get()](Impl::Slot& later) {
        // applyMassOverride() scales from the current mass, so the natural one is restored first;
        // setting 0 thus removes the override.
        later.body->ResetMassData();
        impl->applyMassOverride(later);
    });
}

void PhysicsWorld::setDensity(BodyId id, float density) {
    Impl::Slot* slot = m_impl->find(id);
    if (!slot) return;
    slot->def.density = density;
    m_impl->change(id, [impl = m_impl.get(), density](Impl::Slot& later) {
        // SetDensity alone leaves the body's mass as it was, hence the reset.
        later.body->GetFixtureList()->SetDensity(density);
        later.body->ResetMassData();
        impl->applyMassOverride(later);
    });
}

void PhysicsWorld::setRestitution(BodyId id, float restitution) {
    if (Impl::Slot* slot = m_impl->find(id)) slot->def.restitution = restitution;
    m_impl->change(id, [restitution](Impl::Slot& slot) { slot.body->GetFixtureList()->SetRestitution(restitution); });
}

void PhysicsWorld::setFriction(BodyId id, float friction) {
    if (Impl::Slot* slot = m_impl->find(id)) slot->def.friction = friction;
    m_impl->change(id, [friction](Impl::Slot& slot) { slot.body->GetFixtureList()->SetFriction(friction); });
}

void PhysicsWorld::setMasks(BodyId id, std::uint32_t category, std::uint32_t contactTest, std::uint32_t collision) {
    // The filter reads the masks from the slot, so they change at once; Refilter makes Box2D
    // look at existing contacts again.
    auto apply = [category, contactTest, collision](Impl::Slot& slot) {
        slot.def.categoryMask = category;
        slot.def.contactTestMask = contactTest;
        slot.def.collisionMask = collision;
    };
    Impl::Slot* slot = m_impl->find(id);
    if (!slot) return;
    // Without a Box2D body there are no contacts to look at again, so the slot takes the masks
    // directly. A live body keeps its old masks until the end of a running step.
    if (!slot->body) {
        apply(*slot);
        return;
    }
    m_impl->change(id, [apply](Impl::Slot& later) {
        apply(later);
        later.body->GetFixtureList()->Refilter();
    });
}

void PhysicsWorld::setRotationEnabled(BodyId id, bool on) {
    if (Impl::Slot* slot = m_impl->find(id)) slot->def.rotationEnabled = on;
    m_impl->change(id, [impl = m_impl.get(), on](Impl::Slot& slot) {
        slot.body->SetFixedRotation(!on);  // resets the mass, so the override goes back on
        impl->applyMassOverride(slot);
    });
}

void PhysicsWorld::setSpeedLimit(BodyId id, float pixelsPerSecond) {
    // Needs no queue, because the limit is read only in afterStep(), once the solver is done. Zero
    // or less means no limit.
    if (Impl::Slot* slot = m_impl->find(id)) slot->def.speedLimit = pixelsPerSecond;
}

bool PhysicsWorld::isDynamic(BodyId id) const {
    const Impl::Slot* slot = m_impl->find(id);
    if (!slot) return false;
    return slot->body ? slot->body->GetType() == b2_dynamicBody : slot->def.type == BodyType::Dynamic;
}

void PhysicsWorld::setDynamic(BodyId id, bool dynamic) {
    if (Impl::Slot* slot = m_impl->find(id)) slot->def.type = dynamic ? BodyType::Dynamic : BodyType::Static;
    m_impl->change(id, [impl = m_impl.get(), dynamic](Impl::Slot& slot) {
        slot.body->SetType(dynamic ? b2_dynamicBody : b2_staticBody);
        // SetType recomputes the mass from the fixtures, which would lose the override.
        impl->applyMassOverride(slot);
    });
}

}  // namespace eng
