#pragma once
#include "app/layers/popupBase.h"
#include "app/popupFactory.h"
#include "app/userData/tables.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

/// The daily zodiac quiz: the day's five questions one after the other, each with four choices.
/// The game server keeps the day (which questions, which is current, how each was answered) and
/// grants the rewards; the popup shows the current question from "qa.json", checks the chosen
/// letter, sends the answer and shows the state the server answers with. After a wrong answer the
/// player may take the reward for 10 diamonds. Every exchange runs under the store's status hook
/// and a wait overlay, so a failure is always told. Opened by the hub at zOrder::FEATURE_DIALOG;
/// owned by the hub.
class qaLayer : public popupBase {
public:
    static constexpr int QUESTIONS = 5;
    static constexpr int DIAMOND_PRICE = 10;      ///< the price of a missed question's reward
    static constexpr double MARK_SECONDS = 1.0;   ///< each step of the marks after a choice
    static constexpr double RIGHT_HOLD = 1.5;     ///< the right mark stays this long more before sending
    static constexpr double NO_DIAMOND_STAND = 1.0;
    static constexpr double NO_DIAMOND_SHRINK = 0.3;
    static constexpr int SHOP_PAGE_DIAMONDS = 3;

    explicit qaLayer(MyApp& app);
    static std::shared_ptr<qaLayer> create(MyApp& app) { return std::make_shared<qaLayer>(app); }
    /// The factory's builder: `updateUI` becomes the refresh callback; `{"queryInfo": true}` asks
    /// for today's state as soon as the quiz is on screen.
    static std::shared_ptr<eng::Node> fromRequest(popupRequest& request);

    /// Asks the server for today's state; the answer reaches updateView.
    void queryInfo();
    /// Shows a state (ok) or a failed one; runs the refresh callback either way.
    void updateView(bool ok, const nlohmann::json& qaState);
    /// The player picked `letter` ("A".."D") at `position` 1..4.
    void chooseAnster(const std::string& letter, int position);
    /// The offer after a wrong answer: the reward for 10 diamonds.
    void useDiamondAnswerTip();
    void useDiamondOK();
    void useDiamondCancel();

    // ---- what tests read ----
    const std::optional<qaInfoRow>& question() const { return m_question; }
    int qaId() const { return _qaId; }
    /// True when a choice tap would answer now.
    bool canAnswer() const;
    /// The reward row's cells (1..5), or nullptr before a state was shown.
    eng::Node* rewardCell(int i) const;

protected:
    void onEnter() override;

private:
    void sendAnswer(int isRight, bool useDiamond);
    /// A store reply: a state, a failure, or a server copy waiting (SYNC_WAITS).
    void onReply(int code, const nlohmann::json& state, bool answering);
    void onFailure(bool answering);
    void setChoicesEnabled(bool on);
    void removeMarks();
    void addMark(int position, bool right);
    void buildRewardRow(const nlohmann::json& answers);
    void playReward(int question);
    void showNoDiamond();
    /// The row of entry `qaId` of a state, checked; nothing when the state is malformed or names
    /// a question the table lacks.
    std::optional<qaInfoRow> rowOf(const nlohmann::json& state, int& qaId, nlohmann::json& answers) const;

    std::optional<qaInfoRow> m_question;
    int _qaId = 0;
    bool m_done = false;        // all five answered: the fifth stays shown, nothing to answer
    bool m_queryOnEnter = false;
    std::optional<int> m_rewarded;  // the question whose reward flies once the server confirms
    std::vector<std::unique_ptr<eng::ui::LayoutOwner>> m_pulseOwners;
    std::vector<eng::NodeRef<eng::Node>> m_cells;
    std::vector<eng::NodeRef<eng::Node>> m_marks;
};
