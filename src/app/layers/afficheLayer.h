#pragma once
#include "app/layers/popupBase.h"
#include "app/popupFactory.h"

#include <memory>

/// The privilege popup: today's favoured group of three signs with their figures, the group's
/// privilege, and whether the player's own sign is among them. A player who has not chosen a
/// sign is asked to choose one, and its button opens the sign grid. Reads the day's values once,
/// when built. Opened by the hub at zOrder::NOTICE; `close` (optional) runs when it closes.
class afficheLayer : public popupBase {
public:
    explicit afficheLayer(MyApp& app);
    static std::shared_ptr<afficheLayer> create(MyApp& app) { return std::make_shared<afficheLayer>(app); }
    static std::shared_ptr<eng::Node> fromRequest(popupRequest& request);

    /// The picture of a privilege number 1..4, or "" for another.
    static const char* privilegeIcon(int privilege);
    /// The two buttons' way out.
    void closed();
    /// True when the player had no sign when the popup was built.
    bool asksForSign() const { return m_asksForSign; }

private:
    void fill();
    void chooseSign();

    bool m_asksForSign = false;
};
