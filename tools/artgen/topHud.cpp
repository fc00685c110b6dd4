// The level HUD's own pictures: the buy mark of an empty item button, the endless items'
// timer faces and glow, the step button, the warning light, the goal-reached panel with its
// skip button, and the palace badge and marker of the endless bar.
#include <cmath>

#include "art.h"

namespace art {
namespace {

constexpr double PI = 3.14159265358979323846;
const Rgb GOLD{1, 0.78, 0.2};
const Rgb WHITE{1, 1, 1};

void plusBadge(cairo_t* cr, int w, int h) {
    cairo_arc(cr, w / 2.0, h / 2.0, w / 2.0 - 2, 0, 2 * PI);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.55, 0.95, 0.35);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.1, 0.6, 0.15);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, WHITE);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, w / 2.0, h * 0.28);
    cairo_line_to(cr, w / 2.0, h * 0.72);
    cairo_move_to(cr, w * 0.28, h / 2.0);
    cairo_line_to(cr, w * 0.72, h / 2.0);
    cairo_stroke(cr);
}

/// The sweep over an endless item's face while its effect runs: a tinted disc with a bright rim.
void timerFace(cairo_t* cr, int w, Rgb tint) {
    const double c = w / 2.0;
    cairo_arc(cr, c, c, c - 3, 0, 2 * PI);
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 4, c, c, c);
    cairo_pattern_add_color_stop_rgba(g, 0, tint.r, tint.g, tint.b, 0.15);
    cairo_pattern_add_color_stop_rgba(g, 0.8, tint.r, tint.g, tint.b, 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.8);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void glow(cairo_t* cr, int w, int) {
    const double c = w / 2.0;
    cairo_arc(cr, c, c, c, 0, 2 * PI);
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, c);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.55, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Rays, so the glow reads as a burst even when small.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 12; ++i) {
        const double a = i * PI / 6;
        cairo_move_to(cr, c + std::cos(a) * c * 0.45, c + std::sin(a) * c * 0.45);
        cairo_line_to(cr, c + std::cos(a) * c * 0.92, c + std::sin(a) * c * 0.92);
    }
    setColor(cr, WHITE, 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void stepButton(cairo_t* cr, int w, int h) {
    cairo_arc(cr, w / 2.0, h / 2.0, w / 2.0 - 3, 0, 2 * PI);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.75, 0.3);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.9, 0.4, 0.05);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, WHITE);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    outlinedText(cr, "+5", w / 2.0, h / 2.0, 28, WHITE, {1, 0.95, 0.7}, {0.5, 0.2, 0}, 3);
}

void warningEdge(cairo_t* cr, int w, int h) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, h, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.1, 0.05, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.4, 1, 0.15, 0.1, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.2, 0.1, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void scorePanel(cairo_t* cr, int w, int h) {
    // A violet plaque with a gold frame and a ribbon across its top.
    roundedRect(cr, 8, 22, w - 16, h - 30, 28);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 22, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.42, 0.22, 0.68, 0.96);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.18, 0.07, 0.36, 0.96);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, GOLD);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    roundedRect(cr, 18, 32, w - 36, h - 50, 22);
    setColor(cr, {1, 0.9, 0.55}, 0.5);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Ribbon.
    roundedRect(cr, w * 0.12, 4, w * 0.76, 62, 18);
    g = cairo_pattern_create_linear(0, 4, 0, 66);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.55, 0.45);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.85, 0.15, 0.25);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, {0.55, 0.05, 0.15});
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // A few sparkles around the score.
    const double spots[4][3] = {{0.1, 0.55, 9}, {0.9, 0.5, 11}, {0.16, 0.86, 7}, {0.84, 0.84, 8}};
    for (const auto& s : spots) star(cr, w * s[0], h * s[1], s[2], {1, 0.92, 0.4});
}

// The caption is a label of the layout: the button picture carries no text.
void skipButton(cairo_t* cr, int w, int h) { glossyButton(cr, w, h, {0.3, 0.75, 0.35}, ""); }

void stageBadge(cairo_t* cr, int w, int h) {
    const double c = w / 2.0;
    cairo_arc(cr, c, h / 2.0, c - 2, 0, 2 * PI);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.85, 0.35, 0.95);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.4, 0.1, 0.6);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, GOLD);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void stageMarker(cairo_t* cr, int w, int h) {
    // A little pennant on a pole, standing on the bar's fill edge.
    cairo_move_to(cr, w / 2.0, h);
    cairo_line_to(cr, w / 2.0, 2);
    setColor(cr, {0.95, 0.95, 1});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, w / 2.0 + 1, 2);
    cairo_line_to(cr, w - 1, 9);
    cairo_line_to(cr, w / 2.0 + 1, 16);
    cairo_close_path(cr);
    setColor(cr, {1, 0.3, 0.35});
    cairo_fill(cr);
}

}  // namespace

void addTopHud(Catalog& c) {
    std::vector<Frame> f;
    f.push_back({"skill_buy.png", 34, 34, plusBadge});
    f.push_back({"magma_ball_f0_b.png", 72, 72, [](cairo_t* cr, int w, int) { timerFace(cr, w, {1, 0.45, 0.1}); }});
    f.push_back({"eidolon_f0_b.png", 72, 72, [](cairo_t* cr, int w, int) { timerFace(cr, w, {0.4, 0.75, 1}); }});
    f.push_back({"skill_glow.png", 110, 110, glow});
    f.push_back({"btn_step.png", 72, 72, stepButton});
    f.push_back({"warning_edge.png", 640, 150, warningEdge});
    f.push_back({"score_end_panel.png", 420, 230, scorePanel});
    f.push_back({"btn_skip.png", 180, 70, skipButton});
    f.push_back({"stage_badge.png", 44, 44, stageBadge});
    f.push_back({"stage_marker.png", 22, 30, stageMarker});
    c.sheet("images/ui/top_hud", std::move(f));
}

}  // namespace art
