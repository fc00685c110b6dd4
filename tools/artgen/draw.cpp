/*
 * Paints gradients, outlines, text and whole pictures onto a cairo context supplied by the caller.
 * Path builders such as starPath, roundedRect and ellipse only append to the current path; a fill
 * or stroke step then paints it, and star and blob chain the two. cairo_fill and cairo_stroke
 * clear the path so that the next shape starts fresh, while the preserve variants keep it for an
 * outline. Each gradient is destroyed in the function that creates it, which works because the
 * context holds its own reference to its source.
 */
#include <algorithm>
#include <cmath>

#include "draw.h"

namespace art {

namespace {
constexpr double PI = 3.14159265358979323846;
}  // namespace

// Interpolates each component on its own: 0.2 towards 0.8 at t = 0.5 gives 0.5. t is not clamped,
// so a value outside 0..1 extrapolates and can leave the colour range.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb lighten(Rgb c, double t) { return mix(c, {1, 1, 1}, t); }
Rgb darken(Rgb c, double t) { return mix(c, {0, 0, 0}, t); }

void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

static void addStop(cairo_pattern_t* p, double at, Rgb c, double alpha = 1.0) {
    cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, alpha);
}

void verticalFill(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    addStop(p, 0, top, alpha);
    addStop(p, 1, bottom, alpha);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void strokeWith(cairo_t* cr, Rgb c, double width, double alpha) {
    setColor(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36 degrees apart, alternate between the radii, beginning at -90 degrees,
        // which is up because cairo's y axis points down by default. With outer = 10, corner 0 is
        // (cx, cy - 10) and corner 1 lies on the inner radius at -54 degrees.
        const double a = -PI / 2 + i * PI / 5, r = i % 2 ? inner : outer;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Caps the radius at half the shorter side so that neighbouring corners cannot overlap: a 136
    // x 46 box asked for radius 30 gets 23 and becomes a pill.
    radius = std::min({radius, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, PI / 2, PI);
    cairo_arc(cr, x + radius, y + radius, radius, PI, 3 * PI / 2);
    cairo_close_path(cr);
}

void bubbleBody(cairo_t* cr, double size, Rgb color) {
    const double c = size / 2;
    // The half pixel keeps the disc's edge inside the square: size 64 gives centre 32 and radius
    // 31.5.
    const double r = c - 0.5;
    // Lit a little from the upper left; most of the direction lives in the shine.
    cairo_pattern_t* body = cairo_pattern_create_radial(c - 0.2 * r, c - 0.25 * r, 0, c, c, r);
    addStop(body, 0.0, lighten(color, 0.55));
    addStop(body, 0.45, lighten(color, 0.1));
    addStop(body, 0.8, color);
    addStop(body, 0.94, darken(color, 0.3));
    addStop(body, 1.0, darken(color, 0.5));
    cairo_arc(cr, c, c, r, 0, 2 * PI);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);

    // A saturated inner glow near the bottom, as light passing through coloured glass.
    cairo_save(cr);
    // The glow's circle reaches 0.62 r + 0.55 r = 1.17 r below the centre, past the disc, so it is
    // clipped. cairo_clip also consumes the arc, and the restore below lifts the clip again.
    cairo_arc(cr, c, c, r - 1, 0, 2 * PI);
    cairo_clip(cr);
    cairo_pattern_t* glow = cairo_pattern_create_radial(c, c + 0.62 * r, 0, c, c + 0.62 * r, 0.55 * r);
    addStop(glow, 0.0, lighten(color, 0.45), 0.75);
    addStop(glow, 1.0, lighten(color, 0.45), 0.0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    cairo_restore(cr);

    cairo_arc(cr, c, c, r - 0.6, 0, 2 * PI);
    setColor(cr, darken(color, 0.6), 0.85);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void bubbleShine(cairo_t* cr, double size) {
    const double c = size / 2;
    const double r = c - 0.5;
    cairo_save(cr);
    cairo_arc(cr, c, c, r, 0, 2 * PI);
    cairo_clip(cr);

    // Shade on the side away from the light.
    cairo_pattern_t* shade = cairo_pattern_create_radial(c - 0.3 * r, c - 0.35 * r, 0.7 * r, c - 0.1 * r, c - 0.1 * r, 1.25 * r);
    addStop(shade, 0.0, {0, 0, 0}, 0.0);
    addStop(shade, 1.0, {0, 0, 0}, 0.35);
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);

    // Reflected light along the lower rim.
    cairo_pattern_t* rim = cairo_pattern_create_radial(c, c - 0.1 * r, 0.78 * r, c, c - 0.1 * r, 1.05 * r);
    addStop(rim, 0.0, {1, 1, 1}, 0.0);
    addStop(rim, 0.6, {1, 1, 1}, 0.22);
    addStop(rim, 1.0, {1, 1, 1}, 0.0);
    // Serves as a mask, where only alpha counts. It is 0 down to the centre line and reaches 1 at
    // 0.6 r below it, so the ring of light shows in the lower half alone.
    cairo_pattern_t* lower = cairo_pattern_create_linear(0, c, 0, c + 0.6 * r);
    addStop(lower, 0.0, {1, 1, 1}, 0.0);
    addStop(lower, 1.0, {1, 1, 1}, 1.0);
    cairo_set_source(cr, rim);
    cairo_mask(cr, lower);
    cairo_pattern_destroy(lower);
    cairo_pattern_destroy(rim);

    // The main gloss: a soft window reflection in the upper left.
    cairo_save(cr);
    // The ellipse is a unit circle under a moved, tilted and squashed coordinate system. The
    // restore comes before the fill so that the gradient below uses plain coordinates; the path
    // itself is not part of the saved state and stays.
    cairo_translate(cr, c - 0.3 * r, c - 0.46 * r);
    cairo_rotate(cr, -PI / 6);
    cairo_scale(cr, 0.5 * r, 0.3 * r);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, c - 0.8 * r, 0, c - 0.1 * r);
    addStop(gloss, 0.0, {1, 1, 1}, 0.95);
    addStop(gloss, 1.0, {1, 1, 1}, 0.12);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);

    // A sharp specular point.
    cairo_pattern_t* spec = cairo_pattern_create_radial(c + 0.28 * r, c - 0.6 * r, 0, c + 0.28 * r, c - 0.6 * r, 0.13 * r);
    addStop(spec, 0.0, {1, 1, 1}, 0.95);
    addStop(spec, 1.0, {1, 1, 1}, 0.0);
    cairo_set_source(cr, spec);
    cairo_paint(cr);
    cairo_pattern_destroy(spec);
    cairo_restore(cr);
}

void outlinedText(cairo_t* cr, const std::string& text, double x, double y, double size, Rgb top, Rgb bottom,
                  Rgb outline, double outlineWidth, const char* face) {
    cairo_save(cr);
    cairo_select_font_face(cr, face, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Centres the inked box rather than the advance width. The bearings are the offset from the
    // text origin to that box: with x = 50, width 20 and x_bearing 2, ox is 38 and the ink runs
    // from 40 to 60.
    const double ox = x - ext.width / 2 - ext.x_bearing;
    const double oy = y - ext.height / 2 - ext.y_bearing;
    cairo_move_to(cr, ox, oy);
    cairo_text_path(cr, text.c_str());
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Half of the stroke falls inside the letters and is covered by the fill that follows, so
    // twice the width leaves outlineWidth visible outside. Stroking after the fill would thin the
    // letters instead.
    cairo_set_line_width(cr, outlineWidth * 2);
    setColor(cr, outline);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, oy + ext.y_bearing, 0, oy + ext.y_bearing + ext.height);
    addStop(fill, 0.0, top);
    addStop(fill, 1.0, bottom);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    cairo_restore(cr);
}

void cjkText(cairo_t* cr, const std::string& text, double x, double y, double size, Rgb fill, Rgb outline,
             double outlineWidth) {
    cairo_save(cr);
    cairo_select_font_face(cr, CJK_FACE, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_move_to(cr, x - ext.width / 2 - ext.x_bearing, y - ext.height / 2 - ext.y_bearing);
    cairo_text_path(cr, text.c_str());
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (outlineWidth > 0) {
        cairo_set_line_width(cr, outlineWidth * 2);
        setColor(cr, outline);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

void glossyButton(cairo_t* cr, int w, int h, Rgb color, const std::string& caption) {
    const double pad = 3, shadow = 5;
    // The height gives up both margins and the drop edge: h = 61 leaves bh = 50, so the body
    // covers y 3 to 53 and the edge below it ends at 58.
    const double bw = w - 2 * pad, bh = h - 2 * pad - shadow;
    const double radius = bh / 2;
    // Drop edge: the button's darker side seen below it.
    roundedRect(cr, pad, pad + shadow, bw, bh, radius);
    setColor(cr, darken(color, 0.55));
    cairo_fill(cr);

    roundedRect(cr, pad, pad, bw, bh, radius);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, pad, 0, pad + bh);
    addStop(body, 0.0, lighten(color, 0.35));
    addStop(body, 0.5, color);
    addStop(body, 1.0, darken(color, 0.25));
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    setColor(cr, darken(color, 0.5));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);

    // Gloss on the upper half.
    roundedRect(cr, pad + radius * 0.45, pad + 4, bw - radius * 0.9, bh * 0.42, bh * 0.21);
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, pad + 4, 0, pad + 4 + bh * 0.42);
    addStop(gloss, 0.0, {1, 1, 1}, 0.6);
    addStop(gloss, 1.0, {1, 1, 1}, 0.08);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);

    if (!caption.empty())
        outlinedText(cr, caption, w / 2.0, pad + bh / 2 + 1, bh * 0.46, {1, 1, 1}, lighten(color, 0.8),
                     darken(color, 0.6), 2.5);
}

void panel(cairo_t* cr, int w, int h) {
    const Rgb wood{0.55, 0.32, 0.15};
    const double radius = 30;
    // The three outlines share their corner centres: inset 2 with radius 30, 10 with 22 and 4 with
    // 28 each add up to 32. Changing one inset without its radius makes the frame uneven at the
    // corners.
    roundedRect(cr, 2, 2, w - 4, h - 4, radius);
    cairo_pattern_t* frame = cairo_pattern_create_linear(0, 0, 0, h);
    addStop(frame, 0.0, lighten(wood, 0.25));
    addStop(frame, 1.0, darken(wood, 0.2));
    cairo_set_source(cr, frame);
    cairo_fill(cr);
    cairo_pattern_destroy(frame);

    roundedRect(cr, 10, 10, w - 20, h - 20, radius - 8);
    cairo_pattern_t* inner = cairo_pattern_create_linear(0, 10, 0, h - 10);
    addStop(inner, 0.0, {0.99, 0.95, 0.85});
    addStop(inner, 1.0, {0.94, 0.85, 0.68});
    cairo_set_source(cr, inner);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(inner);
    setColor(cr, darken(wood, 0.3), 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);

    roundedRect(cr, 4, 4, w - 8, h - 8, radius - 2);
    setColor(cr, {1, 1, 1}, 0.25);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void nightSky(cairo_t* cr, int w, int h, unsigned seed) {
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    addStop(sky, 0.0, {0.04, 0.05, 0.18});
    addStop(sky, 0.55, {0.13, 0.10, 0.33});
    addStop(sky, 1.0, {0.32, 0.14, 0.40});
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);

    // A fixed little generator so every build draws the same sky.
    unsigned state = seed;
    auto next = [&state] {
        // Unsigned arithmetic wraps, which keeps the state in range. The low 8 bits are dropped,
        // as they vary least in such a generator, and with a 32-bit unsigned the remaining 24
        // divided by 2^24 give a value in [0, 1). Seed 0 yields about 0.236 first.
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / double(1u << 24);
    };
    // Each glow takes three numbers and each star five from the same sequence, so adding a glow or
    // another call shifts every star drawn afterwards.
    for (int i = 0; i < 9; ++i) {  // soft glows
        const double x = next() * w, y = next() * h, r = 60 + next() * 140;
        cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, 0, x, y, r);
        addStop(glow, 0.0, {0.55, 0.45, 0.95}, 0.10);
        addStop(glow, 1.0, {0.55, 0.45, 0.95}, 0.0);
        cairo_set_source(cr, glow);
        cairo_paint(cr);
        cairo_pattern_destroy(glow);
    }
    for (int i = 0; i < 220; ++i) {  // stars
        const double x = next() * w, y = next() * h * 0.9;
        const double r = 0.5 + next() * next() * 2.2;
        cairo_arc(cr, x, y, r, 0, 2 * PI);
        cairo_set_source_rgba(cr, 1, 1, 0.9, 0.35 + 0.6 * next());
        cairo_fill(cr);
    }
}

// ---- shapes shared by the figures ----------------------------------------------------------

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // Starts a sub-path so no line runs in from an earlier point. The scaling ends before the
    // caller strokes, which keeps the line width even around the ellipse; rx and ry must not be 0,
    // since cairo rejects a scale that cannot be inverted.
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
}

// Fills the current path with a soft, lit-from-top-left shading and a darker outline.
void shade(cairo_t* cr, Rgb c, double outline) {
    double x1, y1, x2, y2;
    // Sizes the light from the path's own bounds, so the path must be complete by now. A 100 x 60
    // box at the origin gets its highlight at (35, 16.8) and a gradient radius of 75.
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    const double w = x2 - x1, h = y2 - y1;
    cairo_pattern_t* g =
        cairo_pattern_create_radial(x1 + w * 0.35, y1 + h * 0.28, 0, x1 + w * 0.45, y1 + h * 0.45, std::max(w, h) * 0.75);
    const Rgb hi = lighten(c, 0.45), lo = darken(c, 0.22);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 0.5, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, darken(c, 0.58));
    cairo_set_line_width(cr, outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void blob(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c, double outline) {
    ellipse(cr, cx, cy, rx, ry);
    shade(cr, c, outline);
}

void stroke(cairo_t* cr, Rgb c, double width) {
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// A thick line with an outline, for tails, stalks and arms.
void limb(cairo_t* cr, const std::function<void()>& path, Rgb c, double width) {
    // Called twice because stroke clears the path; it must therefore rebuild the same path each
    // time. The first pass, 5 wider, leaves a border of 2.5 on either side of the second.
    path();
    stroke(cr, darken(c, 0.58), width + 5);
    path();
    stroke(cr, c, width);
}

void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    ellipse(cr, cx, cy, rx, ry);
    setColor(cr, Rgb{1, 1, 1}, alpha);
    cairo_fill(cr);
}

void star(cairo_t* cr, double cx, double cy, double r, Rgb c) {
    starPath(cr, cx, cy, r, r * 0.45);
    shade(cr, c, 2);
}

}  // namespace art
