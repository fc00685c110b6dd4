// The hub's button table: what each button records, whether it clicks and asks for the
// network first, and what it opens.
#include "app/scenes/MainMenuScene.h"

#include "app/MyApp.h"
#include "app/confirmUpdateData.h"
#include "app/layers/tipsLayer.h"
#include "app/layers/zOrder.h"
#include "app/layers/levelNewLayer.h"
#include "app/layers/mainMenuSubLayer.h"

// One row describes one button, and runRow works through it in a fixed order: sound, network test,
// later ids, action. A new button needs a row here and a member function without parameters as its
// action.
struct MainMenuScene::buttonRow {
    const char* name;
    std::vector<const char*> ids;  ///< analytics ids in order; the first before the handler
    bool sound;                    ///< plays the touch cue first
    bool network;                  ///< asks for the internet first
    continuation offline;          ///< what the offline dialog goes on with
    void (MainMenuScene::*action)();
    const char* laterLabel = nullptr;  ///< label of the later ids when their id has two labels
};

namespace {
using step = MainMenuScene::step;
constexpr int GIFT_PACK = 20001;
constexpr int SALE_PACK = 20015;
constexpr int SEVEN_DAY_LAST = 7;
}  // namespace

// The table is a function-local static, built on the first call and kept until the program ends,
// so pointers and references to its rows stay valid between calls.
const std::vector<MainMenuScene::buttonRow>& MainMenuScene::buttonTable() {
    using c = continuation;
    static const std::vector<buttonRow> table = {
        {"but_eng", {"clickedEngBtn"}, true, false, c::none, &MainMenuScene::openRecoverEng},
        {"but_add_eng", {"clickedEngBtn"}, true, false, c::none, &MainMenuScene::openRecoverEng},
        {"but_star", {"clickedStarBtn"}, true, false, c::none, &MainMenuScene::openStarGift},
        {"but_diamond", {"clickedDiamondBtn"}, true, false, c::none, &MainMenuScene::openVideoPrompt},
        {"but_sign", {"clickedSignBtn"}, true, true, c::showSignViewEnd, &MainMenuScene::openSign},
        {"but_qa", {"clickedQaBtn"}, false, true, c::updateShowView, &MainMenuScene::openQa},
        {"but_7day_gift", {"clicked7DayBtn"}, false, true, c::showRadomRMBGift, &MainMenuScene::querySevenDay},
        {"but_affiche", {"clickedAfficheBtn", "autoShowGongGao"}, false, false, c::none, &MainMenuScene::openAffiche},
        {"but_notice", {"clickedGongGaoBtn", "autoShowGongGao"}, false, false, c::none, &MainMenuScene::openNotice,
         "自动弹出游戏公告界面"},
        {"but_cd", {"clickedCDBtn"}, false, false, c::none, &MainMenuScene::openDiamondParty},
        {"but_my_friend", {"clickedFriend"}, false, true, c::none, &MainMenuScene::openFriends},
        {"but_mail", {"clickedMail"}, false, true, c::none, &MainMenuScene::openMail},
        {"but_turntable", {"clickedWheel"}, false, true, c::none, &MainMenuScene::openTurnTable},
        {"but_infinite", {"clickedultimate"}, false, true, c::none, &MainMenuScene::onUltimate},
        {"but_month_card", {"clickedmonthCard"}, false, true, c::showRadomRMBGift, &MainMenuScene::onMonthCard},
        {"but_pack", {"clickedPackBtn"}, true, false, c::none, &MainMenuScene::openPack},
        {"but_setting", {"clickedSettingBtn"}, true, false, c::none, &MainMenuScene::openSetting},
        {"but_station", {"clickedStationBtn"}, false, false, c::none, &MainMenuScene::onStation},
        {"but_case", {}, false, false, c::none, &MainMenuScene::openSubMenu},
        {"but_gift", {"autoShowRMBGift"}, false, false, c::none, &MainMenuScene::openRmbGift},
        {"but_gift_2", {"clickedGiftBtn"}, false, false, c::none, &MainMenuScene::openEndGift},
        {"but_1_sale", {}, false, false, c::none, &MainMenuScene::openSale},
        {"but_invite", {"clickedOmvoteBtn"}, false, false, c::none, &MainMenuScene::doNothing},
        {"but_sys_close", {}, false, false, c::none, &MainMenuScene::doNothing},
    };
    return table;
}

std::vector<std::string> MainMenuScene::buttonNames() {
    std::vector<std::string> names;
    for (const buttonRow& row : buttonTable()) names.emplace_back(row.name);
    return names;
}

// Compares the text of the names, not their addresses, and returns the first match, so a second
// row with the same name would not be reached. The result points into the static table and is null
// for an unknown name.
const MainMenuScene::buttonRow* MainMenuScene::findButton(const std::string& name) const {
    for (const buttonRow& row : buttonTable())
        if (name == row.name) return &row;
    return nullptr;
}

// The first id is recorded before runRow tests the network, so a press counts even when it leads
// to the offline dialog: "but_mail" without a connection records "clickedMail" and then shows the
// dialog. Rows without ids, such as "but_case", skip the record.
bool MainMenuScene::pressButton(const std::string& name) {
    const buttonRow* row = findButton(name);
    if (!row) return false;
    if (!row->ids.empty()) record(row->ids.front());
    runRow(*row);
    return true;
}

// Leaves out the first id but not the later ones, which runRow records: "but_notice" run this way
// still records "autoShowGongGao".
bool MainMenuScene::runHandler(const std::string& name) {
    const buttonRow* row = findButton(name);
    if (!row) return false;
    runRow(*row);
    return true;
}

void MainMenuScene::runRow(const buttonRow& row) {
    if (row.sound) app().gameSound().playTouch();
    // Without a connection the action doesn't run and the later ids aren't recorded; the dialog
    // takes over and goes on with the row's own continuation.
    if (row.network && !app().network().internetAvailable()) {
        showOfflineDialog(row.offline);
        return;
    }
    // Starts at 1 because the first id belongs to pressButton or to the sub-menu. "but_affiche"
    // has two ids, so one is recorded here; rows with one id or none skip the loop.
    for (std::size_t i = 1; i < row.ids.size(); ++i) record(row.ids[i], row.laterLabel);
    (this->*row.action)();
}

void MainMenuScene::showOfflineDialog(continuation next) {
    auto dialog = tipsLayer::create();
    dialog->setName("offlineDialog");
    dialog->setTile(OFFLINE_TITLE);
    dialog->setContent(app().userData().tipWord(1142));
    // One callback serves both buttons, so cancelling can't leave a chain waiting. It is bound to
    // the hub and ignores the dialog it is given.
    auto goOn = bind([this, next](tipsLayer*) { runContinuation(next); });
    dialog->setOkCallBack(goOn);
    dialog->setCancelCallBack(goOn);
    addChild(dialog, zOrder::HUB_OFFLINE_DIALOG);
}

// Leads from the offline dialog back to where the feature's popup would have left off. For
// "but_sign" that is the step showSignViewEnd, so the second chain runs on although the sign-in
// popup was not opened.
void MainMenuScene::runContinuation(continuation next) {
    switch (next) {
        case continuation::none: return;
        case continuation::showSignViewEnd: showSignViewEnd(); return;
        case continuation::updateShowView: updateShowView(); return;
        case continuation::showRadomRMBGift: showRadomRMBGift(); return;
    }
}

// ---- what the buttons open ----

void MainMenuScene::openRecoverEng() {
    popupSlots s;
    s.updateUI = slot(&MainMenuScene::updateShowView);
    open("recoverEngLayer", zOrder::FEATURE_DIALOG, {}, s);
}

void MainMenuScene::openStarGift() {
    popupSlots s;
    s.updateUI = slot(&MainMenuScene::updateShowView);
    open("starGiftLayer", zOrder::FEATURE_DIALOG, {}, s);
}

void MainMenuScene::openVideoPrompt() {
    popupSlots s;
    // The prompt reports with one value; the hub only redraws.
    s.updateCallBack = bind([this](bool) { updateShowView(); });
    open("new_confirmLayer", zOrder::FEATURE_DIALOG, {}, s);
}

void MainMenuScene::openSign() {
    popupSlots s;
    s.updateUI = slot(&MainMenuScene::updateShowView);
    open("signLayer", zOrder::FEATURE_DIALOG, {}, s);
}

void MainMenuScene::openQa() {
    popupSlots s;
    s.updateUI = slot(&MainMenuScene::updateShowView);
    // The quiz asks the server for today's question as soon as it is open.
    open("qaLayer", zOrder::FEATURE_DIALOG, {{"queryInfo", true}}, s);
}

// The reply has three outcomes: a waiting server copy goes through the confirmation dialog and
// leads back here for a new query, STORE_TRUE opens the popup, and any other code ends quietly.
// The values of the reply are passed on to the popup unchanged.
void MainMenuScene::querySevenDay() {
    // The reply is bound to this hub: one that comes after the hub has gone does nothing.
    app().userData().queryUserSevenDay(
        bind([this](int code, long long sevenId, long long isPassed, const std::string& sevenInfo) {
            if (code == SYNC_WAITS) {
                // The server's copy first, through the revert dialog; then the query again.
                auto dialog = confirmUpdateData(app().userData(), *this, nullptr, bind([this] { querySevenDay(); }));
                dialog->setLocalZOrder(zOrder::FEATURE_DIALOG);  // above the hub's own layout
                return;
            }
            if (code != STORE_TRUE) return;  // a failure
            popupSlots s;
            s.updateUI = slot(&MainMenuScene::updateShowView);
            // Lets the seven-day popup enter the second chain at the gift offer, the same step the
            // offline dialog of "but_7day_gift" goes on with.
            s.callRmbGift = slot(&MainMenuScene::showRadomRMBGift);
            open("sevenDayLayer", zOrder::FEATURE_DIALOG,
                 {{"sevenId", sevenId}, {"isPassed", isPassed}, {"sevenInfo", sevenInfo}}, s);
        }));
}

void MainMenuScene::openAffiche() {
    popupSlots s;
    const auto& sevenId = app().userData().userInfo.sevenId;
    // Closing goes on to the gift offer only once sevenId is past 7. With 8 the slot is set; with
    // 7, or with no sevenId at all, closing the popup starts nothing in the hub. The has-value
    // test must come first, because the value is read right after it.
    if (sevenId && *sevenId > SEVEN_DAY_LAST) s.close = slot(&MainMenuScene::showRadomRMBGift);
    open("afficheLayer", zOrder::NOTICE, {}, s);
}

void MainMenuScene::openNotice() { open("noticeLayer", zOrder::NOTICE); }

void MainMenuScene::openDiamondParty() { open("DiamondpartyLayer", zOrder::FEATURE_DIALOG); }

void MainMenuScene::openFriends() { open("friendListLayer", zOrder::NOTICE); }

void MainMenuScene::openMail() {
    popupSlots s;
    // The badge follows mailTip, so it is brought up to date once the mail popup reports that it
    // has closed.
    s.closed = slot(&MainMenuScene::resetMailRedTip);
    open("mailLayer", zOrder::FEATURE_DIALOG, {}, s);
}

void MainMenuScene::openTurnTable() {
    popupSlots s;
    s.close = slot(&MainMenuScene::updateShowView);
    open("turnTableLayer", zOrder::FEATURE_DIALOG, {}, s);
}

void MainMenuScene::openPack() { open("packLayer", zOrder::FEATURE_DIALOG); }

void MainMenuScene::openSetting() { open("settingLayer", zOrder::FEATURE_DIALOG); }

void MainMenuScene::onStation() {
    // Without a map there is nothing to scroll, and the my-position control keeps its state.
    if (!m_map) return;
    m_map->gotoMyPosition();
    // A scroll the player asked for ends without an entry step.
    m_map->gotoMyPositionEnd = nullptr;
    setMypositionBtnEnable(false);
}

// Each entry holds a reference to one of the menu's callback fields, so the loop assigns straight
// into the menu. The fields are filled before the menu is added to the hub.
void MainMenuScene::openSubMenu() {
    auto menu = mainMenuSubLayer::create(app());
    struct entry {
        std::function<void()>& field;
        const char* id;
        const char* button;
    };
    for (const entry& e : {entry{menu->onButton1, "clickedSignBtn", "but_sign"},
                           entry{menu->onButton2, "clickedQaBtn", "but_qa"},
                           entry{menu->onButton3, "clickedAfficheBtn", "but_affiche"},
                           entry{menu->onButton4, "clickedGongGaoBtn", "but_notice"},
                           entry{menu->onButton5, "clicked7DayBtn", "but_7day_gift"}}) {
        // The id and the button name are captured by value because the entry is gone once the loop
        // ends; the id is a string literal, so its copied pointer stays valid.
        e.field = bind([this, id = e.id, button = std::string(e.button)] {
            record(id);
            // runHandler and not pressButton, since the id was recorded just above and pressButton
            // would record the row's first id again. The fourth button thus records
            // "clickedGongGaoBtn" here and "autoShowGongGao" in runRow.
            runHandler(button);
        });
    }
    addChild(menu, zOrder::SUB_MENU);
    // Taken after addChild, when the hub's child list holds the menu; this field is a reference to
    // it for later use.
    mainMenuSubLayer = menu.get();
}

// Opens the same popup as openSale; the two differ just in the pack id they pass, GIFT_PACK here
// and SALE_PACK there.
void MainMenuScene::openRmbGift() {
    popupSlots s;
    s.update = slot(&MainMenuScene::updateShowView);
    open("giftCommonLayer", zOrder::OFFER, {{"packId", GIFT_PACK}}, s);
}

void MainMenuScene::openEndGift() {
    popupSlots s;
    s.update = slot(&MainMenuScene::updateShowView);
    open("endGiftLayer", zOrder::OFFER, {}, s);
}

void MainMenuScene::openSale() {
    popupSlots s;
    s.update = slot(&MainMenuScene::updateShowView);
    open("giftCommonLayer", zOrder::OFFER, {{"packId", SALE_PACK}}, s);
}
