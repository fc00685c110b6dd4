#pragma once
#include "app/layers/popupBase.h"
#include "app/popupFactory.h"

#include "app/userData/tables.h"

#include <array>
#include <map>
#include <functional>
#include <memory>
#include <string>

namespace eng {
class Label;
namespace ui {
class TimelinePlayer;
}
}  // namespace eng

/// The ready popup between choosing a map level and playing it: the level and its goal, the
/// three pre-level boosters (magma ball, eidolon, step plus; items 10005..10007) with their
/// prices, the booster tutorial of the levels that have one, the ready-moment story and the
/// item hint. Start pays 5 energy (or opens the energy refill popup, taking nothing), takes the
/// chosen boosters and, about 1.6 s later, replaces the running scene with the level.
///
/// It always works on `curLevel` of the store, which the opener sets first. The hub, the replay
/// list and the star rewards add it at z 5, the level's retry buttons at z 100; its opener owns
/// it and fills `close`, setUpdateUICallBack (the opener's counters) and setStartGameCallBack.
/// A level without a row is refused: canOpen answers false and fromRequest opens nothing.
///
/// With `curLevel` at ULTIMATE_LEVEL it takes its endless form instead ("ui_infinite_ready"):
/// no boosters, goal or story, but the stage-total award with its claim, a browser of the
/// weekly rank awards, the endless ranking and the weekly ranking button; its start pays the
/// energy like the map form and starts the endless run on the host level scene.
class readyLayer : public popupBase {
public:
    static constexpr int START_ENERGY = 5;
    static constexpr long long FIRST_BOOSTER = 10005;  ///< slot i stands for item 10004 + i
    static constexpr const char* NO_ENERGY_TEXT = "Inadequate physical";
    /// Seconds from the start until the level scene replaces the running one.
    static constexpr double SCENE_SWITCH_SECONDS = 1.6;

    explicit readyLayer(MyApp& app);
    static std::shared_ptr<readyLayer> create(MyApp& app) { return std::make_shared<readyLayer>(app); }
    /// The factory's builder: `close`, `updateUI` and `startGame` slots. Refuses what canOpen does.
    static std::shared_ptr<eng::Node> fromRequest(popupRequest& request);
    // ---- the endless form ----
    static constexpr int LAST_TOTAL_STAGE = 8;
    static constexpr const char* RECEIVED_TEXT = "I have received";
    static constexpr const char* NO_RANKING_TEXT = "No Ranking";
    static constexpr const char* OFFLINE_TITLE = "No internet connection";
    static constexpr int OFFLINE_TIP = 1138;

    /// What the stage-total panel shows for the endless data and the stage-total table.
    struct stagePanel {
        bool hasRow = false;     ///< false: totalStage has no row, the panel is hidden
        long long remaining = 0; ///< needRecord - totalRecord
        bool claimed = false;    ///< totalStageStatus is 1
        bool ended = false;      ///< the last stage claimed: the end state
        /// The points are there (remaining below 0): "claim now" instead of "still missing".
        bool canClaim() const { return remaining < 0; }
    };
    static stagePanel stagePanelOf(const nlohmann::json& ultimateData, const std::map<int, totalRaceAwardInfo>& rows);

    bool isEndless() const { return m_endless; }
    int weekSelect = 1;
    /// The weekly browser's arrows: the rank shown goes down or up within 1..3.
    void prev();
    void next();
    /// Both stage-award buttons: the "received" notice, the award list, or the claim.
    void getRaceAward();
    /// The weekly ranking button.
    void showRankLayer();
    /// The stage-total claim's reply.
    void getAllEnd(const httpOutcome& reply);

    /// Whether the popup can be built for `level` in `store`: a map level with a row.
    static bool canOpen(const userData& store, int level);

    /// The slot the booster tutorial points at for a level (0 = none); only while it is unwon.
    static int tutorialSlot(int level, int levelData);

    void setStartGameCallBack(slot f) { startGameCallBack = std::move(f); }

    /// A slot button (1..3): chooses, unchooses, or buys one when the slot is empty.
    void onSkill(int slot);
    /// What the buy dialog reports back: every slot is recounted.
    void shopClosed();
    void onStartGame();
    void onClose();
    void initHelpLayer();

    // What the popup shows and chose, by slot 1..3.
    bool skillSelect(int slot) const { return m_select[slot - 1]; }
    long long slotCount(int slot) const { return m_count[slot - 1]; }
    int freeSkill(int slot) const { return m_free[slot - 1]; }
    int guideskill = 0;
    int guidestep = 1;
    int curProp = 0;

    /// Starts the level scene for a level; false when it cannot (nothing changes then).
    /// MainScene::startLevel by default (the host level scene for the endless mode); tests may
    /// seed it or stand in for it.
    std::function<bool(int level)> startLevel;
    slot startGameCallBack;

protected:
    void onEnter() override;

private:
    void buildNormal();
    void buildEndless();
    void setWeekAward();
    void setRank();
    void doUpdateServer();
    void sendClaim();
    void resetUI(int slot);
    void showStory1();
    void showStory1End();
    void showItemGuide();
    void showGuider();
    void openHand(int slot, std::function<void()> touched);
    eng::Vec2 lockPosition(int slot);
    std::string priceText(int slot) const;
    void refuseStart();
    void runUseEngAnim();

    int m_level = 1;
    bool m_endless = false;
    std::array<bool, 3> m_select{};
    std::array<long long, 3> m_count{};
    std::array<int, 3> m_free{};
    std::array<std::shared_ptr<eng::ui::TimelinePlayer>, 3> m_bubble;
    std::array<eng::NodeRef<eng::Node>, 3> m_bubbleNode;
    std::array<eng::NodeRef<eng::Label>, 3> m_badge;
    std::array<eng::NodeRef<eng::Node>, 3> m_priceIcon;
    std::array<std::string, 3> m_bubbleTimeline;
    eng::NodeRef<eng::Node> m_storyHand;
    eng::NodeRef<eng::Node> coverLayer;
};
