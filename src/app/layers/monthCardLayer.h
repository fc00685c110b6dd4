#pragma once
#include "app/httpUtil.h"
#include "app/layers/popupBase.h"
#include "app/popupFactory.h"

#include <memory>

/// The month card window: how many days are left on the player's card, and today's 120 diamonds
/// to claim. The claim is a server action; the diamonds reach the device through the data sync
/// that follows it, and only diamonds that did arrive are shown flying to the counter. Reads
/// `monthCard` and `monthCardState` of the store, which the hub sets from its query just before
/// it opens the window at zOrder::NOTICE. No callback slots.
class monthCardLayer : public popupBase {
public:
    static constexpr double REQUEST_TIMEOUT = 10;
    static constexpr int DAILY_DIAMONDS = 120;

    explicit monthCardLayer(MyApp& app);
    static std::shared_ptr<monthCardLayer> create(MyApp& app) { return std::make_shared<monthCardLayer>(app); }
    static std::shared_ptr<eng::Node> fromRequest(popupRequest& request);

    /// Shows the state of `monthCard` and `monthCardState`.
    void setUI();
    /// Claims today's diamonds.
    void get();

    /// The text shown without a card.
    static constexpr const char* NO_CARD_TEXT = "您还没有开通月卡。开通后连续30天，每天都可领取120钻哦~";
    /// True once a claim's burst was started (tests).
    int bursts() const { return m_bursts; }

private:
    void onClaim(const httpOutcome& reply);
    void syncAfterClaim();
    void burstIfArrived(double diamondsBefore);

    int m_bursts = 0;
};
