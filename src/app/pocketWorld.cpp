#include "app/pocketWorld.h"

namespace {

constexpr float DENSITY = 29.0f;
constexpr float RESTITUTION = 0.9f;
constexpr float MASS = 10000.0f;
constexpr float BALL_RADIUS = 29.0f;
constexpr float BALL_SPEED_LIMIT = 2000.0f;
constexpr float GRAVITY_Y = -600.0f;
// Falling balls pass through each other whatever happens, so they are kept from even meeting:
// walls, pegs and pockets are one category, balls another that only meets the first. The
// contact rules stay as they are (a pair of balls would be let through all the same); this
// only spares the physics the ball-to-ball pairs of a crowded fall.
constexpr std::uint32_t STATICS = 1;
constexpr std::uint32_t BALLS = 2;

eng::Vec2 vec(board::Point p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }

}  // namespace

pocketWorld::pocketWorld(board::Point centre, double screenHeight) : m_centre(centre) {
    m_world.setGravity({0.0f, GRAVITY_Y});
    m_world.setAutoStep(false);
    const double x0 = centre.x - 320;
    const double y0 = centre.y - screenHeight / 2;
    using eng::BodyShape;
    staticBody(BodyShape::Box, 0, {160, 5000}, {centre.x - 400, 2000}, TAG_WALL);
    staticBody(BodyShape::Box, 0, {160, 5000}, {centre.x + 400, 2000}, TAG_WALL);
    for (double px : {140.0, 265.0, 380.0, 505.0}) staticBody(BodyShape::Circle, 10, {}, {x0 + px, y0 + 170}, TAG_PEG);
    struct PocketBox {
        float w;
        double x;
    };
    const PocketBox pockets[5] = {{140, 70}, {120, 200}, {112, 325}, {120, 445}, {140, 572}};
    for (int i = 0; i < 5; ++i) {
        staticBody(BodyShape::Box, 0, {pockets[i].w, 240}, {x0 + pockets[i].x, y0 + 30}, TAG_POCKET_1 + i);
    }
    m_world.setContactBeginHandler([this](const eng::PhysicsContact& c) { return onContact(c); });
}

eng::BodyId pocketWorld::staticBody(eng::BodyShape shape, float radius, eng::Size size, board::Point centre,
                                    int tag) {
    eng::BodyDef d;
    d.type = eng::BodyType::Static;
    d.shape = shape;
    d.radius = radius;
    d.size = size;
    d.position = vec(centre);
    d.density = DENSITY;
    d.restitution = RESTITUTION;
    d.friction = 0;
    d.categoryMask = STATICS;
    d.contactTestMask = d.collisionMask = STATICS | BALLS;
    eng::BodyId id = m_world.createBody(d);
    m_staticTags[id.index] = tag;
    return id;
}

eng::BodyId pocketWorld::addBall(board::bubbleInfo* b, board::Point pos, board::Point velocity, board::Point force,
                                 float spin, int tag) {
    eng::BodyDef d;
    d.type = eng::BodyType::Dynamic;
    d.shape = eng::BodyShape::Circle;
    d.radius = BALL_RADIUS;
    d.position = vec(pos);
    d.density = DENSITY;
    d.restitution = RESTITUTION;
    d.friction = 0;
    d.mass = MASS;
    d.categoryMask = BALLS;
    d.contactTestMask = d.collisionMask = STATICS;
    d.rotationEnabled = true;
    d.speedLimit = BALL_SPEED_LIMIT;
    d.velocity = vec(velocity);
    d.angularVelocity = spin;
    eng::BodyId id = m_world.createBody(d);
    m_world.applyForce(id, vec(force));
    m_ballTags[id.index] = {tag, b};
    m_balls.push_back({b, id});
    return id;
}

void pocketWorld::step() {
    // Only the balls move: with none in flight a step changes nothing, and Box2D's step costs
    // its timers on every tick of every shot the level bot tries.
    if (m_balls.empty()) return;
    m_world.step(STEP);
}

board::Point pocketWorld::position(const Ball& ball) const {
    eng::Vec2 p = m_world.position(ball.body);
    return {p.x, p.y};
}

void pocketWorld::removeBall(std::size_t i) {
    if (i >= m_balls.size()) return;
    m_ballTags.erase(m_balls[i].body.index);
    m_world.destroyBody(m_balls[i].body);
    m_balls.erase(m_balls.begin() + static_cast<std::ptrdiff_t>(i));
}

int pocketWorld::tag(const Ball& ball) const {
    auto it = m_ballTags.find(ball.body.index);
    return it == m_ballTags.end() ? BALL_TAKEN : it->second.tag;
}

void pocketWorld::setTag(const Ball& ball, int t) {
    auto it = m_ballTags.find(ball.body.index);
    if (it != m_ballTags.end()) it->second.tag = t;
}

int pocketWorld::tagOf(eng::BodyId id) const {
    if (auto it = m_staticTags.find(id.index); it != m_staticTags.end()) return it->second;
    if (auto it = m_ballTags.find(id.index); it != m_ballTags.end()) return it->second.tag;
    return 0;  // no record: the pair passes through
}

bool pocketWorld::onContact(const eng::PhysicsContact& c) {
    const int ta = tagOf(c.a);
    const int tb = tagOf(c.b);
    if (ta == 0 || tb == 0) return false;
    // Two falling balls never collide: they pass through each other.
    if (ta == tb) return false;
    if ((ta == TAG_PEG || tb == TAG_PEG) && onPeg) onPeg();
    // Pockets in their fixed test order: outer ones first, the middle last.
    for (int pocket : {1, 5, 2, 4, 3}) {
        const int pt = TAG_POCKET_1 + pocket - 1;
        if (ta != pt && tb != pt) continue;
        ++m_hits[static_cast<std::size_t>(pocket - 1)];
        if (onPocketTouched) onPocketTouched(pocket);
        for (eng::BodyId id : {c.a, c.b}) {
            auto it = m_ballTags.find(id.index);
            if (it == m_ballTags.end() || it->second.tag != BALL_COUNTED) continue;
            it->second.tag = BALL_TAKEN;
            ++m_paid[static_cast<std::size_t>(pocket - 1)];
            if (onPocketPaid) onPocketPaid(pocket, Ball{it->second.b, id});
        }
        return true;
    }
    return true;
}
