// The older layout map: the cloud bank that drifts behind it (the game tints and mirrors it).
#include <cairo.h>

#include <cmath>

#include "art.h"

namespace art {

namespace {
constexpr double PI = 3.14159265358979323846;

// Overlapping soft puffs, brightest along their tops, fading out at the edges.
void cloudBank(cairo_t* cr, int w, int h) {
    struct puff {
        double x, y, r;
    };
    const puff puffs[] = {{0.16, 0.42, 0.15}, {0.30, 0.55, 0.2}, {0.47, 0.62, 0.24}, {0.64, 0.56, 0.2},
                          {0.80, 0.45, 0.15}, {0.38, 0.36, 0.16}, {0.58, 0.38, 0.17}, {0.90, 0.36, 0.09},
                          {0.07, 0.34, 0.08}};
    for (const puff& p : puffs) {
        const double cx = p.x * w, cy = p.y * h, r = p.r * w;
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy + r * 0.25, r * 0.1, cx, cy, r);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.95);
        cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 1, 1, 0.7);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_set_source(cr, g);
        cairo_arc(cr, cx, cy, r, 0, 2 * PI);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}
}  // namespace

void addOldMap(Catalog& c) { c.picture("images/map/bg_cloud1.png", 256, 128, cloudBank); }

}  // namespace art
