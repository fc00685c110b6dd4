#pragma once
// A booted game with an empty scene to open popups on, and small helpers to read them.
#include "app/MyApp.h"
#include "app/layers/loadingLayer.h"
#include "app/userData/userData.h"
#include "engine/scene/Label.h"
#include "support/GameTestApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace levelEnds {

struct popupFixture : testing::Test {
    /// The game booted as on `platform`.
    explicit popupFixture(hostPlatform platform) : popupFixture(onPlatform(platform)) {}
    explicit popupFixture(test::GameTestOptions options = {}) : t(std::move(options)) {
        scene = t.runScene();
        t.stepFrames(1);
        u().userInfo.userProp.clear();
    }
    static test::GameTestOptions onPlatform(hostPlatform platform) {
        test::GameTestOptions o;
        o.platform = platform;
        return o;
    }
    userData& u() { return t.store(); }
    popupFactory& popups() { return t.app().popups(); }
    bool inScene(eng::Node* n) const { return n && n->getScene() == scene.get(); }
    std::string text(std::string_view name) const {
        auto* label = t.find<eng::Label>(name);
        return label ? label->getString() : "<no " + std::string(name) + ">";
    }
    bool shown(std::string_view name) const {
        for (const eng::Node* n = t.find(name); n; n = n->getParent())
            if (!n->isVisible()) return false;
        return t.find(name) != nullptr;
    }
    /// Seconds of play, ticked at 60 a second.
    void seconds(double s) { t.stepFrames(int(s * 60 + 0.5)); }
    int cue(const char* file) { return t.audio().count("playEffect", file); }

    test::GameTestApp t;
    std::shared_ptr<eng::Scene> scene;
};

}  // namespace levelEnds
