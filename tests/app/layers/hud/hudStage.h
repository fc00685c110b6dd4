#pragma once
// A booted game whose running scene is a recording level host, with the HUD layers added to
// it as the bridge adds them: for the bottom HUD's displays and the top HUD's chains.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/MyApp.h"
#include "app/layers/mainBottomLayer.h"
#include "app/layers/mainTopLayer.h"
#include "app/popupFactory.h"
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

    /// A top HUD for `level` on the host, after the bottom one.
    std::shared_ptr<mainTopLayer> addTop(int level) {
        t.store().curLevel = level;
        auto top = mainTopLayer::create(t.app());
        host->addChild(top, zOrder::TOP_HUD);
        t.stepFrames(1);
        return top;
    }

    /// Stands in for the named popups: each request is kept (name, args, slots) and nothing
    /// is shown, so a test plays the player's answer by running a slot.
    void recordPopups(const std::vector<std::string>& names) {
        for (const std::string& name : names)
            t.app().popups().answer(name, [this](popupRequest& r) {
                requests.push_back(r);
                return nullptr;
            });
    }
    /// The last recorded request, or null.
    popupRequest* lastRequest() { return requests.empty() ? nullptr : &requests.back(); }

    /// True once the level host is no longer the running scene (the hub replaced it).
    bool leftLevel() const { return t.runningScene() != host.get(); }

    userData& store() { return t.store(); }
    /// The player record as the key-value store holds it (not the one in memory).
    nlohmann::json storedRecord() { return nlohmann::json::parse(t.keyValues().get("userInfo")); }

    std::vector<popupRequest> requests;

    test::GameTestApp t;
    std::shared_ptr<test::recordingLevelHost> host;
};

}  // namespace hud
