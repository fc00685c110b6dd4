/*
 * Registers the bubble sheet, the shared backgrounds and buttons, and the digit font with a
 * Catalog. An entry pairs a path and a pixel size with a function that paints it through cairo.
 * Bubble frames are gathered in a list and handed over as one sheet, while the interface pictures
 * go in one by one.
 */
#include "art.h"

namespace art {

namespace {
// The board's bubble radius is 29 design pixels, so a bubble frame is 58 across.
constexpr int BUBBLE_SIZE = 58;

const Rgb GREEN{0.22, 0.74, 0.20}, ORANGE{0.98, 0.55, 0.10}, BLUE{0.18, 0.52, 0.95}, RED{0.90, 0.22, 0.20};
}  // namespace

void addBubbles(Catalog& c) {
    std::vector<Frame> frames;
    for (int i = 0; i < 5; ++i) {
        const Rgb color = BUBBLE_COLORS[i];
        // The colour is captured by copy, since the variable ends with each loop pass while the
        // frame stays in the list.
        frames.push_back({std::to_string(i) + ".png", BUBBLE_SIZE, BUBBLE_SIZE,
                          [color](cairo_t* cr, int w, int) { bubbleBody(cr, w, color); }});
    }
    // The shine is a frame of its own, after the five colours 0 to 4.
    frames.push_back({"5.png", BUBBLE_SIZE, BUBBLE_SIZE, [](cairo_t* cr, int w, int) { bubbleShine(cr, w); }});
    c.sheet("images/ball/bubble_170", std::move(frames));
}

void addInterface(Catalog& c) {
    c.picture("images/ui/bg_main.png", 640, 1136, [](cairo_t* cr, int w, int h) { nightSky(cr, w, h, 170); });
    c.picture("images/ui/bg_panel.png", 120, 120, [](cairo_t* cr, int w, int h) { panel(cr, w, h); });

    c.picture("images/ui/btn_green.png", 240, 96, [](cairo_t* cr, int w, int h) { glossyButton(cr, w, h, GREEN, ""); });
    c.picture("images/ui/btn_orange.png", 240, 96, [](cairo_t* cr, int w, int h) { glossyButton(cr, w, h, ORANGE, ""); });
    c.picture("images/ui/btn_blue.png", 240, 96, [](cairo_t* cr, int w, int h) { glossyButton(cr, w, h, BLUE, ""); });
    c.picture("images/ui/btn_red.png", 240, 96, [](cairo_t* cr, int w, int h) { glossyButton(cr, w, h, RED, ""); });
    c.picture("images/cover/btn_green_start.png", 280, 104,
              [](cairo_t* cr, int w, int h) { glossyButton(cr, w, h, GREEN, "START"); });

    // Only the characters listed here get a glyph.
    c.bitmapFont("images/fonts/digits", "0123456789+-x/:%", 44, {1.0, 0.97, 0.70}, {1.0, 0.62, 0.05},
                 {0.42, 0.18, 0.02});
}

}  // namespace art
