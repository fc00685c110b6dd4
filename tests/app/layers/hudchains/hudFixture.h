#pragma once
// The top HUD on a recording host scene, for its level-start and win chains: a booted game, the
// host as the running scene, the HUD layer on it, and a stand-in player that answers the chain's
// popups (or leaves them to real taps) and a stand-in host that answers the HUD's hand-overs.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/MyApp.h"
#include "app/layers/mainTopLayer.h"
#include "app/layers/zOrder.h"
#include "app/popupFactory.h"
#include "app/userData/userData.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SdlRenderer.h"
#include "support/GameTestApp.h"
#include "support/recordingLevelHost.h"

namespace hudtest {

/// The popups the HUD's chains open by name.
inline const char* const CHAIN_POPUPS[] = {"talkLayer",      "goalInfoLayer",    "startGiftLayer", "startHelpLayer",
                                           "guideLayer",     "giftCommonLayer",  "levelRewardLayer", "winLayer"};

struct hud {
    /// With `render`, the real pictures and fonts are loaded for look().
    explicit hud(bool render = false) {
        if (render) {
            auto& files = t.files();
            for (const char* folder : {"res/ui/", "res/images/ui/", "res/images/fonts/", "res/images/effect/",
                                       "res/images/help_img/", "res/images/ball/"}) {
                const auto& have = files.searchFolders();
                if (std::find(have.begin(), have.end(), folder) == have.end()) files.addSearchFolder(folder);
            }
            assets = std::make_unique<eng::RenderAssets>();
            assets->install(t.director());
            for (const char* sheet : {"level_popups", "shop_icons", "constellation", "level_ui", "bubble_170"})
                assets->frames.addSheet(sheet);
        }
        t.stepFrames(30);  // through the cover into the hub
        // The chains' texts and stories are the test's own.
        store().tables.talkTip.clear();
        for (auto& [level, row] : store().tables.levelConfig) row.tipText.reset();
        store().userInfo.constell.reset();
        store().userInfo.sound = true;
    }

    userData& store() { return t.store(); }
    popupFactory& popups() { return t.app().popups(); }

    /// The host scene runs with a new HUD for `level` (10000: endless). `first` leaves the
    /// level open and never won; otherwise it was won with 2 stars before.
    mainTopLayer& start(int level, bool first) {
        userData& u = store();
        u.curLevel = level;
        if (level >= 1 && level <= LEVEL_MAX) {
            for (int l = 1; l < level; ++l) u.userInfo.levelData[l] = 3;
            u.userInfo.levelData[level] = first ? -1 : 2;
        }
        host = test::recordingLevelHost::create();
        t.runScene(host);
        top = mainTopLayer::create(t.app());
        host->addChild(top, zOrder::TOP_HUD);
        // The level as the chain reads it, whatever construction made of it.
        top->level = level;
        if (level == ULTIMATE_LEVEL) {
            top->levelType = 4;
        } else if (const levelInfo* row = u.getLevelInfo(level)) {
            top->levelType = row->bType - 1;
        }
        t.stepFrames(1);
        host->calls.clear();
        seen = 0;
        popups().clearRecord();
        return *top;
    }

    /// A story for `level` at `moment`.
    void story(int level, int moment, std::vector<storyLine> lines) {
        store().tables.talkTip[10000 + level][static_cast<std::size_t>(moment)] = std::move(lines);
    }

    // ---- the stand-in player: every chain popup is closed a third of a second after it opens ----

    void answerPopups(int afterFrames = 20) {
        for (const char* name : CHAIN_POPUPS) {
            popups().answer(name, [this, afterFrames](popupRequest& r) -> std::shared_ptr<eng::Node> {
                pending.push_back({frame + afterFrames, r.slots});
                return nullptr;
            });
        }
    }

    // ---- the stand-in host: its openings answer at once ----

    /// Steps `n` ticks, closing due popups and answering the host's hand-overs.
    void run(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            while (!pending.empty() && pending.front().due <= frame) {
                const popupSlots s = pending.front().slots;
                pending.pop_front();
                if (s.func) s.func();
                s.runClose();
            }
            for (; seen < host->calls.size(); ++seen) {
                const std::string& c = host->calls[seen];
                if (c == "hostShowBossFirstEnter()" && answerHost) top->showAddStep();
                if (c == "hostCallangelBubble()" && answerHost) top->angelBubbleFirstEnd();
            }
            t.stepFrames(1);
        }
    }

    /// The names of the popups asked for, in order.
    std::vector<std::string> opened() const {
        std::vector<std::string> out;
        for (const auto& r : t.app().popups().opened()) out.push_back(r.name);
        return out;
    }

    void look(const std::string& file) {
        std::string error;
        ASSERT_TRUE(assets) << "a hud made without render";
        t.stepFrames(3);
        EXPECT_TRUE(eng::saveScreenshot(*host, *assets, t.director().getVisibleSize(), 640, 1136, file, &error)) << error;
    }

    struct due {
        int due;
        popupSlots slots;
    };

    mutable test::GameTestApp t;
    std::unique_ptr<eng::RenderAssets> assets;
    std::shared_ptr<test::recordingLevelHost> host;
    std::shared_ptr<mainTopLayer> top;
    std::deque<due> pending;
    bool answerHost = true;
    std::size_t seen = 0;
    int frame = 0;
};

}  // namespace hudtest
