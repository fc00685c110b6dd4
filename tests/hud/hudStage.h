#pragma once
// A booted game whose running scene is a recording level host, with the HUD layers added to
// it as the bridge adds them: for the bottom HUD's displays and the top HUD's chains.
#include <gtest/gtest.h>

#include <memory>

#include "app/MyApp.h"
#include "app/layers/mainBottomLayer.h"
#include "app/layers/zOrder.h"
#include "support/GameTestApp.h"
#include "support/recordingLevelHost.h"

namespace hud {

struct stage {
    explicit stage(test::GameTestOptions options = {}) : t(std::move(options)) {
        t.stepFrames(30);  // through the cover into the hub
        host = test::recordingLevelHost::create();
        t.runScene(host);
        t.stepFrames(1);
    }

    /// A bottom HUD for `level` (ULTIMATE_LEVEL: the endless form) on the host.
    std::shared_ptr<mainBottomLayer> addBottom(int level) {
        t.store().curLevel = level;
        auto bottom = mainBottomLayer::create(t.app());
        host->addChild(bottom, zOrder::BOTTOM_HUD);
        t.stepFrames(1);
        return bottom;
    }

    userData& store() { return t.store(); }

    test::GameTestApp t;
    std::shared_ptr<test::recordingLevelHost> host;
};

}  // namespace hud
