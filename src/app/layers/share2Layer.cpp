/*
 * Fills the rank-swap card's layout with both scores, ranks and signs, then leaves the delayed
 * capture and the closing to shareLayer::captureCard.
 */
#include "app/layers/share2Layer.h"

#include "app/MyApp.h"
#include "app/layers/rankSwapLayer.h"
#include "app/layers/shareLayer.h"

share2Layer::share2Layer(MyApp& app, long long score1, long long score2, int rank1, int rank2, int sign1, int sign2)
    : popupBase(app, {.controller = "shareLayer", .veil = false, .cues = false}) {
    app.addSpriteSheet("constellation");
    loadLayout("ui_w_share_bg_inflnite2");
    fillRankSwap(ui, store(), score1, score2, rank1, rank2, sign1, sign2);
    shareLayer::captureCard(*this);
}
