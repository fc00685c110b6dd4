#pragma once
#include "app/layers/popupBase.h"
#include "app/popupFactory.h"

#include <memory>
#include <optional>
#include <string>

/// The diamond-spending event: its deadline (from "diamondParty.json") and its rules, and the way
/// to the ranking. Static once built. Opened by the hub's event button at zOrder::FEATURE_DIALOG
/// while the event runs; the optional update callback runs when it closes.
class DiamondpartyLayer : public popupBase {
public:
    explicit DiamondpartyLayer(MyApp& app);
    static std::shared_ptr<DiamondpartyLayer> create(MyApp& app) { return std::make_shared<DiamondpartyLayer>(app); }
    static std::shared_ptr<eng::Node> fromRequest(popupRequest& request);

    void setUpdateCallBack(slot f) { m_update = std::move(f); }
    /// "截止日期：2015年8月15日" for "2015-08-15"; nothing for a text that is no such date.
    static std::optional<std::string> deadlineText(const std::string& endDate);
    /// The rules, beginning with the deadline line.
    static std::string rulesText(const std::string& deadline);

    void openRanking();

private:
    slot m_update;
};
