#pragma once
#include "engine/scene/Scene.h"

#include <memory>

class MyApp;

/// The loading scene before a level on the host level scene: frees the textures nothing uses,
/// shows the LOADING... caption at half the screen height and, a second later, asks the host
/// to start its level scene for `curLevel` (`MyApp::runMainScene`; the hub when the level
/// cannot be built).
class readyLoadingScene : public eng::Scene {
public:
    static constexpr double WAIT_SECONDS = 1.0;

    explicit readyLoadingScene(MyApp& app);
    static std::shared_ptr<readyLoadingScene> create(MyApp& app) { return std::make_shared<readyLoadingScene>(app); }

    /// Starts the one-second wait.
    void runTime();

private:
    MyApp& m_app;
};

/// A scene that only shows the shop page on its first page.
class tempScene : public eng::Scene {
public:
    explicit tempScene(MyApp& app);
    static std::shared_ptr<tempScene> create(MyApp& app) { return std::make_shared<tempScene>(app); }
};
