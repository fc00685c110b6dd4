// Pictures of the shared dialogs: the wait overlay's box and ring, the message dialog's title
// bar and close button.
#include "art.h"

#include <cmath>

namespace art {

namespace {
const Rgb WOOD{0.55, 0.32, 0.15};
const Rgb RED{0.90, 0.22, 0.20};
const Rgb GOLD{1.00, 0.78, 0.20};
constexpr double PI = 3.14159265358979;

// A dark, slightly see-through rounded box for texts over a veiled screen (nine-sliced).
void tipsBox(cairo_t* cr, int w, int h) {
    // The inset of 2 keeps the 3-wide outline inside the picture: the stroke reaches 1.5 past its
    // path, so half a unit stays free at the edge.
    roundedRect(cr, 2, 2, w - 4, h - 4, 22);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(fill, 0, 0.16, 0.12, 0.30, 0.92);
    cairo_pattern_add_color_stop_rgba(fill, 1, 0.07, 0.05, 0.16, 0.92);
    cairo_set_source(cr, fill);
    // The fill keeps the path because the outline below strokes it again. The context holds its
    // own reference to the gradient, so the destroy that follows merely gives up ours.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    setColor(cr, GOLD, 0.85);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// A ring of twelve dots fading round the circle; the overlay turns it.
void loadingRing(cairo_t* cr, int w, int h) {
    // On the 96 x 96 picture r is 34.56 and the largest dot has radius 8.64, so the ring reaches
    // 43.2 from the centre and fits in the 48 available.
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) * 0.36;
    for (int i = 0; i < 12; ++i) {
        const double a = i * PI / 6;
        // Dividing by 11, not 12, lets the last dot hit the end values: alpha runs from 0.15 to 1,
        // and at size 96 the dot radius runs from 4.8 to 8.64.
        const double alpha = 0.15 + 0.85 * (i / 11.0);
        const double dot = std::min(w, h) * (0.05 + 0.04 * i / 11.0);
        cairo_arc(cr, cx + r * std::cos(a), cy + r * std::sin(a), dot, 0, 2 * PI);
        setColor(cr, mix({1, 1, 1}, GOLD, i / 11.0), alpha);
        cairo_fill(cr);
    }
}

// A ribbon behind the dialog's title.
void titleBar(cairo_t* cr, int w, int h) {
    // A corner radius of half the path's height gives fully round ends: at height 72 the path is
    // 66 high and the radius 33.
    roundedRect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2.0);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(body, 0, 0.86, 0.45, 0.16);
    cairo_pattern_add_color_stop_rgb(body, 1, 0.62, 0.26, 0.08);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    setColor(cr, darken(WOOD, 0.35));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundedRect(cr, 10, 7, w - 20, h * 0.35, h * 0.17);
    setColor(cr, {1, 1, 1}, 0.22);
    cairo_fill(cr);
}

// A round red button with a white cross.
void closeButton(cairo_t* cr, int w, int h) {
    // The 3 held back leave room for the shadow disc, drawn two units lower: at 72 x 72, r is 33
    // and the shadow ends at 36 + 2 + 33 = 71.
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 3;
    cairo_arc(cr, cx, cy + 2, r, 0, 2 * PI);
    setColor(cr, darken(RED, 0.5));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r - 1, 0, 2 * PI);
    // The small inner circle sits up and left of the centre, which moves the highlight there.
    cairo_pattern_t* body = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.4, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(body, 0, 1.0, 0.55, 0.50);
    cairo_pattern_add_color_stop_rgb(body, 1, RED.r * 0.8, RED.g * 0.8, RED.b * 0.8);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    setColor(cr, {1, 1, 1});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const double arm = r * 0.42;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, r * 0.24);
    cairo_move_to(cr, cx - arm, cy - arm);
    cairo_line_to(cr, cx + arm, cy + arm);
    cairo_move_to(cr, cx + arm, cy - arm);
    cairo_line_to(cr, cx - arm, cy + arm);
    cairo_stroke(cr);
}
}  // namespace

void addWidgets(Catalog& c) {
    c.picture("images/ui/tips_box.png", 120, 120, [](cairo_t* cr, int w, int h) { tipsBox(cr, w, h); });
    c.picture("images/ui/loading_ring.png", 96, 96, [](cairo_t* cr, int w, int h) { loadingRing(cr, w, h); });
    c.picture("images/ui/window_title_bar.png", 440, 72, [](cairo_t* cr, int w, int h) { titleBar(cr, w, h); });
    c.picture("images/ui/btn_close.png", 72, 72, [](cairo_t* cr, int w, int h) { closeButton(cr, w, h); });
}

}  // namespace art
