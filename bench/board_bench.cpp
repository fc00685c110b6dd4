// Board core against the frame budget. Every case reports "of_frame": the share of one 16.7 ms
// frame that one run takes (the goal: at most 1 ms of board work per frame, 0.06, and at most
// 8 ms, 0.48, for the worst single resolution).

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/board/board.h"

namespace {

using namespace board;
namespace ids = bubbleIdTable;

constexpr double kFrame = 1.0 / 60;

using Clock = std::chrono::steady_clock;

/// Time of the measured part of each run, summed by the case itself so set-up between runs
/// (paused for the library) stays out of it.
struct Spent {
    double seconds = 0;
    Clock::time_point start;
    void begin() { start = Clock::now(); }
    void end() { seconds += std::chrono::duration<double>(Clock::now() - start).count(); }
};

void reportFrames(benchmark::State& state, const Spent& spent) {
    double perRun = state.iterations() ? spent.seconds / static_cast<double>(state.iterations()) : 0;
    state.counters["of_frame"] = perRun / kFrame;
}

struct CountingRandom final : IRandom {
    unsigned n = 12345;
    int random(int k) override {
        n = n * 1103515245u + 12345u;
        return static_cast<int>((n >> 16) % static_cast<unsigned>(k)) + 1;
    }
};

struct LaterScheduler final : IScheduler {
    std::vector<std::function<void()>> due;
    void after(double, std::function<void()> fn) override { due.push_back(std::move(fn)); }
};

struct Ports {
    CountingRandom random;
    LaterScheduler scheduler;
    BoardPorts get() { return {&random, &scheduler, nullptr, nullptr}; }
};

/// A full animal level of `lines` lines: pieces, every special kind, and all four lists.
std::string largestLayoutText(int lines) {
    std::vector<std::vector<bool>> used(static_cast<std::size_t>(lines), std::vector<bool>(11, false));
    auto take = [&](Cell c) { used[static_cast<std::size_t>(c.col)][static_cast<std::size_t>(c.row)] = true; };
    std::string specials, fixed[5], pure, groud;
    auto cellText = [](Cell c) { return std::to_string(c.row) + "," + std::to_string(c.col); };
    auto add = [&](std::string& list, Cell c) {
        if (!list.empty()) list += ",";
        list += cellText(c);
    };
    // Pieces every ten lines: an eagle, a dog and a chick.
    std::string eagles, dogs, chicks;
    for (int l = 5; l + 2 < lines; l += 10) {
        Cell e{3, l};
        take(e);
        for (Cell x : getshadowPos(e.row, e.col, ids::EAGLE)) take(x);
        add(eagles, e);
        Cell d{8, l};
        take(d);
        for (Cell x : getshadowPos(d.row, d.col, ids::DOG)) take(x);
        add(dogs, d);
        Cell k{6, l + 1};
        take(k);
        add(chicks, k);
    }
    const int kinds[] = {8, 9, 10, 11, 12, 14, 16, 17};
    std::string kindCells[8];
    int n = 0;
    for (int l = 0; l < lines; ++l) {
        for (int s = 0; s < slotsOfLine(l); ++s) {
            if (used[static_cast<std::size_t>(l)][static_cast<std::size_t>(s)]) continue;
            Cell c{s, l};
            int pick = (n++ * 7 + l) % 23;
            if (pick < 8) add(kindCells[pick], c);
            else if (pick < 18) add(fixed[pick % 5], c);
            else if (pick < 21) add(pure, c);
            else add(groud, c);
        }
    }
    std::string out = "{\"need\":1,\"fixedList\":[";
    for (int i = 0; i < 5; ++i) out += std::string(i ? "," : "") + "[" + fixed[i] + "]";
    out += "],\"pureRandomList\":[" + pure + "],\"groudRandomList\":[[[0,2,4],[" + groud + "]]],\"specialList\":[";
    out += "[22,[" + eagles + "]],[21,[" + dogs + "]],[20,[" + chicks + "]]";
    for (int i = 0; i < 8; ++i) out += ",[" + std::to_string(kinds[i]) + ",[" + kindCells[i] + "]]";
    out += "]}";
    return out;
}

/// Every cell of lines 0..lines-1 in one colour.
levelLayout singleColour(int lines) {
    levelLayout l;
    l.fileName = "mono";
    l.need = 1;
    for (int c = 0; c < lines; ++c) {
        for (int s = 0; s < slotsOfLine(c); ++s) l.fixedList[0].push_back({s, c});
    }
    return l;
}

std::unique_ptr<Board> build(const levelLayout& l, Ports& p, LevelType type = LevelType::TopLine) {
    BoardSetup setup;
    setup.levelType = type;
    auto made = Board::create(l, setup, p.get());
    return made.ok() ? std::move(made.value()) : nullptr;
}

/// The grid node raised so the lowest line stands where a long board comes to rest.
GridFrame scrolledFrame(const Board& b) {
    Point rest = b.gridRestPos();
    double lift = std::max(0.0, (b.getColMax() - 9.5) * LINE_PITCH);
    return {{rest.x, rest.y + lift}, 0};
}

void BM_BuildLargestLayout(benchmark::State& state) {
    const std::string text = largestLayoutText(100);
    std::size_t bubbles = 0;
    Spent spent;
    for (auto _ : state) {
        spent.begin();
        auto layout = parseLevelLayout(text, "largest.json", LevelType::Animals);
        if (!layout.ok()) {
            state.SkipWithError(layout.error().message.c_str());
            return;
        }
        Ports p;
        auto b = build(layout.value(), p, LevelType::Animals);
        if (!b) {
            state.SkipWithError("construction failed");
            return;
        }
        spent.end();
        bubbles = b->showBubbles().size();
        benchmark::DoNotOptimize(b.get());
    }
    state.counters["bubbles"] = static_cast<double>(bubbles);
    reportFrames(state, spent);
}
BENCHMARK(BM_BuildLargestLayout)->Unit(benchmark::kMillisecond);

// One whole resolution: a shot lands under a single-colour board of ~1,000, the group floods,
// is taken off, the fall test runs and the goal is checked.
void BM_ResolveSingleColourBoard(benchmark::State& state) {
    const levelLayout layout = singleColour(95);
    std::size_t cleared = 0;
    Spent spent;
    for (auto _ : state) {
        state.PauseTiming();
        Ports p;
        auto b = build(layout, p);
        Board& m = *b;
        m.hitEnd = [&m, &cleared](bool, bool) {
            if (m.linkedBubbles.size() >= 3) {
                cleared = m.linkedBubbles.size();
                m.removeFromBoard(m.linkedBubbles);
            }
            m.removeFromBoard(m.cleanBubbles);
            m.cleanBubbles.clear();
            m.checkFall();
            m.checkWin();
        };
        bubbleInfo& shot = m.createWaitBubble(0, false);
        m.flyBubbles.push_back(&shot);
        Point below = m.cellCentre({4, m.maxCol()}) + Point{0, -40};
        state.ResumeTiming();
        spent.begin();
        bool hit = m.checkHit(0, below.x, below.y, 0, 25);
        spent.end();
        benchmark::DoNotOptimize(hit);
        state.PauseTiming();
        b.reset();  // tearing the board down is not part of the resolution
        state.ResumeTiming();
    }
    state.counters["cleared"] = static_cast<double>(cleared);
    reportFrames(state, spent);
}
BENCHMARK(BM_ResolveSingleColourBoard)->Unit(benchmark::kMillisecond);

void BM_AimLineLength(benchmark::State& state) {
    Ports p;
    auto b = build(singleColour(95), p);
    GridFrame frame = scrolledFrame(*b);
    Point touch = b->shooterPos() + Point{40, 300};
    Spent spent;
    for (auto _ : state) {
        spent.begin();
        SightLine s = b->getSightLineLength(touch, frame);
        spent.end();
        benchmark::DoNotOptimize(s);
    }
    state.counters["bubbles"] = static_cast<double>(b->showBubbles().size());
    reportFrames(state, spent);
}
BENCHMARK(BM_AimLineLength)->Unit(benchmark::kMicrosecond);

void BM_TenShotsOneTick(benchmark::State& state) {
    Ports p;
    auto b = build(singleColour(95), p);
    GridFrame frame = scrolledFrame(*b);
    BubbleList shots;
    for (int i = 0; i < 10; ++i) {
        bubbleInfo& w = b->createWaitBubble(1, false);
        shots.push_back(&w);
    }
    Spent spent;
    for (auto _ : state) {
        b->flyBubbles.clear();
        for (int i = 0; i < 10; ++i) {
            bubbleInfo* w = shots[static_cast<std::size_t>(i)];
            w->pos = b->shooterPos() + Point{-200.0 + 45 * i, 40.0 + 10 * i};
            w->speedx = (i % 2 ? 1 : -1) * 7.0;
            w->speedy = 24;
            b->flyBubbles.push_back(w);
        }
        spent.begin();
        b->flyTick(frame);
        spent.end();
        benchmark::DoNotOptimize(b->flyBubbles.size());
    }
    if (b->flyBubbles.size() != 10) state.SkipWithError("a shot landed; the case no longer measures flight");
    reportFrames(state, spent);
}
BENCHMARK(BM_TenShotsOneTick)->Unit(benchmark::kMicrosecond);

}  // namespace
