#pragma once
#include "app/layers/popupBase.h"
#include "app/popupFactory.h"
#include "engine/base/Math.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

struct propInfo;
struct signGiftInfo;
struct userInfo;
namespace eng {
class Clock;
}

/// The counts of the sign-in calendar, worked out in calendar days of the device's time zone.
struct signDays {
    int elapsed = 0;        ///< whole calendar days from the cycle's first day to today
    int missed = 0;         ///< elapsed - signNum
    bool signedToday = false;
    int daysToRestart = 29;
};

/// The daily sign-in popup: 28 sign-in slots in four snaking rows of seven, one sign-in per
/// server day, one make-up of a missed day at a time for MEND_PRICE diamonds, a tooltip per slot
/// and the way to the day's limited offer. The server owns the sign-in state and grants the
/// gifts; the popup only plays their fly-ins (and starts the unlimited hour of item 50004).
/// Opened by the hub at zOrder::FEATURE_DIALOG with its counter refresh as updateUICallBack.
class signLayer : public popupBase {
public:
    static constexpr int SLOTS = 28;
    static constexpr int MEND_PRICE = 10;       ///< diamonds for one made-up day
    static constexpr double WALK_DELAY = 0.2;   ///< before the head marker walks (s)
    static constexpr double WALK_TIME = 2.0;    ///< the walk to the new slot (s)
    static constexpr int SHOP_PAGE_DIAMONDS = 3;
    static constexpr std::size_t MAX_FLIGHTS = 30;  ///< item icons flown after one sign-in, at most

    explicit signLayer(MyApp& app);
    static std::shared_ptr<signLayer> create(MyApp& app) { return std::make_shared<signLayer>(app); }
    /// The popup factory's builder: `updateUI` becomes setUpdateUICallBack, `close` the close slot.
    static std::shared_ptr<eng::Node> fromRequest(popupRequest& request);

    /// Local midnight of the calendar day of `t` (seconds), in the clock's time zone.
    static long long getTmieZero(const eng::Clock& clock, long long t);
    /// Calendar days from the day of `from` to the day of `to`, counted on local dates, so a
    /// day with a clock change counts as one.
    static int calendarDaysBetween(const eng::Clock& clock, long long from, long long to);
    /// The calendar's counts for a record, with today from serverTime or, before the first
    /// reply, from the device clock.
    static signDays countDays(const eng::Clock& clock, const ::userInfo& info, std::optional<long long> serverTime);
    /// Slot i's tooltip side: 2 (to the right) at the left edge, 3 (to the left) at the right
    /// edge, 1 (above) elsewhere.
    static int sideOf(int slot);
    /// Grid column 0..6 of slot i (the rows snake: 1..7 run right, 8..14 left, ...).
    static int columnOf(int slot);

    /// Redraws the calendar from the record (slots, head, box pulse, buttons, days left).
    void initSignShow();
    void onSignEvent();
    void onSignMendEvent();
    void onBuyLimitEvent();
    void onClickedItem(int slot);
    /// The handler of sign-in and make-up replies.
    void receiveGift(int result);
    /// Walks the head marker to slot n, then refreshes.
    void playGoNext(int n);

    /// The week box that pulses now ("box1".."box4"), or "" when all 28 are signed.
    const std::string& pulsingBox() const { return m_pulse; }
    /// The counts shown by the last refresh.
    const signDays& days() const { return m_days; }

protected:
    /// Asks the server for the current state once the popup is on the screen.
    void onEnter() override;

private:
    void initView(int result);
    void requestURLING(int status, const std::string& text);
    void flyGifts(const signGiftInfo& row);
    eng::Vec2 slotPlace(int slot);

    signDays m_days;
    std::string m_pulse;
    bool m_walking = false;
    bool m_asked = false;  // the head marker is on its way; refreshes leave it there
};
