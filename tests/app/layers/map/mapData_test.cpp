// The world map's file: the shipped "map.data" is valid, covers the 180 levels and agrees with
// the pictures artgen draws from it; the loader refuses broken files with the place.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/mapData.h"
#include "app/userData/constants.h"
#include "engine/platform/FileUtils.h"

namespace {

// Gives back the path of the file, not its text. A bare name is looked up in both folders, so the
// same call serves map.data and the pictures. The tests below take an empty path to mean that
// nothing was found.
std::string readShipped(const std::string& name) {
    eng::FileUtils files;
    for (const char* folder : {"res/", "res/images/map/"}) files.addSearchFolder(folder);
    return files.fullPath(name);
}

// A parse error is recorded as a failure with the loader's message, but ADD_FAILURE does not stop
// the test: the caller then gets an empty mapData. A test that indexes the records should
// therefore check their number first.
mapData shipped() {
    const std::string path = readShipped("map.data");
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto data = mapData::parse(text.str(), "map.data", error);
    if (!data) ADD_FAILURE() << error;
    return data.value_or(mapData{});
}

// A valid file as text, with record `index` replaced by `replacement` (when given).
std::string fileWith(int index = -1, const std::string& replacement = {}) {
    std::string out = "[";
    auto data = shipped();
    for (int i = 0; i < mapData::POINTS_PER_TILE; ++i) {
        if (i) out += ",";
        // The comma is already written when the replacement goes in, so the array keeps its 30
        // elements and the other records keep their indices. The default index of -1 matches no
        // record and rewrites the whole file unchanged.
        if (i == index) {
            out += replacement;
            continue;
        }
        const auto& r = data.records()[static_cast<std::size_t>(i)];
        std::ostringstream s;
        // 17 significant digits bring a double back exactly from text; the default of 6 could move
        // a point or an anchor slightly.
        s.precision(17);
        s << R"({"point":{"pos":[)" << r.point.x << "," << r.point.y << R"(]},"path":{"pos":[)" << r.pathPos.x << ","
          << r.pathPos.y << R"(],"anchor":[)" << r.pathAnchor.x << "," << r.pathAnchor.y << "]}}";
        out += s.str();
    }
    return out + "]";
}

}  // namespace

TEST(MapData, TheShippedFileIsValidAndItsPathsFollowItsPoints) {
    auto data = shipped();
    // This stops the test on a wrong count, because the loop below indexes records 0 to 29.
    ASSERT_EQ(data.records().size(), 30u);
    // The result is empty when the geometry holds; otherwise it carries the text that is printed
    // here.
    auto wrong = data.checkGeometry();
    EXPECT_FALSE(wrong) << *wrong;
    // The older map's read-back of the anchors gives the same directions.
    for (int i = 1; i <= 30; ++i) {
        EXPECT_EQ(mapData::directFromAnchor(data.records()[static_cast<std::size_t>(i - 1)].pathAnchor),
                  mapData::directs[static_cast<std::size_t>(i - 1)])
            << "record " << i;
    }
}

TEST(MapData, EveryLevelHasItsOwnTileRecordAndPlace) {
    auto data = shipped();
    ASSERT_EQ(mapData::TILES * mapData::POINTS_PER_TILE, LEVEL_MAX);
    // A 512-wide tile is drawn 640 wide, a scale of 1.25. Its height of 1536 then becomes 1920 map
    // units, the step between tiles checked further down.
    const double scale = 640.0 / 512;
    std::set<std::pair<long, long>> places;
    for (int level = 1; level <= LEVEL_MAX; ++level) {
        const int t = mapData::tileOf(level), i = mapData::recordOf(level);
        ASSERT_GE(t, 1);
        ASSERT_LE(t, 6);
        ASSERT_GE(i, 1);
        ASSERT_LE(i, 30);
        // tileOf and recordOf together must undo levelOf, for instance 31 to tile 2, record 1 and
        // back to 31.
        EXPECT_EQ(mapData::levelOf(t, i), level);
        auto p = data.pointPos(level, scale);
        // Places are rounded to a tenth of a map unit, so that two levels at practically the same
        // spot fall together in the set and leave it short of 180.
        places.insert({std::lround(p.x * 10), std::lround(p.y * 10)});
        if (level > 1) {
            // Each point lies above the one before it on the map, at least a point's width off.
            auto q = data.pointPos(level - 1, scale);
            EXPECT_GT(std::hypot(p.x - q.x, p.y - q.y), 60.0) << level;
        }
    }
    EXPECT_EQ(places.size(), 180u);
    // Level 31 is record 1 of tile 2: level 1's place, one tile (1920 map units) higher.
    EXPECT_EQ(mapData::recordOf(31), 1);
    EXPECT_DOUBLE_EQ(data.pointPos(31, scale).y - data.pointPos(1, scale).y, 1920);
    EXPECT_EQ(mapData::tileOf(180), 6);
    EXPECT_EQ(mapData::recordOf(180), 30);
    // Records count from 1 but picture names count from 0: record 1 uses number 0 and record 30
    // uses number 29, by day and by night.
    EXPECT_EQ(mapData::pathPicture(mapData::recordOf(31), false), "path_over0.png");
    EXPECT_EQ(mapData::pathPicture(30, true), "path_over_n_29.png");
    // 31 is past the last record, so directOf takes a level number and not a record number.
    EXPECT_EQ(mapData::directOf(31), 3);
    EXPECT_EQ(mapData::directOf(2), 1);
    EXPECT_EQ(mapData::directOf(5), 2);
}

TEST(MapData, ThePicturesArtgenDrewFitTheFile) {
    auto data = shipped();
    for (int i = 1; i <= 30; ++i) {
        // The expected size is worked out from the records, so a point or path moved in map.data
        // without drawing the pictures again shows up as a size mismatch.
        const auto box = mapData::pathBox(data.records(), i);
        for (bool night : {false, true}) {
            const std::string name = mapData::pathPicture(i, night);
            const std::string path = readShipped(name);
            ASSERT_FALSE(path.empty()) << name << " was not drawn";
            SDL_Surface* s = IMG_Load(path.c_str());
            ASSERT_TRUE(s) << name;
            EXPECT_EQ(s->w, box.width) << name;
            EXPECT_EQ(s->h, box.height) << name;
            SDL_FreeSurface(s);
        }
    }
    // Three square pictures of 512 stack to the 512 x 1536 tile that the loader measures points
    // against.
    for (const char* name : {"map_day1.jpg", "map_day2.jpg", "map_day3.jpg", "map_night1.jpg", "map_night2.jpg",
                             "map_night3.jpg"}) {
        const std::string path = readShipped(name);
        ASSERT_FALSE(path.empty()) << name;
        SDL_Surface* s = IMG_Load(path.c_str());
        ASSERT_TRUE(s) << name;
        EXPECT_EQ(s->w, 512);
        EXPECT_EQ(s->h, 512);
        SDL_FreeSurface(s);
    }
}

TEST(MapData, TileEdgesJoinWithoutASeam) {
    // The top row of each picture continues into the bottom row of the one above it, and the
    // third picture's top into the first one's bottom (the next tile).
    for (const char* kind : {"map_day", "map_night"}) {
        SDL_Surface* parts[3];
        for (int k = 0; k < 3; ++k) {
            const std::string name = std::string(kind) + std::to_string(k + 1) + ".jpg";
            // Converting to RGBA32 fixes the byte order in memory as red, green, blue, alpha,
            // whatever format the JPEG was decoded to. px depends on this when it reads p[0] to
            // p[2].
            parts[k] = SDL_ConvertSurfaceFormat(IMG_Load(readShipped(name).c_str()), SDL_PIXELFORMAT_RGBA32, 0);
            ASSERT_TRUE(parts[k]) << name;
        }
        auto px = [](SDL_Surface* s, int x, int y) {
            // Rows are stepped by pitch, since SDL may pad a row beyond its 4 bytes per pixel.
            const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            return std::array<int, 3>{p[0], p[1], p[2]};
        };
        for (int k = 0; k < 3; ++k) {
            SDL_Surface* below = parts[k];
            // The remainder wraps the last picture round to the first: for k = 2 the one above is
            // parts[0], which begins the next tile.
            SDL_Surface* above = parts[(k + 1) % 3];
            double diff = 0;
            for (int x = 0; x < 512; ++x) {
                // Row 0 is the top of a surface and row 511 its bottom, so this compares the two
                // rows that touch on the map.
                auto a = px(below, x, 0), b = px(above, x, 511);
                for (int c = 0; c < 3; ++c) diff += std::abs(a[c] - b[c]);
            }
            // The sum covers 512 pixels of 3 channels, so the limit is a mean difference of 6 out
            // of 255 per channel, or a total of 9216. JPEG is lossy, and exact equality could not
            // be asked for.
            EXPECT_LT(diff / (512 * 3), 6.0) << kind << " " << k + 1 << " to " << (k + 1) % 3 + 1;
        }
        for (auto* s : parts) SDL_FreeSurface(s);
    }
}

TEST(MapData, BrokenFilesAreRefusedWithThePlace) {
    // A well-formed path for the records whose point is the broken part, so that the error has
    // only the point to name.
    const std::string goodPath = R"("path":{"pos":[1,1],"anchor":[0.5,0]})";
    // Each message is searched for as a part of the error, so a case may give less than the full
    // text. Indices in the messages count from 0: [3] is the fourth record. 1e400 is correct JSON
    // grammar but exceeds the largest double, about 1.8e308.
    const struct {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"not JSON", "[{", "map.data: the text: not valid JSON"},
        {"a number beyond range", "[1e400]", "not valid JSON"},
        {"not an array", "{}", "map.data: the top: expected an array of records"},
        {"too short", "[]", "map.data: the top: holds 0 records; the map needs 30"},
        {"record not an object", fileWith(3, "7"), "map.data: [3]: expected an object"},
        {"no point", fileWith(4, std::string("{") + goodPath + "}"), "map.data: [4]: missing \"point\""},
        {"pos of one number", fileWith(5, std::string(R"({"point":{"pos":[1]},)") + goodPath + "}"),
         "map.data: [5].point.pos: expected [x, y] of two numbers"},
        {"point off the tile", fileWith(0, std::string(R"({"point":{"pos":[600,10]},)") + goodPath + "}"),
         "map.data: [0].point.pos: (600, 10) lies off the 512 x 1536 tile"},
        {"anchor out of range",
         fileWith(0, R"({"point":{"pos":[10,10]},"path":{"pos":[1,1],"anchor":[2,0]}})"),
         "map.data: [0].path.anchor: fractions must lie in 0..1"},
        {"anchor on the wrong edge",
         fileWith(1, R"({"point":{"pos":[10,10]},"path":{"pos":[1,1],"anchor":[1,0.5]}})"),
         "map.data: [1].path.anchor: (1, 0.5) must lie on the left edge (ax 0)"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto got = mapData::parse(c.text, "map.data", error);
        EXPECT_FALSE(got) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": got \"" << error << "\"";
    }
    std::string error;
    // The rebuilt file without a replacement must load, which shows that the refusals above come
    // from the replaced record and not from the way fileWith writes the others.
    EXPECT_TRUE(mapData::parse(fileWith(), "map.data", error)) << error;
}
