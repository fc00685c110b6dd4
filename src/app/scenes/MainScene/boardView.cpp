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

/// Where every goal flight ends: the goal counter on the bar.
eng::Vec2 goalPoint() {
    eng::Vec2 c = eng::Director::current() ? eng::Director::current()->getVisibleCenter() : eng::Vec2{320, 568};
    return {c.x + 205, c.y + 530};
}

Armature* asArmature(eng::Node* n) { return dynamic_cast<Armature*>(n); }

}  // namespace

// ---------------------------------------------------------------- board sprites

void MainScene::spriteOn(bubbleInfo& b, bool hidden) {
    eng::Node* n = m_gameModel->makeCellSprite(b, model().silence);
    if (n && hidden) n->setVisible(false);
}

void MainScene::spriteOff(bubbleInfo& b) { m_gameModel->removeSprite(b); }

void MainScene::attachShot(bubbleInfo& b, bool keepSprite) {
    if (keepSprite) m_gameModel->makeCellSprite(b, model().silence);
    else m_gameModel->removeSprite(b);
}

void MainScene::play(bubbleInfo& b, const std::string& movement) {
    if (Armature* a = asArmature(spriteOf(b))) a->play(movement);
}

void MainScene::nudge(bubbleInfo& b, double dx, double dy, double delay, double out, double back) {
    eng::Node* n = spriteOf(b);
    if (!n) return;
    const eng::Vec2 d{static_cast<float>(dx), static_cast<float>(dy)};
    std::vector<eng::ActionPtr> steps;
    if (delay > 0) steps.push_back(eng::Delay::create(delay));
    steps.push_back(eng::MoveBy::create(out, d));
    steps.push_back(eng::MoveBy::create(back, -d));
    n->runAction(eng::Sequence::create(std::move(steps)));
}

void MainScene::effectAt(bubbleInfo& b, const std::string& anim, const std::string& movement, Done done) {
    gameModel::playEffect(*m_baseNode, anim, movement, m_gameModel->cellPos(b), 4, std::move(done));
}

void MainScene::pop(bubbleInfo& b, Done done) {
    m_gameModel->removeSprite(b);
    gameModel::playEffect(*m_baseNode, "bubble", "lose", m_gameModel->cellPos(b), 4, std::move(done));
}

void MainScene::explode(bubbleInfo& b) {
    Armature* a = asArmature(spriteOf(b));
    if (!a) {
        m_gameModel->removeSprite(b);
        return;
    }
    a->getAnimation().setMovementEventCallFunc([](Armature& self, MovementEventType t, const std::string&) {
        if (t == MovementEventType::LoopComplete) self.removeFromParent();
    });
    a->play("explode");
}

void MainScene::becomeLava(bubbleInfo& b) { m_gameModel->makeCellSprite(b, model().silence); }

void MainScene::lavaCool(bubbleInfo& b, Done done) {
    Armature* a = asArmature(spriteOf(b));
    if (!a) {
        done();
        return;
    }
    auto once = std::make_shared<bool>(false);
    a->getAnimation().setMovementEventCallFunc([once, done](Armature&, MovementEventType t, const std::string&) {
        if (t != MovementEventType::LoopComplete || *once) return;
        *once = true;
        done();
    });
    a->play("hot-cool");
}

void MainScene::shotEaten(bubbleInfo& b) {
    eng::Node* n = spriteOf(b);
    if (!n) return;
    const std::uint32_t serial = b.serial;
    bubbleInfo* p = &b;
    gameModel::playEffect(*n, "bubble_14_1", "hit", {29, 29}, 10, [this, p, serial] {
        if (p->serial == serial) m_gameModel->removeSprite(*p);
    });
}

void MainScene::spawnAppear(bubbleInfo& b, Done done) {
    bubbleInfo* p = &b;
    gameModel::playEffect(*m_baseNode, "bubble", "appear", m_gameModel->cellPos(b), 4, [this, p, done] {
        if (eng::Node* n = spriteOf(*p)) n->setVisible(true);
        if (done) done();
    });
}

void MainScene::thaw(bubbleInfo& b) {
    eng::Node* n = spriteOf(b);
    if (!n) return;
    n->resumeActions();
    if (Armature* a = asArmature(n)) a->getAnimation().resume();
    for (const auto& child : n->getChildren()) {
        auto* ice = asArmature(child.get());
        if (!ice || ice->getAnimationName() != "bubble_ice_lion") continue;
        ice->getAnimation().setMovementEventCallFunc([](Armature& self, MovementEventType t, const std::string&) {
            if (t == MovementEventType::LoopComplete) self.removeFromParent();
        });
        ice->play("ice_end");
    }
}

// ---------------------------------------------------------------- falling and flying off

void MainScene::fall(bubbleInfo& b, const pocketWorld::Ball& ball, const std::string& movement, bool shell) {
    const eng::Vec2 at = vec(m_rules->pockets().position(ball));
    eng::Node* n = m_gameModel->makeSpriteIn(b, *m_worldNode, at, 4, model().silence);
    if (shell) gameModel::playEffect(*m_worldNode, "bubble_11_1", "die", at, 4);
    if (!n) return;
    n->setTag(m_rules->pockets().tag(ball));
    m_rules->pockets().world().linkNode(ball.body, n);
    if (!movement.empty()) play(b, movement);
}

void MainScene::ballGone(bubbleInfo& b) { m_gameModel->removeSprite(b); }

void MainScene::toWorld(bubbleInfo& b) {
    m_gameModel->makeSpriteIn(b, *m_worldNode, vec(b.pos), 4, model().silence);
}

void MainScene::flyOut(bubbleInfo& b, double dy1, double t1, double dx2, double dy2, double t2) {
    eng::Node* n = spriteOf(b);
    if (!n) return;
    bubbleInfo* p = &b;
    n->runAction(eng::Sequence::create(
        eng::MoveBy::create(t1, {0, static_cast<float>(dy1)}),
        eng::MoveBy::create(t2, {static_cast<float>(dx2), static_cast<float>(dy2)}),
        eng::CallFunc::create([this, p] { m_gameModel->removeSprite(*p); })));
}

// ---------------------------------------------------------------- shooter queue

void MainScene::waitBubbleAt(bubbleInfo& b, bool atShooter, bool shown) {
    const shooterPositions& sp = m_app.userData().shooter;
    const eng::Vec2 at = atShooter ? eng::Vec2{sp.SHOOT_POS_X, sp.SHOOT_POS_Y} : eng::Vec2{sp.SHOOT_POS_X2, sp.SHOOT_POS_Y2};
    b.pos = {at.x, at.y};
    eng::Node* n = m_gameModel->makeSpriteIn(b, *this, at, atShooter ? 3 : 2, model().silence);
    if (!n) return;
    n->setScale(atShooter ? 1.0f : 0.9f);
    n->setVisible(shown);
}

void MainScene::shotFired(bubbleInfo& b) {
    eng::Node* n = spriteOf(b);
    if (!n) return;
    n->stopAllActions();
    n->setVisible(true);
    n->setScale(1);
    n->setPosition(vec(b.pos));
}

void MainScene::moveWaitBubble(bubbleInfo& b, bool toShooter) {
    eng::Node* n = spriteOf(b);
    if (!n) return;
    const shooterPositions& sp = m_app.userData().shooter;
    const eng::Vec2 to = toShooter ? eng::Vec2{sp.SHOOT_POS_X, sp.SHOOT_POS_Y} : eng::Vec2{sp.SHOOT_POS_X2, sp.SHOOT_POS_Y2};
    b.pos = {to.x, to.y};
    n->setLocalZOrder(toShooter ? 3 : 2);
    n->setVisible(true);
    n->stopAllActions();
    n->runAction(eng::Spawn::create(eng::MoveTo::create(0.2, to), eng::ScaleTo::create(0.2, toShooter ? 1.0f : 0.9f)));
}

void MainScene::recolourWait(bubbleInfo& b, bool hide) {
    eng::Node* old = spriteOf(b);
    if (!old) return;
    const eng::Vec2 at = old->getPosition();
    const float scale = old->getScaleX();
    const bool visible = old->isVisible() && !hide;
    const int z = old->getLocalZOrder();
    eng::Node* parent = old->getParent();
    if (!parent) return;
    eng::Node* n = m_gameModel->makeSpriteIn(b, *parent, at, z, model().silence);
    if (!n) return;
    n->setScale(scale);
    n->setVisible(visible);
}

void MainScene::redye(bool shown) {
    if (!shown) {
        if (Armature* r = m_redye.get()) r->setVisible(false);
        return;
    }
    setRedye();
}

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
    const eng::Vec2 to = goalPoint();
    eng::NodeRef<eng::Node> self(this);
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
        const eng::Vec2 c = eng::Director::current()->getVisibleCenter();
        path.push_back(eng::MoveTo::create(0.5, {c.x, c.y + 200}));
        path.push_back(eng::MoveTo::create(1.0, to));
    } else if (kind == "god") {
        auto a = Armature::create("Lightningball");
        a->play("hit_1");
        flyer = a;
        path.push_back(eng::Delay::create(0.2));
        path.push_back(eng::MoveTo::create(1.0, to));
    } else {
        m_gameModel->removeSprite(b);
        flyer = m_gameModel->newBubbleSprite(b, 0);
        if (!flyer) flyer = eng::Node::create();
        if (Armature* a = asArmature(flyer.get())) a->play("hit");
        gameModel::playEffect(*flyer, "explode", "explode", {0, 0}, 1);
        const float shrink = b.id == ids::CHICK ? 0.5f : b.id == ids::DOG ? 0.3f : 0.2f;
        flyer->runAction(eng::Sequence::create(eng::Delay::create(0.5), eng::ScaleTo::create(1.0, shrink)));
        path.push_back(eng::Delay::create(0.5));
        path.push_back(eng::MoveTo::create(1.0, to));
    }
    flyer->setPosition(from);
    addChild(flyer, 11);
    eng::Node* raw = flyer.get();
    path.push_back(eng::CallFunc::create([raw, arrive] { arrive(*raw); }));
    flyer->runAction(eng::Sequence::create(std::move(path)));
}

void MainScene::bossColour(bubbleInfo& head, int colour) {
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
    if (!boss) {
        if (done) done();
        return;
    }
    bubbleInfo* h = head;
    const eng::Vec2 to = spriteOf(*head) ? spriteOf(*head)->getPosition() : m_gameModel->cellPos(*head);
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
    if (model().levelType != LevelType::Wheel) {
        if (Armature* t = m_topLine.get()) t->removeFromParent();
        const eng::Vec2 c = eng::Director::current()->getVisibleCenter();
        const double y = m_rules->cellToScene({0, 0}).y + 29;
        gameModel::playEffect(*this, "levin", "levin", {c.x, static_cast<float>(y)}, 11);
    }
}

void MainScene::introStart() { EnterMoveEnd(); }

void MainScene::resultWait() {
    unscheduleUpdate();
    runAction(eng::Sequence::create(eng::Delay::create(3.0), eng::CallFunc::create([this] { showGameWin(); })));
}

void MainScene::figure(bool pet, const std::string& movement) {
    if (Armature* a = (pet ? m_pet : m_role).get()) a->play(movement);
}

void MainScene::fountain(int pocket) {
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
        m_rainbow.timelines().play("out");
    }
}
