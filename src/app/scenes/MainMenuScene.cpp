/*
 * Builds a plain hub screen from a coloured background, a title and one line of counters, and
 * refreshes that line from the user data. onCreate adds the label under the name "counters" before
 * it calls updateShowView, which finds it by that name and returns without drawing if it is
 * missing. Both methods do nothing when there is no current application.
 */
#include "app/scenes/MainMenuScene.h"

#include "app/MyApp.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

#include <fmt/format.h>

void MainMenuScene::onCreate() {
    MyApp* app = MyApp::current();
    if (!app) return;
    ::userData& store = app->userData();
    store.updateUserEng();
    // The hub doesn't stay on ULTIMATE_LEVEL: with a tempLevel of 37 the current level becomes 37,
    // and with none stored it becomes 1.
    if (store.curLevel == ULTIMATE_LEVEL) store.curLevel = store.tempLevel.value_or(1);

    const eng::Size size = app->director().getVisibleSize();
    addChild(eng::ColorLayer::create({24, 28, 64}, size), -1);
    auto title = eng::Label::createWithSystemFont("星座泡泡", "", 56);
    title->setName("title");
    title->setAnchorPoint({0.5f, 0.5f});
    title->setPosition(size.width / 2, size.height * 0.7f);
    addChild(title);
    auto counters = eng::Label::createWithSystemFont("", "", 30);
    counters->setName("counters");
    counters->setAnchorPoint({0.5f, 0.5f});
    counters->setPosition(size.width / 2, size.height * 0.55f);
    addChild(counters);
    updateShowView();

    app->umengTool().recordCustomId("showMainSence", customEventLabel("showMainSence"));
}

void MainMenuScene::updateShowView() {
    MyApp* app = MyApp::current();
    auto* counters = getChildByName<eng::Label>("counters");
    if (!app || !counters) return;
    ::userData& store = app->userData();
    const ::userInfo& info = store.getUserInfo();
    std::string energy = store.isUnlimitedEnergy() ? std::string("∞") : fmt::format("{}/{}", info.eng, ENG_MAX);
    counters->setString(fmt::format("体力 {}   金币 {}   钻石 {}   第{}关", energy, info.coin, info.diamond, store.curLevel));
}
