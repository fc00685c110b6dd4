/*
 * Shows the sign-in cover and, on the start button, runs the server sync under a wait overlay
 * before it opens the hub. onStartGame puts a status hook into the user data and starts the sync;
 * from there a status message or the sync's result reaches goMain, which enters the hub directly
 * or through the confirmation dialog. The hook sits outside the scene, so each way out of the
 * scene takes it down.
 */
#include "app/scenes/LoginScene.h"

#include "app/MyApp.h"
#include "app/confirmUpdateData.h"
#include "app/layers/loadingLayer.h"
#include "app/layers/tripLoginLayer.h"
#include "app/scenes/MainMenuScene.h"

namespace {
constexpr int OVERLAY_Z = 10;
constexpr int NOTICE_Z = 100;
}  // namespace

// The status hook this scene installs: recognisable, so the scene only ever clears its own.
struct LoginScene::hook {
    // The user data holds this hook, not the scene, so the scene is kept as a NodeRef and a status
    // that finds no scene behind it is dropped.
    eng::NodeRef<LoginScene> scene;
    void operator()(int status, const std::string& text) const {
        if (LoginScene* s = scene.get()) s->requestURLING(status, text);
    }
};

LoginScene::LoginScene(MyApp& app) : m_app(app) {
    setName("LoginScene");
    ui_login_layer.setHandler("qq_button", [](eng::ui::Button&) {});
    ui_login_layer.setHandler("weibo_button", [](eng::ui::Button&) {});
    ui_login_layer.setHandler("trip_button", [this](eng::ui::Button&) {
        tripLoginLayer::create(m_app)->openOn(*layout, NOTICE_Z);
    });
    ui_login_layer.setHandler("but_start", [this](eng::ui::Button&) { onStartGame(); });
    layout = ui_login_layer.load("ui_cover");
    layout->setPosition(0, 0);
    addChild(layout);
    ui_login_layer.timelines().play("logon again");
    m_app.gameSound().playMenuBgm();
    recordEvent("instarGame");
    // Whatever ends the scene takes its hook with it.
    addCleanupHook([this] { clearHookIfOurs(); });
}

void LoginScene::onStartGame() {
    m_app.gameSound().playTouch();
    // Set before updateServerData is called, so a status reported during that call already finds
    // the hook.
    m_app.userData().requestURLING = hook{eng::NodeRef<LoginScene>(this)};
    auto overlay = loadingLayer::create();
    addChild(overlay, OVERLAY_Z);
    loadingLayer = overlay.get();
    recordEvent("requestServer");
    m_app.userData().updateServerData(bind([this](int result) { goMain(result); }));
}

void LoginScene::goMain(std::optional<int> result) {
    if (result && *result == 10)
        confirmUpdateData();
    else
        goInGame();
}

void LoginScene::goInGame() {
    clearHookIfOurs();
    recordEvent("inMainGame");
    ViewBase::make<MainMenuScene>(m_app)->showWithScene(m_app.director());
}

void LoginScene::confirmUpdateData() {
    clearHookIfOurs();
    ::confirmUpdateData(m_app.userData(), *this, loadingLayer.get(), bind([this] { goInGame(); }));
    loadingLayer.reset();
}

void LoginScene::requestURLING(int, const std::string& text) {
    clearHookIfOurs();
    if (auto* overlay = loadingLayer.get()) overlay->setLabelText(text);
    goMain(std::nullopt);
}

void LoginScene::recordEvent(const char* id) { m_app.umengTool().recordCustomId(id, customEventLabel(id)); }

void LoginScene::clearHookIfOurs() {
    auto& current = m_app.userData().requestURLING;
    // target<hook>() gives null for an empty slot or a callable of another type. The scene test
    // then leaves alone a hook that another login scene installed.
    if (const hook* ours = current.target<hook>(); ours && ours->scene.get() == this) current = nullptr;
}
