#pragma once
#include "app/popupFactory.h"
#include "engine/scene/Handle.h"
#include "engine/ui/LayoutOwner.h"
#include "packages/mvc/AppBase.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class MyApp;
class userData;
class levelNewLayer;
class mainMenuSubLayer;

/// The hub, the scene between levels: the world map at the bottom, the HUD layout "ui_maps_2"
/// over it with the player's counters, badges and feature buttons, and the two chains of
/// automatic steps (the entry chain that walks to the next level and opens its ready popup,
/// and the second chain of daily popups). Every way back from a level builds a new hub; what
/// must outlive one lives in `userData`. Popups open through the application's popupFactory.
///
/// The implementation is split by concern under MainMenuScene/: the screen and counters
/// (screen.cpp), the button table (buttons.cpp), the chains (chains.cpp) and the two server
/// requests (server.cpp).
class MainMenuScene : public ViewBase {
public:
    /// The steps of the entry chain and the second chain, in the order they run. Each chain
    /// step is one case of `go`; the methods of the same names below run it.
    enum class step {
        gotoMyPosition,
        gotoMyPositionEnd,
        newGiftEnd,
        showStory,
        showStoryEnd,
        roleMoveNext,
        initReadyLayer,
        readylayerClosed,
        showSignViewEnd,
        initConstellLayer,
        showConstellEnd,
        showConstellPower,
        showRadomRMBGift,
        showRadomRMBGift2,
        showConstellPowerEnd,
        showSorryGiftLayer,
        showSorryGiftLayerEnd,
        initNoviciateLayer,
        showNoviciateEnd,
        comment,
        commentEnd,
    };
    static const char* stepName(step s);

    /// What an offline dialog's OK and Cancel go on with.
    enum class continuation { none, showSignViewEnd, updateShowView, showRadomRMBGift };

    /// A hub of `app`, which it opens its popups through and keeps its record in.
    explicit MainMenuScene(MyApp& app, std::string name = "MainMenuScene");
    ~MainMenuScene() override;

    /// Hides the phone's home banner, builds the screen, starts the entry chain, frees the
    /// last level's sprite frames 0.2 s later and records "showMainSence".
    void onCreate() override;
    /// Builds the screen and starts the entry chain; once, from onCreate.
    void initLayer();
    /// Redraws counters and badges from the record (after the energy catch-up). The refresh
    /// callback the hub hands to its popups.
    void updateShowView();
    /// 0 hides the my-position control, 1 shows it pointing up, 2 pointing down.
    void setMypositionBtn(int state);
    void setMypositionBtnEnable(bool enable);
    /// The mail badge shows exactly while `mailTip` is 1.
    void resetMailRedTip();
    /// Whether today's sign-in waits: never signed, or the last sign-in was on an earlier local
    /// day than the server's clock (the device's before the first sync). Shared with the sub-menu.
    static bool signWaits(const ::userData& store);
    /// Hides the layout's groups of features that are reached another way.
    void rmeBtnNedHttp();

    // ---- the chains: one state machine ----

    /// Runs one step of a chain. Steps that wait (the map's scroll and walk, a popup) return at
    /// once and continue from a callback bound to the hub.
    void go(step s);
    void gotoMyPosition() { go(step::gotoMyPosition); }
    void gotoMyPositionEnd() { go(step::gotoMyPositionEnd); }
    void showStory() { go(step::showStory); }
    void roleMoveNext() { go(step::roleMoveNext); }
    void initReadyLayer() { go(step::initReadyLayer); }
    void readylayerClosed() { go(step::readylayerClosed); }
    void showSignViewEnd() { go(step::showSignViewEnd); }
    void initConstellLayer() { go(step::initConstellLayer); }
    void showRadomRMBGift() { go(step::showRadomRMBGift); }
    void showRadomRMBGift2() { go(step::showRadomRMBGift2); }
    void showConstellPowerEnd() { go(step::showConstellPowerEnd); }
    void comment() { go(step::comment); }
    /// Every step run so far, in order (for tests and the log).
    const std::vector<step>& stepsRun() const { return m_steps; }

    // ---- buttons ----

    /// Presses a hub button by its table name: records its first analytics id, then runs its
    /// handler. False for a name not in the table.
    bool pressButton(const std::string& name);
    /// A button's handler without the first analytics record (the sub-menu records its own).
    bool runHandler(const std::string& name);
    /// The button names of the hub's table, in table order.
    static std::vector<std::string> buttonNames();

    void onSignedClicked() { runHandler("but_sign"); }
    void onQaClicked() { runHandler("but_qa"); }
    void showAffiche() { runHandler("but_affiche"); }
    void showNoticeLayer() { runHandler("but_notice"); }
    void show7dayGift() { runHandler("but_7day_gift"); }

    /// The offline dialog: "No internet connection" with tipWord 1142 on the hub at z 0; OK and
    /// Cancel both go on with `next`.
    void showOfflineDialog(continuation next);

    // ---- the two server requests ----

    void onUltimate();
    void responseData(bool ok, const nlohmann::json& data);
    void onMonthCard();
    void responseDataMC(bool ok, const nlohmann::json& data);

    // ---- fields ----

    eng::ui::LayoutOwner ui_main_layer{"ui_main_layer"};
    eng::ui::LayoutOwner ui_maps_card{"ui_maps_card"};
    std::shared_ptr<eng::Node> menuLayer;
    eng::NodeRef<eng::Node> levelLayer;
    /// True while a ready popup opened by the hub is open.
    bool readyOpen = false;
    eng::NodeRef<::mainMenuSubLayer> mainMenuSubLayer;

    /// Where the hub's cross-promotion button leads.
    static constexpr const char* PROMO_URL = "https://zodiacbubbles.example/more-games";
    static constexpr const char* OFFLINE_TITLE = "No internet connection";

private:
    struct buttonRow;
    static const std::vector<buttonRow>& buttonTable();
    const buttonRow* findButton(const std::string& name) const;
    void runRow(const buttonRow& row);
    void runContinuation(continuation next);

    MyApp& app() const { return m_app; }
    popupFactory& popups() const;
    /// Records `id` with `label`, or with the id's first label when none is given.
    void record(const char* id, const char* label = nullptr) const;
    /// A popup slot that calls `fn` on this hub while it lives.
    std::function<void()> slot(void (MainMenuScene::*fn)());
    std::shared_ptr<eng::Node> open(const std::string& name, int z, nlohmann::json args = nlohmann::json::object(),
                                    popupSlots slots = {});

    void buildMap();
    void addPromoButton(eng::Node& column, const eng::Node& spot);
    void addPulse(eng::Node& group);
    void placeOnVisibleScreen();
    void showEnergy(bool unlimited, int eng);
    void openSubMenu();
    void openReady();

    // the button actions
    void openRecoverEng();
    void openStarGift();
    void openVideoPrompt();
    void openSign();
    void openQa();
    void querySevenDay();
    void openAffiche();
    void openNotice();
    void openDiamondParty();
    void openFriends();
    void openMail();
    void openTurnTable();
    void openPack();
    void openSetting();
    void onStation();
    void openRmbGift();
    void openEndGift();
    void openSale();
    void doNothing() {}

    MyApp& m_app;
    std::vector<step> m_steps;
    std::vector<std::unique_ptr<eng::ui::LayoutOwner>> m_pulseOwners;
    eng::NodeRef<levelNewLayer> m_map;
    eng::NodeRef<eng::Node> m_blinkTarget;
};
