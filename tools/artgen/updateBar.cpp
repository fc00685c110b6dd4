#include "art.h"

namespace art {

// The update scene's bar: a dark groove, a gold fill shown from the left, and a frame on top.
void addUpdateBar(Catalog& c) {
    c.picture("images/cover/update_bar_bg.png", 385, 41, [](cairo_t* cr, int w, int h) {
        roundedRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2.0);
        setColor(cr, {0.10, 0.06, 0.22}, 0.85);
        cairo_fill(cr);
    });
    c.picture("images/cover/update_bar.png", 365, 27, [](cairo_t* cr, int w, int h) {
        roundedRect(cr, 0, 0, w, h, h / 2.0);
        cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgb(fill, 0.0, 1.0, 0.93, 0.55);
        cairo_pattern_add_color_stop_rgb(fill, 0.5, 1.0, 0.72, 0.10);
        cairo_pattern_add_color_stop_rgb(fill, 1.0, 0.86, 0.45, 0.02);
        cairo_set_source(cr, fill);
        cairo_fill(cr);
        cairo_pattern_destroy(fill);
        // A soft shine along the top half.
        roundedRect(cr, 6, 3, w - 12, h / 2.0 - 3, h / 4.0);
        setColor(cr, {1, 1, 1}, 0.35);
        cairo_fill(cr);
    });
    c.picture("images/cover/update_bar_frame.png", 385, 41, [](cairo_t* cr, int w, int h) {
        roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2.0);
        cairo_set_line_width(cr, 3);
        setColor(cr, {1.0, 0.86, 0.45});
        cairo_stroke(cr);
    });
}

}  // namespace art
