// The twelve zodiac signs: a glossy medallion per sign ("constellation<n>.png") and each sign's
// pet figure, cut into a few parts so its animation can move them (sheet "<Sign>0").
//
// A figure is drawn in one 180 x 180 space (y down, feet at FEET) and every part paints only its
// own shapes there; the part's frame is the box its ink covers. The same geometry writes the
// animation files (`artgen --anim res/anim`), so bone positions always match the pictures.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/zodiac.h"
#include "art.h"

namespace art {

namespace {
constexpr double PI = 3.14159265358979;
constexpr double CX = 90, FEET = 172;
// A part may paint up to 10 units outside the 180 space on each side and still be measured by
// inkBox; ink beyond that is cut off. The canvas is therefore 200 x 200, and canvas coordinates
// are figure coordinates plus 10.
constexpr int MARGIN = 10, CANVAS = 180 + 2 * MARGIN;

// The game's one list of sign names: the figures are drawn under the names the game loads.
const std::array<std::string, 12> SIGNS = [] {
    std::array<std::string, 12> names;
    // Index i is the sign number minus one. The list must keep the order of SIGN_COLORS and
    // FIGURES, because sign n takes its name, colour and figure from index n - 1 of the three
    // tables.
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = std::string(constellNames[i]);
    return names;
}();

// Indexed by sign number minus one in medallion(), so a row moved here recolours the wrong sign.
const Rgb SIGN_COLORS[12] = {
    {0.92, 0.22, 0.22},  // Aries: red
    {0.12, 0.62, 0.34},  // Taurus: emerald
    {0.98, 0.74, 0.10},  // Gemini: yellow
    {0.60, 0.66, 0.80},  // Cancer: silver
    {1.00, 0.52, 0.08},  // Leo: orange
    {0.55, 0.78, 0.16},  // Virgo: spring green
    {0.97, 0.45, 0.66},  // Libra: pink
    {0.62, 0.12, 0.36},  // Scorpio: wine
    {0.56, 0.34, 0.88},  // Sagittarius: violet
    {0.56, 0.38, 0.22},  // Capricorn: brown
    {0.14, 0.42, 0.94},  // Aquarius: blue
    {0.08, 0.74, 0.82},  // Pisces: sea
};

const Rgb INK{0.16, 0.10, 0.12}, WHITE{1, 1, 1}, SKIN{1.0, 0.86, 0.74}, BLUSH{1.0, 0.45, 0.55};

// ---- shapes ---------------------------------------------------------------------------------

// A fluffy shape: overlapping puffs round an ellipse, outlined only on the outside.
void fluff(cairo_t* cr, double cx, double cy, double rx, double ry, int puffs, double puff, Rgb c) {
    // Adds the outline of the ellipse and its puffs to the current path without painting. It is a
    // function because the path is needed twice, and a cairo stroke or fill clears it.
    auto path = [&] {
        ellipse(cr, cx, cy, rx, ry);
        for (int i = 0; i < puffs; ++i) {
            const double a = 2 * PI * i / puffs;
            ellipse(cr, cx + rx * std::cos(a), cy + ry * std::sin(a), puff, puff);
        }
    };
    // The wide stroke comes first and also draws the lines where puffs overlap. The fill that
    // follows hides those and the inner half of the stroke, so about 3 of the 6 units stay visible
    // round the outside.
    path();
    setColor(cr, darken(c, 0.5));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    path();
    double x1, y1, x2, y2;
    // Measured while the second path is still current, since the fill below clears it. For the
    // ram's body (rx 30, 10 puffs of 11) the path is about 82 wide, which gives a gradient radius
    // of about 49.
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - rx * 0.3, cy - ry * 0.4, 0, cx, cy, std::max(x2 - x1, y2 - y1) * 0.6);
    const Rgb hi = lighten(c, 0.6), lo = darken(c, 0.12);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Big shiny eyes, pink cheeks and a little smile.
void face(cairo_t* cr, double cx, double cy, double spacing, double size, bool open = true) {
    // Side -1 is the left half and 1 the right. Eyes and cheeks are mirrored, but the glints
    // inside the eyes keep the same offset on both sides, so the light seems to come from one
    // direction.
    for (int side : {-1, 1}) {
        const double x = cx + side * spacing;
        if (open) {
            ellipse(cr, x, cy, size * 0.78, size);
            setColor(cr, INK);
            cairo_fill(cr);
            ellipse(cr, x - size * 0.25, cy - size * 0.4, size * 0.34, size * 0.34);
            setColor(cr, WHITE);
            cairo_fill(cr);
            // The small lower glint needs no colour call: white is still the source from the glint
            // above.
            ellipse(cr, x + size * 0.25, cy + size * 0.35, size * 0.15, size * 0.15);
            cairo_fill(cr);
        } else {
            // With y pointing down, angles from 1.15 PI to 1.85 PI pass over the top of the
            // circle, so a closed eye is an upward bow. The mouth below uses 0.15 PI to 0.85 PI
            // and bends the other way.
            cairo_arc(cr, x, cy + size * 0.3, size * 0.7, PI * 1.15, PI * 1.85);
            stroke(cr, INK, 2.5);
        }
        // The cheeks scale with the same two numbers as the eyes. With spacing 12 and size 6, the
        // right eye is 12 from the middle and its cheek 18.6, sitting 8.1 lower.
        ellipse(cr, cx + side * spacing * 1.55, cy + size * 1.35, size * 0.9, size * 0.5);
        setColor(cr, BLUSH, 0.5);
        cairo_fill(cr);
    }
    // The cheek fill has cleared the path, so this arc starts fresh; with a current point left
    // over, cairo would join it to the arc by a line.
    cairo_arc(cr, cx, cy + size * 0.9, size * 0.55, PI * 0.15, PI * 0.85);
    stroke(cr, INK, 2.2);
}

// Two stubby feet under a body.
void feet(cairo_t* cr, double spread, Rgb c) {
    // Centred 7 above the foot line with a half-height of 8, the feet reach just past FEET, the
    // height at which the body pivots.
    blob(cr, CX - spread, FEET - 7, 13, 8, c);
    blob(cr, CX + spread, FEET - 7, 13, 8, c);
}

// A crescent horn or claw tip drawn as a tapered stroke along a cubic.
void horn(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3,
          double width, Rgb c) {
    limb(cr, [&] { cairo_move_to(cr, x0, y0); cairo_curve_to(cr, x1, y1, x2, y2, x3, y3); }, c, width);
}

// An open claw whose wrist is at (x, y), opening upwards; side -1 points left.
void pincer(cairo_t* cr, double x, double y, int side, Rgb c) {
    // The path runs from the wrist up the inner edge to the tall tip, down into the notch, up to
    // the short tip and back. For side 1 and a wrist at (0, 0) the tips are (-2, -44) and (12,
    // -38) and the notch is (2, -26); side -1 negates the x values.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x - side * 16, y - 8, x - side * 16, y - 34, x - side * 2, y - 44);
    cairo_line_to(cr, x + side * 2, y - 26);
    cairo_line_to(cr, x + side * 12, y - 38);
    cairo_curve_to(cr, x + side * 20, y - 24, x + side * 16, y - 4, x, y);
    cairo_close_path(cr);
    shade(cr, c);
}

// ---- figures --------------------------------------------------------------------------------

struct Part {
    // The name must be unique within a figure: it names the part's frame, its bone and its tracks
    // in both movements. A parent is looked up by this name, so it has to match another part of
    // the same figure exactly.
    std::string name, parent;   ///< parent "" hangs from the figure's root joint (at the feet)
    // The point the part turns about. It becomes both the bone's position under its parent and the
    // anchor inside the part's own picture, so moving it changes the motion but not the drawing.
    double px, py;              ///< pivot in the figure space
    // Written to the bone only when it is not 0.
    int z = 0;
    // The sway goes from -swing to +swing and back, so a negative value starts on the opposite
    // side. Both movements begin and end at -swing.
    double swing = 3;           ///< idle rotation, degrees
    // Used as it stands, without the sign change that swing gets at the start of a movement.
    double cheer = 8;           ///< rotation at the top of the happy jump
    // Paints in figure space on whatever context it is given; the caller sets the translation. It
    // runs once for each measurement and again for the picture, so it must give the same ink every
    // time.
    std::function<void(cairo_t*)> draw;
};

struct Figure {
    // That first part must be called "body", as the scale tracks are written under that name. The
    // rotation loop starts at index 1, so a swing on the first part would set its rest pose but
    // never be animated.
    std::vector<Part> parts;  ///< the first is the body, pivoting at the feet
};

using namespace std::placeholders;

// Like the other figure builders, this returns drawing functions that run after it has returned.
// They capture by value for that reason: a reference to wool or hoof would then point at a dead
// local.
Figure aries() {
    const Rgb wool{0.98, 0.96, 0.90}, hoof{0.45, 0.30, 0.22}, hornC{0.92, 0.62, 0.28};
    Figure f;
    f.parts.push_back({"body", "", CX, FEET, 0, 0, 0, [=](cairo_t* cr) {
                           feet(cr, 18, hoof);
                           fluff(cr, CX, 134, 30, 22, 10, 11, wool);
                       }});
    f.parts.push_back({"tail", "body", 122, 126, -1, 10, -25, [=](cairo_t* cr) { fluff(cr, 128, 122, 6, 5, 5, 6, wool); }});
    f.parts.push_back({"head", "body", CX, 112, 1, 4, -8, [=](cairo_t* cr) {
                           // horns curl behind the face
                           for (int s : {-1, 1}) {
                               limb(cr, [&] {
                                   cairo_move_to(cr, CX + s * 22, 54);
                                   cairo_curve_to(cr, CX + s * 52, 40, CX + s * 60, 84, CX + s * 42, 92);
                                   cairo_curve_to(cr, CX + s * 30, 96, CX + s * 28, 80, CX + s * 38, 78);
                               }, hornC, 9);
                           }
                           blob(cr, CX, 80, 30, 30, {1.0, 0.88, 0.80});
                           // The wool comes after the horns and the head to cover the horns'
                           // roots. Those start at x 68 and 112, y 54, and the puffs span roughly
                           // x 61 to 121 around y 52, well above the eyes.
                           fluff(cr, CX, 52, 22, 9, 7, 9, wool);
                           face(cr, CX, 82, 12, 6);
                           shine(cr, CX - 12, 66, 7, 4, 0.5);
                       }});
    return f;
}

Figure taurus() {
    const Rgb hide{0.66, 0.42, 0.26}, muzzle{1.0, 0.84, 0.74}, hornC{0.98, 0.95, 0.86}, hoof{0.32, 0.22, 0.18};
    Figure f;
    f.parts.push_back({"body", "", CX, FEET, 0, 0, 0, [=](cairo_t* cr) {
                           feet(cr, 18, hoof);
                           blob(cr, CX, 136, 32, 28, hide);
                           blob(cr, CX, 142, 19, 16, lighten(hide, 0.45), 2);
                       }});
    // The pivot is the exact start of the tail's stroke, so the root stays in place on the body
    // while the tip swings.
    f.parts.push_back({"tail", "body", 118, 140, -1, 12, -30, [=](cairo_t* cr) {
                           limb(cr, [&] { cairo_move_to(cr, 118, 140); cairo_curve_to(cr, 138, 140, 140, 120, 146, 112); }, hide, 4);
                           fluff(cr, 147, 109, 4, 4, 4, 5, darken(hide, 0.35));
                       }});
    f.parts.push_back({"head", "body", CX, 114, 1, 3, -8, [=](cairo_t* cr) {
                           for (int s : {-1, 1}) {
                               horn(cr, CX + s * 22, 52, CX + s * 40, 50, CX + s * 46, 36, CX + s * 40, 24, 8, hornC);
                               blob(cr, CX + s * 36, 66, 11, 6, hide);
                           }
                           blob(cr, CX, 76, 33, 31, hide);
                           blob(cr, CX, 56, 9, 6, darken(hide, 0.25), 2);
                           face(cr, CX, 70, 13, 6);
                           blob(cr, CX, 95, 22, 13, muzzle, 2.5);
                           ellipse(cr, CX - 8, 95, 3, 4);
                           ellipse(cr, CX + 8, 95, 3, 4);
                           setColor(cr, darken(muzzle, 0.55));
                           cairo_fill(cr);
                           // The arc is the lower half of a nose ring. Its ends lie near y 106.7,
                           // just inside the muzzle, whose edge there is at about 107.3, so the
                           // ring seems to hang from it.
                           cairo_arc(cr, CX, 106, 7, 0.1, PI - 0.1);
                           stroke(cr, {1.0, 0.8, 0.2}, 3);
                           shine(cr, CX - 14, 60, 8, 4, 0.4);
                       }});
    return f;
}

// Draws a child's head whose measures grow with r, shared by the human figures. The order matters:
// pigtails go behind the head, the hair cap over the skin, and the face after the cap so that the
// fringe cannot cover it.
void kid(cairo_t* cr, double x, double y, double r, Rgb hair, bool pigtails) {
    if (pigtails)
        for (int s : {-1, 1}) blob(cr, x + s * r * 0.95, y + r * 0.1, r * 0.32, r * 0.42, hair, 2.5);
    blob(cr, x, y, r, r * 0.95, SKIN);
    // hair cap with a fringe
    cairo_new_sub_path(cr);
    // The arc passes over the top of the head from left to right, one unit outside the skin so
    // that none shows above the hair. The two curves then lead back to the left as a wavy fringe,
    // dipping to 0.3 r above the centre.
    cairo_arc(cr, x, y, r + 1, PI * 1.02, PI * 1.98);
    cairo_curve_to(cr, x + r * 0.6, y - r * 0.25, x + r * 0.2, y - r * 0.5, x, y - r * 0.3);
    cairo_curve_to(cr, x - r * 0.3, y - r * 0.55, x - r * 0.7, y - r * 0.2, x - r - 1, y);
    cairo_close_path(cr);
    shade(cr, hair, 2.5);
    // The face sits a little below the centre to leave room for the fringe. For r 27 that is 5.4
    // lower, with eyes 9.2 from the middle and 4.6 high from centre to edge.
    face(cr, x, y + r * 0.2, r * 0.34, r * 0.17);
    shine(cr, x - r * 0.35, y - r * 0.6, r * 0.25, r * 0.12, 0.5);
}

Figure gemini() {
    const Rgb shirtA{0.98, 0.70, 0.12}, shirtB{0.30, 0.62, 0.98}, shoe{0.40, 0.24, 0.20};
    Figure f;
    // Both twins share one body part, so they breathe together, while the two heads are separate
    // parts that can move on their own.
    f.parts.push_back({"body", "", CX, FEET, 0, 0, 0, [=](cairo_t* cr) {
                           for (double x : {62.0, 118.0}) {
                               blob(cr, x - 9, FEET - 6, 9, 6, shoe, 2.5);
                               blob(cr, x + 9, FEET - 6, 9, 6, shoe, 2.5);
                           }
                           // the twins hold hands in the middle
                           limb(cr, [&] { cairo_move_to(cr, 70, 134); cairo_line_to(cr, 110, 134); }, SKIN, 7);
                           // The shirts are painted after the arm and cover its ends at x 70 and
                           // 110, which leaves just the stretch between the twins in view.
                           cairo_move_to(cr, 44, 162);
                           cairo_curve_to(cr, 44, 120, 50, 112, 62, 112);
                           cairo_curve_to(cr, 74, 112, 80, 120, 80, 162);
                           cairo_close_path(cr);
                           shade(cr, shirtA);
                           cairo_move_to(cr, 100, 162);
                           cairo_curve_to(cr, 100, 120, 106, 112, 118, 112);
                           cairo_curve_to(cr, 130, 112, 136, 120, 136, 162);
                           cairo_close_path(cr);
                           shade(cr, shirtB);
                           star(cr, 62, 138, 7, {1.0, 0.95, 0.6});
                           star(cr, 118, 138, 7, {1.0, 0.95, 0.6});
                           // The joined hands go on last, over the middle of the arm.
                           blob(cr, CX, 134, 6, 5, SKIN, 2);
                       }});
    f.parts.push_back({"head", "body", 62, 112, 1, 5, -10,
                       [=](cairo_t* cr) { kid(cr, 62, 84, 27, {0.50, 0.30, 0.18}, false); }});
    // Swing and cheer are the negatives of the first head's, so the twins lean in opposite
    // directions at every moment: at frame 0 one head is at -5 degrees and the other at 5.
    f.parts.push_back({"head2", "body", 118, 112, 1, -5, 10,
                       [=](cairo_t* cr) { kid(cr, 118, 84, 27, {0.95, 0.62, 0.20}, true); }});
    return f;
}

Figure cancer() {
    const Rgb shell{0.96, 0.36, 0.28};
    Figure f;
    // The legs come before the shell, which covers their upper ends. On the right they start at x
    // 110, 120 and 130 and end at 124, 135 and 146, spreading further apart towards the ground.
    f.parts.push_back({"body", "", CX, FEET, 0, 0, 0, [=](cairo_t* cr) {
                           for (int s : {-1, 1})
                               for (int i = 0; i < 3; ++i)
                                   limb(cr, [&] {
                                       cairo_move_to(cr, CX + s * (20 + i * 10), 150);
                                       cairo_line_to(cr, CX + s * (34 + i * 11), FEET - 4);
                                   }, darken(shell, 0.1), 5);
                           blob(cr, CX, 138, 50, 28, shell);
                           for (int i = -1; i <= 1; ++i) blob(cr, CX + i * 22, 128, 4, 3, lighten(shell, 0.5), 1.5);
                           // The mouth and cheeks are drawn by hand instead of with face(),
                           // because the eyes belong to the stalks, which are a separate moving
                           // part.
                           cairo_arc(cr, CX, 146, 9, PI * 0.15, PI * 0.85);
                           stroke(cr, INK, 2.5);
                           for (int s : {-1, 1}) {
                               ellipse(cr, CX + s * 24, 150, 7, 4);
                               setColor(cr, BLUSH, 0.55);
                               cairo_fill(cr);
                           }
                           shine(cr, CX - 18, 122, 16, 6, 0.45);
                       }});
    f.parts.push_back({"head", "body", CX, 116, 1, 4, -6, [=](cairo_t* cr) {
                           for (int s : {-1, 1}) {
                               limb(cr, [&] { cairo_move_to(cr, CX + s * 10, 116); cairo_line_to(cr, CX + s * 16, 88); }, shell, 5);
                               blob(cr, CX + s * 17, 80, 12, 13, WHITE, 2.5);
                               // The pupils sit 2 units nearer the middle than the whites, so both
                               // eyes look slightly inwards. The glint below is shifted by -2 for
                               // both, not mirrored.
                               ellipse(cr, CX + s * 15, 82, 6, 7.5);
                               setColor(cr, INK);
                               cairo_fill(cr);
                               ellipse(cr, CX + s * 15 - 2, 79, 2.5, 2.5);
                               setColor(cr, WHITE);
                               cairo_fill(cr);
                           }
                       }});
    for (int s : {-1, 1}) {
        // Multiplying by s mirrors the motion as well as the place: the left claw gets swing -6
        // and cheer -25, the right one 6 and 25, so they open and close together. The pivot is the
        // shoulder, where the arm's stroke begins.
        f.parts.push_back({s < 0 ? "clawL" : "clawR", "body", CX + s * 42, 130, 2, 6.0 * s, 25.0 * s, [=](cairo_t* cr) {
                               limb(cr, [&] { cairo_move_to(cr, CX + s * 42, 130); cairo_line_to(cr, CX + s * 56, 104); }, shell, 7);
                               pincer(cr, CX + s * 56, 108, s, shell);
                               shine(cr, CX + s * 50, 86, 3, 6, 0.5);
                           }});
    }
    return f;
}

Figure leo() {
    const Rgb fur{1.0, 0.76, 0.30}, mane{0.90, 0.42, 0.12};
    Figure f;
    f.parts.push_back({"body", "", CX, FEET, 0, 0, 0, [=](cairo_t* cr) {
                           feet(cr, 18, fur);
                           blob(cr, CX, 138, 30, 27, fur);
                           blob(cr, CX, 144, 17, 15, lighten(fur, 0.55), 2);
                       }});
    f.parts.push_back({"tail", "body", 116, 150, -1, 10, -30, [=](cairo_t* cr) {
                           limb(cr, [&] { cairo_move_to(cr, 116, 150); cairo_curve_to(cr, 140, 152, 146, 130, 140, 116); }, fur, 5);
                           fluff(cr, 140, 112, 5, 6, 5, 6, mane);
                       }});
    f.parts.push_back({"head", "body", CX, 114, 1, 4, -8, [=](cairo_t* cr) {
                           // the mane: petals round the face
                           cairo_new_sub_path(cr);
                           // After the new sub-path there is no current point, so the first line
                           // call acts as a move. Point 28 falls on point 0 again, since both are
                           // even and use radius 50, and the outline meets itself.
                           for (int i = 0; i <= 28; ++i) {
                               // Odd points lie at radius 40 and even ones at 50, which gives 14
                               // spikes.
                               const double a = 2 * PI * i / 28, r = i % 2 ? 40 : 50;
                               cairo_line_to(cr, CX + r * std::cos(a), 76 + r * std::sin(a));
                           }
                           cairo_close_path(cr);
                           shade(cr, mane);
                           for (int s : {-1, 1}) blob(cr, CX + s * 24, 48, 9, 9, fur, 2.5);
                           blob(cr, CX, 78, 31, 29, fur);
                           face(cr, CX, 74, 13, 6);
                           blob(cr, CX, 88, 5, 3.5, {0.55, 0.28, 0.18}, 1.5);
                           shine(cr, CX - 14, 62, 8, 4, 0.45);
                       }});
    return f;
}

Figure virgo() {
    const Rgb dress{0.86, 0.74, 0.98}, hair{0.98, 0.80, 0.36}, wheat{0.98, 0.80, 0.22};
    Figure f;
    f.parts.push_back({"body", "", CX, FEET, 0, 0, 0, [=](cairo_t* cr) {
                           blob(cr, CX - 10, FEET - 6, 8, 6, {0.85, 0.40, 0.55}, 2.5);
                           blob(cr, CX + 10, FEET - 6, 8, 6, {0.85, 0.40, 0.55}, 2.5);
                           cairo_move_to(cr, CX - 14, 112);
                           cairo_line_to(cr, CX + 14, 112);
                           cairo_curve_to(cr, CX + 30, 130, CX + 40, 150, CX + 38, 164);
                           cairo_curve_to(cr, CX + 20, 170, CX - 20, 170, CX - 38, 164);
                           cairo_curve_to(cr, CX - 40, 150, CX - 30, 130, CX - 14, 112);
                           cairo_close_path(cr);
                           shade(cr, dress);
                           cairo_move_to(cr, CX - 19, 126);
                           cairo_line_to(cr, CX + 19, 126);
                           stroke(cr, {0.98, 0.78, 0.20}, 4);
                           star(cr, CX, 144, 6, {1.0, 0.95, 0.7});
                           blob(cr, CX - 22, 132, 6, 6, SKIN, 2);
                       }});
    // This part holds the stalk and the hand around it, so they turn as one; the other hand
    // belongs to the body.
    f.parts.push_back({"wheat", "body", CX + 22, 130, 2, 6, 20, [=](cairo_t* cr) {
                           limb(cr, [&] { cairo_move_to(cr, CX + 22, 134); cairo_line_to(cr, CX + 36, 88); }, {0.55, 0.70, 0.20}, 3);
                           // Four pairs of grains go down the stalk. Each pair is 9 lower and 3.2
                           // further left, close to the slope of the stem, which moves 14 across
                           // over 46 down.
                           for (int i = 0; i < 4; ++i)
                               for (int s : {-1, 1}) blob(cr, CX + 36 - i * 3.2 + s * 4, 84 + i * 9, 3.2, 5, wheat, 1.5);
                           blob(cr, CX + 37, 80, 3, 5, wheat, 1.5);
                           // Drawn last so that the hand covers the lower end of the stem and
                           // looks closed around it.
                           blob(cr, CX + 22, 132, 6, 6, SKIN, 2);
                       }});
    f.parts.push_back({"head", "body", CX, 112, 1, 3, -7, [=](cairo_t* cr) {
                           // long hair falls behind the face
                           cairo_move_to(cr, CX - 30, 74);
                           cairo_curve_to(cr, CX - 40, 100, CX - 36, 120, CX - 26, 128);
                           cairo_line_to(cr, CX + 26, 128);
                           cairo_curve_to(cr, CX + 36, 120, CX + 40, 100, CX + 30, 74);
                           cairo_close_path(cr);
                           shade(cr, hair);
                           kid(cr, CX, 78, 31, hair, false);
                           // The flowers form an arch: the middle one is at y 50, its neighbours
                           // at 53 and the outer two at 56. In C++ -1 % 2 is -1, which still
                           // counts as true, so -1 and 1 are both white and -2, 0 and 2 are pink.
                           for (int i = -2; i <= 2; ++i) blob(cr, CX + i * 11, 50 + std::abs(i) * 3, 5, 5, i % 2 ? WHITE : BLUSH, 1.5);
                       }});
    return f;
}

Figure libra() {
    const Rgb gold{1.0, 0.80, 0.30}, pan{0.98, 0.62, 0.76};
    Figure f;
    f.parts.push_back({"body", "", CX, FEET, 0, 0, 0, [=](cairo_t* cr) {
                           blob(cr, CX, FEET - 9, 34, 9, darken(gold, 0.1));
                           roundedRect(cr, CX - 9, 70, 18, 96, 6);
                           shade(cr, gold);
                           blob(cr, CX, 130, 26, 24, gold);
                           face(cr, CX, 126, 10, 5);
                           shine(cr, CX - 10, 116, 7, 4, 0.5);
                       }});
    // The part named "head" is the beam here, and the face is on the body. The pans name it as
    // their parent, so renaming it means changing them too.
    f.parts.push_back({"head", "body", CX, 66, 1, 6, -10, [=](cairo_t* cr) {
                           roundedRect(cr, CX - 62, 60, 124, 10, 5);
                           shade(cr, gold);
                           star(cr, CX, 62, 12, {1.0, 0.92, 0.5});
                       }});
    // The pans turn against the beam so they keep hanging straight.
    for (int s : {-1, 1}) {
        const double x = CX + s * 58;
        // Swing and cheer are the exact negatives of the beam's 6 and -10, and both parts use the
        // same key frames and ease. The two angles therefore add up to 0: -6 + 6 at frame 0, and
        // -10 + 10 at the top of the jump.
        f.parts.push_back({s < 0 ? "panL" : "panR", "head", x, 66, -1, -6, 10, [=](cairo_t* cr) {
                               cairo_move_to(cr, x, 66);
                               cairo_line_to(cr, x - 18, 102);
                               cairo_move_to(cr, x, 66);
                               cairo_line_to(cr, x + 18, 102);
                               stroke(cr, darken(gold, 0.4), 2);
                               cairo_new_sub_path(cr);
                               // Going backwards from PI to 0 passes PI / 2, which is the lowest
                               // point with y down, so this gives a bowl and not a dome. It is
                               // filled after the strings and covers their ends, 2 units below the
                               // rim.
                               cairo_arc_negative(cr, x, 100, 22, PI, 0);
                               cairo_close_path(cr);
                               shade(cr, pan);
                               blob(cr, x, 66, 4, 4, gold, 2);
                           }});
    }
    return f;
}

Figure scorpio() {
    const Rgb shell{0.72, 0.30, 0.72};
    Figure f;
    f.parts.push_back({"body", "", CX, FEET, 0, 0, 0, [=](cairo_t* cr) {
                           for (int s : {-1, 1})
                               for (int i = 0; i < 3; ++i)
                                   limb(cr, [&] {
                                       cairo_move_to(cr, CX + s * (10 + i * 12), 152);
                                       cairo_line_to(cr, CX + s * (22 + i * 14), FEET - 4);
                                   }, darken(shell, 0.15), 4);
                           blob(cr, CX, 142, 42, 24, shell);
                           face(cr, CX, 138, 14, 6);
                           shine(cr, CX - 16, 128, 12, 5, 0.45);
                       }});
    f.parts.push_back({"tail", "body", CX + 30, 134, -1, 8, -20, [=](cairo_t* cr) {
                           // The segments follow an ellipse from 80 degrees, low beside the shell,
                           // to -109 degrees, above the back. The first centre is about (130,
                           // 135), close to the pivot, and the last about (113, 66), where the
                           // sting begins.
                           for (int i = 0; i < 8; ++i) {
                               const double a = (80 - i * 27) * PI / 180;
                               // The segments shrink towards the tip, from 12 x 10.5 to 7.1 x 6.3,
                               // and each later one overlaps the one before.
                               blob(cr, CX + 34 + 34 * std::cos(a), 100 + 36 * std::sin(a), 12 - i * 0.7, 10.5 - i * 0.6, shell, 2.5);
                           }
                           cairo_move_to(cr, CX + 20, 62);
                           cairo_curve_to(cr, CX + 10, 56, CX + 4, 64, CX + 0, 74);
                           cairo_curve_to(cr, CX + 10, 72, CX + 18, 72, CX + 20, 62);
                           cairo_close_path(cr);
                           shade(cr, {1.0, 0.80, 0.30}, 2.5);
                       }});
    for (int s : {-1, 1}) {
        f.parts.push_back({s < 0 ? "clawL" : "clawR", "body", CX + s * 30, 134, 2, 5.0 * s, 20.0 * s, [=](cairo_t* cr) {
                               limb(cr, [&] { cairo_move_to(cr, CX + s * 30, 134); cairo_line_to(cr, CX + s * 50, 124); }, shell, 6);
                               // The claw is drawn at the origin so that the 0.8 scale shrinks it
                               // about its wrist and leaves the wrist in place. Its taller tip
                               // then rises 35.2 instead of 44. The restore ends the scale for
                               // anything drawn afterwards.
                               cairo_save(cr);
                               cairo_translate(cr, CX + s * 52, 122);
                               cairo_scale(cr, 0.8, 0.8);
                               pincer(cr, 0, 0, s, shell);
                               cairo_restore(cr);
                           }});
    }
    return f;
}

Figure sagittarius() {
    const Rgb tunic{0.40, 0.72, 0.32}, hat{0.36, 0.56, 0.26}, wood{0.72, 0.44, 0.20};
    Figure f;
    f.parts.push_back({"body", "", CX, FEET, 0, 0, 0, [=](cairo_t* cr) {
                           feet(cr, 12, {0.50, 0.30, 0.18});
                           cairo_move_to(cr, CX - 16, 112);
                           cairo_line_to(cr, CX + 16, 112);
                           cairo_curve_to(cr, CX + 26, 130, CX + 30, 150, CX + 28, 162);
                           cairo_line_to(cr, CX - 28, 162);
                           cairo_curve_to(cr, CX - 30, 150, CX - 26, 130, CX - 16, 112);
                           cairo_close_path(cr);
                           shade(cr, tunic);
                           cairo_move_to(cr, CX - 24, 140);
                           cairo_line_to(cr, CX + 24, 140);
                           stroke(cr, wood, 4);
                           // a quiver of arrows on the back
                           roundedRect(cr, CX + 12, 108, 10, 26, 3);
                           shade(cr, wood, 2);
                       }});
    // The bow, its string, the arrow and the arm that holds them are one part, so they stay
    // aligned while it turns at the shoulder.
    f.parts.push_back({"bow", "body", CX - 18, 126, 2, 5, 18, [=](cairo_t* cr) {
                           limb(cr, [&] { cairo_move_to(cr, CX - 16, 126); cairo_line_to(cr, CX - 40, 120); }, SKIN, 6);
                           cairo_move_to(cr, CX - 44, 84);
                           cairo_line_to(cr, CX - 44, 156);
                           stroke(cr, WHITE, 1.5);
                           limb(cr, [&] {
                               cairo_move_to(cr, CX - 44, 84);
                               cairo_curve_to(cr, CX - 62, 100, CX - 62, 140, CX - 44, 156);
                           }, wood, 4);
                           limb(cr, [&] { cairo_move_to(cr, CX - 44, 120); cairo_line_to(cr, CX - 78, 120); }, {0.95, 0.90, 0.80}, 2);
                           cairo_move_to(cr, CX - 86, 120);
                           cairo_line_to(cr, CX - 76, 114);
                           cairo_line_to(cr, CX - 76, 126);
                           cairo_close_path(cr);
                           shade(cr, {0.85, 0.85, 0.90}, 2);
                       }});
    f.parts.push_back({"head", "body", CX, 112, 1, 3, -8, [=](cairo_t* cr) {
                           kid(cr, CX, 82, 30, {0.55, 0.32, 0.16}, false);
                           // a pointed cap with a feather
                           limb(cr, [&] { cairo_move_to(cr, CX + 10, 56); cairo_curve_to(cr, CX + 30, 40, CX + 40, 34, CX + 46, 24); }, {0.95, 0.25, 0.25}, 5);
                           // The cap is filled after the feather and hides its root at (100, 56),
                           // so the feather seems to be stuck behind it.
                           cairo_move_to(cr, CX - 32, 66);
                           cairo_curve_to(cr, CX - 20, 40, CX + 10, 36, CX + 38, 52);
                           cairo_curve_to(cr, CX + 20, 58, CX - 10, 60, CX - 32, 66);
                           cairo_close_path(cr);
                           shade(cr, hat);
                       }});
    return f;
}

Figure capricorn() {
    const Rgb coat{0.94, 0.92, 0.88}, hornC{0.62, 0.52, 0.44}, fin{0.22, 0.72, 0.74};
    Figure f;
    f.parts.push_back({"body", "", CX, FEET, 0, 0, 0, [=](cairo_t* cr) {
                           blob(cr, CX - 14, FEET - 7, 10, 7, {0.42, 0.34, 0.30});
                           blob(cr, CX + 6, FEET - 7, 10, 7, {0.42, 0.34, 0.30});
                           blob(cr, CX, 138, 30, 27, fin);
                           // The middle row is shifted by 6, about half the spacing of 13, so that
                           // the scales interlock: x is 77, 90 and 103 in the outer rows and 83,
                           // 96 and 109 in the middle one.
                           for (int row = 0; row < 3; ++row)
                               for (int k = -1; k <= 1; ++k) {
                                   cairo_arc(cr, CX + k * 13 + (row % 2) * 6, 136 + row * 9, 7, PI * 0.15, PI * 0.85);
                                   stroke(cr, lighten(fin, 0.45), 2);
                               }
                           // a white woolly collar where the goat meets the fish
                           fluff(cr, CX, 116, 22, 6, 7, 7, coat);
                       }});
    f.parts.push_back({"tail", "body", CX + 24, 150, -1, 10, -25, [=](cairo_t* cr) {
                           cairo_move_to(cr, CX + 14, 140);
                           cairo_curve_to(cr, CX + 44, 160, CX + 60, 140, CX + 56, 114);
                           cairo_curve_to(cr, CX + 48, 128, CX + 36, 138, CX + 22, 130);
                           cairo_close_path(cr);
                           shade(cr, fin);
                           // The tail fin is painted over the end of the tail and overlaps it by 2
                           // units, at y 114 to 116, so no gap can show at the joint.
                           cairo_move_to(cr, CX + 56, 116);
                           cairo_curve_to(cr, CX + 40, 106, CX + 46, 96, CX + 50, 94);
                           cairo_curve_to(cr, CX + 56, 102, CX + 62, 100, CX + 72, 96);
                           cairo_curve_to(cr, CX + 72, 106, CX + 66, 114, CX + 56, 116);
                           cairo_close_path(cr);
                           shade(cr, lighten(fin, 0.2));
                       }});
    f.parts.push_back({"head", "body", CX, 112, 1, 4, -8, [=](cairo_t* cr) {
                           for (int s : {-1, 1}) {
                               horn(cr, CX + s * 12, 52, CX + s * 18, 24, CX + s * 44, 20, CX + s * 50, 42, 9, hornC);
                               blob(cr, CX + s * 36, 70, 12, 6, coat);
                           }
                           blob(cr, CX, 78, 29, 29, coat);
                           face(cr, CX, 76, 12, 6);
                           // The beard starts at y 104, just inside the head, whose lower edge is
                           // at 107. Its tip comes to about 114.5, because the curve goes three
                           // quarters of the way to its control points at 118.
                           cairo_move_to(cr, CX - 7, 104);
                           cairo_curve_to(cr, CX - 6, 118, CX + 6, 118, CX + 7, 104);
                           cairo_close_path(cr);
                           shade(cr, darken(coat, 0.12), 2);
                           shine(cr, CX - 12, 62, 8, 4, 0.5);
                       }});
    return f;
}

Figure aquarius() {
    const Rgb robe{0.35, 0.66, 0.98}, hair{0.20, 0.36, 0.70}, urn{0.92, 0.62, 0.36}, water{0.55, 0.85, 1.0};
    Figure f;
    f.parts.push_back({"body", "", CX, FEET, 0, 0, 0, [=](cairo_t* cr) {
                           blob(cr, CX - 10, FEET - 6, 9, 6, {0.30, 0.30, 0.55}, 2.5);
                           blob(cr, CX + 10, FEET - 6, 9, 6, {0.30, 0.30, 0.55}, 2.5);
                           cairo_move_to(cr, CX - 15, 112);
                           cairo_line_to(cr, CX + 15, 112);
                           cairo_curve_to(cr, CX + 28, 130, CX + 34, 150, CX + 32, 164);
                           cairo_line_to(cr, CX - 32, 164);
                           cairo_curve_to(cr, CX - 34, 150, CX - 28, 130, CX - 15, 112);
                           cairo_close_path(cr);
                           shade(cr, robe);
                           // Two zigzag hems, 7 units apart. Points with an odd k are raised by 3,
                           // so the first line alternates between y 148 and 145 from x 68 to 112.
                           for (int i = 0; i < 2; ++i) {
                               cairo_move_to(cr, CX - 22, 148 + i * 7);
                               for (int k = 1; k <= 4; ++k) cairo_line_to(cr, CX - 22 + k * 11, 148 + i * 7 + (k % 2 ? -3 : 0));
                               stroke(cr, WHITE, 2);
                           }
                       }});
    f.parts.push_back({"urn", "body", CX + 16, 124, 2, 6, -25, [=](cairo_t* cr) {
                           limb(cr, [&] { cairo_move_to(cr, CX + 14, 124); cairo_line_to(cr, CX + 34, 114); }, SKIN, 6);
                           // water pours from the lip in drops
                           for (int i = 0; i < 4; ++i) blob(cr, CX + 58 + i * 3, 104 + i * 13, 4 - i * 0.4, 5 - i * 0.5, water, 1.5);
                           // The urn is built upright around the origin and then tipped by 0.9
                           // radians, about 52 degrees clockwise with y down. That brings its lip
                           // to about (146, 90), just above the first drop at (148, 104).
                           cairo_save(cr);
                           cairo_translate(cr, CX + 40, 102);
                           cairo_rotate(cr, 0.9);
                           // The handle is stroked twice along the same arc, 6 wide in a dark tone
                           // and then 3 wide in the urn's colour, which leaves an edge of 1.5 on
                           // either side. The urn body comes later and covers the ends.
                           cairo_arc(cr, 12, -2, 7, -PI / 2, PI / 2);
                           stroke(cr, darken(urn, 0.45), 6);
                           cairo_arc(cr, 12, -2, 7, -PI / 2, PI / 2);
                           stroke(cr, urn, 3);
                           roundedRect(cr, -6, -20, 12, 12, 3);
                           shade(cr, urn, 2.5);
                           blob(cr, 0, 2, 15, 13, urn);
                           cairo_move_to(cr, -14, 2);
                           cairo_line_to(cr, 14, 2);
                           stroke(cr, {1.0, 0.95, 0.8}, 2.5);
                           blob(cr, 0, -20, 10, 4, lighten(urn, 0.2), 2.5);
                           cairo_restore(cr);
                       }});
    f.parts.push_back({"head", "body", CX, 112, 1, 3, -8, [=](cairo_t* cr) {
                           for (int s : {-1, 1}) blob(cr, CX + s * 28, 92, 9, 14, hair, 2.5);
                           kid(cr, CX, 80, 30, hair, false);
                           for (int s : {-1, 1}) blob(cr, CX + s * 14, 50, 5, 4, water, 1.5);
                       }});
    return f;
}

// Draws a fish facing right for dir 1 and left for dir -1 by mirroring the x offsets. Both fins
// come before the body, which covers their roots: the tail starts 26 from the centre, and the body
// reaches 32.
void fish(cairo_t* cr, double cx, double cy, int dir, Rgb c) {
    cairo_move_to(cr, cx - dir * 26, cy);
    cairo_line_to(cr, cx - dir * 48, cy - 16);
    cairo_curve_to(cr, cx - dir * 44, cy - 4, cx - dir * 44, cy + 4, cx - dir * 48, cy + 16);
    cairo_close_path(cr);
    shade(cr, lighten(c, 0.2));
    cairo_move_to(cr, cx - dir * 4, cy - 22);
    cairo_curve_to(cr, cx + dir * 4, cy - 34, cx + dir * 14, cy - 30, cx + dir * 14, cy - 20);
    cairo_close_path(cr);
    shade(cr, lighten(c, 0.2), 2.5);
    blob(cr, cx, cy, 32, 22, c);
    face(cr, cx + dir * 12, cy - 4, 9, 4.5);
    for (int i = 0; i < 2; ++i) {
        // cairo_arc runs towards growing angles, so negating the angles would not mirror the arc.
        // The left-facing fish needs its own range, 0.6 PI to 1.4 PI, which bulges to the left as
        // -0.4 PI to 0.4 PI does to the right.
        cairo_arc(cr, cx - dir * (6 + i * 9), cy + 2, 8, dir > 0 ? -PI * 0.4 : PI * 0.6, dir > 0 ? PI * 0.4 : PI * 1.4);
        stroke(cr, lighten(c, 0.5), 2);
    }
    // Not mirrored by dir, so the light comes from the upper left on both fish.
    shine(cr, cx - 6, cy - 12, 10, 4, 0.5);
}

Figure pisces() {
    const Rgb pink{1.0, 0.52, 0.66}, blue{0.32, 0.70, 1.0};
    Figure f;
    f.parts.push_back({"body", "", CX, FEET, 0, 0, 0, [=](cairo_t* cr) {
                           // a ribbon ties the two fish
                           limb(cr, [&] { cairo_move_to(cr, CX - 34, 134); cairo_curve_to(cr, CX - 60, 110, CX - 40, 90, CX - 24, 80); }, {1.0, 0.86, 0.35}, 3);
                           // The fish is drawn over the ribbon and hides its lower end: the point
                           // (56, 134) lies inside the body, which starts at x 52.
                           fish(cr, CX - 6, 140, -1, pink);
                       }});
    f.parts.push_back({"bubbles", "body", CX + 30, FEET - 6, 2, 8, 20, [=](cairo_t* cr) {
                           // The bubbles grow as they rise, with radius 3, 4.5 and 6 at y 162, 150
                           // and 138.
                           for (int i = 0; i < 3; ++i)
                               blob(cr, CX + 32 + i * 7, FEET - 10 - i * 12, 3 + i * 1.5, 3 + i * 1.5, {0.8, 0.95, 1.0}, 1.5);
                       }});
    f.parts.push_back({"fish2", "body", CX + 8, 84, 1, 8, -12, [=](cairo_t* cr) { fish(cr, CX + 8, 80, 1, blue); }});
    return f;
}

// Indexed by sign number minus one. The entries are functions, so a Figure is built anew on each
// call; addZodiac and zodiacAnimations each build their own and get the same parts.
Figure (*const FIGURES[12])() = {aries, taurus,      gemini,    cancer,   leo,     virgo,
                                 libra, scorpio,     sagittarius, capricorn, aquarius, pisces};

// ---- medallions -----------------------------------------------------------------------------

struct Pt {
    double x, y;
};
// Glyph strokes in a -1..1 box (y down): each is a move followed by cubic segments or lines.
using Glyph = std::function<void(cairo_t*, const std::function<Pt(double, double)>&)>;

// Adds the strokes of sign 1 to 12 to the current path and paints nothing, so the caller chooses
// colour and width and can run it twice. The function p maps glyph coordinates to the picture. Any
// other number adds nothing.
void glyph(cairo_t* cr, int sign, const std::function<Pt(double, double)>& p) {
    auto M = [&](double x, double y) { Pt q = p(x, y); cairo_move_to(cr, q.x, q.y); };
    auto L = [&](double x, double y) { Pt q = p(x, y); cairo_line_to(cr, q.x, q.y); };
    auto C = [&](double a, double b, double c, double d, double e, double f) {
        Pt q1 = p(a, b), q2 = p(c, d), q3 = p(e, f);
        cairo_curve_to(cr, q1.x, q1.y, q2.x, q2.y, q3.x, q3.y);
    };
    auto O = [&](double x, double y, double r) {
        // The radius is found by mapping a second point r to the right and taking the distance in
        // x. That holds as long as p scales x and y alike and does not turn or mirror the glyph.
        Pt c = p(x, y), e = p(x + r, y);
        // Without the new sub-path, cairo would draw a line from the end of the previous stroke to
        // the start of the circle.
        cairo_new_sub_path(cr);
        cairo_arc(cr, c.x, c.y, e.x - c.x, 0, 2 * PI);
    };
    switch (sign) {
        case 1:  // ram's horns
            // The stem comes first, then the left horn, and the right horn starts from the stem's
            // top again with the x values negated.
            M(0, 0.85); L(0, -0.25);
            C(0, -0.8, -0.35, -0.95, -0.6, -0.75); C(-0.85, -0.55, -0.75, -0.2, -0.5, -0.2);
            M(0, -0.25); C(0, -0.8, 0.35, -0.95, 0.6, -0.75); C(0.85, -0.55, 0.75, -0.2, 0.5, -0.2);
            break;
        case 2:  // bull
            O(0, 0.3, 0.45);
            // The horns meet at (0, -0.15), which is the top of the circle: 0.3 - 0.45.
            M(-0.8, -0.85); C(-0.7, -0.3, -0.35, -0.15, 0, -0.15); C(0.35, -0.15, 0.7, -0.3, 0.8, -0.85);
            break;
        case 3:  // twins
            M(-0.35, -0.6); L(-0.35, 0.6); M(0.35, -0.6); L(0.35, 0.6);
            M(-0.8, -0.85); C(-0.3, -0.55, 0.3, -0.55, 0.8, -0.85);
            M(-0.8, 0.85); C(-0.3, 0.55, 0.3, 0.55, 0.8, 0.85);
            break;
        case 4:  // crab
            // The curve starts at the top of the small circle, -0.28 - 0.24 = -0.52. The second
            // half of the glyph is the first turned by 180 degrees, with both signs changed.
            O(-0.45, -0.28, 0.24); M(-0.45, -0.52); C(0.05, -0.78, 0.6, -0.62, 0.85, -0.35);
            O(0.45, 0.28, 0.24); M(0.45, 0.52); C(-0.05, 0.78, -0.6, 0.62, -0.85, 0.35);
            break;
        case 5:  // lion
            O(-0.5, 0.25, 0.26);
            M(-0.3, 0.08); C(-0.55, -0.6, 0.0, -0.95, 0.28, -0.65); C(0.5, -0.4, 0.1, 0.3, 0.3, 0.65);
            C(0.42, 0.88, 0.72, 0.82, 0.82, 0.6);
            break;
        case 6:  // maiden
            M(-0.85, -0.45); L(-0.85, 0.65);
            M(-0.85, -0.25); C(-0.85, -0.7, -0.35, -0.7, -0.35, -0.25); L(-0.35, 0.65);
            M(-0.35, -0.25); C(-0.35, -0.7, 0.15, -0.7, 0.15, -0.25); L(0.15, 0.45);
            C(0.15, 0.85, 0.75, 0.75, 0.72, 0.25); C(0.7, -0.05, 0.3, 0.05, 0.35, 0.45); C(0.4, 0.75, 0.6, 0.9, 0.85, 0.9);
            break;
        case 7:  // scales
            M(-0.85, 0.6); L(0.85, 0.6);
            // The upper line leaves the arch open between x -0.38 and 0.38, so it runs up from one
            // side and down to the other in a single stroke.
            M(-0.85, 0.22); L(-0.38, 0.22); C(-0.6, -0.1, -0.45, -0.65, 0, -0.65); C(0.45, -0.65, 0.6, -0.1, 0.38, 0.22);
            L(0.85, 0.22);
            break;
        case 8:  // scorpion
            M(-0.85, -0.45); L(-0.85, 0.6);
            M(-0.85, -0.25); C(-0.85, -0.7, -0.35, -0.7, -0.35, -0.25); L(-0.35, 0.6);
            M(-0.35, -0.25); C(-0.35, -0.7, 0.15, -0.7, 0.15, -0.25); L(0.15, 0.4); C(0.15, 0.75, 0.45, 0.8, 0.8, 0.5);
            M(0.45, 0.4); L(0.8, 0.5); L(0.75, 0.85);
            break;
        case 9:  // archer's arrow
            M(-0.75, 0.75); L(0.75, -0.75); M(0.0, -0.75); L(0.75, -0.75); L(0.75, 0.0);
            M(-0.45, -0.1); L(0.1, 0.45);
            break;
        case 10:  // sea-goat
            M(-0.85, -0.55); L(-0.5, 0.55); L(-0.15, -0.55); C(0.0, -0.1, 0.1, 0.55, 0.3, 0.55);
            C(0.65, 0.55, 0.85, 0.2, 0.62, 0.02); C(0.42, -0.12, 0.18, 0.2, 0.3, 0.5); C(0.36, 0.75, 0.12, 0.9, -0.05, 0.85);
            break;
        case 11:  // water
            // Two zigzag lines centred on y -0.28 and 0.32. Four steps of 0.425 lead from x -0.85
            // to 0.85, and odd points rise by 0.15 while even ones drop by 0.15.
            for (double y : {-0.28, 0.32}) {
                M(-0.85, y + 0.15);
                for (int k = 1; k <= 4; ++k) L(-0.85 + k * 0.425, y + (k % 2 ? -0.15 : 0.15));
            }
            break;
        case 12:  // fish
            M(-0.7, -0.8); C(-0.2, -0.4, -0.2, 0.4, -0.7, 0.8);
            M(0.7, -0.8); C(0.2, -0.4, 0.2, 0.4, 0.7, 0.8);
            // The bows come closest to each other at x -0.325 and 0.325, so the bar crosses them
            // and sticks out by 0.125 on each side.
            M(-0.45, 0); L(0.45, 0);
            break;
        default: break;
    }
}

// Paints from back to front: shadow, gold rim, coloured disc, stars, glyph, gloss. The sign must
// be 1 to 12, as it indexes SIGN_COLORS unchecked.
void medallion(cairo_t* cr, int w, int h, int sign) {
    const Rgb c = SIGN_COLORS[sign - 1];
    const double cx = w / 2.0, cy = h / 2.0, R = std::min(w, h) / 2.0 - 2;
    // The shadow is 1.5 lower than the rim, and the 2 taken off R make room for it: at 80 x 80 it
    // ends at 40 + 1.5 + 38 = 79.5.
    cairo_arc(cr, cx, cy + 1.5, R, 0, 2 * PI);
    setColor(cr, {0.1, 0.05, 0.1}, 0.35);
    cairo_fill(cr);
    // gold rim
    cairo_arc(cr, cx, cy, R - 0.5, 0, 2 * PI);
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, cy - R, 0, cy + R);
    cairo_pattern_add_color_stop_rgb(rim, 0, 1.0, 0.95, 0.62);
    cairo_pattern_add_color_stop_rgb(rim, 0.5, 0.98, 0.72, 0.18);
    cairo_pattern_add_color_stop_rgb(rim, 1, 0.72, 0.42, 0.06);
    cairo_set_source(cr, rim);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(rim);
    setColor(cr, {0.45, 0.24, 0.04});
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // the sign's coloured disc
    const double r = R * 0.8;
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    cairo_pattern_t* disc = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, r * 0.05, cx, cy, r);
    const Rgb hi = lighten(c, 0.5), lo = darken(c, 0.4);
    cairo_pattern_add_color_stop_rgb(disc, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(disc, 0.55, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(disc, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, disc);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(disc);
    setColor(cr, {0.55, 0.30, 0.05});
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // little stars on the rim
    for (int i = 0; i < 4; ++i) {
        // The stars sit on the diagonals, halfway between the rim's edge and the disc. At size 80,
        // with R 38 and r 30.4, that is 34.2 from the centre.
        const double a = PI / 4 + i * PI / 2, rr = (R + r) / 2;
        cairo_arc(cr, cx + rr * std::cos(a), cy + rr * std::sin(a), 1.6, 0, 2 * PI);
        setColor(cr, WHITE, 0.9);
        cairo_fill(cr);
    }
    // the glyph: a dark halo under a white stroke
    const double g = r * 0.6;
    // Maps the glyph's -1..1 box to the disc, one unit below the centre. At size 80 a glyph unit
    // is 18.24 pixels, the same in x and y, which the circles in glyph() depend on.
    auto at = [&](double x, double y) { return Pt{cx + x * g, cy + 1 + y * g}; };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    glyph(cr, sign, at);
    // At size 80 the halo is 9.12 wide and the white stroke 5.17, so about 2 pixels of dark edge
    // show on each side.
    setColor(cr, darken(c, 0.65), 0.8);
    cairo_set_line_width(cr, r * 0.3);
    cairo_stroke(cr);
    // The first stroke cleared the path, so the glyph has to be built again for the second.
    glyph(cr, sign, at);
    setColor(cr, {1.0, 0.99, 0.94});
    cairo_set_line_width(cr, r * 0.17);
    cairo_stroke(cr);
    // gloss over the upper half
    cairo_save(cr);
    // The clip confines the gloss to the coloured disc. A clip can be narrowed but not widened
    // except by a reset or restore, hence the save and restore around this block. cairo_clip also
    // clears the path, so the ellipse starts clean.
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    cairo_clip(cr);
    ellipse(cr, cx, cy - r * 0.5, r * 0.78, r * 0.45);
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, cy - r, 0, cy);
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.6);
    cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    cairo_restore(cr);
}

// ---- parts to frames and bones --------------------------------------------------------------

struct Box {
    // The defaults describe a single pixel in the corner, which is what inkBox returns for a part
    // that paints nothing. The size is never 0, so the anchor division in zodiacAnimations stays
    // valid.
    int x = 0, y = 0, w = 1, h = 1;  ///< in the canvas (figure space + MARGIN)
};

// The box a part's ink covers, padded a little so the outline's soft edge is kept.
Box inkBox(const Part& part) {
    // Paints the part once on a canvas of its own and looks for pixels that are not fully
    // transparent. A new image surface starts out fully transparent, so whatever is found there is
    // the part's ink.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, CANVAS, CANVAS);
    cairo_t* cr = cairo_create(s);
    cairo_translate(cr, MARGIN, MARGIN);
    part.draw(cr);
    cairo_destroy(cr);
    // Cairo asks for a flush before the pixels are read directly, as drawing may still be pending.
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // Rows are stepped by the stride in bytes, not by the width, because cairo may pad them. In
    // ARGB32 a pixel is a 32-bit value with alpha in its top byte, so the shift by 24 leaves just
    // the alpha in any byte order.
    const int stride = cairo_image_surface_get_stride(s);
    // Starting from an inverted box lets the first inked pixel set all four sides. If there is
    // none, x1 stays -1, which is the test for an empty part below.
    int x0 = CANVAS, y0 = CANVAS, x1 = -1, y1 = -1;
    for (int y = 0; y < CANVAS; ++y)
        for (int x = 0; x < CANVAS; ++x)
            if (reinterpret_cast<const uint32_t*>(data + y * stride)[x] >> 24) {
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    cairo_surface_destroy(s);
    if (x1 < 0) return {};
    // Grows the box by one pixel on each side, held within the canvas. Ink in columns 40 to 99
    // gives 39 to 100, and as both ends count, the width is 62.
    x0 = std::max(0, x0 - 1), y0 = std::max(0, y0 - 1);
    x1 = std::min(CANVAS - 1, x1 + 1), y1 = std::min(CANVAS - 1, y1 + 1);
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

std::string lower(std::string s) {
    // tolower is defined for EOF and unsigned char values, so a negative char has to be converted
    // first.
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// Rounds to two decimals, which keeps the files short: 12.344 becomes 1234 / 100 = 12.34. For an
// anchor on a picture 100 wide this shifts the pivot by half a pixel at most.
double round1(double v) { return std::round(v * 100) / 100; }

// Completes one key by adding its frame and ease to the animated value. The ordered json keeps
// insertion order, so the value stays first in the written line.
nlohmann::ordered_json key(int frame, nlohmann::ordered_json props) {
    props["frame"] = frame;
    props["ease"] = "sineInOut";
    return props;
}

}  // namespace

void addZodiac(Catalog& c) {
    std::vector<Frame> icons;
    for (int n = 1; n <= 12; ++n) {
        const std::string name = fmt::format("constellation{}.png", n);
        // The number is captured by value, so the painter does not depend on the loop variable.
        // The sheet frame and the plain picture share this painter and therefore look the same.
        auto paint = [n](cairo_t* cr, int w, int h) { medallion(cr, w, h, n); };
        icons.push_back({name, 80, 80, paint});
        // Some screens ask for the icon as a plain picture rather than a sheet frame.
        c.picture("images/ui/" + name, 80, 80, paint);
    }
    c.sheet("images/ui/constellation", std::move(icons));

    for (int n = 1; n <= 12; ++n) {
        const Figure fig = FIGURES[n - 1]();
        std::vector<Frame> frames;
        for (const Part& part : fig.parts) {
            // zodiacAnimations measures with the same function, so the frame size here agrees with
            // the box its anchors and positions are computed from.
            const Box box = inkBox(part);
            auto draw = part.draw;
            frames.push_back({lower(SIGNS[n - 1]) + "_" + part.name + ".png", box.w, box.h, [draw, box](cairo_t* cr, int, int) {
                                  // Undoes the crop: inkBox painted with an offset of MARGIN, and
                                  // taking off the box's corner moves that corner to (0, 0). With
                                  // box.x 39 the shift is -29, so the figure's x 29 lands on the
                                  // frame's left edge.
                                  cairo_translate(cr, MARGIN - box.x, MARGIN - box.y);
                                  draw(cr);
                              }});
        }
        c.sheet(std::string("pet/") + SIGNS[n - 1] + "0", std::move(frames));
    }
}

// Builds one file per sign, as a pair of file name and JSON text, and writes nothing to disk
// itself. Lengths come from the figure space and positions are turned from y down to y up.
std::vector<std::pair<std::string, std::string>> zodiacAnimations() {
    std::vector<std::pair<std::string, std::string>> files;
    for (int n = 1; n <= 12; ++n) {
        const std::string sign = SIGNS[n - 1];
        const Figure fig = FIGURES[n - 1]();
        std::vector<Box> boxes;
        for (const Part& p : fig.parts) boxes.push_back(inkBox(p));

        // The figure's origin is the middle of all its parts, so it sits where a placeholder
        // picture would; the root joint stands at the feet below it.
        int x0 = CANVAS, y0 = CANVAS, x1 = 0, y1 = 0;
        // Joins the boxes of the parts into one. The right and lower ends are exclusive here
        // (start plus size), unlike the inclusive pixel indices inside inkBox.
        for (const Box& b : boxes) {
            x0 = std::min(x0, b.x), y0 = std::min(y0, b.y);
            x1 = std::max(x1, b.x + b.w), y1 = std::max(y1, b.y + b.h);
        }
        // The middle is taken back from canvas to figure space. If the parts span x 19 to 181 and
        // y 20 to 184, ox is 90 and oy is 92, so the root is at (0, -80): below the origin, as y
        // now points up.
        const double ox = (x0 + x1) / 2.0 - MARGIN, oy = (y0 + y1) / 2.0 - MARGIN;
        const nlohmann::ordered_json rootPos = {round1(CX - ox), round1(oy - FEET)};

        nlohmann::ordered_json bones = nlohmann::ordered_json::array();
        bones.push_back({{"name", "root"}, {"pos", rootPos}});
        for (size_t i = 0; i < fig.parts.size(); ++i) {
            const Part& p = fig.parts[i];
            const Box& b = boxes[i];
            // Part pivots are in figure space and boxes in canvas space; adding MARGIN makes them
            // comparable.
            const double px = p.px + MARGIN, py = p.py + MARGIN;
            nlohmann::ordered_json pos;
            std::string parent = p.parent.empty() ? "root" : p.parent;
            if (p.parent.empty()) {
                // A part without a parent is placed relative to the feet. A body pivots at (CX,
                // FEET), so its position is (0, 0).
                pos = {round1(p.px - CX), round1(FEET - p.py)};
            } else {
                // The search has no end test, so a parent name missing from the figure would run
                // past the list. The parent may stand anywhere in it, since the boxes were all
                // measured beforehand.
                size_t pi = 0;
                while (fig.parts[pi].name != p.parent) ++pi;
                const Box& pb = boxes[pi];
                // A child's position is measured from the lower left corner of its parent's
                // picture, with y up. For a parent box at (50, 100) sized 100 x 85 and a pivot at
                // canvas (100, 122), that is (50, 100 + 85 - 122) = (50, 63).
                pos = {round1(px - pb.x), round1(pb.y + pb.h - py)};
            }
            // The anchor is the same pivot as a fraction of the part's own box, from its lower
            // left corner. A box at (60, 30) sized 80 x 100 with the pivot at (100, 122) gives
            // (0.5, 0.08). The picture name must match the frame name built in addZodiac.
            nlohmann::ordered_json bone = {{"name", p.name},
                                   {"parent", parent},
                                   {"picture", lower(sign) + "_" + p.name + ".png"},
                                   {"pos", pos},
                                   {"anchor", {round1((px - b.x) / b.w), round1((b.y + b.h - py) / b.h)}}};
            // The rest pose equals the first key of both movements, so a part does not jump when
            // one starts.
            if (p.swing) bone["rotation"] = -p.swing;
            if (p.z) bone["z"] = p.z;
            bones.push_back(bone);
        }

        // stand: a slow breath with the head and limbs swaying; 1.5 s.
        nlohmann::ordered_json stand = nlohmann::ordered_json::object();
        // The first and last keys are equal, so the loop closes without a jump. As the body is
        // anchored at the feet, stretching it to 1.04 lifts the top and leaves the feet on the
        // ground.
        stand["body"] = {key(0, {{"scale", {1, 1}}}), key(45, {{"scale", {0.98, 1.04}}}), key(90, {{"scale", {1, 1}}})};
        // hit: crouch, hop, land with a squash; 0.5 s.
        nlohmann::ordered_json hit = nlohmann::ordered_json::object();
        // Read back from the rounded root position, so that the keys at rest match the bone's own
        // numbers exactly.
        const double rx = rootPos[0], ry = rootPos[1];
        // The root holds still for the first five frames while the body crouches, rises by 34
        // until frame 15 and is down again at 24. The body's landing squash follows at 26, once
        // the root has stopped.
        hit["root"] = {key(0, {{"pos", {rx, ry}}}), key(5, {{"pos", {rx, ry}}}), key(15, {{"pos", {rx, ry + 34}}}),
                       key(24, {{"pos", {rx, ry}}}), key(30, {{"pos", {rx, ry}}})};
        hit["body"] = {key(0, {{"scale", {1, 1}}}),       key(5, {{"scale", {1.14, 0.86}}}),
                       key(10, {{"scale", {0.92, 1.1}}}), key(18, {{"scale", {1, 1}}}),
                       key(24, {{"scale", {1, 1}}}),      key(26, {{"scale", {1.12, 0.88}}}),
                       key(30, {{"scale", {1, 1}}})};
        // Starts at 1 because the body is animated by scale alone. Each later part gets a rotation
        // track in both movements, even when its swing is 0.
        for (size_t i = 1; i < fig.parts.size(); ++i) {
            const Part& p = fig.parts[i];
            stand[p.name] = {key(0, {{"rotation", -p.swing}}), key(45, {{"rotation", p.swing}}),
                             key(90, {{"rotation", -p.swing}})};
            // Ends at the angle where the standing loop begins, so the figure can go from the jump
            // back to standing without a jerk.
            hit[p.name] = {key(0, {{"rotation", -p.swing}}), key(14, {{"rotation", p.cheer}}),
                           key(30, {{"rotation", -p.swing}})};
        }
        // One bone or key per line: easy to read and to diff.
        auto lines = [](const nlohmann::ordered_json& list, const char* indent) {
            std::string out;
            // JSON allows no comma after the last element, so one is added just while another
            // element follows. An empty list gives an empty string.
            for (size_t i = 0; i < list.size(); ++i) out += fmt::format("{}{}{}\n", indent, list[i].dump(), i + 1 < list.size() ? "," : "");
            return out;
        };
        auto movement = [&](const char* name, int duration, bool loop, const nlohmann::ordered_json& tracks, bool last) {
            // In a fmt format string a doubled brace stands for one, so this line opens two
            // objects: the movement and its bones.
            std::string out = fmt::format("    {{\"name\": \"{}\", \"duration\": {}, \"loop\": {}, \"bones\": {{\n", name, duration,
                                          loop ? "true" : "false");
            size_t i = 0;
            for (const auto& [bone, keys] : tracks.items()) {
                // The counter is advanced inside the comma test, so it must be read once per turn
                // and nowhere else.
                out += fmt::format("      \"{}\": [\n{}      ]{}\n", bone, lines(keys, "        "), ++i < tracks.size() ? "," : "");
            }
            // These strings do not pass through fmt, so both braces are written: the first closes
            // the bones and the second the movement.
            return out + (last ? "    }}\n" : "    }},\n");
        };
        // The sheet name repeats the one given to the catalog in addZodiac, the sign's name with 0
        // after it; a change to one needs the same change to the other.
        std::string text = fmt::format("{{\n  \"sheet\": \"{}0\",\n  \"bones\": [\n{}  ],\n  \"movements\": [\n", sign, lines(bones, "    "));
        text += movement("stand", 90, true, stand, false);
        // The flag for the last movement drops the comma after it, so a movement added below must
        // take it over.
        text += movement("hit", 30, false, hit, true);
        text += "  ]\n}\n";
        files.push_back({sign + ".json", text});
    }
    return files;
}

}  // namespace art
