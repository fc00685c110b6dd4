// The world map: its day and night tiles, the path segments between its points (from the
// points of res/map.data, through the game's own map geometry), and the pictures of a level
// point, the beacon, the stars, the head marker's frame and the replay list's stars.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/mapData.h"
#include "art.h"

#ifndef ARTGEN_MAP_DATA
// A relative default, so the tool has to be started from the folder that holds res unless the
// build defines another path.
#define ARTGEN_MAP_DATA "res/map.data"
#endif

namespace art {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double TW = mapData::TILE_WIDTH;
constexpr double TH = mapData::TILE_HEIGHT;

// A small linear congruential generator that relies on unsigned wrap-around. With a fixed seed it
// gives the same numbers on every run, so the pictures do not change between runs.
struct Rand {
    unsigned s;
    double next() {
        s = s * 1664525u + 1013904223u;
        // Drops the lowest 8 bits, the least random ones in such a generator, and scales the other
        // 24 to 0 <= value < 1.
        return (s >> 8) / double(1u << 24);
    }
    double in(double a, double b) { return a + (b - a) * next(); }
};

// A parse error is not fatal: it is printed and an empty list returned. The callers compare the
// count with POINTS_PER_TILE, so the tiles are then drawn without a trail and no path pictures are
// added.
std::vector<mapData::record> loadRecords() {
    std::ifstream in(ARTGEN_MAP_DATA, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto data = mapData::parse(text.str(), "map.data", error);
    if (!data) {
        std::fprintf(stderr, "artgen: %s (from %s); the map's paths are left out\n", error.c_str(), ARTGEN_MAP_DATA);
        return {};
    }
    return data->records();
}

// Tile units (y up from the tile's bottom) to canvas units (y down from its top).
double cy(double y) { return TH - y; }

// The tile's whole 512 x 1536 canvas, periodic in height so the top of one tile meets the bottom
// of the next; each of its three pictures is a window on it. Every shape is drawn at its place
// and one tile height above and below it.
void tileCanvas(cairo_t* cr, bool night, const std::vector<mapData::record>& recs) {
    // Ground: a base colour rippled by waves whose period is the tile height.
    const Rgb a = night ? Rgb{0.06, 0.07, 0.22} : Rgb{0.55, 0.80, 0.98};
    // The night and day grounds differ only in these two colours; the ripple itself is shared.
    const Rgb b = night ? Rgb{0.16, 0.08, 0.30} : Rgb{0.78, 0.72, 0.98};
    for (int y = 0; y < int(TH); y += 4) {
        // The waves make 2 and 3 whole cycles over the tile height, so the colour at the bottom
        // runs on into the top of the next copy. A fractional count would show a seam.
        const double t = 0.5 + 0.5 * std::sin(2 * PI * y / TH * 2 + 0.7);
        const double u = 0.5 + 0.5 * std::sin(2 * PI * y / TH * 3 + 2.1);
        // The weights add up to 0.85 at most, so the ground never reaches the second colour
        // completely.
        setColor(cr, mix(a, b, 0.65 * t + 0.2 * u));
        cairo_rectangle(cr, 0, y, TW, 4);
        cairo_fill(cr);
    }
    // Repeats a shape one tile height up and down. A cloud centred at y = 10 with radius 60 loses
    // its top 50 pixels at the upper edge, and the copy at 1546 draws them at the bottom. Random
    // values must be drawn before calling this, since the three copies have to be identical.
    // Nothing is repeated sideways.
    auto each = [](double y, const std::function<void(double)>& draw) {
        for (double k : {-TH, 0.0, TH}) draw(y + k);
    };
    // The seed is fixed per day or night and does not depend on which picture is being painted.
    // All three windows thus see the same canvas and match at their joints. Adding or reordering a
    // draw below moves every shape that follows it.
    Rand r{night ? 99u : 17u};
    // Soft clouds or nebulae.
    for (int i = 0; i < 22; ++i) {
        // Centres may lie up to 40 pixels outside the sides, so clouds are also cut by the left
        // and right edges and do not thin out there.
        const double x = r.in(-40, TW + 40), y = r.in(0, TH), s = r.in(30, 75);
        const double alpha = night ? r.in(0.08, 0.16) : r.in(0.35, 0.6);
        const Rgb c = night ? mix(Rgb{0.45, 0.3, 0.8}, Rgb{0.2, 0.5, 0.8}, r.next()) : Rgb{1, 1, 1};
        each(y, [&](double yy) {
            for (int k = 0; k < 5; ++k) {
                // Five overlapping puffs in a row, the second and fourth set lower. With s = 40
                // they sit at -44, -22, 0, 22 and 44, the lower ones by 10, each with radius 32.
                const double ox = (k - 2) * s * 0.55, oy = (k % 2) * s * 0.25;
                cairo_pattern_t* p = cairo_pattern_create_radial(x + ox, yy + oy, 0, x + ox, yy + oy, s * 0.8);
                cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
                // The rim keeps the puff's colour and only loses its opacity, so the circle's edge
                // does not show.
                cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
                cairo_set_source(cr, p);
                cairo_arc(cr, x + ox, yy + oy, s * 0.8, 0, 2 * PI);
                cairo_fill(cr);
                cairo_pattern_destroy(p);
            }
        });
    }
    // Stars: many small ones at night, a few sparkles by day.
    const int stars = night ? 260 : 60;
    for (int i = 0; i < stars; ++i) {
        const double x = r.in(0, TW), y = r.in(0, TH), s = r.in(0.8, night ? 2.4 : 1.8);
        const double alpha = night ? r.in(0.4, 1) : r.in(0.5, 0.9);
        each(y, [&](double yy) {
            setColor(cr, night ? Rgb{1, 0.96, 0.85} : Rgb{1, 1, 1}, alpha);
            cairo_arc(cr, x, yy, s, 0, 2 * PI);
            cairo_fill(cr);
        });
    }
    // A few bright twinkles with rays.
    for (int i = 0; i < (night ? 14 : 8); ++i) {
        // A ray is at most 10 long, so staying 20 from the sides keeps every twinkle whole across
        // the width.
        const double x = r.in(20, TW - 20), y = r.in(0, TH), s = r.in(5, 10);
        each(y, [&](double yy) {
            setColor(cr, {1, 1, 0.9}, 0.8);
            cairo_set_line_width(cr, 1.4);
            cairo_move_to(cr, x - s, yy);
            cairo_line_to(cr, x + s, yy);
            cairo_move_to(cr, x, yy - s);
            cairo_line_to(cr, x, yy + s);
            cairo_stroke(cr);
        });
    }
    // The trail: pale dots along every segment, under the lit path pictures.
    if (recs.size() == size_t(mapData::POINTS_PER_TILE)) {
        // Points are numbered from 1, as pathStart is called here, while the records are indexed
        // from 0; hence the i - 1 below.
        for (int i = 1; i <= mapData::POINTS_PER_TILE; ++i) {
            const auto from = mapData::pathStart(recs, i);
            const auto to = recs[size_t(i - 1)].point;
            const double len = std::hypot(to.x - from.x, to.y - from.y);
            // This counts the gaps, and the loop leaves out both ends where the points themselves
            // stand. A segment of 100 gives 6 gaps and 5 dots; one shorter than 48 gets a single
            // dot in its middle.
            const int dots = std::max(2, int(len / 16));
            for (int k = 1; k < dots; ++k) {
                const double t = double(k) / dots;
                const double x = from.x + (to.x - from.x) * t, y = cy(from.y + (to.y - from.y) * t);
                each(y, [&](double yy) {
                    setColor(cr, night ? Rgb{0.7, 0.75, 1} : Rgb{1, 1, 1}, night ? 0.35 : 0.6);
                    cairo_arc(cr, x, yy, 3.2, 0, 2 * PI);
                    cairo_fill(cr);
                });
            }
        }
    }
}

void tilePicture(Catalog& c, const std::string& name, int part, bool night, const std::vector<mapData::record>& recs) {
    // The painter runs after addMap has returned, so [=] matters: it copies the records, although
    // they came in by reference.
    c.picture("images/map/" + name, 512, 512, [=](cairo_t* cr, int, int) {
        // Picture `part` (1 at the bottom) covers tile heights (part - 1) x 512 to part x 512.
        cairo_translate(cr, 0, -(TH - part * mapData::PICTURE_SIZE));
        // Paints the whole canvas each time and lets the 512 x 512 surface cut out its window. For
        // part 1 the shift is -(1536 - 512) = -1024, which brings the lowest 512 rows into view;
        // for part 3 it is 0.
        tileCanvas(cr, night, recs);
    });
}

// One lit path segment, from the previous point toward this one, in its own box.
void pathPicture(Catalog& c, const std::vector<mapData::record>& recs, int record, bool night) {
    // The box comes from the shared map geometry and fixes both the picture's size and the origin
    // of the drawing, so the two cannot drift apart.
    const mapData::box box = mapData::pathBox(recs, record);
    c.picture("images/map/" + mapData::pathPicture(record, night), box.width, box.height,
              [=](cairo_t* cr, int, int h) {
                  const auto a = mapData::pathStart(recs, record);
                  const auto b = recs[size_t(record - 1)].point;
                  // The two points must differ, because the direction below is divided by this
                  // length.
                  const double len = std::hypot(b.x - a.x, b.y - a.y);
                  const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
                  auto px = [&](double x) { return x - box.x; };
                  // The box's y is its lower edge in map units, so the height is flipped within
                  // the picture: with box.y = 200 and h = 80, a point at y = 230 is drawn at 80 -
                  // 30 = 50.
                  auto py = [&](double y) { return h - (y - box.y); };
                  // Both ends are pulled in along the segment by PATH_TRIM, so the line stops
                  // short of the points. The round caps then reach half the line's width past
                  // these ends.
                  const double x0 = px(a.x + ux * mapData::PATH_TRIM), y0 = py(a.y + uy * mapData::PATH_TRIM);
                  const double x1 = px(b.x - ux * mapData::PATH_TRIM), y1 = py(b.y - uy * mapData::PATH_TRIM);
                  const double w = mapData::PATH_HALF_WIDTH * 2;
                  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                  // Adds the path anew on each call, because cairo_stroke clears it. Calls must go
                  // from the widest to the narrowest, or a wide layer would hide the ones before
                  // it.
                  auto line = [&](double width, Rgb col, double alpha) {
                      cairo_move_to(cr, x0, y0);
                      cairo_line_to(cr, x1, y1);
                      cairo_set_line_width(cr, width);
                      setColor(cr, col, alpha);
                      cairo_stroke(cr);
                  };
                  if (night) {
                      // By night the widest layer is mostly transparent and acts as a glow; by day
                      // it is opaque and forms a brown rim.
                      line(w, {0.45, 0.75, 1.0}, 0.35);
                      line(w * 0.62, {0.55, 0.85, 1.0}, 0.9);
                      line(w * 0.3, {0.95, 1.0, 1.0}, 1);
                  } else {
                      line(w, {0.62, 0.36, 0.12}, 1);
                      line(w * 0.72, {1.0, 0.80, 0.30}, 1);
                      line(w * 0.32, {1.0, 0.95, 0.70}, 0.9);
                  }
                  // Footsteps of light along it.
                  const double seg = std::hypot(x1 - x0, y1 - y0);
                  // Counts gaps again, but here both ends get a dot: a length of 100 gives 5 gaps
                  // and 6 dots, 20 apart.
                  const int dots = std::max(1, int(seg / 18));
                  for (int k = 0; k <= dots; ++k) {
                      const double t = dots ? double(k) / dots : 0.5;
                      setColor(cr, {1, 1, 1}, 0.85);
                      cairo_arc(cr, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, 2.6, 0, 2 * PI);
                      cairo_fill(cr);
                  }
              });
}

// A ball lit from the upper left: the gradient's small inner circle is shifted that way, yet stays
// inside the outer one, so the shading covers the whole disc.
void disc(cairo_t* cr, double cx, double cyy, double r, Rgb body, Rgb rim) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cyy - r * 0.35, r * 0.1, cx, cyy, r);
    cairo_pattern_add_color_stop_rgb(p, 0, lighten(body, 0.6).r, lighten(body, 0.6).g, lighten(body, 0.6).b);
    cairo_pattern_add_color_stop_rgb(p, 0.7, body.r, body.g, body.b);
    cairo_pattern_add_color_stop_rgb(p, 1, darken(body, 0.35).r, darken(body, 0.35).g, darken(body, 0.35).b);
    cairo_arc(cr, cx, cyy, r, 0, 2 * PI);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context keeps its own reference to the pattern, so it can be released here.
    cairo_pattern_destroy(p);
    // Half of this stroke lies outside r, so callers must leave at least 1.5 pixels of margin. The
    // 56-pixel points use r = 25 and reach 26.5 of the 28 available.
    cairo_set_line_width(cr, 3);
    setColor(cr, rim);
    cairo_stroke(cr);
}

// Draws in a square of side s from (0, 0), with all positions as shares of s so that the mark
// scales. Kind 4, and any value without a case of its own, gets the crown.
void goalMark(cairo_t* cr, int kind, double s) {
    const double c = s / 2;
    switch (kind) {
        case 1:  // the top line: a star
            star(cr, c, c, s * 0.46, {1.0, 0.85, 0.2});
            break;
        case 2: {  // animals: a paw
            const Rgb paw{0.95, 0.55, 0.35};
            blob(cr, c, c + s * 0.12, s * 0.22, s * 0.18, paw, 1.5);
            // The comparison counts as 0 or 1 and lifts only the middle toe. At s = 34 the toes
            // are at x = 9.5, 17 and 24.5, the outer ones at y = 10.2 and the middle one at 8.5.
            for (int k = 0; k < 3; ++k) blob(cr, c + (k - 1) * s * 0.22, c - s * 0.2 - (k == 1) * s * 0.05, s * 0.09, s * 0.1, paw, 1.2);
            break;
        }
        case 3: {  // the wheel
            cairo_set_line_width(cr, s * 0.08);
            setColor(cr, {0.3, 0.85, 0.95});
            cairo_arc(cr, c, c, s * 0.36, 0, 2 * PI);
            cairo_stroke(cr);
            // The rim's stroke has emptied the path, so the six spokes, 60 degrees apart, are
            // collected and stroked together in the colour still set. The thinner width applies
            // because it is set before that stroke.
            for (int k = 0; k < 6; ++k) {
                cairo_move_to(cr, c, c);
                cairo_line_to(cr, c + s * 0.36 * std::cos(k * PI / 3), c + s * 0.36 * std::sin(k * PI / 3));
            }
            cairo_set_line_width(cr, s * 0.05);
            cairo_stroke(cr);
            // Comes last to cover the spot where the spokes meet.
            blob(cr, c, c, s * 0.1, s * 0.1, {1, 0.9, 0.4}, 1);
            break;
        }
        default: {  // bosses: a crown
            cairo_move_to(cr, s * 0.12, s * 0.75);
            cairo_line_to(cr, s * 0.12, s * 0.32);
            cairo_line_to(cr, s * 0.32, s * 0.52);
            cairo_line_to(cr, s * 0.5, s * 0.2);
            cairo_line_to(cr, s * 0.68, s * 0.52);
            cairo_line_to(cr, s * 0.88, s * 0.32);
            cairo_line_to(cr, s * 0.88, s * 0.75);
            cairo_close_path(cr);
            shade(cr, {0.75, 0.35, 0.95}, 1.5);
            break;
        }
    }
}

}  // namespace

// Registers the map's pictures and one font without painting anything. The records are read once
// and handed to each painter that needs them.
void addMap(Catalog& c) {
    const auto recs = loadRecords();
    for (int part = 1; part <= 3; ++part) {
        tilePicture(c, "map_day" + std::to_string(part) + ".jpg", part, false, recs);
        tilePicture(c, "map_night" + std::to_string(part) + ".jpg", part, true, recs);
    }
    // Segments are made only from a complete set of points, since each one also needs the point
    // before it.
    if (recs.size() == size_t(mapData::POINTS_PER_TILE)) {
        for (int i = 1; i <= mapData::POINTS_PER_TILE; ++i) {
            pathPicture(c, recs, i, false);
            pathPicture(c, recs, i, true);
        }
    }
    c.picture("images/map/point_select.png", 56, 56, [](cairo_t* cr, int w, int) {
        disc(cr, w / 2.0, w / 2.0, w / 2.0 - 3, {1.0, 0.72, 0.22}, {0.55, 0.28, 0.06});
    });
    c.picture("images/map/point_out.png", 56, 56, [](cairo_t* cr, int w, int) {
        const double m = w / 2.0;
        disc(cr, m, m, m - 3, {0.55, 0.58, 0.66}, {0.28, 0.3, 0.36});
        // A small padlock.
        setColor(cr, {0.25, 0.27, 0.33});
        cairo_set_line_width(cr, 3);
        // Canvas y grows downwards, so the angles from PI to 2 PI trace the upper half of the
        // circle. Its ends lie at m - 3, exactly where the lock's body begins.
        cairo_arc(cr, m, m - 3, 6, PI, 2 * PI);
        cairo_stroke(cr);
        roundedRect(cr, m - 9, m - 3, 18, 14, 3);
        cairo_fill(cr);
    });
    c.picture("images/map/point_select_n.png", 84, 84, [](cairo_t* cr, int w, int) {
        const double m = w / 2.0;
        // The opacity reaches 0 at the picture's half width and stays 0 beyond, so painting the
        // whole surface leaves no visible corners.
        cairo_pattern_t* p = cairo_pattern_create_radial(m, m, 10, m, m, m);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.6, 0.9, 1.0, 0.9);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 0.4, 0.7, 1.0, 0.45);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.3, 0.5, 1.0, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    });
    c.picture("images/map/map_light.png", 64, 150, [](cairo_t* cr, int w, int h) {
        // A soft beam rising from behind the point; its foot fades out so the point shows
        // through. The game tints and stretches three of them.
        cairo_pattern_t* v = cairo_pattern_create_linear(0, h, 0, 0);
        // The gradient runs from the bottom up, so offset 0 is the foot. At a height of 150 the
        // beam is faint up to y = 105, brightest at y = 75 and gone again at the top.
        cairo_pattern_add_color_stop_rgba(v, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(v, 0.3, 1, 1, 1, 0.15);
        cairo_pattern_add_color_stop_rgba(v, 0.5, 1, 1, 1, 0.8);
        cairo_pattern_add_color_stop_rgba(v, 1, 1, 1, 1, 0);
        cairo_move_to(cr, w * 0.3, h);
        cairo_line_to(cr, w * 0.7, h);
        cairo_line_to(cr, w, 0);
        cairo_line_to(cr, 0, 0);
        cairo_close_path(cr);
        cairo_set_source(cr, v);
        cairo_fill(cr);
        cairo_pattern_destroy(v);
    });
    // The init capture lit = lit is needed because C++17 does not let a lambda capture a
    // structured binding directly. It also gives each painter its own copy.
    for (auto [name, lit] : {std::pair{"map_star_over.png", true}, std::pair{"map_star_out.png", false}}) {
        c.picture(std::string("images/map/") + name, 26, 26, [lit = lit](cairo_t* cr, int w, int) {
            star(cr, w / 2.0, w / 2.0 + 1, w / 2.0 - 1.5, lit ? Rgb{1.0, 0.82, 0.1} : Rgb{0.45, 0.45, 0.55});
        });
    }
    for (auto [name, lit] : {std::pair{"tower_star.png", true}, std::pair{"tower_star_off.png", false}}) {
        c.picture(std::string("images/map/") + name, 34, 34, [lit = lit](cairo_t* cr, int w, int) {
            star(cr, w / 2.0, w / 2.0 + 1, w / 2.0 - 2, lit ? Rgb{1.0, 0.82, 0.1} : Rgb{0.6, 0.6, 0.68});
        });
    }
    c.picture("images/map/bg_number.png", 58, 26, [](cairo_t* cr, int w, int h) {
        // The inset of 1.5 keeps the 2-pixel border, half of which lies outside the path, within
        // the picture.
        roundedRect(cr, 1.5, 1.5, w - 3, h - 3, 10);
        setColor(cr, {0.25, 0.14, 0.4}, 0.92);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        setColor(cr, {1.0, 0.85, 0.45});
        cairo_stroke(cr);
    });
    for (int kind = 1; kind <= 4; ++kind) {
        c.picture("images/map/icon_top_star_" + std::to_string(kind) + ".png", 34, 34,
                  [kind](cairo_t* cr, int w, int) { goalMark(cr, kind, w); });
    }
    // The older tower map: a storey of the tower, its doors, and the digits over them.
    c.picture("images/map/tower_body.png", 480, 289, [](cairo_t* cr, int w, int h) {
        const Rgb stone{0.78, 0.66, 0.52};
        // The wall leaves 20 pixels free on each side, into which the pillars drawn at the end
        // extend.
        cairo_rectangle(cr, 20, 0, w - 40, h);
        setColor(cr, stone);
        cairo_fill(cr);
        setColor(cr, darken(stone, 0.25));
        cairo_set_line_width(cr, 2);
        for (int y = 0; y < h; y += 36) {
            cairo_move_to(cr, 20, y);
            cairo_line_to(cr, w - 20, y);
            // Every second course shifts its joints by 30, half a brick: they stand at 20, 80, 140
            // in one course and at 50, 110, 170 in the next.
            for (int x = 20 + ((y / 36) % 2) * 30; x < w - 20; x += 60) {
                cairo_move_to(cr, x, y);
                // The last course begins at y = 288 in a picture 289 high, so its joints are cut
                // to the picture's height.
                cairo_line_to(cr, x, std::min(h, y + 36));
            }
        }
        cairo_stroke(cr);
        // Drawn after the joints so that the 24-pixel pillars, covering x = 8 to 32 and 448 to
        // 472, hide the ends of the lines.
        for (double x : {20.0, w - 20.0}) {
            cairo_rectangle(cr, x - 12, 0, 24, h);
            setColor(cr, darken(stone, 0.15));
            cairo_fill(cr);
        }
    });
    for (auto [name, open] : {std::pair{"tower_door2_over.png", true}, std::pair{"tower_door2_out.png", false}}) {
        c.picture(std::string("images/map/") + name, 56, 100, [open = open](cairo_t* cr, int w, int h) {
            const Rgb wood = open ? Rgb{0.75, 0.42, 0.16} : Rgb{0.45, 0.45, 0.5};
            cairo_move_to(cr, 3, h - 2);
            cairo_line_to(cr, 3, w / 2.0);
            // The arch has radius 25 around (28, 28), so it meets the straight sides at x = 3 and
            // x = 53 without a step.
            cairo_arc(cr, w / 2.0, w / 2.0, w / 2.0 - 3, PI, 2 * PI);
            cairo_line_to(cr, w - 3, h - 2);
            cairo_close_path(cr);
            shade(cr, wood, 2.5);
            setColor(cr, darken(wood, 0.3));
            cairo_set_line_width(cr, 2);
            for (double x : {w * 0.35, w * 0.65}) {
                cairo_move_to(cr, x, w * 0.3);
                cairo_line_to(cr, x, h - 4);
            }
            cairo_stroke(cr);
            blob(cr, w * 0.75, h * 0.6, 3, 3, open ? Rgb{1, 0.85, 0.3} : Rgb{0.6, 0.6, 0.6}, 1);
        });
    }
    // Contains digits only, so no other character can be shown with it. At size 40 writeFont gives
    // it an outline of about 2.9 pixels.
    c.bitmapFont("images/map/font_score", "0123456789", 40, {1.0, 1.0, 1.0}, {1.0, 0.85, 0.4}, {0.35, 0.18, 0.05});
    c.picture("images/map/mask_header.png", 66, 66, [](cairo_t* cr, int w, int h) {
        // A rounded frame round the square face, with a pin point under it toward the level.
        const double m = w / 2.0;
        // The pin goes first: its upper edge at y = 56 lies just under the frame, which reaches
        // down to y = 57, so no gap opens between them.
        cairo_move_to(cr, m - 9, h - 10);
        cairo_line_to(cr, m, h);
        cairo_line_to(cr, m + 9, h - 10);
        cairo_close_path(cr);
        setColor(cr, {0.9, 0.45, 0.12});
        cairo_fill(cr);
        // With this rule the area inside both rectangles stays unfilled, which leaves a 48 x 42
        // window for the face and a rim 6 pixels wide on all sides. The default rule could fill
        // the window too.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        roundedRect(cr, 3, 3, w - 6, h - 12, 14);
        roundedRect(cr, 9, 9, w - 18, h - 24, 9);
        setColor(cr, {1.0, 0.72, 0.25});
        // Keeps both outlines so that the stroke edges the frame outside and around the window.
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        setColor(cr, {0.6, 0.3, 0.05});
        cairo_stroke(cr);
    });

}

}  // namespace art
