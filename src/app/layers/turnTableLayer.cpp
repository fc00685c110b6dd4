/*
 * Runs a lucky wheel spin from the tap to the flying prize. onDrawWheel locks the button and
 * reaches sendSpin, at once or after a data sync. onSpin checks the reply against the same table
 * that filled the segments, books the balance and the prize, and saves. Only then does turnTo
 * start the disc, and the end of the turn plays the prize. A failure or the finished turn unlocks
 * the button again.
 */
#include "app/layers/turnTableLayer.h"

#include "app/MyApp.h"
#include "app/confirmUpdateData.h"
#include "app/gameSound.h"
#include "app/layers/loadingLayer.h"
#include "app/layers/popupPicture.h"
#include "app/layers/rewardFly.h"
#include "app/looseValue.h"
#include "app/serverLink.h"
#include "app/userData/awardKind.h"
#include "app/userData/userData.h"
#include "engine/action/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

#include <fmt/format.h>

#include <cmath>

using json = nlohmann::json;
namespace sp = serverProtocol;

namespace {

constexpr const char* SPIN_FAILED = "抽奖没有成功，钻石以服务器为准，请稍后再试。";
constexpr const char* BAD_PRIZE = "转盘结果有误，本次不算，钻石以服务器为准。";

}  // namespace

turnTableLayer::turnTableLayer(MyApp& app) : popupBase(app, {.controller = "ui_scene"}) {
    setName("turnTableLayer");
    popupPicture::loadSheets(app);
    bindButton("but_sys_close", [this] { closeWith(close); });
    bindButton("but_draw", [this] { onDrawWheel(); });
    loadLayout("ui_w_turntable");

    auto& price = ui.get<eng::Label>("draw_number");
    price.setString("20");
    price.setVisible(false);

    const auto& table = store().tables.wheelInfo;
    for (int i = 1; i <= SEGMENTS; ++i) {
        auto row = table.find(i);
        eng::Node* spot = ui.find(fmt::format("item_{}", i));
        auto* number = dynamic_cast<eng::Label*>(ui.find(fmt::format("item_{}_number", i)));
        if (row == table.end()) {
            // A table without this segment draws it empty; a spin landing there is refused.
            if (spot) spot->setVisible(false);
            if (number) number->setString("");
            continue;
        }
        if (spot) {
            auto picture = segmentPicture(row->second);
            picture->setName(fmt::format("prize_{}", i));
            // The picture takes over the placeholder's rotation and scale, so it lies in its
            // segment as the layout placed it.
            picture->setRotation(spot->getRotation());
            picture->setScale(spot->getScale());
            popupPicture::replace(*spot, picture);
        }
        if (number) number->setString(amountText(row->second.propNum));
    }
    // The disc opens at a random angle; turnTo works from whatever angle it finds, so this has no
    // effect on where a spin stops.
    const int start = app.random().range(1, 360);
    ui.node("turntable").setRotation(static_cast<float>(start));
}

std::shared_ptr<eng::Node> turnTableLayer::fromRequest(popupRequest& request) {
    auto wheel = create(*request.app);
    wheel->close = request.slots.close;
    return wheel;
}

// Only exactly 100000 is shortened; 200000 stays "200000".
std::string turnTableLayer::amountText(long long propNum) {
    if (propNum == 100000) return "10万";
    return std::to_string(propNum);
}

// Tries the sources in turn: gold or diamond by award kind, an icon layout, the item's own
// picture, and gold as the last resort. An empty icon name or "null" counts as no picture.
std::shared_ptr<eng::Node> turnTableLayer::segmentPicture(const wheelSegmentInfo& segment) {
    const awardKind kind = awardKindOf(segment.propId, awardTable::wheel);
    if (kind == awardKind::gold) return popupPicture::frame("icon_gold.png");
    if (kind == awardKind::diamond) return popupPicture::frame("icon_diamond_2.png");
    if (const std::string layout = popupPicture::iconLayoutOf(segment.propId); !layout.empty()) {
        auto owner = std::make_unique<eng::ui::LayoutOwner>(layout);
        auto icon = owner->load(layout);
        // The owner moves into a member so that it lives as long as the wheel instead of ending
        // with this call.
        m_iconOwners.push_back(std::move(owner));
        if (icon) return icon;
    }
    const propInfo* info = store().getPropInfos(segment.propId);
    if (info && !info->propIcon.empty() && info->propIcon != "null") return popupPicture::frame(info->propIcon + ".png");
    return popupPicture::frame("icon_gold.png");
}

// Has no side effects, so a refused reply changes nothing. If row 4 holds 3 of item 7, a reply
// with showId 4, propId 7 and propNum 2 is refused. The result is the table's own row, not the
// values of the reply.
std::optional<wheelSegmentInfo> turnTableLayer::checkedPrize(const json& data, const std::map<int, wheelSegmentInfo>& table) {
    const json& lucky = loose::field(data, "lucky");
    const auto showId = loose::integer(loose::field(lucky, "showId"));
    const auto propId = loose::integer(loose::field(lucky, "propId"));
    const auto propNum = loose::integer(loose::field(lucky, "propNum"));
    // The range is tested before showId is narrowed to int below, so a huge number cannot wrap
    // round to a valid segment.
    if (!showId || !propId || !propNum || *showId < 1 || *showId > SEGMENTS) return std::nullopt;
    // The new balance must be readable as well, because onSpin writes it to the store.
    if (!loose::number(loose::field(data, "diamond"))) return std::nullopt;
    auto row = table.find(static_cast<int>(*showId));
    if (row == table.end() || row->second.propId != *propId || row->second.propNum != *propNum) return std::nullopt;
    return row->second;
}

// A missing button counts as disabled, and onDrawWheel then does nothing.
bool turnTableLayer::drawEnabled() const {
    auto* b = dynamic_cast<eng::ui::Button*>(ui.find("btn_draw"));
    return b && b->isEnabled();
}

void turnTableLayer::setDrawEnabled(bool on) {
    if (auto* b = dynamic_cast<eng::ui::Button*>(ui.find("btn_draw"))) b->setEnabled(on);
}

// Runs the opener's refresh while the wheel stays open. The slot is copied first, so a callback
// that reassigns `close` does not destroy the function being run.
void turnTableLayer::runClose() {
    const slot c = close;
    if (c) c();
}

void turnTableLayer::notice(const std::string& text) {
    auto overlay = loadingLayer::create();
    overlay->setName("wheelNotice");
    addChild(overlay, zOrder::WAIT_OVERLAY);
    overlay->setLabelText(text, OUTCOME_SECONDS);
}

void turnTableLayer::onDrawWheel() {
    if (!drawEnabled()) return;
    ::userData& data = store();
    // Too low a balance ends the tap before the button is locked. Nothing is deducted here; the
    // balance changes with the server's reply.
    if (data.userInfo.diamond < SPIN_PRICE) return;
    // Locked before any request goes out, so a second tap cannot start another spin while this one
    // is under way.
    setDrawEnabled(false);
    runClose();
    if (data.isRegistered()) {
        sendSpin();
        return;
    }
    // A player without an account is registered first; a server copy waiting after that sync is
    // applied through the revert dialog before the spin goes out.
    const bool started = data.updateServerData(waitForStore(
        [this](int result) {
            if (result == SYNC_WAITS) {
                confirmUpdateData(store(), *this, waitOverlay(), guard([this] { sendSpin(); }));
                return;
            }
            // Any other result goes straight on; sendSpin checks for itself whether the player now
            // has an account.
            sendSpin();
        },
        [this](int, const std::string&) { setDrawEnabled(true); }));
    if (!started) {
        // Offline: the status hook has told the player already.
        setDrawEnabled(true);
    }
}

void turnTableLayer::sendSpin() {
    // This is also reached after a sync, so the account is checked again; without one the spin
    // ends with a notice and an unlocked button.
    if (!store().isRegistered()) {
        spinFailed(SPIN_FAILED);
        return;
    }
    requestFromServer(app().serverLink().urls().USEDIAMOND_URL, REQUEST_TIMEOUT,
                      store().makeServerRequest(sp::useDiamondAction::spinLuckyWheel),
                      [this](const httpOutcome& reply) { onSpin(reply); });
}

void turnTableLayer::spinFailed(const std::string& text) {
    setDrawEnabled(true);
    notice(text);
}

void turnTableLayer::onSpin(const httpOutcome& reply) {
    if (!reply.ok) {
        // The reply's own message is preferred, and a missing or empty one gives way to the
        // standard text.
        spinFailed(reply.message && !reply.message->empty() ? *reply.message : std::string(SPIN_FAILED));
        return;
    }
    ::userData& data = store();
    const auto prize = checkedPrize(reply.data, data.tables.wheelInfo);
    if (!prize) {
        // A reply that does not name one of our segments is no prize: nothing is granted, and
        // the balances are left to the next sync.
        spinFailed(BAD_PRIZE);
        return;
    }
    // The server's balance is set before the prize is granted. In the opposite order this
    // assignment would overwrite diamonds just won.
    data.userInfo.diamond = loose::numberOr(loose::field(reply.data, "diamond"), data.userInfo.diamond);
    switch (awardKindOf(prize->propId, awardTable::wheel)) {
        case awardKind::gold: data.giveWinAward(static_cast<double>(prize->propNum), 0); break;
        case awardKind::diamond: data.addDiamondAndRecord(static_cast<double>(prize->propNum)); break;
        case awardKind::item: data.giveWinProp(prize->propId, prize->propNum); break;
    }
    // Saved before the disc turns, so the prize does not depend on the animation reaching its end.
    data.save();
    m_prize = prize;
    app().umengTool().recordCustomId("overWheel", "完成转盘");
    turnTo(*prize);
}

// Segment 3 with an offset of 5 stops at 2880 - 72 + 5 = 2813 degrees; from 100 the disc turns by
// 2713. The lowest stop, segment 10 with -15, is 2541, so even from just under 360 the disc turns
// forward by more than six rounds.
void turnTableLayer::turnTo(const wheelSegmentInfo& prize) {
    // A segment reaches 18 degrees to either side of its centre, so an offset of at most 15 stays
    // inside it.
    const int r = app().random().range(-OFF_CENTRE, OFF_CENTRE);
    eng::Node& disc = ui.node("turntable");
    // Brings the angle into 0 to 360 without a visible jump: 2813 left by an earlier spin becomes
    // 293. fmod keeps the sign, so -30 needs the added 360 to become 330.
    float from = std::fmod(disc.getRotation(), 360.0f);
    if (from < 0) from += 360.0f;
    disc.setRotation(from);
    const double to = stopAngle(prize.showId, r);
    disc.stopAllActions();
    // RotateBy takes a difference, hence `to - from`, which ends the turn at the absolute angle
    // `to`.
    disc.runAction(eng::Sequence::create(
        eng::EaseSineInOut::create(eng::RotateBy::create(TURN_SECONDS, static_cast<float>(to - from))),
        eng::CallFunc::create(guard([this, prize] {
            setDrawEnabled(true);
            playPrize(prize);
            runClose();
        }))));
}

// Only shows the prize, which onSpin has already booked. Gold and diamonds get one animation call
// whatever the amount, while items get one for each unit.
void turnTableLayer::playPrize(const wheelSegmentInfo& prize) {
    const eng::Size screen = app().director().getVisibleSize();
    const eng::Vec2 c = rewardFly::centre(screen);
    const awardKind kind = awardKindOf(prize.propId, awardTable::wheel);
    if (kind == awardKind::gold) {
        playCoinAnim(*this, app().random(), screen, c.x, c.y, eng::Vec2{2 * c.x - 50, 2 * c.y - 220});
        return;
    }
    if (kind == awardKind::diamond) {
        playDiamondAnim(*this, app().random(), screen, c.x, c.y, eng::Vec2{2 * c.x - 50, 2 * c.y - 50});
        return;
    }
    const propInfo* info = store().getPropInfos(prize.propId);
    // The counter from 1 is passed on to each flight, so a prize of 3 plays flights 1, 2 and 3; a
    // propNum of 0 plays none.
    for (long long i = 1; i <= prize.propNum; ++i) {
        // This one icon flies as a plain picture, other known items go through playPropAnim, and
        // an item the store does not know flies as gold.
        if (info && info->propIcon == "icon_skill_10")
            playPictureAnim(*this, app().random(), screen, "icon_skill_10.png", c.x, c.y, flyTiming::wheel,
                            static_cast<int>(i));
        else if (info)
            playPropAnim(*this, app().random(), screen, *info, c.x, c.y, flyTiming::wheel, static_cast<int>(i));
        else
            playPictureAnim(*this, app().random(), screen, "#icon_gold.png", c.x, c.y, flyTiming::wheel,
                            static_cast<int>(i));
    }
}
