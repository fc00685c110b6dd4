/*
 * Runs a level's rules without a screen, with a view that records calls and answers animations
 * through timers. create, copyOf and clone wire a random source and that view into the rules, then
 * give the view the rules' own clock. A shot goes from shoot through shootAt to fire, and settle
 * steps ticks until the level rests. The report is then built from the difference between totals
 * taken before and after.
 */
#include "app/levelSimulator.h"

#include <cmath>
#include <numbers>

#include "app/engineRandom.h"
#include "engine/base/Random.h"

using namespace board;

namespace {

constexpr double TICK = 1.0 / 60.0;
/// How long the recorded view lets its animations take, roughly as the drawn ones do.
constexpr double POP_SECONDS = 0.25;
constexpr double EFFECT_SECONDS = 0.3;
constexpr double FLIGHT_SECONDS = 1.5;

std::string cellText(const bubbleInfo& b) { return "(" + std::to_string(b.row) + "," + std::to_string(b.col) + ")"; }

/// Writes down what it is asked to show and lets each animation take a fixed time on the
/// level's own clock, so completion callbacks come later, as on screen.
class recordingView final : public levelView {
public:
    // Belongs to the rules, so it can be set only once they exist. It must be set before an
    // animation with a callback is requested.
    levelClock* clock = nullptr;
    bool recording = false;
    std::vector<std::string> events;
    // The latest bubble the rules attached. shootAt clears it before firing and compares it with
    // the fired bubble afterwards.
    bubbleInfo* lastAttached = nullptr;

    void note(std::string line) {
        if (recording) events.push_back(std::move(line));
    }
    void later(double s, Done done) {
        // An empty callback schedules nothing, so it adds no timer to wait for.
        if (done) clock->after(s, std::move(done));
    }

    void cue(std::string_view name) override {
        // The text is built only while recording, which spares trial shots the cost.
        if (recording) events.push_back("cue " + std::string(name));
    }
    void attachShot(bubbleInfo& b, bool) override {
        lastAttached = &b;
        note("attach " + cellText(b));
    }
    void effectAt(bubbleInfo& b, const std::string& anim, const std::string& movement, Done done) override {
        note("effect " + anim + " " + movement + " " + cellText(b));
        later(EFFECT_SECONDS, std::move(done));
    }
    void play(bubbleInfo& b, const std::string& movement) override { note("play " + movement + " " + cellText(b)); }
    void pop(bubbleInfo& b, Done done) override {
        note("pop " + cellText(b));
        later(POP_SECONDS, std::move(done));
    }
    void lavaCool(bubbleInfo& b, Done done) override {
        note("lava cools " + cellText(b));
        later(EFFECT_SECONDS, std::move(done));
    }
    void spawnAppear(bubbleInfo& b, Done done) override {
        note("spawn " + cellText(b));
        later(EFFECT_SECONDS, std::move(done));
    }
    void fall(bubbleInfo& b, const pocketWorld::Ball&, const std::string&, bool) override {
        note("fall " + cellText(b));
    }
    void goalFly(bubbleInfo& b, std::string_view kind, Done done) override {
        note("goal " + std::string(kind) + " " + cellText(b));
        later(FLIGHT_SECONDS, std::move(done));
    }
    void bossColour(bubbleInfo&, int colour) override { note("boss colour " + std::to_string(colour)); }
    void bossEnter(bubbleInfo* head, Done done) override {
        note(head ? "boss enters" : "boss leaves");
        // A null head means the boss leaves, and done is scheduled only for an entrance.
        if (head) later(FLIGHT_SECONDS, std::move(done));
    }
    void showHits(int combo) override { note("combo " + std::to_string(combo)); }
    void feverChanged(bool on) override { note(on ? "fever on" : "fever off"); }
    void starReached(int star) override { note("star " + std::to_string(star)); }
    void winSweep() override { note("win"); }
    void resultWait() override { note("result wait"); }
};

}  // namespace

struct levelSimulator::Impl {
    // Members are initialised in declaration order, so source must stay declared above random,
    // which is built from it.
    explicit Impl(std::uint64_t seed) : source(seed), random(source) {}
    eng::Random source;
    engineRandom random;
    recordingView view;
};

levelSimulator::levelSimulator() = default;
// Defined here because the unique_ptr can delete Impl only where the type is complete.
levelSimulator::~levelSimulator() = default;

Result<std::unique_ptr<levelSimulator>> levelSimulator::create(const levelLayout& layout, const levelRow& row,
                                                               std::uint64_t seed) {
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<levelSimulator> s(new levelSimulator());
    s->m_impl = std::make_unique<Impl>(seed);
    levelRules::Ports ports;
    // The ports point into the heap-allocated Impl, so the addresses hold for the simulator's
    // lifetime. The rules are declared after Impl and so are destroyed first, while their ports
    // still exist.
    ports.random = &s->m_impl->random;
    ports.view = &s->m_impl->view;
    auto made = levelRules::create(layout, row, ports);
    if (!made) return made.error();
    s->m_rules = std::move(made.value());
    s->m_impl->view.clock = &s->m_rules->clock();
    levelRules& r = *s->m_rules;
    r.initBoard();
    // The intro chain has nothing to show here: play starts once the board is in place.
    for (int i = 0; i < 60 * 60 && (r.enterMove || r.autoScroll); ++i) s->stepTicks(1);
    // The boss enters only after the scroll loop above, which gives up after 3600 ticks, or 60
    // simulated seconds. The settle below then lets the 1.5 second entrance finish.
    if (r.model().levelType == LevelType::Bosses) r.showBossEnter();
    r.canMove = true;
    s->settle();
    return s;
}

std::unique_ptr<levelSimulator> levelSimulator::copyOf(const levelRules& rules, std::uint64_t seed) {
    std::unique_ptr<levelSimulator> copy(new levelSimulator());
    // The copy starts with recording off, no events and a tick count of zero, whatever the source
    // level has done.
    copy->m_impl = std::make_unique<Impl>(seed);
    levelRules::Ports ports;
    ports.random = &copy->m_impl->random;
    ports.view = &copy->m_impl->view;
    copy->m_rules = rules.clone(ports);
    copy->m_impl->view.clock = &copy->m_rules->clock();
    return copy;
}

const std::vector<std::string>& levelSimulator::events() const { return m_impl->view.events; }
void levelSimulator::setRecording(bool on) { m_impl->view.recording = on; }

void levelSimulator::stepTicks(int n) {
    for (int i = 0; i < n; ++i) {
        // Done ahead of the frame in every tick, so balls cut loose in the previous tick are gone
        // before the next update.
        if (m_boardRestOnly) m_rules->dropBalls();
        // The level scene's order within a tick: its frame update, then its timers.
        m_rules->frame(TICK);
        m_rules->tickClock(TICK);
        ++m_ticks;
    }
}

// Stops at rest, at the cap or when the rules no longer run. A result equal to cap can therefore
// mean that the level was still moving.
int levelSimulator::settle(int cap) {
    int n = 0;
    auto rest = [this] { return m_boardRestOnly ? m_rules->boardAtRest() : m_rules->atRest(); };
    while (n < cap && !rest() && m_rules->running()) {
        stepTicks(1);
        ++n;
    }
    return n;
}

Point levelSimulator::touchFor(double angle) const {
    const double a = angle * std::numbers::pi / 180.0;
    Point s = m_rules->model().shooterPos();
    // The point lies 200 units from the shooter: 90 degrees gives a point straight above it, and 0
    // degrees one to its right. Only the direction comes from the angle, as the distance is fixed.
    return {s.x + 200 * std::cos(a), s.y + 200 * std::sin(a)};
}

shotReport levelSimulator::shoot(double angle) { return shootAt(touchFor(angle)); }

shotReport levelSimulator::shootAt(Point touch) {
    shotReport out;
    levelRules& r = *m_rules;
    // The rules keep running totals, so they are read before the shot and subtracted afterwards.
    // With 12 cleared before and 17 after, the shot cleared 5.
    const long long before = r.score;
    const int clearedBefore = r.clearedTotal;
    const int fellBefore = r.fallenTotal;
    // Declared with plain auto to take a copy; a reference could follow the live counts and make
    // every difference zero.
    const auto paidBefore = r.pockets().pocketPaid();
    // Cleared so that a bubble attached by an earlier shot cannot pass for this one.
    m_impl->view.lastAttached = nullptr;
    bubbleInfo* shot = r.model().waitBubbles.empty() ? nullptr : r.model().waitBubbles.front();
    // A refused shot returns the default report, with fired false and no tick stepped.
    if (!r.fire(touch)) return out;
    out.fired = true;
    // Run until the shot has attached or gone, then until everything it set off is done.
    out.ticks = settle();
    // The null test is needed because an empty queue leaves both pointers null, and they would
    // compare equal. A negative row means that the bubble no longer has a cell on the board.
    if (m_impl->view.lastAttached == shot && shot && shot->row >= 0) {
        out.landed = true;
        out.landing = shot->cell();
    }
    out.cleared = r.clearedTotal - clearedBefore;
    out.fell = r.fallenTotal - fellBefore;
    // Capped at the need, so 12 collected of 10 is reported as 10.
    out.goalDone = std::min(r.model().getCollection(), r.model().levelNeed);
    out.goalNeed = r.model().levelNeed;
    out.won = r.gameWin;
    out.score = r.score;
    out.scoreGained = r.score - before;
    out.shotsLeft = r.model().shootNum;
    for (std::size_t i = 0; i < 5; ++i) out.pocketsPaid[i] = r.pockets().pocketPaid()[i] - paidBefore[i];
    return out;
}

// The temporary copy lives until shoot has returned its report by value, then is destroyed with
// all its changes.
shotReport levelSimulator::simulateShot(double angle) const { return clone()->shoot(angle); }

bool levelSimulator::swap() { return m_rules->swapBubbles(); }

std::unique_ptr<levelSimulator> levelSimulator::clone() const {
    std::unique_ptr<levelSimulator> copy(new levelSimulator());
    // The seed 0 does not last, because the next line replaces the source with this level's own
    // state. Recording and the board-rest mode are not carried over, so a caller who wants them
    // must set them on the copy.
    copy->m_impl = std::make_unique<Impl>(0);
    copy->m_impl->source = m_impl->source;
    levelRules::Ports ports;
    ports.random = &copy->m_impl->random;
    ports.view = &copy->m_impl->view;
    // The cloned rules get the copy's ports, so their draws and view calls do not reach this
    // level.
    copy->m_rules = m_rules->clone(ports);
    copy->m_impl->view.clock = &copy->m_rules->clock();
    copy->m_ticks = m_ticks;
    return copy;
}
