/*
 * Builds a tree of sprites from an AnimationDesc and moves it frame by frame. make() looks up the
 * data, builds the bones, shows the first movement's first frame and registers a callback with the
 * animation step; that callback ticks the clock, poses the bones and then reports events. Bones
 * are matched by index, so m_bones must keep the order of the description's bones. An armature
 * without a description has no bones and treats every movement as unknown.
 */
#include "engine/anim/Armature.h"

#include "engine/data/AnimationStep.h"
#include "engine/scene/Director.h"
#include "engine/base/Log.h"
#include "engine/data/Pictures.h"
#include "engine/data/Keyframes.h"

namespace eng::anim {

// ---- ArmatureAnimation ----

void ArmatureAnimation::play(const std::string& movement) {
    // m_movement points into this description, which the owner holds for its whole life.
    const AnimationDesc* desc = m_owner.m_desc.get();
    m_movement = desc ? desc->movement(movement) : nullptr;
    if (!m_movement) {
        // m_registry is a plain pointer, so the life token is checked before it is used.
        if (m_owner.m_registry && !m_owner.m_registryLife.expired() && m_owner.m_registry->firstMissing(m_owner.m_animationName, movement))
            eng::log("animation {}: no movement \"{}\"", m_owner.m_animationName, movement);
        m_clock.playUnknown(movement);
        return;
    }
    m_clock.play(movement, m_movement->duration, m_movement->loop);
    // pose() writes only the properties that have tracks; without this reset, whatever the
    // previous movement changed elsewhere would stay.
    m_owner.setupPose();
    m_owner.pose(*m_movement, 0);
}

void ArmatureAnimation::pause() { m_clock.pause(); }
void ArmatureAnimation::resume() { m_clock.resume(); }

void ArmatureAnimation::rewind() {
    const AnimationDesc* desc = m_owner.m_desc.get();
    if (!desc || desc->movements.empty()) return;
    m_movement = &desc->movements.front();
    m_clock.rewind(m_movement->name, m_movement->duration, m_movement->loop);
    m_owner.setupPose();
    m_owner.pose(*m_movement, 0);
}

void ArmatureAnimation::tick() {
    auto events = m_clock.tick();
    // Posing comes before the events, so a callback sees the bones at the new frame.
    if (m_movement && !m_clock.isUnknown()) m_owner.pose(*m_movement, m_clock.frame());
    if (events.empty() || !m_onEvent) return;
    // Each event may remove the armature or play another movement: stop once it is gone.
    NodeRef<Node> alive(&m_owner);
    // Holds the armature in memory until the loop ends, even if a callback drops the last other
    // reference. It must therefore be owned by a shared_ptr.
    auto keep = m_owner.shared_from_this();
    // A callback may set another one while it runs; the copy keeps the running function intact,
    // and the remaining events of this tick still go to it.
    EventFn fn = m_onEvent;
    for (const MovementEvent& e : events) {
        if (!alive) return;
        fn(m_owner, e.type, e.movement);
    }
}

// ---- Armature ----

Armature::Armature(std::shared_ptr<const AnimationDesc> desc, std::string name)
    : m_desc(std::move(desc)), m_animationName(std::move(name)) {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeColorEnabled(true);
}

std::shared_ptr<Armature> Armature::create(const std::string& name, AnimationRegistry& registry) {
    // Nodes are built before they join a scene, so the Director that will run it is the one
    // running now.
    Director* director = Director::current();
    return make(name, registry, director ? &director->animationStep() : nullptr);
}

std::shared_ptr<Armature> Armature::create(const std::string& name, Director& director) {
    return make(name, director.animations(), &director.animationStep());
}

std::shared_ptr<Armature> Armature::make(const std::string& name, AnimationRegistry& registry, AnimationStep* step) {
    auto desc = registry.find(name);
    if (!desc) {
        // The empty movement name stands for the animation itself, so a missing one is logged once
        // per name.
        if (registry.firstMissing(name, ""))
            eng::log("animation {}: not registered; an empty armature stands in", name);
    } else {
        registry.loadSheet(*desc);
    }
    auto armature = std::make_shared<Armature>(desc, name);
    armature->m_registry = &registry;
    armature->m_registryLife = registry.lifeToken();
    // Bones must exist before rewind(), which poses them by index.
    armature->buildBones();
    armature->m_animation.rewind();
    if (step) {
        // A captured shared_ptr would keep the armature alive for as long as the step holds the
        // callback.
        NodeRef<Armature> ref(armature);
        step->add(armature->lifeToken(), [ref] {
            Armature* a = ref.get();
            // A skipped step leaves the clock alone, so the movement goes on from the same frame
            // later.
            if (!a || !a->isRunning() || a->isPaused()) return;
            a->m_animation.tick();
        });
    }
    return armature;
}

std::shared_ptr<Armature> Armature::create(const std::string& name) {
    if (Director* director = Director::current()) return create(name, *director);
    eng::log("animation {}: no Director to take it from; an empty armature stands in", name);
    auto armature = std::make_shared<Armature>(nullptr, name);
    armature->m_animation.rewind();
    return armature;
}

void Armature::buildBones() {
    if (!m_desc) return;
    for (const BoneDesc& b : m_desc->bones) {
        auto sprite = b.picture.empty() ? Sprite::create() : data::makePicture(b.picture);
        sprite->setName(b.name);
        Node* parent = this;
        // The parser accepts a parent only when it is listed earlier, so its index is valid and
        // its sprite is already in m_bones.
        if (!b.parent.empty()) parent = m_bones[m_desc->boneIndex(b.parent)].get();
        parent->addChild(sprite, b.z);
        m_bones.push_back(sprite);
    }
    setupPose();
}

void Armature::setupPose() {
    if (!m_desc) return;
    for (std::size_t i = 0; i < m_bones.size(); ++i) {
        const BoneDesc& b = m_desc->bones[i];
        Sprite& s = *m_bones[i];
        s.setPosition(static_cast<float>(b.x), static_cast<float>(b.y));
        s.setAnchorPoint({static_cast<float>(b.anchorX), static_cast<float>(b.anchorY)});
        s.setScale(static_cast<float>(b.scaleX), static_cast<float>(b.scaleY));
        s.setRotation(static_cast<float>(b.rotation));
        s.setOpacity(static_cast<std::uint8_t>(b.opacity));
        s.setVisible(b.visible);
        // A Picture key may have swapped the picture; it is set back only when it differs.
        if (!b.picture.empty() && s.getSpriteFrameName() != b.picture) data::setPicture(s, b.picture);
    }
}

// Uses m_desc without a check: callers pass a movement taken from it, so it is not null here.
void Armature::pose(const MovementDesc& movement, int frame) {
    for (const auto& [bone, tracks] : movement.bones) {
        int index = m_desc->boneIndex(bone);
        if (index < 0) continue;
        Sprite& s = *m_bones[index];
        for (const data::Track& t : tracks) {
            if (t.keys.empty()) continue;
            // These two have no in-between values, so the value of a single key is used as it
            // stands; other properties are sampled as numbers.
            if (t.prop == data::KeyProp::Visible || t.prop == data::KeyProp::Picture) {
                const data::Key& k = data::sampleStep(t, frame);
                // Avoids setting the same picture again on each tick while one key lasts.
                if (t.prop == data::KeyProp::Picture && s.getSpriteFrameName() == k.picture) continue;
                data::applyNodeKey(s, t.prop, k.value, k.picture);
            } else {
                data::applyNodeKey(s, t.prop, data::sampleNumber(t, frame), {});
            }
        }
    }
}

Sprite* Armature::getBone(const std::string& bone) const {
    if (!m_desc) return nullptr;
    int i = m_desc->boneIndex(bone);
    return i < 0 ? nullptr : m_bones[i].get();
}

void Armature::attachToBone(const std::string& bone, const std::shared_ptr<Node>& child, int z) {
    // An empty armature has no bones, so there the child always goes under the armature itself.
    if (Sprite* b = getBone(bone)) b->addChild(child, z);
    else addChild(child, z);
}

}  // namespace eng::anim
