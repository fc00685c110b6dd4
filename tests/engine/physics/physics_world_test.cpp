/*
 * Drives small physics worlds by hand in fixed steps and compares speeds, positions and contact
 * counts with values worked out on paper. The helpers build a moving ball and a static peg that
 * share masks and material, so a test changes just the property it is about. Contacts go through a
 * handler whose boolean answer selects bounce or pass-through. The last tests tie bodies to scene
 * nodes and check that lifetime runs one way: removing the node destroys the body, but not the
 * reverse.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"

namespace {

// Seconds per step. The expected distances and speeds are computed from it, as in 60 steps making
// 0.96 s.
constexpr float STEP = 0.016f;

// Distances are in pixels. All three masks are 1, so two such bodies both collide and report their
// contact unless a test changes a mask.
eng::BodyDef ball(eng::Vec2 at, eng::Vec2 velocity = {}) {
    eng::BodyDef def;
    def.shape = eng::BodyShape::Circle;
    def.radius = 29;
    def.position = at;
    def.velocity = velocity;
    def.density = 29;
    def.restitution = 0.9f;
    def.friction = 0;
    def.mass = 10000;
    def.categoryMask = def.contactTestMask = def.collisionMask = 1;
    return def;
}

// Takes masks and material from ball(). Being static, it stays where it is put when something hits
// it.
eng::BodyDef peg(eng::Vec2 at, float radius = 29) {
    eng::BodyDef def = ball(at);
    def.type = eng::BodyType::Static;
    def.radius = radius;
    return def;
}

void run(eng::PhysicsWorld& world, int steps) {
    for (int i = 0; i < steps; ++i) world.step(STEP);
}

// A ball thrown at a resting one: the handler's answer decides whether it bounces or passes,
// and either way the pair's contact begins once.
TEST(PhysicsContacts, TheHandlerChoosesBounceOrPassThroughOncePerContact) {
    for (bool collide : {true, false}) {
        eng::PhysicsWorld world;
        int begins = 0;
        world.setContactBeginHandler([&](const eng::PhysicsContact&) {
            ++begins;
            return collide;
        });
        eng::BodyId thrown = world.createBody(ball({-100, 0}, {500, 0}));
        world.createBody(peg({0, 0}));
        run(world, 60);  // 0.96 s: long enough to cross the peg and leave it
        if (collide) {
            // A perfect rebound at 0.9 would give -450, so -400 leaves room for solver error.
            EXPECT_LT(world.velocity(thrown).x, -400.0f);  // restitution 0.9 sends it back
            EXPECT_LT(world.position(thrown).x, -100.0f);
        } else {
            EXPECT_NEAR(world.velocity(thrown).x, 500.0f, 0.01f);  // untouched by the peg
            // With no gravity or friction the ball covers 480 px and ends near x = 380, well past
            // the point at 58 where the two circles part.
            EXPECT_NEAR(world.position(thrown).x, -100.0f + 500.0f * 60 * STEP, 1.0f);
        }
        EXPECT_EQ(begins, 1) << (collide ? "bouncing" : "passing");
    }
}

TEST(PhysicsContacts, ALongOverlapIsOneContactAndANewTouchIsAnother) {
    eng::PhysicsWorld world;
    int begins = 0;
    world.setContactBeginHandler([&](const eng::PhysicsContact&) {
        ++begins;
        return false;
    });
    eng::BodyDef slab = peg({0, 0});
    slab.shape = eng::BodyShape::Box;
    slab.size = {300, 40};
    world.createBody(slab);
    // The same definition is reused, so the second slab differs from the first just in its place.
    slab.position = {1000, 0};
    world.createBody(slab);
    world.createBody(ball({-200, 0}, {100, 0}));  // 3.5 s inside the first slab
    // 200 steps are 3.2 s, which brings the ball to x = 120. It entered at -179 (half the slab
    // plus its radius) and would leave at 179, so it is still inside.
    run(world, 200);
    EXPECT_EQ(begins, 1);
    // Another 8 s takes the ball to x = 920. It left the first slab and met the second at 821,
    // hence the second begin.
    run(world, 500);
    EXPECT_EQ(begins, 2);
}

TEST(PhysicsContacts, MasksDecideCollisionAndNotification) {
    // The peg's own masks still match the ball in the rows for a missing test mask and for missed
    // collision masks. Those rows therefore show that a match on one side is not enough for a
    // report or for a bounce.
    struct Case {
        const char* what;
        std::uint32_t category, test, collision;  // of the thrown ball; the peg keeps 1, 1, 1
        bool handlerSays;
        int begins;
        bool bounces;
    } cases[] = {
        {"all masks meet", 1, 1, 1, true, 1, true},
        {"no test mask: collides unheard", 1, 0, 1, true, 0, true},
        {"collision masks miss: heard, passes", 1, 1, 2, true, 1, false},
        {"nothing meets", 2, 2, 2, true, 0, false},
        {"heard and refused", 1, 1, 1, false, 1, false},
    };
    for (const auto& c : cases) {
        eng::PhysicsWorld world;
        int begins = 0;
        world.setContactBeginHandler([&](const eng::PhysicsContact&) {
            ++begins;
            return c.handlerSays;
        });
        eng::BodyDef def = ball({-100, 0}, {500, 0});
        def.categoryMask = c.category;
        def.contactTestMask = c.test;
        def.collisionMask = c.collision;
        eng::BodyId thrown = world.createBody(def);
        world.createBody(peg({0, 0}));
        run(world, 60);
        EXPECT_EQ(begins, c.begins) << c.what;
        // The ball starts towards positive x, so a negative speed can come only from a bounce.
        EXPECT_EQ(world.velocity(thrown).x < 0, c.bounces) << c.what;
    }
}

TEST(PhysicsBodies, SpeedIsClampedAfterEveryStep) {
    struct Case {
        float limit;
        // 300 steps of 0.016 s at 600 px/s² give 2880. A limit of 0 means unlimited, so that row
        // shows the unclamped speed.
        float expected;  // after 4.8 s of falling at 600 px/s²
    } cases[] = {{0, 2880}, {2000, 2000}, {500, 500}};
    for (const auto& c : cases) {
        eng::PhysicsWorld world;
        world.setGravity({0, -600});
        eng::BodyDef def = ball({0, 0});
        def.speedLimit = c.limit;
        eng::BodyId falling = world.createBody(def);
        float fastest = 0;
        for (int i = 0; i < 300; ++i) {
            world.step(STEP);
            // Tracks the peak over all steps, since a check at the end alone would miss a step
            // that overshot and was clamped later.
            fastest = std::max(fastest, world.velocity(falling).length());
        }
        EXPECT_NEAR(world.velocity(falling).length(), c.expected, 1.0f) << c.limit;
        if (c.limit > 0) {
            EXPECT_LE(fastest, c.limit + 0.01f);
        }
    }
}

TEST(PhysicsBodies, MassDensityForceAndSpin) {
    eng::PhysicsWorld world;
    eng::BodyDef def = ball({0, 0});
    eng::BodyId heavy = world.createBody(def);
    // A mass of 0 hands the decision to the density. The first body had both set, and its explicit
    // mass won.
    def.mass = 0;
    def.density = 2;
    eng::BodyId light = world.createBody(def);
    EXPECT_FLOAT_EQ(world.mass(heavy), 10000.0f);
    // Mass is density times area in square metres, so the pixel radius is converted before
    // squaring.
    float area = 3.14159265f * (29.0f / eng::PIXELS_PER_METRE) * (29.0f / eng::PIXELS_PER_METRE);
    EXPECT_NEAR(world.mass(light), 2 * area, 1e-3f);

    // A force lasts one step: a = F / m.
    world.applyForce(heavy, {10000.0f * 250.0f, 0});
    // The force divided by the mass is 250 px/s², which adds 4 px/s in one step of 0.016 s.
    world.step(STEP);
    EXPECT_NEAR(world.velocity(heavy).x, 250.0f * STEP, 0.01f);
    world.step(STEP);
    // Still 4 px/s. A force that stayed on would have made it 8.
    EXPECT_NEAR(world.velocity(heavy).x, 250.0f * STEP, 0.01f);

    world.setMass(light, 5);
    EXPECT_FLOAT_EQ(world.mass(light), 5.0f);
    world.setRotationEnabled(light, false);
    EXPECT_FLOAT_EQ(world.mass(light), 5.0f);  // the override survives the rotation switch
}

TEST(PhysicsBodies, RotationCanBeSwitchedOff) {
    for (bool rotates : {true, false}) {
        eng::PhysicsWorld world;
        eng::BodyDef def = ball({0, 0});
        def.rotationEnabled = rotates;
        def.angularVelocity = 3;  // radians per second, counter-clockwise
        eng::BodyId spinning = world.createBody(def);
        run(world, 10);
        if (rotates) {
            // The sign flips between the two conventions: 3 rad/s over 0.16 s is 0.48 rad, read
            // back as about -27.5 degrees.
            EXPECT_NEAR(world.rotation(spinning), -3.0f * 10 * STEP * 57.2957795f, 0.1f);  // clockwise degrees
        } else {
            EXPECT_FLOAT_EQ(world.rotation(spinning), 0.0f);
            EXPECT_FLOAT_EQ(world.angularVelocity(spinning), 0.0f);
        }
    }
}

TEST(PhysicsWorldSteps, ChangesAskedForInsideTheStepWaitForItsEnd) {
    eng::PhysicsWorld world;
    eng::BodyId thrown = world.createBody(ball({-100, 0}, {500, 0}));
    eng::BodyId target = world.createBody(peg({0, 0}));
    // Lives outside the handler so that the checks after the run can look at the new body.
    eng::BodyId born;
    std::size_t countInside = 0;
    bool lockedInside = false;
    world.setContactBeginHandler([&](const eng::PhysicsContact& contact) {
        lockedInside = world.isLocked();
        // Picks the peg whichever side of the contact it is on, so the test does not depend on the
        // pair's order.
        world.destroyBody(contact.a == target ? contact.a : contact.b);
        born = world.createBody(ball({500, 500}, {0, 0}));
        world.setVelocity(born, {0, 100});
        world.setVelocity(thrown, {-50, 0});
        world.step(STEP);  // refused: already stepping
        // The count reflects both requests while the step is still running: the thrown ball and
        // the new one, without the peg.
        countInside = world.bodyCount();
        return true;
    });
    run(world, 30);
    EXPECT_TRUE(lockedInside);
    EXPECT_EQ(countInside, 2u);  // one gone, one new
    EXPECT_FALSE(world.isAlive(target));
    ASSERT_TRUE(world.isAlive(born));
    EXPECT_NEAR(world.velocity(born).y, 100.0f, 0.01f);
    // The speed set in the handler wins, although its answer asked for a bounce.
    EXPECT_NEAR(world.velocity(thrown).x, -50.0f, 0.01f);
    EXPECT_FALSE(world.isLocked());

    // A dead id is harmless everywhere.
    world.setVelocity(target, {1, 1});
    world.destroyBody(target);
    EXPECT_EQ(world.position(target), eng::Vec2{});
    EXPECT_EQ(world.bodyCount(), 2u);
}

TEST(PhysicsWorldSteps, AutomaticSteppingCanBeSwitchedOff) {
    eng::PhysicsWorld world;
    world.setGravity({0, -600});
    eng::BodyId falling = world.createBody(ball({0, 0}));
    world.update(1.0 / 60);
    float afterOne = world.position(falling).y;
    EXPECT_LT(afterOne, 0.0f);
    // Turning automatic stepping off stops update() from moving the world, while a direct step()
    // still does.
    world.setAutoStep(false);
    world.update(1.0 / 60);
    EXPECT_FLOAT_EQ(world.position(falling).y, afterOne);
    world.step(STEP);
    EXPECT_LT(world.position(falling).y, afterOne);
}

TEST(PhysicsNodes, TheNodeFollowsItsBodyAndRemovingItDestroysTheBody) {
    eng::PhysicsWorld world;
    world.setGravity({0, -600});
    auto scene = eng::Node::create();
    auto layer = eng::Node::create();
    layer->setPosition(100, 50);  // a moved parent: the node's position is in its parent's space
    scene->addChild(layer);
    auto sprite = eng::Node::create();
    layer->addChild(sprite);

    eng::BodyDef def = ball({300, 400});
    def.angularVelocity = -2;
    // The body is placed in world space. With the layer at (100, 50), a body at (300, 400) puts
    // the sprite at (200, 350).
    eng::BodyId body = world.createBody(def, sprite.get());
    EXPECT_EQ(world.nodeOf(body), sprite.get());
    EXPECT_EQ(world.bodyOf(sprite.get()), body);
    run(world, 5);
    eng::Vec2 at = world.position(body);
    EXPECT_LT(at.y, 400.0f);
    EXPECT_NEAR(sprite->getPositionX(), at.x - 100, 0.01f);
    EXPECT_NEAR(sprite->getPositionY(), at.y - 50, 0.01f);
    EXPECT_NEAR(sprite->getRotation(), world.rotation(body), 0.01f);
    EXPECT_GT(sprite->getRotation(), 0.0f);  // negative spin turns it clockwise

    int begins = 0;
    world.setContactBeginHandler([&](const eng::PhysicsContact& contact) {
        ++begins;
        return contact.nodeA && contact.nodeB;
    });
    // The test still holds the sprite, so it is leaving its parent that destroys the body, not the
    // end of the node.
    sprite->removeFromParent();
    EXPECT_FALSE(world.isAlive(body));
    EXPECT_EQ(world.bodyOf(sprite.get()), eng::BodyId{});
    EXPECT_EQ(world.bodyCount(), 0u);
    run(world, 5);
    EXPECT_EQ(begins, 0);

    // Destroying the body leaves its node alone.
    auto other = eng::Node::create();
    layer->addChild(other);
    eng::BodyId second = world.createBody(ball({0, 0}), other.get());
    // The reverse direction: the node must keep its parent, and the next step must cope with the
    // body being gone.
    world.destroyBody(second);
    EXPECT_EQ(other->getParent(), layer.get());
    run(world, 1);
    EXPECT_EQ(world.bodyCount(), 0u);
}

TEST(PhysicsNodes, ANodeRemovedInsideTheHandlerTakesNoFurtherPart) {
    eng::PhysicsWorld world;
    auto scene = eng::Node::create();
    auto ballNode = eng::Node::create();
    scene->addChild(ballNode);
    world.createBody(ball({-100, 0}, {500, 0}), ballNode.get());
    // Two pegs touched in the same step: the first contact removes the ball's node.
    world.createBody(peg({0, 10}, 10));
    // The pegs mirror each other around the ball's path, so a ball of radius 29 reaches both at
    // about x = -37.7.
    world.createBody(peg({0, -10}, 10));
    int begins = 0;
    // The pegs have no node, so the one that is not null belongs to the ball. Once it is removed,
    // the second peg's contact must not be reported, which keeps the count at 1.
    world.setContactBeginHandler([&](const eng::PhysicsContact& contact) {
        ++begins;
        (contact.nodeA ? contact.nodeA : contact.nodeB)->removeFromParent();
        return true;
    });
    run(world, 30);
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(world.bodyCount(), 2u);
}

}  // namespace
