// Pictures of the level's lower HUD that the map level scene does not draw: the endless mode's
// red line above the shooter, the red back of the shots counter for the last shots, and the
// little cloud where the zodiac pet stands (seen alone while the player has no sign yet).
#include "art.h"

#include <cmath>
#include <string>
#include <vector>

namespace art {

namespace {
constexpr double PI = 3.14159265358979;

/// A glowing red danger line across the board with warning marks along it.
void redLine(cairo_t* cr, int w, int h) {
    const double mid = h / 2.0;
    // Soft glow.
    cairo_pattern_t* glow = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.1, 0.1, 0);
    cairo_pattern_add_color_stop_rgba(glow, 0.5, 1, 0.15, 0.15, 0.45);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.1, 0.1, 0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    // Dashes.
    const double dash[] = {26, 12};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 8, mid);
    cairo_line_to(cr, w - 8, mid);
    strokeWith(cr, {1, 0.2, 0.2}, 5);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_move_to(cr, 8, mid);
    cairo_line_to(cr, w - 8, mid);
    strokeWith(cr, {1, 0.85, 0.8}, 1.2, 0.8);
    // Warning diamonds at both ends.
    for (double x : {22.0, w - 22.0}) {
        cairo_move_to(cr, x, mid - 10);
        cairo_line_to(cr, x + 10, mid);
        cairo_line_to(cr, x, mid + 10);
        cairo_line_to(cr, x - 10, mid);
        cairo_close_path(cr);
        verticalFill(cr, mid - 10, mid + 10, {1, 0.9, 0.3}, {1, 0.45, 0.1});
        strokeWith(cr, {0.55, 0.05, 0.05}, 2);
        cairo_move_to(cr, x, mid - 5);
        cairo_line_to(cr, x, mid + 1.5);
        strokeWith(cr, {0.4, 0.05, 0.05}, 2.2);
        cairo_arc(cr, x, mid + 4.5, 1.3, 0, 2 * PI);
        setColor(cr, {0.4, 0.05, 0.05});
        cairo_fill(cr);
    }
}

/// The shots counter's back for the last shots: a warm red pill.
void redCounter(cairo_t* cr, int w, int h) {
    roundedRect(cr, 2, 2, w - 4, h - 4, 18);
    verticalFill(cr, 0, h, {1, 0.93, 0.9}, {1, 0.7, 0.68}, 0.97);
    strokeWith(cr, {0.85, 0.1, 0.15}, 3.5);
    roundedRect(cr, 8, 6, w - 16, 12, 6);
    setColor(cr, {1, 1, 1}, 0.45);
    cairo_fill(cr);
}

/// A small cloud with a question mark: where the pet will stand once a sign is chosen.
void petPlace(cairo_t* cr, int w, int h) {
    const double base = h - 16;
    cairo_new_path(cr);
    cairo_arc(cr, w * 0.28, base, 16, PI * 0.5, PI * 1.5);
    cairo_arc(cr, w * 0.42, base - 14, 17, PI, PI * 1.85);
    cairo_arc(cr, w * 0.62, base - 12, 19, PI * 1.15, PI * 1.95);
    cairo_arc(cr, w * 0.76, base, 15, PI * 1.5, PI * 0.5);
    cairo_close_path(cr);
    verticalFill(cr, base - 32, base + 16, {1, 1, 1}, {0.8, 0.82, 0.98}, 0.92);
    strokeWith(cr, {0.45, 0.35, 0.7}, 2.5);
    outlinedText(cr, "?", w * 0.52, base - 34, 34, {1, 0.95, 0.6}, {1, 0.7, 0.2}, {0.4, 0.2, 0.5}, 3);
    for (int i = 0; i < 3; ++i) {
        const double a = -PI / 2 + (i - 1) * 0.9;
        star(cr, w * 0.52 + 34 * std::cos(a), base - 40 + 22 * std::sin(a), 5, {1, 0.9, 0.4});
    }
}

}  // namespace

void addBottomHud(Catalog& c) {
    std::vector<Frame> f;
    f.push_back({"red_line.png", 640, 28, redLine});
    f.push_back({"shoot_bubble_bg_red.png", 84, 56, redCounter});
    f.push_back({"pet_place.png", 96, 96, petPlace});
    c.sheet("images/ui/bottom_hud", std::move(f));
}

}  // namespace art
