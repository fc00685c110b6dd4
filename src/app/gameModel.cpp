/*
 * Turns bubble records into scene nodes and runs the animations that go with them. A look computed
 * by `lookOf` decides what `newBubbleSprite` builds; the node is then parented and recorded in
 * `m_sprites` under the bubble's serial, where later calls find it. An entry can outlast its node,
 * so a lookup may give null even for a recorded serial. One-shot effects stay outside that map and
 * remove themselves when their movement has played. Until `setBoard` is called, cell positions
 * come from the plain row and column formula instead of the board.
 */
#include "app/gameModel.h"

#include "app/board/look.h"
#include "engine/action/Actions.h"
#include "engine/anim/AnimationRegistry.h"
#include "engine/anim/Armature.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

using namespace board;
namespace ids = board::bubbleIdTable;
using eng::anim::Armature;
using eng::anim::MovementEventType;

namespace {

// Names used with `Armature::create` here, such as "explode" or "bubble_ice_lion", need an entry,
// since `registerAnimations` registers nothing else.
const std::vector<std::string> kLevelAnimations{
    "bubble",       "bubble_8",      "bubble_9",       "bubble_8_1",          "bubble_11",      "bubble_11_1",
    "bubble_12",    "bubble_14",     "bubble_14_1",    "bubble_14_2",         "bubble_16",      "bubble_17",
    "star",         "gril1",         "Cancer",         "chickenball",         "dogball",        "eagle",
    "Ophiuchusball", "Lightningball", "explode",       "levin",               "top_star",       "top_star_end",
    "top_line",     "bubble_magic_wand", "fountain_spray", "bubble_rainbow",  "bubble_lava",    "appear",
    "bubble_ice_lion", "rainbow",    "goal_star",      "fairy",               "meteor"};

/// Tag of a colour bubble's shine child.
constexpr int SHINE_TAG = 1;

eng::Vec2 vec(Point p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }

}  // namespace

const std::vector<std::string>& gameModel::levelAnimations() { return kLevelAnimations; }

void gameModel::registerAnimations(eng::anim::AnimationRegistry& reg) {
    for (const std::string& name : kLevelAnimations) {
        // Names already registered are skipped, so calling this again for another level is
        // harmless; a failed one is logged and the loop goes on.
        if (reg.has(name)) continue;
        std::string error;
        if (!reg.add(name, &error)) eng::log("gameModel: animation \"{}\" not registered: {}", name, error);
    }
}

std::shared_ptr<Armature> gameModel::playEffect(eng::Node& parent, const std::string& anim,
                                                const std::string& movement, eng::Vec2 pos, int z,
                                                std::function<void()> done) {
    auto a = Armature::create(anim);
    a->setPosition(pos);
    parent.addChild(a, z);
    // Shared rather than captured by value: the handler is a const call and may be copied, yet
    // each copy must see the same flag.
    auto once = std::make_shared<bool>(false);
    a->getAnimation().setMovementEventCallFunc(
        [once, done = std::move(done)](Armature& self, MovementEventType type, const std::string&) {
            if (type != MovementEventType::LoopComplete || *once) return;
            *once = true;
            auto keep = done;  // the callback goes with the node
            self.removeFromParent();
            if (keep) keep();
        });
    // Started last, with handler and parent in place, because a missing movement ends at once and
    // its event would otherwise be lost.
    a->play(movement);
    return a;
}

gameModel::gameModel(eng::Node& baseNode, eng::Node& worldNode, std::uint64_t seed)
    : m_base(baseNode), m_world(worldNode), m_look(seed) {}

void gameModel::idleLoop(Armature& a, const std::string& movement) {
    // Wait 1..5 s, play the idle movement, start over once it has played.
    const double wait = m_look.random(5);
    eng::NodeRef<eng::Node> ref(&a);
    a.runAction(eng::Sequence::create(eng::Delay::create(wait), eng::CallFunc::create([this, ref, movement] {
        auto* arm = dynamic_cast<Armature*>(ref.get());
        if (!arm) return;
        arm->getAnimation().setMovementEventCallFunc(
            [this, movement](Armature& self, MovementEventType type, const std::string& m) {
                // Each round installs this handler anew and ends by scheduling the next wait, so
                // the loop lives on the armature's own actions and events; replacing the handler
                // breaks it.
                if (type == MovementEventType::Complete && m == movement) idleLoop(self, movement);
            });
        arm->play(movement);
    })));
}

std::shared_ptr<eng::Node> gameModel::newBubbleSprite(const bubbleInfo& b, int silence) {
    BubbleLook look = lookOf(b, silence);
    if (look.none) return nullptr;
    std::shared_ptr<eng::Node> node;
    if (look.animation) {
        auto a = Armature::create(look.name);
        // A look with both `playNow` and `randomIdle` plays at once and again after the first
        // wait; with `randomIdle` alone it stays still until then.
        if (look.playNow || !look.randomIdle) a->play(look.movement);
        if (look.randomIdle) idleLoop(*a, look.movement);
        if (look.frozen) {
            auto ice = Armature::create("bubble_ice_lion");
            ice->play("ice_star");
            a->addChild(ice, 10);
            a->getAnimation().pause();
            // Pausing the animation alone isn't enough: the pending idle wait would run out and
            // play the movement under the ice.
            a->pauseActions();
        }
        node = a;
    } else {
        auto s = eng::Sprite::create(look.name);
        if (look.shine) {
            auto shine = eng::Sprite::create("#5.png");
            shine->setPosition({29, 29});
            s->addChild(shine, 1, SHINE_TAG);
        }
        node = s;
    }
    node->setScale(static_cast<float>(look.scale));
    return node;
}

eng::Vec2 gameModel::cellPos(const bubbleInfo& b) const {
    Point p = m_board ? m_board->cellCentre(b.cell()) : getPosByRowAndCol(b.row, b.col);
    BubbleLook look = lookOf(b, 0);
    return vec({p.x, p.y + look.offsetY});
}

eng::Node* gameModel::spriteOf(const bubbleInfo& b) const {
    auto it = m_sprites.find(b.serial);
    return it == m_sprites.end() ? nullptr : it->second.get();
}

eng::Node* gameModel::makeSpriteIn(bubbleInfo& b, eng::Node& parent, eng::Vec2 pos, int z, int silence) {
    // The old sprite goes first, so a bubble whose look is `none` ends up with no sprite and no
    // map entry.
    removeSprite(b);
    auto node = newBubbleSprite(b, silence);
    if (!node) return nullptr;
    node->setPosition(pos);
    parent.addChild(node, z);
    m_sprites[b.serial] = node;
    return node.get();
}

eng::Node* gameModel::makeCellSprite(bubbleInfo& b, int silence) {
    // Colours lie at z 0 and special kinds at 2, leaving 3 to 5 for the bolt, the mystery burst
    // and the explosion above them.
    return makeSpriteIn(b, m_base, cellPos(b), ids::isColour(b.id) ? 0 : 2, silence);
}

void gameModel::removeSprite(const bubbleInfo& b) {
    auto it = m_sprites.find(b.serial);
    if (it == m_sprites.end()) return;
    if (eng::Node* n = it->second.get()) n->removeFromParent();
    m_sprites.erase(it);
}

std::size_t gameModel::spriteCount() const {
    std::size_t n = 0;
    for (const auto& [serial, ref] : m_sprites) {
        // Entries whose node has gone are still in the map, so its size would count too many.
        if (ref) ++n;
    }
    return n;
}

// ---------------------------------------------------------------- the board's own calls

void gameModel::createBubbleSprite(bubbleInfo& b, int silence) {
    // A queue bubble: the scene places it (waiting point or shooter) when it hears of it.
    removeSprite(b);
    auto node = newBubbleSprite(b, silence);
    if (!node) return;
    node->setVisible(false);
    m_world.addChild(node, 0);
    m_sprites[b.serial] = node;
}

void gameModel::placeOnCell(bubbleInfo& b) {
    // Only position and rotation change, not the parent; `cellPos` is in the grid node's
    // coordinates.
    if (eng::Node* n = spriteOf(b)) {
        n->setPosition(cellPos(b));
        n->setRotation(0);
    }
}

void gameModel::mysteryChanged(bubbleInfo& b) {
    eng::Vec2 at = cellPos(b);
    makeCellSprite(b, m_board ? m_board->silence : 0);
    playEffect(m_base, "bubble_11_1", "die", at, 4);
}

void gameModel::lightningHit(bubbleInfo& b, bool mirrored) {
    if (auto* a = dynamic_cast<Armature*>(spriteOf(b))) {
        // Negating the current value keeps the look's scale: 0.8 becomes -0.8. A second mirrored
        // call would flip it back.
        if (mirrored) a->setScaleX(-a->getScaleX());
        a->play("hit");
    }
}

void gameModel::lightningBolt(bubbleInfo& b) {
    removeSprite(b);
    // The bolt is centred on row 5 of the bubble's column whatever its own row: a hit at row 9,
    // column 3 draws it at row 5, column 3.
    Point c = m_board ? m_board->cellCentre({5, b.col}) : getPosByRowAndCol(5, b.col);
    playEffect(m_base, "bubble_8_1", "hit", vec(c), 3);
}

void gameModel::bombHit(bubbleInfo& b, std::function<void()> done) {
    eng::Node* n = spriteOf(b);
    auto* a = dynamic_cast<Armature*>(n);
    // Without an armature there is no movement to wait for, so `done` runs immediately and no
    // explosion is shown.
    if (!a) {
        removeSprite(b);
        done();
        return;
    }
    // The handler runs later, so it keeps the serial by value instead of a reference to the
    // record.
    const std::uint32_t serial = b.serial;
    auto once = std::make_shared<bool>(false);
    a->getAnimation().setMovementEventCallFunc(
        [this, serial, once, done](Armature& self, MovementEventType type, const std::string&) {
            if (type != MovementEventType::LoopComplete || *once) return;
            *once = true;
            m_sprites.erase(serial);
            self.removeFromParent();
            done();
        });
    // Cancels a pending idle wait, which would otherwise replace the handler just set and play the
    // idle movement, so `done` would never run.
    a->stopAllActions();
    a->play("hit");
    playEffect(m_base, "explode", "explode", a->getPosition(), 5);
}

void gameModel::shotLost(bubbleInfo& b) { removeSprite(b); }
