// The quiz, the lucky wheel, the month card, the sign grid and card, the privilege popup and the
// diamond event: their own pictures (the panels, buttons and icons they share come from elsewhere).
#include <cmath>
#include <fmt/format.h>

#include "art.h"

namespace art {
namespace {

constexpr double PI = 3.14159265358979;
const Rgb CREAM{1.0, 0.96, 0.86};
const Rgb WOOD{0.62, 0.38, 0.16};
const Rgb GOLD{1.0, 0.80, 0.18};
const Rgb RED{0.90, 0.22, 0.20};
const Rgb GREEN{0.22, 0.72, 0.28};
const Rgb SKY{0.30, 0.62, 0.96};
const Rgb PURPLE{0.56, 0.30, 0.86};
const Rgb WHITE{1, 1, 1};
const Rgb INK{0.30, 0.18, 0.08};

// A rounded card with a soft vertical gradient and an edge.
void card(cairo_t* cr, double x, double y, double w, double h, double r, Rgb top, Rgb bottom, Rgb edge, double edgeWidth = 3) {
    // Half of the edge's width falls outside this rectangle, so callers inset it: an inset of 3
    // with an edge of 3 leaves 1.5 pixels before the picture's border.
    roundedRect(cr, x, y, w, h, r);
    verticalFill(cr, y, y + h, top, bottom);
    // Strokes the outline built above, so it relies on verticalFill leaving the path in place.
    strokeWith(cr, edge, edgeWidth);
}

// A cut gem around (cx, cy), where s is half its width. It reaches 0.8 s up but a full s down, so
// the given point lies a little above the middle of its height: s = 10 spans 8 up and 10 down.
void diamond(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s, cy - s * 0.35);
    cairo_line_to(cr, cx - s * 0.55, cy - s * 0.8);
    cairo_line_to(cr, cx + s * 0.55, cy - s * 0.8);
    cairo_line_to(cr, cx + s, cy - s * 0.35);
    cairo_line_to(cr, cx, cy + s);
    cairo_close_path(cr);
    shade(cr, {0.35, 0.85, 1.0}, 2.5);
    // The facets are two open lines over the filled body, the belt across and a V down to the tip.
    // They must come after the fill, which would cover them.
    cairo_move_to(cr, cx - s, cy - s * 0.35);
    cairo_line_to(cr, cx + s, cy - s * 0.35);
    cairo_move_to(cr, cx - s * 0.3, cy - s * 0.35);
    cairo_line_to(cr, cx, cy + s);
    cairo_line_to(cr, cx + s * 0.3, cy - s * 0.35);
    stroke(cr, {0.85, 0.97, 1.0}, 1.5);
}

// A corked round flask, painted from the cork down so that each later part overlaps the end of the
// one before. The cork and neck have fixed pixel sizes while the bottle scales with w and h, so a
// much smaller picture would look out of proportion.
void potion(cairo_t* cr, int w, int h, Rgb liquid) {
    const double cx = w / 2.0;
    // Neck and cork.
    roundedRect(cr, cx - 9, 6, 18, 12, 3);
    shade(cr, {0.65, 0.45, 0.25}, 2);
    roundedRect(cr, cx - 12, 16, 24, 14, 4);
    shade(cr, {0.86, 0.93, 0.98}, 2);
    // Round bottle with liquid.
    ellipse(cr, cx, h * 0.62, w * 0.36, h * 0.34);
    shade(cr, {0.86, 0.93, 0.98}, 3);
    // The clip keeps the liquid inside an ellipse slightly smaller than the glass, which leaves a
    // rim of glass around it. The restore below lifts the clip, so the highlight and star are not
    // cut by it.
    cairo_save(cr);
    ellipse(cr, cx, h * 0.62, w * 0.32, h * 0.30);
    cairo_clip(cr);
    // The flat top edge of this rectangle is the liquid's surface: at h = 96 it lies at y = 49.9,
    // and the clip trims the rest to the bottle's shape.
    cairo_rectangle(cr, 0, h * 0.52, w, h);
    shade(cr, liquid, 0);
    cairo_restore(cr);
    shine(cr, cx - w * 0.14, h * 0.52, 6, 10);
    star(cr, cx + 4, h * 0.72, 8, {1.0, 0.95, 0.6});
}

// A round badge with a white tick or cross. The radius comes from the width alone, so the picture
// should be square.
void mark(cairo_t* cr, int w, int h, bool yes) {
    const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 4;
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    shade(cr, yes ? GREEN : RED, 3);
    if (yes) {
        cairo_move_to(cr, cx - r * 0.5, cy);
        cairo_line_to(cr, cx - r * 0.1, cy + r * 0.42);
        cairo_line_to(cr, cx + r * 0.55, cy - r * 0.4);
    } else {
        cairo_move_to(cr, cx - r * 0.4, cy - r * 0.4);
        cairo_line_to(cr, cx + r * 0.4, cy + r * 0.4);
        // The second move_to starts a separate line, so one stroke paints both arms of the cross
        // without joining them.
        cairo_move_to(cr, cx + r * 0.4, cy - r * 0.4);
        cairo_line_to(cr, cx - r * 0.4, cy + r * 0.4);
    }
    // The line scales with the badge: at 64 pixels r is 28 and the stroke is about 6.7 wide.
    stroke(cr, WHITE, r * 0.24);
}

void quizPictures(Catalog& c) {
    c.picture("images/ui/qa_icon_yes.png", 64, 64, [](cairo_t* cr, int w, int h) { mark(cr, w, h, true); });
    c.picture("images/ui/qa_icon_no.png", 64, 64, [](cairo_t* cr, int w, int h) { mark(cr, w, h, false); });
    c.picture("images/ui/qa_icon_arrow.png", 26, 34, [](cairo_t* cr, int w, int h) {
        cairo_move_to(cr, 4, 4);
        cairo_line_to(cr, w - 4, h / 2.0);
        cairo_line_to(cr, 4, h - 4);
        cairo_close_path(cr);
        shade(cr, GOLD, 2);
    });
    // The second potion, the fire ball and the shortage banner are the sign-in screens' pictures.
    c.picture("images/ui/item_thew_1.png", 84, 96, [](cairo_t* cr, int w, int h) { potion(cr, w, h, {0.95, 0.25, 0.45}); });
    c.picture("images/ui/qa_award_bg.png", 120, 120, [](cairo_t* cr, int w, int h) {
        card(cr, 3, 3, w - 6, h - 6, 24, {0.48, 0.30, 0.62}, {0.32, 0.18, 0.46}, {0.96, 0.80, 0.42}, 3);
    });
    c.picture("images/ui/qa_question_bg.png", 120, 120, [](cairo_t* cr, int w, int h) {
        card(cr, 3, 3, w - 6, h - 6, 24, {1.0, 1.0, 0.97}, {0.98, 0.93, 0.82}, {0.80, 0.62, 0.38}, 3);
    });
    // Makes the painter for an answer row. The corner radius is half the card's height, which
    // gives fully round ends: 30 for a height of 66, 24 for 54. The colours are captured by copy
    // because the parameters are gone once the painter is returned.
    auto row = [](Rgb top, Rgb bottom, Rgb edge) {
        return [=](cairo_t* cr, int w, int h) { card(cr, 3, 3, w - 6, h - 6, (h - 6) / 2.0, top, bottom, edge, 3); };
    };
    c.picture("images/ui/qa_choice.png", 480, 66, row({1.0, 0.98, 0.90}, {0.98, 0.88, 0.66}, {0.78, 0.52, 0.24}));
    c.picture("images/ui/qa_choice_off.png", 480, 66, row({0.93, 0.92, 0.90}, {0.84, 0.82, 0.78}, {0.62, 0.58, 0.54}));
    c.picture("images/ui/qa_choice_small.png", 480, 54, row({0.98, 0.96, 0.92}, {0.92, 0.88, 0.80}, {0.70, 0.60, 0.46}));
    c.picture("images/ui/qa_letter.png", 50, 50, [](cairo_t* cr, int w, int h) {
        cairo_arc(cr, w / 2.0, h / 2.0, w / 2.0 - 3, 0, 2 * PI);
        shade(cr, {0.98, 0.56, 0.16}, 2.5);
    });
}

void wheelPictures(Catalog& c) {
    c.picture("images/ui/turntable_disc.png", 500, 500, [](cairo_t* cr, int w, int h) {
        const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 4;
        // Five colours go round twice, so segments opposite each other match and no two neighbours
        // do, not even the last and the first.
        const Rgb colours[] = {{1.0, 0.45, 0.42}, {1.0, 0.80, 0.30}, {0.45, 0.75, 1.0}, {0.55, 0.85, 0.45}, {0.78, 0.55, 1.0}};
        // Segment k is centred 36 x (k - 1) degrees clockwise from the top (y down here).
        for (int k = 0; k < 10; ++k) {
            // The loop's k starts at 0, which puts the first segment's middle at the top; k = 3 is
            // centred 108 degrees clockwise from there.
            const double mid = -PI / 2 + k * PI / 5;
            cairo_move_to(cr, cx, cy);
            // The arc starts from the current point at the centre, so cairo adds the first
            // straight side and close_path the second. Each slice reaches 18 degrees either side
            // of its middle, and ten of them fill the circle.
            cairo_arc(cr, cx, cy, r, mid - PI / 10, mid + PI / 10);
            cairo_close_path(cr);
            setColor(cr, colours[k % 5]);
            cairo_fill_preserve(cr);
            setColor(cr, WHITE, 0.9);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
        // A white haze laid over the finished segments, even within the inner fifth of the radius
        // and fading to nothing at the edge.
        cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, r * 0.2, cx, cy, r);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.35);
        cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0.0);
        cairo_arc(cr, cx, cy, r, 0, 2 * PI);
        cairo_set_source(cr, glow);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
    });
    // The rim's inner radius, 548 / 2 - 28 = 246, equals the disc's, 500 / 2 - 4. Change one size
    // and the other must follow, or a gap or an overlap appears when the two are centred together
    // at the same scale.
    c.picture("images/ui/turntable_rim.png", 548, 548, [](cairo_t* cr, int w, int h) {
        const double cx = w / 2.0, cy = h / 2.0;
        cairo_arc(cr, cx, cy, w / 2.0 - 4, 0, 2 * PI);
        // Running the inner circle backwards makes it a hole under cairo's default winding rule;
        // in the same direction the whole disc would be filled.
        cairo_arc_negative(cr, cx, cy, w / 2.0 - 28, 2 * PI, 0);
        shade(cr, {0.86, 0.45, 0.15}, 3);
        // Twenty lamps, 18 degrees apart, on the middle of the 24 pixel band. The even count lets
        // the two colours alternate all the way round.
        for (int i = 0; i < 20; ++i) {
            const double a = i * PI / 10;
            cairo_arc(cr, cx + std::cos(a) * (w / 2.0 - 16), cy + std::sin(a) * (w / 2.0 - 16), 6, 0, 2 * PI);
            setColor(cr, i % 2 ? Rgb{1.0, 0.95, 0.6} : WHITE);
            cairo_fill(cr);
        }
    });
    c.picture("images/ui/turntable_pointer.png", 70, 96, [](cairo_t* cr, int w, int h) {
        // Points down at the disc.
        cairo_move_to(cr, w / 2.0, h - 4);
        cairo_line_to(cr, 8, 30);
        // The arc begins where the line ended, at (8, 30), and passes over the top to the right
        // side; closing the path then draws the other edge to the tip.
        cairo_arc(cr, w / 2.0, 30, w / 2.0 - 8, PI, 2 * PI);
        cairo_close_path(cr);
        shade(cr, RED, 3);
        cairo_arc(cr, w / 2.0, 30, 10, 0, 2 * PI);
        shade(cr, GOLD, 2);
    });
    // Makes the painter for the draw button from its body colour. The caption's outline is a
    // darker shade of that colour, so the grey variant needs no other change.
    auto go = [](Rgb body) {
        return [=](cairo_t* cr, int w, int h) {
            const double cx = w / 2.0, cy = h / 2.0;
            cairo_arc(cr, cx, cy, w / 2.0 - 4, 0, 2 * PI);
            shade(cr, {0.98, 0.86, 0.40}, 3);
            // This smaller circle covers all but a 10 pixel gold ring of the one before.
            cairo_arc(cr, cx, cy, w / 2.0 - 14, 0, 2 * PI);
            shade(cr, body, 3);
            shine(cr, cx - 20, cy - 30, 26, 12, 0.4);
            outlinedText(cr, "抽奖", cx, cy - 10, 38, WHITE, {1.0, 0.95, 0.75}, darken(body, 0.5), 3, CJK_FACE);
            diamond(cr, cx - 22, cy + 34, 10);
        };
    };
    c.picture("images/ui/turntable_go.png", 150, 150, go({0.92, 0.26, 0.22}));
    c.picture("images/ui/turntable_go_off.png", 150, 150, go({0.55, 0.52, 0.50}));
    c.picture("images/ui/icon_diamond_small.png", 40, 40, [](cairo_t* cr, int w, int h) { diamond(cr, w / 2.0, h / 2.0, 16); });
}

void monthCardPictures(Catalog& c) {
    c.picture("images/ui/month_card_art.png", 380, 230, [](cairo_t* cr, int w, int h) {
        card(cr, 6, 6, w - 12, h - 12, 26, {0.50, 0.32, 0.86}, {0.26, 0.14, 0.56}, {1.0, 0.84, 0.36}, 5);
        for (int i = 0; i < 14; ++i) {
            // Multiples wrapped by fmod scatter the stars without a random source, so every run
            // gives the same picture. At w = 380 the x for i = 4 is 30 + (388 mod 320) = 98; the
            // wrap keeps the centres at least 30 pixels from the left and right sides.
            const double x = 30 + std::fmod(i * 97.0, w - 60), y = 24 + std::fmod(i * 53.0, h - 48);
            star(cr, x, y, 4 + i % 3 * 2, {1.0, 0.95, 0.7});
        }
        outlinedText(cr, "月卡", w / 2.0, 70, 60, WHITE, {1.0, 0.88, 0.4}, {0.3, 0.1, 0.4}, 4, CJK_FACE);
        diamond(cr, w / 2.0 - 70, 160, 30);
        outlinedText(cr, "每天120钻", w / 2.0 + 40, 160, 34, {1.0, 0.97, 0.8}, {1.0, 0.8, 0.3}, {0.3, 0.1, 0.4}, 3, CJK_FACE);
    });
    c.picture("images/ui/btn_grey.png", 240, 96, [](cairo_t* cr, int w, int h) { glossyButton(cr, w, h, {0.62, 0.60, 0.58}, ""); });
}

void signPictures(Catalog& c) {
    c.picture("images/ui/constell_slot.png", 160, 150, [](cairo_t* cr, int w, int h) {
        card(cr, 4, 4, w - 8, h - 8, 20, {1.0, 0.99, 0.95}, {0.96, 0.88, 0.72}, {0.80, 0.60, 0.34}, 3);
    });
    // One painter serves both stage sizes, since the sky, stars and floor are placed from w and h.
    auto stage = [](cairo_t* cr, int w, int h) {
        cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgb(sky, 0, 0.16, 0.14, 0.42);
        cairo_pattern_add_color_stop_rgb(sky, 1, 0.42, 0.30, 0.66);
        roundedRect(cr, 4, 4, w - 8, h - 8, 24);
        cairo_set_source(cr, sky);
        cairo_fill_preserve(cr);
        // Safe before the stroke, because the context holds its own reference to the pattern until
        // another source replaces it.
        cairo_pattern_destroy(sky);
        setColor(cr, {1.0, 0.84, 0.4});
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        for (int i = 0; i < 24; ++i) {
            // The 0.6 keeps the stars above the oval floor: at h = 260 their centres stay under y
            // = 172, while the oval is centred at 220.
            const double x = 20 + std::fmod(i * 71.0, w - 40), y = 16 + std::fmod(i * 37.0, h * 0.6);
            star(cr, x, y, 2 + i % 3, {1.0, 0.97, 0.8});
        }
        ellipse(cr, w / 2.0, h - 40, w * 0.42, 22);
        shade(cr, {0.86, 0.72, 0.96}, 2);
    };
    c.picture("images/ui/constell_stage.png", 440, 260, stage);
    c.picture("images/ui/constell_stage_wide.png", 520, 250, stage);
}

void partyPictures(Catalog& c) {
    c.picture("images/ui/campaign_banner.png", 520, 200, [](cairo_t* cr, int w, int h) {
        card(cr, 4, 4, w - 8, h - 8, 26, {0.98, 0.40, 0.52}, {0.62, 0.16, 0.44}, {1.0, 0.86, 0.4}, 5);
        // Each entry is x, y and size. The pairs mirror each other across a width of 520 (44 +
        // 476, 74 + 446, 130 + 390), so a new banner width needs new positions.
        const double spots[][3] = {{44, 46, 18}, {476, 46, 18}, {74, 150, 14}, {446, 150, 14}, {130, 34, 10}, {390, 34, 10}};
        for (const auto& d : spots) diamond(cr, d[0], d[1], d[2]);
        outlinedText(cr, "钻石狂欢", w / 2.0, h / 2.0 - 12, 64, WHITE, {1.0, 0.9, 0.5}, {0.45, 0.05, 0.25}, 4, CJK_FACE);
        outlinedText(cr, "消耗钻石 赢取大奖", w / 2.0, h / 2.0 + 50, 28, {1.0, 0.97, 0.85}, {1.0, 0.85, 0.5}, {0.45, 0.05, 0.25}, 2, CJK_FACE);
    });
    c.picture("images/ui/campaign_ov.png", 110, 60, [](cairo_t* cr, int w, int h) {
        card(cr, 3, 3, w - 6, h - 6, 14, {0.2, 0.6, 0.3}, {0.1, 0.4, 0.2}, WHITE, 2);
        outlinedText(cr, "专属", w / 2.0, h / 2.0, 28, WHITE, WHITE, {0.05, 0.2, 0.1}, 2, CJK_FACE);
    });
    c.picture("images/ui/campaign_row.png", 120, 80, [](cairo_t* cr, int w, int h) {
        card(cr, 3, 3, w - 6, h - 6, 18, {1.0, 0.99, 0.95}, {0.97, 0.90, 0.78}, {0.80, 0.62, 0.38}, 2.5);
    });
    // Same size, inset and corner radius as the plain row, so the two can be swapped without
    // shifting the layout.
    c.picture("images/ui/campaign_row_me.png", 120, 80, [](cairo_t* cr, int w, int h) {
        card(cr, 3, 3, w - 6, h - 6, 18, {1.0, 0.94, 0.70}, {0.99, 0.80, 0.42}, {0.86, 0.50, 0.16}, 3);
    });
    const Rgb medals[] = {GOLD, {0.80, 0.82, 0.86}, {0.86, 0.54, 0.28}};
    // Places count from 1 and the array from 0, hence i - 1. The painter copies its number and
    // colour, so it does not depend on the local array still existing when it runs.
    for (int i = 1; i <= 3; ++i)
        c.picture(fmt::format("images/ui/campaign_medal_{}.png", i), 60, 66, [i, m = medals[i - 1]](cairo_t* cr, int w, int h) {
            cairo_move_to(cr, w / 2.0 - 14, 4);
            cairo_line_to(cr, w / 2.0 - 4, 26);
            cairo_line_to(cr, w / 2.0 + 4, 26);
            cairo_line_to(cr, w / 2.0 + 14, 4);
            cairo_close_path(cr);
            shade(cr, i == 1 ? RED : i == 2 ? SKY : PURPLE, 2);
            // Drawn after the ribbon to hide its lower end: the disc's top is at y = 22 and the
            // ribbon reaches 26.
            cairo_arc(cr, w / 2.0, h - 24, 20, 0, 2 * PI);
            shade(cr, m, 2.5);
            outlinedText(cr, std::to_string(i), w / 2.0, h - 24, 24, WHITE, WHITE, darken(m, 0.5), 2, CJK_FACE);
        });
}

}  // namespace

// The one function here visible outside the file. The helpers share only the Catalog and the
// constants above, and none uses a picture made by another.
void addDailyEvents(Catalog& c) {
    quizPictures(c);
    wheelPictures(c);
    monthCardPictures(c);
    signPictures(c);
    partyPictures(c);
}

}  // namespace art
