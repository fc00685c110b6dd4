#include "app/scenes/readyLoadingScene.h"

#include "app/MyApp.h"
#include "app/scenes/loadingLetterRow.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

readyLoadingScene::readyLoadingScene(MyApp& app) : m_app(app) {
    setName("readyLoadingScene");
    if (auto* textures = app.textures()) textures->removeUnused();
    app.addSpriteSheet("loading_letters");
    const eng::Size size = app.director().getVisibleSize();
    addChild(loadingLetterRow(size.width / 2, size.height / 2));
    runTime();
}

void readyLoadingScene::runTime() {
    scheduleOnce(
        "runTime",
        [this](double) {
            // A level that cannot be built sends the player back to the hub, never to a stuck screen.
            if (!m_app.runMainScene(m_app.userData().curLevel)) m_app.runMainMenuScene();
        },
        WAIT_SECONDS);
}

tempScene::tempScene(MyApp& app) {
    app.popups().open("shopLayer", *this, 0, {{"page", 1}});
}
