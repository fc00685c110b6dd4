#pragma once
#include "app/layers/popupBase.h"
#include "app/popupFactory.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

/// The weekly ranking of the endless mode: the names of the week's first three (from
/// `ultimateData.weekRank`), what each rank earns (the award tooltip behind each gift box) and
/// the claim of the player's own weekly award, which the server grants (action 16); the reply's
/// balances become the player's and the entry is marked claimed in memory. Opened by the
/// endless ready popup on itself.
class rankListLayer : public popupBase {
public:
    static constexpr const char* OFFLINE_TITLE = "网络错误";
    static constexpr int OFFLINE_TIP = 1138;

    explicit rankListLayer(MyApp& app);
    static std::shared_ptr<rankListLayer> create(MyApp& app) { return std::make_shared<rankListLayer>(app); }
    static std::shared_ptr<eng::Node> fromRequest(popupRequest& request);

    /// The index in `weekRank` of the player's own entry (its userId is the player's, which must
    /// be set), or nothing.
    static std::optional<std::size_t> ownEntry(const nlohmann::json& weekRank, const std::string& userId);

    void onGet();
    /// A gift box: the tooltip of what rank 1..3 earns.
    void onRank(int rank);
    /// The weekly claim's reply.
    void onClaimReply(const httpOutcome& reply);

private:
    void showClaim();
    void sendClaim();
};

/// What a weekly rank earns, in a small tooltip beside the rank's gift box: one line per entry of
/// the rank's pack. Any touch closes it, and it goes by itself after 4 s.
class awardItemLayer : public popupBase {
public:
    static constexpr double LIFETIME = 4.0;
    static constexpr long long UNLIMITED_ENERGY = 50004;

    /// `at` is a world point, `side` 1 (below), 2 (left) or 3 (right) the arrow's side.
    awardItemLayer(MyApp& app, eng::Vec2 at, int side, int rank);
    static std::shared_ptr<awardItemLayer> create(MyApp& app, eng::Vec2 at, int side, int rank) {
        return std::make_shared<awardItemLayer>(app, at, side, rank);
    }
    /// The number of lines the tooltip shows for a pack text (one more for item 50004).
    static int linesFor(const std::string& pack);

protected:
    void onEnter() override;
};
