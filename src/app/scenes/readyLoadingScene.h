#pragma once
#include "engine/scene/Scene.h"

#include <memory>

/// The loading scene before a level on the host level scene: frees the textures nothing uses,
/// shows the LOADING... caption at half the screen height and, a second later, asks the host
/// to start its level scene for `curLevel` (`MyApp::runMainScene`; the hub when the level
/// cannot be built).
class readyLoadingScene : public eng::Scene {
public:
    static constexpr double WAIT_SECONDS = 1.0;

    readyLoadingScene();
    static std::shared_ptr<readyLoadingScene> create() { return std::make_shared<readyLoadingScene>(); }

    /// Starts the one-second wait.
    void runTime();
};

/// A scene that only shows the shop page on its first page.
class tempScene : public eng::Scene {
public:
    tempScene();
    static std::shared_ptr<tempScene> create() { return std::make_shared<tempScene>(); }
};
