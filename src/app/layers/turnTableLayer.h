#pragma once
#include "app/httpUtil.h"
#include "app/layers/popupBase.h"
#include "app/popupFactory.h"
#include "app/userData/tables.h"

#include <memory>
#include <optional>

/// The lucky wheel: a disc of ten prize segments from "wheel.json". A spin costs 20 diamonds;
/// the game server charges them and picks the prize, the wheel checks the prize against its own
/// segment, grants it on the device, turns the disc so the segment stops under the pointer and
/// flies the prize to its counter. Opened by the hub at zOrder::FEATURE_DIALOG with the hub's
/// counter refresh as `close`, which also runs when a spin starts and when its prize flies.
class turnTableLayer : public popupBase {
public:
    static constexpr int SEGMENTS = 10;
    static constexpr int SPIN_PRICE = 20;             ///< diamonds
    static constexpr double SEGMENT_DEGREES = 36;
    static constexpr double TURN_SECONDS = 5;
    static constexpr double TURN_BASE = 2880;         ///< eight whole turns, in degrees
    static constexpr int OFF_CENTRE = 15;             ///< the stop lies up to this many degrees off the centre
    static constexpr double REQUEST_TIMEOUT = 10;

    explicit turnTableLayer(MyApp& app);
    static std::shared_ptr<turnTableLayer> create(MyApp& app) { return std::make_shared<turnTableLayer>(app); }
    /// The factory's builder: the request's `close` becomes the wheel's `close`.
    static std::shared_ptr<eng::Node> fromRequest(popupRequest& request);

    /// The spin button: checks the price, then asks the server (after a data sync for a player
    /// without an account).
    void onDrawWheel();
    /// The absolute disc angle at which segment `showId` stops, `offCentre` degrees off.
    static double stopAngle(int showId, int offCentre) {
        return TURN_BASE - SEGMENT_DEGREES * (showId - 1) + offCentre;
    }
    /// The label of a segment's amount: "10万" for 100000, else the number.
    static std::string amountText(long long propNum);
    /// The segment a spin reply names, when the reply is well formed and its prize is exactly
    /// that segment of the table.
    static std::optional<wheelSegmentInfo> checkedPrize(const nlohmann::json& data,
                                                        const std::map<int, wheelSegmentInfo>& table);

    bool drawEnabled() const;
    /// The prize of the last accepted spin.
    const std::optional<wheelSegmentInfo>& lastPrize() const { return m_prize; }

private:
    void sendSpin();
    void onSpin(const httpOutcome& reply);
    void spinFailed(const std::string& text);
    void turnTo(const wheelSegmentInfo& prize);
    void playPrize(const wheelSegmentInfo& prize);
    void setDrawEnabled(bool on);
    void runClose();
    void notice(const std::string& text);
    std::shared_ptr<eng::Node> segmentPicture(const wheelSegmentInfo& segment);

    std::optional<wheelSegmentInfo> m_prize;
    std::vector<std::unique_ptr<eng::ui::LayoutOwner>> m_iconOwners;
};
