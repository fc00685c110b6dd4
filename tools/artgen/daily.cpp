// The daily features' pictures: the sign-in calendar's tiles, stamps, head marker and week
// chests; the seven-day rows and stamps; the free packs' titles; the time gift's notes; the
// item pictures these popups name by file; and the sheet "ui_common_1".
#include <cmath>
#include <string>

#include "art.h"

namespace art {

namespace {
constexpr double PI = 3.14159265358979;
const Rgb GOLD{1.00, 0.78, 0.18};
const Rgb WOOD{0.55, 0.32, 0.15};
const Rgb RED{0.90, 0.18, 0.20};
const Rgb WHITE{1, 1, 1};
const Rgb INK{0.25, 0.14, 0.08};

// A slot of the calendar: a cream card with a red ribbon band on top.
void slotTile(cairo_t* cr, int w, int h) {
    roundedRect(cr, 2, 2, w - 4, h - 4, 10);
    verticalFill(cr, 2, h - 2, {1.0, 0.98, 0.92}, {0.98, 0.86, 0.66});
    setColor(cr, {0.78, 0.52, 0.26});
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_save(cr);
    roundedRect(cr, 2, 2, w - 4, h - 4, 10);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, w, 22);
    verticalFill(cr, 0, 22, {1.0, 0.45, 0.40}, {0.85, 0.18, 0.20});
    cairo_new_path(cr);
    cairo_restore(cr);
}

// A round red stamp with a tick and the word for "signed".
void signedStamp(cairo_t* cr, int w, int h, const std::string& word, Rgb ink) {
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 3;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.25);
    cairo_arc(cr, 0, 0, r, 0, 2 * PI);
    setColor(cr, ink, 0.15);
    cairo_fill_preserve(cr);
    setColor(cr, ink, 0.9);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    cairo_arc(cr, 0, 0, r - 6, 0, 2 * PI);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cjkText(cr, word, 0, 0, r * 0.62, {ink.r, ink.g, ink.b}, WHITE, 0);
    cairo_restore(cr);
}

// The player's marker: a smiling blue bubble on a golden pin.
void headMarker(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0;
    cairo_move_to(cr, cx - 9, h * 0.62);
    cairo_line_to(cr, cx, h - 2);
    cairo_line_to(cr, cx + 9, h * 0.62);
    cairo_close_path(cr);
    shade(cr, GOLD, 2);
    cairo_save(cr);
    cairo_translate(cr, cx - w * 0.4, 2);
    bubbleBody(cr, w * 0.8, {0.25, 0.6, 1.0});
    bubbleShine(cr, w * 0.8);
    cairo_restore(cr);
    const double fy = 2 + w * 0.4;
    for (int s : {-1, 1}) {
        ellipse(cr, cx + s * 8, fy - 3, 3.2, 4.2);
        setColor(cr, INK);
        cairo_fill(cr);
    }
    cairo_arc(cr, cx, fy + 4, 8, 0.15 * PI, 0.85 * PI);
    stroke(cr, INK, 2.5);
    for (int s : {-1, 1}) {
        ellipse(cr, cx + s * 15, fy + 5, 4, 2.5);
        setColor(cr, {1.0, 0.5, 0.6}, 0.7);
        cairo_fill(cr);
    }
}

// A small treasure chest, the week's prize.
void chest(cairo_t* cr, int w, int h) {
    roundedRect(cr, 4, h * 0.42, w - 8, h * 0.54, 5);
    shade(cr, WOOD, 2.5);
    cairo_move_to(cr, 4, h * 0.46);
    cairo_curve_to(cr, 4, h * 0.05, w - 4, h * 0.05, w - 4, h * 0.46);
    cairo_close_path(cr);
    shade(cr, {0.7, 0.42, 0.2}, 2.5);
    cairo_rectangle(cr, w / 2.0 - 4, h * 0.12, 8, h * 0.84);
    shade(cr, GOLD, 1.5);
    cairo_rectangle(cr, 4, h * 0.42, w - 8, 5);
    shade(cr, GOLD, 1.5);
    roundedRect(cr, w / 2.0 - 7, h * 0.46, 14, 13, 3);
    shade(cr, {1.0, 0.9, 0.4}, 1.5);
}

// A golden title text on nothing, for the free packs' title pictures.
void titleText(cairo_t* cr, int w, int h, const std::string& text, Rgb fill, Rgb outline) {
    cjkText(cr, text, w / 2.0 + 2, h / 2.0 + 3, h * 0.62, {0, 0, 0}, {0, 0, 0}, 0);
    cjkText(cr, text, w / 2.0, h / 2.0, h * 0.62, fill, outline, 4);
}

// A ribbon banner with a text, used for notes that float over a popup.
void noteBanner(cairo_t* cr, int w, int h, const std::string& text) {
    roundedRect(cr, 3, 3, w - 6, h - 6, h / 2.0 - 3);
    verticalFill(cr, 3, h - 3, {0.98, 0.42, 0.36}, {0.72, 0.10, 0.14});
    setColor(cr, {1.0, 0.85, 0.5});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cjkText(cr, text, w / 2.0, h / 2.0, h * 0.42, WHITE, {0.45, 0.05, 0.05}, 3);
}

// A row card of the seven-day list.
void rowCard(cairo_t* cr, int w, int h) {
    roundedRect(cr, 3, 3, w - 6, h - 6, 18);
    verticalFill(cr, 3, h - 3, {1.0, 0.97, 0.88}, {0.98, 0.88, 0.70});
    setColor(cr, {0.80, 0.55, 0.28});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// The day badge of a seven-day row: a rosette with a ribbon.
void dayBadge(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h * 0.42, r = w * 0.42;
    for (int s : {-1, 1}) {
        cairo_move_to(cr, cx + s * 8, cy + r * 0.5);
        cairo_line_to(cr, cx + s * 26, h - 4);
        cairo_line_to(cr, cx + s * 14, h - 12);
        cairo_line_to(cr, cx + s * 4, h - 2);
        cairo_close_path(cr);
        shade(cr, RED, 2);
    }
    for (int k = 0; k < 16; ++k) {
        const double a = k * PI / 8;
        const double rr = k % 2 ? r : r * 0.9;
        if (k == 0) cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        else cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    shade(cr, GOLD, 2.5);
    cairo_arc(cr, cx, cy, r * 0.7, 0, 2 * PI);
    shade(cr, {1.0, 0.6, 0.2}, 2);
}

// The glow behind a claimable day.
void glow(cairo_t* cr, int w, int h) {
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h / 2.0, 2, w / 2.0, h / 2.0, w / 2.0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1.0, 0.95, 0.5, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 1.0, 0.8, 0.2, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, 1.0, 0.7, 0.1, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// A four-pointed sparkle.
void sparkle(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 2;
    cairo_move_to(cr, cx, cy - r);
    for (int k = 1; k <= 8; ++k) {
        const double a = -PI / 2 + k * PI / 4;
        const double rr = k % 2 ? r * 0.22 : r;
        cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    setColor(cr, {1.0, 1.0, 0.85});
    cairo_fill_preserve(cr);
    setColor(cr, GOLD);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Three diamonds in a heap.
void diamondHeap(cairo_t* cr, int w, int h) {
    const Rgb cyan{0.30, 0.85, 0.98};
    const double s = w * 0.55;
    const double spots[3][2] = {{0.02, 0.38}, {0.43, 0.38}, {0.22, 0.05}};
    for (const auto& p : spots) {
        cairo_save(cr);
        cairo_translate(cr, w * p[0], h * p[1]);
        diamondPicture(cr, static_cast<int>(s), static_cast<int>(s), cyan);
        cairo_restore(cr);
    }
}

// A gift pile for the limited offer's item area.
void giftPile(cairo_t* cr, int w, int h) {
    const Rgb boxes[3] = {{0.3, 0.6, 0.95}, {0.95, 0.3, 0.35}, {0.45, 0.8, 0.35}};
    const double spots[3][3] = {{0.05, 0.35, 0.5}, {0.45, 0.3, 0.5}, {0.25, 0.02, 0.52}};
    for (int k = 0; k < 3; ++k) {
        const double x = w * spots[k][0], y = h * spots[k][1], s = w * spots[k][2];
        roundedRect(cr, x, y + s * 0.25, s, s * 0.7, 6);
        shade(cr, boxes[k], 2.5);
        roundedRect(cr, x - 4, y + s * 0.12, s + 8, s * 0.2, 4);
        shade(cr, lighten(boxes[k], 0.2), 2);
        cairo_rectangle(cr, x + s / 2 - 6, y + s * 0.12, 12, s * 0.83);
        shade(cr, GOLD, 1.5);
        for (int sd : {-1, 1}) {
            ellipse(cr, x + s / 2 + sd * 12, y + s * 0.06, 12, 8);
            shade(cr, GOLD, 1.5);
        }
    }
}

}  // namespace

void addDaily(Catalog& c) {
    // Sign-in calendar.
    c.picture("images/ui/sign_slot.png", 70, 96, slotTile);
    c.picture("images/ui/sign_slot_hit.png", 70, 96, [](cairo_t*, int, int) {});
    c.picture("images/ui/sign_done.png", 64, 64, [](cairo_t* cr, int w, int h) { signedStamp(cr, w, h, "已签", RED); });
    c.picture("images/ui/sign_head.png", 64, 80, headMarker);
    c.picture("images/ui/sign_box.png", 56, 48, chest);

    // Seven-day gift.
    c.picture("images/ui/seven_row_bg.png", 120, 120, rowCard);
    c.picture("images/ui/seven_day_badge.png", 90, 110, dayBadge);
    c.picture("images/ui/seven_glow.png", 160, 160, glow);
    c.picture("images/ui/seven_sparkle.png", 40, 40, sparkle);
    c.picture("images/ui/seven_stamp_over.png", 110, 110,
              [](cairo_t* cr, int w, int h) { signedStamp(cr, w, h, "已领取", RED); });
    c.picture("images/ui/seven_stamp_out.png", 110, 110,
              [](cairo_t* cr, int w, int h) { signedStamp(cr, w, h, "已错过", {0.45, 0.45, 0.5}); });

    // Free packs and the time gift: titles, notes and the items they name by file.
    c.picture("images/ui/text_duanwu.png", 320, 72,
              [](cairo_t* cr, int w, int h) { titleText(cr, w, h, "端午礼包", {1.0, 0.9, 0.4}, {0.1, 0.4, 0.15}); });
    c.picture("images/ui/text_title_gift.png", 320, 72,
              [](cairo_t* cr, int w, int h) { titleText(cr, w, h, "补偿礼包", {1.0, 0.9, 0.4}, {0.55, 0.15, 0.05}); });
    c.picture("images/ui/text_no_diamond.png", 320, 90, [](cairo_t* cr, int w, int h) { noteBanner(cr, w, h, "钻石不足"); });
    c.picture("images/ui/month_card_over.png", 100, 100,
              [](cairo_t* cr, int w, int h) { signedStamp(cr, w, h, "已领取", RED); });
    c.picture("images/ui/limit_gift_art.png", 200, 170, giftPile);
    c.picture("images/ui/icon_skill_02.png", 96, 96, [](cairo_t* cr, int w, int h) { itemPicture(cr, w, h, 1); });
    c.picture("images/ui/icon_skill_05.png", 96, 96, [](cairo_t* cr, int w, int h) { itemPicture(cr, w, h, 2); });
    c.picture("images/ui/item_thew_2.png", 96, 96, [](cairo_t* cr, int w, int h) { potionPicture(cr, w, h, 2); });

    // The daily popups' own sheet.
    c.sheet("images/ui/ui_common_1", {{"icon_diamond_3.png", 80, 80, diamondHeap}});

    // The counts of the sign-in tooltip.
    c.bitmapFont("images/fonts/font_white", "0123456789x+", 40, WHITE, {0.92, 0.92, 0.86}, {0.3, 0.2, 0.1});
}

}  // namespace art
