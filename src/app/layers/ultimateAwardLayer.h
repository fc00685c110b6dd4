#pragma once
#include "app/layers/popupBase.h"
#include "app/popupFactory.h"

#include <memory>
#include <vector>

namespace eng::ui {
class ListView;
}

/// The palace award board of the endless mode: the twelve palaces in a list with the current
/// one highlighted and the cleared ones stamped. Its pause form (1) is what the pause menu
/// shows, with a continue button; its stage-cleared form (3) claims the palace's award: the
/// grants happen on the device at once, one fly-in a second from the screen centre, and the
/// board calls `closed` and goes (entries + 1) seconds after the claim.
///
/// The top HUD opens it at zOrder::HUD_AWARD_BOARD on itself and fills `closed`.
class ultimateAwardLayer : public popupBase {
public:
    static constexpr int PAUSE_FORM = 1;
    static constexpr int CLEARED_FORM = 3;
    static constexpr float LIST_WIDTH = 580, LIST_HEIGHT = 600;

    ultimateAwardLayer(MyApp& app, int stage, int form);
    static std::shared_ptr<ultimateAwardLayer> create(MyApp& app, int stage, int form) {
        return std::make_shared<ultimateAwardLayer>(app, stage, form);
    }
    /// The factory's builder: args {"stage", "form"} ("mode" for "form" too; numbers or numeric
    /// text), slot `closed`.
    static std::shared_ptr<eng::Node> fromRequest(popupRequest& request);

    /// Whether the board's close after palace `stage` ends the run (the last entry of the stage
    /// list) rather than starting the next palace.
    static bool endsRun(int stage, int levelCount) { return stage >= levelCount; }
    /// Where the list stands for palace n: its container's y (0 shows the list's end).
    static float listOffsetFor(int n);

    /// The claim button of the stage-cleared form.
    void onGet();
    /// The continue button of the pause form.
    void onContinue();

    int idx = 1;    ///< the palace the board was opened for
    int state = 1;  ///< its form
    std::vector<eng::NodeRef<eng::Node>> layers;  ///< the twelve rows

private:
    void highlight(int palace, bool on);
    eng::NodeRef<eng::ui::ListView> m_list;
    eng::Vec2 m_stampAt;  // row idx's stamp, in board coordinates
    bool m_claimed = false;
};
