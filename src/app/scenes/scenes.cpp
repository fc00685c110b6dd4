#include "app/scenes/scenes.h"

#include "app/MyApp.h"
#include "app/scenes/LoadGameScene.h"
#include "app/scenes/MainMenuScene.h"

namespace {
template <class T>
void add(viewRegistry& views, const char* name) {
    views.add(std::string("app.scenes.") + name,
              [](AppBase* app, const std::string& viewName) { return ViewBase::make<T>(app, viewName); });
}
}  // namespace

void registerScenes(viewRegistry& views, MyApp& app) {
    add<LoadGameScene>(views, "LoadGameScene");
    // The hub is a view of the game's own application, whichever application object asks.
    views.add("app.scenes.MainMenuScene",
              [&app](AppBase*, const std::string& viewName) { return ViewBase::make<MainMenuScene>(app, viewName); });
}
