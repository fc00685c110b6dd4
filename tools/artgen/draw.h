#pragma once
#include <cairo.h>

#include <functional>
#include <string>

/// The drawing helpers every picture of artgen shares (defined in draw.cpp): colours, shapes,
/// fills and texts. A helper two catalog files would otherwise each keep a copy of lives here,
/// so a fix to how a star or a caption is drawn reaches every picture that shows one.
namespace art {

/// A colour with components in 0..1.
struct Rgb {
    double r = 0, g = 0, b = 0;
};

/// The five bubble colours, in the game's colour order 0..4: red, yellow, blue, green, purple.
inline constexpr Rgb BUBBLE_COLORS[5] = {
    {0.93, 0.16, 0.20}, {1.00, 0.78, 0.05}, {0.12, 0.46, 0.98}, {0.16, 0.76, 0.22}, {0.64, 0.24, 0.88}};

/// The face of Latin captions (outlinedText's default).
inline constexpr const char* LATIN_FACE = "DejaVu Sans";
/// The face of Chinese text; the Latin face has no CJK glyphs.
inline constexpr const char* CJK_FACE = "WenQuanYi Micro Hei";

Rgb mix(Rgb a, Rgb b, double t);
Rgb lighten(Rgb c, double t);  ///< towards white by t (0..1)
Rgb darken(Rgb c, double t);   ///< towards black by t (0..1)
void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// ---- fills and strokes of the current path ----

/// Fills the current path, keeping it, with a vertical gradient from `top` at y0 to `bottom` at
/// y1 (pixels).
void verticalFill(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1);
/// Strokes the current path in one colour, `width` pixels, with the current caps and joins.
void strokeWith(cairo_t* cr, Rgb c, double width, double alpha = 1);

// ---- shapes shared by the catalog ----

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
/// The path of a five-pointed star, first point straight up, around (cx, cy) with radii in
/// pixels; starts a new sub-path and closes it.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner);
/// The coloured body of a bubble: a shaded sphere filling a size x size square.
void bubbleBody(cairo_t* cr, double size, Rgb color);
/// The colourless gloss laid over every bubble body (kept upright by the game).
void bubbleShine(cairo_t* cr, double size);
/// A glossy pill button with an optional white, outlined caption.
void glossyButton(cairo_t* cr, int w, int h, Rgb color, const std::string& caption);
/// A cream panel with a wooden frame, meant to be nine-sliced.
void panel(cairo_t* cr, int w, int h);
/// The night-sky backdrop.
void nightSky(cairo_t* cr, int w, int h, unsigned seed);

// ---- texts, centred at (x, y), bold; sizes and outline widths in pixels ----

/// Text with a vertical gradient fill over an outline `outlineWidth` wide.
void outlinedText(cairo_t* cr, const std::string& text, double x, double y, double size, Rgb top, Rgb bottom,
                  Rgb outline, double outlineWidth, const char* face = LATIN_FACE);
/// Chinese text in one colour over an outline `outlineWidth` wide (none when it is 0).
void cjkText(cairo_t* cr, const std::string& text, double x, double y, double size, Rgb fill, Rgb outline,
             double outlineWidth);

// ---- figure shapes shared by the sign pets and the level's figures (in the current space) ----

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
/// Fills the current path with a soft, lit-from-top-left shading and a darker outline.
void shade(cairo_t* cr, Rgb c, double outline = 3);
void blob(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c, double outline = 3);
/// Strokes the current path with round caps and joins.
void stroke(cairo_t* cr, Rgb c, double width);
/// A thick line with an outline, for tails, stalks and arms.
void limb(cairo_t* cr, const std::function<void()>& path, Rgb c, double width);
void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.55);
/// A shaded five-pointed star of outer radius r.
void star(cairo_t* cr, double cx, double cy, double r, Rgb c);

}  // namespace art
