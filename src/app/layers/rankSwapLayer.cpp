/*
 * Fills and runs the notice that two players have changed places in the ranking. The values arrive
 * as loose arguments in fromRequest, pass through the constructor and are written once by
 * fillRankSwap, which needs only a loaded layout and the store and so can serve another layout
 * with the same node names.
 */
#include "app/layers/rankSwapLayer.h"

#include "app/MyApp.h"
#include "app/looseValue.h"
#include "app/userData/userData.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutOwner.h"

#include <fmt/format.h>

namespace {
// Signs count from 1, so sign 1 reads tipWord 1028 and sign 12 reads 1039.
constexpr int SIGN_NAME_BASE = 1027;
}

void fillRankSwap(eng::ui::LayoutOwner& ui, userData& store, long long score1, long long score2, int rank1, int rank2,
                  int sign1, int sign2) {
    ui.get<eng::Label>("text_score1").setString(std::to_string(score1));
    ui.get<eng::Label>("text_score2").setString(std::to_string(score2));
    ui.get<eng::Label>("text_rank1").setString(std::to_string(rank1));
    ui.get<eng::Label>("text_rank2").setString(std::to_string(rank2));
    const int signs[2] = {sign1, sign2};
    for (int i = 1; i <= 2; ++i) {
        const int sign = signs[i - 1];
        const bool known = sign >= 1 && sign <= 12;
        ui.get<eng::Label>(fmt::format("text_constellation_name{}", i))
            .setString(known ? store.tipWord(SIGN_NAME_BASE + sign) : rankSwapLayer::NO_SIGN_TEXT);
        eng::Node& picture = ui.node(fmt::format("con{}", i));
        picture.setVisible(known);
        // The frame name is built only for a known sign; for 0 the picture is already hidden and
        // keeps the frame it has.
        if (auto* sprite = dynamic_cast<eng::Sprite*>(&picture); sprite && known)
            sprite->setSpriteFrame(fmt::format("constellation{}.png", sign));
    }
}

std::shared_ptr<eng::Node> rankSwapLayer::fromRequest(popupRequest& request) {
    const auto& a = request.args;
    // A missing argument becomes 0, so a request without "sign1" shows the no-sign caption.
    auto num = [&](const char* key) { return loose::intOr(loose::field(a, key), 0); };
    auto popup = create(*request.app, num("score1"), num("score2"), int(num("rank1")), int(num("rank2")),
                        int(num("sign1")), int(num("sign2")));
    popup->setName("rankSwapLayer");
    popup->close = request.slots.close;
    if (auto share = request.slots.more.find("shareRank"); share != request.slots.more.end() && share->second) {
        // The slot takes no argument, so the wrapper drops the share kind.
        popup->shareRank = [f = share->second](int) { f(); };
    }
    return popup;
}

rankSwapLayer::rankSwapLayer(MyApp& app, long long score1, long long score2, int rank1, int rank2, int sign1,
                             int sign2)
    : popupBase(app, {.controller = "rankSwapLayer"}) {
    app.addSpriteSheet("constellation");
    bindButton("but_next", [this] { closeWith(close); });
    bindButton("but_share", [this] {
        if (isClosing()) return;
        if (shareRank) {
            // Called through a copy, so the running function stays alive even if the callback
            // replaces shareRank.
            const auto f = shareRank;
            f(SHARE_KIND);
        }
    });
    loadLayout("ui_infinite_rank_swap");
    fillRankSwap(ui, store(), score1, score2, rank1, rank2, sign1, sign2);
}
