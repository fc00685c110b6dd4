/*
 * Draws levels as a grid of small boards, six to a row, and saves the sheet as one PNG. Each board
 * gets a title line, then its bubbles through one disc helper: fixed colours first, random bubbles
 * in grey, and special kinds last with a bright ring. Later discs paint over earlier ones, so the
 * order of the loops decides what stays visible. Nothing reaches the disk until every board is
 * drawn.
 */
#include "preview.h"

#include <cairo.h>

#include <cmath>

#include "app/board/bubble.h"

namespace levelgen {

namespace ids = board::bubbleIdTable;

namespace {

struct Rgb {
    double r, g, b;
};
constexpr Rgb kColours[5] = {{0.9, 0.2, 0.2}, {0.95, 0.8, 0.15}, {0.2, 0.45, 0.95}, {0.25, 0.75, 0.3}, {0.65, 0.3, 0.85}};

// An id without a case here comes out white, so a new kind still shows on the sheet.
Rgb kindColour(int id) {
    switch (id) {
        case ids::LIGHTNING: return {1, 1, 0.6};
        case ids::BOMB: return {0.15, 0.15, 0.15};
        case ids::INERT: return {0.55, 0.55, 0.6};
        case ids::MYSTERY: return {0.85, 0.85, 0.9};
        case ids::MONSTER: return {0.5, 0.1, 0.5};
        case ids::EATER: return {0.9, 0.5, 0.1};
        case ids::BLOCKER: return {0.4, 0.25, 0.1};
        case ids::WANDERER: return {0.3, 0.9, 0.9};
        case ids::CHICK: return {1, 0.9, 0.5};
        case ids::DOG: return {0.8, 0.6, 0.4};
        case ids::EAGLE: return {0.6, 0.4, 0.2};
        case ids::BOSS: return {0.3, 0.05, 0.05};
        default: return {1, 1, 1};
    }
}

}  // namespace

bool drawPreview(const std::vector<const GeneratedLevel*>& levels, const std::string& pngPath) {
    const double R = 7;
    const int cellW = 180, cellH = 210, perRow = 6;
    // Rounds up: 13 levels give 18 / 6 = 3 rows. An empty list gives 0, which the surface height
    // raises to one blank row.
    int rows = static_cast<int>((levels.size() + perRow - 1) / perRow);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cellW * perRow, cellH * std::max(rows, 1));
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.08, 0.1, 0.2);
    cairo_paint(cr);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const GeneratedLevel& g = *levels[i];
        // The offsets leave a left margin and room above for the title: index 7 is column 1, row
        // 1, so its board starts at (190, 234).
        double ox = static_cast<double>(i % perRow) * cellW + 10, oy = static_cast<double>(i / perRow) * cellH + 24;
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 12);
        cairo_move_to(cr, ox, oy - 8);
        // Indexed by the numeric value of LevelType, so the labels must stay in the enum's order.
        const char* type[] = {"top", "animals", "wheel", "boss"};
        std::string title = std::to_string(g.plan.level) + " " + type[static_cast<int>(g.plan.type)] + " c" +
                            std::to_string(g.plan.colours) + " s" + std::to_string(g.values.initStepNum);
        cairo_show_text(cr, title.c_str());
        // Showing text leaves a current point behind; clearing it keeps the title out of the first
        // disc's path.
        cairo_new_path(cr);
        auto disc = [&](board::Cell c, Rgb col, bool ring) {
            // A cell's row runs across and its col runs down. Odd lines shift by one radius, and
            // lines sit R times the square root of 3 apart, which packs the discs hexagonally.
            double x = ox + R + c.row * 2 * R + (board::isOddLine(c.col) ? R : 0);
            double y = oy + R + c.col * R * 1.732;
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, R - 0.6, 0, 2 * M_PI);
            // Preserving the path lets the stroke below outline the same circle.
            cairo_set_source_rgb(cr, col.r, col.g, col.b);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, ring ? 1 : 0, ring ? 0.2 : 0, ring ? 0.6 : 0);
            cairo_set_line_width(cr, ring ? 2 : 0.6);
            cairo_stroke(cr);
        };
        for (int k = 0; k < 5; ++k)
            for (board::Cell c : g.layout.fixedList[static_cast<std::size_t>(k)]) disc(c, kColours[k], false);
        for (board::Cell c : g.layout.pureRandomList) disc(c, {0.7, 0.7, 0.7}, false);
        for (const auto& sp : g.layout.specialList) {
            for (board::Cell h : sp.cells) {
                // The other cells a piece covers are drawn before its head cell, so the head ends
                // up on top.
                for (board::Cell x : board::getshadowPos(h.row, h.col, sp.id)) disc(x, kindColour(sp.id), true);
                disc(h, kindColour(sp.id), true);
            }
        }
    }
    cairo_destroy(cr);
    // Must run before the surface is destroyed. Cairo keeps earlier errors in the surface, so a
    // failed creation also shows up here as false.
    bool ok = cairo_surface_write_to_png(s, pngPath.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace levelgen
