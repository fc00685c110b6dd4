/*
 * Draws a 28-slot sign-in calendar from the stored player record and sends the player's sign-in
 * and make-up requests. The constructor shows the stored state, and onEnter then asks the server
 * once for a newer one. Both kinds of claim share one path: the pressed button is disabled, the
 * reply goes to receiveGift, and a success walks the head marker, whose arrival calls
 * initSignShow. That method enables the buttons again, so a path that disables one must end there
 * or enable it itself.
 */
#include "app/layers/signLayer.h"

#include "app/MyApp.h"
#include "app/confirmUpdateData.h"
#include "app/gameSound.h"
#include "app/idlePulse.h"
#include "app/layers/limitPropLayer.h"
#include "app/layers/rewardFly.h"
#include "app/layers/signItemLayer.h"
#include "app/layers/tipsLayer.h"
#include "app/userData/packText.h"
#include "app/userData/userData.h"
#include "engine/action/Actions.h"
#include "engine/base/Clock.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

constexpr long long ENERGY_HOUR_ITEM = 50004;
constexpr int SLOT_ICON_TAG = 281;

// Days since 1970-01-01 of a civil date (proleptic Gregorian), whatever the zone's offsets.
long long civilDays(int y, unsigned m, unsigned d) {
    // January and February count as the last months of the year before, which puts the leap day at
    // the end of the counted year.
    y -= m <= 2;
    // Shifts negative years so that the division rounds down instead of towards zero.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year counted from 1 March, which gives 0. The -3 wraps as unsigned, and the sum
    // wraps back to the right month.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the year becomes 1969, so era is 4, yoe 369, doy 306 and doe 135080; 4 *
    // 146097 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Goes through the local date, so two times on the same local day give the same number whatever
// the hour.
long long dayNumber(const eng::Clock& clock, long long t) {
    const eng::LocalDate d = clock.localDate(t);
    return civilDays(d.year, static_cast<unsigned>(d.month), static_cast<unsigned>(d.day));
}

// Counts 0..6 give week 1 and 21..27 give week 4. A count of 28 would give 5, for which there is
// no box, so the caller handles the full calendar first.
int weekOf(int signNum) { return signNum / 7 + 1; }

}  // namespace

signLayer::signLayer(MyApp& app) : popupBase(app, {.controller = "ui_sign_layer"}) {
    setName("signLayer");
    app.addSpriteSheet("shop_icons");
    bindButton("but_close", [this] { closePopup(); });
    bindButton("but_sys_close", [this] { closePopup(); });
    bindButton("but_sign", [this] { onSignEvent(); });
    bindButton("but_mend", [this] { onSignMendEvent(); });
    bindButton("but_limit_buy", [this] { onBuyLimitEvent(); });
    for (int i = 1; i <= SLOTS; ++i) bindButton(fmt::format("but_sign_{}", i), [this, i] { onClickedItem(i); });
    loadLayout("ui_w_gift");

    // Each slot shows the first of its gifts, so the player sees what the days bring.
    ::userData& data = store();
    for (int i = 1; i <= SLOTS; ++i) {
        const auto row = data.tables.signGiftConfig.find(i);
        eng::Node* mark = ui.find(fmt::format("sign_{}", i));
        if (row == data.tables.signGiftConfig.end() || !mark || !mark->getParent()) continue;
        std::string picture;
        float scale = 0.55f;
        const auto items = parsePackText(row->second.giftProps.value_or("null"), ';');
        // Items come before diamonds, and diamonds before coins. If the first item is unknown the
        // picture stays empty and the slot gets no icon, even when the row also has diamonds or
        // coins.
        if (!items.empty()) {
            if (const propInfo* info = data.getPropInfos(std::stoll(items.front().id)))
                picture = rewardFly::iconPicture(*info, false);
        } else if (row->second.giftDiamond) {
            picture = "#icon_diamond.png";
            scale = 0.7f;
        } else if (row->second.giftCoin) {
            picture = "#icon_gold.png";
            scale = 0.7f;
        }
        if (picture.empty()) continue;
        auto icon = eng::Sprite::create(picture);
        icon->setScale(scale);
        icon->setPosition(0, 4);
        icon->setTag(SLOT_ICON_TAG);
        // One level below the signed mark, so the mark draws over the icon once it is visible.
        mark->getParent()->addChild(icon, mark->getLocalZOrder() - 1);
    }

    initSignShow();
}

void signLayer::onEnter() {
    popupBase::onEnter();
    // A node can enter the scene more than once; the flag keeps that to one request per popup.
    if (m_asked) return;
    m_asked = true;
    // The stored state shows at once; the server's answer redraws it.
    store().getSignInfo(waitForStore([this](int result) { initView(result); },
                                     [this](int status, const std::string& text) { requestURLING(status, text); }));
}

std::shared_ptr<eng::Node> signLayer::fromRequest(popupRequest& request) {
    auto popup = create(*request.app);
    popup->setUpdateUICallBack(request.slots.updateUI);
    popup->close = request.slots.close;
    return popup;
}

long long signLayer::getTmieZero(const eng::Clock& clock, long long t) {
    eng::LocalDate d = clock.localDate(t);
    d.hour = d.minute = d.second = 0;
    return static_cast<long long>(clock.fromLocalDate(d));
}

int signLayer::calendarDaysBetween(const eng::Clock& clock, long long from, long long to) {
    return static_cast<int>(dayNumber(clock, to) - dayNumber(clock, from));
}

signDays signLayer::countDays(const eng::Clock& clock, const ::userInfo& info, std::optional<long long> serverTime) {
    const long long today = serverTime.value_or(static_cast<long long>(clock.now()));
    signDays d;
    // With the cycle begun 10 days ago and 8 sign-ins, elapsed is 10, missed is 2 and
    // daysToRestart is 19. On the first day after signing, missed is 0 - 1 = -1, which the make-up
    // check treats as nothing to make up.
    d.elapsed = calendarDaysBetween(clock, info.signStartDate, today);
    d.missed = d.elapsed - info.signNum;
    // A sign date later than today also counts as signed, which can happen when today comes from a
    // device clock that is behind. Without a sign date the result is false.
    d.signedToday = info.signDate.has_value() && calendarDaysBetween(clock, today, *info.signDate) >= 0;
    // Stays at 0 once 29 or more days have passed.
    d.daysToRestart = std::max(0, 29 - d.elapsed);
    return d;
}

int signLayer::sideOf(int slot) {
    switch (slot) {
        // The rows turn at the edges, so the left column holds 1, 14, 15 and 28, and the right one
        // 7, 8, 21 and 22.
        case 1: case 14: case 15: case 28: return 2;
        case 7: case 8: case 21: case 22: return 3;
        default: return 1;
    }
}

int signLayer::columnOf(int slot) {
    const int row = (slot - 1) / 7;
    const int inRow = (slot - 1) % 7;
    // Odd rows run backwards: slot 10 is in row 1 at index 2, so its column is 6 - 2 = 4, and slot
    // 8 shares column 6 with slot 7.
    return row % 2 == 0 ? inRow : 6 - inRow;
}

// Gives the position of the group that holds the slot's mark, not of the mark itself. The head
// marker is set to this value directly, so it must share its coordinate space with those groups. A
// slot that is not in the layout gives the origin.
eng::Vec2 signLayer::slotPlace(int slot) {
    eng::Node* mark = ui.find(fmt::format("sign_{}", slot));
    if (!mark || !mark->getParent()) return {};
    return mark->getParent()->getPosition();
}

void signLayer::initSignShow() {
    ::userData& data = store();
    ui.button("time_limit_buy").setEnabled(true);
    ui.button("btn_ mend").setEnabled(true);
    ui.button("btn_sign_menu").setEnabled(true);
    ui.node("time_limit_buy").setVisible(data.limitPropId.has_value());

    const ::userInfo& info = data.getUserInfo();
    // The clamp keeps slotPlace and the week box within the 28 slots, whatever count the record
    // holds.
    const int signNum = std::clamp(info.signNum, 0, SLOTS);
    for (int i = 1; i <= SLOTS; ++i) {
        // Each slot shows either its mark or its button: with 5 sign-ins, marks 1..5 and buttons
        // 6..28.
        ui.node(fmt::format("sign_{}", i)).setVisible(i <= signNum);
        ui.node(fmt::format("but_sign_{}", i)).setVisible(i > signNum);
    }
    eng::Node& head = ui.node("user_head_layer");
    // During a walk the running action owns the head's position; setting it here would make the
    // marker jump to its goal.
    if (!m_walking) {
        head.setVisible(signNum > 0);
        if (signNum > 0) head.setPosition(slotPlace(signNum));
    }

    if (signNum >= SLOTS) {
        // Forgetting the box name lets the pulse start again if a later refresh finds an
        // unfinished calendar.
        m_pulse.clear();
        unschedule("idlePulse");
        for (int b = 1; b <= 4; ++b) ui.node(fmt::format("no_sign_box{}", b)).setVisible(false);
    } else {
        const std::string box = fmt::format("box{}", weekOf(signNum));
        // Refreshes are frequent, so the animation is started only when the week changes: 13
        // sign-ins give box2, 14 give box3.
        if (box != m_pulse) {
            m_pulse = box;
            if (box == "box3" || box == "box4") ui.timelines().play(box);
            idlePulse(*this, ui.sharedTimelines(), box, 0.2, app().random());
        }
    }

    m_days = countDays(app().clock(), info, data.serverTime);
    ui.get<eng::Label>("reset_sign_tip_text").setString(fmt::format("签到信息在{}日后重新开始", m_days.daysToRestart));

    eng::Node* mendGroup = ui.node("btn_ mend").getParent();
    // Signing in comes first: the make-up group appears only after today is signed and at least
    // one day counts as missed.
    if (!m_days.signedToday) {
        if (mendGroup) mendGroup->setVisible(false);
        ui.node("btn_sign").setVisible(true);
    } else {
        ui.node("btn_sign").setVisible(false);
        if (mendGroup) mendGroup->setVisible(m_days.missed >= 1);
        ui.get<eng::Label>("mend_diamond_num_text").setString(std::to_string(MEND_PRICE));
    }
}

// A good answer redraws the calendar, and a pending sync redraws it after confirmUpdateData calls
// back. Any other result closes the popup.
void signLayer::initView(int result) {
    if (result == STORE_TRUE) {
        initSignShow();
    } else if (result == SYNC_WAITS) {
        confirmUpdateData(store(), *this, nullptr, guard([this] { initSignShow(); }));
    } else {
        closePopup();
    }
}

void signLayer::requestURLING(int, const std::string&) {
    // The base shows the text on the overlay for two seconds; the calendar keeps what it shows.
}

void signLayer::onSignEvent() {
    if (gameSound* s = sound()) s->playTouch();
    app().umengTool().recordCustomId("clickedSignBtn", "点击签到");
    // Stays disabled while the request is out, so a second tap cannot send another one. The
    // failure branches enable it again, and after a success the refresh at the end of the walk
    // does.
    ui.button("btn_sign_menu").setEnabled(false);
    store().getSignGift(waitForStore([this](int result) { receiveGift(result); },
                                     [this](int status, const std::string& text) {
                                         // Nothing was signed: the player may try again.
                                         ui.button("btn_sign_menu").setEnabled(true);
                                         requestURLING(status, text);
                                     }));
}

void signLayer::onSignMendEvent() {
    if (gameSound* s = sound()) s->playOpenMenu();
    app().umengTool().recordCustomId("clickedMendBtn", "点击补签签到");
    eng::ui::Button& mend = ui.button("btn_ mend");
    mend.setEnabled(false);
    ::userData& data = store();
    // Checked against the stored balance before anything is sent: with 9 diamonds the shop opens
    // at its diamond page and no request goes out. The price is not deducted in this method.
    if (data.userInfo.diamond < MEND_PRICE) {
        mend.setEnabled(true);
        app().popups().open("shopLayer", *this, zOrder::SHOP, {{"page", SHOP_PAGE_DIAMONDS}});
        return;
    }
    data.getMendSignGift(waitForStore([this](int result) { receiveGift(result); },
                                      [this](int status, const std::string& text) {
                                          // A make-up that never reached the server may be tried again.
                                          ui.button("btn_ mend").setEnabled(true);
                                          requestURLING(status, text);
                                      }));
}

void signLayer::receiveGift(int result) {
    ::userData& data = store();
    if (result == SYNC_WAITS) {
        // The server's copy comes first; the calendar then shows it and the player goes on.
        confirmUpdateData(data, *this, nullptr, guard([this] { initSignShow(); }));
        return;
    }
    if (result != STORE_TRUE) {
        auto dialog = tipsLayer::create();
        dialog->setName("signError");
        dialog->setTile("签到");
        dialog->setContent("签到信息错误");
        addChild(dialog, 0);
        // A refused request may be tried again once the player has read why.
        ui.button("btn_ mend").setEnabled(true);
        ui.button("btn_sign_menu").setEnabled(true);
        return;
    }
    // The updated count is also the number of the slot just signed, so it serves as the walk's
    // goal and as the key of the gift row. The store must therefore hold the new record before
    // this handler runs.
    const int signNum = data.userInfo.signNum;
    // Starts before the opener's refresh, so that m_walking is already set if that leads to a
    // redraw here.
    playGoNext(signNum);
    if (const auto row = data.tables.signGiftConfig.find(signNum); row != data.tables.signGiftConfig.end())
        flyGifts(row->second);
    refreshOpener();
}

void signLayer::flyGifts(const signGiftInfo& row) {
    ::userData& data = store();
    const eng::Size screen = app().director().getVisibleSize();
    const eng::Vec2 from = rewardFly::centre(screen);
    if (row.giftCoin) playCoinAnim(*this, app().random(), screen, from.x, from.y);
    if (row.giftDiamond) playDiamondAnim(*this, app().random(), screen, from.x, from.y);
    std::vector<const propInfo*> flights;
    for (const packEntry& entry : parsePackText(row.giftProps.value_or("null"), ';')) {
        const long long id = std::stoll(entry.id);
        // Comes before the prop lookup, so the unlimited hour starts even if the item has no entry
        // in the prop table and no icon flies.
        if (id == ENERGY_HOUR_ITEM) data.setSignEngPower();
        const propInfo* info = data.getPropInfos(id);
        // The icons are only a show: a count from a downloaded table never builds a huge list.
        for (long long k = 0; info && k < entry.count && flights.size() < MAX_FLIGHTS; ++k) flights.push_back(info);
    }
    int i = 1;
    for (const propInfo* info : flights)
        playPropAnim(*this, app().random(), screen, *info, from.x, from.y, flyTiming::signIn, i++);
}

void signLayer::playGoNext(int n) {
    eng::Node& head = ui.node("user_head_layer");
    head.setVisible(true);
    // Before the first sign-in the marker was hidden and had no slot, so it is put on slot 1 and
    // does not cross the screen.
    if (n <= 1) head.setPosition(slotPlace(1));
    // A walk still running would otherwise end later, clear m_walking and move the marker to its
    // own older slot.
    head.stopActionByTag(1);
    auto walk = eng::Sequence::create(
        eng::Delay::create(WALK_DELAY), eng::MoveTo::create(WALK_TIME, slotPlace(n)),
        eng::CallFunc::create(guard([this, n] {
            // Must be cleared before initSignShow, which leaves the marker alone while the flag is
            // set.
            m_walking = false;
            ui.node("user_head_layer").setPosition(slotPlace(n));
            ui.button("btn_ mend").setEnabled(true);
            initSignShow();
        })));
    walk->setTag(1);
    m_walking = true;
    head.runAction(walk);
}

void signLayer::onClickedItem(int slot) {
    if (gameSound* s = sound()) s->playTouch();
    eng::Node* button = ui.find(fmt::format("but_sign_{}", slot));
    if (!button) return;
    const eng::Size size = button->getContentSize();
    // The button lies deeper in the layout, so its centre goes through world space into this
    // layer's space, where the tooltip is added.
    const eng::Vec2 world = button->convertToWorldSpace({size.width / 2, size.height / 2});
    auto tip = signItemLayer::create(store(), convertToNodeSpace(world), sideOf(slot), slot);
    addChild(tip, zOrder::FEATURE_DIALOG);
}

void signLayer::onBuyLimitEvent() {
    app().umengTool().recordCustomId("clickedLimitBtn", "点击限日签到");
    auto offer = limitPropLayer::create(app());
    if (!offer) return;  // no pack for today's row: the offer does not open
    // Disabled only once the offer exists, so a day without one leaves the button usable. The
    // offer's update callback leads to initSignShow, which enables it again.
    ui.button("time_limit_buy").setEnabled(false);
    offer->setUpdateViewCallBack(guard([this] { initSignShow(); }));
    addChild(offer, zOrder::FEATURE_DIALOG);
}
