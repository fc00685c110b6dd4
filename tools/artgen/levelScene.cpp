// Pictures of the level screen: the six backgrounds with the score pockets and pegs, the bar at
// the top (score bar, stars, goal icons, buttons), the item buttons, the launcher, the aim arrow
// and aim-line dots, the shots counter and the pocket digits.
#include "art.h"

#include <cmath>
#include <string>
#include <vector>

namespace art {

namespace {
constexpr double PI = 3.14159265358979;
const Rgb GOLD{1.00, 0.80, 0.22};
const Rgb WHITE{1, 1, 1};
const Rgb INK{0.20, 0.12, 0.30};
const Rgb PLUM{0.36, 0.16, 0.48};
/// The five bubble colours, as the bubbles draw them.
const Rgb DOTS[6] = {{0.95, 0.25, 0.25}, {1.0, 0.85, 0.2}, {0.25, 0.55, 1.0},
                     {0.3, 0.85, 0.35}, {0.7, 0.35, 0.95}, {1, 1, 1}};
// Shares its index with DOTS: entry i of both tables describes one colour. The names go into the
// shoot_line_ file names, so renaming an entry here renames a picture, and a new entry needs a
// partner in DOTS and a larger loop bound in addLevelScene.
const char* DOT_NAMES[6] = {"red", "yellow", "blue", "green", "purple", "white"};

/// A round glossy disc button in a colour, with room for an icon.
void disc(cairo_t* cr, double size, Rgb c) {
    // The 3 pixel margin leaves room for the outline and for the dark disc drawn 2 lower. At size
    // 64 the radius is 29, so the lower disc ends at 32 + 2 + 29 = 63, just inside the picture.
    const double r = size / 2 - 3;
    cairo_arc(cr, size / 2, size / 2 + 2, r, 0, 2 * PI);
    setColor(cr, darken(c, 0.55));
    cairo_fill(cr);
    cairo_arc(cr, size / 2, size / 2, r, 0, 2 * PI);
    // The fill has to leave the path in place, because the stroke on the next line outlines the
    // same circle.
    verticalFill(cr, 0, size, lighten(c, 0.35), darken(c, 0.2));
    strokeWith(cr, lighten(c, 0.6), 2.5);
    cairo_save(cr);
    // Halving the y scale turns the next arc into a flat ellipse, and also halves its centre: at
    // size 64 the y of 35.2 lands at 17.6. The save and restore around it keep the squash away
    // from the glyph that is drawn on the disc afterwards.
    cairo_scale(cr, 1, 0.5);
    // With y running down, the angles from PI to 2 PI trace the upper half, so the highlight is a
    // dome on the top part of the button.
    cairo_arc(cr, size / 2, size * 0.55, r * 0.7, PI, 2 * PI);
    setColor(cr, WHITE, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
}

/// The pockets, pegs and walls at the bottom of a background (cairo y runs down).
void pockets(cairo_t* cr, int w, int h) {
    const double top = h - 150;  // pocket tops stand 150 above the bottom edge
    // The left and right edge of one pocket, in pixels of the 640 wide picture, and its base
    // colour. The shades for the fill, outline and rim are all derived from that colour.
    struct Cup {
        double x0, x1;
        Rgb c;
    };
    // The edges are fixed numbers and don't follow w, so they fit a 640 wide picture only.
    // Neighbouring ranges may touch or overlap a little, as the drawing insets each side by 4: the
    // ranges ending at 505 and starting at 502 are drawn as 389 to 501 and 506 to 636.
    const Cup cups[5] = {{0, 140, {0.35, 0.55, 0.95}},
                         {140, 260, {0.85, 0.35, 0.85}},
                         {269, 381, {1.0, 0.72, 0.2}},
                         {385, 505, {0.85, 0.35, 0.85}},
                         {502, 640, {0.35, 0.55, 0.95}}};
    for (const Cup& cup : cups) {
        // The box is 170 high from a top that is 150 above the edge, so it ends 20 below the
        // picture. With a corner radius of 18 the lower corners are cut off, and the pocket
        // appears to run straight out of the bottom.
        roundedRect(cr, cup.x0 + 4, top, cup.x1 - cup.x0 - 8, 150 + 20, 18);
        verticalFill(cr, top, h, darken(cup.c, 0.15), darken(cup.c, 0.7), 0.92);
        strokeWith(cr, lighten(cup.c, 0.55), 3);
        // A glowing rim where the balls drop in.
        cairo_rectangle(cr, cup.x0 + 10, top + 4, cup.x1 - cup.x0 - 20, 6);
        setColor(cr, lighten(cup.c, 0.7), 0.8);
        cairo_fill(cr);
    }
    // The pegs stand near the borders between pockets and are drawn after the cups. Their centres
    // are 20 above the pocket tops, so a peg of radius 10 ends 10 above them. The positions are
    // tied to the cups table and must be moved along with it.
    for (double px : {140.0, 265.0, 380.0, 505.0}) {
        const double py = h - 170;
        cairo_arc(cr, px, py + 2, 11, 0, 2 * PI);
        setColor(cr, {0.15, 0.08, 0.2}, 0.6);
        cairo_fill(cr);
        cairo_arc(cr, px, py, 10, 0, 2 * PI);
        // The inner circle sits 3 up and left of the peg's centre, which puts the bright spot off
        // centre and makes the flat disc look round.
        cairo_pattern_t* g = cairo_pattern_create_radial(px - 3, py - 3, 1, px, py, 10);
        cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.97, 0.8);
        cairo_pattern_add_color_stop_rgb(g, 1, GOLD.r * 0.8, GOLD.g * 0.7, 0.1);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // The context holds its own reference to the pattern once it is set as source, so this
        // only gives up the local one. Leaving it out would leak a pattern for each peg.
        cairo_pattern_destroy(g);
    }
    (void)w;
}

/// One of the six level backdrops: a sky of its own tint over the pockets.
void backdrop(cairo_t* cr, int w, int h, int n) {
    // The seed depends on n alone, from 737 for the first backdrop to 922 for the sixth, so each
    // backdrop asks for its own sky and asks for the same one on every run. The layers after it go
    // on top in order: tint, constellation, glow, pockets.
    nightSky(cr, w, h, 700 + static_cast<unsigned>(n) * 37);
    const Rgb tints[6] = {{0.2, 0.1, 0.5}, {0.05, 0.3, 0.45}, {0.45, 0.15, 0.3},
                          {0.1, 0.35, 0.2}, {0.5, 0.3, 0.05}, {0.25, 0.25, 0.55}};
    cairo_rectangle(cr, 0, 0, w, h);
    // n counts from 1, so backdrop 1 takes tint 0 and backdrop 6 takes tint 5. The remainder wraps
    // larger numbers round, but n must not be 0 or less, since the index would then be negative.
    setColor(cr, tints[(n - 1) % 6], 0.28);
    cairo_fill(cr);
    // A faint constellation in the upper sky.
    unsigned s = 97u * static_cast<unsigned>(n);
    // A small repeatable generator: s is stepped in unsigned arithmetic, where overflow just
    // wraps, and the low 8 bits are dropped before scaling to a value from 0 up to but not
    // including 1. For n = 1, s goes from 97 to 1175363148, which gives about 0.274 and a first x
    // of about 211. Adding or reordering calls changes all the points that follow.
    auto next = [&s] {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / double(1u << 24);
    };
    double lx = 80 + next() * 480, ly = 200 + next() * 300;
    for (int i = 0; i < 6; ++i) {
        // Points fall within x 60 to 580 and y 150 to 600, which keeps the figure off the side
        // edges and above the launcher's glow centre and the pockets.
        const double nx = 60 + next() * 520, ny = 150 + next() * 450;
        cairo_move_to(cr, lx, ly);
        cairo_line_to(cr, nx, ny);
        strokeWith(cr, {0.8, 0.85, 1}, 1.2, 0.25);
        cairo_arc(cr, nx, ny, 3, 0, 2 * PI);
        setColor(cr, WHITE, 0.7);
        cairo_fill(cr);
        // The end of this line becomes the start of the next, so the six segments form one chain.
        // The very first start point gets no dot, as dots are drawn at the ends only.
        lx = nx;
        ly = ny;
    }
    // The launcher's platform glow.
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2.0, h - 383, 10, w / 2.0, h - 383, 170);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.6, 0.5, 1, 0.25);
    // The outer stop has the same colour at zero alpha. A radial gradient carries its last stop on
    // beyond the outer circle, so painting the whole surface below changes nothing outside the 170
    // radius.
    cairo_pattern_add_color_stop_rgba(g, 1, 0.6, 0.5, 1, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // Last, so that the pockets and pegs cover the sky, the tint and any glow beneath them.
    pockets(cr, w, h);
}

// Draws goal icon 1 to 4 centred in a square of the given size. The star, the chick's head and the
// orb scale with size, while the faces and the mask use fixed pixel offsets suited to the 56 pixel
// frames; another size would need those offsets changed too. Any kind other than 1, 2 or 3 gets
// the mask.
void icon(cairo_t* cr, int kind, double size) {
    const double c = size / 2;
    switch (kind) {
        case 1:  // top stars
            starPath(cr, c, c, size * 0.42, size * 0.18);
            verticalFill(cr, 0, size, {1, 0.95, 0.5}, GOLD);
            strokeWith(cr, {0.6, 0.35, 0.05}, 2);
            break;
        case 2:  // an animal: a chick's head
            cairo_arc(cr, c, c + 2, size * 0.38, 0, 2 * PI);
            verticalFill(cr, 0, size, {1, 0.95, 0.45}, {1, 0.75, 0.15});
            strokeWith(cr, {0.6, 0.4, 0.05}, 2);
            cairo_arc(cr, c - 6, c - 2, 3, 0, 2 * PI);
            // Both eyes go into one path. Cairo joins the first arc to the second with a straight
            // line, but the fill closes the path back along that same line, so the join encloses
            // no area and doesn't show. The eyes of the mask below rely on this too.
            cairo_arc(cr, c + 6, c - 2, 3, 0, 2 * PI);
            setColor(cr, INK);
            cairo_fill(cr);
            cairo_move_to(cr, c - 5, c + 5);
            cairo_line_to(cr, c + 5, c + 5);
            cairo_line_to(cr, c, c + 11);
            cairo_close_path(cr);
            setColor(cr, {1, 0.5, 0.1});
            cairo_fill(cr);
            break;
        case 3:  // the wheel's god: a glowing orb in a ring
            cairo_arc(cr, c, c, size * 0.4, 0, 2 * PI);
            strokeWith(cr, {0.5, 0.8, 1}, 4);
            cairo_arc(cr, c, c, size * 0.24, 0, 2 * PI);
            verticalFill(cr, 0, size, {0.9, 0.97, 1}, {0.3, 0.6, 1});
            // Nothing strokes the orb, so its path is still there after the gradient fill.
            // Dropping it keeps it out of whatever is drawn next.
            cairo_new_path(cr);
            break;
        default:  // the boss: a horned mask
            cairo_move_to(cr, c - 16, c - 4);
            cairo_line_to(cr, c - 20, c - 20);
            cairo_line_to(cr, c - 8, c - 10);
            cairo_line_to(cr, c + 8, c - 10);
            cairo_line_to(cr, c + 20, c - 20);
            cairo_line_to(cr, c + 16, c - 4);
            // The chin is a single curve back to the left side. Its control points lie at c + 16,
            // but the curve itself reaches only c + 11: a quarter of c - 4 plus three quarters of
            // c + 16.
            cairo_curve_to(cr, c + 16, c + 16, c - 16, c + 16, c - 16, c - 4);
            cairo_close_path(cr);
            verticalFill(cr, 0, size, {0.75, 0.4, 0.95}, {0.35, 0.1, 0.5});
            strokeWith(cr, {0.2, 0.05, 0.3}, 2);
            cairo_arc(cr, c - 6, c, 3.5, 0, 2 * PI);
            cairo_arc(cr, c + 6, c, 3.5, 0, 2 * PI);
            setColor(cr, {1, 0.3, 0.3});
            cairo_fill(cr);
            break;
    }
}

// Draws item icon 1 to 4 around the centre of a square, in fixed pixel offsets that suit the 64
// pixel frames. Here size moves the centre but doesn't scale the shapes. Any number other than 1,
// 2 or 3 gets the falling star.
void skillIcon(cairo_t* cr, int n, double size) {
    const double c = size / 2;
    switch (n) {
        case 1: {  // fire ball
            cairo_move_to(cr, c, c - 24);
            cairo_curve_to(cr, c + 22, c - 4, c + 18, c + 20, c, c + 20);
            cairo_curve_to(cr, c - 18, c + 20, c - 22, c - 4, c, c - 24);
            // The gradient spans the flame's own top and bottom rather than the whole picture, so
            // the full change from yellow to red falls inside the shape. The wand's star and the
            // falling star do the same with their own extents.
            verticalFill(cr, c - 24, c + 20, {1, 0.9, 0.3}, {0.95, 0.25, 0.1});
            strokeWith(cr, {0.6, 0.1, 0.05}, 2);
            break;
        }
        case 2:  // ice arrow
            cairo_move_to(cr, c - 18, c + 18);
            cairo_line_to(cr, c + 14, c - 14);
            strokeWith(cr, {0.75, 0.92, 1}, 6);
            // The head comes after the shaft so that it covers the shaft's end at c + 14, c - 14,
            // which lies inside this triangle.
            cairo_move_to(cr, c + 20, c - 20);
            cairo_line_to(cr, c + 2, c - 16);
            cairo_line_to(cr, c + 16, c - 2);
            cairo_close_path(cr);
            setColor(cr, {0.85, 0.97, 1});
            cairo_fill(cr);
            break;
        case 3:  // magic wand
            cairo_move_to(cr, c - 18, c + 20);
            cairo_line_to(cr, c + 8, c - 6);
            strokeWith(cr, {0.55, 0.3, 0.15}, 6);
            starPath(cr, c + 10, c - 10, 13, 5.5);
            // The range is the star's centre at c - 10 plus and minus its outer radius of 13,
            // giving c - 23 to c + 3. Moving or resizing the star means changing these two numbers
            // as well.
            verticalFill(cr, c - 23, c + 3, {1, 1, 0.7}, GOLD);
            cairo_new_path(cr);
            break;
        default:  // falling star
            starPath(cr, c + 6, c - 6, 15, 6.5);
            verticalFill(cr, c - 21, c + 9, {1, 0.95, 0.6}, {1, 0.6, 0.2});
            cairo_new_path(cr);
            for (int i = 0; i < 3; ++i) {
                // Each of the three trails starts further left and lower than the one before. With
                // c = 32 the first runs from 28, 36 to 12, 52 and the last from 16, 42 to 4, 56,
                // so all of them stay inside the 64 pixel frame.
                cairo_move_to(cr, c - 4 - 6 * i, c + 4 + 3 * i);
                cairo_line_to(cr, c - 20 - 4 * i, c + 20 + 2 * i);
                strokeWith(cr, {1, 0.85, 0.4}, 3, 0.7);
            }
            break;
    }
}

/// A glyph drawn in white on a round button.
void glyph(cairo_t* cr, const std::string& which, double size) {
    const double c = size / 2;
    setColor(cr, WHITE);
    // Rounds the ends of the open strokes below: the sound wave, the note's stems and the back
    // chevron. The setting stays on the context after the function returns.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The name is the same string that goes into the button's file name. A name that matches no
    // branch draws nothing and leaves a bare disc.
    if (which == "pause") {
        cairo_rectangle(cr, c - 11, c - 13, 7, 26);
        cairo_rectangle(cr, c + 4, c - 13, 7, 26);
        cairo_fill(cr);
    } else if (which == "sound") {
        cairo_move_to(cr, c - 14, c - 6);
        cairo_line_to(cr, c - 6, c - 6);
        cairo_line_to(cr, c + 4, c - 15);
        cairo_line_to(cr, c + 4, c + 15);
        cairo_line_to(cr, c - 6, c + 6);
        cairo_line_to(cr, c - 14, c + 6);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_arc(cr, c + 4, c, 10, -0.8, 0.8);
        strokeWith(cr, WHITE, 3);
    } else if (which == "music") {
        cairo_arc(cr, c - 8, c + 10, 6, 0, 2 * PI);
        // The two note heads share one path; the line cairo adds between them is retraced when the
        // fill closes, so it leaves no mark. The stems below start 1 pixel inside each head's
        // right edge, at c - 3 and c + 15.
        cairo_arc(cr, c + 10, c + 6, 6, 0, 2 * PI);
        cairo_fill(cr);
        cairo_move_to(cr, c - 3, c + 10);
        cairo_line_to(cr, c - 3, c - 14);
        cairo_line_to(cr, c + 15, c - 18);
        cairo_line_to(cr, c + 15, c + 6);
        strokeWith(cr, WHITE, 3.5);
    } else if (which == "back") {
        cairo_move_to(cr, c + 12, c - 12);
        cairo_line_to(cr, c - 10, c);
        cairo_line_to(cr, c + 12, c + 12);
        strokeWith(cr, WHITE, 6);
    } else if (which == "again") {
        // The angles leave a gap on the right, from 0.2 radians above the horizontal to 0.6 below
        // it. The arc ends near c + 12.7, c - 2.6, inside the triangle drawn next, so the
        // arrowhead hides the end of the stroke.
        cairo_arc(cr, c, c, 13, 0.6, 2 * PI - 0.2);
        strokeWith(cr, WHITE, 5);
        cairo_move_to(cr, c + 15, c - 12);
        cairo_line_to(cr, c + 15, c + 1);
        cairo_line_to(cr, c + 3, c - 3);
        cairo_close_path(cr);
        cairo_fill(cr);
    } else if (which == "help") {
        outlinedText(cr, "?", c, c, size * 0.55, WHITE, {0.9, 0.9, 1}, INK, 2);
    }
}

}  // namespace

// Registers the level screen's art with the catalog: six backdrops as separate pictures, then the
// small parts gathered as frames for one sheet, then the digit font. Each entry pairs a name and a
// size with a function that draws it, and the shapes often rely on that exact size.
void addLevelScene(Catalog& c) {
    for (int n = 1; n <= 6; ++n) {
        // n is captured by value, so each drawing function keeps its own backdrop number however
        // late it is called.
        c.picture("images/ui/sence_0" + std::to_string(n) + ".jpg", 640, 1136,
                  [n](cairo_t* cr, int w, int h) { backdrop(cr, w, h, n); });
    }

    std::vector<Frame> f;
    f.push_back({"bar_top.png", 640, 86, [](cairo_t* cr, int w, int h) {
                     cairo_move_to(cr, 0, 0);
                     cairo_line_to(cr, w, 0);
                     cairo_line_to(cr, w, h - 18);
                     // The sides stop at h - 18 = 68 and the lower edge sags between them. The
                     // control points are at 84, but the curve's lowest point is y = 80, which
                     // leaves room for the gold outline within the 86 pixel height.
                     cairo_curve_to(cr, w * 0.75, h - 2, w * 0.25, h - 2, 0, h - 18);
                     cairo_close_path(cr);
                     verticalFill(cr, 0, h, {0.32, 0.18, 0.52}, {0.16, 0.07, 0.3}, 0.95);
                     strokeWith(cr, GOLD, 3);
                 }});
    f.push_back({"bar_frame.png", 244, 44, [](cairo_t* cr, int w, int h) {
                     // A radius of half the height turns the rectangle into a pill with fully
                     // round ends: 240 by 40 with a radius of 20.
                     roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2.0);
                     verticalFill(cr, 0, h, {0.08, 0.04, 0.14}, {0.2, 0.12, 0.3});
                     strokeWith(cr, GOLD, 2.5);
                 }});
    f.push_back({"bar_grade.png", 234, 38, [](cairo_t* cr, int w, int h) {
                     roundedRect(cr, 0, 3, w, h - 6, (h - 6) / 2.0);
                     verticalFill(cr, 0, h, {0.55, 1, 0.5}, {0.1, 0.6, 0.2});
                     // The pill isn't outlined, so its path must be dropped before the highlight
                     // is added. Otherwise the translucent white fill would cover the pill as well
                     // as the narrow strip.
                     cairo_new_path(cr);
                     roundedRect(cr, 6, 6, w - 12, 8, 4);
                     setColor(cr, WHITE, 0.4);
                     cairo_fill(cr);
                 }});
    f.push_back({"star_out.png", 40, 40, [](cairo_t* cr, int w, int) {
                     // Uses the same centre and radii as the lit star, so one can replace the
                     // other without a shift. The centre is 1 below the middle, and the outer
                     // radius of 18 ends at y = 39.
                     starPath(cr, w / 2.0, w / 2.0 + 1, 18, 8);
                     setColor(cr, {0.15, 0.08, 0.22}, 0.9);
                     cairo_fill_preserve(cr);
                     strokeWith(cr, {0.7, 0.6, 0.8}, 2);
                 }});
    f.push_back({"star_lit.png", 40, 40, [](cairo_t* cr, int w, int) {
                     starPath(cr, w / 2.0, w / 2.0 + 1, 18, 8);
                     verticalFill(cr, 0, w, {1, 0.97, 0.6}, GOLD);
                     strokeWith(cr, {0.65, 0.35, 0.05}, 2);
                 }});
    f.push_back({"star_marker.png", 14, 22, [](cairo_t* cr, int w, int h) {
                     // The triangle points down, with its tip in the middle of the bottom edge, so
                     // the tip is the point to line up with a position on the bar.
                     cairo_move_to(cr, w / 2.0, h);
                     cairo_line_to(cr, 0, 0);
                     cairo_line_to(cr, w, 0);
                     cairo_close_path(cr);
                     setColor(cr, GOLD);
                     cairo_fill(cr);
                 }});
    for (int k = 1; k <= 4; ++k) {
        // k is both the number in the file name and the kind given to icon(), where 4 is handled
        // by the default case.
        f.push_back({"goal_icon_" + std::to_string(k) + ".png", 56, 56,
                     [k](cairo_t* cr, int w, int) { icon(cr, k, w); }});
    }
    const std::pair<const char*, Rgb> buttons[] = {{"pause", {0.95, 0.55, 0.15}}, {"sound", {0.25, 0.6, 0.95}},
                                                   {"music", {0.25, 0.6, 0.95}},  {"back", {0.9, 0.3, 0.35}},
                                                   {"again", {0.3, 0.75, 0.35}}, {"help", {0.6, 0.4, 0.9}}};
    for (const auto& [name, colour] : buttons) {
        // Named copies are made because a lambda can't capture a structured binding before C++20.
        // They also give each stored drawing function its own text and colour after the loop has
        // moved on.
        const std::string n = name;
        const Rgb col = colour;
        f.push_back({"btn_" + n + ".png", 64, 64, [n, col](cairo_t* cr, int w, int) {
                         // The disc has to come first, since the glyph is drawn on top of it.
                         disc(cr, w, col);
                         glyph(cr, n, w);
                     }});
    }
    f.push_back({"mark_off.png", 64, 64, [](cairo_t* cr, int w, int) {
                     // Just the slash on its own, in a square of the same size as the round
                     // buttons. It runs from 12, 12 to 52, 52, so it stays within the disc's
                     // outline.
                     cairo_move_to(cr, 12, 12);
                     cairo_line_to(cr, w - 12, w - 12);
                     strokeWith(cr, {0.95, 0.15, 0.15}, 7);
                 }});
    f.push_back({"submenu_bg.png", 90, 330, [](cairo_t* cr, int w, int h) {
                     roundedRect(cr, 3, 3, w - 6, h - 6, 30);
                     verticalFill(cr, 0, h, {0.3, 0.16, 0.5}, {0.15, 0.06, 0.28}, 0.95);
                     strokeWith(cr, GOLD, 2.5);
                 }});
    f.push_back({"skill_btn.png", 92, 92, [](cairo_t* cr, int w, int) { disc(cr, w, {0.45, 0.3, 0.75}); }});
    for (int n = 1; n <= 4; ++n) {
        f.push_back({"skill_icon_" + std::to_string(n) + ".png", 64, 64,
                     [n](cairo_t* cr, int w, int) { skillIcon(cr, n, w); }});
    }
    f.push_back({"skill_badge.png", 36, 28, [](cairo_t* cr, int w, int h) {
                     roundedRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2.0);
                     verticalFill(cr, 0, h, {1, 0.4, 0.4}, {0.8, 0.1, 0.15});
                     strokeWith(cr, WHITE, 2);
                 }});
    f.push_back({"skill_lock.png", 34, 40, [](cairo_t* cr, int w, int h) {
                     // The shackle is the upper half of a circle whose ends rest at y = 16,
                     // exactly where the body begins. The body is drawn afterwards and covers the
                     // ends.
                     cairo_arc(cr, w / 2.0, 16, 10, PI, 2 * PI);
                     strokeWith(cr, {0.85, 0.85, 0.9}, 5);
                     roundedRect(cr, 3, 16, w - 6, h - 18, 5);
                     verticalFill(cr, 16, h, {1, 0.85, 0.35}, {0.75, 0.5, 0.1});
                     strokeWith(cr, {0.45, 0.28, 0.05}, 2);
                     // The body runs from y = 16 to y = 38, so 27 puts the keyhole at its middle.
                     cairo_arc(cr, w / 2.0, 27, 3.5, 0, 2 * PI);
                     setColor(cr, INK);
                     cairo_fill(cr);
                 }});
    f.push_back({"launcher.png", 170, 110, [](cairo_t* cr, int w, int h) {
                     // A crescent cradle the bubble sits in.
                     cairo_arc(cr, w / 2.0, 34, 62, 0.15 * PI, 0.85 * PI);
                     // The inner edge is traced backwards so that the path goes round the crescent
                     // in one loop. A plain cairo_arc between these angles would take the long way
                     // over the top. At the lowest point the outer edge is at 34 + 62 = 96 and the
                     // inner at 30 + 40 = 70, so the cradle is 26 thick there.
                     cairo_arc_negative(cr, w / 2.0, 30, 40, 0.85 * PI, 0.15 * PI);
                     cairo_close_path(cr);
                     verticalFill(cr, 0, h, {0.95, 0.8, 0.4}, {0.6, 0.35, 0.1});
                     strokeWith(cr, {0.4, 0.2, 0.05}, 2.5);
                     // The bead is centred on the crescent's lowest outer point and ends at y =
                     // 105, inside the 110 pixel height.
                     cairo_arc(cr, w / 2.0, 96, 9, 0, 2 * PI);
                     setColor(cr, {0.7, 0.9, 1});
                     cairo_fill(cr);
                 }});
    f.push_back({"aim_arrow.png", 40, 150, [](cairo_t* cr, int w, int h) {
                     // The tip is at the middle of the top edge, so the unrotated picture points
                     // straight up. The barbs reach back to y = 34, 6 below where the shaft meets
                     // the head, and the shaft narrows from 14 wide there to 10 at the bottom.
                     cairo_move_to(cr, w / 2.0, 0);
                     cairo_line_to(cr, w, 34);
                     cairo_line_to(cr, w / 2.0 + 7, 28);
                     cairo_line_to(cr, w / 2.0 + 5, h);
                     cairo_line_to(cr, w / 2.0 - 5, h);
                     cairo_line_to(cr, w / 2.0 - 7, 28);
                     cairo_line_to(cr, 0, 34);
                     cairo_close_path(cr);
                     verticalFill(cr, 0, h, {1, 1, 0.8}, {1, 0.6, 0.2}, 0.9);
                     strokeWith(cr, {0.5, 0.25, 0.05}, 2);
                 }});
    f.push_back({"shoot_bubble_bg.png", 84, 56, [](cairo_t* cr, int w, int h) {
                     roundedRect(cr, 2, 2, w - 4, h - 4, 18);
                     verticalFill(cr, 0, h, {1, 1, 1}, {0.82, 0.85, 0.95}, 0.95);
                     strokeWith(cr, PLUM, 3);
                 }});
    for (int i = 0; i < 6; ++i) {
        // Copied for the lambda, so each dot keeps its own colour when the frames are drawn after
        // the loop.
        const Rgb col = DOTS[i];
        f.push_back({std::string("shoot_line_") + DOT_NAMES[i] + ".png", 16, 16, [col](cairo_t* cr, int w, int) {
                         cairo_arc(cr, w / 2.0, w / 2.0, w / 2.0 - 1, 0, 2 * PI);
                         // The white centre is shifted up and left to 6.4, 6.4 for a highlight.
                         // The gradient reaches its full colour at radius 8 while the disc stops
                         // at 7, leaving a clear pixel for a smooth edge.
                         cairo_pattern_t* g = cairo_pattern_create_radial(w * 0.4, w * 0.4, 1, w / 2.0, w / 2.0, w / 2.0);
                         cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
                         cairo_pattern_add_color_stop_rgb(g, 1, col.r, col.g, col.b);
                         cairo_set_source(cr, g);
                         cairo_fill(cr);
                         cairo_pattern_destroy(g);
                     }});
    }
    // The frame list is handed over here and must not be used afterwards. New frames for this
    // sheet have to be pushed before this line.
    c.sheet("images/ui/level_ui", std::move(f));

    // The character list holds the ten digits and nothing else, so a score text with a sign or
    // separator would need those characters added here.
    c.bitmapFont("images/fonts/font_fountain_score", "0123456789", 44, {1, 1, 0.85}, {1, 0.7, 0.2}, {0.35, 0.1, 0.3});
}

}  // namespace art
