#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The world map's file "map.data" (format: mapData.md beside this file) and the geometry
/// built on it: which tile and record a level lies on, where its point stands, the path
/// segment leading to it and the direction in which that segment is uncovered. Pure data and
/// arithmetic, no engine: artgen draws the path pictures from the same functions, so the
/// pictures and the file cannot drift apart. Loaded once per map build; owned by the map.
class mapData {
public:
    struct vec {
        double x = 0;
        double y = 0;
    };
    /// One record: a level point and the placement of the path picture that leads to it.
    struct record {
        vec point;       ///< the point's centre, tile units
        vec pathPos;     ///< where the path picture's anchor stands, tile units
        vec pathAnchor;  ///< the anchor as fractions of the picture from its bottom-left corner
    };
    /// A path picture's box on its tile, tile units from the tile's bottom-left corner.
    struct box {
        int x = 0, y = 0, width = 0, height = 0;
    };

    static constexpr int LEVELS = 180;            ///< LEVEL_MAX
    static constexpr int POINTS_PER_TILE = 30;    ///< records read from the file
    static constexpr int TILES = LEVELS / POINTS_PER_TILE;  ///< levelFlag
    static constexpr double TILE_WIDTH = 512;     ///< tile units
    static constexpr double TILE_HEIGHT = 1536;   ///< tile units
    static constexpr double PICTURE_SIZE = 512;   ///< each of a tile's three pictures, square
    /// How each record's segment is uncovered: 1 from its left edge, 2 from its right edge, 3
    /// from its bottom edge.
    static constexpr std::array<int, POINTS_PER_TILE> directs = {3, 1, 3, 3, 2, 2, 3, 3, 1, 1, 2, 2, 3, 1, 1,
                                                                 3, 2, 2, 3, 1, 3, 2, 2, 3, 3, 1, 3, 3, 2, 3};
    /// The path picture's stroke: half its width, and how far it stops short of each point's
    /// centre (the point's disc covers the rest), tile units.
    static constexpr double PATH_HALF_WIDTH = 14;
    static constexpr double PATH_TRIM = 24;
    static constexpr double PATH_PAD = 4;

    /// Decodes and checks the file's text. On failure answers nothing and sets `error` to a
    /// message naming the file and the place ("map.data: [4].path.anchor: ...").
    static std::optional<mapData> parse(std::string_view text, std::string_view fileName, std::string& error);

    /// The 30 records read (the file may hold more; they are not used).
    const std::vector<record>& records() const { return m_records; }

    /// Tile 1..6 of a level 1..180 (tile 1 at the bottom), its record 1..30, and back.
    static int tileOf(int level) { return (level + POINTS_PER_TILE - 1) / POINTS_PER_TILE; }
    static int recordOf(int level) { return level - POINTS_PER_TILE * (tileOf(level) - 1); }
    static int levelOf(int tile, int record) { return record + POINTS_PER_TILE * (tile - 1); }
    /// The reveal direction of a level's segment.
    static int directOf(int level) { return directs[static_cast<std::size_t>(recordOf(level) - 1)]; }
    /// The direction the older map reads from a picture's anchor.
    static int directFromAnchor(vec anchor);

    /// A level's point in map units, for tiles drawn at `scale` (1.25 on the design screen).
    vec pointPos(int level, double scale) const;
    /// The path picture of record 1..30, by day or by night ("path_over3.png", "path_over_n_3.png").
    static std::string pathPicture(int record, bool night);

    /// Where record i's segment starts: the previous record's point, or for record 1 the last
    /// record's point one tile lower (the segment that enters a tile from the one below).
    static vec pathStart(const std::vector<record>& records, int record);
    /// The box of record i's path picture, from the points alone.
    static box pathBox(const std::vector<record>& records, int record);
    /// The anchor a direction needs, and where it then stands for a box.
    static vec anchorFor(int direct);
    static vec anchorPos(box b, int direct);
    /// Checks that the file's path placements are the ones its points give and that each
    /// segment runs the way its direction uncovers it; the first disagreement, or nothing.
    std::optional<std::string> checkGeometry() const;

private:
    std::vector<record> m_records;
};
