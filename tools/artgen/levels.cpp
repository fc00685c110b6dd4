// The help pictures the level rows name: each shows the new thing on a little board, as the
// player will meet it.
#include <cmath>
#include <string>
#include <vector>

#include "art.h"

namespace art {

namespace {

constexpr double PI = 3.14159265358979323846;

// Bubbles are named by index throughout these pictures: 0 red, 1 yellow, 2 blue, 3 green, 4
// purple. Nothing checks the upper bound, so an index passed to row() or shooter() must stay below
// 5.
const Rgb COLOURS[5] = {{0.93, 0.16, 0.20}, {1.00, 0.78, 0.05}, {0.12, 0.46, 0.98}, {0.16, 0.76, 0.22}, {0.64, 0.24, 0.88}};

// Takes a centre and a radius, while the bubble helpers are given just a diameter. The origin is
// therefore moved to the corner of the bubble's box first: a ball at 200, 224 with radius 22 is
// drawn from 178, 202. The restore undoes the move for the caller.
void ball(cairo_t* cr, double x, double y, double r, Rgb c) {
    cairo_save(cr);
    cairo_translate(cr, x - r, y - r);
    bubbleBody(cr, 2 * r, c);
    bubbleShine(cr, 2 * r);
    cairo_restore(cr);
}

void label(cairo_t* cr, double x, double y, const std::string& s, double size) {
    outlinedText(cr, s, x, y, size, {1, 1, 1}, {1, 0.9, 0.6}, {0.25, 0.12, 0.3}, 3);
}

/// A marked bubble of a special kind.
void kind(cairo_t* cr, const std::string& what, double x, double y, double r) {
    // The marks below are placed in multiples of r from the centre, so a kind keeps its shape at
    // another radius. A name that matches no branch draws nothing at all.
    if (what == "lightning") {
        ball(cr, x, y, r, {1, 0.85, 0.2});
        cairo_move_to(cr, x + r * 0.15, y - r * 0.75);
        cairo_line_to(cr, x - r * 0.35, y + r * 0.1);
        cairo_line_to(cr, x + r * 0.05, y + r * 0.1);
        cairo_line_to(cr, x - r * 0.15, y + r * 0.75);
        cairo_line_to(cr, x + r * 0.4, y - r * 0.15);
        cairo_line_to(cr, x, y - r * 0.15);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    } else if (what == "bomb") {
        ball(cr, x, y, r, {0.2, 0.2, 0.25});
        cairo_set_line_width(cr, r * 0.12);
        cairo_set_source_rgb(cr, 0.8, 0.6, 0.3);
        // The fuse starts about 0.8 r from the centre, inside the ball, so no gap shows at the
        // rim. It ends at x + 1.05 r, y - 1.25 r, where the spark is drawn over it; the whole mark
        // thus reaches beyond the ball's radius.
        cairo_move_to(cr, x + r * 0.4, y - r * 0.7);
        cairo_curve_to(cr, x + r * 0.6, y - r * 1.1, x + r, y - r, x + r * 1.05, y - r * 1.25);
        cairo_stroke(cr);
        cairo_arc(cr, x + r * 1.05, y - r * 1.25, r * 0.18, 0, 2 * PI);
        cairo_set_source_rgb(cr, 1, 0.5, 0.1);
        cairo_fill(cr);
    } else if (what == "mystery") {
        ball(cr, x, y, r, {0.75, 0.75, 0.85});
        label(cr, x, y + r * 0.38, "?", r * 1.2);
    } else if (what == "inert") {
        ball(cr, x, y, r, {0.5, 0.5, 0.55});
        cairo_set_source_rgba(cr, 0.2, 0.2, 0.2, 0.6);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, x - r * 0.5, y - r * 0.2);
        cairo_line_to(cr, x, y + r * 0.1);
        cairo_line_to(cr, x + r * 0.3, y - r * 0.4);
        cairo_stroke(cr);
    } else if (what == "blocker") {
        roundedRect(cr, x - r * 0.8, y - r * 0.9, r * 1.6, r * 1.8, r * 0.4);
        cairo_set_source_rgb(cr, 0.55, 0.35, 0.15);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.3, 0.18, 0.08);
        cairo_set_line_width(cr, 2.5);
        // The box is 1.8 r high, so these offsets put the two bands at a quarter and three
        // quarters of its height. Both lines are gathered in one path and stroked together after
        // the loop.
        for (double k : {-0.45, 0.45}) {
            cairo_move_to(cr, x - r * 0.8, y + k * r);
            cairo_line_to(cr, x + r * 0.8, y + k * r);
        }
        cairo_stroke(cr);
    } else if (what == "wanderer") {
        ball(cr, x, y, r, COLOURS[3]);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        // The sign mirrors one wing to the other side. Each wing starts at 0.8 r, inside the ball,
        // so it looks attached, and is closed and filled before the next one begins.
        for (double sgn : {-1.0, 1.0}) {
            cairo_move_to(cr, x + sgn * r * 0.8, y - r * 0.1);
            cairo_curve_to(cr, x + sgn * r * 1.5, y - r * 0.9, x + sgn * r * 1.8, y - r * 0.2, x + sgn * r * 1.0, y + r * 0.2);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
    } else if (what == "eater") {
        ball(cr, x, y, r, {0.98, 0.55, 0.1});
        cairo_move_to(cr, x, y + r * 0.05);
        // Since y runs down, these angles sweep through the bottom of the circle. Starting from
        // the centre point and closing back to it makes the mouth a wedge rather than a thin arc.
        cairo_arc(cr, x, y + r * 0.05, r * 0.55, 0.15 * PI, 0.85 * PI);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.35, 0.05, 0.05);
        cairo_fill(cr);
        for (double sgn : {-1.0, 1.0}) {
            cairo_arc(cr, x + sgn * r * 0.32, y - r * 0.3, r * 0.14, 0, 2 * PI);
            cairo_set_source_rgb(cr, 0.1, 0.05, 0.05);
            cairo_fill(cr);
        }
    } else if (what == "monster") {
        ball(cr, x, y, r, {0.45, 0.15, 0.55});
        cairo_arc(cr, x, y - r * 0.05, r * 0.42, 0, 2 * PI);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        cairo_arc(cr, x + r * 0.08, y - r * 0.02, r * 0.2, 0, 2 * PI);
        cairo_set_source_rgb(cr, 0.1, 0.6, 0.2);
        cairo_fill(cr);
    } else if (what == "chick" || what == "dog" || what == "eagle") {
        Rgb body = what == "chick" ? Rgb{1, 0.88, 0.35} : what == "dog" ? Rgb{0.85, 0.62, 0.38} : Rgb{0.6, 0.42, 0.25};
        // Sets how much larger than r the animal is drawn, and its face scales with it. With the
        // radii helpPicture() passes, the chick comes out at 34, the dog at 34 * 1.4 = 47.6 and
        // the eagle at 26 * 1.9 = 49.4.
        double s = what == "chick" ? 1 : what == "dog" ? 1.4 : 1.9;
        ball(cr, x, y, r * s, lighten(body, 0.1));
        for (double sgn : {-1.0, 1.0}) {
            cairo_arc(cr, x + sgn * r * s * 0.3, y - r * s * 0.15, r * s * 0.12, 0, 2 * PI);
            cairo_set_source_rgb(cr, 0.1, 0.08, 0.05);
            cairo_fill(cr);
        }
        cairo_move_to(cr, x - r * s * 0.15, y + r * s * 0.05);
        cairo_line_to(cr, x + r * s * 0.15, y + r * s * 0.05);
        cairo_line_to(cr, x, y + r * s * 0.3);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, what == "dog" ? 0.2 : 0.95, what == "dog" ? 0.1 : 0.5, 0.1);
        cairo_fill(cr);
    } else if (what == "boss") {
        ball(cr, x, y, r * 1.9, {0.5, 0.1, 0.15});
        cairo_set_line_width(cr, r * 0.35);
        cairo_set_source_rgb(cr, 0.2, 0.75, 0.35);
        // The thick band covers 1.5 PI, three quarters of a turn, and leaves its opening on the
        // right. It lies at 1.1 r, well within the body's 1.9 r.
        cairo_arc(cr, x, y, r * 1.1, 0.2 * PI, 1.7 * PI);
        cairo_stroke(cr);
        for (double sgn : {-1.0, 1.0}) {
            cairo_arc(cr, x + sgn * r * 0.45, y - r * 0.2, r * 0.22, 0, 2 * PI);
            cairo_set_source_rgb(cr, 1, 0.9, 0.2);
            cairo_fill(cr);
        }
    }
}

/// A row of bubbles of the given colours (-1 skips a slot).
void row(cairo_t* cr, double x, double y, double r, const std::vector<int>& colours) {
    // Slots are 2 r apart, so neighbouring bubbles just touch. A negative entry still takes up its
    // slot: the bubbles after it keep their places and a gap is left. An empty list draws nothing.
    for (std::size_t i = 0; i < colours.size(); ++i)
        if (colours[i] >= 0) ball(cr, x + static_cast<double>(i) * 2 * r, y, r, COLOURS[colours[i]]);
}

// Draws a line, dashed on request, with a solid head whose tip is at x1, y1. The direction
// matters: the head is always at the second point.
void arrow(cairo_t* cr, double x0, double y0, double x1, double y1, bool dotted) {
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 3);
    double dash[] = {6, 6};
    if (dotted) cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
    // Dashing is a setting of the context, so it is switched off here; otherwise later outlines in
    // the same picture would come out dashed.
    cairo_set_dash(cr, nullptr, 0, 0);
    double a = std::atan2(y1 - y0, x1 - x0);
    cairo_move_to(cr, x1, y1);
    // The two back corners lie 14 from the tip, 0.4 radians to either side of the line. For the
    // arrow from 310, 120 down to 310, 200 the angle is PI / 2 and the corners fall at about
    // 304.5, 187 and 315.5, 187.
    cairo_line_to(cr, x1 - 14 * std::cos(a - 0.4), y1 - 14 * std::sin(a - 0.4));
    cairo_line_to(cr, x1 - 14 * std::cos(a + 0.4), y1 - 14 * std::sin(a + 0.4));
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Draws the framed panel and then the scene for the given name. Aim, wall, fall, wheel, combo and
// bonus have layouts of their own; any other name goes to the last branch, which shows it through
// kind(). Most positions are fixed numbers for the 400 by 260 plan, so w and h can't be changed
// freely.
void helpPicture(cairo_t* cr, int w, int h, const std::string& what) {
    roundedRect(cr, 2, 2, w - 4, h - 4, 22);
    cairo_pattern_t* bg = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(bg, 0, 0.12, 0.12, 0.36);
    cairo_pattern_add_color_stop_rgb(bg, 1, 0.28, 0.14, 0.44);
    cairo_set_source(cr, bg);
    // Keeps the panel's path so that the border can be stroked along the same edge.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(bg);
    cairo_set_source_rgba(cr, 1, 0.85, 0.5, 0.9);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    const double r = 22, top = 50;
    double sx = w / 2.0, sy = h - 36;  // the shooter
    auto shooter = [&](int colour) { ball(cr, sx, sy, r, COLOURS[colour]); };
    if (what == "aim") {
        row(cr, 56, top, r, {0, 0, 2, 2, 2, 1, 1, 0});
        // The second row starts half a bubble further right, 78 instead of 56, and 38 lower. For
        // bubbles 44 across that is the spacing at which each one rests in the hollow between two
        // above it.
        row(cr, 78, top + 38, r, {2, 1, 1, 0, 0, 2, 2});
        shooter(1);
        arrow(cr, sx, sy - r, sx + 60, top + 60, true);
        label(cr, w - 70, h - 40, "3+", 34);
    } else if (what == "wall") {
        row(cr, 56, top, r, {0, 0, 2, 2, 3, 3, 1, 1});
        shooter(1);
        // The two arrows meet at 370, 130, near the panel's right side, to show a bounce. The
        // second ends at 310, 76, just below the yellow bubble centred at x = 320, which matches
        // the yellow shooter.
        arrow(cr, sx, sy - r, w - 30, 130, true);
        arrow(cr, w - 30, 130, w - 90, top + 26, true);
    } else if (what == "fall") {
        row(cr, 56, top, r, {0, 0, 2, 2, 3, 3, 1, 1});
        ball(cr, 180, top + 38, r, COLOURS[3]);
        ball(cr, 200, 150, r, COLOURS[4]);
        ball(cr, 250, 185, r, COLOURS[0]);
        arrow(cr, 310, 120, 310, 200, false);
        // Five pockets, 58 wide and 66 apart, so there are gaps of 8 between them. They run from x
        // = 40 to x = 362.
        for (int k = 0; k < 5; ++k) {
            roundedRect(cr, 40 + k * 66, h - 44, 58, 30, 6);
            setColor(cr, {1, 0.8, 0.3}, 0.8);
            cairo_fill(cr);
        }
        label(cr, 110, h - 56, "+1000", 22);
    } else if (what == "wheel") {
        double cx = w / 2.0, cy = 110;
        cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
        cairo_set_line_width(cr, 3);
        cairo_arc(cr, cx, cy, 88, -0.3 * PI, 0.2 * PI);
        cairo_stroke(cr);
        // Six bubbles at steps of 60 degrees on a circle of radius 46. Neighbouring centres are
        // then also 46 apart, which leaves 2 between bubbles 44 across. The colour index wraps
        // after five, so the sixth repeats the first.
        for (int k = 0; k < 6; ++k) ball(cr, cx + 46 * std::cos(k * PI / 3), cy + 46 * std::sin(k * PI / 3), r, COLOURS[k % 5]);
        ball(cr, cx, cy, r * 1.1, {1, 0.95, 0.6});
        label(cr, cx, cy + 10, "★", 26);
        arrow(cr, cx + 80, cy - 70, cx + 96, cy - 20, false);
    } else if (what == "combo" || what == "bonus") {
        row(cr, 56, top, r, {0, 1, 2, 3, 4, 0, 1, 2});
        shooter(2);
        if (what == "combo") {
            label(cr, w / 2.0, 150, "COMBO x3", 40);
        } else {
            // Four small bubbles 70 apart, alternating between y = 150 and y = 120. The colours
            // run from index 1 to 4.
            for (int k = 0; k < 4; ++k) ball(cr, 90 + k * 70, 150 - (k % 2) * 30, 14, COLOURS[(k + 1) % 5]);
            label(cr, w / 2.0, 205, "+500", 30);
        }
    } else {
        // A kind shown in the middle of a little board, with its name-less picture large.
        row(cr, 56, top, r, {0, 2, 2, 3, 3, 1, 1, 4});
        double kx = w / 2.0, ky = 150;
        // The boss and the eagle are drawn at 1.9 times the radius they get, so they are given 26
        // and come out at 49.4, ending at about y = 199, just above the shooter's top at 202. With
        // 34 they would reach about y = 215 and run into it.
        kind(cr, what, kx, ky, what == "boss" || what == "eagle" ? 26 : 34);
        shooter(what == "boss" ? 0 : 3);
        // The arrow stops 52 left of the kind's centre, which clears even the largest body at
        // 49.4.
        arrow(cr, sx - 8, sy - r, kx - 52, ky + 30, true);
        if (what == "boss") label(cr, kx + 120, ky + 10, "=", 40);
        // Uses the same colour index as the boss scene's shooter, so the bubble after the equals
        // sign matches the one being shot.
        if (what == "boss") ball(cr, kx + 160, ky, 18, COLOURS[0]);
    }
}

// Ties a picture number to a scene name. The name must be spelled exactly as helpPicture() or
// kind() compares it: a misspelt one still gives a board with a shooter and an arrow, but with
// nothing in the middle.
struct Help {
    int n;
    const char* what;
};
// help_N.png for the level rows' help texts (tipWord 1200 + N), in the level generator's order.
const Help HELP[] = {{1, "aim"},       {2, "wall"},     {3, "fall"},      {4, "chick"},   {5, "wheel"},
                     {6, "boss"},      {7, "lightning"}, {8, "bomb"},     {9, "mystery"}, {10, "inert"},
                     {11, "dog"},      {12, "blocker"}, {13, "wanderer"}, {14, "eagle"},  {15, "eater"},
                     {16, "monster"},  {17, "combo"},   {18, "bonus"}};

}  // namespace

// Registers one picture for each row of HELP, so a new help picture needs a row there and a branch
// that draws its name.
void addLevelArt(Catalog& c) {
    // Drawn on a 400 x 260 plan and scaled to fit the help popup's picture place.
    for (const Help& hp : HELP) {
        // A copy of the text for the lambda to own, so that each picture keeps its own scene name.
        std::string what = hp.what;
        c.picture("images/help_img/help_" + std::to_string(hp.n) + ".png", 360, 234, [what](cairo_t* cr, int, int) {
            // 400 by 260 times 0.9 is exactly the 360 by 234 given above. The drawing function
            // ignores the size it is passed, so a new picture size needs a new factor here.
            cairo_scale(cr, 0.9, 0.9);
            helpPicture(cr, 400, 260, what);
        });
    }
}

}  // namespace art
