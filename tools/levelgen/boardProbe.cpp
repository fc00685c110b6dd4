/*
 * Predicts where a shot would end and measures how firmly animals are held, without playing
 * anything. flightKey steps a ball through walls, ceiling and bubbles in the order the checks
 * appear, and the first one to end the flight determines the key. animalHint reads the board as it
 * stands and needs no frame.
 */
#include "boardProbe.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace levelgen {

using namespace board;

std::uint64_t flightKey(Board& b, GridFrame f, double angle) {
    const bool wheel = b.levelType == LevelType::Wheel;
    const Point shooter = b.shooterPos();
    // The screen's centre, from the shooter's fixed offset below it.
    const double cx = shooter.x - SHOOT_OFFSET_X;
    // Working back from the shooter places walls and ceiling correctly for any board centre.
    const double cy = shooter.y - SHOOT_OFFSET_Y;
    const double a = angle * std::numbers::pi / 180;
    Point p = shooter, v{BUBBLE_SPEED * std::cos(a), BUBBLE_SPEED * std::sin(a)};
    const double right = cx + WALL_HALF_WIDTH, left = cx - WALL_HALF_WIDTH;
    const double top = cy + CONFIG_SCREEN_HEIGHT / 2 - TOP_WALL_FROM_TOP;
    auto pack = [](std::uint64_t kind, int row, int col, std::uint64_t extra) {
        return (kind << 60) ^ (static_cast<std::uint64_t>(row + 64) << 48) ^ (static_cast<std::uint64_t>(col + 64) << 36) ^ extra;
    };
    bubbleInfo probe;
    for (int tick = 0; tick < 3000; ++tick) {
        p = p + v;
        if (p.x > right && v.x > 0) v.x = -v.x;
        if (p.x < left && v.x < 0) v.x = -v.x;
        if (p.y > top && wheel && v.y > 0) v.y = -v.y;
        if (!wheel && p.y > f.origin.y + CEILING_Y) {
            // The slot is taken one move back along the velocity, then clamped, so a contact
            // beside a wall still gives a valid slot.
            int row = static_cast<int>(std::trunc((p.x - v.x - cx - GRID_LEFT_X) / SLOT_PITCH));
            return pack(1, std::clamp(row, 0, EVEN_SLOTS - 1), 0, 0);
        }
        if (p.y < shooter.y) return pack(2, 0, 0, 0);
        Point q0 = f.toGrid(p), q1 = f.toGrid(p + v);
        Board::NearPos near = b.getNearBubblebyPos(probe, q0.x, q0.y, q1.x - q0.x, q1.y - q0.y);
        b.cleanCheck();
        for (bubbleInfo* n : near.neighbours) {
            if (getLength(q0, b.cellCentre(n->cell())) >= HIT_DISTANCE) continue;
            // Only the low 20 bits of the serial are kept, which leaves bit 20 upwards free for
            // the wheel's push.
            std::uint64_t extra = n->serial & 0xFFFFFull;
            if (wheel) {
                // The push that turns the wheel differs along the contact; keep it apart coarsely.
                double tv = ccpToAngle(v), tc = ccpToAngle(f.origin - p);
                double spin = -std::sin((tc - tv) * std::numbers::pi / 180) * std::hypot(q0.x, q0.y) / 180;
                extra ^= static_cast<std::uint64_t>(std::lround(spin * 4) + 512) << 20;
            }
            return pack(3, near.cell.row, near.cell.col, extra);
        }
    }
    // The extra 1 keeps a ball still flying after 3000 ticks apart from one that fell below the
    // shooter.
    return pack(2, 0, 0, 1);
}

int animalHint(const Board& b) {
    if (b.levelType != LevelType::Animals) return 0;
    int holders = 0;
    for (const BubbleList& piece : b.animalBubbles) {
        for (const bubbleInfo* c : piece) {
            for (Cell n : neighbourCells(c->cell())) {
                const bubbleInfo* x = b.at(n);
                // Other animal cells are no holders, so a piece does not count as holding itself
                // up.
                if (x && !bubbleIdTable::isAnimal(x->id) && x->col <= c->col) ++holders;
            }
        }
    }
    return -holders;
}

}  // namespace levelgen
