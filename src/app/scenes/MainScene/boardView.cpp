/*
 * Turns the rules' view calls into movement around the board: the aim arrow, launcher glow, goal
 * flights, boss, fountains, fever and win sweep. Most nodes are reached through handles looked up
 * on each call, so a node that is absent is skipped. Calls with a Done callback let the rules wait
 * for an animation, while introStart and resultWait pass control on to the intro chain and the win
 * flow.
 */
#include <cmath>

#include "app/MyApp.h"
#include "app/scenes/MainScene/MainScene.h"
#include "engine/action/Actions.h"
#include "engine/anim/Armature.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

using namespace board;
namespace ids = board::bubbleIdTable;
using eng::anim::Armature;
using eng::anim::MovementEventType;

namespace {

eng::Vec2 vec(Point p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }

/// Where every goal flight ends: the goal counter on the bar, placed from the visible centre.
eng::Vec2 goalPoint(eng::Vec2 c) {
    // A visible centre of (320, 568) gives (525, 1098).
    return {c.x + 205, c.y + 530};
}

// Gives null for a null node or one that is not an armature, so callers test the result.
Armature* asArmature(eng::Node* n) { return dynamic_cast<Armature*>(n); }

}  // namespace

// ---------------------------------------------------------------- the aim arrow and the shooter glow

void MainScene::aimShown(bool shown) {
    if (eng::Node* a = m_aim.get()) a->setVisible(shown);
}

void MainScene::aimTurned(double degrees) {
    if (eng::Node* a = m_aim.get()) a->setRotation(static_cast<float>(degrees));
}

void MainScene::redye(bool shown) {
    if (!shown) {
        if (Armature* r = m_redye.get()) r->setVisible(false);
        return;
    }
    setRedye();
}

// Matches the glow to the first waiting bubble by playing its id followed by "_redye". A bubble
// that is not a plain colour hides the glow, and an empty queue leaves it as it was.
void MainScene::setRedye() {
    Armature* r = m_redye.get();
    if (!r) return;
    const BubbleList& q = model().waitBubbles;
    if (q.empty()) return;
    if (!ids::isColour(q.front()->id)) {
        r->setVisible(false);
        return;
    }
    r->setVisible(true);
    r->play(std::to_string(q.front()->id) + "_redye");
}

// ---------------------------------------------------------------- goals and the boss

void MainScene::goalFly(bubbleInfo& b, std::string_view kind, Done done) {
    const eng::Vec2 from = vec(m_rules->cellToScene(b.cell()));
    const eng::Vec2 to = goalPoint(m_app.director().getVisibleCenter());
    eng::NodeRef<eng::Node> self(this);
    // Runs at the end of the flight, so the rules hear of the goal through done only when the
    // flyer reaches the counter.
    auto arrive = [this, to, done](eng::Node& flyer) {
        flyer.removeFromParent();
        if (done) done();
        gameModel::playEffect(*this, "top_star_end", "Animation1", to, 11);
    };
    std::shared_ptr<eng::Node> flyer;
    std::vector<eng::ActionPtr> path;
    if (kind == "topStar") {
        auto a = Armature::create("top_star");
        a->play("fly");
        flyer = a;
        const eng::Vec2 c = m_app.director().getVisibleCenter();
        path.push_back(eng::MoveTo::create(0.5, {c.x, c.y + 200}));
        path.push_back(eng::MoveTo::create(1.0, to));
    } else if (kind == "god") {
        auto a = Armature::create("Lightningball");
        a->play("hit_1");
        flyer = a;
        path.push_back(eng::Delay::create(0.2));
        path.push_back(eng::MoveTo::create(1.0, to));
    } else {
        // The board's own sprite goes first and a copy flies on the scene, so the bubble is not
        // seen twice.
        m_gameModel->removeSprite(b);
        flyer = m_gameModel->newBubbleSprite(b, 0);
        // An empty node still carries the path, so done is called even without a picture.
        if (!flyer) flyer = eng::Node::create();
        if (Armature* a = asArmature(flyer.get())) a->play("hit");
        gameModel::playEffect(*flyer, "explode", "explode", {0, 0}, 1);
        const float shrink = b.id == ids::CHICK ? 0.5f : b.id == ids::DOG ? 0.3f : 0.2f;
        // Shrinking runs beside the path with the same delay and length, so both end together.
        flyer->runAction(eng::Sequence::create(eng::Delay::create(0.5), eng::ScaleTo::create(1.0, shrink)));
        path.push_back(eng::Delay::create(0.5));
        path.push_back(eng::MoveTo::create(1.0, to));
    }
    flyer->setPosition(from);
    addChild(flyer, 11);
    eng::Node* raw = flyer.get();
    // Holds a raw pointer because the flyer owns this action; a shared pointer here would make the
    // flyer keep itself alive.
    path.push_back(eng::CallFunc::create([raw, arrive] { arrive(*raw); }));
    flyer->runAction(eng::Sequence::create(std::move(path)));
}

void MainScene::bossColour(bubbleInfo& head, int colour) {
    // Colours count from 0 and movements from 1, so colour 0 plays "stand_1" and "hit_no_1".
    play(head, "stand_" + std::to_string(colour + 1));
    if (Armature* boss = m_boss.get()) boss->play("hit_no_" + std::to_string(colour + 1));
    if (Armature* light = m_bossLight.get()) light->play("stand_light");
}

void MainScene::bossHit() {
    if (Armature* boss = m_boss.get()) boss->play("hit");
    if (Armature* light = m_bossLight.get()) light->setVisible(false);
}

void MainScene::bossEnter(bubbleInfo* head, Done done) {
    Armature* boss = m_boss.get();
    if (!head) {
        if (boss) {
            boss->runAction(eng::MoveTo::create(
                2.0, {static_cast<float>(CONFIG_SCREEN_WIDTH / 2 + 100), boss->getPosition().y}));
        }
        return;
    }
    // With no boss to move, done runs at once so that the waiting step can continue.
    if (!boss) {
        if (done) done();
        return;
    }
    bubbleInfo* h = head;
    const eng::Vec2 to = spriteOf(*head) ? spriteOf(*head)->getPosition() : m_gameModel->cellPos(*head);
    // The colour is read when the move ends, so the bubble behind h must still exist 1.5 seconds
    // later.
    boss->runAction(eng::Sequence::create(eng::MoveTo::create(1.5, to), eng::CallFunc::create([this, h, done] {
        play(*h, "stand_" + std::to_string(h->bossColor + 1));
        if (Armature* b = m_boss.get()) {
            b->play("stand_star");
            b->setTag(h->bossColor + 1);
        }
        if (Armature* light = m_bossLight.get()) {
            light->setVisible(true);
            light->play("stand_light");
        }
        if (done) done();
    })));
}

// ---------------------------------------------------------------- flow

void MainScene::winSweep() {
    for (auto& s : m_topStar) {
        if (Armature* a = s.get()) a->removeFromParent();
    }
    m_topStar.clear();
    // Wheel levels skip the top line and the lightning, which is placed 29 above the first row.
    if (model().levelType != LevelType::Wheel) {
        if (Armature* t = m_topLine.get()) t->removeFromParent();
        const eng::Vec2 c = m_app.director().getVisibleCenter();
        const double y = m_rules->cellToScene({0, 0}).y + 29;
        gameModel::playEffect(*this, "levin", "levin", {c.x, static_cast<float>(y)}, 11);
    }
}

void MainScene::introStart() { EnterMoveEnd(); }

void MainScene::resultWait() {
    // Stops the frame update first; the wait is an action and does not depend on it.
    unscheduleUpdate();
    runAction(eng::Sequence::create(eng::Delay::create(3.0), eng::CallFunc::create([this] { showGameWin(); })));
}

void MainScene::figure(bool pet, const std::string& movement) {
    if (Armature* a = (pet ? m_pet : m_role).get()) a->play(movement);
}

void MainScene::fountain(int pocket) {
    // Pockets count from 1. Pocket 0 wraps to a huge index and is refused by the same test as
    // pocket 6.
    const std::size_t i = static_cast<std::size_t>(pocket - 1);
    if (i >= 5 || m_runSpring[i]) return;
    Armature* f = m_springAni[i].get();
    if (!f) return;
    m_runSpring[i] = true;
    f->setVisible(true);
    f->play("fountain_spray");
}

void MainScene::feverChanged(bool on) {
    if (on) {
        m_feverLayer->setVisible(true);
        m_rainbow.timelines().play("loop2");
    } else {
        // The layer stays visible here, since hiding it would cut off the "out" animation.
        m_rainbow.timelines().play("out");
    }
}
