/*
 * Shows a list of daily gifts, one row per day, and lets the player claim the one that is open.
 * The constructor turns the JSON text into a state for each day, and buildRow draws the day's
 * gifts and marks from it; a row in state 2 also sets m_claimDay and enables the claim button.
 * getGift sends the claim to the store, and reset acts on the answer: it syncs, reports a failure,
 * closes the popup or stamps the row. The callbacks set by fromRequest are kept until onClose.
 */
#include "app/layers/sevenDayLayer.h"

#include "app/MyApp.h"
#include "app/confirmUpdateData.h"
#include "app/layers/rewardFly.h"
#include "app/userData/awardKind.h"
#include "app/userData/packText.h"
#include "app/userData/userData.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

#include <fmt/format.h>

namespace {

constexpr float ENTRY_STEP = 72;
constexpr float ENTRY_STEP_CLOSE = 64;  // six or seven gifts stand closer
constexpr float ENTRY_SCALE = 0.75f;

}  // namespace

sevenDayLayer::sevenDayLayer(MyApp& app, const std::string& sevenInfo)
    : popupBase(app, {.controller = "ui_seven_gift"}) {
    setName("sevenDayLayer");
    // The sheets are added before any row is built, because iconPicture shows gold in place of a
    // frame it cannot find.
    app.addSpriteSheet("shop_icons");
    app.addSpriteSheet("level_popups");
    app.addSpriteSheet("ui_common_1");
    // With false as the last argument, parse does not throw: bad text gives a value that is not an
    // array, so each day falls back to state 0 and the log line below reports it.
    const nlohmann::json states = nlohmann::json::parse(sevenInfo, nullptr, false);
    for (int d = 0; d < DAYS; ++d) {
        int state = 0;
        // A list that is too short, or an entry that is no number, leaves the day at 0: [1, 2]
        // gives 1, 2 and then zeros.
        if (states.is_array() && static_cast<std::size_t>(d) < states.size() && states[d].is_number())
            state = states[d].get<int>();
        m_states.push_back(state);
    }
    if (!states.is_array()) eng::log("sevenDayLayer: the day states are not a list: {}", sevenInfo);

    bindButton("but_sys_close", [this] { onClose(); });
    bindButton("but_get", [this] { getGift(); });
    loadLayout("u_w_7day_gif2");
    ui.button("btn_get_menu").setEnabled(false);

    auto list = eng::ui::ListView::create({580, 600});
    list->setName("seven_list");
    list->setRowSize({580, 140});
    list->setOnRowTap([](int, eng::Node&) {});
    eng::Node& bg = ui.node("bg");
    const eng::Size bgSize = bg.getContentSize();
    list->setPosition((bgSize.width - 580) / 2, (bgSize.height - 600) / 2);
    bg.addChild(list);
    m_list = list.get();
    m_areas.assign(DAYS + 1, nullptr);
    for (int day = 1; day <= DAYS; ++day) buildRow(day);
    if (m_claimDay >= 5) list->jumpToBottom();
}

std::shared_ptr<eng::Node> sevenDayLayer::fromRequest(popupRequest& request) {
    std::string info = "[]";
    // A string argument is passed on as it is, and other JSON is dumped to text, since the
    // constructor parses text. Without the argument the empty list leaves each day at state 0.
    if (auto it = request.args.find("sevenInfo"); it != request.args.end())
        info = it->is_string() ? it->get<std::string>() : it->dump();
    auto popup = create(*request.app, info);
    popup->setUpdateUICallBack(request.slots.updateUI);
    popup->setCallRmbGift(request.slots.callRmbGift);
    return popup;
}

// The places are centred on 0: n = 3 gives -72, 0 and 72, and n = 7 with the closer step runs from
// -192 to 192. n = 0 gives an empty list.
std::vector<float> sevenDayLayer::entryPlaces(int n) {
    std::vector<float> xs;
    const float step = n >= 6 ? ENTRY_STEP_CLOSE : ENTRY_STEP;
    for (int k = 0; k < n; ++k) xs.push_back((static_cast<float>(k) - static_cast<float>(n - 1) / 2) * step);
    return xs;
}

eng::Node* sevenDayLayer::giftArea(int day) const {
    return day >= 1 && day <= DAYS ? m_areas[static_cast<std::size_t>(day)] : nullptr;
}

void sevenDayLayer::buildRow(int day) {
    ::userData& data = store();
    auto owner = std::make_unique<eng::ui::LayoutOwner>("ui_seven_gift_item");
    auto row = owner->load("u_w_7day_gif_item");
    row->setName(fmt::format("seven_day_{}", day));
    auto holder = std::make_shared<eng::Node>();
    holder->setContentSize({580, 140});
    row->setPosition(290, 70);
    holder->addChild(row);

    owner->get<eng::Label>("day_num").setString(std::to_string(day));
    eng::Node& area = owner->node("form_x4");
    area.setVisible(true);
    m_areas[static_cast<std::size_t>(day)] = &area;

    std::vector<packEntry> entries;
    if (auto gift = data.tables.sevenGift.find(day); gift != data.tables.sevenGift.end())
        entries = parsePackText(gift->second.giftProps);
    if (entries.size() > 7) entries.resize(7);
    const int n = static_cast<int>(entries.size());
    if (n == 6) area.setScale(0.9f);
    if (n == 7) area.setScale(0.8f);
    const std::vector<float> xs = entryPlaces(n);
    for (int k = 0; k < n; ++k) {
        const packEntry& e = entries[static_cast<std::size_t>(k)];
        const long long id = std::stoll(e.id);
        auto entry = std::make_shared<eng::Node>();
        entry->setName(fmt::format("gift_{}", k + 1));
        entry->setScale(ENTRY_SCALE);
        entry->setPosition(xs[static_cast<std::size_t>(k)], 0);
        auto square = eng::NineSlice::createWithSpriteFrameName("bg_content_in.png");
        square->setContentSize({100, 100});
        square->setAnchorPoint({0.5f, 0.5f});
        square->setColor({0, 0, 0});
        square->setOpacity(64);
        entry->addChild(square);
        std::string picture;
        // Gold and diamond are tested first, so getPropInfos is asked only about other ids; when
        // it returns null the gold icon stands in.
        const awardKind kind = awardKindOf(id, awardTable::sevenDay);
        if (kind == awardKind::gold) picture = "icon_goldx3.png";
        else if (kind == awardKind::diamond) picture = "#icon_diamond_3.png";
        else if (const propInfo* info = data.getPropInfos(id)) picture = rewardFly::iconPicture(*info, false);
        else picture = "#icon_gold.png";
        auto icon = eng::Sprite::create(picture);
        icon->setName("icon");
        icon->setPosition(0, 8);
        entry->addChild(icon, 1);
        auto count = eng::Label::createWithBMFont("font_goal.fnt", fmt::format("x{}", e.count));
        count->setName("count");
        count->setScale(0.6f);
        count->setPosition(0, -38);
        entry->addChild(count, 2);
        area.addChild(entry);
    }

    const int state = m_states[static_cast<std::size_t>(day - 1)];
    owner->node("effect1").setVisible(state == 2);
    owner->node("effect2").setVisible(state == 2);
    if (state == 1) stamp(area, "u_w_7day_gif_ef_over");
    if (state == -1) stamp(area, "u_w_7day_gif_ef_out");
    if (state == 2) {
        // Rows are built in rising order, so with several days in state 2 the last one is kept.
        m_claimDay = day;
        ui.button("btn_get_menu").setEnabled(true);
    }
    m_list->pushRow(holder);
    m_rows.push_back(std::move(owner));
}

void sevenDayLayer::stamp(eng::Node& area, const char* layout) {
    auto owner = std::make_unique<eng::ui::LayoutOwner>();
    auto mark = owner->load(layout);
    mark->setName(layout);
    area.addChild(mark, 10);
    // The mark's layout owner is kept beside the row owners, so m_rows holds more than one entry
    // per day once a mark is set and must not be indexed by day.
    m_rows.push_back(std::move(owner));
}

void sevenDayLayer::getGift() {
    if (m_claimDay == 0) return;
    app().umengTool().recordCustomId("takeSevenDayGift", "领取七天奖励的");
    // One claim at a time: the button waits for the answer and comes back when it failed.
    ui.button("btn_get_menu").setEnabled(false);
    // A failed call enables the button again right here; an answer goes to reset with its code,
    // and reset has to enable it on each path that allows another try.
    store().getSevenGift(waitForStore(
        [this](int code, long long sevenId, long long, const nlohmann::json&) { reset(code, sevenId); },
        [this](int, const std::string&) { ui.button("btn_get_menu").setEnabled(true); }));
}

void sevenDayLayer::reset(int code, long long sevenId) {
    ::userData& data = store();
    if (code == SYNC_WAITS) {
        // The server's copy first; then the player may claim again.
        confirmUpdateData(data, *this, nullptr, guard([this] { ui.button("btn_get_menu").setEnabled(true); }));
        return;
    }
    if (code != STORE_TRUE) {
        showWaitOutcome("领取失败，请稍后再试");
        ui.button("btn_get_menu").setEnabled(true);
        return;
    }
    // An answer past LAST_DAY ends here: the new sevenId is saved and the popup closes, with no
    // stamp and no refreshOpener.
    if (sevenId > LAST_DAY) {
        data.userInfo.sevenId = static_cast<int>(sevenId);
        data.save();
        onClose();
        return;
    }
    data.sevenDayPassed = 1;
    ui.button("btn_get_menu").setEnabled(false);
    // m_claimDay keeps its value after the claim, so the disabled button is what holds back
    // another one.
    if (eng::Node* area = giftArea(m_claimDay)) stamp(*area, "u_w_7day_gif_ef_over");
    refreshOpener();
}

void sevenDayLayer::onClose() {
    const slot update = updateUICallBack;
    const slot offer = m_callRmbGift;
    // The lambda holds copies of both slots and not this, so it does not rely on the popup still
    // being there when it runs; update is called before offer.
    closeWith(
        [update, offer] {
            if (update) update();
            if (offer) offer();
        },
        /*cue=*/false);
}
