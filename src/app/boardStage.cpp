/*
 * Shows the level on screen: it turns the rules' requests into sprites, effects and sounds, and
 * turns touches into aiming, swapping and firing. `bindStage` must run first, because the other
 * methods use the pointers it stores, and `initSightLine` must run before touches arrive. After
 * that, `syncSprites` copies the model's positions and turn to the nodes, while `updateSightLine`
 * moves the aim dots. Pictures are tied to records, so many callbacks look the sprite up again
 * instead of keeping a node that may have gone. The wand and angel helpers change records first
 * and then rebuild their pictures.
 */
#include "app/boardStage.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "app/gameSound.h"
#include "app/userData/userData.h"
#include "engine/base/Log.h"
#include "engine/action/Actions.h"
#include "engine/anim/Armature.h"

using namespace board;
namespace ids = board::bubbleIdTable;
using eng::anim::Armature;
using eng::anim::MovementEventType;

namespace {

// Dot i shows when 60 * i fits in the line's length, so a length of 200 shows 3 dots and anything
// from 780 up shows all 13.
constexpr int SIGHT_DOTS = 13;
constexpr double DOT_GAP = 60;
constexpr int SHINE_TAG = 1;
constexpr double AIM_ABOVE = 35;  ///< a touch must be this far above the shooter to aim or fire

eng::Vec2 vec(Point p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }

// Gives null both for a missing node and for a plain sprite frame, so callers need one test to
// find out whether there is an animation to play.
Armature* asArmature(eng::Node* n) { return dynamic_cast<Armature*>(n); }

using cueFn = void (gameSound::*)();

/// The rules name cues by the sound service's own function names.
const std::map<std::string, cueFn, std::less<>>& cueTable() {
    // Built on the first call and then kept. The transparent `std::less<>` lets `cue` look up a
    // `string_view` without building a string.
    static const std::map<std::string, cueFn, std::less<>> table{
        {"playShoot", &gameSound::playShoot},       {"playChange", &gameSound::playChange},
        {"playClean", &gameSound::playClean},       {"playNoClean", &gameSound::playNoClean},
        {"playStarOut", &gameSound::playStarOut},   {"playStarIn", &gameSound::playStarIn},
        {"playFly", &gameSound::playFly},           {"playWheel", &gameSound::playWheel},
        {"playSaveAnimal", &gameSound::playSaveAnimal}, {"playFever", &gameSound::playFever},
        {"playStillFever", &gameSound::playStillFever}, {"stopFeit2", &gameSound::stopFeit2},
        {"playEat", &gameSound::playEat},           {"playDead14", &gameSound::playDead14},
        {"playDead11", &gameSound::playDead11},     {"playBomb", &gameSound::playBomb},
        {"playLighting", &gameSound::playLighting}, {"playAdd", &gameSound::playAdd},
        {"playRainbow", &gameSound::playRainbow},   {"playBossLaugh", &gameSound::playBossLaugh},
        {"playBossChange", &gameSound::playBossChange}, {"playBossDeath", &gameSound::playBossDeath},
        {"playGetStar1", &gameSound::playGetStar1}, {"playGetStar2", &gameSound::playGetStar2},
        {"playGetStar3", &gameSound::playGetStar3}, {"play5Step", &gameSound::play5Step},
        {"playHitWall", &gameSound::playHitWall},   {"playhitSpring", &gameSound::playhitSpring},
        {"playInSpring", &gameSound::playInSpring}, {"playHitStar", &gameSound::playHitStar},
    };
    return table;
}


}  // namespace

// Keeps addresses and takes no ownership, so every object passed in must outlive its use by the
// stage.
void boardStage::bindStage(levelRules& rules, gameModel& sprites, eng::Node& scene, eng::Node& baseNode,
                           eng::Node& worldNode, const shooterPositions& shooter, gameSound& sound) {
    m_sound = &sound;
    m_stageRules = &rules;
    m_stageSprites = &sprites;
    m_stageScene = &scene;
    m_stageBase = &baseNode;
    m_stageWorld = &worldNode;
    m_shooter = &shooter;
}

// ---------------------------------------------------------------- cues

void boardStage::cue(std::string_view name) {
    const auto& table = cueTable();
    auto it = table.find(name);
    if (it == table.end()) {
        // An unknown name is logged and otherwise ignored, so a misspelt cue costs a sound and not
        // the level.
        eng::log("level: no sound cue \"{}\"", name);
        return;
    }
    if (m_sound) (m_sound->*(it->second))();
}

// ---------------------------------------------------------------- board sprites

void boardStage::spriteOn(bubbleInfo& b, bool hidden) {
    eng::Node* n = m_stageSprites->makeCellSprite(b, stageBoard().silence);
    if (n && hidden) n->setVisible(false);
}

void boardStage::spriteOff(bubbleInfo& b) { m_stageSprites->removeSprite(b); }

void boardStage::attachShot(bubbleInfo& b, bool keepSprite) {
    if (keepSprite) m_stageSprites->makeCellSprite(b, stageBoard().silence);
    else m_stageSprites->removeSprite(b);
}

void boardStage::play(bubbleInfo& b, const std::string& movement) {
    if (Armature* a = asArmature(spriteOf(b))) a->play(movement);
}

// Both moves are relative and opposite, so the sprite ends where it began: out by (dx, dy) in
// `out` seconds, then back in `back` seconds. Without a sprite nothing happens.
void boardStage::nudge(bubbleInfo& b, double dx, double dy, double delay, double out, double back) {
    eng::Node* n = spriteOf(b);
    if (!n) return;
    const eng::Vec2 d{static_cast<float>(dx), static_cast<float>(dy)};
    std::vector<eng::ActionPtr> steps;
    if (delay > 0) steps.push_back(eng::Delay::create(delay));
    steps.push_back(eng::MoveBy::create(out, d));
    steps.push_back(eng::MoveBy::create(back, -d));
    n->runAction(eng::Sequence::create(std::move(steps)));
}

// The effect hangs on the base node at the bubble's cell, so it moves and turns with the grid and
// does not need the bubble's own sprite.
void boardStage::effectAt(bubbleInfo& b, const std::string& anim, const std::string& movement, Done done) {
    gameModel::playEffect(*m_stageBase, anim, movement, m_stageSprites->cellPos(b), 4, std::move(done));
}

void boardStage::pop(bubbleInfo& b, Done done) {
    m_stageSprites->removeSprite(b);
    gameModel::playEffect(*m_stageBase, "bubble", "lose", m_stageSprites->cellPos(b), 4, std::move(done));
}

void boardStage::explode(bubbleInfo& b) {
    Armature* a = asArmature(spriteOf(b));
    if (!a) {
        m_stageSprites->removeSprite(b);
        return;
    }
    // Set before "explode" starts, and it captures nothing: the animation removes itself after one
    // pass, whatever has become of the record by then.
    a->getAnimation().setMovementEventCallFunc([](Armature& self, MovementEventType t, const std::string&) {
        if (t == MovementEventType::LoopComplete) self.removeFromParent();
    });
    a->play("explode");
}

// The picture is rebuilt from the record, so the caller must have changed the record beforehand.
void boardStage::becomeLava(bubbleInfo& b) { m_stageSprites->makeCellSprite(b, stageBoard().silence); }

// `done` runs once in either case: at once when there is no animation, otherwise after the first
// pass of "hot-cool". It is called without a test, so it must not be empty.
void boardStage::lavaCool(bubbleInfo& b, Done done) {
    Armature* a = asArmature(spriteOf(b));
    if (!a) {
        done();
        return;
    }
    // The movement may complete more than one loop, and the shared flag lets just the first one
    // through. It is shared because the callback object can be copied.
    auto once = std::make_shared<bool>(false);
    a->getAnimation().setMovementEventCallFunc([once, done](Armature&, MovementEventType t, const std::string&) {
        if (t != MovementEventType::LoopComplete || *once) return;
        *once = true;
        done();
    });
    a->play("hot-cool");
}

void boardStage::shotEaten(bubbleInfo& b) {
    eng::Node* n = spriteOf(b);
    if (!n) return;
    // The record may be in use for another bubble by the time the effect ends. Comparing serials
    // keeps the late callback from removing that newer bubble's picture.
    const std::uint32_t serial = b.serial;
    bubbleInfo* p = &b;
    gameModel::playEffect(*n, "bubble_14_1", "hit", {29, 29}, 10, [this, p, serial] {
        if (p->serial == serial) m_stageSprites->removeSprite(*p);
    });
}

void boardStage::spawnAppear(bubbleInfo& b, Done done) {
    bubbleInfo* p = &b;
    gameModel::playEffect(*m_stageBase, "bubble", "appear", m_stageSprites->cellPos(b), 4, [this, p, done] {
        // Looked up again when the effect ends, since the sprite may have been replaced or removed
        // meanwhile. `done` still runs in that case.
        if (eng::Node* n = spriteOf(*p)) n->setVisible(true);
        if (done) done();
    });
}

// Undoes the freeze in two parts: the paused actions and animation go on, and the ice overlay
// plays "ice_end" before removing itself. Children other than the overlay are left alone.
void boardStage::thaw(bubbleInfo& b) {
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

void boardStage::fall(bubbleInfo& b, const pocketWorld::Ball& ball, const std::string& movement, bool shell) {
    const eng::Vec2 at = vec(m_stageRules->pockets().position(ball));
    eng::Node* n = m_stageSprites->makeSpriteIn(b, *m_stageWorld, at, 4, stageBoard().silence);
    if (shell) gameModel::playEffect(*m_stageWorld, "bubble_11_1", "die", at, 4);
    if (!n) return;
    n->setTag(m_stageRules->pockets().tag(ball));
    m_stageRules->pockets().world().linkNode(ball.body, n);
    if (!movement.empty()) play(b, movement);
}

void boardStage::ballGone(bubbleInfo& b) { m_stageSprites->removeSprite(b); }

// Places the sprite at `b.pos`, which must therefore already be in the world node's coordinates.
void boardStage::toWorld(bubbleInfo& b) {
    m_stageSprites->makeSpriteIn(b, *m_stageWorld, vec(b.pos), 4, stageBoard().silence);
}

// Moves straight up or down by `dy1`, then by (dx2, dy2), and then drops the sprite. The record
// must stay valid for t1 + t2 seconds because the last step goes through it.
void boardStage::flyOut(bubbleInfo& b, double dy1, double t1, double dx2, double dy2, double t2) {
    eng::Node* n = spriteOf(b);
    if (!n) return;
    bubbleInfo* p = &b;
    n->runAction(eng::Sequence::create(
        eng::MoveBy::create(t1, {0, static_cast<float>(dy1)}),
        eng::MoveBy::create(t2, {static_cast<float>(dx2), static_cast<float>(dy2)}),
        eng::CallFunc::create([this, p] { m_stageSprites->removeSprite(*p); })));
}

// ---------------------------------------------------------------- shooter queue

void boardStage::waitBubbleAt(bubbleInfo& b, bool atShooter, bool shown) {
    const shooterPositions& sp = *m_shooter;
    const eng::Vec2 at = atShooter ? eng::Vec2{sp.SHOOT_POS_X, sp.SHOOT_POS_Y} : eng::Vec2{sp.SHOOT_POS_X2, sp.SHOOT_POS_Y2};
    // The model's position is set along with the sprite's, so both start from the same spot. The
    // bubble at the shooter draws in front (3 over 2) and at full size.
    b.pos = {at.x, at.y};
    eng::Node* n = m_stageSprites->makeSpriteIn(b, *m_stageScene, at, atShooter ? 3 : 2, stageBoard().silence);
    if (!n) return;
    n->setScale(atShooter ? 1.0f : 0.9f);
    n->setVisible(shown);
}

void boardStage::shotFired(bubbleInfo& b) {
    eng::Node* n = spriteOf(b);
    if (!n) return;
    // A swap may still be sliding and scaling this sprite. Unless it is stopped it would go on
    // pulling the shot towards the waiting spot, and the scale could be left between 0.9 and 1.
    n->stopAllActions();
    n->setVisible(true);
    n->setScale(1);
    n->setPosition(vec(b.pos));
}

void boardStage::moveWaitBubble(bubbleInfo& b, bool toShooter) {
    eng::Node* n = spriteOf(b);
    if (!n) return;
    const shooterPositions& sp = *m_shooter;
    const eng::Vec2 to = toShooter ? eng::Vec2{sp.SHOOT_POS_X, sp.SHOOT_POS_Y} : eng::Vec2{sp.SHOOT_POS_X2, sp.SHOOT_POS_Y2};
    // The record jumps to its destination at once, while the sprite takes 0.2 s to get there. Code
    // that reads `b.pos` during the slide sees the end point.
    b.pos = {to.x, to.y};
    n->setLocalZOrder(toShooter ? 3 : 2);
    n->setVisible(true);
    // A second swap within 0.2 s would otherwise run two opposing moves on one sprite.
    n->stopAllActions();
    n->runAction(eng::Spawn::create(eng::MoveTo::create(0.2, to), eng::ScaleTo::create(0.2, toShooter ? 1.0f : 0.9f)));
}

void boardStage::recolourWait(bubbleInfo& b, bool hide) {
    eng::Node* old = spriteOf(b);
    if (!old) return;
    // Everything needed from the old sprite is read before the new one is made, as `old` may no
    // longer exist afterwards. `hide` can hide a visible bubble but does not show a hidden one.
    const eng::Vec2 at = old->getPosition();
    const float scale = old->getScaleX();
    const bool visible = old->isVisible() && !hide;
    const int z = old->getLocalZOrder();
    eng::Node* parent = old->getParent();
    if (!parent) return;
    eng::Node* n = m_stageSprites->makeSpriteIn(b, *parent, at, z, stageBoard().silence);
    if (!n) return;
    n->setScale(scale);
    n->setVisible(visible);
}

// ---------------------------------------------------------------- sprites each frame and the aim line

void boardStage::syncSprites() {
    levelRules& r = *m_stageRules;
    Board& m = r.model();
    m_stageBase->setPosition(vec(r.gridPos));
    m_stageBase->setRotation(static_cast<float>(r.baseNodeAng));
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
        // The highlight is a child and turns with the ball. The opposite angle cancels that: at 40
        // degrees of roll it gets -40.
        if (eng::Node* shine = n->getChildByTag(SHINE_TAG)) shine->setRotation(-n->getRotation());
    }
    if (m.levelType == LevelType::Wheel) {
        // Pictures stay upright on the turning wheel.
        const float a = static_cast<float>(-r.baseNodeAng);
        // The base node turns by `baseNodeAng`, so a child set to the negative angle stands
        // upright: 30 and -30 add up to 0. Colour bubbles turn back just their highlight, other
        // kinds above id 5 the whole picture.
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

// The node sits on the shooter with the dots along its own x axis, so turning the node aims the
// whole line. Call it once, because another call would append 13 more dots to `m_sightPoints`.
void boardStage::initSightLine() {
    m_sightLength = m_sightLength1 = m_sightLength2 = m_sightAngle = 0;
    const Point s = stageBoard().shooterPos();
    m_sightNode = eng::Node::create();
    m_sightNode->setPosition(vec(s));
    m_stageScene->addChild(m_sightNode, 1);
    for (int i = 1; i <= SIGHT_DOTS; ++i) {
        auto dot = eng::Sprite::create("#shoot_line_green.png");
        dot->setPosition({static_cast<float>(DOT_GAP * (i - 1)), 0});
        m_sightNode->addChild(dot);
        m_sightPoints.push_back(dot);
    }
    m_sightNode->setVisible(false);
    aimShown(false);
}

void boardStage::changeSightLineColor() {
    static constexpr const char* kDots[5] = {"#shoot_line_red.png", "#shoot_line_yellow.png", "#shoot_line_blue.png",
                                             "#shoot_line_green.png", "#shoot_line_purple.png"};
    const BubbleList& q = stageBoard().waitBubbles;
    // An empty queue gives -1, which is no colour, so the line turns white just as it does for
    // special bubbles. Colour ids index `kDots` directly.
    const int id = q.empty() ? -1 : q.front()->id;
    const char* frame = ids::isColour(id) ? kDots[id] : "#shoot_line_white.png";
    for (auto& ref : m_sightPoints) {
        if (eng::Sprite* s = ref.get()) s->setTexture(frame);
    }
}

// Makes the dots run along the line. The lengths used here come from the previous call; the last
// step measures the line again for the next one.
void boardStage::updateSightLine() {
    if (m_sightPoints.empty()) return;
    eng::Sprite* first = m_sightPoints.front().get();
    const double p = first ? first->getPosition().x : 0;
    for (std::size_t k = 0; k < m_sightPoints.size(); ++k) {
        eng::Sprite* dot = m_sightPoints[k].get();
        if (!dot) continue;
        const double i = static_cast<double>(k + 1);
        dot->setVisible(DOT_GAP * i <= m_sightLength);
        // Each call moves the dots on by 3. From p = 57 the first dot goes to 60, and the next
        // call, no longer below 60, sets it back to 0, where it looks like the start of the same
        // pattern.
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
        // `e` is how far the dot lies past the bounce. With a first leg of 300, an angle of 60 and
        // a dot at 360, e is 60 and the dot goes to about (270, 52).
        const double e = x - m_sightLength1;
        dot->setPosition({static_cast<float>(m_sightLength1 - e * std::cos(a)), static_cast<float>(e * std::sin(a))});
    }
    applySightLength(m_sightX, m_sightY);
}

void boardStage::applySightLength(double x, double y) {
    const SightLine s = stageBoard().getSightLineLength({x, y}, m_stageRules->gridFrame());
    m_sightLength = s.sightLength;
    m_sightLength1 = s.sightLength1;
    m_sightLength2 = s.sightLength2;
    m_sightAngle = s.sightAngle;
}

// ---------------------------------------------------------------- touch rules

bool boardStage::touchBegan(eng::Vec2 p) {
    const shooterPositions& sp = *m_shooter;
    // The swap zone covers the shooter and the next-bubble spot.
    const double x0 = sp.SHOOT_POS_X2 - 130, y0 = sp.SHOOT_POS_Y2 - 60;
    const bool inZone = p.x >= x0 && p.x <= x0 + 150 && p.y >= y0 && p.y <= y0 + 130;
    if (inZone && m_stageRules->maySwap()) {
        m_stageRules->swapBubbles();
        return false;
    }
    return true;
}

void boardStage::touchMoved(eng::Vec2 p) {
    const Point shooter = stageBoard().shooterPos();
    if (p.y > shooter.y + AIM_ABOVE && m_stageRules->canMove) {
        m_sightNode->setVisible(true);
        aimShown(true);
        showSight = true;
        const double a = ccpToAngle({p.x - shooter.x, p.y - shooter.y});
        // The node's rotation runs opposite to the measured angle, hence the minus. Straight up, a
        // = 90, turns the node by -90 and reports 0 to `aimTurned`; a = 60 reports 30.
        m_sightNode->setRotation(static_cast<float>(-a));
        aimTurned(-a + 90);
        // Kept for `updateSightLine`, which measures the line towards this point even when the
        // finger rests.
        m_sightX = p.x;
        m_sightY = p.y;
    } else {
        touchCancelled();
    }
}

// Hides the aim line first, whether or not a shot follows. Letting go too low is how a player
// takes back an aim.
void boardStage::touchEnded(eng::Vec2 p) {
    touchCancelled();
    const Point shooter = stageBoard().shooterPos();
    if (p.y > shooter.y + AIM_ABOVE && stageBoard().shootNum > 0 && m_stageRules->canMove) m_stageRules->fire({p.x, p.y});
}

void boardStage::touchCancelled() {
    m_sightNode->setVisible(false);
    aimShown(false);
    showSight = false;
}

void boardStage::onTouch(const std::string& event, eng::Vec2 p) {
    if (event == "began") touchBegan(p);
    else if (event == "moved") touchMoved(p);
    else if (event == "ended") touchEnded(p);
    else if (event == "cancelled") touchCancelled();
}

// ---------------------------------------------------------------- the wand and the angel

namespace {
constexpr double WAND_BOUND = 3600000;  ///< squared screen distance: farther bubbles are never the target
constexpr int WAND_MAX_ID = ids::WANDERER;  ///< kinds above the wanderer keep their kind
constexpr int ANGEL_WINDOW_LINES = 8;   ///< lines above the lowest one the angel looks at
}  // namespace

// Finds the visible bubble nearest to the shooter and lists it first, followed by the visible ones
// with the same id. `markWandAims` and `wandRecolour` rely on that order. The list is empty when
// no bubble qualifies.
BubbleList boardStage::wandAims() {
    Board& m = stageBoard();
    const BubbleList visible = m.getVisibleBubbles();
    bubbleInfo* target = nullptr;
    double best = WAND_BOUND;
    for (bubbleInfo* b : visible) {
        if (b->id > WAND_MAX_ID) continue;
        eng::Node* sprite = spriteOf(*b);
        if (!sprite || !sprite->getParent()) continue;
        // Sprites may sit under a moved or turned parent, so positions are compared in world
        // space, as the shooter's are.
        const eng::Vec2 p = sprite->getParent()->convertToWorldSpace(sprite->getPosition());
        const double dx = p.x - m_shooter->SHOOT_POS_X, dy = p.y - m_shooter->SHOOT_POS_Y;
        const double d = dx * dx + dy * dy;
        if (d < best) best = d, target = b;
    }
    BubbleList aims;
    if (!target) return aims;
    aims.push_back(target);
    for (bubbleInfo* b : visible)
        if (b != target && b->id == target->id) aims.push_back(b);
    return aims;
}

// Puts a mark beside each aimed sprite, under the same parent so that they move together. The
// target gets the half-size wand, the others the selection. The marks are returned so that the
// caller can take them away.
std::vector<eng::NodeRef<eng::Node>> boardStage::markWandAims(const BubbleList& aims) {
    std::vector<eng::NodeRef<eng::Node>> marks;
    for (bubbleInfo* b : aims) {
        eng::Node* sprite = spriteOf(*b);
        if (!sprite || !sprite->getParent()) continue;
        auto mark = Armature::create("bubble_magic_wand");
        const bool isTarget = b == aims.front();
        mark->setPosition(sprite->getPosition() + (isTarget ? eng::Vec2{60, 50} : eng::Vec2{0, 0}));
        if (isTarget) mark->setScale(0.5f);
        mark->play(isTarget ? "magic_wand" : "select_bubble");
        sprite->getParent()->addChild(mark, isTarget ? 100 : 99);
        marks.emplace_back(mark.get());
    }
    return marks;
}

void boardStage::wandRecolour(const BubbleList& aims, eng::Random& random) {
    if (aims.empty()) return;
    // One colour is drawn for the whole list. If the target has colour 2, the draw repeats until
    // it gives 0, 1, 3 or 4, so the wand does change it.
    int colour = random.random(5) - 1;
    while (aims.front()->id < 5 && colour == aims.front()->id) colour = random.random(5) - 1;
    Board& m = stageBoard();
    for (bubbleInfo* b : aims) {
        // Only what is still on the board changes.
        if (std::find(m.showBubbles().begin(), m.showBubbles().end(), b) == m.showBubbles().end()) continue;
        b->id = colour;
        b->color = colour;
        if (spriteOf(*b)) {
            spriteOff(*b);
            spriteOn(*b, false);
        }
    }
}

BubbleList boardStage::angelCandidates() {
    Board& m = stageBoard();
    m.resetShowBubblesTile();
    const int last = m.maxCol();
    const int first = last <= ANGEL_WINDOW_LINES ? 0 : last - ANGEL_WINDOW_LINES;
    BubbleList out;
    for (int col = first; col <= last; ++col)
        for (int row = 0; row <= 10; ++row)
            if (bubbleInfo* b = m.at({row, col}); b && !b->shadow && b->id < 5) out.push_back(b);
    return out;
}

void boardStage::angelTurn(BubbleList picked, eng::Random& random) {
    // Up to three candidates are all turned. From four on, two different ones are drawn, the
    // second again and again until it differs from the first.
    if (picked.size() > 3) {
        const int n = static_cast<int>(picked.size());
        const int a = random.random(n) - 1;
        int b = a;
        while (b == a) b = random.random(n) - 1;
        picked = {picked[static_cast<std::size_t>(a)], picked[static_cast<std::size_t>(b)]};
    }
    const bool wheel = m_stageRules->row().levelType == LevelType::Wheel;
    for (bubbleInfo* b : picked) {
        // On a wheel the result is a bomb without drawing a number; elsewhere bomb and lightning
        // are equally likely.
        b->id = wheel || random.random(2) == 1 ? ids::BOMB : ids::LIGHTNING;
        // With no colour of its own the bubble stays out of the colour matching in
        // `getNearLinked`.
        b->color = -1;
        if (spriteOf(*b)) {
            spriteOff(*b);
            spriteOn(*b, false);
        }
    }
}

// These four let the board core play its own cues through the game's sound service without knowing
// that class.
void boardStage::sceneCues::playHitWall() { m_s.playHitWall(); }
void boardStage::sceneCues::playDead11() { m_s.playDead11(); }
void boardStage::sceneCues::playLighting() { m_s.playLighting(); }
void boardStage::sceneCues::playBomb() { m_s.playBomb(); }
