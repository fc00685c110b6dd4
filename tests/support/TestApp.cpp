/*
 * Drives a Director without a screen, one tick at a time, with time and touches supplied by the
 * test. Everything that moves the game goes through stepFrames, including touch, tap and
 * stepUntil, so clock and Director stay in step.
 */
#include "support/TestApp.h"

#include "engine/ui/Strict.h"

#include <gtest/gtest.h>

namespace test {

TestApp::TestApp(eng::Size frame, std::uint64_t seed) : m_random(seed) {
    m_director.setFrameSize(frame);
    // Layouts are strict in tests: a screen asking for what its layout lacks fails the test.
    eng::ui::setStrictHandler([](const std::string& problem) { ADD_FAILURE() << "strict layout: " << problem; });
}

TestApp::~TestApp() {
    // Ends the scene while the strict handler is still installed, then clears the handler, which
    // would otherwise outlive this harness.
    m_director.end();
    eng::ui::setStrictHandler(nullptr);
}

std::shared_ptr<eng::Scene> TestApp::runScene(std::shared_ptr<eng::Scene> scene) {
    if (!scene) scene = eng::Scene::create();
    m_director.runScene(scene);
    return scene;
}

void TestApp::stepFrames(int n) {
    for (int i = 0; i < n; ++i) {
        // The clock moves first, so code run inside the tick already reads the new time.
        m_clock.advance(eng::Director::FRAME_DT);
        m_director.tick();
    }
}

bool TestApp::stepUntil(const std::function<bool()>& done, int maxFrames, int* ticks) {
    int n = 0;
    while (!done()) {
        if (n >= maxFrames) {
            ADD_FAILURE() << "stepUntil: condition not met after " << maxFrames << " ticks";
            if (ticks) *ticks = n;
            return false;
        }
        stepFrames(1);
        ++n;
    }
    if (ticks) *ticks = n;
    return true;
}

void TestApp::touch(eng::TouchPhase phase, float x, float y, int id) {
    m_director.queueTouch(phase, id, {x, y});
    stepFrames(1);
}

bool TestApp::tap(const eng::Node* node, int id) {
    if (!node) {
        ADD_FAILURE() << "tap: no such node";
        return false;
    }
    // The centre is read once, before the first tick: the press may move or destroy the node, so
    // it is not touched again.
    const eng::Vec2 c = node->getWorldBoundingBox().center();
    touch(eng::TouchPhase::Began, c.x, c.y, id);
    touch(eng::TouchPhase::Ended, c.x, c.y, id);
    return true;
}

eng::Node* TestApp::find(std::string_view name) const {
    eng::Scene* s = m_director.getRunningScene();
    return s ? s->findByName(name) : nullptr;
}

}  // namespace test
