#pragma once
#include "app/layers/popupBase.h"
#include "app/popupFactory.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

class userData;

/// Writes a whole number in groups of three digits separated by "," (1234567 -> "1,234,567").
std::string groupedNumber(long long value);

/// Fills a ranking list area (`rank_item_layer` of the result and endless screens) with one row
/// per entry of `entries`, best first: place mark, sign, then the sign's name and the level score
/// (or, for the endless mode, the endless record and rank); the player's own row is marked.
void initShowRank(eng::Node& listArea, const nlohmann::json& entries, bool endless, userData& store);

/// The result screen of a won map level: the stars, the level, the gold and energy the win
/// grants (given at once, counted up after 2 s), the score, the level's ranking from the game
/// server with the player's best score as a share of the best one, the link share and next,
/// which returns to the hub. The win itself is already stored when it opens. Added by the level
/// scene's win flow at z 100; it has no callback slots and never removes itself.
///
/// With `curLevel` at ULTIMATE_LEVEL it is the endless end screen ("ui_infinite_end"): the
/// run's score is reported to the game server under the wait overlay, and the reply shows the
/// recorded score, the place and the endless ranking; a player just passed inside the first ten
/// places opens the rank-swap notice. It grants nothing.
class winLayer : public popupBase {
public:
    static constexpr double COUNT_WAIT = 2.0;  ///< seconds before the count-up starts
    static constexpr int COUNT_STEPS = 120;    ///< frames the gold and score take to count up
    static constexpr const char* WAITING_TEXT = "正在获取排名信息";
    static constexpr const char* FAILURE_TEXT = "未获取到排名信息";
    static constexpr float BAR_WIDTH = 456, BAR_HEIGHT = 69;

    winLayer(MyApp& app, int starCount, long long score, bool firstPass = false);
    static std::shared_ptr<winLayer> create(MyApp& app, int starCount, long long score, bool firstPass = false) {
        return std::make_shared<winLayer>(app, starCount, score, firstPass);
    }
    /// The factory's builder: args {"starCount", "score", "firstPass"} (numbers or numeric text).
    static std::shared_ptr<eng::Node> fromRequest(popupRequest& request);

    /// The win's gold for a level and its stars: level x 5 + stars x 25 + 100.
    static long long goldFor(int level, int stars);
    /// The win's energy: 5 for three stars, 2 for two, else 0.
    static int heartFor(int stars);
    /// The player's best score as a whole percentage of the best in the ranking: 0 without any
    /// entry, 100 when the best is 0 or less, and never above 100.
    static int percentOf(long long mine, const nlohmann::json& rankList);

    void onShare();
    void onNextLevel();
    void onFriendRank();
    void onAllRank();
    /// The ranking reply.
    void showRank(bool ok, const nlohmann::json& data);
    /// The endless score report's reply.
    void responseData(const httpOutcome& reply);
    /// Whether a score report's reply opens the rank-swap notice: a passed player with a sign,
    /// and the player's place below 10.
    static bool opensRankSwap(const nlohmann::json& data);
    bool isEndless() const { return m_endless; }

    long long gold = 0;
    int heart = 0;
    long long curGold = 0, curScore = 0;
    int curHeart = 0;
    /// The link share on the phone; nothing is shared elsewhere. Tests replace it.
    std::function<void()> shareLink;

protected:
    void onEnter() override;

private:
    void buildEndless();
    void sendRaceRecord();
    void countUp(double dt);
    void getRankData();
    void rankText(const std::string& text);

    int m_level = 1;
    int starCount = 0;
    long long score = 0;
    long long goldAdd = 0, scoreAdd = 0;
    double m_wait = COUNT_WAIT;
    bool m_entered = false;
    bool m_leaving = false;
    bool m_endless = false;
};
