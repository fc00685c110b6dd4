#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "app/MyApp.h"
#include "app/scenes/MainScene/MainScene.h"
#include "levelFixtures.h"
#include "support/GameTestApp.h"

// The level scene booted headless on a fixture layout: the game's own level rows, with the
// level's layout file supplied in the writable update folder (where a content update would
// put it), so the real loader reads it.

namespace leveltest {

/// The first level of each goal type in the shipped level configuration.
inline int levelOf(board::LevelType t) {
    switch (t) {
        case board::LevelType::TopLine: return 1;
        case board::LevelType::Animals: return 8;
        case board::LevelType::Wheel: return 15;
        case board::LevelType::Bosses: return 22;
    }
    return 1;
}

inline test::GameTestOptions withFixture(board::LevelType t) {
    test::GameTestOptions o;
    o.beforeBoot = [t](eng::KeyValueStore&, eng::FileUtils& files) {
        const std::string dir = files.writableFolder() + "upd/";
        std::filesystem::create_directories(dir);
        files.writeFile(dir + "level" + std::to_string(levelOf(t)) + ".json", fixtureText(fixtureOf(t)));
    };
    return o;
}

/// The intro chain's popups close as soon as they open, as a player tapping them away would.
inline void dismissIntroPopups(test::GameTestApp& app) {
    for (const char* name : {"talkLayer", "goalInfoLayer", "startHelpLayer", "guideLayer", "startGiftLayer"}) {
        app.app().popups().answer(name, [](popupRequest& r) -> std::shared_ptr<eng::Node> {
            if (r.slots.close) r.slots.close();
            return nullptr;
        });
    }
}

/// Steps until the intro chain has let the player play (its popups dismissed).
inline bool waitForPlay(test::GameTestApp& app) {
    dismissIntroPopups(app);
    return app.stepUntil([&] { return app.levelScene() && app.levelScene()->rules().canMove; }, 60 * 30);
}

/// A press, a drag and a release through the real dispatcher, aiming at `to`.
inline void fireAt(test::GameTestApp& app, eng::Vec2 to) {
    const shooterPositions& sp = app.store().shooter;
    app.touch(eng::TouchPhase::Began, sp.SHOOT_POS_X, sp.SHOOT_POS_Y + 120);
    app.touch(eng::TouchPhase::Moved, (sp.SHOOT_POS_X + to.x) / 2, (sp.SHOOT_POS_Y + 120 + to.y) / 2);
    app.touch(eng::TouchPhase::Moved, to.x, to.y);
    app.touch(eng::TouchPhase::Ended, to.x, to.y);
}

}  // namespace leveltest
