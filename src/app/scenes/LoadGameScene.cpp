/*
 * Puts up the cover picture and a row of loading letters, then moves on to the main menu by a
 * timer. onCreate creates the cover before it calls chgeSprSize, which reads the picture's size
 * from m_cover, and starts the timer last.
 */
#include "app/scenes/LoadGameScene.h"

#include "config.h"

#include "app/MyApp.h"
#include "app/scenes/loadingLetterRow.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {
// Tries the application, then the running director, then the design size, so the caller gets a
// size even with neither.
eng::Size visibleSize(AppBase* app) {
    if (app) return app->director().getVisibleSize();
    if (auto* d = eng::Director::current()) return d->getVisibleSize();
    return CONFIG_DESIGN_SIZE;
}
}  // namespace

void LoadGameScene::onCreate() {
    if (auto* app = dynamic_cast<MyApp*>(getApp())) app->addSpriteSheet("loading_letters");
    auto layer = eng::Layer::create();
    layer->setName("coverLayer");
    addChild(layer);
    const eng::Size size = visibleSize(getApp());
    m_cover = eng::Sprite::create("images/cover/cover.png");
    m_cover->setName("cover");
    m_cover->setPosition(size.width / 2, size.height / 2);
    layer->addChild(m_cover);
    chgeSprSize();
    runLoadGame();
}

void LoadGameScene::chgeSprSize() {
    const eng::Size size = visibleSize(getApp());
    // A 640 by 960 picture on a visible size of 1280 by 960 gets scale 2 across and 1 down. A
    // picture without a size keeps its scale, which avoids dividing by zero.
    const eng::Size picture = m_cover->getContentSize();
    // Stretched, not letter-boxed: the cover takes the screen's proportions.
    if (picture.width > 0 && picture.height > 0) m_cover->setScale(size.width / picture.width, size.height / picture.height);
    addChild(loadingLetterRow(size.width / 2, size.height / 4), 1);
}

void LoadGameScene::runLoadGame() {
    scheduleOnce(
        "runLoadGame",
        [this](double) {
            if (AppBase* app = getApp()) app->enterScene("MainMenuScene");
        },
        0.2);
}
