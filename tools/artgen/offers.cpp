// The gift offers' tag pictures, the shop page's backdrop and rows, and the small continue and
// unlock windows' marks.
#include "art.h"

#include <cmath>
#include <string>

namespace art {

namespace {

const Rgb WHITE{1, 1, 1};

// Rays turning around the centre, fading outwards.
void sunburst(cairo_t* cr, double cx, double cy, double r, Rgb c) {
    cairo_save(cr);
    for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a, a + M_PI / 16);
        cairo_close_path(cr);
    }
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// A wrapped gift box with a bow, centred at (cx, cy), w wide.
void giftBox(cairo_t* cr, double cx, double cy, double w, Rgb box, Rgb ribbon) {
    const double h = w * 0.72, lid = w * 0.24;
    // Body and lid.
    roundedRect(cr, cx - w / 2, cy - h / 2 + lid * 0.6, w, h - lid * 0.6, w * 0.06);
    shade(cr, box, 4);
    roundedRect(cr, cx - w * 0.56, cy - h / 2, w * 1.12, lid, w * 0.05);
    shade(cr, lighten(box, 0.15), 4);
    // Ribbons.
    cairo_rectangle(cr, cx - w * 0.09, cy - h / 2, w * 0.18, h);
    setColor(cr, ribbon);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - w * 0.56, cy - h / 2 + lid * 0.3, w * 1.12, lid * 0.35);
    setColor(cr, darken(ribbon, 0.08));
    cairo_fill(cr);
    // The bow: two loops and a knot.
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, cx + side * w * 0.17, cy - h / 2 - w * 0.07);
        cairo_rotate(cr, side * 0.45);
        ellipse(cr, 0, 0, w * 0.19, w * 0.1);
        shade(cr, ribbon, 3);
        cairo_restore(cr);
    }
    blob(cr, cx, cy - h / 2 - w * 0.05, w * 0.08, w * 0.07, lighten(ribbon, 0.2), 3);
    shine(cr, cx - w * 0.3, cy - h * 0.05, w * 0.08, h * 0.22, 0.35);
}

struct tagLook {
    Rgb box, ribbon, glow;
    const char* badge;    // the round badge's text
    const char* caption;  // the banner's text
};

// A pack's tag: a glowing gift box, a banner with the pack's kind and a round badge. The iOS form
// carries a price-tag corner instead of the plain banner end.
void tag(cairo_t* cr, int w, int h, const tagLook& look, bool ios) {
    const double cx = w / 2.0, cy = h / 2.0;
    sunburst(cr, cx, cy - 10, w * 0.5, look.glow);
    giftBox(cr, cx, cy - 6, w * 0.52, look.box, look.ribbon);
    // Banner across the bottom.
    const double by = h * 0.76, bw = w * 0.78, bh = h * 0.16;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - bw / 2 - 18, by);
    cairo_line_to(cr, cx - bw / 2, by - bh / 2);
    cairo_line_to(cr, cx + bw / 2, by - bh / 2);
    cairo_line_to(cr, cx + bw / 2 + 18, by);
    cairo_line_to(cr, cx + bw / 2, by + bh / 2);
    cairo_line_to(cr, cx - bw / 2, by + bh / 2);
    cairo_close_path(cr);
    shade(cr, ios ? Rgb{0.85, 0.2, 0.35} : Rgb{0.9, 0.32, 0.12}, 3);
    cjkText(cr, look.caption, cx, by, bh * 0.62, WHITE, {0.45, 0.08, 0.05}, 2.5);
    // The badge, top right.
    const double rx = w * 0.78, ry = h * 0.2, r = w * 0.15;
    star(cr, rx, ry, r * 1.25, {1.0, 0.82, 0.1});
    cairo_new_path(cr);
    cairo_arc(cr, rx, ry, r * 0.86, 0, 2 * M_PI);
    shade(cr, {0.95, 0.18, 0.18}, 2);
    cjkText(cr, look.badge, rx, ry, r * 0.72, WHITE, {0.5, 0.05, 0.05}, 2);
    if (ios) {
        // A small price tag hanging from the banner.
        cairo_save(cr);
        cairo_translate(cr, w * 0.2, h * 0.2);
        cairo_rotate(cr, -0.35);
        roundedRect(cr, -w * 0.11, -h * 0.06, w * 0.22, h * 0.12, 6);
        shade(cr, {0.2, 0.7, 0.95}, 2);
        cjkText(cr, "特惠", 0, 0, h * 0.07, WHITE, {0.05, 0.25, 0.45}, 1.5);
        cairo_restore(cr);
    }
}

// The shop's full backdrop: a deep violet sky with soft stars.
void shopBackdrop(cairo_t* cr, int w, int h) {
    nightSky(cr, w, h, 77);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.35, 0.12, 0.45, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.08, 0.02, 0.2, 0.55);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// One row of the shop list: a cream card with a golden rim and a round icon well.
void shopRow(cairo_t* cr, int w, int h) {
    roundedRect(cr, 4, 4, w - 8, h - 8, 18);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.97, 0.88);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.96, 0.86, 0.68);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, {0.8, 0.55, 0.2});
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 70, h / 2.0, h * 0.38, 0, 2 * M_PI);
    setColor(cr, {0.55, 0.3, 0.6}, 0.25);
    cairo_fill(cr);
}

// A soft halo behind an offer's tag.
void halo(cairo_t* cr, int w, int h) { sunburst(cr, w / 2.0, h / 2.0, w / 2.0, {1.0, 0.9, 0.45}); }

// The unlock window's lock.
void bigLock(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0;
    cairo_new_path(cr);
    cairo_arc(cr, cx, h * 0.42, w * 0.26, M_PI, 2 * M_PI);
    cairo_set_line_width(cr, w * 0.1);
    setColor(cr, {0.55, 0.55, 0.62});
    cairo_stroke(cr);
    roundedRect(cr, w * 0.15, h * 0.42, w * 0.7, h * 0.5, 14);
    shade(cr, {0.98, 0.72, 0.16}, 4);
    blob(cr, cx, h * 0.62, w * 0.07, w * 0.07, {0.35, 0.2, 0.05}, 0);
    cairo_rectangle(cr, cx - w * 0.03, h * 0.62, w * 0.06, h * 0.16);
    setColor(cr, {0.35, 0.2, 0.05});
    cairo_fill(cr);
    star(cr, w * 0.82, h * 0.2, w * 0.12, {1.0, 0.85, 0.2});
}

}  // namespace

void addOffers(Catalog& c) {
    // Pack tags, numbered as the offers name them.
    const tagLook looks[7] = {
        {{0.92, 0.22, 0.3}, {1.0, 0.82, 0.2}, {1.0, 0.85, 0.5}, "5折", "新手礼包"},
        {{0.2, 0.5, 0.95}, {1.0, 0.86, 0.3}, {0.6, 0.85, 1.0}, "8折", "道具礼包"},
        {{0.98, 0.55, 0.12}, {0.95, 0.2, 0.25}, {1.0, 0.8, 0.4}, "超值", "冲关礼包"},
        {{0.62, 0.3, 0.9}, {0.3, 0.9, 0.8}, {0.85, 0.6, 1.0}, "8折", "周末礼包"},
        {{0.2, 0.75, 0.35}, {1.0, 0.4, 0.45}, {0.7, 1.0, 0.6}, "8折", "超值礼包"},
        {{0.95, 0.75, 0.1}, {0.9, 0.15, 0.2}, {1.0, 0.95, 0.5}, "5折", "限时礼包"},
        {{0.15, 0.7, 0.85}, {1.0, 0.95, 0.95}, {0.6, 0.95, 1.0}, "补给", "补给礼包"},
    };
    for (int n = 1; n <= 7; ++n) {
        const tagLook look = looks[n - 1];
        c.picture("images/ui/tag_special_" + std::to_string(n) + "_android.png", 340, 340,
                  [look](cairo_t* cr, int w, int h) { tag(cr, w, h, look, false); });
        if (n <= 4)
            c.picture("images/ui/tag_special_" + std::to_string(n) + "_ios.png", 340, 340,
                      [look](cairo_t* cr, int w, int h) { tag(cr, w, h, look, true); });
    }
    c.picture("images/ui/gift_halo.png", 360, 360, halo);
    c.picture("images/ui/shop_bg.png", 640, 1136, shopBackdrop);
    c.picture("images/ui/shop_row.png", 590, 130, shopRow);
    c.picture("images/ui/unlock_lock.png", 180, 180, bigLock);
}

}  // namespace art
