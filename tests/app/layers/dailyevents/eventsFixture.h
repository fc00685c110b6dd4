#pragma once
// A booted game on an empty stage with the fake game server, for the daily popups: open one
// through the popup factory as the hub does, touch it, and wait for its replies.
#include <gtest/gtest.h>

#include "app/layers/loadingLayer.h"
#include "app/layers/tipsLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "app/layers/levelpopups/popupFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace dailyev {

namespace sp = serverProtocol;
using fake::cannedReply;
using json = nlohmann::json;

struct fixture : ::testing::Test {
    fake::FakeGameServer server;
    std::unique_ptr<levelpop::stage> s;
    int refreshes = 0;
    int closes = 0;

    void boot(hostPlatform platform = hostPlatform::desktop) {
        s = std::make_unique<levelpop::stage>(levelpop::optionsWith(&server, platform));
    }
    void SetUp() override { boot(); }

    /// A player the stateful server knows: one data sync registers it.
    void registerPlayer() {
        bool done = false;
        s->store().updateServerData([&](int) { done = true; });
        ASSERT_TRUE(s->tickUntil([&] { return done; }));
        ASSERT_FALSE(s->store().userInfo.userId.empty());
    }
    /// Local and server balances alike.
    void setDiamonds(double n) {
        s->store().userInfo.diamond = n;
        if (!s->store().userInfo.userId.empty()) server.patchPlayer(s->store().userInfo.userId, {{"diamond", n}});
    }

    /// Opens a popup by name as the hub does, with counting slots.
    template <class P>
    std::shared_ptr<P> open(const std::string& name, int z, json args = json::object()) {
        popupSlots slots;
        slots.updateUI = [this] { ++refreshes; };
        slots.close = [this] { ++closes; };
        auto node = s->popups().open(name, *s->scene, z, std::move(args), slots);
        s->t.stepFrames(20);
        return std::dynamic_pointer_cast<P>(node);
    }

    eng::ui::Button* button(const std::string& name) { return s->t.find<eng::ui::Button>(name); }
    bool enabled(const std::string& name) {
        auto* b = button(name);
        return b && b->isEnabled();
    }
    std::string text(const std::string& name) {
        auto* l = s->t.find<eng::Label>(name);
        return l ? l->getString() : std::string("<none>");
    }
    /// A loading overlay on `popup` (the store wait, httpUtil's, or a notice), or nullptr.
    static loadingLayer* overlay(eng::Node& popup) {
        for (std::size_t i = 0; i < popup.getChildrenCount(); ++i)
            if (auto* o = dynamic_cast<loadingLayer*>(popup.getChildAt(i))) return o;
        return nullptr;
    }
    static tipsLayer* dialog(eng::Node& popup) {
        for (std::size_t i = 0; i < popup.getChildrenCount(); ++i)
            if (auto* d = dynamic_cast<tipsLayer*>(popup.getChildAt(i))) return d;
        return nullptr;
    }
    /// Reward flights and bursts under way on `host` (its children at z 100).
    static int flights(eng::Node& host) {
        int n = 0;
        for (std::size_t i = 0; i < host.getChildrenCount(); ++i) {
            eng::Node* c = host.getChildAt(i);
            if (c->getLocalZOrder() == 100 && dynamic_cast<eng::Sprite*>(c)) ++n;
        }
        return n;
    }
    /// The requests of one action on one endpoint path part, oldest first.
    std::vector<fake::receivedRequest> sent(int action, const std::string& pathPart) const {
        std::vector<fake::receivedRequest> out;
        for (const auto& r : server.received())
            if (r.action == action && r.path.find(pathPart) != std::string::npos) out.push_back(r);
        return out;
    }
    /// Taps a dialog's OK (but_buy) or Cancel (but_close).
    bool tapDialog(tipsLayer& d, const char* which) { return s->t.tap(d.ui_w_window.find(which)); }
};

}  // namespace dailyev
