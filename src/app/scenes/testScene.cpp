/*
 * Builds a scene with one touch layer, whose handler adds or removes the result layout as flag
 * says.
 */
#include "app/scenes/testScene.h"

#include "engine/scene/Touch.h"

testScene::testScene() {
    setName("testScene");
    bgLayer = eng::Layer::create();
    bgLayer->setName("bgLayer");
    addChild(bgLayer);
    auto listener = std::make_shared<eng::TouchListener>();
    listener->swallow = true;
    listener->onBegan = [this](const eng::Touch&) {
        if (flag) {
            ui_win_layer = std::make_unique<eng::ui::LayoutOwner>("ui_win_layer");
            m_win = ui_win_layer->load("ui_win");
            m_win->setName("ui_win");
            addChild(m_win);
        } else if (m_win) {
            m_win->removeFromParent();
            m_win.reset();
        }
        // Flipped on both paths, so shown and hidden alternate; m_win is empty again after each
        // removal.
        flag = !flag;
        return true;
    };
    bgLayer->addTouchListener(listener);
}
