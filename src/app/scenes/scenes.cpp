#include "app/scenes/scenes.h"

#include "app/scenes/LoadGameScene.h"
#include "app/scenes/MainMenuScene.h"

namespace {
template <class T>
void add(viewRegistry& views, const char* name) {
    views.add(std::string("app.scenes.") + name,
              [](AppBase* app, const std::string& viewName) { return ViewBase::make<T>(app, viewName); });
}
}  // namespace

void registerScenes(viewRegistry& views) {
    add<LoadGameScene>(views, "LoadGameScene");
    add<MainMenuScene>(views, "MainMenuScene");
}
