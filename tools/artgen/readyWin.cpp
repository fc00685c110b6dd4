// Pictures of the level's ready popup, the result screen, the energy refill popup, the buy dialog
// and the video prompt, and the shared icon sheet "shop_icons" (currencies, energy, items, packs,
// ranking rows) that every popup and fly-in names as "#icon_gold.png" and the like.
#include "art.h"

#include <cmath>
#include <string>

namespace art {

namespace {
// Angles are in radians. The y axis of cairo points down, so an arc from PI to 2 * PI runs over
// the top of a circle and one from 0 to PI runs under it.
constexpr double PI = 3.14159265358979;
// Channels run from 0 to 1. The painters derive rims, shadows and highlights from these base
// colours with lighten and darken, so a change to GOLD also shifts the coin, the first-place
// medal, the padlock, the outlines of the slot, the empty score bar and the no-video notice, and
// the ribbons of gifts 1, 4, 7, 10, 13 and 16.
const Rgb GOLD{1.00, 0.78, 0.18};
const Rgb WOOD{0.55, 0.32, 0.15};
const Rgb RED{0.92, 0.20, 0.22};
// Shared by icon_diamond.png and the gem on the video panel, so the two keep the same colour.
const Rgb CYAN{0.30, 0.85, 0.98};
const Rgb WHITE{1, 1, 1};

// Fills the current path with a glow whose bright spot sits up and to the left, and keeps the path
// so the caller can outline the same shape. The small circle must stay inside the large one for
// the gradient to cover everything: its centre is about 0.53 r away, and 0.53 + 0.1 is less than
// 1.05. The values cx, cy and r describe the light, not the path, so they may differ from the
// shape's own size.
void radialFill(cairo_t* cr, double cx, double cy, double r, Rgb light, Rgb dark) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r * 1.05);
    cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(p, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this gives up only the one created
    // here.
    cairo_pattern_destroy(p);
}

// Paints a pale flattened highlight. The path is built under the squashed matrix; cairo_restore
// brings back the matrix but leaves the path, so the ellipse is still there to fill. It does not
// begin a new path, so the caller must have used up its own first, or the two would be joined.
void glint(cairo_t* cr, double x, double y, double r) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1.0, 0.6);
    cairo_arc(cr, 0, 0, r, 0, 2 * PI);
    cairo_restore(cr);
    setColor(cr, WHITE, 0.55);
    cairo_fill(cr);
}

// A gold coin with a raised rim and a star.
void coin(cairo_t* cr, int w, int h) {
    // The margin of 3 leaves room for the shadow disc, drawn 2 lower: in a 64 pixel picture r is
    // 29 and the shadow ends at 32 + 2 + 29 = 63. The smaller side decides r, so the coin stays
    // round in an oblong picture.
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 3;
    cairo_arc(cr, cx, cy + 2, r, 0, 2 * PI);
    setColor(cr, darken(GOLD, 0.55));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    radialFill(cr, cx, cy, r, lighten(GOLD, 0.6), darken(GOLD, 0.25));
    strokeWith(cr, darken(GOLD, 0.5), 2);
    cairo_arc(cr, cx, cy, r * 0.72, 0, 2 * PI);
    strokeWith(cr, darken(GOLD, 0.3), 2, 0.8);
    starPath(cr, cx, cy, r * 0.5, r * 0.22);
    setColor(cr, darken(GOLD, 0.2));
    cairo_fill(cr);
    glint(cr, cx - r * 0.35, cy - r * 0.45, r * 0.25);
}

// A cut gem seen from the front.
void diamond(cairo_t* cr, int w, int h, Rgb color) {
    // The outline has five corners: two on the flat top, the widest points at mid and the tip at
    // bottom. The facet lines reuse top, mid, l and rgt, so they still meet the corners when these
    // numbers change.
    const double top = h * 0.18, mid = h * 0.40, bottom = h * 0.92, l = w * 0.06, rgt = w * 0.94;
    cairo_move_to(cr, w * 0.28, top);
    cairo_line_to(cr, w * 0.72, top);
    cairo_line_to(cr, rgt, mid);
    cairo_line_to(cr, w * 0.5, bottom);
    cairo_line_to(cr, l, mid);
    cairo_close_path(cr);
    radialFill(cr, w * 0.5, h * 0.5, w * 0.5, lighten(color, 0.7), darken(color, 0.2));
    strokeWith(cr, darken(color, 0.55), 2.5);
    // Facets.
    cairo_move_to(cr, l, mid);
    cairo_line_to(cr, rgt, mid);
    cairo_move_to(cr, w * 0.28, top);
    cairo_line_to(cr, w * 0.38, mid);
    cairo_line_to(cr, w * 0.5, bottom);
    cairo_line_to(cr, w * 0.62, mid);
    cairo_line_to(cr, w * 0.72, top);
    strokeWith(cr, WHITE, 1.5, 0.6);
    // The inset of 3 is in pixels and does not scale. At a height of 64 the band between top and
    // mid is about 14 tall and this patch 8; in the 49 pixel gem of the video panel they are 10.8
    // and 4.8.
    cairo_move_to(cr, w * 0.3, top + 3);
    cairo_line_to(cr, w * 0.45, top + 3);
    cairo_line_to(cr, w * 0.36, mid - 3);
    cairo_close_path(cr);
    setColor(cr, WHITE, 0.7);
    cairo_fill(cr);
}

// Adds a closed heart to the path without painting it, so the caller can use it for a shadow, a
// fill or an outline. The tip lies 0.9 s below the centre and the notch 0.4 s above. The control
// points reach 1.3 s to the sides, but the curves themselves bulge to only about 0.83 s.
void heartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.3, cy + s * 0.1, cx - s * 0.9, cy - s * 1.0, cx, cy - s * 0.4);
    cairo_curve_to(cr, cx + s * 0.9, cy - s * 1.0, cx + s * 1.3, cy + s * 0.1, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

// The energy mark: a red heart with a lightning bolt.
void power(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0 + 2, s = std::min(w, h) * 0.42;
    heartPath(cr, cx, cy + 2, s);
    setColor(cr, darken(RED, 0.5));
    cairo_fill(cr);
    heartPath(cr, cx, cy, s);
    radialFill(cr, cx, cy, s * 1.2, {1.0, 0.55, 0.55}, darken(RED, 0.15));
    strokeWith(cr, darken(RED, 0.5), 2);
    // The bolt is one closed outline of six points, given as fractions of s around the heart's
    // centre, so it moves and scales with the heart.
    cairo_move_to(cr, cx + s * 0.12, cy - s * 0.55);
    cairo_line_to(cr, cx - s * 0.28, cy + s * 0.08);
    cairo_line_to(cr, cx - s * 0.02, cy + s * 0.08);
    cairo_line_to(cr, cx - s * 0.14, cy + s * 0.62);
    cairo_line_to(cr, cx + s * 0.3, cy - s * 0.08);
    cairo_line_to(cr, cx + s * 0.04, cy - s * 0.08);
    cairo_close_path(cr);
    setColor(cr, {1.0, 0.95, 0.45});
    cairo_fill_preserve(cr);
    strokeWith(cr, darken(GOLD, 0.5), 1.5);
    glint(cr, cx - s * 0.55, cy - s * 0.35, s * 0.22);
}

// A round coloured badge behind an item picture.
void badge(cairo_t* cr, int w, int h, Rgb color) {
    // The same centre and radius are computed again in skill to place the emblem, so the two
    // formulas have to change together. For a 96 pixel icon r is 45.
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 3;
    cairo_arc(cr, cx, cy + 2, r, 0, 2 * PI);
    setColor(cr, darken(color, 0.6));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    radialFill(cr, cx, cy, r, lighten(color, 0.55), darken(color, 0.25));
    strokeWith(cr, WHITE, 2.5, 0.9);
}

// The in-level items and the three boosters, each a badge with its own emblem.
void skill(cairo_t* cr, int w, int h, int n) {
    const Rgb colors[7] = {{0.95, 0.35, 0.10}, {0.25, 0.65, 0.98}, {0.70, 0.35, 0.95}, {0.98, 0.75, 0.15},
                           {0.90, 0.25, 0.10}, {0.35, 0.85, 0.55}, {0.20, 0.60, 0.90}};
    // n has to be 1 to 7, because it picks the colour as n - 1: item 7 takes colors[6]. A further
    // item needs a colour here, a case in the switch and a longer loop in addReadyWin.
    const Rgb c = colors[n - 1];
    badge(cr, w, h, c);
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 3;
    cairo_save(cr);
    switch (n) {
    case 1:  // fire ball: a ball with a flame tail
    case 5:  // magma ball: a darker, cracked ball
        // Both balls share this tail and body; the badge colour, the ball's gradient and the
        // cracks set them apart. The tail is filled first so that the ball covers its blunt end.
        cairo_move_to(cr, cx - r * 0.75, cy - r * 0.55);
        cairo_curve_to(cr, cx - r * 0.2, cy - r * 0.45, cx + r * 0.1, cy - r * 0.2, cx + r * 0.2, cy + r * 0.05);
        cairo_line_to(cr, cx - r * 0.35, cy + r * 0.25);
        cairo_curve_to(cr, cx - r * 0.4, cy - r * 0.05, cx - r * 0.5, cy - r * 0.3, cx - r * 0.75, cy - r * 0.55);
        setColor(cr, {1.0, 0.85, 0.2}, 0.95);
        cairo_fill(cr);
        cairo_arc(cr, cx + r * 0.1, cy + r * 0.15, r * 0.42, 0, 2 * PI);
        radialFill(cr, cx + r * 0.1, cy + r * 0.15, r * 0.42, n == 1 ? Rgb{1.0, 0.9, 0.4} : Rgb{1.0, 0.55, 0.2},
                   n == 1 ? Rgb{0.95, 0.3, 0.05} : Rgb{0.45, 0.08, 0.02});
        strokeWith(cr, darken(c, 0.6), 1.5);
        if (n == 5) {
            // The cracks are one path with two parts: the second cairo_move_to goes back to the
            // fork at 0.1 r, 0.2 r, and a single stroke draws both branches.
            cairo_move_to(cr, cx - r * 0.1, cy + r * 0.0);
            cairo_line_to(cr, cx + r * 0.1, cy + r * 0.2);
            cairo_line_to(cr, cx + r * 0.05, cy + r * 0.38);
            cairo_move_to(cr, cx + r * 0.1, cy + r * 0.2);
            cairo_line_to(cr, cx + r * 0.35, cy + r * 0.18);
            strokeWith(cr, {1.0, 0.85, 0.3}, 2);
        }
        break;
    case 2:  // ice arrow
        // The shaft runs on past the back edge of the head, which it crosses at 0.26 r, and ends
        // at 0.45 r. The head is filled afterwards and hides that end, so no gap shows between
        // them.
        cairo_move_to(cr, cx - r * 0.55, cy + r * 0.55);
        cairo_line_to(cr, cx + r * 0.45, cy - r * 0.45);
        strokeWith(cr, WHITE, r * 0.16);
        cairo_move_to(cr, cx + r * 0.62, cy - r * 0.62);
        cairo_line_to(cr, cx + r * 0.1, cy - r * 0.42);
        cairo_line_to(cr, cx + r * 0.42, cy - r * 0.1);
        cairo_close_path(cr);
        setColor(cr, {0.85, 0.97, 1.0});
        cairo_fill(cr);
        break;
    case 3:  // magic wand with a star
        cairo_move_to(cr, cx - r * 0.55, cy + r * 0.6);
        cairo_line_to(cr, cx + r * 0.15, cy - r * 0.1);
        strokeWith(cr, {0.3, 0.15, 0.05}, r * 0.14);
        starPath(cr, cx + r * 0.25, cy - r * 0.2, r * 0.42, r * 0.17);
        setColor(cr, {1.0, 0.95, 0.4});
        cairo_fill_preserve(cr);
        strokeWith(cr, darken(GOLD, 0.5), 1.5);
        break;
    case 4:  // falling star with its trail
        // The three streaks start at 0.75, 0.63 and 0.51 r to the left, each 0.22 r higher than
        // the one before, and meet at one point. The star is drawn over that point.
        for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, cx - r * (0.75 - 0.12 * k), cy - r * (0.2 + 0.22 * k));
            cairo_line_to(cr, cx - r * 0.05, cy + r * 0.05);
            strokeWith(cr, WHITE, 3, 0.6);
        }
        starPath(cr, cx + r * 0.12, cy + r * 0.15, r * 0.48, r * 0.2);
        setColor(cr, {1.0, 0.97, 0.6});
        cairo_fill_preserve(cr);
        strokeWith(cr, darken(GOLD, 0.45), 1.5);
        break;
    case 6: {  // eidolon: a little glowing spirit with eyes
        // The outline climbs the left side, rounds the head and comes down the right. The lower
        // edge then zigzags back through three points to make a ragged hem.
        cairo_move_to(cr, cx - r * 0.45, cy + r * 0.55);
        cairo_curve_to(cr, cx - r * 0.6, cy - r * 0.2, cx - r * 0.35, cy - r * 0.65, cx, cy - r * 0.65);
        cairo_curve_to(cr, cx + r * 0.35, cy - r * 0.65, cx + r * 0.6, cy - r * 0.2, cx + r * 0.45, cy + r * 0.55);
        cairo_line_to(cr, cx + r * 0.22, cy + r * 0.38);
        cairo_line_to(cr, cx, cy + r * 0.58);
        cairo_line_to(cr, cx - r * 0.22, cy + r * 0.38);
        cairo_close_path(cr);
        setColor(cr, {0.92, 1.0, 0.95}, 0.95);
        cairo_fill(cr);
        for (int s : {-1, 1}) {
            cairo_arc(cr, cx + s * r * 0.18, cy - r * 0.12, r * 0.09, 0, 2 * PI);
            setColor(cr, {0.1, 0.3, 0.25});
            cairo_fill(cr);
        }
        break;
    }
    case 7:  // step plus: "+5"
        outlinedText(cr, "+5", cx, cy + 1, r * 0.95, WHITE, {0.8, 0.95, 1.0}, darken(c, 0.6), 3);
        break;
    }
    cairo_restore(cr);
    glint(cr, cx - r * 0.45, cy - r * 0.55, r * 0.2);
}

// A wrapped gift box; the ribbon colour changes with the pack.
void giftBox(cairo_t* cr, int w, int h, Rgb box, Rgb ribbon) {
    // At 96 pixels the box spans 11.5 to 84.5 across and 34.6 to 86.4 down. The lid starts h * 0.1
    // higher and sticks out 4 pixels on each side, and the upright ribbon is made h * 0.1 taller
    // than the box so that it crosses the lid too.
    const double x = w * 0.12, y = h * 0.36, bw = w * 0.76, bh = h * 0.54;
    roundedRect(cr, x, y, bw, bh, 6);
    radialFill(cr, w * 0.5, h * 0.6, w * 0.5, lighten(box, 0.4), darken(box, 0.2));
    strokeWith(cr, darken(box, 0.55), 2);
    roundedRect(cr, x - 4, y - h * 0.1, bw + 8, h * 0.14, 5);
    radialFill(cr, w * 0.5, y, w * 0.5, lighten(box, 0.5), darken(box, 0.1));
    strokeWith(cr, darken(box, 0.55), 2);
    cairo_rectangle(cr, w * 0.44, y - h * 0.1, w * 0.12, bh + h * 0.1);
    setColor(cr, ribbon);
    cairo_fill(cr);
    for (int s : {-1, 1}) {
        // Each loop of the bow starts and ends at the middle of the lid's top edge, and s mirrors
        // it. The first control point lies just above the picture, at h * -0.02, but the curve
        // itself rises only to about h * 0.15, so nothing is cut off.
        cairo_move_to(cr, w * 0.5, y - h * 0.1);
        cairo_curve_to(cr, w * 0.5 + s * w * 0.35, y - h * 0.38, w * 0.5 + s * w * 0.38, y - h * 0.02, w * 0.5,
                       y - h * 0.1);
        setColor(cr, ribbon);
        cairo_fill_preserve(cr);
        strokeWith(cr, darken(ribbon, 0.4), 1.5);
    }
}

// A sack of gold coins.
void coinPack(cairo_t* cr, int w, int h) {
    cairo_move_to(cr, w * 0.35, h * 0.28);
    cairo_curve_to(cr, w * 0.02, h * 0.5, w * 0.05, h * 0.94, w * 0.5, h * 0.94);
    cairo_curve_to(cr, w * 0.95, h * 0.94, w * 0.98, h * 0.5, w * 0.65, h * 0.28);
    cairo_close_path(cr);
    radialFill(cr, w * 0.5, h * 0.6, w * 0.5, {0.85, 0.62, 0.35}, {0.45, 0.27, 0.10});
    strokeWith(cr, darken(WOOD, 0.4), 2);
    cairo_move_to(cr, w * 0.3, h * 0.12);
    cairo_line_to(cr, w * 0.7, h * 0.12);
    cairo_line_to(cr, w * 0.62, h * 0.3);
    cairo_line_to(cr, w * 0.38, h * 0.3);
    cairo_close_path(cr);
    setColor(cr, {0.7, 0.48, 0.25});
    cairo_fill(cr);
    cairo_save(cr);
    // The coin painter draws from its own origin, so moving the origin places it on the sack. It
    // takes whole pixels: at 96 the size 38.4 becomes 38, which gives the coin a radius of 16.
    cairo_translate(cr, w * 0.3, h * 0.48);
    coin(cr, int(w * 0.4), int(h * 0.4));
    cairo_restore(cr);
}

// A potion bottle; bigger potions hold more and glow more.
void potion(cairo_t* cr, int w, int h, int size) {
    const Rgb liquid = size == 1 ? Rgb{0.95, 0.35, 0.45} : size == 2 ? Rgb{0.95, 0.2, 0.3} : Rgb{0.85, 0.1, 0.55};
    // The flask grows with size: 0.29, 0.34 and 0.39 of the width for 1, 2 and 3. The neck and
    // cork keep one size, and the flask is painted after them to cover the neck's lower end.
    const double r = w * (0.24 + 0.05 * size), cx = w / 2.0, cy = h * 0.62;
    cairo_rectangle(cr, cx - w * 0.09, h * 0.14, w * 0.18, h * 0.24);
    setColor(cr, {0.85, 0.95, 1.0}, 0.8);
    cairo_fill_preserve(cr);
    strokeWith(cr, {0.3, 0.4, 0.5}, 1.5);
    roundedRect(cr, cx - w * 0.12, h * 0.06, w * 0.24, h * 0.1, 3);
    setColor(cr, WOOD);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    setColor(cr, {0.85, 0.95, 1.0}, 0.85);
    cairo_fill_preserve(cr);
    strokeWith(cr, {0.3, 0.4, 0.5}, 2);
    // The arc runs through the bottom of the flask, and closing it draws the straight surface of
    // the liquid. The radius is 4 smaller so that a ring of glass stays visible around it.
    cairo_arc(cr, cx, cy, r - 4, 0.1, PI - 0.1);
    cairo_close_path(cr);
    radialFill(cr, cx, cy + r * 0.3, r, lighten(liquid, 0.4), darken(liquid, 0.2));
    // radialFill leaves the liquid's outline in the path. Without this the heart would be added to
    // it, and the white fill would cover the liquid as well.
    cairo_new_path(cr);
    heartPath(cr, cx, cy + r * 0.25, r * 0.28);
    setColor(cr, WHITE, 0.9);
    cairo_fill(cr);
    glint(cr, cx - r * 0.45, cy - r * 0.4, r * 0.2);
    for (int i = 0; i < size; ++i) {
        // One bubble for each step of size, climbing towards the middle: the offsets are 0.5, 0.25
        // and 0 r to the right and 0.2, 0.4 and 0.6 r up.
        cairo_arc(cr, cx + r * (0.5 - 0.25 * i), cy - r * (0.2 + 0.2 * i), 2.5, 0, 2 * PI);
        setColor(cr, WHITE, 0.8);
        cairo_fill(cr);
    }
}

// An hour of unlimited energy: the heart inside an infinity loop.
void unlimited(cairo_t* cr, int w, int h) {
    power(cr, w, h);
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h * 0.82);
    // The loop is written in small units and stretched to fit, by 19.2 across and 8.64 down at 96
    // pixels. The matrix is restored before the stroke, since a line drawn under it would be
    // stretched too and come out thicker in one direction.
    cairo_scale(cr, w * 0.2, h * 0.09);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 0.6, -1.2, 1.6, -1.0, 1.6, 0);
    cairo_curve_to(cr, 1.6, 1.0, 0.6, 1.2, 0, 0);
    cairo_curve_to(cr, -0.6, -1.2, -1.6, -1.0, -1.6, 0);
    cairo_curve_to(cr, -1.6, 1.0, -0.6, 1.2, 0, 0);
    cairo_restore(cr);
    strokeWith(cr, {1.0, 0.9, 0.3}, 4);
}

// The ranking row's background: a pale rounded strip (nine-sliced to 450 x 70).
void rankRow(cairo_t* cr, int w, int h) {
    // The inset of 2 keeps the outline, which reaches 1 pixel beyond the path, inside the picture.
    roundedRect(cr, 2, 2, w - 4, h - 4, 14);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.99, 0.97, 0.90);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.93, 0.86, 0.70);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    strokeWith(cr, darken(WOOD, 0.1), 2, 0.7);
}

// A medal with a ribbon for the top three places.
void placeMedal(cairo_t* cr, int w, int h, int place) {
    // Places 1 and 2 have their own metal; any other value gets the third. The ribbon tails are
    // painted first so that the disc hides the point where they meet: at 50 x 60 that point is at
    // y 27 and the disc begins at about 20.
    const Rgb metal = place == 1 ? GOLD : place == 2 ? Rgb{0.80, 0.82, 0.86} : Rgb{0.85, 0.52, 0.25};
    for (int s : {-1, 1}) {
        cairo_move_to(cr, w * 0.5, h * 0.45);
        cairo_line_to(cr, w * 0.5 + s * w * 0.32, h * 0.02);
        cairo_line_to(cr, w * 0.5 + s * w * 0.1, h * 0.02);
        cairo_close_path(cr);
        setColor(cr, s < 0 ? Rgb{0.85, 0.2, 0.25} : Rgb{0.2, 0.45, 0.9});
        cairo_fill(cr);
    }
    const double cx = w / 2.0, cy = h * 0.62, r = w * 0.34;
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    radialFill(cr, cx, cy, r, lighten(metal, 0.6), darken(metal, 0.3));
    strokeWith(cr, darken(metal, 0.55), 2);
    outlinedText(cr, std::to_string(place), cx, cy + 1, r * 1.2, WHITE, lighten(metal, 0.5), darken(metal, 0.6), 2);
}

// The "me" marker on the player's own ranking row.
void myBase(cairo_t* cr, int w, int h) {
    // The radius is half the height of the strip, 13 for a height of 30, which turns the ends into
    // half circles.
    roundedRect(cr, 2, 2, w - 4, h - 4, h / 2.0 - 2);
    setColor(cr, {0.95, 0.35, 0.15});
    cairo_fill_preserve(cr);
    strokeWith(cr, WHITE, 2);
    outlinedText(cr, "ME", w / 2.0, h / 2.0 + 1, h * 0.55, WHITE, {1.0, 0.9, 0.6}, {0.5, 0.12, 0.02}, 2);
}

// A five-pointed star, filled (won) or hollow (a star slot still empty).
void bigStar(cairo_t* cr, int w, int h, bool lit) {
    // Both states use one path, so the won star covers its empty slot exactly when the two
    // pictures are laid over each other. At 120 pixels the points lie 56.4 from the centre and the
    // inner corners 25.4.
    const double cx = w / 2.0, cy = h * 0.53, R = std::min(w, h) * 0.47, r = R * 0.45;
    starPath(cr, cx, cy, R, r);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (lit) {
        radialFill(cr, cx, cy, R, {1.0, 0.98, 0.7}, {0.98, 0.6, 0.05});
        strokeWith(cr, {0.6, 0.3, 0.02}, 4);
    } else {
        setColor(cr, {0.25, 0.2, 0.35}, 0.75);
        cairo_fill_preserve(cr);
        strokeWith(cr, {0.55, 0.45, 0.7}, 4);
    }
}

// A ribbon banner for titles.
void banner(cairo_t* cr, int w, int h, Rgb color) {
    for (int s : {-1, 1}) {
        // x is the outer edge of the tail and s mirrors the steps from it: subtracting s * w *
        // 0.16 moves right from 0 and left from w. At a width of 420 the tails reach 67 pixels
        // inwards while the ribbon starts at 42, so the ribbon, painted later, covers their inner
        // ends.
        const double x = s < 0 ? 0 : w;
        cairo_move_to(cr, x, h * 0.3);
        cairo_line_to(cr, x - s * w * 0.16, h * 0.3);
        cairo_line_to(cr, x - s * w * 0.16, h * 0.95);
        cairo_line_to(cr, x, h * 0.95);
        cairo_line_to(cr, x - s * w * 0.06, h * 0.62);
        cairo_close_path(cr);
        setColor(cr, darken(color, 0.35));
        cairo_fill(cr);
    }
    roundedRect(cr, w * 0.1, h * 0.06, w * 0.8, h * 0.72, 10);
    // The gradient spans the whole picture but the ribbon ends at h * 0.78, so its lower edge does
    // not quite reach the dark end colour.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, lighten(color, 0.3).r, lighten(color, 0.3).g, lighten(color, 0.3).b);
    cairo_pattern_add_color_stop_rgb(p, 1, darken(color, 0.15).r, darken(color, 0.15).g, darken(color, 0.15).b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    strokeWith(cr, darken(color, 0.5), 3);
}

// A booster slot: a round, softly lit socket the bubble floats in.
void slotBase(cairo_t* cr, int w, int h) {
    roundedRect(cr, 3, 3, w - 6, h - 6, 24);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.36, 0.22, 0.55);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.18, 0.10, 0.32);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    strokeWith(cr, GOLD, 3, 0.9);
    // A darker plate across the foot of the slot, from about 101 to 132 in a picture 140 high.
    roundedRect(cr, 10, h * 0.72, w - 20, h * 0.22, 12);
    setColor(cr, {0, 0, 0}, 0.3);
    cairo_fill(cr);
}

// The see-through bubble a booster sits in.
void slotBubble(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 3;
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    // Gradients in cairo carry their first colour on inside the inner circle, so the middle stays
    // almost clear up to 0.6 r and the tint then thickens towards the rim.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r * 0.6, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.7, 0.9, 1.0, 0.05);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.7, 0.9, 1.0, 0.55);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    strokeWith(cr, WHITE, 2, 0.8);
    glint(cr, cx - r * 0.4, cy - r * 0.5, r * 0.22);
}

// A padlock.
void lock(cairo_t* cr, int w, int h) {
    // The shackle is the upper half of a circle whose ends stand on the top edge of the body. The
    // body is painted next and covers the lower part of the thick line's ends.
    cairo_arc(cr, w / 2.0, h * 0.42, w * 0.24, PI, 2 * PI);
    strokeWith(cr, {0.75, 0.75, 0.8}, w * 0.1);
    roundedRect(cr, w * 0.18, h * 0.42, w * 0.64, h * 0.5, 6);
    radialFill(cr, w * 0.5, h * 0.6, w * 0.5, lighten(GOLD, 0.4), darken(GOLD, 0.3));
    strokeWith(cr, darken(GOLD, 0.55), 2);
    cairo_arc(cr, w / 2.0, h * 0.62, w * 0.07, 0, 2 * PI);
    setColor(cr, darken(WOOD, 0.5));
    cairo_fill(cr);
}

// A count badge: a red pill with a white rim.
void countTag(cairo_t* cr, int w, int h) {
    roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2.0);
    radialFill(cr, w * 0.5, h * 0.5, w * 0.5, {1.0, 0.5, 0.45}, darken(RED, 0.15));
    strokeWith(cr, WHITE, 2.5);
}

// The score bar's fill (456 x 69) and its empty trough.
void scoreBar(cairo_t* cr, int w, int h, bool fill) {
    // The fill and the trough share this outline, so the fill lies exactly over the trough. For
    // 456 x 69 the bar is 57 high with ends of radius 28.5.
    roundedRect(cr, 2, 6, w - 4, h - 12, (h - 12) / 2.0);
    if (fill) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 6, 0, h - 6);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.55, 1.0, 0.45);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.10, 0.62, 0.15);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        // The gloss is a strip over the upper part, 18 pixels high here, and is painted last so
        // that it lightens the green beneath.
        roundedRect(cr, 14, 12, w - 28, (h - 24) * 0.4, 8);
        setColor(cr, WHITE, 0.35);
        cairo_fill(cr);
    } else {
        setColor(cr, {0.2, 0.12, 0.3}, 0.85);
        cairo_fill_preserve(cr);
        strokeWith(cr, GOLD, 3);
    }
}

// The video prompt: a panel with a film reel and the offer, and its two buttons.
void videoPanel(cairo_t* cr, int w, int h) {
    panel(cr, w, h);
    const double cx = w / 2.0, cy = h * 0.36, r = h * 0.14;
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    radialFill(cr, cx, cy, r, {0.55, 0.6, 0.7}, {0.2, 0.22, 0.3});
    strokeWith(cr, {0.1, 0.1, 0.15}, 3);
    for (int i = 0; i < 6; ++i) {
        // Six holes at steps of 60 degrees. Their centres are 0.55 r apart and each is 0.36 r
        // wide, so they do not touch, and they reach 0.73 r, inside the reel's edge.
        const double a = i * PI / 3;
        cairo_arc(cr, cx + r * 0.55 * std::cos(a), cy + r * 0.55 * std::sin(a), r * 0.18, 0, 2 * PI);
        setColor(cr, {0.1, 0.1, 0.15});
        cairo_fill(cr);
    }
    cairo_move_to(cr, cx - r * 0.2, cy - r * 0.3);
    cairo_line_to(cr, cx + r * 0.35, cy);
    cairo_line_to(cr, cx - r * 0.2, cy + r * 0.3);
    cairo_close_path(cr);
    setColor(cr, {1.0, 0.85, 0.2});
    cairo_fill(cr);
    cairo_save(cr);
    // The gem hangs at the reel's upper right. At a height of 320 r is 44.8, so its side of 49.28
    // is cut to 49 whole pixels.
    cairo_translate(cr, cx + r * 1.05, cy - r * 0.95);
    diamond(cr, int(r * 1.1), int(r * 1.1), CYAN);
    cairo_restore(cr);
    // The heading says there are not enough diamonds; the line below offers free ones for watching
    // a video.
    cjkText(cr, "钻石不足", cx, h * 0.14, h * 0.1, WHITE, {0.5, 0.22, 0.05}, 3);
    cjkText(cr, "看一段视频，领取免费钻石？", cx, h * 0.575, h * 0.065, {0.45, 0.22, 0.08}, {}, 0);
}

void noAd(cairo_t* cr, int w, int h) {
    roundedRect(cr, 2, 2, w - 4, h - 4, 20);
    setColor(cr, {0.1, 0.06, 0.2}, 0.9);
    cairo_fill_preserve(cr);
    strokeWith(cr, GOLD, 3);
    // Says that there is no video to watch at the moment, and below it, to come back later.
    cjkText(cr, "暂时没有可看的视频", w / 2.0, h * 0.38, h * 0.22, WHITE, {0.3, 0.1, 0.0}, 2);
    cjkText(cr, "请稍后再来", w / 2.0, h * 0.7, h * 0.18, {0.85, 0.9, 1.0}, {0.1, 0.1, 0.3}, 2);
}

// A round player picture for the friend tab.
void userHead(cairo_t* cr, int w, int h) {
    // The background covers the full rectangle, so no pixel is left unpainted; the picture is
    // named .jpg, and JPEG has no transparency.
    cairo_rectangle(cr, 0, 0, w, h);
    setColor(cr, {0.55, 0.75, 0.95});
    cairo_fill(cr);
    cairo_arc(cr, w / 2.0, h * 0.4, w * 0.2, 0, 2 * PI);
    setColor(cr, {1.0, 0.86, 0.72});
    cairo_fill(cr);
    // The shoulders are the upper half of a circle centred on the bottom edge.
    cairo_arc(cr, w / 2.0, h * 1.0, w * 0.38, PI, 2 * PI);
    setColor(cr, {0.95, 0.45, 0.2});
    cairo_fill(cr);
}

void mask(cairo_t* cr, int w, int h) {
    cairo_arc(cr, w / 2.0, h / 2.0, std::min(w, h) / 2.0 - 1, 0, 2 * PI);
    setColor(cr, WHITE);
    cairo_fill(cr);
}

// Shorthand for square frames. Frames with unequal sides are written out in addReadyWin as name,
// width, height and painter.
Frame frame(std::string name, int size, Painter p) { return {std::move(name), size, size, std::move(p)}; }
}  // namespace

// The painters above are local to this source, so these four functions pass them on to the rest of
// the generator. The ranges still hold: n is 1 to 7 here.
void itemPicture(cairo_t* cr, int w, int h, int n) { skill(cr, w, h, n); }
void potionPicture(cairo_t* cr, int w, int h, int size) { potion(cr, w, h, size); }
void diamondPicture(cairo_t* cr, int w, int h, Rgb color) { diamond(cr, w, h, color); }
void coinPicture(cairo_t* cr, int w, int h) { coin(cr, w, h); }

// Fills the shared sheet first, then registers the single pictures and the fonts. Painters with
// the plain (cr, w, h) form are passed directly; those that need a colour, number or flag are
// wrapped in a lambda. Loop values are captured by copy, because a painter is stored beyond the
// pass of the loop that made it.
void addReadyWin(Catalog& c) {
    // The shared icon sheet: every popup and fly-in names these as frames.
    std::vector<Frame> icons;
    icons.push_back(frame("icon_gold.png", 64, coin));
    icons.push_back(frame("icon_diamond.png", 64, [](cairo_t* cr, int w, int h) { diamond(cr, w, h, CYAN); }));
    icons.push_back(frame("icon_diamond_2.png", 80, [](cairo_t* cr, int w, int h) {
        diamond(cr, w, h, {0.95, 0.35, 0.85});
    }));
    icons.push_back(frame("icon_power.png", 64, power));
    for (int n = 1; n <= 7; ++n)
        icons.push_back(frame("icon_skill_" + std::to_string(n) + ".png", 96,
                              [n](cairo_t* cr, int w, int h) { skill(cr, w, h, n); }));
    const Rgb boxes[4] = {{0.95, 0.3, 0.35}, {0.3, 0.6, 0.95}, {0.45, 0.8, 0.35}, {0.75, 0.4, 0.95}};
    const Rgb ribbons[3] = {GOLD, WHITE, {0.98, 0.55, 0.1}};
    for (int n = 1; n <= 16; ++n) {
        // Box colours repeat every 4 and ribbons every 3, so a pair comes back after 12. Gift 6
        // gets boxes[1] and ribbons[2], while gift 13 gets index 0 in both and looks like gift 1.
        const Rgb box = boxes[(n - 1) % 4], ribbon = ribbons[(n - 1) % 3];
        icons.push_back(frame("icon_gift_" + std::to_string(n) + ".png", 96,
                              [box, ribbon](cairo_t* cr, int w, int h) { giftBox(cr, w, h, box, ribbon); }));
    }
    icons.push_back(frame("icon_coin_pack.png", 96, coinPack));
    for (int n = 1; n <= 3; ++n)
        icons.push_back(frame("icon_eng_" + std::to_string(n) + ".png", 96,
                              [n](cairo_t* cr, int w, int h) { potion(cr, w, h, n); }));
    // The fourth energy icon continues the numbering of the potions but has its own painter, so
    // the loop above stops at 3.
    icons.push_back(frame("icon_eng_4.png", 96, unlimited));
    icons.push_back({"bg_rank_list.png", 120, 70, rankRow});
    for (int p = 1; p <= 3; ++p)
        icons.push_back({"text_top" + std::to_string(p) + ".png", 50, 60,
                         [p](cairo_t* cr, int w, int h) { placeMedal(cr, w, h, p); }});
    icons.push_back({"icon_my_base.png", 64, 30, myBase});
    icons.push_back(frame("mask_user.png", 56, mask));
    // The vector is handed over here, so each frame must be added before this line and icons must
    // not be used after it.
    c.sheet("images/ui/shop_icons", std::move(icons));

    // Step-plus's icon is also a picture file of its own (the buy dialog and the single fly-in ask for it so).
    c.picture("images/ui/icon_skill_7.png", 96, 96, [](cairo_t* cr, int w, int h) { skill(cr, w, h, 7); });

    // Ready popup.
    c.picture("images/ui/ready_slot.png", 120, 140, slotBase);
    // Same painter and size as bg_rank_list.png in the sheet, so a change to rankRow alters both.
    c.picture("images/ui/inner_box.png", 120, 70, rankRow);
    c.picture("images/ui/ready_bubble.png", 120, 120, slotBubble);
    c.picture("images/ui/skill_lock.png", 40, 44, lock);
    c.picture("images/ui/tag_count.png", 56, 40, countTag);
    c.picture("images/ui/banner_orange.png", 420, 96, [](cairo_t* cr, int w, int h) {
        banner(cr, w, h, {0.95, 0.5, 0.12});
    });
    c.picture("images/ui/banner_purple.png", 420, 96, [](cairo_t* cr, int w, int h) {
        banner(cr, w, h, {0.55, 0.3, 0.85});
    });

    // Result screen.
    c.picture("images/ui/win_star.png", 120, 120, [](cairo_t* cr, int w, int h) { bigStar(cr, w, h, true); });
    c.picture("images/ui/win_star_empty.png", 120, 120, [](cairo_t* cr, int w, int h) { bigStar(cr, w, h, false); });
    c.picture("images/ui/bar_my_score.png", 456, 69, [](cairo_t* cr, int w, int h) { scoreBar(cr, w, h, true); });
    c.picture("images/ui/bar_my_score_bg.png", 456, 69, [](cairo_t* cr, int w, int h) { scoreBar(cr, w, h, false); });
    c.picture("images/user_head/user_01.jpg", 56, 56, userHead);

    // Video prompt.
    c.picture("images/ui/new_confirm.png", 440, 320, videoPanel);
    // The caption, "watch video", is drawn after the button so that it lies on top.
    c.picture("images/ui/new_btn_yes.png", 160, 72, [](cairo_t* cr, int w, int h) {
        glossyButton(cr, w, h, {0.22, 0.74, 0.20}, "");
        cjkText(cr, "看视频", w / 2.0, h * 0.45, h * 0.36, WHITE, {0.1, 0.35, 0.05}, 2);
    });
    // The refusing button, "never mind", in a greyer colour but with the same size and caption
    // position as the other.
    c.picture("images/ui/new_btn_no.png", 160, 72, [](cairo_t* cr, int w, int h) {
        glossyButton(cr, w, h, {0.6, 0.55, 0.65}, "");
        cjkText(cr, "算了", w / 2.0, h * 0.45, h * 0.36, WHITE, {0.25, 0.2, 0.3}, 2);
    });
    c.picture("images/ui/noad.png", 360, 110, noAd);

    // Bitmap fonts: the popups' captions, the ranking percentage and the badges' counts.
    c.bitmapFont("images/fonts/font_goal", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .,!?+-/:%",
                 40, {1.0, 0.98, 0.85}, {1.0, 0.7, 0.2}, {0.4, 0.12, 0.02});
    // Holds digits and the percent sign only, so a text with a plus sign or a letter needs one of
    // the other two fonts.
    c.bitmapFont("images/fonts/share_number", "0123456789%", 40, {1.0, 1.0, 1.0}, {0.75, 0.95, 1.0},
                 {0.05, 0.25, 0.45});
    c.bitmapFont("images/fonts/font_yellow", "xX0123456789+-,", 40, {1.0, 0.98, 0.6}, {1.0, 0.75, 0.05},
                 {0.45, 0.2, 0.0});
}

}  // namespace art
