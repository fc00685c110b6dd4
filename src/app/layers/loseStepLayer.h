#pragma once
#include "app/layers/popupBase.h"

#include <memory>
#include <string>

struct popupRequest;

/// The level HUD's out-of-shots offer. Its form (`flag`) picks what it shows: 1 a free retry,
/// 2 shots used up (on iOS the 28-diamond continue, charged by the game server under the wait
/// overlay), 3 the HUD's step button, 4 shots used up in the endless mode with the palace's
/// award. Every form shows the item that comes with continuing. `retry` and `close` must both
/// be set; the shots themselves are the opener's to grant in `retry`. Blocks what lies beneath.
class loseStepLayer : public popupBase {
public:
    static constexpr double CONTINUE_DIAMONDS = 28;
    static constexpr int SHOP_PAGE_FOR_CONTINUE = 3;

    loseStepLayer(MyApp& app, int flag, int levelType, int stage = 1);
    static std::shared_ptr<loseStepLayer> create(MyApp& app, int flag, int levelType, int stage = 1);
    /// The popup factory's builder: args {"flag", "levelType", "stage"}.
    static std::shared_ptr<eng::Node> open(popupRequest& request);

    void onClose();
    void onDiamondGoOn();
    /// The server's answer to the continue: 1 charged, -1 refused, -2 a sync fault, else a
    /// server copy waits for the player's confirmation.
    void buyPropEnd(int result);

    /// The icon layout and award item for a level type (0 top line ... 4 endless).
    struct award {
        const char* iconLayout;
        long long propId;
    };
    static award awardFor(int levelType);

    eng::ui::LayoutOwner& ui_loseStep_layer = ui;
    int flag;
    int style;
    long long propid;

private:
    void showPalace(int stage);
    eng::ui::LayoutOwner m_palace{"ui_ultimate_award_item"};
    eng::ui::LayoutOwner m_icon{"icon"};
};
