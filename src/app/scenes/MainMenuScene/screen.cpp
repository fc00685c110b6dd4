// The hub's screen: building it, its counters and badges, and the my-position control.
#include "app/scenes/MainMenuScene.h"

#include "app/MyApp.h"
#include "app/badgeWobble.h"
#include "app/idlePulse.h"
#include "app/layers/zOrder.h"
#include "app/layers/levelNewLayer.h"
#include "app/layers/mainMenuSubLayer.h"
#include "app/zodiac.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrames.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

#include <fmt/format.h>

namespace {
// Marks the energy blink so that showEnergy can find it again and stop it without touching the
// group's other actions.
constexpr int BLINK_TAG = 0x0e0e;
constexpr double PULSE_TWEEN = 0.2;
constexpr float PULSE_SCALE = 0.75f;
constexpr float PROMO_SCALE = 0.8f;
constexpr int PROMO_Z = 100;
// Shown as the star target once no gift tier is left, so the counter reads for example "37/1000".
constexpr float STAR_TARGET_ALL_CLAIMED = 1000;

// Groups hidden at set-up: features this edition does not offer on the hub.
const char* const kHiddenAtSetUp[] = {"invite_layer", "gift2_layer", "sale_layer", "rmb_gift_layer", "promo_layer"};
// Groups reached through the sub-menu or not offered, hidden on every set-up.
const char* const kReachedElsewhere[] = {"notice_side_layer", "qa_layer",         "affiche_layer",
                                         "notice_layer",      "seven_day_layer",  "quick_sign_layer",
                                         "quick_qa_layer",    "quick_7day_layer", "quick_affiche_layer",
                                         "sys_close_layer"};
}  // namespace

MainMenuScene::MainMenuScene(MyApp& app, std::string name) : ViewBase(&app, std::move(name)), m_app(app) {}
MainMenuScene::~MainMenuScene() = default;

popupFactory& MainMenuScene::popups() const { return app().popups(); }

void MainMenuScene::record(const char* id, const char* label) const {
    app().umengTool().recordCustomId(id, label ? std::string_view(label) : customEventLabel(id));
}

// Turns a parameterless method of the hub into a callback. Going through bind ties it to this hub,
// which matters for slots kept by the map or by popups that may call later.
std::function<void()> MainMenuScene::slot(void (MainMenuScene::*fn)()) {
    return bind([this, fn] { (this->*fn)(); });
}

std::shared_ptr<eng::Node> MainMenuScene::open(const std::string& name, int z, nlohmann::json args, popupSlots slots) {
    return popups().open(name, *this, z, std::move(args), std::move(slots));
}

void MainMenuScene::onCreate() {
    // The banner flag keeps its value: a banner received later may still show itself.
    if (app().host().isAndroid()) app().ads().hideBanner();
    // Loads the layout first, because updateShowView looks up its labels and icons as soon as the
    // diamond watch or anything else asks for a redraw.
    initLayer();
    // A rewarded video that ends while the hub shows pays diamonds: redraw the counters.
    app().ads().watchDiamonds(*this, [this] { updateShowView(); });
    scheduleOnce(
        "dropLevelFrames",
        [this](double) {
            if (auto* frames = app().frames()) frames->removeUnused();
        },
        0.2);
    record("showMainSence");
}

void MainMenuScene::initLayer() {
    ::userData& store = app().userData();
    // Has to come before updateShowView below, which puts the stored energy on the bar.
    store.updateUserEng();

    // Each handler keeps its own copy of the name, since it runs long after the loop variable is
    // gone.
    for (const std::string& name : buttonNames())
        ui_main_layer.setHandler(name, [this, name](eng::ui::Button&) { pressButton(name); });

    menuLayer = ui_main_layer.load("ui_maps_2");
    addChild(menuLayer, zOrder::HUB_HUD);
    placeOnVisibleScreen();

    for (const char* group : kHiddenAtSetUp) ui_main_layer.node(group).setVisible(false);
    // The group was just hidden, yet its position is still wanted. The button therefore goes into
    // the group's parent, because a child of a hidden group would not be drawn.
    if (eng::Node* spot = ui_main_layer.find("promo_layer"); spot && spot->getParent())
        addPromoButton(*spot->getParent(), *spot);

    for (const char* group : {"btn_eng_layer", "btn_star_layer", "btn_coin_layer", "btn_diamond_layer"})
        addPulse(ui_main_layer.node(group));

    // The gift group stays hidden and only lends its place. With the spot at (100, 300) the month
    // card lands at (50, 240) in the same parent.
    eng::Node& giftSpot = ui_main_layer.node("gift_but_layer");
    giftSpot.setVisible(false);
    ui_maps_card.setHandler("but_month_card", [this](eng::ui::Button&) { pressButton("but_month_card"); });
    auto card = ui_maps_card.load("ui_maps_but_card");
    card->setPosition(giftSpot.getPosition().x - 50, giftSpot.getPosition().y - 60);
    if (eng::Node* column = giftSpot.getParent()) column->addChild(card);

    ui_main_layer.node("ranking_layer").setVisible(store.consumeStatus == 1);
    updateShowView();

    // Entering the endless mode puts ULTIMATE_LEVEL into curLevel and parks the map level in
    // tempLevel. Coming back restores it here, before buildMap, so that the map is created with a
    // real map level; level 1 serves when nothing was parked.
    if (store.curLevel == ULTIMATE_LEVEL) store.curLevel = store.tempLevel.value_or(1);
    buildMap();
    app().gameSound().playMenuBgm();
    gotoMyPosition();
    resetMailRedTip();
    rmeBtnNedHttp();
}

void MainMenuScene::placeOnVisibleScreen() {
    // The layout is drawn for 640 x 1136; on other shapes it is centred and the counter bar
    // keeps to the top of what is visible.
    const eng::Size visible = app().director().getVisibleSize();
    // A visible width of 768 gives x = 64, and a width of 600 gives -20, cutting both sides
    // equally.
    menuLayer->setPosition((visible.width - 640) / 2, 0);
    eng::Node& top = ui_main_layer.node("top_bar");
    top.setPosition(top.getPosition().x, visible.height);
}

// Puts a looping glow behind one counter group. Each call loads a fresh copy with its own owner,
// so the groups animate independently of each other.
void MainMenuScene::addPulse(eng::Node& group) {
    auto owner = std::make_unique<eng::ui::LayoutOwner>("ui_maps_pop_anim");
    auto pulse = owner->load("ui_maps_pop_anim");
    pulse->setScale(PULSE_SCALE);
    group.addChild(pulse, -1);
    idlePulse(*pulse, owner->sharedTimelines(), "loop", PULSE_TWEEN, app().random());
    // The owner must outlive this function because the loaded layout and its timelines belong to
    // it; the hub keeps it as long as it lives.
    m_pulseOwners.push_back(std::move(owner));
}

// Places a button made in code where the layout's promo group sits. The sound plays on press,
// while the page opens in the separate handler; a page that fails to open is only logged and the
// hub carries on.
void MainMenuScene::addPromoButton(eng::Node& column, const eng::Node& spot) {
    auto promo = eng::ui::Button::create("hub_btn_promo.png", "hub_btn_promo.png");
    promo->setName("promoButton");
    promo->setAnchorPoint({0, 0});
    promo->setPosition(spot.getPosition());
    promo->setScale(PROMO_SCALE);
    promo->setOnPress([this](eng::ui::Button&) { app().gameSound().playTouch(); });
    promo->setHandler([this](eng::ui::Button&) {
        if (auto opened = app().urlOpener().open(PROMO_URL); !opened)
            eng::log("MainMenuScene: the promotion page did not open: {}", opened.error);
    });
    column.addChild(promo, PROMO_Z);
}

// Creates the map layer and connects it to the hub. The callbacks are set before addChild, so the
// map already has them when it joins the scene. The scene's child list owns the map; levelLayer
// and m_map only refer to it.
void MainMenuScene::buildMap() {
    auto map = levelNewLayer::create(app());
    map->setAnchorPoint({0, 0});
    map->setPosition(0, 0);
    map->startGame = slot(&MainMenuScene::initReadyLayer);
    map->setMypositionBtn = bind([this](int state) { setMypositionBtn(state); });
    map->setMypositionBtnEnable = bind([this](bool enable) { setMypositionBtnEnable(enable); });
    addChild(map, zOrder::HUB_MAP);
    levelLayer = eng::NodeRef<eng::Node>(map.get());
    m_map = map.get();
}

// Redraws the counters and badges from the stored user data. It runs at set-up and again whenever
// diamonds are paid, so it must cope with being repeated and has to undo earlier badge states as
// well as set new ones.
void MainMenuScene::updateShowView() {
    ::userData& store = app().userData();
    const ::userInfo& info = store.getUserInfo();

    const int stars = store.getUserStarNum();
    const auto tier = store.tables.starGiftConfig.find(info.starId);
    // No row for starId means there is no further tier, and the iterator must not be read then.
    // The tests below check tierLeft first for that reason.
    const bool tierLeft = tier != store.tables.starGiftConfig.end();
    const int target = tierLeft ? tier->second.needStarNum : static_cast<int>(STAR_TARGET_ALL_CLAIMED);
    ui_main_layer.get<eng::Label>("star_text").setString(fmt::format("{}/{}", stars, target));

    showEnergy(info.engOverTime != 0, info.eng);
    ui_main_layer.get<eng::Label>("coin_text").setString(fmt::format("{}", static_cast<long long>(info.coin)));
    ui_main_layer.get<eng::Label>("diamond_text").setString(fmt::format("{}", static_cast<long long>(info.diamond)));

    eng::Node& starIcon = ui_main_layer.node("star_icon");
    // With 37 stars and a tier at 40 the text is "37/40" and the red tip is hidden. At 40 the tip
    // shows and the icon wobbles.
    if (tierLeft && tier->second.needStarNum <= stars) {
        ui_main_layer.node("star_red_tip").setVisible(true);
        badgeWobble(starIcon, app().random());
    } else {
        ui_main_layer.node("star_red_tip").setVisible(false);
        stopBadgeWobble(starIcon);
    }
    badgeWobble(ui_main_layer.node("icon_12_gong"), app().random());
    eng::Node& daily = ui_main_layer.node("daily_layer");
    if (signWaits(store))
        badgeWobble(daily, app().random());
    else
        stopBadgeWobble(daily);
}

// Switches between the energy number and the infinity sign, and blinks the whole group while
// energy is unlimited.
void MainMenuScene::showEnergy(bool unlimited, int eng) {
    auto& number = ui_main_layer.get<eng::Label>("eng_text");
    number.setString(fmt::format("{}", eng));
    number.setVisible(!unlimited);
    ui_main_layer.node("max_eng_text").setVisible(!unlimited);
    ui_main_layer.node("infinitude_text").setVisible(unlimited);

    eng::Node* group = ui_main_layer.node("btn_eng_layer").getParent();
    if (!group) return;
    if (unlimited) {
        // Every redraw comes through here, so the tag check keeps a second blink from being
        // stacked on the first.
        if (!group->getActionByTag(BLINK_TAG)) {
            auto blink = eng::RepeatForever::create(eng::Blink::create(1.0, 2));
            blink->setTag(BLINK_TAG);
            group->runAction(blink);
        }
    } else if (group->getActionByTag(BLINK_TAG)) {
        group->stopAllActionsByTag(BLINK_TAG);
        // A blink stopped halfway can leave the group hidden, so it is shown again explicitly.
        group->setVisible(true);
    }
}

// Tells whether the daily sign-in is still open. A player without a sign date has never signed, so
// the answer is yes.
bool MainMenuScene::signWaits(const ::userData& store) {
    if (!store.userInfo.signDate) return true;
    // Server time is preferred, with the store's own clock used until the server has given one.
    const long long today = store.serverTime ? *store.serverTime : store.now();
    // Compares calendar days, not elapsed hours. Signed at 23:50, the sign-in opens again at
    // 00:10; signed at 08:00, it is still closed at 22:00. A clock set before the sign date also
    // gives false.
    return localMidnightOf(today) > localMidnightOf(*store.userInfo.signDate);
}

void MainMenuScene::setMypositionBtn(int state) {
    eng::Node& group = ui_main_layer.node("myposition");
    if (state == 0) {
        group.setVisible(false);
        return;
    }
    group.setVisible(true);
    eng::Node& arrow = ui_main_layer.node("station_arrow");
    // State 0 has already returned with the group hidden. State 2 flips the arrow vertically and
    // other values leave it upright, which also undoes an earlier flip.
    arrow.setScaleY(state == 2 ? -1.0f : 1.0f);
}

void MainMenuScene::setMypositionBtnEnable(bool enable) { ui_main_layer.button("but_station").setEnabled(enable); }

void MainMenuScene::resetMailRedTip() { ui_main_layer.node("mail_red_tip").setVisible(app().userData().mailTip == 1); }

// Sends no request itself, whatever the name suggests. It needs the loaded layout, so it runs
// after initLayer has loaded it.
void MainMenuScene::rmeBtnNedHttp() {
    for (const char* group : kReachedElsewhere) ui_main_layer.node(group).setVisible(false);
}
