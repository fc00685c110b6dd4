/*
 * Writes score, goal, shot and pocket values into the level scene's labels and plays the score
 * popups and the flying result star. The changed hooks get ready values and do nothing while their
 * label or bar is not there. Popups and stars are added as extra nodes that remove themselves, by
 * a timed action or when an animation has ended, and the references used at that point may have
 * gone empty.
 */
#include "app/MyApp.h"
#include "app/levelScenery.h"
#include "app/scenes/MainScene/MainScene.h"
#include "engine/action/Actions.h"
#include "engine/anim/Armature.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

using namespace board;
using eng::anim::Armature;
using eng::anim::MovementEventType;

void MainScene::scoreChanged(long long score, double barFraction) {
    if (!m_uiBarRoot) return;  // the bar is built after the board
    m_uiBar.get<eng::Label>("number_score").setString(std::to_string(score));
    m_uiBar.node("bar_grade").setVisible(true);
    m_barCut.fill(barFraction);
}

void MainScene::goalChanged(int done, int need) {
    if (!m_uiBarRoot) return;
    m_uiBar.get<eng::Label>("number_goal").setString(std::to_string(done) + "/" + std::to_string(need));
}

void MainScene::shotsChanged(int shootNum) {
    if (eng::Label* l = m_shootNumLabel.get()) l->setString(std::to_string(shootNum));
}

void MainScene::tips(long long value, Point pos, int size, bool onGrid) {
    createTips(value, {static_cast<float>(pos.x), static_cast<float>(pos.y)}, size, onGrid ? m_baseNode.get() : nullptr);
}

void MainScene::createTips(long long value, eng::Vec2 pos, int size, eng::Node* parent) {
    const float scale = size == 1 ? 0.6f : size == 2 ? 0.8f : 1.0f;
    eng::ui::LayoutOwner owner("bubble_score");
    auto popup = owner.load("text_bubble_score");
    popup->setPosition(pos);
    eng::Node& holder = owner.node("label_holder");
    // Turning the holder back by the parent's angle keeps the number upright: on a grid turned by
    // 30 degrees it gets -30.
    if (parent) holder.setRotation(-parent->getRotation());
    holder.setScale(scale);
    owner.get<eng::Label>("label").setString(std::to_string(value));
    (parent ? *parent : *m_labelLayer).addChild(popup, 10);
    eng::NodeRef<eng::Node> ref(popup);
    // A timed action of the scene, so it goes even while the popup's own parent is busy.
    runAction(eng::Sequence::create(eng::Delay::create(0.5), eng::CallFunc::create([ref] {
        if (eng::Node* n = ref.get()) n->removeFromParent();
    })));
}

void MainScene::setSpringScore() {
    // Before the rules exist the pockets show their scores without fever.
    const bool fever = m_rules && m_rules->fever;
    for (std::size_t i = 0; i < 5; ++i) {
        if (eng::Label* l = m_springScore[i].get()) l->setString(std::to_string(levelScenery::pocketScore(static_cast<int>(i) + 1, fever)));
    }
}

void MainScene::showSpringScore(bool up) {
    // The step is relative, so calls have to alternate up and down or the labels drift by 50 each
    // time.
    const float dy = up ? 50.0f : -50.0f;
    for (auto& ref : m_springScore) {
        if (eng::Label* l = ref.get()) l->runAction(eng::EaseSineOut::create(eng::MoveBy::create(0.3, {0, dy})));
    }
}

void MainScene::showStarAnimation(int i) {
    if (i < 1 || i > 3) return;
    eng::Node& mark = m_uiBar.node("star" + std::to_string(i) + "_out");
    // The star is a child of the scene and the mark lies inside the bar, so the target is taken in
    // world coordinates.
    const eng::Vec2 to = mark.getParent() ? mark.getParent()->convertToWorldSpace(mark.getPosition()) : mark.getPosition();
    auto star = Armature::create("goal_star");
    star->setPosition(m_app.director().getVisibleCenter());
    addChild(star, 11, 1);
    eng::NodeRef<eng::Node> markRef(&mark);
    star->getAnimation().setMovementEventCallFunc(
        [to, markRef](Armature& self, MovementEventType t, const std::string& movement) {
            // The end of "fly" comes through this callback too; the name test keeps it from
            // starting the flight again.
            if (t != MovementEventType::Complete || movement != "star") return;
            self.play("fly");
            Armature* me = &self;
            self.runAction(eng::Spawn::create(
                eng::Sequence::create(eng::MoveTo::create(1.0, to), eng::CallFunc::create([me, markRef] {
                    if (eng::Node* m = markRef.get()) m->setVisible(false);
                    me->removeFromParent();
                })),
                eng::ScaleTo::create(1.0, 0.2f)));
        });
    star->play("star");
}
