/*
 * Paints the cover scene as one picture and the loading caption's letters as a sheet of separate
 * frames. Both use the same gold and brown, so title and caption match. The bubbles come from the
 * same helpers as the board's bubble sheet, at the same 58 pixel size.
 */
#include "art.h"

#include <cmath>

namespace art {

namespace {
const Rgb SIGN_COLORS[4] = {{0.93, 0.16, 0.20}, {1.00, 0.78, 0.05}, {0.12, 0.46, 0.98}, {0.16, 0.76, 0.22}};
const Rgb GOLD_TOP{1.0, 0.95, 0.62}, GOLD_BOTTOM{1.0, 0.60, 0.08}, BROWN{0.36, 0.14, 0.02};
}  // namespace

// The cover scene: a night sky with the twelve signs as bubbles around the title, and the
// letters of its LOADING... caption as one sheet.
void addCover(Catalog& c) {
    c.picture("images/cover/cover.png", 640, 1136, [](cairo_t* cr, int w, int h) {
        nightSky(cr, w, h, 12);
        const double cx = w / 2.0, cy = h * 0.42, ring = 230;
        for (int i = 0; i < 12; ++i) {
            // Sign 0 sits at the top and the rest follow clockwise, 30 degrees apart; i = 3 gives
            // angle 0, the right side.
            const double a = -M_PI / 2 + i * M_PI / 6;
            cairo_save(cr);
            // Moves the origin to the bubble's top left corner, 29 being half of 58. Without the
            // save and restore the shifts would add up.
            cairo_translate(cr, cx + ring * std::cos(a) - 29, cy + ring * std::sin(a) - 29);
            bubbleBody(cr, 58, SIGN_COLORS[i % 4]);
            bubbleShine(cr, 58);
            cairo_restore(cr);
        }
        outlinedText(cr, "ZODIAC", cx, cy - 40, 84, GOLD_TOP, GOLD_BOTTOM, BROWN, 5);
        outlinedText(cr, "BUBBLES", cx, cy + 60, 84, GOLD_TOP, GOLD_BOTTOM, BROWN, 5);
    });

    std::vector<Frame> letters;
    for (const char* letter : {"l", "o", "a", "d", "i", "n", "g"}) {
        // Turns the lower case letter into its capital for drawing, while the frame name keeps the
        // lower case one.
        std::string upper(1, static_cast<char>(*letter - 'a' + 'A'));
        letters.push_back({std::string("txt_loading_") + letter + ".png", 44, 56, [upper](cairo_t* cr, int w, int h) {
                               outlinedText(cr, upper, w / 2.0, h / 2.0, 44, GOLD_TOP, GOLD_BOTTOM, BROWN, 3);
                           }});
    }
    letters.push_back({"txt_loading_dot.png", 44, 56, [](cairo_t* cr, int w, int h) {
                           cairo_arc(cr, w / 2.0, h * 0.7, 6, 0, 2 * M_PI);
                           setColor(cr, GOLD_BOTTOM);
                           cairo_fill_preserve(cr);
                           cairo_set_line_width(cr, 2);
                           setColor(cr, BROWN);
                           cairo_stroke(cr);
                       }});
    c.sheet("images/cover/loading_letters", std::move(letters));
}

}  // namespace art
