// The level scene's backgrounds (one per star domain of 30 levels) and the help pictures the
// level rows name: each shows the new thing on a little board, as the player will meet it.
#include <cmath>
#include <string>
#include <vector>

#include "art.h"

namespace art {

namespace {

constexpr double PI = 3.14159265358979323846;

const Rgb COLOURS[5] = {{0.93, 0.16, 0.20}, {1.00, 0.78, 0.05}, {0.12, 0.46, 0.98}, {0.16, 0.76, 0.22}, {0.64, 0.24, 0.88}};

struct Domain {
    Rgb top, middle, bottom, glow;
};
// Night, dawn violet, sea teal, ember, aurora green, deep gold: one sky per 30 levels.
const Domain DOMAINS[6] = {
    {{0.04, 0.05, 0.18}, {0.12, 0.10, 0.34}, {0.30, 0.14, 0.42}, {0.55, 0.45, 0.95}},
    {{0.10, 0.04, 0.20}, {0.34, 0.12, 0.40}, {0.62, 0.30, 0.46}, {0.95, 0.55, 0.80}},
    {{0.02, 0.08, 0.16}, {0.04, 0.24, 0.34}, {0.10, 0.44, 0.46}, {0.40, 0.90, 0.90}},
    {{0.10, 0.03, 0.06}, {0.34, 0.08, 0.10}, {0.62, 0.26, 0.12}, {1.00, 0.60, 0.30}},
    {{0.02, 0.06, 0.10}, {0.05, 0.20, 0.22}, {0.10, 0.32, 0.20}, {0.40, 1.00, 0.60}},
    {{0.08, 0.06, 0.02}, {0.28, 0.20, 0.06}, {0.50, 0.36, 0.12}, {1.00, 0.85, 0.40}},
};

struct Lcg {
    unsigned s;
    double next() {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / double(1u << 24);
    }
};

void background(cairo_t* cr, int w, int h, int domain) {
    const Domain& d = DOMAINS[domain];
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(sky, 0, d.top.r, d.top.g, d.top.b);
    cairo_pattern_add_color_stop_rgb(sky, 0.55, d.middle.r, d.middle.g, d.middle.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, d.bottom.r, d.bottom.g, d.bottom.b);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    Lcg r{977u + 131u * static_cast<unsigned>(domain)};
    for (int i = 0; i < 8; ++i) {  // nebula glows
        double x = r.next() * w, y = r.next() * h * 0.8, rad = 90 + r.next() * 170;
        cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, rad);
        cairo_pattern_add_color_stop_rgba(g, 0, d.glow.r, d.glow.g, d.glow.b, 0.13);
        cairo_pattern_add_color_stop_rgba(g, 1, d.glow.r, d.glow.g, d.glow.b, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }
    for (int i = 0; i < 260; ++i) {  // stars
        double x = r.next() * w, y = r.next() * h * 0.85, rad = 0.5 + r.next() * r.next() * 2.4;
        cairo_arc(cr, x, y, rad, 0, 2 * PI);
        cairo_set_source_rgba(cr, 1, 1, 0.92, 0.3 + 0.65 * r.next());
        cairo_fill(cr);
    }
    // A faint constellation across the sky: a few bright stars joined by thin lines.
    std::vector<std::pair<double, double>> pts;
    double x = 80 + r.next() * 120, y = 120 + r.next() * 160;
    for (int i = 0; i < 6; ++i) {
        pts.push_back({x, y});
        x += 60 + r.next() * 70;
        y += (r.next() - 0.4) * 120;
    }
    cairo_set_line_width(cr, 1.2);
    setColor(cr, d.glow, 0.35);
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        cairo_move_to(cr, pts[i].first, pts[i].second);
        cairo_line_to(cr, pts[i + 1].first, pts[i + 1].second);
    }
    cairo_stroke(cr);
    for (auto [px, py] : pts) {
        cairo_pattern_t* g = cairo_pattern_create_radial(px, py, 0, px, py, 9);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.95);
        cairo_pattern_add_color_stop_rgba(g, 1, d.glow.r, d.glow.g, d.glow.b, 0);
        cairo_set_source(cr, g);
        cairo_arc(cr, px, py, 9, 0, 2 * PI);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // Rolling cloud banks at the bottom, behind the score pockets.
    for (int layer = 0; layer < 3; ++layer) {
        double base = h - 250 + layer * 70;
        cairo_move_to(cr, 0, h);
        cairo_line_to(cr, 0, base);
        for (int k = 0; k <= 8; ++k) {
            double cx = k * w / 8.0, cy = base - 25 - 25 * std::sin(k * 1.7 + layer + domain);
            cairo_curve_to(cr, cx - 30, cy, cx + 30, cy, cx + w / 16.0, base - 5);
        }
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        setColor(cr, lighten(d.bottom, 0.15 + 0.12 * layer), 0.35 + 0.15 * layer);
        cairo_fill(cr);
    }
}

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
        for (double k : {-0.45, 0.45}) {
            cairo_move_to(cr, x - r * 0.8, y + k * r);
            cairo_line_to(cr, x + r * 0.8, y + k * r);
        }
        cairo_stroke(cr);
    } else if (what == "wanderer") {
        ball(cr, x, y, r, COLOURS[3]);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        for (double sgn : {-1.0, 1.0}) {
            cairo_move_to(cr, x + sgn * r * 0.8, y - r * 0.1);
            cairo_curve_to(cr, x + sgn * r * 1.5, y - r * 0.9, x + sgn * r * 1.8, y - r * 0.2, x + sgn * r * 1.0, y + r * 0.2);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
    } else if (what == "eater") {
        ball(cr, x, y, r, {0.98, 0.55, 0.1});
        cairo_move_to(cr, x, y + r * 0.05);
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
    for (std::size_t i = 0; i < colours.size(); ++i)
        if (colours[i] >= 0) ball(cr, x + static_cast<double>(i) * 2 * r, y, r, COLOURS[colours[i]]);
}

void arrow(cairo_t* cr, double x0, double y0, double x1, double y1, bool dotted) {
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 3);
    double dash[] = {6, 6};
    if (dotted) cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    double a = std::atan2(y1 - y0, x1 - x0);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x1 - 14 * std::cos(a - 0.4), y1 - 14 * std::sin(a - 0.4));
    cairo_line_to(cr, x1 - 14 * std::cos(a + 0.4), y1 - 14 * std::sin(a + 0.4));
    cairo_close_path(cr);
    cairo_fill(cr);
}

void helpPicture(cairo_t* cr, int w, int h, const std::string& what) {
    roundedRect(cr, 2, 2, w - 4, h - 4, 22);
    cairo_pattern_t* bg = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(bg, 0, 0.12, 0.12, 0.36);
    cairo_pattern_add_color_stop_rgb(bg, 1, 0.28, 0.14, 0.44);
    cairo_set_source(cr, bg);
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
        row(cr, 78, top + 38, r, {2, 1, 1, 0, 0, 2, 2});
        shooter(1);
        arrow(cr, sx, sy - r, sx + 60, top + 60, true);
        label(cr, w - 70, h - 40, "3+", 34);
    } else if (what == "wall") {
        row(cr, 56, top, r, {0, 0, 2, 2, 3, 3, 1, 1});
        shooter(1);
        arrow(cr, sx, sy - r, w - 30, 130, true);
        arrow(cr, w - 30, 130, w - 90, top + 26, true);
    } else if (what == "fall") {
        row(cr, 56, top, r, {0, 0, 2, 2, 3, 3, 1, 1});
        ball(cr, 180, top + 38, r, COLOURS[3]);
        ball(cr, 200, 150, r, COLOURS[4]);
        ball(cr, 250, 185, r, COLOURS[0]);
        arrow(cr, 310, 120, 310, 200, false);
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
            for (int k = 0; k < 4; ++k) ball(cr, 90 + k * 70, 150 - (k % 2) * 30, 14, COLOURS[(k + 1) % 5]);
            label(cr, w / 2.0, 205, "+500", 30);
        }
    } else {
        // A kind shown in the middle of a little board, with its name-less picture large.
        row(cr, 56, top, r, {0, 2, 2, 3, 3, 1, 1, 4});
        double kx = w / 2.0, ky = 150;
        kind(cr, what, kx, ky, what == "boss" || what == "eagle" ? 26 : 34);
        shooter(what == "boss" ? 0 : 3);
        arrow(cr, sx - 8, sy - r, kx - 52, ky + 30, true);
        if (what == "boss") label(cr, kx + 120, ky + 10, "=", 40);
        if (what == "boss") ball(cr, kx + 160, ky, 18, COLOURS[0]);
    }
}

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

void addLevelArt(Catalog& c) {
    // The scene asks for "sence_0N.jpg"; the file holds PNG data, which the picture loader
    // recognises by its content.
    for (int d = 0; d < 6; ++d) {
        c.picture("images/maps/sence_0" + std::to_string(d + 1) + ".jpg", 640, 1136,
                  [d](cairo_t* cr, int w, int h) { background(cr, w, h, d); });
    }
    for (const Help& hp : HELP) {
        std::string what = hp.what;
        c.picture("images/help_img/help_" + std::to_string(hp.n) + ".png", 400, 260,
                  [what](cairo_t* cr, int w, int h) { helpPicture(cr, w, h, what); });
    }
}

}  // namespace art
