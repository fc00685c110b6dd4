/*
 * Ties the buttons of the settings panel to the sound, music and push flags in the user record.
 * info hands out a reference to the store's record, so each switch handler flips its flag in
 * place, shows the new state on the panel and then calls updateSetting to have it stored. The
 * constructor loads the layout before it touches any node, and leaves the choice of visible groups
 * to arrangePanel. The close slot arrives through fromRequest and waits until onClose uses it.
 */
#include "app/layers/settingLayer.h"

#include "app/MyApp.h"
#include "app/layers/aboutLayer.h"
#include "engine/scene/Label.h"

namespace {
constexpr float MOVE_UP = 50;
constexpr int ABOUT_Z = 5;

// How the panel shows its groups: which are offered here, and which close up by 50 units.
struct groupLook {
    const char* name;
    bool visible;
    bool moveUp;
};
// Each name is looked up in the loaded layout, and the visible flag replaces whatever visibility
// the layout gave that node.
const groupLook kPanel[] = {
    {"window_bg", true, false},     {"title_group", true, false},  {"sound_group", true, false},
    {"about_group", true, false},   {"divider", true, false},      {"account_group", false, false},
    {"bind_group", false, false},   {"music_group", true, true},   {"push_group", true, true},
    {"feedback_group", false, false}, {"exit_group", true, true},  {"version_group", false, false},
};
}  // namespace

settingLayer::settingLayer(MyApp& app) : popupBase(app, {.controller = "ui_setting_layer", .touch = popupTouch::none}) {
    setName("settingLayer");
    bindButton("but_sys_close", [this] { onClose(); });
    bindButton("btn_sound", [this] { onSettingSound(); });
    bindButton("btn_music", [this] { onSettingMusic(); });
    bindButton("but_push", [this] { onSettingPush(); });
    bindButton("but_about", [this] { onAbout(); });
    bindButton("but_logout", [this] { quitGame(); });
    const ::userInfo& record = info();
    loadLayout("ui_w_setting");
    ui.node("sound_off").setVisible(!record.sound);
    ui.node("music_off").setVisible(!record.music);
    for (const char* hidden : {"push_on_text", "push_off_text", "user_id_text", "nick_name_text"})
        ui.node(hidden).setVisible(false);
    arrangePanel();
}

::userInfo& settingLayer::info() { return store().getUserInfo(); }

void settingLayer::arrangePanel() {
    for (const groupLook& g : kPanel) {
        eng::Node& node = ui.node(g.name);
        node.setVisible(g.visible);
        // The shift adds to the current position, so it belongs to one run per loaded layout: a
        // group at y 200 goes to 250, and a second run would put it at 300.
        if (g.moveUp) node.setPosition(node.getPosition().x, node.getPosition().y + MOVE_UP);
    }
    ui.node("logout_caption").setVisible(false);
    auto exitText = eng::Label::createWithSystemFont(EXIT_TEXT, "Arial", 40);
    exitText->setName("exit_text");
    exitText->setAnchorPoint({0.5f, 0.5f});
    ui.node("exit_group").addChild(exitText);
}

void settingLayer::onSettingSound() {
    ::userInfo& record = info();
    record.sound = !record.sound;
    ui.node("sound_off").setVisible(!record.sound);
    // After the flip, so only turning sound on is heard.
    if (auto* s = sound()) s->playTouch();
    updateSetting();
}

void settingLayer::onSettingMusic() {
    if (auto* s = sound()) s->playTouch();
    ::userInfo& record = info();
    record.music = !record.music;
    ui.node("music_off").setVisible(!record.music);
    if (auto* s = sound()) {
        // The flag is already flipped here, so true starts the menu music and false stops the
        // music. Without a sound object the flag is still changed and stored.
        if (record.music)
            s->playMenuBgm();
        else
            s->stopBackgroundMusic();
    }
    updateSetting();
}

void settingLayer::onSettingPush() {
    if (auto* s = sound()) s->playTouch();
    ::userInfo& record = info();
    record.push = !record.push;
    ui.node("push_on_text").setVisible(record.push);
    ui.node("push_off_text").setVisible(!record.push);
    updateSetting();
}

void settingLayer::updateSetting() {
    const ::userInfo& record = store().userInfo;
    // The three flags are read back from the record and go together, so a handler has to write its
    // flag there before it calls this.
    store().updateSetting(record.sound, record.music, record.push);
}

void settingLayer::onAbout() { aboutLayer::create(app())->openOn(*this, ABOUT_Z); }

void settingLayer::onClose() { closeWith(close); }

void settingLayer::quitGame() {
    if (app().host().isAndroid()) app().ads().stopTracking();
    app().quitGame();
}

std::shared_ptr<eng::Node> settingLayer::fromRequest(popupRequest& request) {
    auto popup = create(*request.app);
    popup->close = request.slots.close;
    return popup;
}
