/*
 * Checks the node tree and what is computed from it: child order, lookup, coordinate conversion,
 * enter and exit order, and inherited opacity and colour. It also covers the sizes that labels and
 * sprites derive from their text or image, and the logging of refused tree calls. Many tests use
 * loose nodes with no app, since the tree and its transforms work outside a running scene. Those
 * that need a window size or enter events create a TestApp first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/ImageSource.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/TestApp.h"

using eng::Node;
using eng::Vec2;

namespace {

// Lists the direct children in their stored order, which is what the ordering test compares.
std::vector<std::string> names(const Node& n) {
    std::vector<std::string> out;
    for (auto& c : n.getChildren()) out.push_back(c->getName());
    return out;
}

std::shared_ptr<Node> named(const std::string& name) {
    auto n = Node::create();
    n->setName(name);
    return n;
}

}  // namespace

TEST(Node, ChildrenOrderedByZThenArrival) {
    auto root = Node::create();
    // The nodes arrive out of z order on purpose. a and c share z 1 and keep their order of
    // arrival, behind b at -1 and d at 0.
    root->addChild(named("a"), 1);
    root->addChild(named("b"), -1);
    root->addChild(named("c"), 1);
    root->addChild(named("d"), 0);
    EXPECT_EQ(names(*root), (std::vector<std::string>{"b", "d", "a", "c"}));
    // Re-ordering to an equal z puts the node after its new peers.
    root->getChildByName("a")->setLocalZOrder(1);
    EXPECT_EQ(names(*root), (std::vector<std::string>{"b", "d", "c", "a"}));
    root->getChildByName("b")->setLocalZOrder(5);
    EXPECT_EQ(names(*root), (std::vector<std::string>{"d", "c", "a", "b"}));
    EXPECT_EQ(root->getChildAt(0)->getName(), "d");
    // An index past the end gives null instead of failing.
    EXPECT_EQ(root->getChildAt(9), nullptr);
}

TEST(Node, LookupByTagNameAndDepth) {
    auto root = Node::create();
    auto mid = named("mid");
    root->addChild(mid, 0, 7);
    // A string as third argument sets the name, replacing "leaf", where the integer above sets a
    // tag.
    mid->addChild(named("leaf"), 0, "leaf2");
    EXPECT_EQ(root->getChildByTag(7), mid.get());
    EXPECT_EQ(root->getChildByTag(8), nullptr);
    EXPECT_EQ(root->getChildByName("mid"), mid.get());
    EXPECT_EQ(root->getChildByName("leaf2"), nullptr);  // not a direct child
    // Unlike getChildByName, findByName also searches below the direct children.
    ASSERT_NE(root->findByName("leaf2"), nullptr);
    EXPECT_EQ(root->findByName("leaf2")->getParent(), mid.get());
    // A node already parented is not stolen by a second addChild.
    auto other = Node::create();
    other->addChild(mid);
    EXPECT_EQ(mid->getParent(), root.get());
    // The local pointer mid keeps the node alive, so its cleared parent can be checked after the
    // removal.
    root->removeChildByTag(7);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_EQ(mid->getParent(), nullptr);
}

TEST(Node, ConvertThroughRotatedAndScaledParents) {
    // parent: at (100, 200), 100x50 anchored at its centre, rotated 90 clockwise, scaled 2.
    auto parent = Node::create();
    parent->setContentSize({100, 50});
    parent->setAnchorPoint({0.5f, 0.5f});
    parent->setPosition(100, 200);
    parent->setRotation(90);
    parent->setScale(2);
    auto child = Node::create();
    child->setPosition(60, 25);  // 10 right of the parent's centre
    parent->addChild(child);

    struct Case { Vec2 local; Vec2 world; };
    // World = position + turned(2 * (local - centre)), where a clockwise quarter turn takes (x, y)
    // to (y, -x). For (0, 0) the offset from the centre is (-50, -25), doubled to (-100, -50),
    // turned to (-50, 100), and added to (100, 200) it gives (50, 300).
    const Case cases[] = {
        {{50, 25}, {100, 200}},   // the anchor is the position
        {{60, 25}, {100, 180}},   // +10 x turns to -20 y (clockwise, scale 2)
        {{50, 35}, {120, 200}},   // +10 y turns to +20 x
        {{0, 0}, {50, 300}},
    };
    for (const auto& c : cases) {
        const Vec2 w = parent->convertToWorldSpace(c.local);
        EXPECT_NEAR(w.x, c.world.x, 1e-3) << c.local.x << "," << c.local.y;
        EXPECT_NEAR(w.y, c.world.y, 1e-3) << c.local.x << "," << c.local.y;
        // The same pairs are run backwards, so the inverse transform is held to the same numbers.
        const Vec2 back = parent->convertToNodeSpace(c.world);
        EXPECT_NEAR(back.x, c.local.x, 1e-3);
        EXPECT_NEAR(back.y, c.local.y, 1e-3);
    }
    // The child has no size, so its origin is its position in the parent, (60, 25): the second
    // case above.
    const Vec2 cw = child->convertToWorldSpace({0, 0});
    EXPECT_NEAR(cw.x, 100, 1e-3);
    EXPECT_NEAR(cw.y, 180, 1e-3);
    // The AR variant measures from the anchor point, so (0, 0) lands on the parent's own position.
    EXPECT_NEAR(parent->convertToWorldSpaceAR({0, 0}).x, 100, 1e-3);
    const eng::Rect box = parent->getBoundingBox();
    EXPECT_NEAR(box.size.width, 100, 1e-3);   // 50 high x 2, turned on its side
    EXPECT_NEAR(box.size.height, 200, 1e-3);
    // The turned box spans x 50 to 150 and y 100 to 300, so the first point is inside and the
    // second is 10 too far right.
    EXPECT_TRUE(parent->hitTest({100, 280}));
    EXPECT_FALSE(parent->hitTest({160, 200}));
}

TEST(Node, LayerIgnoresAnchorForPositionButScalesAroundCentre) {
    test::TestApp app;
    auto layer = eng::Layer::create();
    EXPECT_EQ(layer->getContentSize(), eng::Size(640, 1136));
    layer->setPosition(10, 20);
    // A plain node with a centred anchor would have its origin shifted by half its size; a layer
    // puts its origin exactly at its position.
    EXPECT_EQ(layer->convertToWorldSpace({0, 0}), Vec2(10, 20));
    layer->setPosition(0, 0);
    layer->setScale(0.5f);
    // The centre of 640x1136 is the fixed point of the scaling, so it maps to itself.
    const Vec2 c = layer->convertToWorldSpace({320, 568});
    EXPECT_NEAR(c.x, 320, 1e-3);
    EXPECT_NEAR(c.y, 568, 1e-3);
}

TEST(Node, EnterTopDownExitBottomUp) {
    test::TestApp app;
    std::vector<std::string> log;
    auto scene = app.runScene();
    auto a = named("a");
    auto b = named("b");
    a->addChild(b);
    // The callbacks are stored in the nodes, so they take raw pointers; a shared pointer to the
    // same node would keep it alive for good.
    for (auto* n : {a.get(), b.get()}) {
        n->setOnEnterCallback([&log, n] { log.push_back("enter " + n->getName()); });
        n->setOnExitCallback([&log, n] { log.push_back("exit " + n->getName()); });
    }
    // b was attached to a before either was in the scene, so this one call makes both enter.
    scene->addChild(a);
    EXPECT_TRUE(b->isRunning());
    a->removeFromParent();
    EXPECT_FALSE(b->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "enter b", "exit b", "exit a"}));
}

TEST(Node, DisplayedOpacityCascades) {
    auto root = Node::create();
    auto child = Node::create();
    root->addChild(child);
    root->setOpacity(128);
    child->setOpacity(128);
    // 128 * 128 / 255, rounded to 64. With the cascade off the child shows its own 128.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    root->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    root->setColor({255, 0, 0});
    // Opacity cascades by default but colour does not, so the red root leaves the child white
    // until the cascade is enabled.
    EXPECT_EQ(child->getDisplayedColor(), eng::Color(255, 255, 255));
    root->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedColor(), eng::Color(255, 0, 0));
}

TEST(Label, HeadlessMetricsAndWrapping) {
    struct Case { std::string text; float size; float maxWidth; std::vector<std::string> lines; eng::Size box; };
    // At size 20 the headless metrics give 10 units for a Latin character or space, 20 for a CJK
    // glyph and 25 for a line. "aa bb" is therefore exactly 50 wide and still fits a limit of 50.
    // A word longer than the limit is cut, and empty text still counts as one line.
    const Case cases[] = {
        {"abcd", 20, 0, {"abcd"}, {40, 25}},
        {"ab\ncd", 20, 0, {"ab", "cd"}, {20, 50}},
        {"\xE4\xBD\xA0\xE5\xA5\xBD", 20, 0, {"\xE4\xBD\xA0\xE5\xA5\xBD"}, {40, 25}},  // two CJK glyphs
        {"aa bb cc", 20, 50, {"aa bb", "cc"}, {50, 50}},
        {"abcdefgh", 20, 30, {"abc", "def", "gh"}, {30, 75}},
        {"", 20, 0, {""}, {0, 25}},
    };
    for (const auto& c : cases) {
        auto l = eng::Label::createWithSystemFont(c.text, "Arial", c.size, {c.maxWidth, 0});
        EXPECT_EQ(l->getLayout().lines, c.lines) << c.text;
        EXPECT_EQ(l->getLayout().size, c.box) << c.text;
        // A given width is used as it is, even when the text is narrower; a height of 0 lets the
        // lines decide.
        EXPECT_EQ(l->getContentSize(), (eng::Size{c.maxWidth > 0 ? c.maxWidth : c.box.width, c.box.height}));
    }
    // With both dimensions given, the box does not follow the text.
    auto fixed = eng::Label::createWithSystemFont("x", "Arial", 20, {200, 80});
    EXPECT_EQ(fixed->getContentSize(), eng::Size(200, 80));
    fixed->setString("longer text");
    EXPECT_EQ(fixed->getContentSize(), eng::Size(200, 80));
}

TEST(Sprite, SizesFromTheImageSource) {
    eng::Director director;
    auto registry = std::make_shared<eng::ImageRegistry>();
    registry->addTexture("ball.png", {64, 32});
    // The frame is 20x22 on the sheet but has a full size of 24x24, and the sprite takes the full
    // size.
    registry->addSpriteFrame("star", {"sheet.png", {10, 10, 20, 22}, false, {}, {24, 24}});
    // The sprites below are created without being handed the registry; they find it through the
    // director.
    director.setImageSource(registry);
    auto s = eng::Sprite::create("ball.png");
    EXPECT_EQ(s->getContentSize(), eng::Size(64, 32));
    EXPECT_FALSE(s->isMissing());
    s->setTextureRect({0, 0, 16, 16});
    EXPECT_EQ(s->getContentSize(), eng::Size(16, 16));
    auto f = eng::Sprite::createWithSpriteFrameName("star");
    EXPECT_EQ(f->getTextureFile(), "sheet.png");
    EXPECT_EQ(f->getContentSize(), eng::Size(24, 24));
    auto missing = eng::Sprite::create("nobody-drew-this.png");
    // An unknown image still yields a usable node, flagged as missing and with zero size.
    EXPECT_TRUE(missing->isMissing());
    EXPECT_EQ(missing->getContentSize(), eng::Size(0, 0));
}

TEST(NodeMisuse, RefusedCallsAreLoggedOncePerKind) {
    auto a = eng::Node::create();
    auto b = eng::Node::create();
    auto child = eng::Node::create();
    child->setName("child");
    a->addChild(child);
    // Capturing starts after the valid addChild, so the log holds just what the calls below write.
    testing::internal::CaptureStderr();
    // Three rounds of three different misuses: nine refused calls, yet one line for each kind.
    for (int i = 0; i < 3; ++i) {
        b->addChild(child);          // already on a
        b->removeChild(child.get());  // not b's
        a->addChild(a);              // onto itself
    }
    b->removeChildByTag(42);  // found nothing: not a misuse
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(child->getParent(), a.get());
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_EQ(a->getChildrenCount(), 1u);
    // Counts the matches of a text in the captured log.
    auto count = [&](const std::string& what) {
        std::size_t n = 0;
        for (auto at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("addChild of a node that already has a parent (\"child\""), 1u) << log;
    EXPECT_EQ(count("removeChild of a node that is not a child"), 1u) << log;
    EXPECT_EQ(count("addChild of a node to itself"), 1u) << log;
    // Exactly three lines in total, so the failed lookup by tag wrote nothing.
    EXPECT_EQ(count("\n"), 3u) << log;
}
