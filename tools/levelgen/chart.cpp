/*
 * Draws the calibration curve as a PNG with two stacked panels that share one level axis: win
 * rates above, shots below. drawCurve first finds the scales from the points, then the axes helper
 * draws each panel's grid before its data, so the data lies on top. Drawing goes through a single
 * cairo context whose colour, font, dash and line width persist between calls, so the order of the
 * calls matters.
 */
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "calibrate.h"

namespace levelgen {

namespace {

struct Rgb {
    double r, g, b;
};
// Indexed by CurvePoint::type; the legend names at the end of drawCurve use the same order and
// must change with it.
constexpr Rgb kTypeColour[4] = {{0.25, 0.55, 0.95}, {0.95, 0.65, 0.2}, {0.3, 0.8, 0.4}, {0.85, 0.3, 0.35}};

// Takes y as the baseline and uses the font face and colour set on the context, changing just the
// size. For right alignment the text's advance width is subtracted, so x becomes its right end.
void text(cairo_t* cr, double x, double y, const std::string& s, double size, bool right = false) {
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_move_to(cr, right ? x - e.x_advance : x, y);
    cairo_show_text(cr, s.c_str());
}

}  // namespace

bool drawCurve(const std::vector<CurvePoint>& points, const std::string& pngPath) {
    const int W = 1400, H = 850;
    const double left = 80, right = W - 40, panelH = 300;
    const double top1 = 70, top2 = top1 + panelH + 110;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
    cairo_t* cr = cairo_create(s);
    // A new image starts out black, so the white ground is painted before anything else.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
    text(cr, left, 36, "The bot on the 180 levels: win rate within the level's shots, and shots", 22);

    // The starting values keep both scales usable for an empty list: one level and ten shots.
    int maxLevel = 1;
    double maxShots = 10;
    for (const auto& p : points) {
        maxLevel = std::max(maxLevel, p.level);
        maxShots = std::max({maxShots, p.medianShots, static_cast<double>(p.initStepNum)});
    }
    // Rounds up to a full ten, 47 to 50, so the highest bar stays inside the panel.
    maxShots = std::ceil(maxShots / 10) * 10;
    // Puts level 1 on the left edge and the highest level on the right. The inner max avoids a
    // division by zero when level 1 is the sole level.
    auto X = [&](double level) { return left + (right - left) * (level - 1) / std::max(1, maxLevel - 1); };

    auto axes = [&](double top, double maxV, double stepV, const char* unit, const char* title) {
        cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        // The tolerance keeps the top grid line if the running sum ends slightly above maxV.
        for (double v = 0; v <= maxV + 1e-9; v += stepV) {
            double y = top + panelH - panelH * v / maxV;
            cairo_set_source_rgb(cr, 0.88, 0.88, 0.9);
            cairo_set_line_width(cr, 1);
            cairo_move_to(cr, left, y);
            cairo_line_to(cr, right, y);
            cairo_stroke(cr);
            cairo_set_source_rgb(cr, 0.3, 0.3, 0.35);
            char b[32];
            std::snprintf(b, sizeof b, "%g%s", v, unit);
            text(cr, left - 8, y + 5, b, 13, true);
        }
        // Steps by 9 once and by 10 after that, which labels 1, 10, 20, 30 and so on.
        for (int l = 1; l <= maxLevel; l += (l == 1 ? 9 : 10)) {
            double x = X(l);
            cairo_set_source_rgb(cr, 0.3, 0.3, 0.35);
            text(cr, x - 8, top + panelH + 20, std::to_string(l), 12);
        }
        cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        text(cr, left, top - 12, title, 16);
    };

    axes(top1, 100, 20, "%", "Win rate of the bot within the level's shots (dashed: the 60 % floor)");
    cairo_set_source_rgb(cr, 0.8, 0.2, 0.2);
    double dash[] = {6, 4};
    cairo_set_dash(cr, dash, 2, 0);
    // Screen y grows downward, so a rate of 60 % lies 40 % of the height below the panel's top.
    cairo_move_to(cr, left, top1 + panelH * 0.4);
    cairo_line_to(cr, right, top1 + panelH * 0.4);
    cairo_stroke(cr);
    // Back to solid lines; otherwise the curve that follows would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_source_rgb(cr, 0.55, 0.55, 0.6);
    cairo_set_line_width(cr, 1.2);
    for (std::size_t i = 0; i < points.size(); ++i) {
        double x = X(points[i].level), y = top1 + panelH * (1 - points[i].winRate);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
    for (const auto& p : points) {
        // The mask keeps the index within the four colours for any type value.
        Rgb c = kTypeColour[p.type & 3];
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        cairo_arc(cr, X(p.level), top1 + panelH * (1 - p.winRate), 4, 0, 2 * M_PI);
        cairo_fill(cr);
    }

    // Wider steps above 60 keep the labels apart. With a maximum of 70 the lines stand at 0, 20,
    // 40 and 60, and the top edge gets none.
    axes(top2, maxShots, maxShots > 60 ? 20 : 10, "", "Shots: the level's shots (bars) and the median shots of the bot's wins (dots)");
    for (const auto& p : points) {
        Rgb c = kTypeColour[p.type & 3];
        // With 180 levels a place is about 7.1 pixels wide and a bar fills 70 % of it, about 5;
        // the minimum of 2 keeps bars visible on longer maps.
        double x = X(p.level), w = std::max(2.0, (right - left) / std::max(1, maxLevel) * 0.7);
        double h = panelH * p.initStepNum / maxShots;
        cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.35);
        cairo_rectangle(cr, x - w / 2, top2 + panelH - h, w, h);
        cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.2);
    for (const auto& p : points) {
        cairo_arc(cr, X(p.level), top2 + panelH * (1 - p.medianShots / maxShots), 2.6, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // Legend: the goal types.
    const char* names[4] = {"top line", "animals", "wheel", "bosses"};
    double lx = left;
    cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    for (int t = 0; t < 4; ++t) {
        Rgb c = kTypeColour[t];
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        cairo_arc(cr, lx + 6, H - 22, 6, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
        text(cr, lx + 18, H - 17, names[t], 14);
        lx += 130;
    }
    text(cr, right, H - 17, "level", 14, true);
    cairo_destroy(cr);
    // The surface has its own reference and outlives the context, so it can be written here and
    // must be released after that.
    bool ok = cairo_surface_write_to_png(s, pngPath.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace levelgen
