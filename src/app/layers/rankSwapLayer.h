#pragma once
#include "app/layers/popupBase.h"
#include "app/popupFactory.h"

#include <functional>
#include <memory>

namespace eng::ui {
class LayoutOwner;
}
class userData;

/// Fills the rank-swap fields of a layout (the notice and its share card): the two scores, the
/// two places, the two signs' names and pictures. A sign outside 1..12 (no sign chosen yet)
/// shows a plain caption and no picture.
void fillRankSwap(eng::ui::LayoutOwner& ui, userData& store, long long score1, long long score2, int rank1, int rank2,
                  int sign1, int sign2);

/// The rank-swap notice of the endless end screen: the player's recorded score has just passed
/// another player's inside the first ten places. `but_next` closes it; `but_share` runs
/// `shareRank` with 3 and leaves the notice open.
class rankSwapLayer : public popupBase {
public:
    static constexpr int SHARE_KIND = 3;
    static constexpr const char* NO_SIGN_TEXT = "未选星座";

    rankSwapLayer(MyApp& app, long long score1, long long score2, int rank1, int rank2, int sign1, int sign2);
    static std::shared_ptr<rankSwapLayer> create(MyApp& app, long long score1, long long score2, int rank1, int rank2,
                                                 int sign1, int sign2) {
        return std::make_shared<rankSwapLayer>(app, score1, score2, rank1, rank2, sign1, sign2);
    }
    /// The factory's builder: args {"score1", "score2", "rank1", "rank2", "sign1", "sign2"};
    /// slots `close` and more["shareRank"].
    static std::shared_ptr<eng::Node> fromRequest(popupRequest& request);

    std::function<void(int kind)> shareRank;
};
