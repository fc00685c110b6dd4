#pragma once
// A running scene stepped by hand, with touches injected through the real dispatcher.
#include "engine/scene/Director.h"
#include "engine/scene/ImageSource.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutOwner.h"

#include <gtest/gtest.h>

#include <memory>

struct Stage {
    eng::Director director;
    std::shared_ptr<eng::Scene> scene = eng::Scene::create();
    std::shared_ptr<eng::ImageRegistry> images = std::make_shared<eng::ImageRegistry>();

    Stage() {
        director.setImageSource(images);
        director.runScene(scene);
    }
    ~Stage() {
        director.end();
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) director.step();
    }
    void touch(eng::TouchPhase phase, eng::Vec2 at, int id = 1) {
        director.queueTouch(phase, id, at);
        director.step();
    }
    void tap(eng::Vec2 at) {
        touch(eng::TouchPhase::Began, at);
        touch(eng::TouchPhase::Ended, at);
    }
    /// Presses at `from`, moves in `moves` equal steps (one per tick) to `to`, holds still for
    /// `hold` ticks (so nothing flings) and releases there.
    void drag(eng::Vec2 from, eng::Vec2 to, int moves, int hold = 0) {
        touch(eng::TouchPhase::Began, from);
        for (int i = 1; i <= moves; ++i) touch(eng::TouchPhase::Moved, from + (to - from) * (float(i) / moves));
        steps(hold);
        touch(eng::TouchPhase::Ended, to);
    }
};

/// Adds layout text to the stage's library under `name`; a bad text fails the test.
inline void addLayout(Stage& stage, const char* name, const char* text) {
    auto error = stage.director.layouts().addText(name, text);
    ASSERT_FALSE(error) << error->text();
}
