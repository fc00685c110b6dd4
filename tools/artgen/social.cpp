/*
 * Paints flat cards, tabs, arrows, marks and announcement banners with cairo, and registers each
 * one in the Catalog under its path, pixel size and painter. addSocial is the way in; its lambdas
 * draw simple shapes themselves and leave cards, banners and captions to the local helpers. The
 * helpers work on the cairo context they are given, where the current path, colour and line width
 * carry over from call to call, so later calls paint over earlier ones. No data is shared between
 * pictures.
 */
#include "art.h"

#include <cmath>
#include <string>
#include <vector>

namespace art {

namespace {

// Draws one line of text with its baseline at y. When centred, the measured ink is centred on x:
// with a width of 40, a bearing of 2 and x at 62 the pen starts at 40, and the ink covers 42 to
// 82. The font must be set before measuring. cairo_restore brings back font and colour but not the
// current point, which stays behind the last glyph.
void text(cairo_t* cr, const std::string& s, double x, double y, double size, Rgb color, bool bold = false,
          bool centred = false) {
    cairo_save(cr);
    cairo_select_font_face(cr, CJK_FACE, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s.c_str(), &ext);
    cairo_move_to(cr, centred ? x - ext.width / 2 - ext.x_bearing : x, y);
    setColor(cr, color);
    cairo_show_text(cr, s.c_str());
    cairo_restore(cr);
}

// A flat star, the sparkles of a notice banner (the shared star is shaded).
void flatStar(cairo_t* cr, double cx, double cy, double r, Rgb color) {
    // Drops any path or current point left by an earlier call, which would otherwise be filled
    // along with the star.
    cairo_new_path(cr);
    starPath(cr, cx, cy, r, r * 0.45);
    setColor(cr, color);
    cairo_fill(cr);
}

// A rounded card with a border, the shape of every row, tile and panel here.
void card(cairo_t* cr, double dx, double dy, int w, int h, double radius, Rgb fill, Rgb border, double line,
          double fillAlpha = 1.0) {
    // w and h are the full picture size and dx, dy the margin on each side: a 540 x 80 row with
    // margins 4 and 3 gets a card of 532 x 74. fillAlpha applies to the inside only.
    roundedRect(cr, dx, dy, w - 2 * dx, h - 2 * dy, radius);
    setColor(cr, fill, fillAlpha);
    cairo_fill_preserve(cr);
    setColor(cr, border);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
}

// One announcement card: a coloured banner with a title, three lines and a badge.
void announcement(cairo_t* cr, int w, int h, Rgb top, Rgb bottom, const std::string& badge, const std::string& title,
                  const std::vector<std::string>& lines) {
    roundedRect(cr, 3, 3, w - 6, h - 6, 18);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(fill, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    cairo_set_line_width(cr, 4);
    setColor(cr, {1.0, 0.86, 0.45});
    cairo_stroke(cr);
    // Seven stars, 71 pixels apart from x 30 to 456. Height alternates between 18 and 26 and the
    // radius cycles through 4, 5 and 6, so the row looks scattered but comes out the same on each
    // run.
    for (int i = 0; i < 7; ++i) flatStar(cr, 30 + i * 71.0, 18 + (i % 2) * 8.0, 4 + (i % 3), {1, 1, 0.85});
    // The badge on the left.
    cairo_arc(cr, 62, h / 2.0 + 6, 40, 0, 2 * M_PI);
    setColor(cr, {1.0, 0.78, 0.12});
    cairo_fill_preserve(cr);
    setColor(cr, {0.55, 0.28, 0.02});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    text(cr, badge, 62, h / 2.0 + 15, 26, {0.45, 0.18, 0.0}, true, true);
    text(cr, title, 122, 52, 30, {1, 1, 1}, true);
    // Three lines have their baselines at 88, 114 and 140. A fourth would land at 166 and run into
    // the border of a card 170 high.
    double y = 88;
    for (const std::string& line : lines) {
        text(cr, line, 124, y, 19, {1.0, 0.97, 0.88});
        y += 26;
    }
}
}  // namespace

// The social screens: notice cards, row backgrounds, selection mark, tiles and the tooltip.
void addSocial(Catalog& c) {
    c.picture("images/ui/affiche_1_android.png", 500, 170, [](cairo_t* cr, int w, int h) {
        announcement(cr, w, h, {0.36, 0.22, 0.72}, {0.16, 0.08, 0.40}, "新版",
                     "十二星宫 全新开放", {"无尽模式登场：闯过十二座宫殿，", "每周排行赢取钻石大奖！", "安卓玩家每日登录再送体力药水。"});
    });
    // Same notice as the Android card in blue; only the last line differs, promising the daily
    // potion to players on this platform.
    c.picture("images/ui/affiche_1_ios.png", 500, 170, [](cairo_t* cr, int w, int h) {
        announcement(cr, w, h, {0.16, 0.44, 0.82}, {0.06, 0.18, 0.46}, "新版",
                     "十二星宫 全新开放", {"无尽模式登场：闯过十二座宫殿，", "每周排行赢取钻石大奖！", "苹果玩家每日登录再送体力药水。"});
    });
    c.picture("images/ui/affiche_2.png", 500, 170, [](cairo_t* cr, int w, int h) {
        announcement(cr, w, h, {0.90, 0.40, 0.30}, {0.52, 0.12, 0.22}, "活动",
                     "好友互助 体力加倍", {"邀请好友一起闯关，互相赠送体力，", "每天最多可领取十次好友体力。", "星座守护神与你同在！"});
    });
    c.picture("images/ui/icon_select.png", 44, 44, [](cairo_t* cr, int w, int h) {
        cairo_arc(cr, w / 2.0, h / 2.0, w / 2.0 - 2, 0, 2 * M_PI);
        setColor(cr, {0.18, 0.72, 0.26});
        cairo_fill_preserve(cr);
        setColor(cr, {1, 1, 1});
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // The tick is a path of its own, since the stroke before it used up the circle. It keeps
        // the white set for the rim.
        cairo_move_to(cr, w * 0.26, h * 0.52);
        cairo_line_to(cr, w * 0.44, h * 0.70);
        cairo_line_to(cr, w * 0.76, h * 0.32);
        cairo_set_line_width(cr, 6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    });
    // The painter draws nothing, which leaves a blank 4 x 4 picture.
    c.picture("images/ui/none.png", 4, 4, [](cairo_t*, int, int) {});
    c.picture("images/ui/friend_row_bg.png", 540, 80, [](cairo_t* cr, int w, int h) {
        card(cr, 4, 3, w, h, 14, {1.0, 0.95, 0.82}, {0.78, 0.56, 0.30}, 2);
    });
    c.picture("images/ui/mail_row_bg.png", 440, 102, [](cairo_t* cr, int w, int h) {
        card(cr, 4, 4, w, h, 16, {1.0, 0.95, 0.82}, {0.78, 0.56, 0.30}, 2);
    });
    c.picture("images/ui/bg_content_in_s.png", 100, 102, [](cairo_t* cr, int w, int h) {
        card(cr, 3, 3, w, h, 14, {0.98, 0.90, 0.72}, {0.70, 0.46, 0.22}, 3);
    });
    c.picture("images/ui/tab_on.png", 200, 64, [](cairo_t* cr, int w, int h) {
        // The shape is made 10 taller than the picture, so its lower corners fall outside and only
        // the upper ones look round. tab_off.png does the same but starts 4 lower, so the chosen
        // tab stands higher.
        roundedRect(cr, 2, 2, w - 4, h + 10, 16);
        setColor(cr, {1.0, 0.72, 0.18});
        cairo_fill(cr);
    });
    c.picture("images/ui/tab_off.png", 200, 64, [](cairo_t* cr, int w, int h) {
        roundedRect(cr, 2, 6, w - 4, h + 10, 16);
        setColor(cr, {0.62, 0.44, 0.26});
        cairo_fill(cr);
    });
    c.picture("images/ui/tab_arrow.png", 28, 16, [](cairo_t* cr, int w, int h) {
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, w, 0);
        cairo_line_to(cr, w / 2.0, h);
        cairo_close_path(cr);
        // Matches the fill of tab_on.png, so the two have to change together.
        setColor(cr, {1.0, 0.72, 0.18});
        cairo_fill(cr);
    });
    c.picture("images/ui/mail_flag.png", 30, 30, [](cairo_t* cr, int w, int h) {
        cairo_arc(cr, w / 2.0, h / 2.0, w / 2.0 - 1, 0, 2 * M_PI);
        setColor(cr, {0.92, 0.14, 0.16});
        cairo_fill(cr);
        text(cr, "!", w / 2.0, h * 0.78, 22, {1, 1, 1}, true, true);
    });
    c.picture("images/ui/heart_icon.png", 44, 40, [](cairo_t* cr, int w, int h) {
        cairo_move_to(cr, w / 2.0, h - 3);
        // The control points lie outside the picture, but the curve stays about 6 pixels clear of
        // the sides.
        cairo_curve_to(cr, -6, h * 0.45, w * 0.2, -6, w / 2.0, h * 0.28);
        cairo_curve_to(cr, w * 0.8, -6, w + 6, h * 0.45, w / 2.0, h - 3);
        setColor(cr, {0.95, 0.22, 0.36});
        cairo_fill(cr);
    });
    c.picture("images/ui/gift_pop_bg.png", 120, 120, [](cairo_t* cr, int w, int h) {
        card(cr, 2, 2, w, h, 18, {0.20, 0.12, 0.36}, {1.0, 0.86, 0.45}, 3, 0.94);
    });
    c.picture("images/ui/gift_pop_arrow.png", 30, 18, [](cairo_t* cr, int w, int h) {
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, w, 0);
        cairo_line_to(cr, w / 2.0, h);
        cairo_close_path(cr);
        // Same colour and opacity as the card in gift_pop_bg.png, so the arrow looks like part of
        // it.
        setColor(cr, {0.20, 0.12, 0.36}, 0.94);
        cairo_fill(cr);
    });
    c.picture("images/ui/input_box.png", 430, 56, [](cairo_t* cr, int w, int h) {
        card(cr, 2, 2, w, h, 12, {1, 1, 1}, {0.70, 0.50, 0.28}, 2);
    });
    c.picture("images/ui/send_tip_bg.png", 360, 100, [](cairo_t* cr, int w, int h) {
        roundedRect(cr, 2, 2, w - 4, h - 4, 20);
        setColor(cr, {0.10, 0.06, 0.18}, 0.88);
        cairo_fill(cr);
    });
}

}  // namespace art
