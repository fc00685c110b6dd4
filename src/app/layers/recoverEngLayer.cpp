/*
 * Runs the energy refill popup as a loop of action, store call and refresh. The constructor binds
 * the buttons, loads the layout, fills in the prices and ends with updateUiView, which redraws
 * everything else from the player record and restarts the countdown. Drinking a potion changes the
 * record at once, while the two diamond purchases finish later in buyPropEnd and getPowerEng. The
 * actions that succeed lead back to updateUiView, directly or through updateShow, and a diamond
 * shortage goes through openVideoPrompt. Slots run 1..3 throughout and index the arrays as slot -
 * 1.
 */
#include "app/layers/recoverEngLayer.h"

#include "app/MyApp.h"
#include "app/idlePulse.h"
#include "app/layers/rewardFly.h"
#include "app/userData/userData.h"
#include "engine/action/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutOwner.h"

#include <cmath>
#include <fmt/format.h>

namespace {
constexpr double PULSE_TWEEN = 0.2;
constexpr double BADGE_TWEEN = 0.1;
// Seconds; the move and the shrink of the flying icon share it, so both end together.
constexpr double POWER_FLIGHT = 1.0;
}  // namespace

namespace {
// The order is the slot order, and the values fill the fields of `potion` by position: slot 2 is
// item 50002 and gives 5 energy. The strings are looked up as node and button names, so they
// change only together with the layout.
constexpr std::array<recoverEngLayer::potion, 3> POTIONS{{
    {50001, 1, "but_eng_small", "but_on_buy_small", "small_eng", "item1_price", "small_add_text_layer",
     "btn_small_layer"},
    {50002, 5, "but_eng_big", "but_on_buy_big", "big_eng", "item2_price", "big_add_text_layer", "btn_big_layer"},
    {50003, 30, "but_eng_large", "but_on_buy_large", "larg_eng", "item3_price", "large_add_text_layer",
     "btn_large_layer"},
}};
}  // namespace

const std::array<recoverEngLayer::potion, 3>& recoverEngLayer::potions() { return POTIONS; }

recoverEngLayer::recoverEngLayer(MyApp& app) : popupBase(app, {.controller = "ui_recover_eng_layer"}) {
    app.addSpriteSheet("shop_icons");
    bindButton("but_sys_close", [this] { onCloseRecoverEngLayer(); });
    bindButton("but_goon", [this] { onCloseRecoverEngLayer(); });
    bindButton("but_buy_coin", [this] { onUserDiamondBuyEng(); });
    for (int slot = 1; slot <= 3; ++slot) {
        const potion& p = potions()[slot - 1];
        bindButton(p.useButton, [this, slot] { useEngProp(slot); });
        bindButton(p.buyButton, [this, item = p.item] { buyEngProp(item); });
    }
    loadLayout("ui_w_restore");

    for (const potion& p : potions()) {
        eng::Node& icon = ui.node(p.icon);
        // This owner is gone at the end of the loop pass, so the pulse is given the shared
        // timelines instead of a reference into it.
        eng::ui::LayoutOwner pulse("ui_main_layer");
        icon.addChild(pulse.load("ui_maps_pop_anim"));
        idlePulse(icon, pulse.sharedTimelines(), "loop", PULSE_TWEEN, app.random());
        const propInfo* info = store().getPropInfos(p.item);
        // No table row or no cost for one piece leaves the price label empty.
        const auto price = info ? userData::costOf(*info, 1) : std::nullopt;
        ui.get<eng::Label>(p.priceLabel).setString(price ? fmt::format("{:.0f}", price->unit) : "");
    }
    updateUiView();
}

std::shared_ptr<eng::Node> recoverEngLayer::fromRequest(popupRequest& request) {
    auto popup = create(*request.app);
    popup->setUpdateUICallBack(request.slots.updateUI);
    return popup;
}

// With the discount at 10 tenths, 7 missing points cost 7 x 6 x 10 / 10 = 42 diamonds. The
// division is done in double so that a discount with a fractional result rounds up, not down.
int recoverEngLayer::refillPrice(int missing) {
    return int(std::ceil(double(missing) * DIAMONDS_PER_POINT * REFILL_DISCOUNT / 10.0));
}

void recoverEngLayer::updateShow() {
    refreshOpener();
    updateUiView();
}

void recoverEngLayer::updateUiView() {
    userData& u = store();
    const int eng = u.getUserInfo().eng;
    const bool full = eng >= ENG_MAX;
    ui.node("btn_goon_game").setVisible(full);
    ui.node("buy_eng_layer").setVisible(!full);
    ui.button("but_buy_coin").setVisible(!full);
    if (!full) ui.get<eng::Label>("use_diamond_num_text").setString(std::to_string(refillPrice(ENG_MAX - eng)));

    for (int slot = 1; slot <= 3; ++slot) {
        const potion& p = potions()[slot - 1];
        const long long count = u.getPorpNum(p.item);
        // A refresh only ever shows these two; neither is hidden again.
        if (count > 0) ui.node(p.useLabel).setVisible(true);
        else ui.node(p.buyGroup).setVisible(true);

        eng::Node& icon = ui.node(p.icon);
        // The badge is built on the first refresh only; later ones find the stored label and just
        // update its count. Without this test, every refresh would stack another badge on the
        // icon.
        if (!m_numLayer[slot - 1]) {
            eng::ui::LayoutOwner tag("ui_recover_text_layer");
            auto badge = tag.load("ui_w_restore_tag_anim");
            badge->setName("count_tag");
            badge->setPosition({icon.getContentSize().width - 8, icon.getContentSize().height - 8});
            icon.addChild(badge, 5);
            m_numLayer[slot - 1] = eng::NodeRef<eng::Label>(&tag.get<eng::Label>("num_text"));
            tag.timelines().play("loop", BADGE_TWEEN);
        }
        updatePropNum(p.item);
    }
    // A placeholder: initRefreshTime replaces it at once when no time is left, otherwise the
    // scheduled callback does.
    ui.get<eng::Label>("left_time_text").setString("....");
    initRefreshTime();
    refreshOpener();
}

// The time for all missing points minus what has passed since updateEngTime: with 3 missing and 40
// seconds gone, 3 x COVERENGTIME - 40. Zero or less means full. It reads the record as it stands,
// so callers run updateUserEng first.
int recoverEngLayer::secondsLeft() {
    const userInfo& info = store().userInfo;
    return int((ENG_MAX - info.eng) * COVERENGTIME - (store().now() - info.updateEngTime));
}

void recoverEngLayer::initRefreshTime() {
    userData& u = store();
    u.updateUserEng();
    ui.get<eng::Label>("eng_text").setString(std::to_string(u.userInfo.eng) + "/30");
    if (secondsLeft() <= 0) {
        ui.get<eng::Label>("left_time_text").setString("Energetic");
        return;
    }
    // No clock value matches -1, so the first tick catches up at once.
    m_countdownSecond = -1;
    scheduleUpdate([this](double) {
        userData& u = store();
        // The clock moves in whole seconds, so the catch-up (which stores the record) runs once
        // per second rather than once per frame.
        if (u.now() != m_countdownSecond) {
            m_countdownSecond = u.now();
            u.updateUserEng();
        }
        const int left = secondsLeft();
        eng::Label& text = ui.get<eng::Label>("left_time_text");
        if (left > 0) {
            // The parts are not padded: 3725 seconds give 1, 125 / 60 = 2 and 3725 % 60 = 5, shown
            // as "1:2:5".
            const int hours = left / 3600, minutes = (left - hours * 3600) / 60, seconds = left % 60;
            text.setString(fmt::format("{}:{}:{}", hours, minutes, seconds));
        } else {
            text.setString("Full of energy");
        }
    });
}

void recoverEngLayer::useEngProp(int slot) {
    if (slot < 1 || slot > 3) return;
    userData& u = store();
    if (u.getUserInfo().eng >= ENG_MAX) {
        updateShow();
        return;
    }
    // Slot 2 takes one item 50002 from the inventory, then adds 5 energy. The final updateShow
    // must follow both changes, since it redraws from the record.
    const potion& p = potions()[slot - 1];
    if (u.getPorpNum(p.item) < 1) return;
    u.useUserProp(p.item, 1);
    u.addUserEng(p.energy);
    runUserEngProp(slot);
    updateShow();
}

void recoverEngLayer::runUserEngProp(int slot) {
    eng::Node& icon = ui.node(potions()[slot - 1].icon);
    eng::Node& target = ui.node("eng_text");
    auto power = eng::Sprite::create("#icon_power.png");
    power->setName("power_flight");
    // The icon and the energy label have different parents, so both points go through world space
    // into this popup's space, where the sprite is added.
    const eng::Vec2 from = icon.convertToWorldSpace({icon.getContentSize().width / 2, icon.getContentSize().height / 2});
    const eng::Vec2 to = target.getParent() ? target.getParent()->convertToWorldSpace(target.getPosition())
                                            : target.getPosition();
    power->setPosition(convertToNodeSpace(from));
    addChild(power, 100);
    power->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveTo::create(POWER_FLIGHT, convertToNodeSpace(to)), eng::ScaleTo::create(POWER_FLIGHT, 0.75f)),
        eng::RemoveSelf::create()));
}

void recoverEngLayer::buyEngProp(long long itemId) {
    userData& u = store();
    const propInfo* info = u.getPropInfos(itemId);
    if (!info) return;
    // Kept as a member because the reply comes later and buyPropEnd needs the record for the
    // flight.
    _propInfo = *info;
    const auto price = userData::costOf(_propInfo, 1);
    // Having exactly the price is enough; an item without a cost also ends at the prompt.
    if (!price || price->unit > u.userInfo.diamond) {
        openVideoPrompt();
        return;
    }
    u.buyProp(_propInfo, 1, waitForStore([this](int result) { buyPropEnd(result); }));
}

void recoverEngLayer::buyPropEnd(int result) {
    if (result == 1) {
        flyPotion(_propInfo);
        showWaitOutcome(SUCCESS_TEXT);
    } else {
        showWaitOutcome(FAILURE_TEXT);
    }
    // Runs after a failure too, and its last step refreshes the opener.
    updateUiView();
}

void recoverEngLayer::flyPotion(const propInfo& record) {
    const eng::Vec2 c = rewardFly::centre(app().director().getVisibleSize());
    playPropAnim(*this, app().random(), app().director().getVisibleSize(), record, c.x, c.y, flyTiming::single);
}

// The price follows the energy at the moment of the press: at 23 of 30, 7 points are asked for, at
// 42 diamonds.
void recoverEngLayer::onUserDiamondBuyEng() {
    userData& u = store();
    const int missing = ENG_MAX - u.getUserInfo().eng;
    if (refillPrice(missing) > u.userInfo.diamond) {
        openVideoPrompt();
        return;
    }
    u.buyEngDiamond(missing, waitForStore([this](int result) { getPowerEng(result); }));
}

void recoverEngLayer::getPowerEng(int result) {
    // The wait ends whatever the result; a failure then leaves the view as it was.
    endStoreWait();
    if (result == STORE_TRUE) updateShow();
}

void recoverEngLayer::openVideoPrompt() {
    popupSlots slots;
    // The prompt's flag is ignored: the view is refreshed either way.
    slots.updateCallBack = guard([this](bool) { updateShow(); });
    app().popups().open("new_confirmLayer", *this, 0, {}, slots);
}

void recoverEngLayer::onCloseRecoverEngLayer() {
    closeWith([this] { refreshOpener(); });
}

void recoverEngLayer::updatePropNum(long long itemId) {
    for (int slot = 1; slot <= 3; ++slot) {
        if (potions()[slot - 1].item != itemId) continue;
        eng::Label* label = m_numLayer[slot - 1].get();
        if (!label) return;
        const long long count = store().getPorpNum(itemId);
        // The badge's root is two levels above its label, so the tag layout must keep that
        // nesting. At 0 the badge is hidden and the old text stays in it.
        if (eng::Node* badge = label->getParent() ? label->getParent()->getParent() : nullptr) {
            badge->setVisible(count > 0);
        }
        if (count > 0) label->setString(std::to_string(count));
        return;
    }
}

eng::Label* recoverEngLayer::numLayer(int slot) const {
    if (slot < 1 || slot > 3) return nullptr;
    return m_numLayer[slot - 1].get();
}
