/*
 * Runs the short-lived animations of the HUD: stars, the lightning ball and animals that fly to a
 * target, score tips and combo texts. A flight adds an armature to the layer, moves it with an
 * action sequence and removes it on arrival. Flights to the goal play a landing effect and may
 * call goalReached(), which opens the score panel through playShowTime(). Their callbacks fire
 * long after the call that made them, so they hold NodeRefs and test them before touching the
 * armature or the layer.
 */
#include "app/layers/mainTopLayer.h"

#include <string>

#include "app/MyApp.h"
#include "app/gameSound.h"
#include "app/userData/userData.h"
#include "app/layers/zOrder.h"
#include "engine/action/Actions.h"
#include "engine/anim/Armature.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "host/levelHost.h"

using eng::anim::Armature;
using eng::anim::MovementEventType;

namespace {

constexpr double WELL_DONE_SECONDS = 1.3;
constexpr double HIT_SECONDS = 1;
constexpr double TIPS_SECONDS = 0.5;

/// Removes the armature when its movement reports the end of a loop.
void removeAtLoopEnd(Armature& a) {
    // The callback is stored in the armature's own animation. Capturing an owning pointer there
    // would make the armature keep itself alive, so it holds a NodeRef that can turn empty.
    eng::NodeRef<Armature> ref(&a);
    a.getAnimation().setMovementEventCallFunc([ref](Armature&, MovementEventType t, const std::string&) {
        if (t != MovementEventType::LoopComplete) return;
        if (Armature* self = ref.get()) self->removeFromParent();
    });
}

/// An armature named after its animation, so a test or the log can tell the fly-ins apart.
std::shared_ptr<Armature> armature(const std::string& name) {
    auto a = ArmatureCreate(name);
    a->setName(name);
    return a;
}

}  // namespace

void mainTopLayer::landingAt(eng::Vec2 at) {
    auto end = armature("top_star_end");
    end->setPosition(at);
    addChild(end, zOrder::HUD_AWARD_BOARD);
    // Hooked up before play(), so the loop end that removes the effect cannot be missed.
    removeAtLoopEnd(*end);
    end->play("Animation1");
}

// fn may use this without a check of its own, because it is called only while the layer still
// exists, whichever node runs the action.
void mainTopLayer::afterDelay(eng::Node& node, double seconds, std::function<void()> fn) {
    eng::NodeRef<eng::Node> self(this);
    node.runAction(eng::Sequence::create(eng::Delay::create(seconds), eng::CallFunc::create([self, fn] {
        if (self) fn();
    })));
}

// Callers test showTime first. playShowTime() ignores a repeat, but the host call before it would
// go out again.
void mainTopLayer::goalReached() {
    if (levelHost* h = host()) h->hostSetshowTimeAni(true);
    playShowTime();
}

// Works in two stages on one armature: "star" plays at the centre, and when it completes the
// armature switches to "fly" and shrinks to a fifth on its way to the slot. n indexes the star
// array as n - 1, so anything outside 1 to 3 is turned away first.
void mainTopLayer::showStarAnimation(int n) {
    if (n < 1 || n > 3) return;
    auto a = armature("goal_star");
    a->setPosition(m_app.director().getVisibleCenter());
    addChild(a, zOrder::HUD_AWARD_BOARD);
    eng::NodeRef<Armature> ref(a.get());
    eng::NodeRef<eng::Node> self(this);
    a->getAnimation().setMovementEventCallFunc(
        [ref, self, this, n, flying = false](Armature&, MovementEventType t, const std::string& movement) mutable {
            // The same callback also receives the events of "fly". The movement name and the flag,
            // which lives in the mutable lambda, let the flight start once only.
            if (flying || movement != "star" || t != MovementEventType::Complete) return;
            flying = true;
            Armature* star = ref.get();
            eng::Node* slot = self ? this->star[static_cast<size_t>(n - 1)] : nullptr;
            if (!star || !slot) return;
            star->play("fly");
            // The slot sits inside the bar layout, so its position is turned into world space
            // before the star, a child of this layer, heads for it.
            const eng::Vec2 to = slot->getParent() ? slot->getParent()->convertToWorldSpace(slot->getPosition())
                                                   : slot->getPosition();
            star->runAction(eng::Sequence::create(
                eng::Spawn::create(eng::MoveTo::create(1, to), eng::ScaleTo::create(1, 0.2f)),
                eng::CallFunc::create([ref, self, this, n] {
                    // Landing hides the cover: n = 2 hides the star2_out node.
                    if (self) this->star[static_cast<size_t>(n - 1)]->setVisible(false);
                    if (Armature* s = ref.get()) s->removeFromParent();
                })));
        });
    a->play("star");
}

void mainTopLayer::getTopStar(float x, float y) {
    auto a = armature("top_star");
    a->setPosition({x, y});
    addChild(a, zOrder::HUD_AWARD_BOARD);
    a->play("fly");
    const eng::Vec2 c = m_app.director().getVisibleCenter();
    eng::NodeRef<Armature> ref(a.get());
    eng::NodeRef<eng::Node> self(this);
    a->runAction(eng::Sequence::create(
        eng::MoveTo::create(0.5, {c.x, c.y + 200}), eng::MoveTo::create(1, goalPoint()),
        eng::CallFunc::create([ref, self, this] {
            // The armature is removed before the layer is tested, since that step needs only its
            // own reference.
            if (Armature* s = ref.get()) s->removeFromParent();
            if (!self) return;
            landingAt(goalPoint());
            if (needCount == levelNeed && !showTime) goalReached();
        })));
}

// Unlike getTopStar(), the landing raises needCount itself, 1.2 seconds after the call. It then
// ends the goal without comparing against levelNeed.
void mainTopLayer::saveGod(float x, float y) {
    auto a = armature("Lightningball");
    a->setPosition({x, y});
    addChild(a, zOrder::HUD_AWARD_BOARD);
    a->play("hit_1");
    eng::NodeRef<Armature> ref(a.get());
    eng::NodeRef<eng::Node> self(this);
    a->runAction(eng::Sequence::create(
        eng::Delay::create(0.2), eng::MoveTo::create(1, goalPoint()), eng::CallFunc::create([ref, self, this] {
            if (Armature* s = ref.get()) s->removeFromParent();
            if (!self) return;
            landingAt(goalPoint());
            ++needCount;
            showGoalCount(needCount);
            if (!showTime) goalReached();
        })));
}

void mainTopLayer::animalDead(float x, float y, int kind) {
    // Endless runs have no animal goal, so neither the sound nor the count may change there.
    if (isEndless()) return;
    const char* name = kind == 20 ? "chickenball" : kind == 21 ? "dogball" : kind == 22 ? "eagle" : nullptr;
    if (!name) return;  // the host sends only these three
    m_app.gameSound().playSaveAnimal();
    const float shrink = kind == 20 ? 0.5f : kind == 21 ? 0.3f : 0.2f;
    auto a = armature(name);
    a->setPosition({x, y});
    addChild(a, zOrder::HUD_AWARD_BOARD);
    a->play("stand");
    a->play("hit");
    auto burst = armature("explode");
    // A child of the animal, so it travels along with it and also goes if the animal is removed
    // first.
    a->addChild(burst, 1);
    removeAtLoopEnd(*burst);
    burst->play("explode");
    eng::NodeRef<Armature> ref(a.get());
    eng::NodeRef<eng::Node> self(this);
    a->runAction(eng::Sequence::create(
        eng::Delay::create(0.5),
        eng::Spawn::create(eng::MoveTo::create(1, goalPoint()), eng::ScaleTo::create(1, shrink)),
        eng::CallFunc::create([ref, self, this] {
            if (Armature* s = ref.get()) s->removeFromParent();
            if (!self) return;
            landingAt(goalPoint());
            ++needCount;
            showGoalCount(needCount);
            // The count rises on landing, not when the animal is freed, so the panel waits for the
            // last needed flight. With a need of 3, the third landing opens it.
            if (needCount >= levelNeed && !showTime) goalReached();
        })));
}

void mainTopLayer::getStepBubble(float x, float y) {
    const shooterPositions& sp = m_app.userData().shooter;
    const eng::Vec2 shooter{sp.SHOOT_POS_X - 35, sp.SHOOT_POS_Y - 90};
    for (int i = 1; i <= 3; ++i) {
        // The start and target points are captured by value, because the locals are gone by the
        // time the delay ends.
        afterDelay(*this, 0.2 * i, [this, x, y, shooter] {
            auto a = armature("top_star");
            a->setPosition({x, y});
            addChild(a, zOrder::HUD_AWARD_BOARD);
            a->play("fly");
            eng::NodeRef<Armature> ref(a.get());
            eng::NodeRef<eng::Node> self(this);
            a->runAction(eng::Sequence::create(eng::MoveTo::create(1, shooter), eng::CallFunc::create([ref, self, this, shooter] {
                if (Armature* s = ref.get()) s->removeFromParent();
                if (self) landingAt(shooter);
            })));
        });
    }
}

void mainTopLayer::createTips(long long value, float x, float y, int size) {
    eng::ui::LayoutOwner owner("bubble_score");
    auto tip = owner.load("text_bubble_score");
    if (!tip) return;
    tip->setPosition({x, y});
    owner.get<eng::Label>("label").setString(std::to_string(value));
    if (eng::Node* holder = owner.find("label_holder")) holder->setScale(size == 1 ? 0.6f : size == 2 ? 0.8f : 1.0f);
    addChild(tip);
    tip->runAction(eng::Sequence::create(eng::Delay::create(TIPS_SECONDS), eng::RemoveSelf::create()));
}

void mainTopLayer::showText(const char* layout, double seconds, const std::string& label) {
    eng::ui::LayoutOwner owner(layout);
    auto text = owner.load(layout);
    if (!text) return;
    text->setPosition(designOrigin());
    // An empty label leaves the text that the layout came with.
    if (!label.empty())
        if (auto* l = dynamic_cast<eng::Label*>(owner.find("label"))) l->setString(label);
    addChild(text, zOrder::STORY_DIALOG);
    text->runAction(eng::Sequence::create(eng::Delay::create(seconds), eng::RemoveSelf::create()));
}

// Combos 1 and 2 share a text, but only 1 has a sound. From 3 on the number is shown, and 3 adds a
// sound.
void mainTopLayer::showHits(int combo) {
    gameSound& sound = m_app.gameSound();
    if (combo == 1 || combo == 2) {
        showText("text_well_done", WELL_DONE_SECONDS, {});
        if (combo == 1) sound.play1Hit();
    } else if (combo > 2) {
        showText("ui_hit", HIT_SECONDS, std::to_string(combo));
        if (combo == 3) sound.play3Hit();
    }
    // A separate test, not another else, so a combo of 6 shows both its number and this text. A
    // combo of 5 or 7 shows just the number.
    if (combo == 6) {
        showText("text_pretty_cool", WELL_DONE_SECONDS, {});
        sound.play6Hit();
    }
}

void mainTopLayer::runAni(int n) {
    if (!score_end_layer) return;  // the panel is not up: nothing to jump
    score_end.timelines().play(n == 1 ? "score_jump" : "score_jump x2");
}
