/*
 * Turns animation JSON into an AnimationDesc, or into one error that names the file and the place.
 * parseAnimation reads the bones first and the movements after them, and both readers get the
 * half-filled description, so each new entry is checked against what is already there. A problem
 * is raised through fail() at the JSON value concerned, and parseAnimation turns the resulting
 * FormatFailure into the returned error.
 */
#include "engine/anim/AnimationDesc.h"

#include <fmt/format.h>

#include <climits>

namespace eng::anim {

using data::JsonIn;

// The pointer leads into the movements vector, so it holds only while this description lives and
// its movements stay unchanged.
const MovementDesc* AnimationDesc::movement(std::string_view wanted) const {
    for (const MovementDesc& m : movements)
        if (m.name == wanted) return &m;
    return nullptr;
}

// Gives the position in file order, or -1. Armature keeps its sprites in the same order and uses
// this index for them too.
int AnimationDesc::boneIndex(std::string_view wanted) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == wanted) return static_cast<int>(i);
    return -1;
}

namespace {

BoneDesc readBone(const JsonIn& in, const AnimationDesc& sofar) {
    in.onlyKeys({"name", "parent", "picture", "pos", "anchor", "scale", "rotation", "opacity", "visible", "z"});
    BoneDesc b;
    JsonIn nameIn = in.at("name");
    b.name = nameIn.string();
    if (b.name.empty()) nameIn.fail("a bone needs a name");
    // The bone being read is not in the list yet, so a match here is a real duplicate.
    if (sofar.boneIndex(b.name) >= 0) nameIn.fail(fmt::format("bone \"{}\" twice", b.name));
    if (auto p = in.find("parent")) {
        b.parent = p->string();
        // Parents come first, which also rules out cycles.
        if (sofar.boneIndex(b.parent) < 0)
            p->fail(fmt::format("parent bone \"{}\" must be listed before \"{}\"", b.parent, b.name));
    }
    b.picture = in.stringOr("picture", "");
    if (auto p = in.find("pos")) std::tie(b.x, b.y) = p->pair();
    if (auto a = in.find("anchor")) std::tie(b.anchorX, b.anchorY) = a->pair();
    if (auto s = in.find("scale")) {
        // A pair sets the axes separately; a plain number such as 2 gives 2 on both.
        if (s->isArray()) std::tie(b.scaleX, b.scaleY) = s->pair();
        else b.scaleX = b.scaleY = s->number();
    }
    b.rotation = in.numberOr("rotation", 0);
    if (auto o = in.find("opacity")) {
        b.opacity = o->integer();
        // Armature::setupPose narrows this to 8 bits, where 256 would wrap round to 0.
        if (b.opacity < 0 || b.opacity > 255) o->fail("opacity runs from 0 to 255");
    }
    b.visible = in.booleanOr("visible", true);
    b.z = in.integerOr("z", 0);
    return b;
}

MovementDesc readMovement(const JsonIn& in, const AnimationDesc& anim) {
    in.onlyKeys({"name", "duration", "loop", "bones"});
    MovementDesc m;
    JsonIn nameIn = in.at("name");
    m.name = nameIn.string();
    if (m.name.empty()) nameIn.fail("a movement needs a name");
    if (anim.movement(m.name)) nameIn.fail(fmt::format("movement \"{}\" twice", m.name));
    std::optional<int> declared;
    if (auto d = in.find("duration")) {
        declared = d->integer();
        if (*declared <= 0) d->fail("a duration is a whole number of frames above 0");
    }
    m.loop = in.booleanOr("loop", false);
    int last = 0;
    if (auto bones = in.find("bones")) {
        if (!bones->isObject()) bones->fail("expected an object of bone name -> key list");
        for (auto it = bones->raw().begin(); it != bones->raw().end(); ++it) {
            // The bone name is added to the path so that an error inside the list points at its
            // bone.
            JsonIn list(it.value(), bones->path() + "." + it.key());
            if (anim.boneIndex(it.key()) < 0) list.fail(fmt::format("no bone \"{}\"", it.key()));
            // Without a declared duration the keys have no upper limit here, since the length is
            // then taken from them.
            auto tracks = data::readKeyList(list, declared ? *declared : INT_MAX);
            last = std::max(last, data::lastKeyFrame(tracks));
            m.bones[it.key()] = std::move(tracks);
        }
    }
    // With no declared duration, tracks whose last keys are at 12 and 30 give 30; no keys at all
    // gives 1, so a duration is never 0.
    m.duration = declared ? *declared : std::max(1, last);
    return m;
}

}  // namespace

AnimationParse parseAnimation(std::string_view text, std::string name, std::string file) {
    AnimationParse result;
    try {
        nlohmann::json doc = data::parseJsonText(text);
        JsonIn top(doc, "");
        if (!top.isObject()) top.fail("an animation file holds one object");
        top.onlyKeys({"sheet", "bones", "movements"});
        AnimationDesc anim;
        anim.name = name;
        // Copied, not moved: the catch block still needs the file name.
        anim.file = file;
        anim.sheet = top.stringOr("sheet", name + "0");
        if (auto bones = top.find("bones"))
            for (const JsonIn& b : bones->elements()) anim.bones.push_back(readBone(b, anim));
        JsonIn movements = top.at("movements");
        // Has to follow the bones, because readMovement rejects tracks for bones it can't find in
        // anim.
        for (const JsonIn& m : movements.elements()) anim.movements.push_back(readMovement(m, anim));
        if (anim.movements.empty()) movements.fail("an animation needs at least one movement");
        // Set only once everything has passed, so a caller never receives a partly read animation.
        result.animation = std::move(anim);
    } catch (const data::FormatFailure& f) {
        result.error = data::FormatError{std::move(file), f.place, f.message};
    }
    return result;
}

}  // namespace eng::anim
