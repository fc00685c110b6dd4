/*
 * Checks what a scene hands to a DrawVisitor, when the director runs a Renderer, and how a timed
 * particle effect ends. A test builds nodes under the running scene, then compares what a
 * recording visitor or counting renderer saw with the expected list or number. The visitor tests
 * call visit() directly and need no ticks; the other two advance time with stepFrames().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/ParticleNode.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/TestApp.h"

using namespace eng;

namespace {

// Records what a renderer would be asked to draw.
struct Recorder : DrawVisitor {
    // Entries are "kind:name" in the order received. Clip calls add nothing to states, so the two
    // vectors share indices only while no clip is visited.
    std::vector<std::string> calls;
    std::vector<DrawState> states;
    void note(const Node& n, const std::string& kind, const DrawState& s) {
        calls.push_back(kind + ":" + n.getName());
        states.push_back(s);
    }
    void drawSprite(const Sprite& n, const DrawState& s) override { note(n, "sprite", s); }
    void drawLabel(const Label& n, const DrawState& s) override { note(n, "label", s); }
    void drawColorLayer(const ColorLayer& n, const DrawState& s) override { note(n, "color", s); }
    void drawNineSlice(const NineSlice& n, const DrawState& s) override { note(n, "nine", s); }
    void drawProgressTimer(const ProgressTimer& n, const DrawState& s) override { note(n, "progress", s); }
    void drawParticles(const ParticleNode& n, const DrawState& s) override { note(n, "particles", s); }
    void beginClip(const ClippingNode& n, const DrawState&) override { calls.push_back("clip:" + n.getName()); }
    void endClip(const ClippingNode& n) override { calls.push_back("unclip:" + n.getName()); }
};

// Returns the pointer it was given, so a node can be named inside an addChild call.
template <class T>
std::shared_ptr<T> named(std::shared_ptr<T> n, const std::string& name) {
    n->setName(name);
    return n;
}

}  // namespace

TEST(Draw, VisitsInDrawOrderSkippingHiddenSubtrees) {
    test::TestApp app;
    auto scene = app.runScene();
    auto bg = named(ColorLayer::create({10, 20, 30, 255}), "bg");
    scene->addChild(bg, -10);
    auto panel = named(Sprite::create(), "panel");
    scene->addChild(panel, 1);
    panel->addChild(named(Label::createWithSystemFont("hi", "Arial", 20), "text"), 1);
    // A negative z draws a child before its own parent: shadow comes ahead of panel, and text, at
    // 1, after it.
    panel->addChild(named(Sprite::create(), "shadow"), -1);
    auto hidden = named(Sprite::create(), "hidden");
    hidden->setVisible(false);
    hidden->addChild(named(Sprite::create(), "underHidden"));
    scene->addChild(hidden, 2);
    // The sprites passed to the clip and to the progress timer are not added with addChild, and
    // neither is expected as a sprite call of its own.
    auto clip = named(ClippingNode::create(Sprite::create()), "clip");
    clip->addChild(named(ProgressTimer::create(Sprite::create()), "bar"));
    clip->addChild(named(NineSlice::create("x.png"), "box"));
    clip->addChild(named(ParticleNode::create("stars.plist"), "stars"));
    scene->addChild(clip, 3);
    Recorder r;
    scene->visit(r);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"color:bg", "sprite:shadow", "sprite:panel", "label:text", "clip:clip",
                                                 "progress:bar", "nine:box", "particles:stars", "unclip:clip"}));
}

TEST(Draw, StatesCarryWorldTransformAndCascadedOpacity) {
    test::TestApp app;
    auto scene = app.runScene();
    auto parent = named(Sprite::create(), "parent");
    parent->setContentSize({100, 100});
    // Scaled, the parent covers 200x200 around (200, 300), so its bottom-left corner is at (100,
    // 200) in the world.
    parent->setPosition(200, 300);
    parent->setScale(2);
    parent->setOpacity(128);
    auto child = named(Sprite::create(), "child");
    child->setContentSize({10, 10});
    child->setPosition(0, 0);  // the parent's bottom-left corner
    child->setOpacity(128);
    parent->addChild(child);
    scene->addChild(parent);
    Recorder r;
    scene->visit(r);
    ASSERT_EQ(r.states.size(), 2u);
    // The child's content (0,0)..(10,10), anchored at its centre, on the parent's corner.
    const Vec2 corner = r.states[1].world.apply(Vec2{5, 5});
    EXPECT_NEAR(corner.x, 100, 1e-3);
    EXPECT_NEAR(corner.y, 200, 1e-3);
    EXPECT_EQ(r.states[0].opacity, 128);
    // 128 * 128 / 255 is 64.25, kept as 64.
    EXPECT_EQ(r.states[1].opacity, 64);
    EXPECT_EQ(r.states[1].opacity, child->getDisplayedOpacity());
}

TEST(Draw, RendererRunsAfterTheTickOnlyWhenSet) {
    struct CountingRenderer : Renderer {
        int frames = 0;
        void render(const Scene&) override { ++frames; }
    };
    test::TestApp app;
    app.runScene();
    // These two ticks run with no renderer set.
    app.stepFrames(2);
    auto r = std::make_shared<CountingRenderer>();
    app.director().setRenderer(r);
    app.stepFrames(3);
    app.director().step();  // logic only, as the window backend does when catching up
    EXPECT_EQ(r->frames, 3);
}

TEST(Particles, FiniteEffectStopsAndCanRemoveItself) {
    test::TestApp app;
    auto scene = app.runScene();
    auto p = ParticleNode::create("burst.plist");
    // Half a second is 30 ticks of 1/60 s: still active after 29, finished and detached after the
    // 30th. The local p keeps the node alive to be examined afterwards.
    p->setDuration(0.5);
    p->setAutoRemoveOnFinish(true);
    scene->addChild(p);
    app.stepFrames(29);
    EXPECT_TRUE(p->isActive());
    app.stepFrames(1);
    EXPECT_FALSE(p->isActive());
    EXPECT_EQ(p->getParent(), nullptr);
}
