// The endless mode's popups: the weekly gift boxes, the podium steps of the weekly ranking, the
// cleared-palace stamp, the done mark of the last stage-total award and the rank-swap arrow.
#include "art.h"

#include <cmath>
#include <fmt/format.h>
#include <string>

namespace art {

namespace {

const Rgb WHITE{1, 1, 1}, GOLD{1.0, 0.80, 0.16}, RED{0.86, 0.16, 0.18}, GREEN{0.20, 0.70, 0.30};

Painter centred(std::function<void(cairo_t*, int, int)> draw) {
    return [draw = std::move(draw)](cairo_t* cr, int w, int h) {
        cairo_translate(cr, w / 2.0, h / 2.0);
        draw(cr, w, h);
    };
}

// A gift box: body, lid, ribbon and bow; `body` and `ribbon` give the rank's colours.
void giftBox(cairo_t* cr, Rgb body, Rgb ribbon, double s) {
    roundedRect(cr, -42 * s, -44 * s, 84 * s, 62 * s, 6 * s);
    shade(cr, body, 3);
    roundedRect(cr, -48 * s, 10 * s, 96 * s, 24 * s, 6 * s);
    shade(cr, lighten(body, 0.15), 3);
    cairo_rectangle(cr, -9 * s, -44 * s, 18 * s, 78 * s);
    shade(cr, ribbon, 2);
    for (int side : {-1, 1}) {
        ellipse(cr, side * 20 * s, 44 * s, 20 * s, 11 * s);
        shade(cr, ribbon, 2.5);
    }
    ellipse(cr, 0, 40 * s, 9 * s, 9 * s);
    shade(cr, lighten(ribbon, 0.2), 2);
    shine(cr, -22 * s, -6 * s, 10 * s, 18 * s, 0.35);
}

// A round stamp with a double ring and a caption, tilted like one pressed by hand.
void stampMark(cairo_t* cr, double r, Rgb ink, const std::string& caption, double textSize) {
    cairo_rotate(cr, -0.26);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    setColor(cr, WHITE, 0.55);
    cairo_fill_preserve(cr);
    stroke(cr, ink, r * 0.12);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r * 0.78, 0, 2 * M_PI);
    stroke(cr, ink, r * 0.04);
    for (int i = 0; i < 2; ++i) star(cr, (i ? 1 : -1) * r * 0.55, -r * 0.42, r * 0.12, ink);
    cjkText(cr, caption, 0, 0, textSize, ink, WHITE, 2);
}

}  // namespace

void addEndless(Catalog& c) {
    struct box {
        int n;
        Rgb body, ribbon;
        double scale;
    };
    // gift_box4 is rank 1's (the biggest), gift_box3 rank 2's, gift_box2 rank 3's.
    for (const box& b : {box{4, {0.92, 0.22, 0.30}, GOLD, 1.15}, box{3, {0.30, 0.56, 0.96}, {0.96, 0.96, 1.0}, 1.05},
                         box{2, {0.30, 0.76, 0.42}, {1.0, 0.62, 0.20}, 0.95}})
        c.picture(fmt::format("images/ui/gift_box{}.png", b.n), 130, 130, centred([b](cairo_t* cr, int, int) {
                      cairo_scale(cr, 1, -1);  // drawn with y up like the layouts
                      cairo_translate(cr, 0, 6);
                      giftBox(cr, b.body, b.ribbon, b.scale);
                  }));
    const Rgb steps[3] = {GOLD, {0.80, 0.82, 0.88}, {0.85, 0.55, 0.30}};
    for (int rank = 1; rank <= 3; ++rank)
        c.picture(fmt::format("images/ui/podium_{}.png", rank), 160, 70, [rank, steps](cairo_t* cr, int w, int h) {
            roundedRect(cr, 6, 8, w - 12, h - 14, 10);
            shade(cr, steps[rank - 1], 3);
            shine(cr, w * 0.3, h * 0.35, w * 0.2, h * 0.12, 0.4);
        });
    c.picture("images/ui/star12_stamp.png", 110, 110, centred([](cairo_t* cr, int, int) {
                  stampMark(cr, 48, RED, "已通关", 24);
              }));
    c.picture("images/ui/star12_icon_done.png", 110, 110, centred([](cairo_t* cr, int, int) {
                  stampMark(cr, 48, GREEN, "已领取", 24);
              }));
    c.picture("images/ui/swap_arrow.png", 110, 70, centred([](cairo_t* cr, int, int) {
                  cairo_new_path(cr);
                  cairo_move_to(cr, -48, -14);
                  cairo_line_to(cr, 10, -14);
                  cairo_line_to(cr, 10, -30);
                  cairo_line_to(cr, 50, 0);
                  cairo_line_to(cr, 10, 30);
                  cairo_line_to(cr, 10, 14);
                  cairo_line_to(cr, -48, 14);
                  cairo_close_path(cr);
                  shade(cr, {1.0, 0.55, 0.15}, 3);
              }));
}

}  // namespace art
