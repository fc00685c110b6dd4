/*
 * Reads the map's point and path records from JSON and computes where points and path pictures
 * stand. parse takes the records in order and stops at the first fault, leaving its place and
 * cause in the error text. The accepted records feed pointPos, which stacks the same tile upward
 * for higher levels. checkGeometry is a separate step that parse does not run: it derives each
 * path's box and anchor from the neighbouring points and compares them with what the file states.
 */
#include "app/mapData.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Holds references to the caller's file name and error text, so it must not outlive them. Its
// checks answer false on failure after writing the error, which lets parse chain them.
struct reader {
    std::string_view file;
    std::string& error;

    bool fail(const std::string& where, const std::string& what) {
        error = std::string(file) + ": " + where + ": " + what;
        return false;
    }

    bool pair(const json& parent, const char* key, const std::string& where, mapData::vec& out) {
        auto it = parent.find(key);
        if (it == parent.end()) return fail(where, std::string("missing \"") + key + "\"");
        const std::string at = where + "." + key;
        // The kind and size are tested before the elements are read, so a short array is reported
        // and not indexed past its end.
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
            return fail(at, "expected [x, y] of two numbers");
        out = {(*it)[0].get<double>(), (*it)[1].get<double>()};
        if (!std::isfinite(out.x) || !std::isfinite(out.y)) return fail(at, "numbers must be finite");
        return true;
    }

    bool object(const json& parent, const char* key, const std::string& where, const json*& out) {
        auto it = parent.find(key);
        if (it == parent.end()) return fail(where, std::string("missing \"") + key + "\"");
        if (!it->is_object()) return fail(where + "." + key, "expected an object");
        // Points into the parsed document, so it is valid only while that document lives.
        out = &*it;
        return true;
    }
};

std::string num(double v) {
    char buf[32];
    // Keeps six significant digits, so 1234.5678 prints as 1234.57. The result serves messages
    // only.
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

}  // namespace

std::optional<mapData> mapData::parse(std::string_view text, std::string_view fileName, std::string& error) {
    reader r{fileName, error};
    // With exceptions off, bad text yields a discarded value, which the next test turns into an
    // error.
    json root = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        r.fail("the text", "not valid JSON");
        return std::nullopt;
    }
    if (!root.is_array()) {
        r.fail("the top", "expected an array of records");
        return std::nullopt;
    }
    // Only too few records are refused; extra ones are ignored, as the loop stops at
    // POINTS_PER_TILE.
    if (root.size() < static_cast<std::size_t>(POINTS_PER_TILE)) {
        r.fail("the top", "holds " + std::to_string(root.size()) + " records; the map needs " +
                              std::to_string(POINTS_PER_TILE));
        return std::nullopt;
    }
    mapData out;
    for (int i = 0; i < POINTS_PER_TILE; ++i) {
        const json& rec = root[static_cast<std::size_t>(i)];
        const std::string where = "[" + std::to_string(i) + "]";
        if (!rec.is_object()) {
            r.fail(where, "expected an object with \"point\" and \"path\"");
            return std::nullopt;
        }
        const json* point = nullptr;
        const json* path = nullptr;
        record one;
        // The order matters: each object call sets the pointer that the pair calls after it
        // dereference, and || stops at the first failure.
        if (!r.object(rec, "point", where, point) || !r.pair(*point, "pos", where + ".point", one.point) ||
            !r.object(rec, "path", where, path) || !r.pair(*path, "pos", where + ".path", one.pathPos) ||
            !r.pair(*path, "anchor", where + ".path", one.pathAnchor))
            return std::nullopt;
        // The tile's edges count as inside, so a point at x 0 or x 512 is accepted.
        if (one.point.x < 0 || one.point.x > TILE_WIDTH || one.point.y < 0 || one.point.y > TILE_HEIGHT) {
            r.fail(where + ".point.pos", "(" + num(one.point.x) + ", " + num(one.point.y) + ") lies off the 512 x 1536 tile");
            return std::nullopt;
        }
        // The offset is measured from the tile's centre. On the 512 x 1536 tile this allows x from
        // -512 to 1024 and y from -1536 to 3072.
        if (std::fabs(one.pathPos.x - TILE_WIDTH / 2) > TILE_WIDTH * 1.5 ||
            std::fabs(one.pathPos.y - TILE_HEIGHT / 2) > TILE_HEIGHT * 1.5) {
            r.fail(where + ".path.pos", "(" + num(one.pathPos.x) + ", " + num(one.pathPos.y) + ") lies more than a tile away");
            return std::nullopt;
        }
        const vec a = one.pathAnchor;
        if (a.x < 0 || a.x > 1 || a.y < 0 || a.y > 1) {
            r.fail(where + ".path.anchor", "fractions must lie in 0..1");
            return std::nullopt;
        }
        // The direction is fixed per record, and the file's anchor has to agree with it. The value
        // also picks the edge named in the message, which is why entry 0 there is empty.
        const int want = directs[static_cast<std::size_t>(i)];
        if (directFromAnchor(a) != want) {
            static const char* const edge[] = {"", "the left edge (ax 0)", "the right edge (ax 1)", "the bottom edge (ay 0)"};
            r.fail(where + ".path.anchor", "(" + num(a.x) + ", " + num(a.y) + ") must lie on " + edge[want] +
                                               ", where this segment starts to show");
            return std::nullopt;
        }
        out.m_records.push_back(one);
    }
    // Clears an error left from an earlier call, so empty text goes with success.
    error.clear();
    return out;
}

int mapData::directFromAnchor(vec anchor) {
    // The bottom edge is tested first, so the corner (0, 0) gives 3 and not 1. An anchor of (0,
    // 0.5) gives 1, and (1, 0.5) gives 2.
    if (anchor.y < 0.01) return 3;
    if (anchor.x < 0.01) return 1;
    return 2;
}

mapData::vec mapData::pointPos(int level, double scale) const {
    const int t = tileOf(level);
    const vec p = m_records[static_cast<std::size_t>(recordOf(level) - 1)].point;
    // Tiles count from 1, so the first adds no height. A point at (100, 200) on tile 2 at scale
    // 0.5 stands at (50, 868): 100 from the point and 768 from the tile below.
    return {p.x * scale, p.y * scale + TILE_HEIGHT * scale * (t - 1)};
}

std::string mapData::pathPicture(int record, bool night) {
    // Records count from 1 but pictures from 0, so record 1 uses "path_over0.png" by day and
    // "path_over_n_0.png" by night.
    return (night ? "path_over_n_" : "path_over") + std::to_string(record - 1) + ".png";
}

mapData::vec mapData::pathStart(const std::vector<record>& records, int record) {
    // Record 3 starts at the point of record 2, which has index 1.
    if (record > 1) return records[static_cast<std::size_t>(record - 2)].point;
    const vec last = records[static_cast<std::size_t>(POINTS_PER_TILE - 1)].point;
    // The first segment comes from the last point of the tile below, hence one tile height lower.
    // A last point at y 1500 gives a start at y -36.
    return {last.x, last.y - TILE_HEIGHT};
}

mapData::box mapData::pathBox(const std::vector<record>& records, int record) {
    const vec a = pathStart(records, record);
    const vec b = records[static_cast<std::size_t>(record - 1)].point;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::hypot(dx, dy);
    // Two points at the same place have no direction; zero avoids a division by zero and leaves
    // the ends untrimmed.
    const double ux = len > 0 ? dx / len : 0, uy = len > 0 ? dy / len : 0;
    const vec a2{a.x + ux * PATH_TRIM, a.y + uy * PATH_TRIM};
    const vec b2{b.x - ux * PATH_TRIM, b.y - uy * PATH_TRIM};
    const double grow = PATH_HALF_WIDTH + PATH_PAD;
    // The low sides round down and the high sides up, so rounding never cuts into the padded path.
    // Bounds of 10.3 and 50.2 become 10 and 51, a width of 41.
    const int x0 = static_cast<int>(std::floor(std::min(a2.x, b2.x) - grow));
    const int y0 = static_cast<int>(std::floor(std::min(a2.y, b2.y) - grow));
    const int x1 = static_cast<int>(std::ceil(std::max(a2.x, b2.x) + grow));
    const int y1 = static_cast<int>(std::ceil(std::max(a2.y, b2.y) + grow));
    return {x0, y0, x1 - x0, y1 - y0};
}

// Has to stay the inverse of directFromAnchor: the anchor given for 1, 2 or 3 must read back as
// the same direction.
mapData::vec mapData::anchorFor(int direct) {
    switch (direct) {
        case 1: return {0, 0.5};
        case 2: return {1, 0.5};
        default: return {0.5, 0};
    }
}

mapData::vec mapData::anchorPos(box b, int direct) {
    const vec a = anchorFor(direct);
    // For a box at (10, 20) sized 100 x 50, direction 2 gives (110, 45), the middle of its right
    // edge.
    return {b.x + a.x * b.width, b.y + a.y * b.height};
}

// Returns the first mismatch only, so several wrong records show up one run at a time. Nothing
// returned means that all of them agree.
std::optional<std::string> mapData::checkGeometry() const {
    for (int i = 1; i <= POINTS_PER_TILE; ++i) {
        const record& r = m_records[static_cast<std::size_t>(i - 1)];
        const int dir = directs[static_cast<std::size_t>(i - 1)];
        const vec from = pathStart(m_records, i);
        const double dx = r.point.x - from.x, dy = r.point.y - from.y;
        // Direction 1 needs a segment running right, 2 one running left and 3 one running up. A
        // segment with no movement along its axis fails too.
        const bool runs = dir == 1 ? dx > 0 : dir == 2 ? dx < 0 : dy > 0;
        const std::string where = "record " + std::to_string(i) + ": ";
        if (!runs) return where + "the segment does not run the way direction " + std::to_string(dir) + " uncovers it";
        const vec pos = anchorPos(pathBox(m_records, i), dir);
        const vec anchor = anchorFor(dir);
        // Positions may differ by 0.01, which leaves room for rounded decimals in the file.
        // Anchors are simple fractions and must match almost exactly.
        if (std::fabs(pos.x - r.pathPos.x) > 0.01 || std::fabs(pos.y - r.pathPos.y) > 0.01 ||
            std::fabs(anchor.x - r.pathAnchor.x) > 1e-9 || std::fabs(anchor.y - r.pathAnchor.y) > 1e-9)
            return where + "path should be {\"pos\": [" + num(pos.x) + ", " + num(pos.y) + "], \"anchor\": [" +
                   num(anchor.x) + ", " + num(anchor.y) + "]}";
    }
    return std::nullopt;
}
