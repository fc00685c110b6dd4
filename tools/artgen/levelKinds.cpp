// The level's skeletal animations: the special bubbles, the animals, the boss and the god, the
// heroine, and the effects (pops, bolts, fountains, stars, the fairy, the meteor).
//
// Each animation is one small rig: its pictures (drawn centred on their frame, cairo y down),
// its bones (animation space, y up) and its movements. The same rig writes the sprite sheet
// "<name>0" at build time and the shipped animation file (`artgen --anim res/anim`), so bone
// pictures always exist in the sheet. Frame names carry the animation's name, because the
// frame cache is shared by every sheet.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <tuple>

#include "art.h"

namespace art {

namespace {
// Draws the level's figures, small texts and popup pictures with cairo, and produces the key-frame
// data that moves the figures. Rig functions build a Rig by value: pictures stored as closures to
// be painted later, then bones, then movements, which look their bones up by name. rigs() gathers
// the results; addLevelKinds() turns the pictures into sheet frames, while levelAnimations()
// writes the bones and movements as JSON text. Both call rigs() afresh, so the two outputs agree
// on frame names through Rig::frame() and share no mutable state. As the closures outlive the
// function that made them, they must hold colours and indices by value.
constexpr double PI = 3.14159265358979;
using J = nlohmann::ordered_json;

// Channels run from 0 to 1, as cairo expects. These colours are shared by many rigs and by the
// popup pictures, so changing one here recolours things far apart: GOLD, for instance, fills the
// boss's crown, the heroine's stars, the eagle's beak and the goal stars.
const Rgb WHITE{1, 1, 1}, INK{0.14, 0.10, 0.14}, GOLD{1.0, 0.80, 0.16}, ICE{0.62, 0.88, 1.0}, SKY{0.40, 0.78, 1.0},
    FLAME{1.0, 0.45, 0.08}, PINK{1.0, 0.55, 0.70}, SKIN{1.0, 0.86, 0.74};

using Draw = std::function<void(cairo_t*)>;

// One frame of a rig's sheet. w and h are the frame's size, so a painter working around (0, 0) has
// w / 2 to either side and h / 2 up and down: a 64 by 64 frame holds a disc of radius 28 with a
// 2.5 outline and some room to spare.
struct Pic {
    std::string name;
    int w, h;
    Draw draw;  ///< paints around (0, 0), the frame's centre
};

// Collects the three parts of one animation. bone() and pic() only append, while move() also reads
// the bones added so far, so a movement must come after the bones it names. The name must be
// unique among the rigs, because it becomes the frame prefix, the sheet's base name and the
// animation's file name.
struct Rig {
    Rig(std::string n, std::string f) : name(std::move(n)), folder(std::move(f)) {}
    std::string name, folder;  ///< sheet "<folder><name>0"
    std::vector<Pic> pics;
    // Kept as an array, so the order of the bone() calls is the order in the written file. Rigs
    // list back parts first and front parts last, such as a glass ball, then the animal, then the
    // shine; keep that order when adding a bone.
    J bones = J::array();
    // Name, duration in frames, whether it loops, and the tracks. The tracks are an object that
    // maps a bone's name to its array of keys, and keys count frames from 0 up to the duration.
    std::vector<std::tuple<std::string, int, bool, J>> moves;

    // The one place where frame names are formed: rig "bubble_8" with picture "body" gives
    // "bubble_8_body.png". Movements that swap pictures must pass the short name through here too,
    // because a key's "picture" value is written to the file as it stands.
    std::string frame(const std::string& pic) const { return name + "_" + pic + ".png"; }
    // Stores the painter without running it. The closure is called after the rig function has
    // returned, so a capture by reference of a local colour or loop index would dangle.
    Rig& pic(const std::string& n, int w, int h, Draw d) {
        pics.push_back({frame(n), w, h, std::move(d)});
        return *this;
    }
    /// A bone showing picture `p` (empty: a bare joint) at (x, y) under `parent` ("" for none).
    Rig& bone(const std::string& n, const std::string& p, double x, double y, J extra = J::object(),
              const std::string& parent = "") {
        // The JSON type keeps insertion order, so a bone is written as name, parent, picture, pos
        // and then the extras. A braced list of pairs that begin with a string becomes an object,
        // whereas the {x, y} given to "pos" below becomes an array of two numbers.
        J b = {{"name", n}};
        if (!parent.empty()) b["parent"] = parent;
        // With no picture the key is left out altogether, rather than written as an empty name.
        // The joints called "root" rely on this: they show nothing and only carry their children.
        if (!p.empty()) b["picture"] = frame(p);
        b["pos"] = {x, y};
        // Copied last, so an extra with the same key replaces what was set above. This is how a
        // bone gets its anchor, rotation, scale, opacity and visible flag; a property not given
        // here is filled with a default in move() when a movement needs it.
        for (auto& [key, value] : extra.items()) b[key] = value;
        bones.push_back(b);
        return *this;
    }
    /// A movement; a property first keyed after frame 0 starts from the bone's set-up pose,
    /// because the player holds a property's first key from the movement's start.
    Rig& move(const std::string& n, int duration, bool loop, J tracks) {
        // tracks is taken by value, so missing starts can be written into it in place. Property by
        // property, the loop looks for those that first appear after frame 0 and gathers their
        // resting values in start.
        for (auto& [boneName, list] : tracks.items()) {
            // The result of the search is dereferenced at once, so each track must name a bone
            // that was added earlier with exactly that spelling. The reference stays valid because
            // nothing is added to bones inside the loop.
            const J& setup = *std::find_if(bones.begin(), bones.end(), [&](const J& b) { return b["name"] == boneName; });
            J start = J::object();
            for (const J& key : list)
                for (auto& [prop, value] : key.items()) {
                    // frame and ease describe the key and are not animated. A property already in
                    // start keeps its one resting value, and those in a key at frame 0 have a
                    // start of their own.
                    if (prop == "frame" || prop == "ease" || start.contains(prop) || key["frame"] == 0) continue;
                    // Covers a property that is in the opening key and comes again later. Without
                    // this test its resting value would overwrite the opening key below; the
                    // bomb's blast-time body, for example, opens at scale 1.0 and is keyed again
                    // at 12 and 16.
                    bool keyedAtZero = list[0]["frame"] == 0 && list[0].contains(prop);
                    if (keyedAtZero) continue;
                    // The bone's own set-up value wins; otherwise the neutral value of the
                    // property is used: shown, fully opaque, full size, or 0 for the rest, such as
                    // rotation. Key values are therefore absolute and in the same terms as the
                    // set-up pose: a "pos" key replaces the bone's position and is not added to
                    // it.
                    start[prop] = setup.contains(prop) ? setup[prop]
                                  : prop == "visible"  ? J(true)
                                  : prop == "opacity"  ? J(255)
                                  : prop == "scale"    ? J(1.0)
                                  : J(0.0);
                }
            // Tracks whose properties are keyed at frame 0 are left exactly as written.
            if (start.empty()) continue;
            // An opening key exists but lacks some properties, so they are added to it. The bomb's
            // spark in "hit" opens with a scale alone and is hidden at 16; it gains visible true
            // at 0, without which the held first key would hide it from the start.
            if (list[0]["frame"] == 0) {
                for (auto& [prop, value] : start.items()) list[0][prop] = value;
            } else {
                // No key at frame 0, so one is put in front. The bomb's blast is first keyed at 16
                // and hidden in its set-up pose; it gets a key at 0 with visible false, scale 1.0
                // and opacity 255, and so stays out of sight until the bomb goes off. The new key
                // carries no ease.
                J first = {{"frame", 0}};
                for (auto& [prop, value] : start.items()) first[prop] = value;
                list.insert(list.begin(), first);
            }
        }
        // The tracks are moved away here, after the fill-in, so what is stored is what the file
        // will contain. Callers that pass a named object, such as lose, hand over a copy and still
        // own theirs.
        moves.emplace_back(n, duration, loop, std::move(tracks));
        return *this;
    }
};

/// A key at frame f; numbers ease in and out unless `linear`.
J k(int f, J props, bool linear = false) {
    // The frame number goes first and the properties follow in the order given. A key may name any
    // subset of properties: one that is absent is not frozen at this frame but runs on between its
    // own neighbouring keys, which several movements use and others guard against with an extra
    // key.
    J key = {{"frame", f}};
    for (auto& [name, value] : props.items()) key[name] = value;
    if (!linear) key["ease"] = "sineInOut";
    return key;
}
// Gives an array even for a single key. move() depends on that, since it reads list[0] and may
// insert a key in front of it; a bare object in a track would break both.
J keys(std::initializer_list<J> list) { return J(list); }

// ---- shapes ---------------------------------------------------------------------------------

void bubble(cairo_t* cr, double r, Rgb c) {
    // The shift puts the origin at the upper left corner of the bubble's 2r box for the two
    // helpers. The restore brings it back to the centre, which callers need when they go on
    // drawing: the wanderer paints its eyes and smile around the centre right after this call.
    cairo_save(cr);
    cairo_translate(cr, -r, -r);
    bubbleBody(cr, 2 * r, c);
    bubbleShine(cr, 2 * r);
    cairo_restore(cr);
}

// A clear glass bubble that something sits inside.
void glassBall(cairo_t* cr, double r, Rgb tint, double alpha = 0.35) {
    // The path lies 1.5 inside r and the 2.5 wide rim adds 1.25, so the ball ends 0.25 short of r.
    // That is why r may come close to half the frame: 30 in a 64 frame, 86 in a 176 one.
    cairo_arc(cr, 0, 0, r - 1.5, 0, 2 * PI);
    // The inner circle sits up and to the left, which makes the glass look lit from there. Opacity
    // grows towards the rim: with alpha 0.35 the stops are 0.21, 0.245 and 0.56, and with the
    // boss's 0.5 the rim reaches 0.8. Above 0.625 the rim would pass 1 and stop growing denser.
    cairo_pattern_t* g = cairo_pattern_create_radial(-r * 0.3, -r * 0.35, r * 0.1, 0, 0, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha * 0.6);
    cairo_pattern_add_color_stop_rgba(g, 0.75, tint.r, tint.g, tint.b, alpha * 0.7);
    cairo_pattern_add_color_stop_rgba(g, 1, tint.r, tint.g, tint.b, alpha * 1.6);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context holds its own reference to a pattern set as its source, so the local one can be
    // dropped while the pattern is still in use.
    cairo_pattern_destroy(g);
    setColor(cr, lighten(tint, 0.5), 0.9);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}
// Separate from glassBall() so that a figure can go between the two. Drawn after the figure, the
// highlights lie over it and make it look as if it were inside the glass; goalPicture() does the
// same within one picture.
void glassShine(cairo_t* cr, double r) {
    shine(cr, -r * 0.38, -r * 0.45, r * 0.32, r * 0.18, 0.75);
    shine(cr, r * 0.45, r * 0.4, r * 0.08, r * 0.08, 0.5);
}

// A soft round glow fading to nothing at radius r.
void glow(cairo_t* cr, double r, Rgb c, double alpha = 0.9) {
    // Three stops give a bright heart and a long faint skirt: at alpha 0.9 the opacity has fallen
    // to 0.405 at 45 percent of the radius and is 0 at the edge. Since it ends at nothing exactly
    // at r, a glow whose r is half the frame shows no cut-off border.
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.45, c.r, c.g, c.b, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, r, 0, 2 * PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// A four-pointed twinkle of radius r.
void twinkle(cairo_t* cr, double r, Rgb c) {
    // Starting a new sub path drops any current point, so the first cairo_line_to() below acts as
    // a move and no stray line joins this shape to what was drawn before.
    cairo_new_sub_path(cr);
    for (int i = 0; i < 8; ++i) {
        // Eight corners 45 degrees apart alternate between r and 0.22 r. The even ones fall on the
        // axes, so the long points lie right, down, left and up, and a quarter turn maps the shape
        // onto itself.
        const double a = i * PI / 4, rr = i % 2 ? r * 0.22 : r;
        cairo_line_to(cr, rr * std::cos(a), rr * std::sin(a));
    }
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_fill(cr);
    glow(cr, r * 0.5, WHITE, 0.9);
}

// A spiky burst with n points between radii r0 and r1.
void burst(cairo_t* cr, int n, double r0, double r1, Rgb c, Rgb edge) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * n; ++i) {
        // Odd corners lie at r0, even ones between 0.8 and 1.0 of r1. The integer pattern makes
        // the points uneven but identical on each run: for i = 0, 2, 4, 6, 8 the factors are 0.8,
        // 1.0, 0.95, 0.9 and 0.85. As none goes past r1, choosing r1 below half the frame keeps
        // the burst inside it.
        const double a = i * PI / n + 0.2, rr = i % 2 ? r0 : r1 * (0.8 + 0.2 * ((i * 7) % 5) / 4.0);
        cairo_line_to(cr, rr * std::cos(a), rr * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, r1);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgb(g, 0.4, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(g, 1, edge.r, edge.g, edge.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// A jagged lightning bolt from (x0, y0) to (x1, y1) through `zigs` corners.
void bolt(cairo_t* cr, double x0, double y0, double x1, double y1, int zigs, double amp, double width, unsigned seed) {
    // Lays the whole path anew for each of the three strokes below. The generator restarts from
    // seed every time, so the wide blue, the middle pale and the thin white line follow the same
    // corners and look like one glowing bolt.
    auto path = [&] {
        cairo_move_to(cr, x0, y0);
        unsigned s = seed;
        // Runs from 1 to zigs - 1, so a bolt has zigs straight parts and zigs - 1 inner corners;
        // zigs 4 puts them at a quarter, half and three quarters of the way. The end point is
        // added after the loop, so it stays exact.
        for (int i = 1; i < zigs; ++i) {
            // A small linear congruential generator whose unsigned overflow wraps by definition,
            // so the same seed gives the same bolt on any machine with 32-bit unsigned. Two seeds
            // make the two pictures that the movements flip between.
            s = s * 1103515245u + 12345u;
            // The higher bits give 0 to 199, which becomes -1 to 0.99 and is then scaled by amp.
            // The corner moves sideways by that much, so a horizontal bolt needs amp plus half of
            // its widest stroke above and below: 14 + 4.5 for the first sweep beam.
            const double t = double(i) / zigs, off = ((s >> 16) % 200 / 100.0 - 1) * amp;
            // (nx, ny) is at right angles to the bolt and is divided by its length, which makes
            // off a plain distance. The two end points must differ, or the length would be 0.
            const double nx = -(y1 - y0), ny = x1 - x0, len = std::hypot(nx, ny);
            cairo_line_to(cr, x0 + (x1 - x0) * t + nx / len * off, y0 + (y1 - y0) * t + ny / len * off);
        }
        cairo_line_to(cr, x1, y1);
    };
    path();
    stroke(cr, {0.35, 0.55, 1.0}, width * 3);
    path();
    stroke(cr, {0.75, 0.90, 1.0}, width * 1.6);
    path();
    stroke(cr, WHITE, width * 0.6);
}

// Four layers from back to front: the white, the iris, the pupil and a highlight. Offsets and
// radii scale with r, apart from the 1.5 outline, so the same look works from 3.5 to 13. The iris
// and pupil sit slightly to the lower right. Passing INK as the iris merges it with the pupil into
// one dark button eye, as on the small animals.
void eye(cairo_t* cr, double x, double y, double r, Rgb iris) {
    ellipse(cr, x, y, r, r * 1.1);
    setColor(cr, WHITE);
    cairo_fill_preserve(cr);
    stroke(cr, INK, 1.5);
    ellipse(cr, x + r * 0.1, y + r * 0.1, r * 0.6, r * 0.66);
    setColor(cr, iris);
    cairo_fill(cr);
    ellipse(cr, x + r * 0.15, y + r * 0.15, r * 0.32, r * 0.36);
    setColor(cr, INK);
    cairo_fill(cr);
    ellipse(cr, x - r * 0.15, y - r * 0.2, r * 0.18, r * 0.18);
    setColor(cr, WHITE);
    cairo_fill(cr);
}

void smile(cairo_t* cr, double x, double y, double r) {
    // With y pointing down, angles grow clockwise on the picture, so this sweep passes through the
    // lowest point of the circle and the corners turn up. The mouth's lowest point is at y + r,
    // not at y.
    cairo_arc(cr, x, y, r, PI * 0.15, PI * 0.85);
    stroke(cr, INK, 2);
}

// ---- bubbles of the board -------------------------------------------------------------------

// The pop, the bounce ripple, the spawn sparkle and the colour ring under the shooter bubble.
Rig bubbleFx() {
    // One rig serves several effects on the same spot. Its bones start hidden, so each movement
    // has to show the ones it uses and the others stay out of the way.
    Rig r{"bubble", "bubbles/"};
    for (int i = 0; i < 5; ++i) {
        const Rgb c = BUBBLE_COLORS[i];
        // The colour is captured by value because the painter runs long after this loop. i runs
        // from 0 to 4 and becomes part of the frame name, so ring3 is the ring in
        // BUBBLE_COLORS[3].
        r.pic(fmt::format("ring{}", i), 84, 84, [c](cairo_t* cr) {
            glow(cr, 42, c, 0.55);
            cairo_arc(cr, 0, 0, 34, 0, 2 * PI);
            stroke(cr, lighten(c, 0.35), 5);
            cairo_arc(cr, 0, 0, 34, 0, 2 * PI);
            stroke(cr, WHITE, 1.5);
        });
    }
    r.pic("burst", 96, 96, [](cairo_t* cr) { burst(cr, 9, 14, 46, {1.0, 0.92, 0.5}, {1.0, 0.6, 0.2}); });
    r.pic("shard", 22, 22, [](cairo_t* cr) { bubble(cr, 10, {0.85, 0.92, 1.0}); });
    r.pic("ripple", 80, 80, [](cairo_t* cr) {
        cairo_arc(cr, 0, 0, 34, 0, 2 * PI);
        stroke(cr, WHITE, 4);
    });
    r.pic("sparkle", 60, 60, [](cairo_t* cr) { twinkle(cr, 28, {1.0, 0.95, 0.6}); });
    r.bone("ring", "ring0", 0, 0, {{"visible", false}});
    r.bone("burst", "burst", 0, 0, {{"visible", false}});
    r.bone("ripple", "ripple", 0, 0, {{"visible", false}});
    r.bone("sparkle", "sparkle", 0, 0, {{"visible", false}});
    for (int i = 0; i < 6; ++i) r.bone(fmt::format("shard{}", i), "shard", 0, 0, {{"visible", false}});
    for (int i = 0; i < 5; ++i) {
        // Five movements share the one ring bone and differ in the picture set at frame 0. Scale
        // and opacity return at 60 to their values at 0, so the pulse repeats without a jump; keep
        // the two ends equal when tuning it.
        r.move(fmt::format("{}_redye", i), 60, true,
               {{"ring", keys({k(0, {{"visible", true}, {"picture", r.frame(fmt::format("ring{}", i))}, {"scale", 0.92}, {"opacity", 170}}),
                               k(30, {{"scale", 1.04}, {"opacity", 255}}), k(60, {{"scale", 0.92}, {"opacity", 170}})})}});
    }
    J lose = {{"burst", keys({k(0, {{"visible", true}, {"scale", 0.3}, {"opacity", 255}}), k(10, {{"scale", 1.15}, {"opacity", 220}}),
                              k(20, {{"scale", 1.4}, {"opacity", 0}})})}};
    for (int i = 0; i < 6; ++i) {
        // Six directions 60 degrees apart, turned by 0.3 radians so that no shard flies exactly
        // along an axis. The first one ends at cos 0.3 * 52 and sin 0.3 * 52, which rounds to (50,
        // 15), while it shrinks to 0.4 and fades.
        const double a = i * PI / 3 + 0.3;
        lose[fmt::format("shard{}", i)] = keys({k(0, {{"visible", true}, {"pos", {0, 0}}, {"scale", 1.0}, {"opacity", 255}}),
                                                k(20, {{"pos", {std::round(std::cos(a) * 52), std::round(std::sin(a) * 52)}}, {"scale", 0.4}, {"opacity", 0}})});
    }
    r.move("lose", 20, false, lose);
    r.move("miss", 16, false,
           {{"ripple", keys({k(0, {{"visible", true}, {"scale", 0.7}, {"opacity", 230}}), k(16, {{"scale", 1.35}, {"opacity", 0}})})}});
    // The sparkle grows and turns while the ripple does the opposite of its part in "miss": it
    // comes in from 1.5 down to 0.8 as it appears, closing on the spot where the bubble is to be,
    // and then fades.
    r.move("appear", 24, false,
           {{"sparkle", keys({k(0, {{"visible", true}, {"scale", 0.2}, {"rotation", 0}, {"opacity", 255}}),
                              k(12, {{"scale", 1.2}, {"rotation", 90}}), k(24, {{"scale", 0.4}, {"rotation", 180}, {"opacity", 0}})})},
            {"ripple", keys({k(0, {{"visible", true}, {"scale", 1.5}, {"opacity", 0}}), k(14, {{"scale", 0.8}, {"opacity", 255}}),
                             k(24, {{"scale", 0.9}, {"opacity", 0}})})}});
    return r;
}

// 8: a storm-blue bubble holding a crackling bolt.
Rig lightningBubble() {
    Rig r{"bubble_8", "bubbles/"};
    r.pic("body", 64, 64, [](cairo_t* cr) { bubble(cr, 29, {0.20, 0.30, 0.75}); });
    r.pic("bolt1", 44, 50, [](cairo_t* cr) { bolt(cr, 6, -22, -4, 22, 4, 7, 2.4, 3); });
    r.pic("bolt2", 44, 50, [](cairo_t* cr) { bolt(cr, -5, -22, 5, 22, 4, 8, 2.4, 9); });
    r.pic("halo", 100, 100, [](cairo_t* cr) { glow(cr, 50, {0.5, 0.75, 1.0}, 0.8); });
    r.bone("halo", "halo", 0, 0, {{"opacity", 0}});
    r.bone("body", "body", 0, 0);
    r.bone("bolt", "bolt1", 0, 0);
    // The two bolt pictures are swapped at 6, 12 and 18, and the first returns at 40, so the
    // crackle falls in the early part, around the halo's peak at 10, and the bolt is calm while
    // the halo fades.
    r.move("stand", 40, false,
           {{"bolt", keys({k(0, {{"picture", r.frame("bolt1")}}), k(6, {{"picture", r.frame("bolt2")}}),
                           k(12, {{"picture", r.frame("bolt1")}}), k(18, {{"picture", r.frame("bolt2")}}), k(40, {{"picture", r.frame("bolt1")}})})},
            {"halo", keys({k(0, {{"opacity", 0}}), k(10, {{"opacity", 200}}), k(40, {{"opacity", 0}})})}});
    // The bolt's picture is keyed at 10 and not at 0, so move() puts the set-up picture bolt1 into
    // the opening key; the change to bolt2 then comes at 10 instead of holding from the start. The
    // halo ends at full opacity and 1.6 times its size, so this movement does not fade itself out.
    r.move("hit", 30, false,
           {{"halo", keys({k(0, {{"opacity", 0}, {"scale", 0.6}}), k(15, {{"opacity", 255}, {"scale", 1.4}}), k(30, {{"opacity", 255}, {"scale", 1.6}})})},
            {"bolt", keys({k(0, {{"scale", 1.0}}), k(10, {{"scale", 1.4}, {"picture", r.frame("bolt2")}}), k(30, {{"scale", 1.6}})})},
            {"body", keys({k(0, {{"scale", 1.0}}), k(30, {{"scale", 1.12}})})}});
    return r;
}

// 8, fired: a bolt that races along the line.
Rig lightningSweep() {
    Rig r{"bubble_8_1", "bubbles/"};
    r.pic("beam1", 180, 64, [](cairo_t* cr) { bolt(cr, -86, 0, 86, 0, 9, 14, 3, 5); });
    r.pic("beam2", 180, 64, [](cairo_t* cr) { bolt(cr, -86, 0, 86, 0, 9, 16, 3, 17); });
    r.pic("flash", 80, 80, [](cairo_t* cr) { glow(cr, 40, {0.75, 0.9, 1.0}, 1.0); });
    r.bone("flash", "flash", 70, 0);
    r.bone("beam", "beam1", 0, 0);
    J pics = J::array();
    // Keys at 0, 4, 8 up to 28: multiples of 8 show beam1 and the ones between show beam2. They
    // are marked linear because a picture has nothing to ease between.
    for (int f = 0; f < 30; f += 4) pics.push_back(k(f, {{"picture", r.frame(f % 8 ? "beam2" : "beam1")}}, true));
    r.move("hit", 30, false,
           {{"beam", pics},
            {"flash", keys({k(0, {{"scale", 0.6}}), k(15, {{"scale", 1.3}}), k(30, {{"scale", 0.6}})})}});
    return r;
}

// 9: a round black bomb with a lit fuse; its blast.
Rig bombBubble() {
    Rig r{"bubble_9", "bubbles/bubble_9/"};
    r.pic("body", 64, 64, [](cairo_t* cr) {
        // The bomb's centre is 3 below the frame's centre, which leaves room for the cap above it:
        // the disc spans -22 to 28 and the cap -27 to -18, so they overlap and read as one body.
        cairo_arc(cr, 0, 3, 25, 0, 2 * PI);
        shade(cr, {0.22, 0.22, 0.28}, 3);
        shine(cr, -9, -7, 9, 6, 0.6);
        roundedRect(cr, -8, -27, 16, 9, 2);
        shade(cr, {0.55, 0.55, 0.6}, 2);
    });
    r.pic("fuse", 26, 26, [](cairo_t* cr) {
        cairo_move_to(cr, -8, 10);
        cairo_curve_to(cr, -6, -2, 6, 2, 8, -9);
        stroke(cr, {0.6, 0.42, 0.2}, 3.5);
    });
    r.pic("spark", 30, 30, [](cairo_t* cr) { burst(cr, 7, 4, 13, {1.0, 0.85, 0.2}, {1.0, 0.35, 0.05}); });
    r.pic("blast", 150, 150, [](cairo_t* cr) {
        burst(cr, 12, 30, 72, {1.0, 0.7, 0.15}, {0.9, 0.2, 0.05});
        glow(cr, 36, {1.0, 1.0, 0.8}, 1.0);
    });
    r.bone("body", "body", 0, 0);
    // Placed so that the drawings meet. The fuse's lower end is drawn at (-8, 10) with y down,
    // which lands on (0, 27), the top of the bomb's cap. Its upper end at (8, -9) lands on (16,
    // 46), exactly where the spark bone stands. Move one of the three and the others have to
    // follow.
    r.bone("fuse", "fuse", 8, 37);
    r.bone("spark", "spark", 16, 46);
    r.bone("blast", "blast", 0, 0, {{"visible", false}});
    r.move("stand", 36, false,
           {{"spark", keys({k(0, {{"scale", 0.7}, {"rotation", 0}}), k(9, {{"scale", 1.3}, {"rotation", 40}}), k(18, {{"scale", 0.8}, {"rotation", 80}}),
                            k(27, {{"scale", 1.3}, {"rotation", 120}}), k(36, {{"scale", 0.7}, {"rotation", 160}})})},
            {"body", keys({k(0, {{"rotation", 0}}), k(9, {{"rotation", -6}}), k(27, {{"rotation", 6}}), k(36, {{"rotation", 0}})})}});
    // Frame 16 is the change-over: body, fuse and spark are hidden there and the blast is shown.
    // The body squashes to 1.25 by 0.85 just before. Scale is written as one number for both axes
    // or as a pair, and a track may mix the two.
    r.move("hit", 30, false,
           {{"body", keys({k(0, {{"scale", 1.0}}), k(12, {{"scale", J{1.25, 0.85}}}), k(16, {{"scale", 1.3}, {"visible", false}})})},
            {"fuse", keys({k(0, {{"visible", true}}), k(16, {{"visible", false}})})},
            {"spark", keys({k(0, {{"scale", 1.5}}), k(16, {{"visible", false}})})},
            {"blast", keys({k(16, {{"visible", true}, {"scale", 0.3}, {"opacity", 255}}), k(24, {{"scale", 1.3}, {"opacity", 230}}),
                            k(30, {{"scale", 1.5}, {"opacity", 0}})})}});
    return r;
}

// 11 (and 10): a lilac mystery bubble with a wobbling question mark; its shell breaking.
Rig mysteryBubble() {
    Rig r{"bubble_11", "bubbles/"};
    r.pic("body", 64, 64, [](cairo_t* cr) {
        cairo_arc(cr, 0, 0, 28, 0, 2 * PI);
        cairo_pattern_t* g = cairo_pattern_create_linear(-28, -28, 28, 28);
        cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.55, 0.85);
        cairo_pattern_add_color_stop_rgb(g, 0.5, 0.55, 0.45, 1.0);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.3, 0.85, 0.95);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        stroke(cr, {0.3, 0.2, 0.5}, 2.5);
        shine(cr, -10, -13, 10, 6, 0.7);
    });
    r.pic("mark", 36, 44, [](cairo_t* cr) {
        outlinedText(cr, "?", 0, 2, 40, WHITE, {1.0, 0.9, 0.5}, {0.35, 0.15, 0.45}, 4);
    });
    r.bone("body", "body", 0, 0);
    r.bone("mark", "mark", 0, 0);
    // Scale is left out at 24, so it runs straight from 1.15 at 12 to 1.05 at 36 while the
    // rotation swings through its own key there.
    r.move("stand", 48, false,
           {{"mark", keys({k(0, {{"rotation", 0}, {"scale", 1.0}}), k(12, {{"rotation", -15}, {"scale", 1.15}}), k(24, {{"rotation", 15}}),
                           k(36, {{"rotation", -8}, {"scale", 1.05}}), k(48, {{"rotation", 0}, {"scale", 1.0}})})}});
    return r;
}

Rig mysteryShell() {
    Rig r{"bubble_11_1", "bubbles/"};
    for (int i = 0; i < 4; ++i) {
        r.pic(fmt::format("piece{}", i), 34, 34, [i](cairo_t* cr) {
            // Four quarter wedges, centred on 0, 90, 180 and 270 degrees. The tip is pulled back
            // by 8 along the wedge's middle line and the arc has radius 22, so the piece reaches
            // from -8 to 14 there and sits near its frame's centre, about which it will spin.
            const double a0 = i * PI / 2 - PI / 4;
            cairo_move_to(cr, -8 * std::cos(a0 + PI / 4), -8 * std::sin(a0 + PI / 4));
            cairo_arc(cr, -8 * std::cos(a0 + PI / 4), -8 * std::sin(a0 + PI / 4), 22, a0, a0 + PI / 2);
            cairo_close_path(cr);
            // Dividing by 3.0 spreads the four pieces over the full blend: 0, 0.33, 0.67 and 1. An
            // integer division would give the first three the same colour.
            const Rgb c = mix({1.0, 0.55, 0.85}, {0.3, 0.85, 0.95}, i / 3.0);
            shade(cr, c, 2);
        });
    }
    r.pic("puff", 70, 70, [](cairo_t* cr) { glow(cr, 35, {1.0, 0.85, 1.0}, 0.9); });
    r.bone("puff", "puff", 0, 0, {{"opacity", 0}});
    const double off[4][2] = {{12, -12}, {12, 12}, {-12, 12}, {-12, -12}};
    J die = {{"puff", keys({k(0, {{"opacity", 255}, {"scale", 0.5}}), k(24, {{"opacity", 0}, {"scale", 1.4}})})}};
    for (int i = 0; i < 4; ++i) {
        const std::string b = fmt::format("piece{}", i);
        // Only the signs of off count. They are given with y down, so dy is flipped for the
        // animation's y up: (12, -12) becomes dx = 1 and dy = 1, up and to the right.
        const double dx = off[i][0] > 0 ? 1 : -1, dy = off[i][1] > 0 ? -1 : 1;
        r.bone(b, b, dx * 8, dy * 8);
        // Pieces start 8 out and travel to 40 out on both axes, with 14 taken off the height as if
        // falling. The first goes from (8, 8) to (40, 26); a lower one ends at -54. Those on the
        // left turn the other way, because the rotation follows dx.
        die[b] = keys({k(0, {{"pos", {dx * 8, dy * 8}}, {"rotation", 0}, {"opacity", 255}}),
                       k(24, {{"pos", {dx * 40, dy * 40 - 14}}, {"rotation", dx * 70}, {"opacity", 0}})});
    }
    r.move("die", 24, false, die);
    return r;
}

// 12: a furry green monster with one big eye that grows angrier until it spits bubbles.
Rig monster() {
    Rig r{"bubble_12", "bubbles/"};
    r.pic("body", 66, 66, [](cairo_t* cr) {
        // Fourteen small circles centred on the edge of the main one give the furry outline. They
        // are gathered together with the body ellipse before shade() is called, so the fur and the
        // body are painted in one go.
        for (int i = 0; i < 14; ++i) {
            const double a = i * 2 * PI / 14;
            ellipse(cr, 26 * std::cos(a), 26 * std::sin(a), 7, 7);
        }
        ellipse(cr, 0, 0, 26, 26);
        shade(cr, {0.35, 0.78, 0.25}, 2.5);
        for (int s : {-1, 1}) {  // little horns
            cairo_move_to(cr, s * 10, -24);
            cairo_line_to(cr, s * 16, -32);
            cairo_line_to(cr, s * 19, -21);
            cairo_close_path(cr);
            shade(cr, {1.0, 0.95, 0.8}, 1.5);
        }
        cairo_move_to(cr, -12, 14);
        cairo_curve_to(cr, -6, 20, 6, 20, 12, 14);
        stroke(cr, INK, 2.5);
    });
    r.pic("eye0", 34, 34, [](cairo_t* cr) { eye(cr, 0, 0, 12, {0.2, 0.6, 0.95}); });
    r.pic("eye1", 34, 34, [](cairo_t* cr) {
        eye(cr, 0, 0, 12, {0.95, 0.7, 0.1});
        // Drawn after the eye, so it covers the upper part, from -15 to -4, in a green close to
        // the body's. The half-closed look is thus paint on the picture and not a bone.
        cairo_rectangle(cr, -14, -15, 28, 11);  // heavy lid
        shade(cr, {0.30, 0.68, 0.22}, 1.5);
    });
    r.pic("eye2", 34, 34, [](cairo_t* cr) {
        eye(cr, 0, 0, 13, {0.95, 0.15, 0.1});
        cairo_move_to(cr, -14, -16);
        cairo_line_to(cr, 14, -9);
        stroke(cr, INK, 3.5);
    });
    r.pic("blink", 34, 34, [](cairo_t* cr) {
        cairo_move_to(cr, -12, 0);
        cairo_curve_to(cr, -5, 5, 5, 5, 12, 0);
        stroke(cr, INK, 3);
    });
    r.bone("body", "body", 0, 0);
    // The body's frame is 66 by 66, and a child's position counts from its lower left corner with
    // y up. So (33, 37) is centred across and 4 above the middle. If the body's frame size
    // changes, this position has to change with it.
    r.bone("eye", "eye0", 33, 37, J::object(), "body");  // child bones stand in the parent picture's space
    // Shared by the three moods, which differ in the eye picture and in how strongly the body
    // heaves. Width grows by bob as height shrinks by it. The blink lasts from 50 to 54, after
    // which the eye is back well before the loop ends at 60.
    auto stand = [&](const char* name, const char* eyePic, double bob) {
        r.move(name, 60, true,
               {{"body", keys({k(0, {{"scale", J{1.0, 1.0}}}), k(30, {{"scale", J{1.0 + bob, 1.0 - bob}}}), k(60, {{"scale", J{1.0, 1.0}}})})},
                {"eye", keys({k(0, {{"picture", r.frame(eyePic)}}), k(50, {{"picture", r.frame("blink")}}), k(54, {{"picture", r.frame(eyePic)}})})}});
    };
    // One step of the anger: the eye blinks on impact and opens at 8 as the next mood's. The
    // opening and landing squash and the stretch at the top of the jump frame a hop of the given
    // height.
    auto hit = [&](const char* name, const char* to, double jump) {
        r.move(name, 24, false,
               {{"body", keys({k(0, {{"pos", {0, 0}}, {"scale", J{1.2, 0.8}}}), k(10, {{"pos", {0, jump}}, {"scale", J{0.9, 1.15}}}),
                               k(20, {{"pos", {0, 0}}, {"scale", J{1.1, 0.9}}}), k(24, {{"scale", J{1.0, 1.0}}})})},
                {"eye", keys({k(0, {{"picture", r.frame("blink")}}), k(8, {{"picture", r.frame(to)}})})}});
    };
    stand("stand", "eye0", 0.03);
    stand("stand1", "eye1", 0.05);
    stand("stand2", "eye2", 0.08);
    // Each hit ends on the eye of the stand that suits it next: hit leads to stand1, hit1 to
    // stand2, and hit2 back to the calm eye0 after the highest jump, 22 against 8 and 12. A change
    // to the eye of a stand should be made in the matching hit as well.
    hit("hit", "eye1", 8);
    hit("hit1", "eye2", 12);
    hit("hit2", "eye0", 22);
    return r;
}

// 14: a purple chomper with three lives; cracks show as it loses them.
Rig eater() {
    Rig r{"bubble_14", "bubbles/"};
    const Rgb skin{0.62, 0.30, 0.80};
    r.pic("body", 66, 66, [skin](cairo_t* cr) {
        cairo_arc(cr, 0, 0, 28, 0, 2 * PI);
        shade(cr, skin, 2.5);
        shine(cr, -10, -15, 9, 5, 0.6);
        eye(cr, -10, -9, 6, {0.3, 0.9, 0.4});
        eye(cr, 10, -9, 6, {0.3, 0.9, 0.4});
    });
    r.pic("mouth_open", 44, 30, [](cairo_t* cr) {
        ellipse(cr, 0, 0, 18, 12);
        setColor(cr, {0.45, 0.05, 0.12});
        cairo_fill_preserve(cr);
        stroke(cr, INK, 2);
        for (int i = -2; i <= 2; ++i) {  // teeth
            cairo_move_to(cr, i * 6 - 3, -10);
            cairo_line_to(cr, i * 6, -4);
            cairo_line_to(cr, i * 6 + 3, -10);
            cairo_close_path(cr);
            setColor(cr, WHITE);
            cairo_fill(cr);
        }
        ellipse(cr, 0, 6, 8, 4);
        setColor(cr, PINK);
        cairo_fill(cr);
    });
    r.pic("mouth_shut", 44, 30, [](cairo_t* cr) {
        cairo_move_to(cr, -16, 0);
        // Alternates 3 above and 3 below the middle, so the closed mouth reads as interlocked
        // teeth.
        for (int i = 0; i < 6; ++i) cairo_line_to(cr, -16 + 6.4 * (i + 0.5), i % 2 ? 3 : -3);
        cairo_line_to(cr, 16, 0);
        stroke(cr, INK, 2.5);
    });
    r.pic("crack1", 30, 30, [](cairo_t* cr) {
        cairo_move_to(cr, -10, -12);
        cairo_line_to(cr, -2, -3);
        cairo_line_to(cr, -7, 3);
        cairo_line_to(cr, 4, 12);
        stroke(cr, INK, 2.2);
    });
    r.pic("crack2", 44, 44, [](cairo_t* cr) {
        cairo_move_to(cr, -16, -14);
        cairo_line_to(cr, -4, -4);
        cairo_line_to(cr, -10, 4);
        cairo_line_to(cr, 2, 16);
        cairo_move_to(cr, 16, -12);
        cairo_line_to(cr, 6, -2);
        cairo_line_to(cr, 12, 8);
        stroke(cr, INK, 2.2);
        ellipse(cr, 14, -14, 3, 5);  // sweat drop
        setColor(cr, SKY);
        cairo_fill(cr);
    });
    r.bone("body", "body", 0, 0);
    r.bone("mouth", "mouth_open", 33, 21, J::object(), "body");
    // Hidden in the set-up pose, and (45, 41) in the 66 by 66 body is 12 right and 8 above the
    // middle. The one bone carries both crack pictures; the movement chooses which.
    r.bone("crack", "crack1", 45, 41, {{"visible", false}}, "body");
    // The mouth and the body sway are the same for the three stands. cracks is the number of lives
    // lost, from 0 to 2.
    auto chomp = [&](const char* name, int cracks) {
        J t = {{"mouth", keys({k(0, {{"picture", r.frame("mouth_open")}}), k(10, {{"picture", r.frame("mouth_shut")}}),
                               k(20, {{"picture", r.frame("mouth_open")}}), k(30, {{"picture", r.frame("mouth_shut")}}),
                               k(40, {{"picture", r.frame("mouth_open")}})})},
               {"body", keys({k(0, {{"rotation", 0}}), k(10, {{"rotation", -4}}), k(30, {{"rotation", 4}}), k(40, {{"rotation", 0}})})}};
        // Added only when there is damage, so "stand" has no crack track and the bone keeps its
        // hidden set-up pose. A single key at 0 suffices, as the picture does not change during
        // the movement.
        if (cracks) t["crack"] = keys({k(0, {{"visible", true}, {"picture", r.frame(cracks == 1 ? "crack1" : "crack2")}})});
        r.move(name, 40, false, t);
    };
    chomp("stand", 0);
    chomp("stand1", 1);
    chomp("stand2", 2);
    return r;
}

// 14, eating a shot: two jaws snap shut over it.
Rig eaterJaws() {
    Rig r{"bubble_14_1", "bubbles/"};
    for (int s : {0, 1}) {
        r.pic(s ? "jaw_low" : "jaw_up", 70, 36, [s](cairo_t* cr) {
            // d mirrors the jaw vertically: 1 gives the upper jaw with teeth pointing down, -1 the
            // lower one with teeth pointing up. The tips lie at 18 from the centre, which is half
            // the 36 high frame, so longer teeth need a taller frame.
            const double d = s ? -1 : 1;
            cairo_move_to(cr, -32, d * 12);
            cairo_curve_to(cr, -30, -d * 16, 30, -d * 16, 32, d * 12);
            cairo_close_path(cr);
            shade(cr, {0.62, 0.30, 0.80}, 2.5);
            for (int i = -3; i <= 3; ++i) {
                cairo_move_to(cr, i * 8 - 4, d * 10);
                cairo_line_to(cr, i * 8, d * 18);
                cairo_line_to(cr, i * 8 + 4, d * 10);
                cairo_close_path(cr);
                setColor(cr, WHITE);
                cairo_fill(cr);
            }
        });
    }
    r.bone("up", "jaw_up", 0, 40);
    r.bone("low", "jaw_low", 0, -40);
    // The jaws start 40 from the middle, with tips at 22 and -22, and close to 14, where the tips
    // pass each other by 8; the 18 at frame 14 is a small rebound. Opacity is keyed only at 24, so
    // move() adds 255 at frame 0 and the fade runs over the whole bite, not just its end.
    r.move("hit", 24, false,
           {{"up", keys({k(0, {{"pos", {0, 40}}}), k(10, {{"pos", {0, 14}}}), k(14, {{"pos", {0, 18}}}), k(24, {{"pos", {0, 14}}, {"opacity", 0}})})},
            {"low", keys({k(0, {{"pos", {0, -40}}}), k(10, {{"pos", {0, -14}}}), k(14, {{"pos", {0, -18}}}), k(24, {{"pos", {0, -14}}, {"opacity", 0}})})}});
    return r;
}

// 14, dying: the chomper spins, shrinks and goes up in a puff.
Rig eaterDeath() {
    Rig r{"bubble_14_2", "bubbles/"};
    r.pic("dizzy", 66, 66, [](cairo_t* cr) {
        cairo_arc(cr, 0, 0, 28, 0, 2 * PI);
        shade(cr, {0.55, 0.28, 0.72}, 2.5);
        for (int s : {-1, 1}) {  // crossed-out eyes
            cairo_move_to(cr, s * 10 - 5, -14);
            cairo_line_to(cr, s * 10 + 5, -4);
            cairo_move_to(cr, s * 10 + 5, -14);
            cairo_line_to(cr, s * 10 - 5, -4);
            stroke(cr, INK, 3);
        }
        ellipse(cr, 0, 10, 8, 6);
        setColor(cr, {0.45, 0.05, 0.12});
        cairo_fill(cr);
    });
    r.pic("cloud", 90, 90, [](cairo_t* cr) {
        for (int i = 0; i < 6; ++i) ellipse(cr, 22 * std::cos(i * PI / 3), 22 * std::sin(i * PI / 3), 18, 18);
        ellipse(cr, 0, 0, 24, 24);
        setColor(cr, {0.92, 0.90, 0.98}, 0.9);
        cairo_fill(cr);
    });
    r.bone("body", "dizzy", 0, 0);
    r.bone("cloud", "cloud", 0, 0, {{"opacity", 0}});
    // 540 degrees is one and a half turns, made while the body shrinks to half. The cloud is
    // thickest at 20, so it already covers the chomper when that is hidden at 30. The visible flag
    // has no key at 0 and gets true there from move().
    r.move("die", 36, false,
           {{"body", keys({k(0, {{"rotation", 0}, {"scale", 1.0}}), k(24, {{"rotation", 540}, {"scale", 0.5}}), k(30, {{"scale", 0.1}, {"visible", false}})})},
            {"cloud", keys({k(0, {{"opacity", 0}, {"scale", 0.4}}), k(20, {{"opacity", 230}, {"scale", 1.0}}), k(36, {{"opacity", 0}, {"scale", 1.3}})})}});
    return r;
}

// 16: a riveted steel block that nothing matches.
Rig blocker() {
    Rig r{"bubble_16", "bubbles/"};
    r.pic("body", 64, 64, [](cairo_t* cr) {
        cairo_arc(cr, 0, 0, 28, 0, 2 * PI);
        shade(cr, {0.55, 0.58, 0.64}, 3);
        roundedRect(cr, -17, -17, 34, 34, 5);
        shade(cr, {0.70, 0.72, 0.78}, 2);
        for (int sx : {-1, 1})
            for (int sy : {-1, 1}) {
                cairo_arc(cr, sx * 11, sy * 11, 3, 0, 2 * PI);
                shade(cr, {0.45, 0.46, 0.5}, 1);
            }
        cairo_move_to(cr, -8, 0);
        cairo_line_to(cr, 8, 0);
        stroke(cr, {0.35, 0.36, 0.4}, 3);
    });
    r.pic("glint", 20, 60, [](cairo_t* cr) {
        cairo_move_to(cr, -4, -26);
        cairo_line_to(cr, 6, -26);
        cairo_line_to(cr, 4, 26);
        cairo_line_to(cr, -6, 26);
        cairo_close_path(cr);
        setColor(cr, WHITE, 0.55);
        cairo_fill(cr);
    });
    r.bone("body", "body", 0, 0);
    // Tilted and transparent at rest. The movement sets its own starting place at -24, so the -30
    // here matters only outside "stand".
    r.bone("glint", "glint", -30, 0, {{"rotation", 25}, {"opacity", 0}});
    // The streak brightens as it starts, crosses from -24 to 24 and has gone by 30. Opacity is 0
    // at both ends, so the streak's return to the left cannot be seen if the movement is played
    // again.
    r.move("stand", 30, false,
           {{"glint", keys({k(0, {{"pos", {-24, 0}}, {"opacity", 0}}), k(6, {{"opacity", 255}}), k(24, {{"pos", {24, 0}}, {"opacity", 200}}),
                            k(30, {{"opacity", 0}})})}});
    return r;
}

// 17: a winged bubble of one colour that flies back to the board when cut loose.
Rig wanderer() {
    Rig r{"bubble_17", "bubbles/"};
    for (int i = 0; i < 5; ++i) {
        const Rgb c = BUBBLE_COLORS[i];
        // Pictures are numbered from 1 while the colours count from 0: body1 uses
        // BUBBLE_COLORS[0]. The movement names stand_1 to stand_5 and hit_1 to hit_5 follow the
        // picture numbers.
        r.pic(fmt::format("body{}", i + 1), 60, 60, [c](cairo_t* cr) {
            bubble(cr, 27, c);
            eye(cr, -8, -2, 5, INK);
            eye(cr, 8, -2, 5, INK);
            smile(cr, 0, 6, 6);
        });
    }
    for (int s : {-1, 1}) {
        r.pic(s < 0 ? "wing_l" : "wing_r", 34, 30, [s](cairo_t* cr) {
            // s is -1 for the left wing and 1 for the right, and multiplies each x, so the two
            // pictures are mirror images and a change to the outline reaches both.
            cairo_move_to(cr, -s * 14, 6);
            cairo_curve_to(cr, -s * 6, -20, s * 14, -18, s * 16, -6);
            cairo_curve_to(cr, s * 8, -6, s * 12, 4, s * 4, 4);
            cairo_curve_to(cr, s * 2, 10, -s * 6, 12, -s * 14, 6);
            cairo_close_path(cr);
            shade(cr, {0.98, 0.98, 1.0}, 2);
        });
    }
    // The anchor is the point the bone turns about, as a fraction of its picture. 0.85 across is
    // near the left wing's inner edge, and 0.15 is the mirrored place on the right one, so the
    // wings hinge where they meet the body instead of spinning about their middles.
    r.bone("wing_l", "wing_l", -26, 10, {{"anchor", {0.85, 0.3}}});
    r.bone("wing_r", "wing_r", 26, 10, {{"anchor", {0.15, 0.3}}});
    r.bone("body", "body1", 0, 0);
    for (int i = 1; i <= 5; ++i) {
        const std::string body = r.frame(fmt::format("body{}", i));
        r.move(fmt::format("stand_{}", i), 40, false,
               {{"body", keys({k(0, {{"picture", body}, {"pos", {0, 0}}}), k(20, {{"pos", {0, 3}}}), k(40, {{"pos", {0, 0}}})})},
                {"wing_l", keys({k(0, {{"rotation", 0}}), k(10, {{"rotation", 25}}), k(20, {{"rotation", 0}}), k(30, {{"rotation", 25}}), k(40, {{"rotation", 0}})})},
                {"wing_r", keys({k(0, {{"rotation", 0}}), k(10, {{"rotation", -25}}), k(20, {{"rotation", 0}}), k(30, {{"rotation", -25}}), k(40, {{"rotation", 0}})})}});
        J fl = J::array(), fr = J::array();
        for (int f = 0; f <= 24; f += 4) {
            // Flips between -10 and 40 on every fourth frame. 24 / 4 = 6 is even, so the last key
            // equals the first and the loop closes; a duration that holds an odd number of steps
            // would end on the other pose and make the wing jump.
            fl.push_back(k(f, {{"rotation", (f / 4) % 2 ? 40 : -10}}, true));
            fr.push_back(k(f, {{"rotation", (f / 4) % 2 ? -40 : 10}}, true));
        }
        r.move(fmt::format("hit_{}", i), 24, true,
               {{"body", keys({k(0, {{"picture", body}, {"scale", 1.0}}), k(12, {{"scale", 1.1}}), k(24, {{"scale", 1.0}})})}, {"wing_l", fl}, {"wing_r", fr}});
    }
    return r;
}

// ---- animals, boss, god ---------------------------------------------------------------------

// 20: a fluffy chick peeping out of a bubble.
Rig chick() {
    Rig r{"chickenball", "bubbles/chickenball/"};
    r.pic("ball", 64, 64, [](cairo_t* cr) { glassBall(cr, 30, SKY); });
    r.pic("shine", 64, 64, [](cairo_t* cr) { glassShine(cr, 30); });
    r.pic("body", 46, 46, [](cairo_t* cr) {
        blob(cr, 0, 4, 18, 17, {1.0, 0.88, 0.25}, 2);
        cairo_move_to(cr, -3, -14);  // tuft
        cairo_curve_to(cr, -6, -22, 2, -22, 0, -14);
        stroke(cr, {0.9, 0.7, 0.1}, 2.5);
        eye(cr, -6, 0, 4, INK);
        eye(cr, 6, 0, 4, INK);
        cairo_move_to(cr, -4, 6);
        cairo_line_to(cr, 0, 12);
        cairo_line_to(cr, 4, 6);
        cairo_close_path(cr);
        shade(cr, FLAME, 1);
    });
    for (int s : {-1, 1})
        r.pic(s < 0 ? "wing_l" : "wing_r", 18, 18, [s](cairo_t* cr) { blob(cr, s * 2, 0, 7, 5, {1.0, 0.80, 0.18}, 1.5); });
    r.bone("ball", "ball", 0, 0);
    r.bone("body", "body", 0, -2);
    // The wings belong to the body, so they bob, tilt and grow with it and need no position keys.
    // (6, 17) and (40, 17) are mirrored about 23, the middle of the 46 wide body picture.
    r.bone("wing_l", "wing_l", 6, 17, {{"anchor", {0.9, 0.5}}}, "body");
    r.bone("wing_r", "wing_r", 40, 17, {{"anchor", {0.1, 0.5}}}, "body");
    r.bone("shine", "shine", 0, 0);
    r.move("stand", 60, true,
           {{"body", keys({k(0, {{"pos", {0, -2}}, {"rotation", -4}}), k(30, {{"pos", {0, 1}}, {"rotation", 4}}), k(60, {{"pos", {0, -2}}, {"rotation", -4}})})}});
    J wl = J::array(), wr = J::array();
    for (int f = 0; f <= 30; f += 5) {
        // Seven linear keys, 5 frames apart, that start and end at -10: 30 / 5 = 6 is even. The
        // wings thus come to rest as they began, at the moment the body is back in place.
        wl.push_back(k(f, {{"rotation", (f / 5) % 2 ? 50 : -10}}, true));
        wr.push_back(k(f, {{"rotation", (f / 5) % 2 ? -50 : 10}}, true));
    }
    r.move("hit", 30, false,
           {{"body", keys({k(0, {{"pos", {0, -2}}, {"scale", 1.0}}), k(12, {{"pos", {0, 10}}, {"scale", 1.15}}), k(30, {{"pos", {0, -2}}, {"scale", 1.0}})})},
            {"wing_l", wl}, {"wing_r", wr}});
    return r;
}

// 21: a puppy in a long bubble over three cells (drawn 29 below its head cell).
Rig puppy() {
    Rig r{"dogball", "bubbles/dogball/"};
    const Rgb fur{0.86, 0.62, 0.36}, dark{0.55, 0.34, 0.18};
    r.pic("ball", 120, 110, [](cairo_t* cr) {
        cairo_save(cr);
        // Flattens the ball to 58 by 52.2, which fits the 120 by 110 frame. The shine picture uses
        // the same scale and radius so that the highlights stay on the glass; change both
        // together.
        cairo_scale(cr, 1.0, 0.9);
        glassBall(cr, 58, SKY);
        cairo_restore(cr);
    });
    r.pic("shine", 120, 110, [](cairo_t* cr) {
        cairo_save(cr);
        cairo_scale(cr, 1.0, 0.9);
        glassShine(cr, 58);
        cairo_restore(cr);
    });
    r.pic("body", 70, 44, [fur](cairo_t* cr) {
        blob(cr, 0, 4, 30, 16, fur, 2);
        // The paws come after the body in the same picture, so they lie over it and move with it.
        // They hang near the lower edge, at y 18, with the frame ending at 22.
        for (int x : {-18, -6, 8, 20}) blob(cr, x, 18, 5, 4, lighten(fur, 0.3), 1.5);
    });
    r.pic("head", 54, 50, [fur, dark](cairo_t* cr) {
        for (int s : {-1, 1}) blob(cr, s * 19, 0, 7, 14, dark, 2);
        blob(cr, 0, 0, 20, 18, fur, 2);
        blob(cr, 0, 8, 10, 7, lighten(fur, 0.45), 1.5);
        ellipse(cr, 0, 4, 4, 3);
        setColor(cr, INK);
        cairo_fill(cr);
        eye(cr, -8, -5, 4, INK);
        eye(cr, 8, -5, 4, INK);
        smile(cr, 0, 9, 4);
    });
    r.pic("tail", 24, 24, [dark](cairo_t* cr) {
        cairo_move_to(cr, -8, 8);
        cairo_curve_to(cr, -4, -4, 4, -8, 8, -10);
        stroke(cr, dark, 6);
    });
    r.bone("ball", "ball", 0, 0);
    r.bone("tail", "tail", 32, -6, {{"anchor", {0.2, 0.2}}});
    r.bone("body", "body", 6, -14);
    r.bone("head", "head", -20, 10);
    r.bone("shine", "shine", 0, 0);
    r.move("stand", 60, true,
           {{"tail", keys({k(0, {{"rotation", -20}}), k(15, {{"rotation", 20}}), k(30, {{"rotation", -20}}), k(45, {{"rotation", 20}}), k(60, {{"rotation", -20}})})},
            {"head", keys({k(0, {{"rotation", -5}}), k(30, {{"rotation", 5}}), k(60, {{"rotation", -5}})})}});
    // The head's first key repeats the bone's set-up place, (-20, 10), because position keys are
    // absolute. If the head is moved in the rig, these keys must be changed too, or it will jump
    // when the movement starts.
    r.move("hit", 30, false,
           {{"head", keys({k(0, {{"pos", {-20, 10}}, {"rotation", 0}}), k(8, {{"pos", {-20, 18}}, {"rotation", -15}}), k(16, {{"pos", {-20, 10}}, {"rotation", 10}}),
                           k(30, {{"rotation", 0}})})},
            {"tail", keys({k(0, {{"rotation", -30}}), k(5, {{"rotation", 30}}), k(10, {{"rotation", -30}}), k(15, {{"rotation", 30}}), k(20, {{"rotation", -30}}),
                           k(30, {{"rotation", 0}})})}});
    return r;
}

// 22: an eagle in a great bubble over seven cells.
Rig eagle() {
    Rig r{"eagle", "bubbles/eagle/"};
    const Rgb brown{0.55, 0.36, 0.20}, cream{0.98, 0.95, 0.88};
    r.pic("ball", 176, 176, [](cairo_t* cr) { glassBall(cr, 86, SKY); });
    r.pic("shine", 176, 176, [](cairo_t* cr) { glassShine(cr, 86); });
    r.pic("body", 70, 84, [brown](cairo_t* cr) {
        blob(cr, 0, 10, 26, 30, brown, 2.5);
        blob(cr, 0, 16, 15, 20, lighten(brown, 0.35), 1.5);
        for (int s : {-1, 1}) {  // talons
            cairo_move_to(cr, s * 8, 36);
            cairo_line_to(cr, s * 8, 42);
            stroke(cr, GOLD, 4);
        }
    });
    r.pic("head", 60, 56, [cream](cairo_t* cr) {
        blob(cr, 0, 0, 22, 20, cream, 2.5);
        cairo_move_to(cr, -6, 4);  // hooked beak
        cairo_curve_to(cr, 4, 0, 14, 6, 8, 18);
        cairo_curve_to(cr, 6, 12, 0, 10, -6, 10);
        cairo_close_path(cr);
        shade(cr, GOLD, 1.5);
        eye(cr, -10, -4, 5, {0.95, 0.7, 0.1});
        eye(cr, 8, -6, 5, {0.95, 0.7, 0.1});
        cairo_move_to(cr, -16, -12);  // proud brows
        cairo_line_to(cr, -4, -9);
        cairo_move_to(cr, 14, -14);
        cairo_line_to(cr, 3, -10);
        stroke(cr, INK, 2.5);
    });
    for (int s : {-1, 1}) {
        r.pic(s < 0 ? "wing_l" : "wing_r", 80, 60, [s, brown](cairo_t* cr) {
            cairo_move_to(cr, -s * 30, -10);
            cairo_curve_to(cr, -s * 10, -28, s * 24, -26, s * 36, -6);
            // Zigzags back along the wing's lower edge to make feathers. i = 0, 1, 2 give heights
            // 8, 25 and 14 while x steps inwards by 14, so long and short feathers alternate and
            // hang lower towards the body.
            for (int i = 0; i < 4; ++i) cairo_line_to(cr, s * (30 - i * 14), 8 + (i % 2) * 14 + i * 3);
            cairo_line_to(cr, -s * 30, 10);
            cairo_close_path(cr);
            shade(cr, darken(brown, 0.1), 2.5);
        });
    }
    r.bone("ball", "ball", 0, 0);
    // The set-up angle of 20 and -20 is the folded pose, and both movements start and end on it,
    // so going from one to the other does not make the wings jump.
    r.bone("wing_l", "wing_l", -34, 6, {{"anchor", {0.9, 0.6}}, {"rotation", 20}});
    r.bone("wing_r", "wing_r", 34, 6, {{"anchor", {0.1, 0.6}}, {"rotation", -20}});
    r.bone("body", "body", 0, -18);
    r.bone("head", "head", 0, 32);
    r.bone("shine", "shine", 0, 0);
    r.move("stand", 90, true,
           {{"head", keys({k(0, {{"rotation", -6}}), k(45, {{"rotation", 6}}), k(90, {{"rotation", -6}})})},
            {"wing_l", keys({k(0, {{"rotation", 20}}), k(45, {{"rotation", 12}}), k(90, {{"rotation", 20}})})},
            {"wing_r", keys({k(0, {{"rotation", -20}}), k(45, {{"rotation", -12}}), k(90, {{"rotation", -20}})})}});
    // Two wing beats, with the down strokes at 10 and 28, while body and head rise by 12 together.
    // They are separate bones without a parent, so the same lift has to be keyed on both or the
    // head would part from the body.
    r.move("hit", 36, false,
           {{"wing_l", keys({k(0, {{"rotation", 20}}), k(10, {{"rotation", -40}}), k(20, {{"rotation", 10}}), k(28, {{"rotation", -40}}), k(36, {{"rotation", 20}})})},
            {"wing_r", keys({k(0, {{"rotation", -20}}), k(10, {{"rotation", 40}}), k(20, {{"rotation", -10}}), k(28, {{"rotation", 40}}), k(36, {{"rotation", -20}})})},
            {"body", keys({k(0, {{"pos", {0, -18}}}), k(18, {{"pos", {0, -6}}}), k(36, {{"pos", {0, -18}}})})},
            {"head", keys({k(0, {{"pos", {0, 32}}}), k(18, {{"pos", {0, 44}}}), k(36, {{"pos", {0, 32}}})})}});
    return r;
}

// 23: the boss, a crowned serpent in a great bubble tinted by its colour. The same rig is the
// board cell (stand_6 grey, stand_1..5 by colour), the flying figure (hit_fly, stand_ball_n,
// hit_no_n, hit, stand_star) and its light (stand_bubble, stand_light).
Rig boss() {
    Rig r{"Ophiuchusball", "bubbles/Ophiuchusball/"};
    const Rgb scales{0.30, 0.62, 0.36};
    for (int i = 1; i <= 6; ++i) {
        // Balls 1 to 5 take the board colours, shifted by one because the array starts at 0; ball
        // 6 is grey and has no entry there. The test must stay in front of the array access.
        const Rgb c = i <= 5 ? BUBBLE_COLORS[i - 1] : Rgb{0.62, 0.62, 0.68};
        r.pic(fmt::format("ball{}", i), 176, 176, [c](cairo_t* cr) { glassBall(cr, 86, c, 0.5); });
    }
    r.pic("shine", 176, 176, [](cairo_t* cr) { glassShine(cr, 86); });
    r.pic("coil", 120, 70, [scales](cairo_t* cr) {
        ellipse(cr, 0, 0, 52, 24);
        shade(cr, scales, 3);
        ellipse(cr, 0, -4, 30, 12);
        shade(cr, lighten(scales, 0.25), 2);
        for (int i = -3; i <= 3; ++i) {
            ellipse(cr, i * 12, 6, 4, 3);
            setColor(cr, darken(scales, 0.3), 0.7);
            cairo_fill(cr);
        }
    });
    r.pic("head", 84, 90, [scales](cairo_t* cr) {
        blob(cr, 0, 10, 32, 28, scales, 3);
        blob(cr, 0, 22, 18, 12, lighten(scales, 0.4), 2);
        eye(cr, -13, 4, 8, {0.95, 0.2, 0.2});
        eye(cr, 13, 4, 8, {0.95, 0.2, 0.2});
        cairo_move_to(cr, -22, -8);  // frown
        cairo_line_to(cr, -6, -2);
        cairo_move_to(cr, 22, -8);
        cairo_line_to(cr, 6, -2);
        stroke(cr, INK, 3);
        cairo_move_to(cr, 0, 32);  // forked tongue
        cairo_line_to(cr, 0, 40);
        cairo_line_to(cr, -4, 44);
        cairo_move_to(cr, 0, 40);
        cairo_line_to(cr, 4, 44);
        stroke(cr, {0.9, 0.1, 0.2}, 2);
        cairo_move_to(cr, -20, -16);  // crown
        cairo_line_to(cr, -20, -36);
        cairo_line_to(cr, -10, -24);
        cairo_line_to(cr, 0, -40);
        cairo_line_to(cr, 10, -24);
        cairo_line_to(cr, 20, -36);
        cairo_line_to(cr, 20, -16);
        cairo_close_path(cr);
        shade(cr, GOLD, 2);
    });
    r.pic("grin", 40, 20, [](cairo_t* cr) {
        cairo_move_to(cr, -14, -4);
        cairo_curve_to(cr, -6, 8, 6, 8, 14, -4);
        cairo_close_path(cr);
        setColor(cr, {0.45, 0.05, 0.12});
        cairo_fill(cr);
    });
    r.pic("light", 220, 220, [](cairo_t* cr) {
        glow(cr, 110, {1.0, 0.95, 0.6}, 0.7);
        for (int i = 0; i < 12; ++i) {
            cairo_save(cr);
            cairo_rotate(cr, i * PI / 6);
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, -8, -104);
            cairo_line_to(cr, 8, -104);
            cairo_close_path(cr);
            setColor(cr, {1.0, 0.95, 0.7}, 0.35);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    });
    r.pic("sparkle", 60, 60, [](cairo_t* cr) { twinkle(cr, 28, GOLD); });
    r.bone("light", "light", 0, 0, {{"visible", false}});
    r.bone("ball", "ball6", 0, 0);
    r.bone("coil", "coil", 0, -36);
    r.bone("head", "head", 0, 18);
    // A child of the head at (42, 35) in its 84 by 90 picture: centred and 10 below the middle. It
    // is hidden until a laugh shows it, and then shakes with the head without keys of its own.
    r.bone("grin", "grin", 42, 35, {{"visible", false}}, "head");
    r.bone("shine", "shine", 0, 0);
    r.bone("sparkle", "sparkle", 50, 50, {{"visible", false}});
    auto ball = [&](int i) { return r.frame(fmt::format("ball{}", i)); };
    // Builds the tracks shared by the standing poses. It shows ball i and lets the head rise by 4
    // and tilt over half the duration and return. The reference captures are fine here because the
    // lambda is used only while boss() runs.
    auto breathe = [&](int i, int duration) {
        return J{{"ball", keys({k(0, {{"picture", ball(i)}, {"visible", true}})})},
                 {"head", keys({k(0, {{"pos", {0, 18}}, {"rotation", -4}}), k(duration / 2, {{"pos", {0, 22}}, {"rotation", 4}}),
                                k(duration, {{"pos", {0, 18}}, {"rotation", -4}})})}};
    };
    for (int i = 1; i <= 6; ++i) r.move(fmt::format("stand_{}", i), 80, true, breathe(i, 80));
    for (int i = 1; i <= 5; ++i) {
        r.move(fmt::format("stand_ball_{}", i), 60, true, breathe(i, 60));
        // Starts from the breathing tracks to keep the ball's colour, then replaces the head track
        // with a quick shake and adds the grin. Assigning to "head" discards the earlier keys
        // altogether, so nothing of the slow breathing remains.
        J laugh = breathe(i, 40);
        laugh["grin"] = keys({k(0, {{"visible", true}}), k(40, {{"visible", false}})});
        laugh["head"] = keys({k(0, {{"pos", {0, 18}}, {"rotation", 0}}), k(5, {{"pos", {0, 24}}, {"rotation", -8}}), k(10, {{"pos", {0, 18}}, {"rotation", 8}}),
                              k(15, {{"pos", {0, 24}}, {"rotation", -8}}), k(20, {{"pos", {0, 18}}, {"rotation", 8}}), k(40, {{"pos", {0, 18}}, {"rotation", 0}})});
        r.move(fmt::format("hit_no_{}", i), 40, false, laugh);
    }
    // The flying figure has no glass around it, so the ball and its shine are both hidden; hiding
    // the ball alone would leave the highlights hanging in the air.
    r.move("hit_fly", 40, true,
           {{"ball", keys({k(0, {{"visible", false}})})},
            {"shine", keys({k(0, {{"visible", false}})})},
            {"head", keys({k(0, {{"pos", {0, 18}}, {"rotation", -10}}), k(20, {{"pos", {0, 28}}, {"rotation", 10}}), k(40, {{"pos", {0, 18}}, {"rotation", -10}})})},
            {"coil", keys({k(0, {{"scale", J{1.0, 1.0}}}), k(20, {{"scale", J{1.1, 0.85}}}), k(40, {{"scale", J{1.0, 1.0}}})})}});
    r.move("stand_star", 30, false,
           {{"sparkle", keys({k(0, {{"visible", true}, {"scale", 0.2}, {"rotation", 0}}), k(15, {{"scale", 1.4}, {"rotation", 90}}),
                              k(30, {{"scale", 0.2}, {"rotation", 180}, {"visible", false}})})},
            {"ball", keys({k(0, {{"visible", false}})})}});
    r.move("hit", 30, false,
           {{"ball", keys({k(0, {{"visible", false}})})},
            {"head", keys({k(0, {{"pos", {0, 18}}, {"rotation", 0}}), k(4, {{"pos", {-8, 18}}, {"rotation", -14}}), k(8, {{"pos", {8, 18}}, {"rotation", 14}}),
                           k(12, {{"pos", {-8, 18}}}), k(16, {{"pos", {8, 18}}}), k(30, {{"pos", {0, 18}}, {"rotation", 0}})})},
            {"coil", keys({k(0, {{"opacity", 255}}), k(8, {{"opacity", 120}}), k(16, {{"opacity", 255}})})}});
    // The light: hidden bubble-less pose, then a slow beam pulse.
    J none = {{"ball", keys({k(0, {{"visible", false}})})}, {"coil", keys({k(0, {{"visible", false}})})},
              {"head", keys({k(0, {{"visible", false}})})}, {"shine", keys({k(0, {{"visible", false}})})}};
    J bubbleIdle = none;
    // Shows no picture at all: none hides the ball, coil, head and shine, and the light, grin and
    // sparkle are hidden in their set-up pose. A bone added to this rig and visible at rest would
    // have to be hidden in none as well.
    r.move("stand_bubble", 60, true, bubbleIdle);
    J light = none;
    // The beams are 30 degrees apart, so the turn by 60 ends on the same figure it began with.
    // Opacity is 0 at both ends, which also hides the change of scale from 1.2 back to 0.6 between
    // two runs.
    light["light"] = keys({k(0, {{"visible", true}, {"opacity", 0}, {"scale", 0.6}, {"rotation", 0}}), k(30, {{"opacity", 230}, {"scale", 1.0}, {"rotation", 30}}),
                           k(60, {{"opacity", 0}, {"scale", 1.2}, {"rotation", 60}})});
    r.move("stand_light", 60, false, light);
    return r;
}

// 24: the god at the wheel's heart, a smiling golden sun in an orb.
Rig god() {
    Rig r{"Lightningball", "bubbles/"};
    r.pic("halo", 120, 120, [](cairo_t* cr) {
        for (int i = 0; i < 16; ++i) {
            cairo_save(cr);
            cairo_rotate(cr, i * PI / 8);
            cairo_move_to(cr, -5, -30);
            cairo_line_to(cr, 0, -56);
            cairo_line_to(cr, 5, -30);
            cairo_close_path(cr);
            setColor(cr, {1.0, 0.85, 0.3}, 0.9);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    });
    r.pic("orb", 64, 64, [](cairo_t* cr) {
        cairo_arc(cr, 0, 0, 28, 0, 2 * PI);
        shade(cr, {1.0, 0.78, 0.2}, 2.5);
        eye(cr, -9, -4, 5, {0.5, 0.3, 0.1});
        eye(cr, 9, -4, 5, {0.5, 0.3, 0.1});
        smile(cr, 0, 6, 8);
        shine(cr, -10, -14, 8, 5, 0.7);
    });
    r.pic("glow", 110, 110, [](cairo_t* cr) { glow(cr, 55, {1.0, 1.0, 0.7}, 1.0); });
    r.bone("glow", "glow", 0, 0, {{"opacity", 0}});
    r.bone("halo", "halo", 0, 0);
    r.bone("orb", "orb", 0, 0);
    // The halo has 16 spikes 22.5 degrees apart, so a turn by 90 moves it on by exactly four and
    // the loop shows no seam. The keys are linear because easing would slow the wheel at each end
    // of the loop.
    r.move("stand", 120, true,
           {{"halo", keys({k(0, {{"rotation", 0}}, true), k(120, {{"rotation", 90}}, true)})},
            {"orb", keys({k(0, {{"scale", 1.0}}), k(60, {{"scale", 1.06}}), k(120, {{"scale", 1.0}})})}});
    r.move("hit", 30, false,
           {{"glow", keys({k(0, {{"opacity", 0}, {"scale", 0.5}}), k(10, {{"opacity", 255}, {"scale", 1.3}}), k(30, {{"opacity", 0}, {"scale", 1.6}})})},
            {"orb", keys({k(0, {{"scale", 1.0}}), k(10, {{"scale", 1.25}}), k(30, {{"scale", 1.0}})})}});
    // Same wheel, faster: 180 degrees in 30 frames, or eight spikes, which again closes without a
    // seam. The glow pulses between 160 and 255 and returns to its first value.
    r.move("hit_1", 30, true,
           {{"halo", keys({k(0, {{"rotation", 0}}, true), k(30, {{"rotation", 180}}, true)})},
            {"glow", keys({k(0, {{"opacity", 160}}), k(15, {{"opacity", 255}}), k(30, {{"opacity", 160}})})}});
    return r;
}

// ---- the heroine ----------------------------------------------------------------------------

// A little star mage in a violet dress with a wand; she flicks the wand at every shot and
// cheers at a win.
Rig heroine() {
    Rig r{"gril1", "role/"};
    const Rgb dress{0.56, 0.32, 0.86}, hair{0.45, 0.22, 0.12};
    r.pic("body", 90, 100, [dress](cairo_t* cr) {
        cairo_move_to(cr, -14, -40);  // dress
        cairo_line_to(cr, 14, -40);
        cairo_curve_to(cr, 24, -10, 36, 20, 40, 34);
        cairo_curve_to(cr, 10, 42, -10, 42, -40, 34);
        cairo_curve_to(cr, -36, 20, -24, -10, -14, -40);
        cairo_close_path(cr);
        shade(cr, dress, 3);
        // The remainder keeps the sign of i, so the hem stars at i = -2 to 2 lie at heights 22,
        // 18, 22, 26 and 22 and form a wave, not a mirrored zigzag.
        for (int i = -2; i <= 2; ++i) star(cr, i * 14, 22 + (i % 2) * 4, 5, GOLD);
        for (int s : {-1, 1}) blob(cr, s * 12, 44, 8, 5, {0.85, 0.3, 0.4}, 2);  // shoes
    });
    r.pic("head", 90, 96, [hair](cairo_t* cr) {
        for (int s : {-1, 1}) blob(cr, s * 30, 10, 11, 22, hair, 2.5);  // pigtails
        blob(cr, 0, 4, 30, 30, SKIN, 2.5);
        // The upper half circle runs from the left to the right, since y points down, and the
        // curve then comes back along the forehead. Drawn after the face, it covers the face's
        // upper part as hair.
        cairo_arc(cr, 0, 0, 32, PI, 2 * PI);  // fringe
        cairo_curve_to(cr, 20, -12, 0, -4, -32, 0);
        cairo_close_path(cr);
        shade(cr, hair, 2.5);
        eye(cr, -11, 8, 6, {0.35, 0.2, 0.7});
        eye(cr, 11, 8, 6, {0.35, 0.2, 0.7});
        for (int s : {-1, 1}) {
            ellipse(cr, s * 19, 18, 6, 3.5);
            setColor(cr, PINK, 0.6);
            cairo_fill(cr);
        }
        smile(cr, 0, 18, 5);
        star(cr, 18, -30, 9, GOLD);  // hair clip
    });
    r.pic("arm", 26, 56, [](cairo_t* cr) {
        limb(cr, [cr] {
            cairo_move_to(cr, 0, -20);
            cairo_line_to(cr, 0, 18);
        }, SKIN, 9);
    });
    r.pic("wand", 40, 80, [](cairo_t* cr) {
        cairo_move_to(cr, 0, 34);
        cairo_line_to(cr, 0, -16);
        stroke(cr, {0.95, 0.85, 0.9}, 4);
        star(cr, 0, -24, 14, GOLD);
    });
    r.pic("spark", 60, 60, [](cairo_t* cr) { twinkle(cr, 28, {1.0, 0.95, 0.6}); });
    // A bare joint that carries the whole figure. Moving it lifts the body, arms, head, wand and
    // spark together, which is how the cheer works. As it has no picture, its children are placed
    // relative to the joint itself.
    r.bone("root", "", 0, -50);
    r.bone("body", "body", 0, 46, J::object(), "root");
    // Both arms use the same picture. The anchor at 0.9 of its height is near the upper end, since
    // anchors count from the bottom, so the arm swings from the shoulder.
    r.bone("arm_l", "arm", -16, 78, {{"anchor", {0.5, 0.9}}, {"rotation", 20}}, "root");
    r.bone("arm_r", "arm", 18, 78, {{"anchor", {0.5, 0.9}}, {"rotation", -30}}, "root");
    // A child of the right arm, so each swing carries it along. In the 26 by 56 arm picture (13,
    // 10) is the end of the drawn limb: its line stops 18 below the middle, which is 28 - 18 = 10
    // above the lower edge. The anchor near the wand's foot puts the grip there.
    r.bone("wand", "wand", 13, 10, {{"anchor", {0.5, 0.1}}, {"rotation", 40}}, "arm_r");
    r.bone("head", "head", 0, 90, {{"anchor", {0.5, 0.2}}}, "root");
    r.bone("spark", "spark", 60, 120, {{"visible", false}}, "root");
    r.move("stand", 90, true,
           {{"body", keys({k(0, {{"scale", J{1.0, 1.0}}}), k(45, {{"scale", J{1.02, 0.98}}}), k(90, {{"scale", J{1.0, 1.0}}})})},
            {"head", keys({k(0, {{"rotation", -4}, {"pos", {0, 90}}}), k(45, {{"rotation", 4}, {"pos", {0, 88}}}), k(90, {{"rotation", -4}, {"pos", {0, 90}}})})},
            {"arm_r", keys({k(0, {{"rotation", -30}}), k(45, {{"rotation", -24}}), k(90, {{"rotation", -30}})})}});
    // The arm swings back by 6 and forward by 12, and the spark appears at 10, in the middle of
    // the stroke. The spark has no key at 0, so move() adds one with its hidden set-up state and
    // it does not show during the back swing.
    r.move("hit", 24, false,
           {{"arm_r", keys({k(0, {{"rotation", -30}}), k(6, {{"rotation", -120}}), k(12, {{"rotation", 30}}), k(24, {{"rotation", -30}})})},
            {"spark", keys({k(10, {{"visible", true}, {"scale", 0.3}, {"opacity", 255}}), k(18, {{"scale", 1.2}, {"opacity", 200}}),
                            k(24, {{"scale", 0.4}, {"opacity", 0}, {"visible", false}})})},
            {"head", keys({k(0, {{"rotation", 0}}), k(10, {{"rotation", 6}}), k(24, {{"rotation", 0}})})}});
    // Two jumps of 30, keyed on the root alone. The arms go up and down in the same rhythm, with
    // their peaks at 15 and 45, and the values at 60 equal those at 0, so the cheering can repeat
    // for as long as it is wanted.
    r.move("hit2", 60, true,
           {{"root", keys({k(0, {{"pos", {0, -50}}}), k(15, {{"pos", {0, -20}}}), k(30, {{"pos", {0, -50}}}), k(45, {{"pos", {0, -20}}}), k(60, {{"pos", {0, -50}}})})},
            {"arm_l", keys({k(0, {{"rotation", 20}}), k(15, {{"rotation", 150}}), k(30, {{"rotation", 20}}), k(45, {{"rotation", 150}}), k(60, {{"rotation", 20}})})},
            {"arm_r", keys({k(0, {{"rotation", -30}}), k(15, {{"rotation", -150}}), k(30, {{"rotation", -30}}), k(45, {{"rotation", -150}}), k(60, {{"rotation", -30}})})},
            {"spark", keys({k(0, {{"visible", true}, {"scale", 0.6}}), k(15, {{"scale", 1.3}}), k(30, {{"scale", 0.6}}), k(45, {{"scale", 1.3}}), k(60, {{"scale", 0.6}})})}});
    return r;
}

// ---- items ----------------------------------------------------------------------------------

// 51, the fire ball item: a blazing rainbow bubble.
Rig rainbowBubble() {
    Rig r{"bubble_rainbow", "images/effect/fire_ball/"};
    r.pic("ball", 64, 64, [](cairo_t* cr) {
        cairo_arc(cr, 0, 0, 28, 0, 2 * PI);
        cairo_pattern_t* g = cairo_pattern_create_linear(-28, -28, 28, 28);
        for (int i = 0; i < 5; ++i) {
            // Five colours over four gaps: the stops fall at 0, 0.25, 0.5, 0.75 and 1. The
            // division has to be by 4.0, or the first four would land on 0.
            const Rgb c = BUBBLE_COLORS[i];
            cairo_pattern_add_color_stop_rgb(g, i / 4.0, c.r, c.g, c.b);
        }
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        stroke(cr, WHITE, 2);
        shine(cr, -9, -12, 10, 6, 0.75);
    });
    r.pic("flame", 90, 100, [](cairo_t* cr) {
        for (int i = 0; i < 3; ++i) {
            // The same flame three times at 1, 0.75 and 0.5 of its size, painted from the largest
            // to the smallest so that the inner ones stay visible. The colour goes from orange to
            // yellow as they shrink.
            const double s = 1.0 - i * 0.25;
            cairo_move_to(cr, 0, -46 * s);
            cairo_curve_to(cr, 18 * s, -20 * s, 36 * s, 0, 30 * s, 22 * s);
            cairo_curve_to(cr, 22 * s, 44 * s, -22 * s, 44 * s, -30 * s, 22 * s);
            cairo_curve_to(cr, -36 * s, 0, -18 * s, -20 * s, 0, -46 * s);
            cairo_close_path(cr);
            setColor(cr, mix(FLAME, {1.0, 0.95, 0.3}, i / 2.0), 0.85);
            cairo_fill(cr);
        }
    });
    r.pic("burst", 140, 140, [](cairo_t* cr) { burst(cr, 14, 24, 66, {1.0, 0.6, 0.9}, {0.4, 0.6, 1.0}); });
    r.bone("flame", "flame", 0, 8);
    r.bone("ball", "ball", 0, 0);
    r.bone("burst", "burst", 0, 0, {{"visible", false}});
    // big strengthens only the upward licks: 1.1 and 1.08 of the height become 1.32 and about 1.3
    // with 1.2. The resting keys stay the same, so both movements begin and end on an unscaled
    // flame.
    auto flicker = [&](double big) {
        return J{{"flame", keys({k(0, {{"scale", J{1.0, 1.0}}}), k(8, {{"scale", J{0.92, 1.1 * big}}}), k(16, {{"scale", J{1.05, 0.95}}}),
                                 k(24, {{"scale", J{0.95, 1.08 * big}}}), k(32, {{"scale", J{1.0, 1.0}}})})},
                 {"ball", keys({k(0, {{"rotation", 0}}, true), k(32, {{"rotation", 90}}, true)})}};
    };
    r.move("stand", 32, true, flicker(1.0));
    r.move("stand_1", 32, true, flicker(1.2));
    // The burst starts at 4, while the ball is still swelling, and the ball is hidden at 8, so
    // there is no empty frame between them. The burst's hidden set-up state is written at 0 by
    // move().
    r.move("explode", 24, false,
           {{"ball", keys({k(0, {{"scale", 1.0}}), k(8, {{"scale", 1.3}, {"visible", false}})})},
            {"flame", keys({k(0, {{"visible", false}})})},
            {"burst", keys({k(4, {{"visible", true}, {"scale", 0.3}, {"opacity", 255}}), k(24, {{"scale", 1.4}, {"opacity", 0}})})}});
    return r;
}

// 52, the magma ball booster: molten rock that cools black as it falls.
Rig lavaBubble() {
    Rig r{"bubble_lava", "images/effect/magma_ball/"};
    // Returns a painter that holds its two colours by value. Because the hot and the cool picture
    // share the crack lines, the swap in the middle of "hot-cool" looks like cooling and not like
    // a different stone.
    auto rock = [](Rgb crust, Rgb veins) {
        return [=](cairo_t* cr) {
            cairo_arc(cr, 0, 0, 28, 0, 2 * PI);
            shade(cr, crust, 2.5);
            cairo_move_to(cr, -18, -10);
            cairo_line_to(cr, -4, -2);
            cairo_line_to(cr, -10, 12);
            cairo_move_to(cr, -4, -2);
            cairo_line_to(cr, 14, -8);
            cairo_line_to(cr, 18, 8);
            cairo_move_to(cr, 4, 20);
            cairo_line_to(cr, 8, 8);
            stroke(cr, veins, 3);
        };
    };
    r.pic("hot", 64, 64, rock({0.85, 0.25, 0.05}, {1.0, 0.92, 0.3}));
    r.pic("cool", 64, 64, rock({0.25, 0.22, 0.24}, {0.55, 0.25, 0.15}));
    r.pic("glow", 96, 96, [](cairo_t* cr) { glow(cr, 48, {1.0, 0.5, 0.1}, 0.8); });
    r.bone("glow", "glow", 0, 0);
    r.bone("rock", "hot", 0, 0);
    r.move("hot", 40, true,
           {{"glow", keys({k(0, {{"opacity", 140}, {"scale", 0.9}}), k(20, {{"opacity", 255}, {"scale", 1.1}}), k(40, {{"opacity", 140}, {"scale", 0.9}})})},
            {"rock", keys({k(0, {{"picture", r.frame("hot")}})})}});
    // Joins the two loops: it starts on the hot picture and ends on the cool one with no glow and
    // scale 1.0, which is the state "cool" opens with. The picture changes at 15, when the rock is
    // at its largest.
    r.move("hot-cool", 30, false,
           {{"glow", keys({k(0, {{"opacity", 255}}), k(30, {{"opacity", 0}})})},
            {"rock", keys({k(0, {{"picture", r.frame("hot")}, {"scale", 1.0}}), k(15, {{"picture", r.frame("cool")}, {"scale", 1.08}}), k(30, {{"scale", 1.0}})})}});
    r.move("cool", 60, true,
           {{"glow", keys({k(0, {{"opacity", 0}})})},
            {"rock", keys({k(0, {{"picture", r.frame("cool")}, {"rotation", 0}}, true), k(60, {{"rotation", 60}}, true)})}});
    return r;
}

// The ice arrow: aim rings, the freeze crystal, its shattering, and the ice lion's roar.
Rig iceLion() {
    Rig r{"bubble_ice_lion", "images/effect/ice_arrow/"};
    r.pic("aim", 80, 80, [](cairo_t* cr) {
        cairo_arc(cr, 0, 0, 32, 0, 2 * PI);
        stroke(cr, ICE, 4);
        for (int i = 0; i < 4; ++i) {
            cairo_save(cr);
            cairo_rotate(cr, i * PI / 2);
            cairo_move_to(cr, 0, -38);
            cairo_line_to(cr, 0, -24);
            stroke(cr, WHITE, 4);
            cairo_restore(cr);
        }
    });
    r.pic("ice", 70, 70, [](cairo_t* cr) {
        cairo_new_sub_path(cr);
        // Six corners at radius 32, turned by 30 degrees, so the crystal stands on a point. The
        // first cairo_line_to() acts as a move because the sub path has just been started.
        for (int i = 0; i < 6; ++i) cairo_line_to(cr, 32 * std::cos(i * PI / 3 + PI / 6), 32 * std::sin(i * PI / 3 + PI / 6));
        cairo_close_path(cr);
        setColor(cr, ICE, 0.55);
        cairo_fill_preserve(cr);
        stroke(cr, WHITE, 2.5);
        for (int i = 0; i < 3; ++i) {
            cairo_save(cr);
            cairo_rotate(cr, i * PI / 3);
            cairo_move_to(cr, -20, 0);
            cairo_line_to(cr, 20, 0);
            stroke(cr, WHITE, 1.5);
            cairo_restore(cr);
        }
        shine(cr, -10, -14, 8, 4, 0.8);
    });
    r.pic("shard", 24, 24, [](cairo_t* cr) {
        cairo_move_to(cr, 0, -10);
        cairo_line_to(cr, 7, 4);
        cairo_line_to(cr, -6, 9);
        cairo_close_path(cr);
        setColor(cr, ICE, 0.9);
        cairo_fill_preserve(cr);
        stroke(cr, WHITE, 1.5);
    });
    r.pic("lion", 300, 280, [](cairo_t* cr) {
        for (int i = 0; i < 18; ++i) {  // icy mane
            cairo_save(cr);
            cairo_rotate(cr, i * PI / 9);
            cairo_move_to(cr, -24, -70);
            cairo_line_to(cr, 0, -132);
            cairo_line_to(cr, 24, -70);
            cairo_close_path(cr);
            // The spikes cycle through three shades, 0, a third and two thirds of the way to
            // white, so neighbours differ and their overlap stays readable. The face is painted
            // after them and covers their inner ends.
            setColor(cr, mix(ICE, WHITE, (i % 3) / 3.0), 0.95);
            cairo_fill_preserve(cr);
            stroke(cr, {0.3, 0.55, 0.85}, 2);
            cairo_restore(cr);
        }
        blob(cr, 0, 0, 84, 80, {0.80, 0.93, 1.0}, 3);
        for (int s : {-1, 1}) {
            ellipse(cr, s * 30, -20, 13, 9);
            setColor(cr, {0.1, 0.3, 0.7});
            cairo_fill(cr);
            cairo_move_to(cr, s * 48, -40);
            cairo_line_to(cr, s * 14, -30);
            stroke(cr, {0.2, 0.4, 0.8}, 5);
        }
        blob(cr, 0, 14, 14, 10, {0.3, 0.5, 0.8}, 2);  // nose
        ellipse(cr, 0, 48, 36, 24);  // roaring mouth
        setColor(cr, {0.15, 0.25, 0.55});
        cairo_fill(cr);
        for (int s : {-1, 1}) {
            cairo_move_to(cr, s * 24, 30);
            cairo_line_to(cr, s * 16, 50);
            cairo_line_to(cr, s * 8, 30);
            cairo_close_path(cr);
            setColor(cr, WHITE);
            cairo_fill(cr);
        }
    });
    r.bone("lion", "lion", 0, 0, {{"visible", false}});
    r.bone("aim", "aim", 0, 0, {{"visible", false}});
    r.bone("ice", "ice", 0, 0, {{"visible", false}});
    for (int i = 0; i < 5; ++i) r.bone(fmt::format("shard{}", i), "shard", 0, 0, {{"visible", false}});
    // The aim mark has four ticks, so a quarter turn brings it back onto itself and the loop
    // closes although the rotation ends at 90.
    r.move("ice_ready", 40, true,
           {{"aim", keys({k(0, {{"visible", true}, {"scale", 1.1}, {"rotation", 0}}), k(20, {{"scale", 0.9}, {"rotation", 45}}), k(40, {{"scale", 1.1}, {"rotation", 90}})})}});
    r.move("ice_star", 60, true,
           {{"ice", keys({k(0, {{"visible", true}, {"scale", 1.0}, {"opacity", 220}}), k(30, {{"opacity", 255}, {"scale", 1.04}}), k(60, {{"scale", 1.0}, {"opacity", 220}})})}});
    J end = {{"ice", keys({k(0, {{"visible", true}, {"scale", 1.0}, {"opacity", 255}}), k(8, {{"scale", 1.15}, {"opacity", 0}})})}};
    for (int i = 0; i < 5; ++i) {
        // Five shards 72 degrees apart. Their end heights are lowered by 20, as if the splinters
        // fell: the first one goes to (42, 18 - 20), that is (42, -2).
        const double a = i * 2 * PI / 5 + 0.4;
        end[fmt::format("shard{}", i)] = keys({k(0, {{"visible", true}, {"pos", {0, 0}}, {"rotation", 0}, {"opacity", 255}}),
                                               k(24, {{"pos", {std::round(std::cos(a) * 46), std::round(std::sin(a) * 46) - 20}}, {"rotation", 200}, {"opacity", 0}})});
    }
    r.move("ice_end", 24, false, end);
    // The lion leaps out past full size, settles, and pulses once more for the roar. The key at 56
    // exists to hold opacity at 255; without it the fade would begin at 14 and run all the way to
    // 70.
    r.move("lion_star", 70, false,
           {{"lion", keys({k(0, {{"visible", true}, {"scale", 0.2}, {"opacity", 0}}), k(14, {{"scale", 1.2}, {"opacity", 255}}), k(22, {{"scale", 1.0}}),
                           k(28, {{"scale", 1.1}}), k(34, {{"scale", 1.0}}), k(56, {{"opacity", 255}}), k(70, {{"scale", 1.4}, {"opacity", 0}})})}});
    return r;
}

// The magic wand: the wand tapping its target, and the sparkling ring on each marked bubble.
Rig magicWand() {
    Rig r{"bubble_magic_wand", "images/effect/magic_wand/"};
    r.pic("wand", 70, 150, [](cairo_t* cr) {
        cairo_move_to(cr, 0, 70);
        cairo_line_to(cr, 0, -30);
        stroke(cr, {0.35, 0.2, 0.5}, 10);
        cairo_move_to(cr, 0, 70);
        cairo_line_to(cr, 0, -30);
        stroke(cr, {0.85, 0.6, 1.0}, 6);
        star(cr, 0, -44, 28, {1.0, 0.55, 0.85});
        star(cr, 0, -44, 12, WHITE);
    });
    r.pic("ring", 80, 80, [](cairo_t* cr) {
        cairo_arc(cr, 0, 0, 33, 0, 2 * PI);
        stroke(cr, {1.0, 0.6, 0.95}, 4);
        for (int i = 0; i < 6; ++i) {
            cairo_save(cr);
            cairo_rotate(cr, i * PI / 3);
            // The shift follows the rotation, so it moves along the turned axis and sets each
            // twinkle on the ring at radius 33. Saving and restoring per step keeps the turns from
            // adding up.
            cairo_translate(cr, 0, -33);
            twinkle(cr, 7, WHITE);
            cairo_restore(cr);
        }
    });
    r.pic("spark", 60, 60, [](cairo_t* cr) { twinkle(cr, 28, {1.0, 0.8, 1.0}); });
    r.bone("wand", "wand", 0, 0, {{"anchor", {0.5, 0.2}}, {"rotation", -35}, {"visible", false}});
    r.bone("spark", "spark", -60, -50, {{"visible", false}});
    r.bone("ring", "ring", 0, 0, {{"visible", false}});
    // The wand swings back to -60 and taps at 20; the spark starts at 18, just before the tap
    // lands. It is hidden by a key of its own at 31, after the fade, and stays so until the loop
    // comes round to 18 again.
    r.move("magic_wand", 40, true,
           {{"wand", keys({k(0, {{"visible", true}, {"rotation", -35}}), k(14, {{"rotation", -60}}), k(20, {{"rotation", -20}}), k(40, {{"rotation", -35}})})},
            {"spark", keys({k(18, {{"visible", true}, {"scale", 0.4}, {"opacity", 255}}), k(30, {{"scale", 1.6}, {"opacity", 0}}), k(31, {{"visible", false}})})}});
    r.move("select_bubble", 40, true,
           {{"ring", keys({k(0, {{"visible", true}, {"rotation", 0}, {"scale", 1.0}}, true), k(20, {{"rotation", 45}, {"scale", 1.08}}, true),
                           k(40, {{"rotation", 90}, {"scale", 1.0}}, true)})}});
    return r;
}

// The eidolon booster's angel: a fairy who swoops in, waves and leaves.
Rig fairy() {
    Rig r{"fairy", "images/effect/eidolon/"};
    r.pic("body", 70, 90, [](cairo_t* cr) {
        cairo_move_to(cr, -8, -10);
        cairo_line_to(cr, 8, -10);
        cairo_line_to(cr, 22, 36);
        cairo_curve_to(cr, 8, 42, -8, 42, -22, 36);
        cairo_close_path(cr);
        shade(cr, {0.55, 0.85, 1.0}, 2.5);
        blob(cr, 0, -26, 18, 18, SKIN, 2.5);
        cairo_arc(cr, 0, -30, 19, PI * 1.05, PI * 1.95);
        stroke(cr, GOLD, 8);
        eye(cr, -6, -24, 3.5, {0.2, 0.5, 0.9});
        eye(cr, 6, -24, 3.5, {0.2, 0.5, 0.9});
        smile(cr, 0, -18, 3.5);
        ellipse(cr, 0, -50, 12, 4);  // halo
        stroke(cr, GOLD, 3);
    });
    for (int s : {-1, 1}) {
        r.pic(s < 0 ? "wing_l" : "wing_r", 64, 70, [s](cairo_t* cr) {
            ellipse(cr, s * 10, -10, 22, 28);
            ellipse(cr, s * 6, 18, 14, 16);
            setColor(cr, {0.9, 0.97, 1.0}, 0.8);
            cairo_fill_preserve(cr);
            stroke(cr, {0.55, 0.8, 1.0}, 2);
        });
    }
    r.pic("trail", 60, 60, [](cairo_t* cr) { twinkle(cr, 28, {1.0, 0.95, 0.7}); });
    // The joint's rest place is also the first key of "stand", up and to the left, so the fairy is
    // off to the side before the movement begins.
    r.bone("root", "", -300, 200);
    r.bone("wing_l", "wing_l", -20, 14, {{"anchor", {0.9, 0.5}}}, "root");
    r.bone("wing_r", "wing_r", 20, 14, {{"anchor", {0.1, 0.5}}}, "root");
    r.bone("body", "body", 0, 0, J::object(), "root");
    // This bone has no parent on purpose of its place: it stays at the origin, where the fairy
    // pauses, and does not leave with her.
    r.bone("trail", "trail", 0, 0, {{"visible", false}});
    J wl = J::array(), wr = J::array();
    for (int f = 0; f <= 100; f += 5) {
        // Wing keys from 0 to 100 in steps of 5: 21 of them, starting and ending at -10. They turn
        // relative to the root, so the beat goes on unchanged while she flies in, hovers and
        // leaves.
        wl.push_back(k(f, {{"rotation", (f / 5) % 2 ? 30 : -10}}, true));
        wr.push_back(k(f, {{"rotation", (f / 5) % 2 ? -30 : 10}}, true));
    }
    // She arrives at 30, drifts up by 10 until 70 and leaves at the upper right. Rotation has no
    // key at 70, so the tilt towards 20 begins while she is still hovering. The trail starts at
    // 30, the moment she arrives.
    r.move("stand", 100, false,
           {{"root", keys({k(0, {{"pos", {-300, 200}}, {"rotation", -20}}), k(30, {{"pos", {0, 0}}, {"rotation", 0}}), k(70, {{"pos", {0, 10}}}),
                           k(100, {{"pos", {300, 220}}, {"rotation", 20}})})},
            {"wing_l", wl}, {"wing_r", wr},
            {"trail", keys({k(30, {{"visible", true}, {"pos", {0, 0}}, {"scale", 0.4}, {"opacity", 255}}), k(50, {{"scale", 2.4}, {"opacity", 0}}),
                            k(51, {{"visible", false}})})}});
    return r;
}

// ---- goal and win effects -------------------------------------------------------------------

// The top stars hung on line 0, and their flight to the goal counter.
Rig topStar() {
    Rig r{"top_star", "effect/"};
    r.pic("star", 50, 50, [](cairo_t* cr) { star(cr, 0, 2, 22, GOLD); });
    r.pic("glow", 70, 70, [](cairo_t* cr) { glow(cr, 35, {1.0, 0.95, 0.5}, 0.8); });
    r.bone("glow", "glow", 0, 0, {{"opacity", 0}});
    r.bone("star", "star", 0, 0);
    r.move("stand", 80, true,
           {{"star", keys({k(0, {{"rotation", -10}, {"scale", 0.95}}), k(40, {{"rotation", 10}, {"scale", 1.05}}), k(80, {{"rotation", -10}, {"scale", 0.95}})})},
            {"glow", keys({k(0, {{"opacity", 0}}), k(40, {{"opacity", 160}}), k(80, {{"opacity", 0}})})}});
    // A full turn from 0 to 360 with linear keys, so the star spins evenly from one loop into the
    // next. Its scale is the same in both keys, which keeps it at 1.2 for the flight, and the glow
    // stays fully lit.
    r.move("fly", 20, true,
           {{"star", keys({k(0, {{"rotation", 0}, {"scale", 1.2}}, true), k(20, {{"rotation", 360}, {"scale", 1.2}}, true)})},
            {"glow", keys({k(0, {{"opacity", 255}})})}});
    return r;
}

Rig topStarEnd() {
    Rig r{"top_star_end", "effect/"};
    r.pic("flash", 120, 120, [](cairo_t* cr) {
        glow(cr, 60, {1.0, 0.95, 0.5}, 0.9);
        twinkle(cr, 44, WHITE);
    });
    r.pic("ring", 100, 100, [](cairo_t* cr) {
        cairo_arc(cr, 0, 0, 42, 0, 2 * PI);
        stroke(cr, GOLD, 5);
    });
    r.bone("ring", "ring", 0, 0, {{"visible", false}});
    r.bone("flash", "flash", 0, 0, {{"visible", false}});
    r.move("Animation1", 24, false,
           {{"flash", keys({k(0, {{"visible", true}, {"scale", 0.3}, {"rotation", 0}, {"opacity", 255}}), k(10, {{"scale", 1.0}, {"rotation", 45}}),
                            k(24, {{"scale", 0.6}, {"rotation", 90}, {"opacity", 0}})})},
            {"ring", keys({k(0, {{"visible", true}, {"scale", 0.3}, {"opacity", 255}}), k(24, {{"scale", 1.4}, {"opacity", 0}})})}});
    return r;
}

// The ceiling line on top-line levels: a golden rope the length of the board.
Rig topLine() {
    Rig r{"top_line", "effect/"};
    // The rope spans 656 of the 660 wide frame and 12 of its 24 height. The slanted strokes, 16
    // apart from -320 to 320, suggest twisted strands and stay inside its rounded ends.
    r.pic("rope", 660, 24, [](cairo_t* cr) {
        roundedRect(cr, -328, -6, 656, 12, 6);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, -6, 0, 6);
        cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.95, 0.6);
        cairo_pattern_add_color_stop_rgb(g, 0.5, 1.0, 0.75, 0.15);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.7, 0.42, 0.05);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        for (int x = -320; x <= 320; x += 16) {
            cairo_move_to(cr, x, -6);
            cairo_line_to(cr, x + 8, 6);
            stroke(cr, {0.7, 0.42, 0.05}, 1.5);
        }
    });
    // The scene puts the line 466 left of the grid node's origin; the rope's middle then sits over
    // the board's middle.
    r.bone("rope", "rope", 437, 0);
    r.move("stand", 60, true, {{"rope", keys({k(0, {{"opacity", 255}}), k(30, {{"opacity", 215}}), k(60, {{"opacity", 255}})})}});
    return r;
}

// The win's lightning that sweeps along the ceiling.
Rig levin() {
    Rig r{"levin", "effect/"};
    r.pic("bolt1", 660, 120, [](cairo_t* cr) { bolt(cr, -320, 0, 320, 0, 20, 26, 4, 31); });
    r.pic("bolt2", 660, 120, [](cairo_t* cr) { bolt(cr, -320, 0, 320, 0, 20, 30, 4, 77); });
    r.pic("flash", 200, 200, [](cairo_t* cr) { glow(cr, 100, {0.8, 0.9, 1.0}, 0.9); });
    // Stretches the round 200 by 200 glow to 640 by 160, matching the bolt's length from -320 to
    // 320.
    r.bone("flash", "flash", 0, 0, {{"scale", J{3.2, 0.8}}});
    r.bone("bolt", "bolt1", 0, 0);
    J pics = J::array();
    // The pictures alternate at every fourth frame. Opacity holds at 255 up to 28 and then drops
    // by 20 per frame: 175 at 32 and 95 at 36. The closing key after the loop takes it to 0 at 40;
    // the keys are linear, so the steps are not softened.
    for (int f = 0; f < 40; f += 4) pics.push_back(k(f, {{"picture", r.frame(f % 8 ? "bolt2" : "bolt1")}, {"opacity", f < 28 ? 255 : 255 - (f - 28) * 20}}, true));
    pics.push_back(k(40, {{"opacity", 0}}, true));
    r.move("levin", 40, false,
           {{"bolt", pics}, {"flash", keys({k(0, {{"opacity", 255}}), k(40, {{"opacity", 0}})})}});
    return r;
}

// A burst of light, carried by a freed animal.
Rig explode() {
    Rig r{"explode", "effect/"};
    r.pic("burst", 160, 160, [](cairo_t* cr) { burst(cr, 12, 26, 76, {1.0, 0.9, 0.5}, {1.0, 0.55, 0.2}); });
    r.pic("spark", 40, 40, [](cairo_t* cr) { twinkle(cr, 18, WHITE); });
    r.bone("burst", "burst", 0, 0, {{"visible", false}});
    // Eight bones share one spark picture, as each needs a path of its own. They are hidden at
    // rest and shown by the movement's opening keys.
    for (int i = 0; i < 8; ++i) r.bone(fmt::format("spark{}", i), "spark", 0, 0, {{"visible", false}});
    J t = {{"burst", keys({k(0, {{"visible", true}, {"scale", 0.2}, {"rotation", 0}, {"opacity", 255}}), k(12, {{"scale", 1.1}, {"rotation", 20}}),
                           k(30, {{"scale", 1.3}, {"rotation", 30}, {"opacity", 0}})})}};
    for (int i = 0; i < 8; ++i) {
        const double a = i * PI / 4;
        t[fmt::format("spark{}", i)] = keys({k(0, {{"visible", true}, {"pos", {0, 0}}, {"scale", 1.0}, {"opacity", 255}}),
                                             k(30, {{"pos", {std::round(std::cos(a) * 110), std::round(std::sin(a) * 110)}}, {"scale", 0.3}, {"opacity", 0}})});
    }
    r.move("explode", 30, false, t);
    return r;
}

// The star that flies to the score bar when a star is earned.
Rig goalStar() {
    Rig r{"goal_star", "effect/"};
    r.pic("star", 160, 160, [](cairo_t* cr) {
        star(cr, 0, 6, 70, GOLD);
        star(cr, 0, 6, 34, lighten(GOLD, 0.5));
    });
    r.pic("rays", 300, 300, [](cairo_t* cr) {
        for (int i = 0; i < 12; ++i) {
            cairo_save(cr);
            cairo_rotate(cr, i * PI / 6);
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, -14, -146);
            cairo_line_to(cr, 14, -146);
            cairo_close_path(cr);
            setColor(cr, {1.0, 0.95, 0.6}, 0.45);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    });
    r.bone("rays", "rays", 0, 0, {{"visible", false}});
    r.bone("star", "star", 0, 0);
    // The star spins in from a tenth of its size, overshoots to 1.3 and settles by 26. The equal
    // scale key at 50 spells out that it then stands still while the rays turn by two beam steps,
    // 60 degrees, and fade.
    r.move("star", 50, false,
           {{"rays", keys({k(0, {{"visible", true}, {"rotation", 0}, {"opacity", 0}}), k(15, {{"opacity", 255}}), k(50, {{"rotation", 60}, {"opacity", 0}})})},
            {"star", keys({k(0, {{"scale", 0.1}, {"rotation", -180}}), k(18, {{"scale", 1.3}, {"rotation", 0}}), k(26, {{"scale", 1.0}}), k(50, {{"scale", 1.0}})})}});
    r.move("fly", 20, true, {{"star", keys({k(0, {{"rotation", 0}}, true), k(20, {{"rotation", 360}}, true)})}});
    return r;
}

// The pocket fountain: a plume of water thrown up by a ball entering a pocket.
Rig fountain() {
    Rig r{"fountain_spray", "effect/"};
    r.pic("plume", 90, 180, [](cairo_t* cr) {
        cairo_move_to(cr, -14, 90);
        cairo_curve_to(cr, -30, 20, -20, -50, 0, -86);
        cairo_curve_to(cr, 20, -50, 30, 20, 14, 90);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, -86, 0, 90);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.95);
        cairo_pattern_add_color_stop_rgba(g, 0.5, 0.55, 0.85, 1.0, 0.85);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.2, 0.55, 0.95, 0.4);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    });
    r.pic("drop", 20, 26, [](cairo_t* cr) {
        cairo_move_to(cr, 0, -11);
        cairo_curve_to(cr, 8, 0, 8, 10, 0, 10);
        cairo_curve_to(cr, -8, 10, -8, 0, 0, -11);
        setColor(cr, {0.7, 0.9, 1.0}, 0.95);
        cairo_fill_preserve(cr);
        stroke(cr, WHITE, 1.2);
    });
    // An anchor at the lower edge makes the scale act from there, so the plume shoots up from the
    // pocket and sinks back into it instead of growing both ways.
    r.bone("plume", "plume", 0, 0, {{"anchor", {0.5, 0.0}}, {"visible", false}});
    for (int i = 0; i < 6; ++i) r.bone(fmt::format("drop{}", i), "drop", 0, 0, {{"visible", false}});
    J t = {{"plume", keys({k(0, {{"visible", true}, {"scale", J{0.6, 0.1}}, {"opacity", 255}}), k(12, {{"scale", J{1.0, 1.0}}}), k(28, {{"scale", J{0.8, 0.9}}, {"opacity", 200}}),
                           k(40, {{"scale", J{0.5, 0.2}}, {"opacity", 0}})})}};
    for (int i = 0; i < 6; ++i) {
        // 2.5 is the middle of 0 to 5, so the six drops spread evenly to both sides: -45, -27, -9,
        // 9, 27 and 45. Every other one rises to 180 instead of 150, and on the way down they
        // drift out to 1.8 times that, 81 for the outer ones.
        const double dx = (i - 2.5) * 18;
        t[fmt::format("drop{}", i)] = keys({k(0, {{"visible", true}, {"pos", {0, 20}}, {"opacity", 255}}), k(16, {{"pos", {dx, 150 + (i % 2) * 30}}}),
                                            k(40, {{"pos", {dx * 1.8, 40}}, {"opacity", 0}})});
    }
    r.move("fountain_spray", 40, false, t);
    return r;
}

// The waiting bubbles' entrance at the shooter.
Rig appear() {
    Rig r{"appear", "effect/"};
    r.pic("ring", 130, 130, [](cairo_t* cr) {
        cairo_arc(cr, 0, 0, 56, 0, 2 * PI);
        stroke(cr, {0.7, 0.95, 1.0}, 6);
        cairo_arc(cr, 0, 0, 56, 0, 2 * PI);
        stroke(cr, WHITE, 2);
    });
    r.pic("spark", 40, 40, [](cairo_t* cr) { twinkle(cr, 18, {1.0, 0.95, 0.6}); });
    r.bone("ring", "ring", 0, 0, {{"visible", false}});
    for (int i = 0; i < 6; ++i) r.bone(fmt::format("spark{}", i), "spark", 0, 0, {{"visible", false}});
    J t = {{"ring", keys({k(0, {{"visible", true}, {"scale", 1.4}, {"opacity", 0}}), k(16, {{"scale", 0.5}, {"opacity", 255}}), k(30, {{"scale", 0.3}, {"opacity", 0}})})}};
    for (int i = 0; i < 6; ++i) {
        // A spark is 2 radians, about 115 degrees, further round at its middle key and half as far
        // out, so it swirls inwards. The first goes from (80, 0) by way of (-17, 36) to the
        // centre, while the ring closes on the same point.
        const double a0 = i * PI / 3, a1 = a0 + 2.0;
        t[fmt::format("spark{}", i)] = keys({k(0, {{"visible", true}, {"pos", {std::round(std::cos(a0) * 80), std::round(std::sin(a0) * 80)}}, {"opacity", 255}}),
                                             k(15, {{"pos", {std::round(std::cos(a1) * 40), std::round(std::sin(a1) * 40)}}}),
                                             k(30, {{"pos", {0, 0}}, {"opacity", 0}, {"scale", 0.3}})});
    }
    r.move("Animation1", 30, false, t);
    return r;
}

// The rainbow arc of fever.
Rig rainbowArc() {
    Rig r{"rainbow", "effect/"};
    r.pic("arc", 640, 340, [](cairo_t* cr) {
        const Rgb bands[7] = {{1, 0.2, 0.2}, {1, 0.55, 0.1}, {1, 0.9, 0.2}, {0.3, 0.85, 0.3}, {0.2, 0.6, 1}, {0.3, 0.3, 0.9}, {0.65, 0.3, 0.9}};
        for (int i = 0; i < 7; ++i) {
            // The centre lies on the frame's lower edge, 170 below its middle, and the arc from PI
            // to 2 PI is the upper half. Radii shrink by 16, the line width, so the seven bands
            // touch without gaps; the outermost ends at 308, inside the half width of 320.
            cairo_arc(cr, 0, 170, 300 - i * 16, PI, 2 * PI);
            setColor(cr, bands[i], 0.8);
            cairo_set_line_width(cr, 16);
            cairo_stroke(cr);
        }
    });
    r.pic("sparkle", 40, 40, [](cairo_t* cr) { twinkle(cr, 18, WHITE); });
    r.bone("arc", "arc", 0, 0);
    r.bone("sparkle", "sparkle", -250, 0);
    // The sparkle glides across in linear steps and ends far from where it began, so it starts
    // again at the left with each loop, while the arc's opacity does return to its first value.
    r.move("stand", 90, true,
           {{"arc", keys({k(0, {{"opacity", 200}}), k(45, {{"opacity", 255}}), k(90, {{"opacity", 200}})})},
            {"sparkle", keys({k(0, {{"pos", {-260, -40}}}, true), k(30, {{"pos", {-150, 100}}}, true), k(60, {{"pos", {150, 100}}}, true),
                              k(90, {{"pos", {260, -40}}}, true)})}});
    return r;
}

// A gold twinkle.
Rig twinkleStar() {
    Rig r{"star", "effect/"};
    r.pic("twinkle", 60, 60, [](cairo_t* cr) { twinkle(cr, 28, GOLD); });
    r.bone("twinkle", "twinkle", 0, 0);
    // The twinkle has four points, so after turning by 90 it looks the same as at 0, and the loop
    // closes with size and opacity back at their first values.
    r.move("stand", 40, true,
           {{"twinkle", keys({k(0, {{"scale", 0.6}, {"rotation", 0}, {"opacity", 160}}), k(20, {{"scale", 1.1}, {"rotation", 45}, {"opacity", 255}}),
                              k(40, {{"scale", 0.6}, {"rotation", 90}, {"opacity", 160}})})}});
    return r;
}

// The shooting star of night levels.
Rig meteor() {
    Rig r{"meteor", "effect/"};
    r.pic("streak", 220, 40, [](cairo_t* cr) {
        cairo_move_to(cr, 100, 0);
        cairo_line_to(cr, -106, -4);
        cairo_line_to(cr, -106, 4);
        cairo_close_path(cr);
        // Solid white at the head and clear at the tail. The head is at the right end of the
        // picture, and the bone's rotation points it along the flight.
        cairo_pattern_t* g = cairo_pattern_create_linear(100, 0, -106, 0);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.6, 0.8, 1, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // The origin is moved without being saved, which is fine as the last step of this painter.
        // Anything drawn after it would be 98 too far right.
        cairo_translate(cr, 98, 0);
        glow(cr, 14, WHITE, 1.0);
    });
    // A rotation of 150 leaves the streak 30 degrees off the horizontal, close to the 29.5 degrees
    // of its path to (-300, -170). Change the path and the angle together, or it will seem to
    // slide sideways.
    r.bone("streak", "streak", 0, 0, {{"rotation", 150}, {"opacity", 0}});
    // Position is keyed only at the ends, so the flight is one unbroken run. The repeated 255 at
    // 45 keeps the streak bright until then; without it the fade would begin at 10.
    r.move("meteor", 60, false,
           {{"streak", keys({k(0, {{"pos", {0, 0}}, {"opacity", 0}}), k(10, {{"opacity", 255}}), k(45, {{"opacity", 255}}),
                             k(60, {{"pos", {-300, -170}}, {"opacity", 0}})})}});
    return r;
}

// Builds all rigs anew on each call, which is why the two functions at the end of the file need
// not share anything. A rig function that is not listed here reaches neither the sheets nor the
// animation files. The order decides the order of both outputs.
std::vector<Rig> rigs() {
    return {bubbleFx(), lightningBubble(), bombBubble(), lightningSweep(), mysteryBubble(), mysteryShell(), monster(), eater(), eaterJaws(),
            eaterDeath(), blocker(), wanderer(), twinkleStar(), heroine(), chick(), puppy(), eagle(), boss(), god(), explode(), levin(),
            topStar(), topStarEnd(), topLine(), magicWand(), fountain(), rainbowBubble(), lavaBubble(), appear(), iceLion(), rainbowArc(),
            goalStar(), fairy(), meteor()};
}


// Pictures of the level's small layouts: fever, combo texts and the tutorial hand.
void levelTextPictures(Catalog& c) {
    // Painters given straight to picture() receive the size and start with the origin at the upper
    // left corner, unlike the rigs' pictures, which are centred for them.
    c.picture("images/effect/fever_rainbow.png", 640, 360, [](cairo_t* cr, int w, int) {
        const Rgb bands[7] = {{1, 0.25, 0.3}, {1, 0.58, 0.15}, {1, 0.9, 0.25}, {0.35, 0.85, 0.35}, {0.25, 0.65, 1}, {0.35, 0.35, 0.95}, {0.7, 0.35, 0.95}};
        for (int i = 0; i < 7; ++i) {
            // The arcs are centred on the lower edge, so the rainbow stands on it. The radius
            // shrinks by the line width of 18 from band to band, which leaves no gaps between the
            // seven.
            cairo_arc(cr, w / 2.0, 360, 330 - i * 18, PI, 2 * PI);
            setColor(cr, bands[i], 0.75);
            cairo_set_line_width(cr, 18);
            cairo_stroke(cr);
        }
        for (int i = 0; i < 4; ++i) {  // soft clouds at the feet
            cairo_save(cr);
            // Two clouds at each foot: x is 40 and 80 on the left, 560 and 600 on the right for a
            // width of 640. They are drawn after the bands and hide their ends.
            cairo_translate(cr, i < 2 ? 40 + i * 40 : w - 80 + (i - 2) * 40, 330);
            ellipse(cr, 0, 0, 46, 26);
            setColor(cr, WHITE, 0.9);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    });
    c.picture("images/effect/fever_glow.png", 640, 300, [](cairo_t* cr, int w, int h) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
        // The clear stop keeps the tint of the bottom's family instead of black, so the fade
        // upwards does not turn grey. The upper edge is fully transparent and the lower one has
        // 0.45 opacity.
        cairo_pattern_add_color_stop_rgba(g, 0, 1.0, 0.5, 0.9, 0.0);
        cairo_pattern_add_color_stop_rgba(g, 1, 1.0, 0.75, 0.3, 0.45);
        cairo_set_source(cr, g);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    });
    c.picture("images/effect/fever_sparkle.png", 40, 40, [](cairo_t* cr, int w, int h) {
        cairo_translate(cr, w / 2.0, h / 2.0);
        twinkle(cr, 18, WHITE);
    });
    // The inner closure copies its values, since it runs after this helper has gone; the text is
    // kept as a pointer, so only string literals or other lasting text may be passed. The outline
    // grows with the letters: about 7 wide at size 64.
    auto word = [&c](const char* file, const char* text, int w, int h, double size, Rgb top, Rgb bottom, Rgb outline) {
        c.picture(file, w, h, [=](cairo_t* cr, int pw, int ph) {
            outlinedText(cr, text, pw / 2.0, ph / 2.0, size, top, bottom, outline, size / 9);
        });
    };
    word("images/effect/text_combo.png", "COMBO", 300, 90, 64, {1.0, 0.98, 0.7}, {1.0, 0.55, 0.1}, {0.55, 0.15, 0.05});
    word("images/effect/text_well_done.png", "Well Done!", 460, 110, 72, {1.0, 1.0, 0.85}, {0.45, 0.9, 0.3}, {0.08, 0.35, 0.12});
    word("images/effect/text_pretty_cool.png", "Pretty Cool!", 500, 120, 76, {1.0, 0.95, 1.0}, {1.0, 0.35, 0.75}, {0.4, 0.05, 0.35});
    c.picture("images/ui/tutorial_hand.png", 90, 110, [](cairo_t* cr, int, int) {
        // A white cartoon hand pointing up-left with its index finger; the fingertip is the
        // picture's top-left corner area so the layout can put it on the point.
        cairo_translate(cr, 14, 8);
        cairo_move_to(cr, 6, 4);
        cairo_curve_to(cr, 6, -4, 20, -4, 20, 4);
        cairo_line_to(cr, 20, 40);
        cairo_curve_to(cr, 26, 34, 36, 36, 36, 44);
        cairo_curve_to(cr, 42, 38, 52, 40, 52, 48);
        cairo_curve_to(cr, 58, 44, 68, 46, 68, 56);
        cairo_line_to(cr, 68, 74);
        cairo_curve_to(cr, 68, 92, 56, 98, 40, 98);
        cairo_curve_to(cr, 24, 98, 14, 90, 6, 76);
        cairo_line_to(cr, -6, 56);
        cairo_curve_to(cr, -10, 48, -2, 42, 6, 50);
        cairo_close_path(cr);
        shade(cr, {1.0, 0.97, 0.92}, 3);
    });
    c.picture("images/ui/tutorial_ring.png", 100, 100, [](cairo_t* cr, int w, int h) {
        cairo_translate(cr, w / 2.0, h / 2.0);
        glow(cr, 48, {1.0, 0.95, 0.5}, 0.6);
        cairo_arc(cr, 0, 0, 40, 0, 2 * PI);
        stroke(cr, {1.0, 0.85, 0.2}, 5);
    });
    c.picture("images/ui/tutorial_dot.png", 20, 20, [](cairo_t* cr, int w, int h) {
        cairo_arc(cr, w / 2.0, h / 2.0, 7, 0, 2 * PI);
        setColor(cr, WHITE, 0.9);
        cairo_fill(cr);
    });
}


// ---- pictures of the level's popups --------------------------------------------------------

void iconDisc(cairo_t* cr, double r, Rgb c) {
    // Draws around the current origin, so the caller must have centred it. The faint inner ring, 6
    // inside the edge, comes after the fill so that it lies on the disc.
    cairo_arc(cr, 0, 0, r, 0, 2 * PI);
    shade(cr, c, 3);
    cairo_arc(cr, 0, 0, r - 6, 0, 2 * PI);
    setColor(cr, WHITE, 0.25);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The item icons: a coloured disc with the item drawn on it.
void itemIcon(cairo_t* cr, int item) {
    // The numbers are the item's own, from 1 to 5, 8 and 10; helpScene() uses another set and
    // translates. Any number not listed gets the treasure chest. The cases that scale the context
    // save and restore it, so the caller's transform survives.
    switch (item) {
        case 1:  // fire ball
            iconDisc(cr, 40, {0.95, 0.45, 0.15});
            cairo_save(cr);
            cairo_scale(cr, 0.62, 0.62);
            glow(cr, 40, {1.0, 0.8, 0.3}, 0.9);
            bubble(cr, 26, {1.0, 0.35, 0.2});
            cairo_restore(cr);
            break;
        case 2:  // ice arrow
            iconDisc(cr, 40, {0.25, 0.55, 0.95});
            cairo_move_to(cr, -20, 20);
            cairo_line_to(cr, 16, -16);
            stroke(cr, WHITE, 5);
            cairo_move_to(cr, 22, -22);
            cairo_line_to(cr, 4, -18);
            cairo_line_to(cr, 18, -4);
            cairo_close_path(cr);
            shade(cr, ICE, 2);
            break;
        case 3: {  // magic wand
            iconDisc(cr, 40, {0.72, 0.35, 0.85});
            cairo_move_to(cr, -18, 20);
            cairo_line_to(cr, 8, -6);
            stroke(cr, {0.95, 0.85, 0.95}, 6);
            star(cr, 12, -12, 14, {1.0, 0.6, 0.9});
            break;
        }
        case 4:  // falling star
            iconDisc(cr, 40, {0.18, 0.22, 0.55});
            cairo_move_to(cr, -24, -20);
            cairo_line_to(cr, 4, 6);
            stroke(cr, {1.0, 0.95, 0.7}, 4);
            star(cr, 8, 10, 15, GOLD);
            break;
        case 5:  // magma ball
            iconDisc(cr, 40, {0.55, 0.18, 0.08});
            cairo_save(cr);
            cairo_scale(cr, 0.7, 0.7);
            cairo_arc(cr, 0, 0, 28, 0, 2 * PI);
            shade(cr, {0.9, 0.3, 0.05}, 2.5);
            cairo_move_to(cr, -16, -8);
            cairo_line_to(cr, 0, 0);
            cairo_line_to(cr, 14, -10);
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, 4, 18);
            stroke(cr, {1.0, 0.92, 0.3}, 3);
            cairo_restore(cr);
            break;
        case 8:  // free retry
            iconDisc(cr, 40, {0.25, 0.7, 0.3});
            // Covers 324 degrees and leaves a gap of 36 at the upper right, from straight up to
            // -54 degrees. The arrow head is drawn over that gap, which turns the ring into a
            // retry arrow.
            cairo_arc(cr, 0, 0, 20, -PI * 0.3, PI * 1.5);
            stroke(cr, WHITE, 7);
            cairo_move_to(cr, 12, -26);
            cairo_line_to(cr, 24, -12);
            cairo_line_to(cr, 8, -8);
            cairo_close_path(cr);
            setColor(cr, WHITE);
            cairo_fill(cr);
            break;
        default:  // 10: the treasure chest of a level reward
            iconDisc(cr, 40, {0.85, 0.6, 0.15});
            roundedRect(cr, -24, -8, 48, 30, 4);
            shade(cr, {0.6, 0.35, 0.15}, 2.5);
            roundedRect(cr, -24, -24, 48, 18, 8);
            shade(cr, {0.72, 0.45, 0.2}, 2.5);
            roundedRect(cr, -5, -10, 10, 12, 2);
            shade(cr, GOLD, 1.5);
            break;
    }
}

// A small scene explaining an item: a few board bubbles and the item doing its work.
void helpScene(cairo_t* cr, int w, int h, int item) {
    roundedRect(cr, 2, 2, w - 4, h - 4, 14);
    setColor(cr, {0.12, 0.14, 0.32});
    cairo_fill_preserve(cr);
    stroke(cr, {0.5, 0.6, 0.95}, 3);
    // Captures by reference because it is used only within this call. The colour is an index into
    // BUBBLE_COLORS, so the callers below take the remainder by 5.
    auto b = [&](double x, double y, int colour) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        bubble(cr, 15, BUBBLE_COLORS[colour]);
        cairo_restore(cr);
    };
    // Rows of touching bubbles: radius 15 and spacing 30. The second row is shifted by half a
    // bubble and set 26 lower, close to 30 * sin 60, so it nests into the first. The colours run
    // 0, 3, 1, 4, 2, 0, 3, so no two neighbours match.
    for (int i = 0; i < 7; ++i) b(28 + i * 30, 26, (i * 3) % 5);
    for (int i = 0; i < 6; ++i) b(43 + i * 30, 52, (i * 2 + 1) % 5);
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h - 30);
    // These numbers differ from itemIcon()'s and must not be passed on unchanged: 8 here is the
    // fire ball, icon 1, whereas icon 8 is the free retry. A new help picture needs its own case,
    // or it falls to the fairy's glow.
    switch (item) {
        case 8: itemIcon(cr, 1); break;
        case 24: itemIcon(cr, 2); break;
        case 14: itemIcon(cr, 3); break;
        case 23: itemIcon(cr, 4); break;
        case 25: itemIcon(cr, 5); break;
        default: {  // 11: the eidolon's fairy turns bubbles into bombs and bolts
            cairo_scale(cr, 0.6, 0.6);
            glow(cr, 40, {0.8, 0.95, 1.0}, 0.9);
            twinkle(cr, 30, WHITE);
            break;
        }
    }
    cairo_restore(cr);
    // the path of the shot
    cairo_move_to(cr, w / 2.0, h - 56);
    cairo_line_to(cr, w / 2.0 + 30, 70);
    // The dash pattern belongs to the context, not to the path, so it is cleared after the stroke;
    // otherwise any later line would be dashed too.
    cairo_set_dash(cr, (const double[]){6, 6}, 2, 0);
    stroke(cr, WHITE, 2.5);
    cairo_set_dash(cr, nullptr, 0, 0);
}

// The goal pictures of the goal notice, one per goal type.
void goalPicture(cairo_t* cr, int goal) {
    // Draws around the origin within the 260 by 150 picture. Goals 1 to 3 have their own scene,
    // and the default serves 4, the boss, along with any other number.
    switch (goal) {
        case 1:
            for (int i = 0; i < 5; ++i) star(cr, -80 + i * 40, -10, 16, GOLD);
            cairo_move_to(cr, -110, 14);
            cairo_line_to(cr, 110, 14);
            stroke(cr, {1.0, 0.75, 0.15}, 6);
            break;
        case 2:
            cairo_save(cr);
            cairo_scale(cr, 1.3, 1.3);
            glassBall(cr, 30, SKY);
            blob(cr, 0, 2, 16, 15, {1.0, 0.88, 0.25}, 2);
            eye(cr, -6, -2, 4, INK);
            eye(cr, 6, -2, 4, INK);
            glassShine(cr, 30);
            cairo_restore(cr);
            break;
        case 3:
            // Ten bubbles 36 degrees apart on a circle of radius 46, each colour twice and
            // opposite its twin. With a radius of 14 they reach 60 from the centre, inside the
            // half height of 75.
            for (int i = 0; i < 10; ++i) {
                cairo_save(cr);
                cairo_rotate(cr, i * PI / 5);
                cairo_translate(cr, 0, -46);
                bubble(cr, 14, BUBBLE_COLORS[i % 5]);
                cairo_restore(cr);
            }
            cairo_arc(cr, 0, 0, 26, 0, 2 * PI);
            shade(cr, {1.0, 0.78, 0.2}, 2.5);
            smile(cr, 0, 2, 9);
            break;
        default:
            cairo_save(cr);
            cairo_scale(cr, 1.2, 1.2);
            glassBall(cr, 40, {0.9, 0.3, 0.3}, 0.5);
            blob(cr, 0, 4, 22, 20, {0.30, 0.62, 0.36}, 2.5);
            eye(cr, -9, 0, 6, {0.95, 0.2, 0.2});
            eye(cr, 9, 0, 6, {0.95, 0.2, 0.2});
            glassShine(cr, 40);
            cairo_restore(cr);
            break;
    }
}

void levelPopupPictures(Catalog& c) {
    // Adapts a painter that works around (0, 0) to the signature picture() wants. The inner
    // closure keeps a copy of the painter, as it is run after this function's locals have gone.
    auto centred = [](std::function<void(cairo_t*)> draw) {
        return [draw](cairo_t* cr, int w, int h) {
            cairo_translate(cr, w / 2.0, h / 2.0);
            draw(cr);
        };
    };
    // The privilege and reward pictures named by file (the item icons proper are sheet frames).
    const std::pair<const char*, int> icons[] = {{"icon_skill_03", 3}, {"icon_skill_04", 4}, {"icon_skill_08", 8}, {"icon_skill_10", 10}};
    // The file's number and the item's are the same here, but they are separate entries, so a
    // picture can be pointed at another icon without being renamed.
    for (const auto& [name, item] : icons)
        c.picture(std::string("images/ui/") + name + ".png", 96, 96, centred([item = item](cairo_t* cr) { itemIcon(cr, item); }));
    // These are the numbers that helpScene() knows; 11 is the one that takes its default case. The
    // number is also part of the file name.
    for (int item : {8, 24, 14, 23, 25, 11})
        c.picture(fmt::format("images/help_img/help_img_{}.png", item), 240, 170, [item](cairo_t* cr, int w, int h) { helpScene(cr, w, h, item); });
    for (int goal = 1; goal <= 4; ++goal)
        c.picture(fmt::format("images/ui/goal_{}.png", goal), 260, 150, centred([goal](cairo_t* cr) { goalPicture(cr, goal); }));
    for (int stage = 1; stage <= 12; ++stage)
        c.picture(fmt::format("images/ui/star12_star{}.png", stage), 80, 80, centred([stage](cairo_t* cr) {
                      // A third of the star's colour, 0.35, comes from the board colours, taken by
                      // stage % 5: stage 1 uses entry 1 and stage 5 entry 0. Stages five apart
                      // therefore share a shade and are told apart by the number written on them.
                      star(cr, 0, 3, 36, mix(GOLD, BUBBLE_COLORS[stage % 5], 0.35));
                      outlinedText(cr, std::to_string(stage), 0, 6, 26, WHITE, {1.0, 0.95, 0.8}, {0.4, 0.2, 0.05}, 3);
                  }));
    c.picture("images/ui/icon_goldx3.png", 80, 80, centred([](cairo_t* cr) {
                  for (int i = 0; i < 3; ++i) {
                      // Three coins stepping up to the right, at (-12, 10), (0, 0) and (12, -10).
                      // Each is drawn over the one before it, so the last lies in front.
                      ellipse(cr, -12 + i * 12, 10 - i * 10, 18, 18);
                      shade(cr, GOLD, 2.5);
                  }
              }));
    c.picture("images/ui/lose_face.png", 150, 150, centred([](cairo_t* cr) {
                  bubble(cr, 60, {0.35, 0.55, 0.95});
                  for (int s : {-1, 1}) {
                      cairo_arc(cr, s * 20, -6, 9, PI * 1.1, PI * 1.9);
                      stroke(cr, INK, 4);
                      ellipse(cr, s * 24, 12, 5, 9);  // tears
                      setColor(cr, ICE);
                      cairo_fill(cr);
                  }
                  // The opposite half of the circle from the one smile() uses: the arc passes
                  // through the top, so the corners of the mouth hang down.
                  cairo_arc(cr, 0, 34, 16, PI * 1.15, PI * 1.85);
                  stroke(cr, INK, 4);
              }));
    c.picture("images/ui/txt_retry.png", 200, 70, [](cairo_t* cr, int w, int h) {
        outlinedText(cr, "Retry", w / 2.0, h / 2.0, 44, WHITE, {1.0, 0.95, 0.8}, {0.1, 0.4, 0.1}, 4);
    });
    c.picture("images/ui/talk_arrow.png", 40, 30, centred([](cairo_t* cr) {
                  cairo_move_to(cr, -14, -8);
                  cairo_line_to(cr, 14, -8);
                  cairo_line_to(cr, 0, 10);
                  cairo_close_path(cr);
                  shade(cr, GOLD, 2);
              }));
    c.picture("images/ui/talk_girl.png", 150, 170, centred([](cairo_t* cr) {
                  for (int s : {-1, 1}) blob(cr, s * 44, 14, 16, 32, {0.45, 0.22, 0.12}, 3);
                  blob(cr, 0, 10, 46, 46, SKIN, 3);
                  cairo_arc(cr, 0, 4, 48, PI, 2 * PI);
                  cairo_curve_to(cr, 30, -14, 0, -6, -48, 4);
                  cairo_close_path(cr);
                  shade(cr, {0.45, 0.22, 0.12}, 3);
                  eye(cr, -17, 16, 9, {0.35, 0.2, 0.7});
                  eye(cr, 17, 16, 9, {0.35, 0.2, 0.7});
                  smile(cr, 0, 30, 8);
                  star(cr, 28, -44, 13, GOLD);
              }));
    std::vector<Frame> panels;
    // Returns a painter with its own copies of both colours. The panel is inset by 2 on each side,
    // which leaves room for the outer half of its 3 wide edge.
    auto box = [](Rgb fill, Rgb edge) {
        return [=](cairo_t* cr, int w, int h) {
            roundedRect(cr, 2, 2, w - 4, h - 4, 16);
            setColor(cr, fill);
            cairo_fill_preserve(cr);
            stroke(cr, edge, 3);
        };
    };
    panels.push_back({"bg_content_in.png", 60, 60, box({1, 1, 1}, {0.85, 0.85, 0.85})});
    panels.push_back({"bg_content_in_s.png", 60, 60, box({1.0, 0.95, 0.84}, {0.78, 0.58, 0.34})});
    // The frames are moved into the sheet, so panels must not be used after this line; add new
    // panels above it.
    c.sheet("images/ui/level_popups", std::move(panels));
}

}  // namespace

// Must run after the board's bubble sheet has been added to the catalog. The wanderer's frames
// join a sheet that is already there; were it missing, they would go into a new sheet of their
// own.
void addLevelKinds(Catalog& c) {
    levelTextPictures(c);
    levelPopupPictures(c);
    for (Rig& r : rigs()) {
        std::vector<Frame> frames;
        for (Pic& p : r.pics) {
            // The painter is copied out of the rig because the vector from rigs() lives only as
            // long as this loop, while the frame's closure stays in the catalog.
            Draw draw = p.draw;
            frames.push_back({p.name, p.w, p.h, [draw](cairo_t* cr, int w, int h) {
                                  cairo_translate(cr, w / 2.0, h / 2.0);
                                  draw(cr);
                              }});
        }
        // The wanderer's sheet "bubble_170" is also the board's bubble sheet: the game loads one
        // sheet of that name, so its frames join the one already drawn.
        const std::string base = r.name + "0";
        // Compares the name without its folder. The slash in front matters: "effect/top_star0"
        // ends with "star0" but not with "/star0", so the sheet of the rig "star" cannot be
        // confused with it. The search is repeated for each rig, since adding a sheet may
        // invalidate earlier iterators.
        auto same = std::find_if(c.sheets.begin(), c.sheets.end(), [&](const Catalog::Sheet& s) {
            return s.base == base || s.base.ends_with("/" + base);
        });
        if (same != c.sheets.end()) {
            // Appends without checking for equal names; the rig's name at the front of each frame
            // is what keeps them apart from those already in the sheet.
            for (Frame& f : frames) same->frames.push_back(std::move(f));
        } else {
            c.sheet(r.folder + base, std::move(frames));
        }
    }
}

// Returns pairs of file name and content and writes nothing itself. No picture is painted here,
// only the bones and the completed movements of the rigs are read.
std::vector<std::pair<std::string, std::string>> levelAnimations() {
    std::vector<std::pair<std::string, std::string>> files;
    for (const Rig& r : rigs()) {
        // The sheet's name is the rig's name with a 0 added and no folder, the same base that
        // addLevelKinds() forms. The two must stay in step, or an animation would name a sheet
        // that was not built.
        J doc = {{"sheet", r.name + "0"}, {"bones", r.bones}, {"movements", J::array()}};
        for (const auto& [name, duration, loop, tracks] : r.moves)
            doc["movements"].push_back({{"name", name}, {"duration", duration}, {"loop", loop}, {"bones", tracks}});
        // One bone or movement per line keeps the files readable and their diffs small.
        std::string text = fmt::format("{{\n  \"sheet\": \"{}0\",\n  \"bones\": [\n", r.name);
        // A comma follows each entry but the last, as JSON allows no trailing one. The entries
        // come from dump() and are properly quoted, whereas the rig's name in the heading is
        // pasted in as it is, so it must not contain quotes or backslashes.
        for (size_t i = 0; i < r.bones.size(); ++i) text += fmt::format("    {}{}\n", r.bones[i].dump(), i + 1 < r.bones.size() ? "," : "");
        text += "  ],\n  \"movements\": [\n";
        for (size_t i = 0; i < doc["movements"].size(); ++i)
            text += fmt::format("    {}{}\n", doc["movements"][i].dump(), i + 1 < doc["movements"].size() ? "," : "");
        text += "  ]\n}\n";
        // The file is named after the rig without its folder, so two rigs with the same name in
        // different folders would produce the same file name.
        files.push_back({r.name + ".json", text});
    }
    return files;
}

}  // namespace art
