// artgen: draws the game's pictures into a resource folder.
//   artgen --out DIR
//   artgen --anim DIR   (writes the pet figures' animation files, shipped in res/anim/)
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string_view>

#include "art.h"

namespace fs = std::filesystem;

namespace art {

// Only stores the recipe: a painter runs later, when main walks the catalog, so it must hold
// copies of everything it uses and not references to locals of the function that added it.
void Catalog::picture(std::string path, int width, int height, Painter paint) {
    pictures.push_back({std::move(path), width, height, std::move(paint)});
}
void Catalog::sheet(std::string base, std::vector<Frame> frames) { sheets.push_back({std::move(base), std::move(frames)}); }
// The size is in pixels and the two fill colours run from the top of a digit or letter to its
// baseline; writeFont turns the entry into one page image and one .fnt text.
void Catalog::bitmapFont(std::string base, std::string glyphs, double pixelSize, Rgb top, Rgb bottom, Rgb outline) {
    fonts.push_back({std::move(base), std::move(glyphs), pixelSize, top, bottom, outline});
}

}  // namespace art

namespace {

using art::Catalog;

// Owns an image and the context that draws on it. The image must stay declared before the context,
// because members are initialised in declaration order and the context is created from the image.
// Copying is deleted since two owners would release the same handles twice.
struct Surface {
    cairo_surface_t* surface;
    cairo_t* cr;
    Surface(int w, int h)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)), cr(cairo_create(surface)) {}
    ~Surface() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
};

// Creates the folders first, because catalog paths contain subfolders that may not exist yet. A
// failure is reported here, so callers only pass the result on.
bool writePng(cairo_surface_t* s, const fs::path& file) {
    fs::create_directories(file.parent_path());
    cairo_surface_flush(s);
    if (cairo_surface_write_to_png(s, file.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "artgen: cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}

bool writeText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // Binary mode keeps "\n" as one byte on every platform, so the output is the same wherever the
    // tool runs.
    std::ofstream out(file, std::ios::binary);
    out << text;
    return bool(out);
}

struct Placed {
    int x, y;
};

// Shelf packing with a 2-pixel gutter so filtered edges never bleed into a neighbour.
std::vector<Placed> pack(const std::vector<art::Frame>& frames, int& width, int& height) {
    constexpr int GUTTER = 2;
    long area = 0;
    int widest = 0;
    for (const auto& f : frames) {
        area += long(f.width + GUTTER) * (f.height + GUTTER);
        widest = std::max(widest, f.width + GUTTER);
    }
    // Aims at a roughly square atlas, with 15% extra for the space that rows waste. A single 100 x
    // 100 frame gives an area of 102 x 102, a root of 102 and a width of 118. The widest frame
    // sets the lower limit, so a frame starting at x = 2 never passes the right edge.
    width = std::max(widest, int(std::ceil(std::sqrt(double(area)) * 1.15)));
    std::vector<Placed> placed;
    int x = GUTTER, y = GUTTER, row = 0;
    for (const auto& f : frames) {
        // Frames keep their given order. The next row starts below the tallest frame of this one,
        // which is what row tracks.
        if (x + f.width + GUTTER > width) {
            x = GUTTER;
            y += row + GUTTER;
            row = 0;
        }
        placed.push_back({x, y});
        x += f.width + GUTTER;
        row = std::max(row, f.height);
    }
    // The height is known only after the last frame; for the 100 x 100 example it is 2 + 100 + 2 =
    // 104.
    height = y + row + GUTTER;
    return placed;
}

bool writeSheet(const fs::path& out, const Catalog::Sheet& sheet) {
    int w = 0, h = 0;
    const auto placed = pack(sheet.frames, w, h);
    Surface atlas(w, h);
    nlohmann::json frames = nlohmann::json::object();
    for (size_t i = 0; i < sheet.frames.size(); ++i) {
        const auto& f = sheet.frames[i];
        // Each frame gets its own surface, so its painter can work from (0, 0) and anything drawn
        // outside its box is cut off instead of landing on a neighbour.
        Surface one(f.width, f.height);
        f.paint(one.cr, f.width, f.height);
        cairo_set_source_surface(atlas.cr, one.surface, placed[i].x, placed[i].y);
        cairo_paint(atlas.cr);
        // Keyed by name, so of two frames with one name only the last would be findable.
        frames[f.name] = {{"x", placed[i].x}, {"y", placed[i].y}, {"w", f.width}, {"h", f.height}};
    }
    const fs::path png = out / (sheet.base + ".png");
    // Only the file name is stored, without its folder, so the image and the JSON have to stay
    // side by side.
    nlohmann::json atlasJson = {{"image", png.filename().string()}, {"frames", frames}};
    return writePng(atlas.surface, png) && writeText(out / (sheet.base + ".json"), atlasJson.dump(2) + "\n");
}

bool writeFont(const fs::path& out, const Catalog::Font& font) {
    const double outline = std::max(2.0, font.size / 14);
    // Used for measuring only. The page cannot be created until all glyph widths are summed, and
    // text needs a context to be measured.
    Surface probe(8, 8);
    cairo_select_font_face(probe.cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(probe.cr, font.size);
    cairo_font_extents_t fe;
    cairo_font_extents(probe.cr, &fe);
    const int lineHeight = int(std::ceil(fe.ascent + fe.descent + 2 * outline));
    const double baseline = outline + fe.ascent;

    struct Glyph {
        char ch;
        int x, width, advance;
    };
    std::vector<Glyph> glyphs;
    int x = 1;
    // Goes byte by byte, so the glyph string must be plain ASCII; a multi-byte UTF-8 character
    // would be split into invalid pieces.
    for (char ch : font.glyphs) {
        const char text[2] = {ch, 0};
        cairo_text_extents_t te;
        cairo_text_extents(probe.cr, text, &te);
        // The cell has room for the outline on both sides, but the advance counts it once, so
        // outlines of neighbouring letters overlap. With an advance of 28 and an outline of 2.86,
        // the cell is 34 wide and the pen moves 31.
        const int width = int(std::ceil(te.x_advance + 2 * outline));
        glyphs.push_back({ch, x, width, int(std::lround(te.x_advance + outline))});
        x += width + 2;
    }
    Surface page(x, lineHeight);
    cairo_select_font_face(page.cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(page.cr, font.size);
    cairo_set_line_join(page.cr, CAIRO_LINE_JOIN_ROUND);
    for (const auto& g : glyphs) {
        const char text[2] = {g.ch, 0};
        cairo_move_to(page.cr, g.x + outline, baseline);
        cairo_text_path(page.cr, text);
        // A stroke is centred on the letter's edge, so double width leaves one outline outside.
        // The inner half is covered by the fill, which must therefore come second and needs the
        // preserved path.
        cairo_set_line_width(page.cr, outline * 2);
        art::setColor(page.cr, font.outline);
        cairo_stroke_preserve(page.cr);
        cairo_pattern_t* fill = cairo_pattern_create_linear(0, baseline - fe.ascent * 0.75, 0, baseline);
        cairo_pattern_add_color_stop_rgb(fill, 0, font.top.r, font.top.g, font.top.b);
        cairo_pattern_add_color_stop_rgb(fill, 1, font.bottom.r, font.bottom.g, font.bottom.b);
        cairo_set_source(page.cr, fill);
        cairo_fill(page.cr);
        cairo_pattern_destroy(fill);
    }
    const fs::path png = out / (font.base + ".png");
    std::string fnt = fmt::format(
        "info face=\"{}\" size={} bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
        "padding=0,0,0,0 spacing=2,0\n"
        "common lineHeight={} base={} scaleW={} scaleH={} pages=1 packed=0\n"
        "page id=0 file=\"{}\"\nchars count={}\n",
        png.stem().string(), int(font.size), lineHeight, int(std::lround(baseline)), x, lineHeight,
        png.filename().string(), glyphs.size());
    // The cast keeps ids from going negative where char is signed.
    for (const auto& g : glyphs)
        fnt += fmt::format(
            "char id={} x={} y=0 width={} height={} xoffset=0 yoffset=0 xadvance={} page=0 chnl=15\n",
            int(static_cast<unsigned char>(g.ch)), g.x, g.width, lineHeight, g.advance);
    return writePng(page.surface, png) && writeText(out / (font.base + ".fnt"), fnt);
}

}  // namespace

// Returns 0 on success, 1 if some file failed and 2 without a folder. Unknown arguments are
// ignored, and --anim wins when both options are given.
int main(int argc, char** argv) {
    fs::path out, anim;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--out" && i + 1 < argc) out = argv[++i];
        else if (std::string_view(argv[i]) == "--anim" && i + 1 < argc) anim = argv[++i];
    }
    if (!anim.empty()) {
        bool ok = true;
        // The write stands before "&& ok" so that one failure does not skip the remaining files;
        // the loops below do the same.
        for (const auto& [name, text] : art::zodiacAnimations()) ok = writeText(anim / name, text) && ok;
        for (const auto& [name, text] : art::levelAnimations()) ok = writeText(anim / name, text) && ok;
        return ok ? 0 : 1;
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: artgen --out DIR\n");
        return 2;
    }
    Catalog catalog;
    art::addBubbles(catalog);
    art::addInterface(catalog);
    art::addCover(catalog);
    art::addUpdateBar(catalog);
    art::addSocial(catalog);
    art::addWidgets(catalog);
    art::addZodiac(catalog);
    art::addLevelScene(catalog);
    art::addBottomHud(catalog);
    art::addHub(catalog);
    art::addDailyEvents(catalog);
    art::addLevelKinds(catalog);
    art::addReadyWin(catalog);
    art::addOffers(catalog);
    art::addMap(catalog);
    art::addOldMap(catalog);
    art::addLevelArt(catalog);
    art::addHudChains(catalog);
    art::addDaily(catalog);
    art::addEndless(catalog);
    art::addTopHud(catalog);

    bool ok = true;
    for (const auto& p : catalog.pictures) {
        Surface s(p.width, p.height);
        p.paint(s.cr, p.width, p.height);
        ok = writePng(s.surface, out / p.path) && ok;
    }
    for (const auto& sheet : catalog.sheets) ok = writeSheet(out, sheet) && ok;
    for (const auto& font : catalog.fonts) ok = writeFont(out, font) && ok;
    // Counts catalog entries, not successful writes, and is printed after failures too.
    std::printf("artgen: %zu pictures, %zu sheets, %zu fonts into %s\n", catalog.pictures.size(),
                catalog.sheets.size(), catalog.fonts.size(), out.c_str());
    return ok ? 0 : 1;
}
