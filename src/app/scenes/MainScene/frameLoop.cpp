#include <cmath>
#include <numbers>

#include "app/MyApp.h"
#include "app/scenes/MainScene/MainScene.h"
#include "engine/scene/Sprite.h"

using namespace board;
namespace ids = board::bubbleIdTable;

namespace {

constexpr int SIGHT_DOTS = 13;
constexpr double DOT_GAP = 60;
constexpr int SHINE_TAG = 1;

eng::Vec2 vec(Point p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }

}  // namespace

void MainScene::onEnterFrame(double dt) {
    m_app.gameSound().update(dt);
    m_rules->frame(dt);
    syncSprites();
    if (showSight) updateSightLine();
}

void MainScene::syncSprites() {
    levelRules& r = *m_rules;
    Board& m = r.model();
    m_baseNode->setPosition(vec(r.gridPos));
    m_baseNode->setRotation(static_cast<float>(r.baseNodeAng));
    for (bubbleInfo* b : m.flyBubbles) {
        if (eng::Node* n = spriteOf(*b)) n->setPosition(vec(b->pos));
    }
    for (bubbleInfo* b : m.flyBubbles2) {
        if (eng::Node* n = spriteOf(*b)) n->setPosition(vec(b->pos));
    }
    // A rolling colour ball keeps its highlight on top.
    for (const pocketWorld::Ball& ball : r.pockets().balls()) {
        eng::Node* n = spriteOf(*ball.b);
        if (!n || !ids::isColour(ball.b->id)) continue;
        if (eng::Node* shine = n->getChildByTag(SHINE_TAG)) shine->setRotation(-n->getRotation());
    }
    if (m.levelType == LevelType::Wheel) {
        // Pictures stay upright on the turning wheel.
        const float a = static_cast<float>(-r.baseNodeAng);
        for (bubbleInfo* b : m.showBubbles()) {
            eng::Node* n = spriteOf(*b);
            if (!n) continue;
            if (ids::isColour(b->id)) {
                if (eng::Node* shine = n->getChildByTag(SHINE_TAG)) shine->setRotation(a);
            } else if (b->id > 5) {
                n->setRotation(a);
            }
        }
    }
}

void MainScene::initSightLine() {
    m_sightLength = m_sightLength1 = m_sightLength2 = m_sightAngle = 0;
    const Point s = model().shooterPos();
    m_sightNode = eng::Node::create();
    m_sightNode->setPosition(vec(s));
    addChild(m_sightNode, 1);
    for (int i = 1; i <= SIGHT_DOTS; ++i) {
        auto dot = eng::Sprite::create("#shoot_line_green.png");
        dot->setPosition({static_cast<float>(DOT_GAP * (i - 1)), 0});
        m_sightNode->addChild(dot);
        m_sightPoints.push_back(dot);
    }
    m_sightNode->setVisible(false);
    if (eng::Node* a = m_aim.get()) a->setVisible(false);
}

void MainScene::changeSightLineColor() {
    static constexpr const char* kDots[5] = {"#shoot_line_red.png", "#shoot_line_yellow.png", "#shoot_line_blue.png",
                                             "#shoot_line_green.png", "#shoot_line_purple.png"};
    const BubbleList& q = model().waitBubbles;
    const int id = q.empty() ? -1 : q.front()->id;
    const char* frame = ids::isColour(id) ? kDots[id] : "#shoot_line_white.png";
    for (auto& ref : m_sightPoints) {
        if (eng::Sprite* s = ref.get()) s->setTexture(frame);
    }
}

void MainScene::updateSightLine() {
    if (m_sightPoints.empty()) return;
    eng::Sprite* first = m_sightPoints.front().get();
    const double p = first ? first->getPosition().x : 0;
    for (std::size_t k = 0; k < m_sightPoints.size(); ++k) {
        eng::Sprite* dot = m_sightPoints[k].get();
        if (!dot) continue;
        const double i = static_cast<double>(k + 1);
        dot->setVisible(DOT_GAP * i <= m_sightLength);
        const double x = p < DOT_GAP ? DOT_GAP * (i - 1) + p + 3 : DOT_GAP * (i - 1);
        dot->setPosition({static_cast<float>(x), 0});
    }
    // Past a wall bounce the line is its own mirror image in that wall.
    const double a = m_sightAngle * std::numbers::pi / 180.0;
    for (auto& ref : m_sightPoints) {
        eng::Sprite* dot = ref.get();
        if (!dot) continue;
        const double x = dot->getPosition().x;
        if (x <= m_sightLength1) continue;
        const double e = x - m_sightLength1;
        dot->setPosition({static_cast<float>(m_sightLength1 - e * std::cos(a)), static_cast<float>(e * std::sin(a))});
    }
    applySightLength(m_sightX, m_sightY);
}

void MainScene::applySightLength(double x, double y) {
    const SightLine s = model().getSightLineLength({x, y}, m_rules->gridFrame());
    m_sightLength = s.sightLength;
    m_sightLength1 = s.sightLength1;
    m_sightLength2 = s.sightLength2;
    m_sightAngle = s.sightAngle;
}
