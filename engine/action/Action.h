#pragma once
#include <cstdint>
#include <memory>

namespace eng {

class Node;
class Action;
using ActionPtr = std::shared_ptr<Action>;

/// A timed change of a node, run with Node::runAction and stepped on the fixed tick (step 3).
/// Timing: an action of duration d completes on the first tick where its elapsed time reaches
/// d; a zero-length action completes on its first tick; composites carry leftover time into
/// their next step. The node owns its running actions; an action never outlives its target.
class Action {
public:
    static constexpr int INVALID_TAG = -1;

    virtual ~Action() = default;
    Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    /// Length in seconds (0 for instant actions; infinite for RepeatForever).
    virtual double getDuration() const = 0;
    /// A fresh, unstarted copy (for running the same action on another node).
    virtual ActionPtr clone() const = 0;

    /// Advances by `dt` seconds; returns the time left over past the end once the action
    /// completes in this step (0 otherwise).
    virtual double step(double dt) = 0;

    bool isDone() const { return m_done; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    Node* getTarget() const { return m_target; }
    bool isPaused() const { return m_paused; }

    // ---- engine internals ----------------------------------------------------------------
    /// Binds the action to `target` and captures its start values. `abort` is shared by a
    /// composite and its parts: once set, nothing of the tree runs again.
    void begin(Node* target, std::shared_ptr<bool> abort);
    /// Ends the action early (or after completion): restores what it must, never runs again.
    void finish();
    void setPaused(bool paused) { m_paused = paused; }
    bool isAborted() const { return m_abort && *m_abort; }
    void abort() { if (m_abort) *m_abort = true; finish(); }
    bool isStarted() const { return m_target != nullptr; }
    std::uint64_t startEpoch() const { return m_epoch; }
    /// The action-phase counter: an action started during phase n is first stepped in n + 1.
    static std::uint64_t& epoch();

protected:
    /// Captures start values from the target.
    virtual void onStart() {}
    /// Called once when the action completes or is stopped.
    virtual void onStop() {}
    void markDone() { m_done = true; }
    const std::shared_ptr<bool>& abortFlag() const { return m_abort; }

private:
    Node* m_target = nullptr;
    std::shared_ptr<bool> m_abort;
    std::uint64_t m_epoch = 0;
    int m_tag = INVALID_TAG;
    bool m_done = false;
    bool m_stopped = false;
    bool m_paused = false;
};

}  // namespace eng
