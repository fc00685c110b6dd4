/*
 * Builds two popups over the weekly ranking that the store keeps in ultimateData.weekRank: the
 * list with its claim button, and the tooltip opened from a gift box. The list is filled once, in
 * the constructor; a tap on a box turns its position into a world point and hands that to a
 * tooltip added as a child. A claim runs from onGet, which checks the network and syncs an
 * unregistered player first, through sendClaim to onClaimReply, which writes the result into the
 * store and saves it. Fields of the ranking are read through the loose helpers, so an absent one
 * does not stop the popup.
 */
#include "app/layers/rankListLayer.h"

#include "app/MyApp.h"
#include "app/confirmUpdateData.h"
#include "app/layers/popupPicture.h"
#include "app/layers/tipsLayer.h"
#include "app/looseValue.h"
#include "app/userData/userData.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Touch.h"

#include <charconv>
#include <fmt/format.h>

namespace {

constexpr double CLAIM_SECONDS = 10;
constexpr int TOOLTIP_Z = 10;

// Gives a reference into the store, so it must not be held across a change to ultimateData. The
// field may be missing, which is why the users test is_array() first.
const nlohmann::json& weekRank(const userData& store) { return loose::field(store.ultimateData, "weekRank"); }

// A text that does not begin with a number leaves n at 0, so it cannot be taken for
// UNLIMITED_ENERGY: "50004" gives 50004, "abc" gives 0.
long long idOf(const std::string& text) {
    long long n = 0;
    std::from_chars(text.data(), text.data() + text.size(), n);
    return n;
}

}  // namespace

// Ids are compared as text because an entry may carry its userId as a string or as an integer:
// 4021 and "4021" both match the player's "4021". Another type becomes an empty text, which cannot
// match since an empty userId was turned away first. The first match wins.
std::optional<std::size_t> rankListLayer::ownEntry(const nlohmann::json& list, const std::string& userId) {
    if (userId.empty() || !list.is_array()) return std::nullopt;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& id = loose::field(list[i], "userId");
        const std::string text = id.is_string() ? id.get<std::string>() : id.is_number_integer() ? std::to_string(id.get<long long>()) : "";
        if (text == userId) return i;
    }
    return std::nullopt;
}

std::shared_ptr<eng::Node> rankListLayer::fromRequest(popupRequest& request) {
    auto popup = create(*request.app);
    popup->setName("rankListLayer");
    popup->close = request.slots.close;
    return popup;
}

rankListLayer::rankListLayer(MyApp& app) : popupBase(app, {.controller = "rankListLayer"}) {
    app.addSpriteSheet("shop_icons");
    // The callback reads `close` when tapped, not now: fromRequest sets it only after the
    // constructor has returned.
    bindButton("but_close", [this] { closeWith(close); });
    bindButton("but_get", [this] { onGet(); });
    for (int rank = 1; rank <= 3; ++rank) bindButton(fmt::format("rank_{}_btn", rank), [this, rank] { onRank(rank); });
    loadLayout("ui_infinite_rank");

    const nlohmann::json& list = weekRank(store());
    // Each place is looked up by the entry's rank field, so the list need not be sorted. A place
    // without an entry gets an empty name; if two entries share a rank, the later one is shown.
    for (int rank = 1; rank <= 3; ++rank) {
        std::string name;
        if (list.is_array())
            for (const auto& entry : list)
                if (loose::integer(loose::field(entry, "rank")) == rank) name = loose::text(loose::field(entry, "nickName"));
        ui.get<eng::Label>(fmt::format("user{}", rank)).setString(name);
    }
    showClaim();
}

void rankListLayer::showClaim() {
    const nlohmann::json& list = weekRank(store());
    const auto own = ownEntry(list, store().userInfo.userId);
    // A missing weekRaceAward counts as 0 and leaves the award open. Reading list[*own] is valid
    // because an index is returned only for an array.
    const bool open = own && loose::intOr(loose::field(list[*own], "weekRaceAward"), 0) != 1;
    ui.node("getBtn").setVisible(open);
}

void rankListLayer::onRank(int rank) {
    if (isClosing()) return;
    if (auto* s = sound()) s->playTouch();
    eng::Node& box = ui.node(fmt::format("but_rank_{}", rank));
    // A node's position is relative to its parent, so the parent does the conversion to a world
    // point.
    const eng::Vec2 at = box.getParent() ? box.getParent()->convertToWorldSpace(box.getPosition()) : box.getPosition();
    // The rank serves twice: as the side that picks the arrow, and as the key of the award row.
    addChild(awardItemLayer::create(app(), at, rank, rank), TOOLTIP_Z);
}

void rankListLayer::onGet() {
    if (isClosing()) return;
    userData& u = store();
    if (!app().network().internetAvailable()) {
        auto dialog = tipsLayer::create();
        dialog->setTile(OFFLINE_TITLE);
        dialog->setContent(u.tipWord(OFFLINE_TIP));
        addChild(dialog, zOrder::FEATURE_DIALOG);
        return;
    }
    if (u.isRegistered()) {
        sendClaim();
        return;
    }
    // The claim needs the userId the first sync brings; after a "revert" it is in the server's
    // copy, which applies once the player has confirmed it.
    u.updateServerData(guard([this](int result) {
        if (result == SYNC_UPDATED) sendClaim();
        else if (result == SYNC_WAITS) confirmUpdateData(store(), *this, nullptr, guard([this] { sendClaim(); }));
    }));
}

void rankListLayer::sendClaim() {
    app().httpUtil().requestFromServer(app().serverLink().urls().RANK_URL, CLAIM_SECONDS,
                                       store().makeServerRequest(serverProtocol::rankAction::claimWeekAward),
                                       guard([this](const httpOutcome& reply) { onClaimReply(reply); }));
}

// A failed reply changes nothing, so the button stays and the claim can be sent again.
void rankListLayer::onClaimReply(const httpOutcome& reply) {
    if (!reply.ok) return;
    userData& u = store();
    u.takeServerBalance(reply.data);
    nlohmann::json& list = u.ultimateData["weekRank"];
    // The entry is looked up again, since a sync may have replaced the list in the meantime. The 1
    // is the value showClaim tests, so the button stays hidden when the popup is next built.
    if (const auto own = ownEntry(list, u.userInfo.userId)) list[*own]["weekRaceAward"] = 1;
    ui.node("getBtn").setVisible(false);
    u.save();
}

// ---- the award tooltip ----

int awardItemLayer::linesFor(const std::string& pack) {
    const auto entries = userData::packEntries(pack);
    int lines = int(entries.size());
    for (const packEntry& e : entries)
        if (idOf(e.id) == UNLIMITED_ENERGY) ++lines;
    return lines;
}

awardItemLayer::awardItemLayer(MyApp& app, eng::Vec2 at, int side, int rank)
    : popupBase(app, {.controller = "awardItemLayer", .veil = false, .cues = false}) {
    app.addSpriteSheet("shop_icons");
    eng::Node& root = loadLayout("ui_w_gift_pop");
    userData& u = store();
    const auto row = u.tables.ultimateWeek.find(rank);
    const std::string pack = row != u.tables.ultimateWeek.end() ? row->second.propPack : "";
    const auto entries = userData::packEntries(pack);

    ui.node("down").setVisible(side == 1);
    ui.node("left").setVisible(side == 2);
    ui.node("right").setVisible(side == 3);
    ui.node("up").setVisible(false);
    eng::Node& down = ui.node("down");
    down.setPosition(down.getPosition() + eng::Vec2{0, 7});
    const eng::Vec2 offset = side == 1 ? eng::Vec2{-150, -150} : side == 2 ? eng::Vec2{180, -150} : eng::Vec2{-500, -40};
    // The point and the offset are both in world space, so they are added before the sum is
    // converted to this layer's space.
    root.setPosition(convertToNodeSpace(at + offset));

    ui.get<eng::Label>("title").setString(fmt::format("第{}名可领取", rank));
    bool unlimited = false;
    for (const packEntry& e : entries) unlimited = unlimited || idOf(e.id) == UNLIMITED_ENERGY;
    eng::Node& lingqu = ui.node("lingqu");
    lingqu.setVisible(unlimited);
    const int lines = int(entries.size()) + (unlimited ? 1 : 0);

    // The lines keep their places among themselves; the block is centred in the background,
    // which is 40 taller than the lines need so the title stays inside it.
    const float height = 150.f + float(lines - 1) * 60 + 40;
    if (auto* bg = dynamic_cast<eng::NineSlice*>(&ui.node("bg"))) bg->setPreferredSize({260, height});
    // With two items and the extra line, lines is 3: height is 150 + 120 + 40 = 310 and shift is
    // -102. The title stands at 4 * 60 - 102 = 138, the items at -2 and -62, and the extra line at
    // -122.
    const float shift = -(30.f * float(lines) + 12);
    ui.node("title").setPosition({ui.node("title").getPositionX(), float(lines + 1) * 60 + shift});
    down.setPosition({down.getPositionX(), -height / 2});
    ui.node("left").setPosition({-137, 0});
    ui.node("right").setPosition({137, 0});
    // Hidden, but still needed: its parent is where the created lines are added.
    ui.node("icon").setVisible(false);
    ui.node("item_content").setVisible(false);
    if (unlimited) {
        // The extra line says what the unlimited hour is, on the last line under the items.
        ui.get<eng::Label>("lingqu").setString("领取后1小时内体力无限");
        lingqu.setPosition({0, -20 + shift});
    }
    eng::Node* parent = ui.node("icon").getParent();
    int k = 0;
    for (const packEntry& e : entries) {
        ++k;
        const long long id = idOf(e.id);
        const propInfo* info = u.getPropInfos(id);
        auto picture = popupPicture::frame((info ? info->propIcon : std::string("null")) + ".png");
        picture->setName(fmt::format("line{}_icon", k));
        picture->setPosition({-70, float(lines - k) * 60 - 20 + shift});
        picture->setScale(id == UNLIMITED_ENERGY ? 0.45f : id == 1 || id == 2 ? 0.7f : 0.6f);
        auto count = eng::Label::createWithBMFont("font_white.fnt", "x" + std::to_string(e.count));
        count->setName(fmt::format("line{}_text", k));
        // Anchored at the left edge, so counts of different lengths start at the same x.
        count->setAnchorPoint({0, 0.5f});
        count->setPosition({-30, float(lines - k) * 60 - 25 + shift});
        count->setTextColor({171, 30, 30, 255});
        count->setScale(0.6f);
        if (parent) {
            parent->addChild(picture, 2);
            parent->addChild(count, 2);
        }
    }
}

void awardItemLayer::onEnter() {
    popupBase::onEnter();
    // A node may enter the scene more than once; the named child keeps a second catcher and a
    // second timer from being added.
    if (getChildByName("tooltipTouch")) return;
    // Any touch anywhere closes the tooltip, and nothing below gets it.
    auto listener = std::make_shared<eng::TouchListener>();
    listener->swallow = true;
    // Holds a NodeRef and tests it, so a touch that comes after the tooltip has gone does nothing.
    listener->onBegan = [self = eng::NodeRef<awardItemLayer>(this)](const eng::Touch&) {
        if (awardItemLayer* tip = self.get()) tip->closeWith(tip->close, false);
        return true;
    };
    auto catcher = eng::Node::create();
    catcher->setName("tooltipTouch");
    addChild(catcher);
    catcher->addTouchListener(listener);
    after("expire", LIFETIME, [this] { closeWith(close, false); });
}
