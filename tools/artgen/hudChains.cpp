// Pictures of the level HUD's start and win chains: the star chart on the constellation wiki
// card and the endless run's start banner.
#include "art.h"

#include <cmath>
#include <string>

namespace art {

namespace {
constexpr double PI = 3.14159265358979;
const Rgb GOLD{1.00, 0.80, 0.25};
const Rgb PALE{1.00, 0.97, 0.85};
const Rgb DEEP{0.30, 0.12, 0.05};

// A star of the chart: a soft halo, a bright core and, for the brightest, four thin rays.
void chartStar(cairo_t* cr, double x, double y, double r, bool rays) {
    cairo_pattern_t* halo = cairo_pattern_create_radial(x, y, 0, x, y, r * 4);
    cairo_pattern_add_color_stop_rgba(halo, 0, 1, 0.95, 0.75, 0.55);
    cairo_pattern_add_color_stop_rgba(halo, 1, 1, 0.95, 0.75, 0);
    cairo_set_source(cr, halo);
    cairo_arc(cr, x, y, r * 4, 0, 2 * PI);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);
    if (rays) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, PALE, 0.7);
        cairo_set_line_width(cr, 1.2);
        cairo_move_to(cr, x - r * 3.5, y);
        cairo_line_to(cr, x + r * 3.5, y);
        cairo_move_to(cr, x, y - r * 3.5);
        cairo_line_to(cr, x, y + r * 3.5);
        cairo_stroke(cr);
    }
    cairo_arc(cr, x, y, r, 0, 2 * PI);
    setColor(cr, PALE);
    cairo_fill(cr);
}

// The wiki card's chart: a strip of night sky with the ecliptic and, on it, the Lion's stars
// (the sickle of its head and the triangle of its hind quarters) joined by gold lines.
void wikiSky(cairo_t* cr, int w, int h) {
    roundedRect(cr, 2, 2, w - 4, h - 4, 22);
    cairo_save(cr);
    cairo_clip(cr);
    nightSky(cr, w, h, 1054u);

    // The ecliptic, dotted, from low left to high right.
    cairo_set_line_width(cr, 2);
    const double dash[] = {2, 9};
    cairo_set_dash(cr, dash, 2, 0);
    setColor(cr, {0.75, 0.70, 1.0}, 0.55);
    cairo_move_to(cr, 0, h * 0.82);
    cairo_curve_to(cr, w * 0.35, h * 0.55, w * 0.65, h * 0.45, w, h * 0.20);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);

    struct P {
        double x, y, r;
    };
    // Regulus at the foot of the sickle, Denebola at the tail.
    const P s[] = {{0.24, 0.70, 4.2}, {0.22, 0.50, 2.6}, {0.28, 0.33, 3.2}, {0.36, 0.26, 2.4},
                   {0.41, 0.36, 2.2}, {0.55, 0.52, 2.8}, {0.74, 0.40, 3.4}, {0.80, 0.58, 3.6},
                   {0.56, 0.72, 2.6}};
    auto at = [&](int i) { return std::pair<double, double>{s[i].x * w, s[i].y * h}; };
    const int lines[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {0, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 0}, {5, 8}};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const auto& l : lines) {
        auto [x1, y1] = at(l[0]);
        auto [x2, y2] = at(l[1]);
        cairo_move_to(cr, x1, y1);
        cairo_line_to(cr, x2, y2);
    }
    setColor(cr, GOLD, 0.30);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    setColor(cr, GOLD, 0.85);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int i = 0; i < 9; ++i) {
        auto [x, y] = at(i);
        chartStar(cr, x, y, s[i].r, s[i].r > 3.3);
    }
    cairo_restore(cr);

    // A thin gold frame.
    roundedRect(cr, 2, 2, w - 4, h - 4, 22);
    setColor(cr, GOLD);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// The endless run's start: a ribbon with the mode's name over a large gold "GO!".
void infiniteGo(cairo_t* cr, int w, int h) {
    // A burst of light behind the letters, fading out before the picture's edges.
    const double cx = w / 2.0, cy = h * 0.58, reach = h * 0.42;
    auto fading = [&](double alpha) {
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, reach);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.92, 0.55, alpha);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.92, 0.55, 0);
        return p;
    };
    cairo_pattern_t* glow = fading(0.7);
    cairo_set_source(cr, glow);
    cairo_arc(cr, cx, cy, reach, 0, 2 * PI);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    for (int i = 0; i < 16; ++i) {
        const double a = i * PI / 8;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, reach, a - 0.08, a + 0.08);
        cairo_close_path(cr);
    }
    cairo_pattern_t* rays = fading(0.35);
    cairo_set_source(cr, rays);
    cairo_fill(cr);
    cairo_pattern_destroy(rays);

    // The ribbon.
    const double ry = h * 0.16, rh = h * 0.22, rx = w * 0.12;
    cairo_move_to(cr, rx, ry);
    cairo_line_to(cr, w - rx, ry);
    cairo_line_to(cr, w - rx + 26, ry + rh / 2);
    cairo_line_to(cr, w - rx, ry + rh);
    cairo_line_to(cr, rx, ry + rh);
    cairo_line_to(cr, rx - 26, ry + rh / 2);
    cairo_close_path(cr);
    cairo_pattern_t* band = cairo_pattern_create_linear(0, ry, 0, ry + rh);
    cairo_pattern_add_color_stop_rgb(band, 0, 0.55, 0.25, 0.85);
    cairo_pattern_add_color_stop_rgb(band, 1, 0.30, 0.10, 0.55);
    cairo_set_source(cr, band);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(band);
    setColor(cr, GOLD);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cjkText(cr, "十二宫 · 无尽挑战", w / 2.0, ry + rh / 2, rh * 0.56, PALE, {0.22, 0.06, 0.35}, 2.5);

    outlinedText(cr, "GO!", cx, cy + h * 0.08, h * 0.50, {1.0, 0.96, 0.55}, {1.0, 0.58, 0.10}, DEEP, 5);
}

}  // namespace

void addHudChains(Catalog& c) {
    c.picture("images/ui/wiki_sky.png", 460, 170, wikiSky);
    c.picture("images/ui/infinite_go.png", 520, 260, infiniteGo);
}

}  // namespace art
