#include "plan.h"

#include <algorithm>
#include <cmath>

#include "app/board/bubble.h"

namespace levelgen {

namespace ids = board::bubbleIdTable;
using board::LevelType;

namespace {

struct Intro {
    int kind;
    int level;
};
// Kinds come one at a time: colours first, then lightning and bomb, mystery and inert, the
// blocker, the wanderer, the eater and last the monster. The dog and eagle join the chick.
constexpr Intro kIntros[] = {
    {ids::LIGHTNING, 10}, {ids::BOMB, 12}, {ids::MYSTERY, 16}, {ids::INERT, 19},
    {ids::DOG, 23},       {ids::BLOCKER, 25}, {ids::WANDERER, 31}, {ids::EAGLE, 38},
    {ids::EATER, 40},     {ids::MONSTER, 49},
};

const std::vector<HelpTip> kTips = {
    {1201, 1, "aim"},       {1202, 2, "wall"},     {1203, 3, "fall"},      {1204, 8, "chick"},
    {1205, 15, "wheel"},    {1206, 22, "boss"},    {1207, 10, "lightning"}, {1208, 12, "bomb"},
    {1209, 16, "mystery"},  {1210, 19, "inert"},   {1211, 23, "dog"},      {1212, 25, "blocker"},
    {1213, 31, "wanderer"}, {1214, 38, "eagle"},   {1215, 40, "eater"},    {1216, 49, "monster"},
    {1217, 5, "combo"},     {1218, 7, "bonus"},
};

}  // namespace

const std::vector<HelpTip>& helpTips() { return kTips; }

std::string helpImage(int tipId) { return "help_" + std::to_string(tipId - 1200) + ".png"; }

std::string mapIdOf(int level) { return "level" + std::to_string(level) + ".json"; }

LevelType levelTypeOf(int level) {
    if (level < 8) return LevelType::TopLine;
    if (level == 8) return LevelType::Animals;
    if (level == 15 || level % 15 == 0) return LevelType::Wheel;
    if (level == 22 || (level > 22 && level % 10 == 7)) return LevelType::Bosses;
    if (level > 8 && level % 3 == 2) return LevelType::Animals;
    return LevelType::TopLine;
}

int introLevel(int kind) {
    for (const Intro& i : kIntros) {
        if (i.kind == kind) return i.level;
    }
    return 1;
}

LevelPlan planFor(int level, int ease) {
    LevelPlan p;
    p.level = level;
    p.type = levelTypeOf(level);
    p.bgPng = (level - 1) / 30 + 1;
    for (const HelpTip& t : kTips) {
        if (t.level == level) p.tipText = t.tipId;
    }
    for (const Intro& i : kIntros) {
        if (i.level == level) p.introduces = i.kind;
    }

    // A slow climb across the map, a harder level at every ninth of ten and a rest after it.
    double d = 0.1 + 0.8 * (level - 1) / (LEVEL_COUNT - 1);
    p.hard = level > 10 && level % 10 == 9;
    p.rest = level > 10 && (level % 10 == 0 || level % 10 == 1);
    if (p.hard) d += 0.12;
    if (p.rest) d -= 0.12;
    // The first level of each goal type and of each kind is a gentle one.
    bool firstOfType = level == 8 || level == 15 || level == 22;
    p.gentle = firstOfType || p.introduces != 0;
    if (p.gentle) d -= 0.08;
    // A level the bot found too hard (or too quick for its place) is built a step easier (harder).
    d -= 0.1 * ease;
    p.ease = ease;
    p.difficulty = std::clamp(d, 0.0, 1.0);
    d = p.difficulty;

    if (level <= 3) p.colours = 3;
    else if (level <= 8) p.colours = 4;
    else p.colours = (d > 0.3 && !p.rest && !p.gentle) ? 5 : 4;

    p.cluster = std::clamp(0.6 - 0.3 * d, 0.3, 0.6);
    if (level == 1) p.cluster = 0.75;
    p.maxGroup = std::clamp(6 - static_cast<int>(std::lround(3 * d)), 3, 6);
    if (level == 1) p.maxGroup = 8;

    for (const Intro& i : kIntros) {
        if (i.level > level) continue;
        if (ids::isAnimal(i.kind)) {
            if (p.type == LevelType::Animals) p.pieceKinds.push_back(i.kind);
        } else {
            p.kinds.push_back(i.kind);
        }
    }
    if (p.type == LevelType::Animals) p.pieceKinds.insert(p.pieceKinds.begin(), ids::CHICK);

    // Lines (rings on the wheel) and pieces grow with the difficulty.
    switch (p.type) {
        case LevelType::TopLine: {
            p.lines = std::clamp(6 + static_cast<int>(std::lround(d * 8)), 4, 14);
            if (level == 1) p.lines = 4;
            p.need = std::clamp(5 + static_cast<int>(std::lround(d * 6)), 5, 11);
            if (level == 1) p.need = 5;
            static const Shape shapes[] = {Shape::Full, Shape::Pyramid, Shape::Columns, Shape::Zigzag,
                                           Shape::Vee, Shape::Holes};
            p.shape = level <= 3 ? Shape::Full : shapes[static_cast<std::size_t>(level % 6)];
            break;
        }
        case LevelType::Animals: {
            p.lines = std::clamp(5 + static_cast<int>(std::lround(d * 7)), 5, 13);
            p.pieces = std::clamp(1 + static_cast<int>(std::lround(d * 3)), 1, 4);
            if (level == 8) p.pieces = 2;
            static const Shape shapes[] = {Shape::Full, Shape::Pyramid, Shape::Holes, Shape::Zigzag};
            p.shape = level == 8 ? Shape::Full : shapes[static_cast<std::size_t>(level % 4)];
            break;
        }
        case LevelType::Wheel: {
            p.lines = level == 15 ? 3 : (d < 0.3 ? 3 : 4);
            static const Shape shapes[] = {Shape::Disk, Shape::Ring, Shape::Spokes};
            p.shape = level == 15 ? Shape::Disk : shapes[static_cast<std::size_t>((level / 15) % 3)];
            break;
        }
        case LevelType::Bosses: {
            p.pieces = std::clamp(1 + static_cast<int>(std::lround(d * 3.2)), 1, 4);
            p.lines = std::clamp(7 + static_cast<int>(std::lround(d * 8)), 7 + 3 * (p.pieces - 1), 17);
            p.shape = level % 2 ? Shape::Full : Shape::Holes;
            break;
        }
    }
    return p;
}

}  // namespace levelgen
