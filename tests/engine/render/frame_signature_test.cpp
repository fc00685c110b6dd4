// The window loop presents a frame only when the frame signature moves: every visible change must
// move it, and a still scene must not.
#include <gtest/gtest.h>

#include <functional>

#include "engine/action/Actions.h"
#include "engine/render/FrameSignature.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleNode.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

// Holds one small scene that is already running: a veil layer and a group, with a sprite and a
// label as the group's children. Members are built in the order they are declared and destroyed in
// reverse, so the director exists before the nodes and is still there when this struct releases
// them.
struct Still {
    eng::Director director;
    std::shared_ptr<eng::Scene> scene = eng::Scene::create();
    std::shared_ptr<eng::Node> group = eng::Node::create();
    std::shared_ptr<eng::Sprite> sprite = eng::Sprite::create("ball.png");
    std::shared_ptr<eng::Label> label = eng::Label::createWithSystemFont("30/30", "", 24);
    std::shared_ptr<eng::ColorLayer> veil = eng::ColorLayer::create(eng::Color(0, 0, 0, 128));

    Still() {
        scene->addChild(veil);
        scene->addChild(group);
        group->addChild(sprite);
        group->addChild(label);
        director.runScene(scene);
    }
    // The visible size is read again on each call, so a changed frame size can reach the signature
    // without any node being touched.
    std::uint64_t signature() { return eng::frameSignature(*scene, director.getVisibleSize()); }
};

}  // namespace

TEST(FrameSignature, AStillSceneKeepsItsSignatureOverTicks) {
    Still s;
    const std::uint64_t first = s.signature();
    for (int i = 0; i < 30; ++i) s.director.step();
    EXPECT_EQ(s.signature(), first);
    // Setting a value to what it already is changes nothing visible.
    s.sprite->setPosition(s.sprite->getPosition());
    // The same text is set again, so a signature that counted setter calls instead of values would
    // fail here.
    s.label->setString("30/30");
    EXPECT_EQ(s.signature(), first);
}

TEST(FrameSignature, EveryVisibleChangeMovesIt) {
    struct Case {
        const char* what;
        std::function<void(Still&)> change;
    } cases[] = {
        {"a parent moves", [](Still& s) { s.group->setPositionX(5); }},
        {"scale", [](Still& s) { s.sprite->setScale(1.5f); }},
        {"rotation", [](Still& s) { s.sprite->setRotation(10); }},
        {"opacity", [](Still& s) { s.sprite->setOpacity(100); }},
        {"cascaded opacity", [](Still& s) {
             // The opacity is set on the parent, and the cascade flag is what hands it down to the
             // sprite and label. Without the flag this case would not test inheritance.
             s.group->setCascadeOpacityEnabled(true);
             s.group->setOpacity(10);
         }},
        {"colour", [](Still& s) { s.veil->setColor(eng::Color(255, 0, 0)); }},
        {"hidden", [](Still& s) { s.label->setVisible(false); }},
        {"a text", [](Still& s) { s.label->setString("29/30"); }},
        {"a picture", [](Still& s) { s.sprite->setTexture("other.png"); }},
        {"a flip", [](Still& s) { s.sprite->setFlippedX(true); }},
        {"a new child", [](Still& s) { s.group->addChild(eng::Sprite::create("ball.png")); }},
        {"a child removed", [](Still& s) { s.label->removeFromParent(); }},
        {"draw order", [](Still& s) { s.sprite->setLocalZOrder(5); }},
        {"a size", [](Still& s) { s.veil->setContentSize(eng::Size(10, 10)); }},
        {"a running action", [](Still& s) {
             // The step is needed because an action does its work during a tick. The comparison
             // therefore sees the sprite after it has begun to move.
             s.sprite->runAction(eng::MoveBy::create(1.0f, eng::Vec2(100, 0)));
             s.director.step();
         }},
        {"the screen", [](Still& s) { s.director.setFrameSize(eng::Size(768, 1024)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case keeps the changes from piling up. With a shared one, an
        // earlier change such as the hidden label could mask a later one such as its new text.
        Still s;
        const std::uint64_t before = s.signature();
        c.change(s);
        EXPECT_NE(s.signature(), before);
    }
}

TEST(FrameSignature, RunningEffectsMoveItEveryTickAndStopWhenDone) {
    Still s;
    auto bar = eng::ProgressTimer::create(eng::Sprite::create("bar.png"));
    s.group->addChild(bar);
    auto sparks = eng::ParticleNode::create("spark");
    s.group->addChild(sparks);
    std::uint64_t last = s.signature();
    for (int i = 0; i < 3; ++i) {
        s.director.step();
        // Each tick is compared with the one before it, not with the start, so an effect that
        // moved once and then froze would fail on the second pass.
        const std::uint64_t now = s.signature();
        EXPECT_NE(now, last) << "tick " << i;
        last = now;
    }
    sparks->removeFromParent();
    // The signature is taken again because removing the sparks is itself a visible change. The
    // tick that follows has just the idle bar left, which must not count as running.
    last = s.signature();
    s.director.step();
    EXPECT_EQ(s.signature(), last);
    // The bar held still through the last tick, so the difference found here comes from its
    // percentage alone.
    bar->setPercentage(40);
    EXPECT_NE(s.signature(), last);
}
