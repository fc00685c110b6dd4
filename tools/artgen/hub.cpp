// Pictures of the hub: the counter bar, its icons and badges, the round feature buttons, and
// the panels of the sub-menu, settings, about box, rate prompt and login screen.
#include "art.h"

#include <cmath>
#include <string>

namespace art {

namespace {
constexpr double PI = 3.14159265358979;
const Rgb GOLD{1.00, 0.80, 0.22};
const Rgb RED{0.92, 0.20, 0.22};
const Rgb WHITE{1, 1, 1};
const Rgb INK{0.20, 0.12, 0.30};

void shaded(cairo_t* cr, double y0, double y1, Rgb c) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, lighten(c, 0.35).r, lighten(c, 0.35).g, lighten(c, 0.35).b);
    cairo_pattern_add_color_stop_rgb(p, 1, darken(c, 0.2).r, darken(c, 0.2).g, darken(c, 0.2).b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, darken(c, 0.55));
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void starIcon(cairo_t* cr, int w, int h) {
    // The star's point reaches further above its centre than its feet reach below, and the extra
    // pixel offsets part of that: in a 52 pixel icon it runs from about y 3 to y 46.
    starPath(cr, w / 2.0, h / 2.0 + 1, w * 0.46, w * 0.2);
    shaded(cr, 0, h, GOLD);
}

void boltIcon(cairo_t* cr, int w, int h) {
    cairo_move_to(cr, w * 0.58, h * 0.04);
    cairo_line_to(cr, w * 0.18, h * 0.56);
    cairo_line_to(cr, w * 0.46, h * 0.56);
    cairo_line_to(cr, w * 0.36, h * 0.96);
    cairo_line_to(cr, w * 0.84, h * 0.40);
    cairo_line_to(cr, w * 0.55, h * 0.40);
    cairo_close_path(cr);
    shaded(cr, 0, h, {0.35, 0.85, 0.35});
}

void coinIcon(cairo_t* cr, int w, int h) {
    cairo_arc(cr, w / 2.0, h / 2.0, w * 0.44, 0, 2 * PI);
    shaded(cr, 0, h, GOLD);
    cairo_arc(cr, w / 2.0, h / 2.0, w * 0.30, 0, 2 * PI);
    setColor(cr, darken(GOLD, 0.3), 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    starPath(cr, w / 2.0, h / 2.0 + 1, w * 0.2, w * 0.09);
    setColor(cr, lighten(GOLD, 0.6));
    cairo_fill(cr);
}

void diamondIcon(cairo_t* cr, int w, int h) {
    const Rgb blue{0.35, 0.75, 1.0};
    cairo_move_to(cr, w * 0.2, h * 0.34);
    cairo_line_to(cr, w * 0.34, h * 0.14);
    cairo_line_to(cr, w * 0.66, h * 0.14);
    cairo_line_to(cr, w * 0.8, h * 0.34);
    cairo_line_to(cr, w * 0.5, h * 0.88);
    cairo_close_path(cr);
    shaded(cr, 0, h, blue);
    // The facets reuse corners of the outline: one line joins the two side corners and two run
    // from the top edge to the bottom tip. They go into one path, so crossings are not painted
    // twice at 0.6 alpha.
    cairo_move_to(cr, w * 0.2, h * 0.34);
    cairo_line_to(cr, w * 0.8, h * 0.34);
    cairo_move_to(cr, w * 0.42, h * 0.14);
    cairo_line_to(cr, w * 0.5, h * 0.88);
    cairo_line_to(cr, w * 0.58, h * 0.14);
    setColor(cr, WHITE, 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// The dark pill that carries one counter.
void counterPill(cairo_t* cr, int w, int h) {
    roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2.0);
    setColor(cr, {0.08, 0.06, 0.20}, 0.78);
    cairo_fill_preserve(cr);
    setColor(cr, GOLD, 0.9);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void plusButton(cairo_t* cr, int w, int h) {
    cairo_arc(cr, w / 2.0, h / 2.0, w * 0.44, 0, 2 * PI);
    shaded(cr, 0, h, {0.30, 0.80, 0.30});
    // Cap and width are set after shaded, which would put the width back to 2.5. The round caps
    // add half the width at each end, so the bars reach from 0.21 to 0.79 of the picture.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, w * 0.14);
    setColor(cr, WHITE);
    cairo_move_to(cr, w * 0.28, h / 2.0);
    cairo_line_to(cr, w * 0.72, h / 2.0);
    cairo_move_to(cr, w / 2.0, h * 0.28);
    cairo_line_to(cr, w / 2.0, h * 0.72);
    cairo_stroke(cr);
}

void redTip(cairo_t* cr, int w, int h) {
    cairo_arc(cr, w / 2.0, h / 2.0, w * 0.42, 0, 2 * PI);
    shaded(cr, 0, h, RED);
    outlinedText(cr, "!", w / 2.0, h / 2.0, h * 0.62, WHITE, WHITE, darken(RED, 0.4), 1);
}

// A translucent band behind the counters.
void topBand(cairo_t* cr, int, int h) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.05, 0.03, 0.15, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.05, 0.03, 0.15, 0.0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// A round feature medallion with an emblem painted by `emblem` in a 0..1 box.
void medallion(cairo_t* cr, int w, int h, Rgb c, const std::function<void(cairo_t*, double)>& emblem) {
    // At 100 x 100 the radius is 45; the drop shadow, 3 lower, ends at 98 and the 4 wide gold ring
    // at 97, so both stay inside the picture.
    const double r = std::min(w, h) * 0.45;
    cairo_arc(cr, w / 2.0, h / 2.0 + 3, r, 0, 2 * PI);
    setColor(cr, darken(c, 0.6), 0.8);
    cairo_fill(cr);
    cairo_arc(cr, w / 2.0, h / 2.0, r, 0, 2 * PI);
    cairo_pattern_t* body = cairo_pattern_create_radial(w * 0.4, h * 0.3, r * 0.1, w / 2.0, h / 2.0, r);
    const Rgb hi = lighten(c, 0.45), lo = darken(c, 0.25);
    cairo_pattern_add_color_stop_rgb(body, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(body, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    setColor(cr, GOLD);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_save(cr);
    // The square for the emblem has a half diagonal of about 0.88 r, so its corners stay within
    // the disc. The emblem receives the side length, 56.25 for r = 45, and must multiply its 0..1
    // coordinates by it.
    const double box = r * 1.25;
    cairo_translate(cr, w / 2.0 - box / 2, h / 2.0 - box / 2);
    // The save and restore undo the shift and the emblem's line settings, but not its path, so an
    // emblem has to end with its path filled or stroked; a leftover would be joined to the gloss.
    emblem(cr, box);
    cairo_restore(cr);
    // Gloss.
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0 - r * 0.45);
    cairo_scale(cr, 1, 0.5);
    cairo_arc(cr, 0, 0, r * 0.7, 0, 2 * PI);
    cairo_restore(cr);
    setColor(cr, WHITE, 0.22);
    cairo_fill(cr);
}

std::function<void(cairo_t*, double)> glyph(const std::string& text, Rgb c = WHITE) {
    // The outline follows the text size at 6 percent, halved from 12 because cjkText doubles the
    // width it is given: a box of 56.25 gives text of about 34.9 and an outlineWidth of about 2.1.
    // Text and colour are captured by copy, so the painter can outlive the arguments.
    return [text, c](cairo_t* cr, double s) { cjkText(cr, text, s / 2, s / 2, s * 0.62, c, INK, s * 0.62 * 0.12 / 2); };
}

void emblemGift(cairo_t* cr, double s, Rgb box, Rgb ribbon) {
    cairo_rectangle(cr, s * 0.14, s * 0.4, s * 0.72, s * 0.5);
    shaded(cr, s * 0.4, s * 0.9, box);
    // The lid starts at 0.28 and ends at 0.44, overlapping the box below by 0.04, so no gap shows;
    // the ribbon then covers both, from 0.28 to 0.9.
    cairo_rectangle(cr, s * 0.08, s * 0.28, s * 0.84, s * 0.16);
    shaded(cr, s * 0.28, s * 0.44, lighten(box, 0.2));
    cairo_rectangle(cr, s * 0.44, s * 0.28, s * 0.12, s * 0.62);
    setColor(cr, ribbon);
    cairo_fill(cr);
    cairo_arc(cr, s * 0.38, s * 0.2, s * 0.1, 0, 2 * PI);
    cairo_arc(cr, s * 0.62, s * 0.2, s * 0.1, 0, 2 * PI);
    setColor(cr, ribbon);
    cairo_fill(cr);
}

void emblemWheel(cairo_t* cr, double s) {
    const Rgb colours[] = {RED, GOLD, {0.3, 0.7, 1.0}, {0.4, 0.85, 0.4}};
    for (int i = 0; i < 8; ++i) {
        // Starting at the centre makes the arc a wedge of 45 degrees. Four colours over eight
        // wedges give opposite wedges, such as 0 and 4, the same colour, and neighbours differ,
        // the last and first included.
        cairo_move_to(cr, s / 2, s / 2);
        cairo_arc(cr, s / 2, s / 2, s * 0.46, i * PI / 4, (i + 1) * PI / 4);
        cairo_close_path(cr);
        setColor(cr, colours[i % 4]);
        cairo_fill(cr);
    }
    cairo_arc(cr, s / 2, s / 2, s * 0.46, 0, 2 * PI);
    setColor(cr, INK);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_arc(cr, s / 2, s / 2, s * 0.1, 0, 2 * PI);
    setColor(cr, WHITE);
    cairo_fill(cr);
}

void emblemEnvelope(cairo_t* cr, double s) {
    cairo_rectangle(cr, s * 0.1, s * 0.25, s * 0.8, s * 0.52);
    shaded(cr, s * 0.25, s * 0.77, {0.98, 0.95, 0.88});
    cairo_move_to(cr, s * 0.1, s * 0.25);
    cairo_line_to(cr, s * 0.5, s * 0.55);
    cairo_line_to(cr, s * 0.9, s * 0.25);
    setColor(cr, INK);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void emblemGear(cairo_t* cr, double s) {
    for (int i = 0; i < 8; ++i) {
        // Each tooth is the same rectangle turned by i * 45 degrees around the centre. The restore
        // drops the transform but keeps the path, so the teeth pile up and are painted together
        // with the disc. They start 0.28 from the centre, inside the disc's 0.32, which leaves no
        // gap.
        cairo_save(cr);
        cairo_translate(cr, s / 2, s / 2);
        cairo_rotate(cr, i * PI / 4);
        cairo_rectangle(cr, -s * 0.08, -s * 0.48, s * 0.16, s * 0.2);
        cairo_restore(cr);
    }
    cairo_arc(cr, s / 2, s / 2, s * 0.32, 0, 2 * PI);
    shaded(cr, 0, s, {0.80, 0.82, 0.88});
    cairo_arc(cr, s / 2, s / 2, s * 0.12, 0, 2 * PI);
    setColor(cr, INK);
    cairo_fill(cr);
}

void emblemBag(cairo_t* cr, double s) {
    // With y pointing down, PI to 2 * PI is the upper half circle. The handle ends at 0.34, the
    // top of the body, whose outline is painted afterwards and covers the join.
    cairo_arc(cr, s / 2, s * 0.34, s * 0.16, PI, 2 * PI);
    setColor(cr, INK);
    cairo_set_line_width(cr, s * 0.06);
    cairo_stroke(cr);
    roundedRect(cr, s * 0.16, s * 0.34, s * 0.68, s * 0.56, s * 0.12);
    shaded(cr, s * 0.34, s * 0.9, {0.75, 0.45, 0.22});
    cairo_rectangle(cr, s * 0.4, s * 0.5, s * 0.2, s * 0.12);
    setColor(cr, GOLD);
    cairo_fill(cr);
}

void emblemFriends(cairo_t* cr, double s) {
    const Rgb a{0.45, 0.8, 1.0}, b{1.0, 0.65, 0.4};
    cairo_arc(cr, s * 0.34, s * 0.34, s * 0.14, 0, 2 * PI);
    shaded(cr, s * 0.2, s * 0.48, a);
    // The shoulders are an unclosed half circle: the fill closes it along the bottom, the outline
    // does not. The second figure sits 0.04 lower and is painted later, so it overlaps the first.
    cairo_arc(cr, s * 0.34, s * 0.86, s * 0.28, PI, 2 * PI);
    shaded(cr, s * 0.58, s * 0.86, a);
    cairo_arc(cr, s * 0.66, s * 0.38, s * 0.14, 0, 2 * PI);
    shaded(cr, s * 0.24, s * 0.52, b);
    cairo_arc(cr, s * 0.66, s * 0.9, s * 0.28, PI, 2 * PI);
    shaded(cr, s * 0.62, s * 0.9, b);
}

void emblemPin(cairo_t* cr, double s) {
    cairo_move_to(cr, s / 2, s * 0.95);
    // The arc sweeps 252 degrees over the top, from lower left to lower right. cairo draws the
    // line from the tip to its start, and closing the path adds the other side.
    cairo_arc(cr, s / 2, s * 0.38, s * 0.3, PI * 0.8, PI * 2.2);
    cairo_close_path(cr);
    shaded(cr, 0, s, RED);
    cairo_arc(cr, s / 2, s * 0.38, s * 0.12, 0, 2 * PI);
    setColor(cr, WHITE);
    cairo_fill(cr);
}

void emblemCup(cairo_t* cr, double s) {
    cairo_move_to(cr, s * 0.22, s * 0.12);
    cairo_line_to(cr, s * 0.78, s * 0.12);
    cairo_curve_to(cr, s * 0.78, s * 0.5, s * 0.62, s * 0.6, s * 0.5, s * 0.6);
    cairo_curve_to(cr, s * 0.38, s * 0.6, s * 0.22, s * 0.5, s * 0.22, s * 0.12);
    cairo_close_path(cr);
    shaded(cr, 0, s * 0.6, GOLD);
    cairo_rectangle(cr, s * 0.44, s * 0.6, s * 0.12, s * 0.18);
    cairo_rectangle(cr, s * 0.28, s * 0.78, s * 0.44, s * 0.1);
    shaded(cr, s * 0.6, s * 0.9, darken(GOLD, 0.1));
}

void emblemCard(cairo_t* cr, double s) {
    roundedRect(cr, s * 0.08, s * 0.22, s * 0.84, s * 0.56, s * 0.08);
    shaded(cr, s * 0.22, s * 0.78, {0.55, 0.35, 0.95});
    cairo_rectangle(cr, s * 0.08, s * 0.32, s * 0.84, s * 0.1);
    setColor(cr, INK, 0.7);
    cairo_fill(cr);
    outlinedText(cr, "30", s * 0.62, s * 0.6, s * 0.26, GOLD, lighten(GOLD, 0.4), INK, 1.5);
}

void emblemPalace(cairo_t* cr, double s) {
    // A small palace under a crescent: the twelve houses of the endless climb.
    cairo_move_to(cr, s * 0.12, s * 0.5);
    cairo_line_to(cr, s * 0.5, s * 0.18);
    cairo_line_to(cr, s * 0.88, s * 0.5);
    cairo_close_path(cr);
    shaded(cr, s * 0.18, s * 0.5, RED);
    cairo_rectangle(cr, s * 0.2, s * 0.5, s * 0.6, s * 0.38);
    shaded(cr, s * 0.5, s * 0.88, {0.95, 0.88, 0.7});
    cairo_rectangle(cr, s * 0.43, s * 0.64, s * 0.14, s * 0.24);
    setColor(cr, INK);
    cairo_fill(cr);
    // Written last so that it lies on the roof, which spans 0.18 to 0.5.
    outlinedText(cr, "12", s * 0.5, s * 0.4, s * 0.2, WHITE, WHITE, INK, 1.2);
}

void emblemCalendar(cairo_t* cr, double s) {
    roundedRect(cr, s * 0.12, s * 0.16, s * 0.76, s * 0.72, s * 0.08);
    shaded(cr, s * 0.16, s * 0.88, {0.98, 0.96, 0.92});
    cairo_rectangle(cr, s * 0.12, s * 0.16, s * 0.76, s * 0.2);
    setColor(cr, RED);
    cairo_fill(cr);
    // 0.62 is the middle of the page below the header, which runs from 0.36 to 0.88. The outline
    // uses the same 6 percent rule as glyph.
    cjkText(cr, "签", s * 0.5, s * 0.62, s * 0.36, RED, INK, s * 0.36 * 0.12 / 2);
}

void emblemChest(cairo_t* cr, double s) {
    roundedRect(cr, s * 0.1, s * 0.42, s * 0.8, s * 0.44, s * 0.06);
    shaded(cr, s * 0.42, s * 0.86, {0.7, 0.42, 0.2});
    cairo_move_to(cr, s * 0.1, s * 0.44);
    // The control points at 0.14 only pull the curve: it peaks at 0.25 * 0.44 + 0.75 * 0.14 =
    // 0.215. The lid ends 0.02 below the top of the body, and the clasp spans that seam.
    cairo_curve_to(cr, s * 0.1, s * 0.14, s * 0.9, s * 0.14, s * 0.9, s * 0.44);
    cairo_close_path(cr);
    shaded(cr, s * 0.18, s * 0.44, {0.82, 0.52, 0.26});
    cairo_rectangle(cr, s * 0.44, s * 0.38, s * 0.12, s * 0.18);
    setColor(cr, GOLD);
    cairo_fill(cr);
}

// One row of the button table in addHub; medallion calls `emblem` with the side length of the
// square it reserves.
struct feature {
    const char* file;
    Rgb colour;
    std::function<void(cairo_t*, double)> emblem;
};

// A wide panel strip for the sub-menu (nine-sliced by the layout).
void menuStrip(cairo_t* cr, int w, int h) {
    // On the 120 x 120 picture the corners end 29 pixels in (3 + 26), which leaves a 62 pixel
    // middle without curves to stretch.
    roundedRect(cr, 3, 3, w - 6, h - 6, 26);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.22, 0.16, 0.45, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.10, 0.07, 0.25, 0.95);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, GOLD);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// The red slash laid over a switched-off toggle.
void offMark(cairo_t* cr, int w, int h) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, w * 0.12);
    setColor(cr, WHITE);
    cairo_move_to(cr, w * 0.18, h * 0.82);
    cairo_line_to(cr, w * 0.82, h * 0.18);
    // The same line is stroked twice, so the path has to survive the first pass. At 80 pixels the
    // white is 9.6 wide and the red 5.6, leaving a white edge of 2 on each side.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, w * 0.07);
    setColor(cr, RED);
    cairo_stroke(cr);
}

void emblemNote(cairo_t* cr, double s) {
    cairo_arc(cr, s * 0.32, s * 0.74, s * 0.13, 0, 2 * PI);
    cairo_arc(cr, s * 0.72, s * 0.66, s * 0.13, 0, 2 * PI);
    setColor(cr, WHITE);
    cairo_fill(cr);
    cairo_set_line_width(cr, s * 0.07);
    cairo_move_to(cr, s * 0.42, s * 0.74);
    cairo_line_to(cr, s * 0.42, s * 0.2);
    cairo_line_to(cr, s * 0.82, s * 0.12);
    cairo_line_to(cr, s * 0.82, s * 0.66);
    cairo_stroke(cr);
}

void emblemSpeaker(cairo_t* cr, double s) {
    cairo_move_to(cr, s * 0.12, s * 0.38);
    cairo_line_to(cr, s * 0.3, s * 0.38);
    cairo_line_to(cr, s * 0.54, s * 0.16);
    cairo_line_to(cr, s * 0.54, s * 0.84);
    cairo_line_to(cr, s * 0.3, s * 0.62);
    cairo_line_to(cr, s * 0.12, s * 0.62);
    cairo_close_path(cr);
    setColor(cr, WHITE);
    cairo_fill(cr);
    cairo_set_line_width(cr, s * 0.06);
    for (double r : {0.16, 0.3}) {
        // Each wave is stroked before the next begins; in one path cairo would join the end of the
        // inner arc to the start of the outer one.
        cairo_arc(cr, s * 0.56, s * 0.5, s * r, -PI / 4, PI / 4);
        cairo_stroke(cr);
    }
}
}  // namespace

// Registers each hub picture under its path and size with the function that paints it. Painters
// take the size as arguments and largely work in fractions of it, while many insets and line
// widths are fixed, so resizing a picture also changes how heavy its outlines look.
void addHub(Catalog& c) {
    c.picture("images/ui/hub_top_band.png", 640, 130, topBand);
    c.picture("images/ui/hub_counter_pill.png", 140, 50, counterPill);
    c.picture("images/ui/hub_icon_star.png", 52, 52, starIcon);
    c.picture("images/ui/hub_icon_energy.png", 52, 52, boltIcon);
    c.picture("images/ui/hub_icon_gold.png", 52, 52, coinIcon);
    c.picture("images/ui/hub_icon_diamond.png", 52, 52, diamondIcon);
    c.picture("images/ui/hub_btn_plus.png", 40, 40, plusButton);
    c.picture("images/ui/hub_red_tip.png", 30, 30, redTip);
    c.picture("images/ui/hub_menu_strip.png", 120, 120, menuStrip);
    c.picture("images/ui/hub_off_mark.png", 80, 80, offMark);
    // The idle pulse: a soft golden ring that swells behind a counter.
    c.picture("images/ui/hub_pulse_ring.png", 120, 120, [](cairo_t* cr, int w, int h) {
        // Fully transparent at both radii, the gradient leaves the middle and the corners empty.
        // At 120 pixels the ring is strongest at 21.6 + 0.7 * 38.4, about 48 from the centre.
        cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h / 2.0, w * 0.18, w / 2.0, h / 2.0, w * 0.5);
        cairo_pattern_add_color_stop_rgba(p, 0, GOLD.r, GOLD.g, GOLD.b, 0.0);
        cairo_pattern_add_color_stop_rgba(p, 0.7, GOLD.r, GOLD.g, GOLD.b, 0.55);
        cairo_pattern_add_color_stop_rgba(p, 1, GOLD.r, GOLD.g, GOLD.b, 0.0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    });
    c.picture("images/ui/hub_caption_bg.png", 104, 28, [](cairo_t* cr, int w, int h) {
        roundedRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2.0);
        setColor(cr, {0.06, 0.04, 0.16}, 0.72);
        cairo_fill(cr);
    });

    const Rgb purple{0.55, 0.35, 0.90}, teal{0.15, 0.65, 0.70}, orange{0.95, 0.55, 0.15}, pink{0.95, 0.40, 0.65},
        blue{0.25, 0.50, 0.95}, green{0.25, 0.70, 0.35}, crimson{0.80, 0.18, 0.25};
    const feature features[] = {
        {"hub_btn_sign.png", crimson, emblemCalendar},
        {"hub_btn_case.png", orange, emblemChest},
        {"hub_btn_infinite.png", purple, emblemPalace},
        {"hub_btn_turntable.png", teal, emblemWheel},
        {"hub_btn_gift.png", pink, [](cairo_t* cr, double s) { emblemGift(cr, s, RED, GOLD); }},
        {"hub_btn_gift_2.png", blue, [](cairo_t* cr, double s) { emblemGift(cr, s, {0.3, 0.7, 1.0}, WHITE); }},
        {"hub_btn_sale.png", crimson, glyph("1元", GOLD)},
        {"hub_btn_invite.png", green, glyph("邀")},
        {"hub_btn_month_card.png", purple, emblemCard},
        {"hub_btn_setting.png", blue, emblemGear},
        {"hub_btn_pack.png", orange, emblemBag},
        {"hub_btn_qa.png", teal, glyph("?")},
        {"hub_btn_affiche.png", purple, [](cairo_t* cr, double s) {
             starPath(cr, s / 2, s / 2, s * 0.44, s * 0.2);
             shaded(cr, 0, s, GOLD);
         }},
        {"hub_btn_notice.png", orange, emblemSpeaker},
        {"hub_btn_7day.png", green, glyph("7", GOLD)},
        {"hub_btn_friend.png", blue, emblemFriends},
        {"hub_btn_mail.png", teal, emblemEnvelope},
        {"hub_btn_cd.png", crimson, emblemCup},
        {"hub_btn_station.png", green, emblemPin},
        {"hub_btn_promo.png", pink, glyph("荐")},
        {"hub_btn_sound.png", blue, emblemSpeaker},
        {"hub_btn_music.png", purple, emblemNote},
        {"hub_btn_push.png", orange, glyph("推")},
        {"hub_btn_about.png", teal, glyph("i")},
        {"hub_btn_exit.png", crimson, glyph("出")},
    };
    for (const feature& f : features) {
        // Copies go into the painter, so it keeps no reference to the table, which ends with this
        // function.
        const auto paint = f.emblem;
        const Rgb colour = f.colour;
        c.picture(std::string("images/ui/") + f.file, 100, 100,
                  [colour, paint](cairo_t* cr, int w, int h) { medallion(cr, w, h, colour, paint); });
    }
    // The my-position arrow, pointing up (the hub flips it for a level below the screen).
    c.picture("images/ui/hub_station_arrow.png", 44, 40, [](cairo_t* cr, int w, int h) {
        cairo_move_to(cr, w / 2.0, 2);
        cairo_line_to(cr, w - 3.0, h - 3.0);
        cairo_line_to(cr, 3, h - 3.0);
        cairo_close_path(cr);
        shaded(cr, 0, h, GOLD);
    });
    // The pressed look of a feature button: a soft dark disc laid over it.
    c.picture("images/ui/hub_btn_press.png", 100, 100, [](cairo_t* cr, int w, int h) {
        // 0.45 of the width matches medallion's radius, so the shade covers the face of a 100 x
        // 100 button.
        cairo_arc(cr, w / 2.0, h / 2.0, w * 0.45, 0, 2 * PI);
        setColor(cr, {0, 0, 0}, 0.3);
        cairo_fill(cr);
    });
}

}  // namespace art
