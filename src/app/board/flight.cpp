#include <algorithm>
#include <cmath>
#include <limits>

#include "app/board/board.h"

namespace board {

namespace ids = bubbleIdTable;

bubbleInfo* Board::shoot(Point touch) {
    if (waitBubbles.empty() || !isFinite(touch)) return nullptr;
    // Only a touch well above the shooter starts a flight: a level or downward one would bounce
    // between the side walls for ever.
    if (touch.y - m_shooter.y <= SHOOT_MIN_RISE) return nullptr;
    bubbleInfo* b = waitBubbles.front();
    Point d = touch - m_shooter;
    double len = std::hypot(d.x, d.y);
    b->speedx = BUBBLE_SPEED * d.x / len;
    b->speedy = BUBBLE_SPEED * d.y / len;
    b->pos = m_shooter;  // it leaves from the shooter even if the queue move has not finished
    flyBubbles.push_back(b);
    return b;
}

std::optional<Cell> Board::nearestFree(const std::vector<Cell>& cells, Point q) const {
    std::optional<Cell> best;
    double bestD = std::numeric_limits<double>::infinity();
    for (Cell c : cells) {
        if (!cellUsable(c)) continue;
        double d = getLength(q, cellCentre(c));
        if (d < bestD) {
            bestD = d;
            best = c;
        }
    }
    return best;
}

std::optional<Cell> Board::nearestFreeOnBoard(Cell from, Point q) const {
    // Ring by ring outward from `from`, in neighbour order, so equal distances go to the cell
    // met first. A cell k rings away lies at least k x 50.2 px from `from`, and the shot is
    // within reach of `from`, so the walk stops once no further ring can be nearer.
    if (!isFinite(q)) q = cellCentre(from);
    bool wheel = levelType == LevelType::Wheel;
    int top = wheel ? std::max(WHEEL_MIN_LINE, m_tileBase - 1) : 0;
    int bottom = m_maxCol + 1;  // always a whole free line
    auto inRange = [&](Cell c) { return c.col >= top && c.col <= bottom && isIndexable(c) && (wheel || isOnBoard(c)); };
    double reach = getLength(q, cellCentre(from));
    std::vector<Cell> ring{from};
    std::vector<Cell> seen{from};
    auto isSeen = [&](Cell c) { return std::find(seen.begin(), seen.end(), c) != seen.end(); };
    std::optional<Cell> best;
    double bestD = std::numeric_limits<double>::infinity();
    for (int k = 0; !ring.empty(); ++k) {
        if (best && bestD <= k * LINE_PITCH - reach) break;
        std::vector<Cell> next;
        for (Cell c : ring) {
            if (inRange(c) && cellFree(c)) {
                double d = getLength(q, cellCentre(c));
                if (d < bestD) {
                    bestD = d;
                    best = c;
                }
            }
            for (Cell n : neighbourCells(c)) {
                if (!isIndexable(n) || n.col < top - 1 || n.col > bottom + 1 || isSeen(n)) continue;
                seen.push_back(n);
                next.push_back(n);
            }
        }
        ring = std::move(next);
    }
    return best;
}

void Board::attach(bubbleInfo& shot, Cell cell, bubbleInfo* touched) {
    shot.row = cell.row;
    shot.col = cell.col;
    if (bubbleHit) bubbleHit(shot, touched);
    addShowBubble(shot);
    auto it = std::find(flyBubbles.begin(), flyBubbles.end(), &shot);
    if (it != flyBubbles.end()) flyBubbles.erase(it);
    if (lineShown(cell.col) || levelType == LevelType::Wheel || !touched) m_ports.view->placeOnCell(shot);
    lastBubble = &shot;
}

void Board::checkWall(double gridY) {
    // No scope over the whole walk: each shot's resolution runs before the next shot is looked
    // at, as it would if the calls were made inline.
    bool wheel = levelType == LevelType::Wheel;
    double right = m_centre.x + WALL_HALF_WIDTH;
    double left = m_centre.x - WALL_HALF_WIDTH;
    double top = m_screenHeight - TOP_WALL_FROM_TOP;
    for (std::size_t i = 0; i < flyBubbles.size();) {
        bubbleInfo* b = flyBubbles[i];
        Point p = b->pos;
        // Only a shot moving outward turns, so one that stands beyond a wall cannot be turned
        // back out again on the next frame.
        if (p.x > right) {
            m_ports.cues->playHitWall();
            if (b->speedx > 0) b->speedx = -b->speedx;
        }
        if (p.x < left) {
            m_ports.cues->playHitWall();
            if (b->speedx < 0) b->speedx = -b->speedx;
        }
        if (p.y > top) {
            m_ports.cues->playHitWall();
            if (wheel && b->speedy > 0) b->speedy = -b->speedy;
        }
        if (!wheel && p.y > gridY + CEILING_Y) {
            // Clamped before the conversion, so a shot far out of the screen cannot overflow it.
            double slotAt = std::trunc((p.x - b->speedx - m_centre.x - GRID_LEFT_X) / SLOT_PITCH);
            if (!std::isfinite(slotAt)) slotAt = 0;
            Cell cell{static_cast<int>(std::clamp(slotAt, 0.0, EVEN_SLOTS - 1.0)), 0};
            if (!cellFree(cell)) {
                // Never two bubbles in one cell: take the nearest free cell around the one it
                // reached, else the nearest free slot of line 0.
                Point q{p.x - m_centre.x - GRID_NODE_OFFSET_X - offx, p.y - gridY};
                auto around = neighbourCells(cell);
                auto free = nearestFree({around.begin(), around.end()}, q);
                if (!free) {
                    std::vector<Cell> line0;
                    for (int s = 0; s < EVEN_SLOTS; ++s) line0.push_back({s, 0});
                    free = nearestFree(line0, q);
                }
                // Line 0 full: the nearest free cell of the board; there always is one.
                if (!free) free = nearestFreeOnBoard(cell, q);
                if (!free) {
                    flyBubbles.erase(flyBubbles.begin() + static_cast<std::ptrdiff_t>(i));
                    m_ports.view->shotLost(*b);
                    emitHitEnd(true, false);
                    continue;
                }
                cell = *free;
            }
            Scope scope(*this);
            b->state = 1;
            attach(*b, cell, nullptr);
            cleanCheck();
            linkedBubbles.clear();
            checkLinked(*b);  // a ceiling snap passes no special flag on
            emitHitEnd(true, false);
            continue;
        }
        if (p.y < m_shooter.y) {
            flyBubbles.erase(flyBubbles.begin() + static_cast<std::ptrdiff_t>(i));
            m_ports.view->shotLost(*b);
            emitHitEnd(true, false);
            continue;
        }
        ++i;
    }
}

Cell Board::getNearPoint(Point q, Point m, Cell c) const {
    double ex = q.x - m.x, ey = q.y - m.y;
    bool odd = isOddLine(c.col);
    bool wheel = levelType == LevelType::Wheel;
    int r = c.row, l = c.col;
    if (std::fabs(ey) * 1.732 > std::fabs(ex)) {
        if (ex < 0 && ey > 0) return odd ? Cell{r, l - 1} : Cell{r - 1, l - 1};
        if (ex < 0) {
            if (odd) return {r, l + 1};
            return (r == 0 && !wheel) ? Cell{r, l + 1} : Cell{r - 1, l + 1};
        }
        if (ey > 0) return odd ? Cell{r + 1, l - 1} : Cell{r, l - 1};
        if (odd) return {r + 1, l + 1};
        return (r == EVEN_SLOTS - 1 && !wheel) ? Cell{r - 1, l + 1} : Cell{r, l + 1};
    }
    return ex < 0 ? Cell{r - 1, l} : Cell{r + 1, l};
}

Board::NearPos Board::getNearBubblebyPos(bubbleInfo& /*shot*/, double x, double y, double dx, double dy) {
    auto at = getRowAndColByPos(x, y, offx, offy);
    if (!at || !std::isfinite(dx) || !std::isfinite(dy)) return {};
    Cell c = *at;
    Point prev{x - dx, y - dy};
    if (!cellFree(c)) c = getNearPoint(prev, cellCentre(c), c);
    if (levelType != LevelType::Wheel && !isOnBoard(c)) c = getNearPoint(prev, cellCentre(c), c);
    return {c, getNearLinked(c, NearMode::Plain)};
}

bool Board::checkHit(std::size_t index, double x, double y, double dx, double dy) {
    if (index >= flyBubbles.size()) return false;
    if (!isFinite({x, y}) || !isFinite({dx, dy})) return false;
    Scope scope(*this);
    bubbleInfo* shot = flyBubbles[index];
    NearPos near = getNearBubblebyPos(*shot, x, y, dx, dy);
    cleanCheck();
    linkedBubbles.clear();
    Point q{x, y};
    for (bubbleInfo* n : near.neighbours) {
        if (getLength(q, cellCentre(n->cell())) >= HIT_DISTANCE) continue;
        Cell cell = near.cell;
        if (!cellUsable(cell)) {
            // The cell the path points at is taken or off the board: rest in the free cell
            // around the touched bubble that is nearest to the shot.
            auto around = neighbourCells(n->cell());
            auto free = nearestFree({around.begin(), around.end()}, q);
            // Boxed in: the nearest free cell of the board. A touching shot always rests.
            if (!free) free = nearestFreeOnBoard(n->cell(), q);
            if (!free) return false;
            cell = *free;
        }
        attach(*shot, cell, n);
        bool go = hitBegan ? hitBegan(*shot, *n) : true;
        if (go) {
            cleanCheck();
            linkedBubbles.clear();
            bool special = checkLinked(*shot);
            emitHitEnd(true, special);
        } else {
            emitHitEnd(false, false);
        }
        return true;
    }
    return false;
}

void Board::flyTick(const GridFrame& given) {
    // A frame that is not finite is refused for the resting one, so shots still land.
    GridFrame frame = given;
    if (!isFinite(frame.origin)) frame.origin = gridRestPos();
    if (!std::isfinite(frame.angle)) frame.angle = 0;
    for (bubbleInfo* b : flyBubbles) b->pos = b->pos + Point{b->speedx, b->speedy};
    checkWall(frame.origin.y);
    for (std::size_t i = 0; i < flyBubbles.size();) {
        bubbleInfo* b = flyBubbles[i];
        Point q0 = frame.toGrid(b->pos);
        Point q1 = frame.toGrid(b->pos + Point{b->speedx, b->speedy});
        if (!checkHit(i, q0.x, q0.y, q1.x - q0.x, q1.y - q0.y)) ++i;
    }
}

SightLine Board::getSightLineLength(Point touch, const GridFrame& frame) const {
    constexpr double kFar = 1138;
    SightLine out;
    if (!isFinite(touch)) return out;
    Point v = touch - m_shooter;
    double vlen = std::hypot(v.x, v.y);
    if (vlen == 0) return out;
    double best = kFar;
    bool found = false;
    for (const bubbleInfo* b : m_show) {
        Point c = frame.toScreen(cellCentre(b->cell()));
        if (c.y >= kFar) continue;
        Point u = c - m_shooter;
        // Only what lies ahead of the shooter can stop the line.
        if (u.x * v.x + u.y * v.y <= 0) continue;
        // Distance from the aim line; the cross product also serves a line straight up.
        double dist = std::fabs(v.x * u.y - v.y * u.x) / vlen;
        if (dist < HIT_DISTANCE) {
            double d = std::hypot(u.x, u.y);
            if (d < best) {
                best = d;
                found = true;
            }
        }
    }
    out.sightLength = best;
    out.sightLength1 = best;
    if (found) return out;
    double Y = (m_screenHeight - TOP_WALL_FROM_TOP) - m_shooter.y;
    if (v.y != 0) {
        double X = Y * v.x / v.y;
        if (X >= -320 && X <= 320) {
            out.sightLength = out.sightLength1 = std::hypot(X, Y);
            return out;
        }
    }
    if (v.x == 0) return out;
    double k = v.y / v.x;
    for (double wx : {WALL_HALF_WIDTH, -WALL_HALF_WIDTH}) {
        double wy = wx * k;
        if (wy > 0) {
            out.sightLength1 = std::hypot(wx, wy);
            out.sightLength2 = 90;
            out.sightLength = out.sightLength1 + 90;
            out.sightAngle = 2 * ccpToAngle({wx, wy});
            return out;
        }
    }
    return out;
}

}  // namespace board
