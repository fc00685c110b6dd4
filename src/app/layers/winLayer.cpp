/*
 * Shows the outcome of a won level, or of an endless run when curLevel says so; the constructor
 * makes that choice and it fixes every later path. For a level the constructor grants the reward
 * at once and starts a per-frame count-up that only animates the labels. Server traffic waits for
 * the first onEnter: a sync followed by the ranking request for a level, one score report for an
 * endless run. Both replies end in initShowRank, which rebuilds the ranking area from scratch.
 */
#include "app/layers/winLayer.h"

#include "app/MyApp.h"
#include "app/layers/rewardFly.h"
#include "app/looseValue.h"
#include "app/userData/userData.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr eng::Color BLUE_TEXT{0, 60, 99, 255};
constexpr eng::Color RED_TEXT{190, 25, 0, 255};
constexpr long long SHARE_REWARD_ITEM = 50002;
constexpr int SIGN_NAME_BASE = 1027;

std::shared_ptr<eng::Label> text(const std::string& s, float size, eng::Color color) {
    auto label = eng::Label::createWithSystemFont(s, "Helvetica", size);
    label->setTextColor(color);
    return label;
}

// A missing or non-numeric value counts as 0, which lets the callers read server data without
// checking each field.
long long numberOf(const nlohmann::json& v) { return loose::integer(v).value_or(0); }

// A 450 x 70 ranking row with its background and place mark: a medal for the first three, then
// the place in `numberColor`.
std::shared_ptr<eng::Node> rankRow(int place, eng::Color numberColor) {
    auto row = eng::Node::create();
    row->setContentSize({450, 70});
    auto bg = eng::NineSlice::createWithSpriteFrameName("bg_rank_list.png", {20, 20, 80, 30});
    bg->setPreferredSize({450, 70});
    bg->setAnchorPoint({0, 0});
    row->addChild(bg);
    std::shared_ptr<eng::Node> mark;
    if (place <= 3) mark = eng::Sprite::create("#text_top" + std::to_string(place) + ".png");
    else mark = text(std::to_string(place), 22, numberColor);
    mark->setPosition({40, 35});
    row->addChild(mark, 1);
    return row;
}

}  // namespace

// The sign is set aside first so that it does not count as a digit: -123456 becomes "-123,456" and
// not "-,123,456".
std::string groupedNumber(long long value) {
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -value : value);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come form whole groups. With seven digits
        // that is before index 1 (six left) and index 4 (three left).
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

void initShowRank(eng::Node& listArea, const nlohmann::json& entries, bool endless, userData& store) {
    // Clears the area before looking at the entries, so a waiting or failure text goes away too;
    // entries that are no array leave an empty list.
    listArea.removeAllChildren();
    auto list = eng::ui::ListView::create({450, 210});
    list->setName("rankList");
    list->setPosition({5, 0});
    list->setRowSize({450, 70});
    listArea.addChild(list);
    if (!entries.is_array()) return;
    const std::string& me = store.userInfo.userId;
    int i = 0;
    for (const auto& entry : entries) {
        ++i;
        auto row = rankRow(i, BLUE_TEXT);
        const long long sign = numberOf(entry.value("constell", nlohmann::json()));
        auto icon = eng::Sprite::create("#constellation" + std::to_string(sign) + ".png");
        icon->setPosition({100, 35});
        icon->setScale(0.5f);
        row->addChild(icon, 1);
        std::shared_ptr<eng::Label> name, value;
        if (endless) {
            // The endless list uses the same two columns differently: the record stands where the
            // sign's name would be, and the server's rank where the score would be.
            name = text(std::to_string(numberOf(entry.value("raceRecord", nlohmann::json()))), 20, RED_TEXT);
            value = text(std::to_string(numberOf(entry.value("rank", nlohmann::json()))), 24, BLUE_TEXT);
        } else {
            // The sign's number is an offset into the tip words: sign 3 reads word 1030.
            name = text(store.tipWord(SIGN_NAME_BASE + int(sign)), 20, RED_TEXT);
            value = text(std::to_string(numberOf(entry.value("levelScore", nlohmann::json()))), 24, BLUE_TEXT);
        }
        name->setPosition({180, 35});
        value->setPosition({340, 35});
        row->addChild(name, 1);
        row->addChild(value, 1);
        const auto id = entry.find("userId");
        // Without a local user id no row is marked.
        if (!me.empty() && id != entry.end() && loose::text(*id) == me) {
            auto mine = eng::Sprite::create("#icon_my_base.png");
            mine->setName("myRow");
            mine->setPosition({260, 35});
            mine->setRotation(-15);
            row->addChild(mine, 2);
        }
        list->pushRow(row);
    }
}

// Level 10 with three stars gives 50 + 75 + 100 = 225.
long long winLayer::goldFor(int level, int stars) { return level * 5LL + stars * 25LL + 100; }

int winLayer::heartFor(int stars) { return stars == 3 ? 5 : stars == 2 ? 2 : 0; }

// Takes the first entry as the best instead of searching, so the list must arrive sorted. The
// division drops the fraction: 599 against a best of 600 gives 99, and only a score that reaches
// the best gives 100.
int winLayer::percentOf(long long mine, const nlohmann::json& rankList) {
    if (!rankList.is_array() || rankList.empty()) return 0;
    const long long best = numberOf(rankList.front().value("levelScore", nlohmann::json()));
    if (best <= 0) return 100;
    const long long p = mine * 100 / best;
    return int(std::clamp<long long>(p, 0, 100));
}

std::shared_ptr<eng::Node> winLayer::fromRequest(popupRequest& request) {
    const auto& a = request.args;
    const int stars = int(numberOf(a.value("starCount", nlohmann::json(0))));
    const long long score = numberOf(a.value("score", nlohmann::json(0)));
    // Accepts a non-zero number as well as a JSON true.
    const bool first = numberOf(a.value("firstPass", nlohmann::json(0))) != 0 || a.value("firstPass", nlohmann::json()) == true;
    return create(*request.app, std::clamp(stars, 0, 3), std::max(0LL, score), first);
}

winLayer::winLayer(MyApp& app, int stars, long long finalScore, bool)
    : popupBase(app, {.controller = "winLayer", .cues = false}), starCount(stars), score(finalScore) {
    app.addSpriteSheet("shop_icons");
    app.addSpriteSheet("constellation");
    userData& u = store();
    // Kept as a copy because onNextLevel advances curLevel, while the ranking reply must still be
    // matched to the level that was won.
    m_level = u.curLevel;
    if (auto* s = sound()) s->playWin();
    bindButton("but_share", [this] {
        this->app().umengTool().recordCustomId("clickedShareBtn", "点击分享");
        onShare();
    });
    bindButton("but_next", [this] { onNextLevel(); });
    bindButton("but_friend_rank", [this] { onFriendRank(); });
    bindButton("but_all_rank", [this] { onAllRank(); });
    m_endless = m_level == ULTIMATE_LEVEL;
    loadLayout(m_endless ? "ui_infinite_end" : "ui_win");
    shareLink = [this] { this->app().ads().shareFromResult(); };

    if (app.host().isAndroid()) {
        ui.node("rank_layer").setVisible(false);
        // A value of 1 hides the share layer, contrary to what the name suggests; an unset or
        // different value shows it.
        const bool hideShare = u.isShowShareBtn && loose::integer(*u.isShowShareBtn).value_or(0) == 1;
        ui.node("share_layer").setVisible(!hideShare);
    } else if (u.appRevew == 1) {
        ui.node("rank_layer").setVisible(false);
        ui.node("share_layer").setVisible(false);
    }
    // Returns before the grant, the count-up and the star sounds, so gold and heart stay 0 on the
    // endless screen.
    if (m_endless) {
        buildEndless();
        return;
    }
    if (!u.getShareAward()) ui.node("big_eng").setVisible(false);

    ui.timelines().play("in");
    // One star hides star2 and star3; three stars hide none.
    for (int i = starCount + 1; i <= 3; ++i) ui.node("star" + std::to_string(i)).setVisible(false);
    ui.get<eng::Label>("baffle_text").setString("Level " + std::to_string(m_level));

    gold = goldFor(m_level, starCount);
    heart = heartFor(starCount);
    // Rounded up so that small amounts still move: 105 gold gives a step of 1, where plain
    // division would give 0 and the label would stay at its start. 225 gold gives 2 and arrives
    // after 113 frames.
    goldAdd = (gold + COUNT_STEPS - 1) / COUNT_STEPS;
    scoreAdd = (score + COUNT_STEPS - 1) / COUNT_STEPS;
    ui.get<eng::Label>("label1").setString("+0");
    ui.get<eng::Label>("label2").setString("+0");
    ui.get<eng::Label>("number_score").setString("0");

    // Granted before the animation starts, so leaving the screen early does not lose the reward.
    u.giveWinAward(double(gold), heart);
    u.updateUserEng();

    scheduleUpdate([this](double dt) { countUp(dt); });

    // Each sound starts the timer for the next, so they fall at about 0.3, 0.6 and 0.9 seconds,
    // and the chain stops at the number of stars earned.
    after("star1", 0.3, [this] {
        if (auto* s = sound()) s->playGetStar1();
        if (starCount < 2) return;
        after("star2", 0.3, [this] {
            if (auto* s = sound()) s->playGetStar2();
            if (starCount < 3) return;
            after("star3", 0.3, [this] {
                if (auto* s = sound()) s->playGetStar3();
            });
        });
    });
    after("menuMusic", 6.0, [this] {
        if (auto* s = sound()) s->playMenuBgm();
    });
}

void winLayer::buildEndless() {
    ui.get<eng::Label>("numScoreMy").setString(std::to_string(score));
}

void winLayer::sendRaceRecord() {
    nlohmann::json request = store().makeServerRequest(serverProtocol::rankAction::sendRaceRecord);
    request["raceRecord"] = score;
    // Under the wait overlay on this screen; a reply after the screen has gone does nothing.
    requestFromServer(app().serverLink().urls().RANK_URL, serverProtocol::REQUEST_TIMEOUT, std::move(request),
                      [this](const httpOutcome& reply) { responseData(reply); });
}

bool winLayer::opensRankSwap(const nlohmann::json& data) {
    const nlohmann::json& passed = loose::field(data, "passUser");
    if (!passed.is_object() || loose::isNull(loose::field(passed, "constell"))) return false;
    const auto rank = loose::integer(loose::field(data, "rank"));
    // Reads the rank as an optional instead of through numberOf, which would turn a missing rank
    // into 0 and pass the test. Rank 9 opens the notice, rank 10 does not.
    return rank && *rank < 10;
}

// Handles the report's answer: the labels and list are filled first, then the notice opens on top
// if opensRankSwap agrees.
void winLayer::responseData(const httpOutcome& reply) {
    if (!reply.ok || !reply.data.is_object()) return;  // the run's score stays, next still works
    const nlohmann::json& data = reply.data;
    userData& u = store();
    const long long record = numberOf(loose::field(data, "raceRecord"));
    const long long rank = numberOf(loose::field(data, "rank"));
    ui.get<eng::Label>("numScoreBase").setString(std::to_string(record));
    ui.get<eng::Label>("numRank").setString(std::to_string(rank));
    initShowRank(ui.node("rank_item_layer"), loose::field(data, "raceRank"), true, u);
    ui.node("rank_null_tip").setVisible(false);
    if (!opensRankSwap(data)) return;
    const nlohmann::json& passed = loose::field(data, "passUser");
    popupSlots slots;
    slots.more["shareRank"] = guard([this] { onShare(); });
    const long long mine = u.getConstell().value_or(0);
    // The passed player is shown one place below the new rank, so rank 4 gives 4 and 5. A player
    // without a sign is sent as 0.
    app().popups().open("rankSwapLayer", *this, zOrder::READY_POPUP,
                        {{"score1", record},
                         {"score2", numberOf(loose::field(passed, "raceRecord"))},
                         {"rank1", rank},
                         {"rank2", rank + 1},
                         {"sign1", mine},
                         {"sign2", numberOf(loose::field(passed, "constell"))}},
                        slots);
}

// Runs every frame. During the wait it only uses up m_wait and rewrites unchanged labels;
// afterwards energy grows by one a frame, gold and score by their steps, and min stops each
// exactly on its total.
void winLayer::countUp(double dt) {
    if (m_wait > 0) {
        m_wait -= dt;
    } else {
        curHeart = std::min(heart, curHeart + 1);
        curGold = std::min(gold, curGold + goldAdd);
        curScore = std::min(score, curScore + scoreAdd);
    }
    ui.get<eng::Label>("label1").setString("+" + std::to_string(curGold));
    ui.get<eng::Label>("label2").setString("+" + std::to_string(curHeart));
    ui.get<eng::Label>("number_score").setString(groupedNumber(curScore));
}

void winLayer::onEnter() {
    popupBase::onEnter();
    // The node can enter a scene more than once; the flag keeps a later entry from reporting the
    // score or asking for the ranking again.
    if (m_entered) return;
    m_entered = true;
    if (m_endless) {
        sendRaceRecord();  // the endless screen's one request, once its overlay has a place
        return;
    }
    userData& u = store();
    if (u.appRevew == 1) {
        ui.node("rank_layer").setVisible(false);
        return;
    }
    if (!app().network().internetAvailable()) {
        ui.node("rank_layer").setVisible(true);
        rankText(FAILURE_TEXT);
        return;
    }
    // A reply that comes once the screen has gone does nothing.
    u.updateServerData(guard([this](int result) {
        // Any other sync result requests no ranking and leaves the rank area as it was.
        if (result == SYNC_UPDATED || result == SYNC_WAITS) getRankData();
    }));
}

// The waiting text stays until showRank replaces it with the list or the failure text.
void winLayer::getRankData() {
    ui.node("rank_layer").setVisible(true);
    rankText(WAITING_TEXT);
    store().getLevelScore(m_level, guard([this](int ok, const nlohmann::json& data) { showRank(ok != 0, data); }));
}

void winLayer::rankText(const std::string& s) {
    eng::Node& area = ui.node("rank_item_layer");
    area.removeAllChildren();
    auto label = text(s, 22, BLUE_TEXT);
    label->setName("rankText");
    label->setPosition({230, 110});
    area.addChild(label);
}

void winLayer::showRank(bool ok, const nlohmann::json& data) {
    // A failed reply, data that is no object and a missing list all end up as null here, so the
    // one array test below covers them.
    const nlohmann::json list = ok && data.is_object() ? data.value("rankList", nlohmann::json()) : nlohmann::json();
    if (!ok || !list.is_array()) {
        rankText(FAILURE_TEXT);
        return;
    }
    userData& u = store();
    initShowRank(ui.node("rank_item_layer"), list, false, u);
    // Scores are stored from index 0, so level 1 is at [0]; a level outside the table counts as 0.
    const long long mine = m_level >= 1 && m_level <= LEVEL_MAX ? u.userInfo.levelScore[m_level - 1] : 0;
    const int p = percentOf(mine, list);
    // The layout's label only marks the spot: it is hidden, and the bitmap-font percentage takes
    // its position one z above it.
    eng::Node& place = ui.node("text_my_score");
    place.setVisible(false);
    if (eng::Node* parent = place.getParent()) {
        // Removes the label of an earlier reply, so that two percentages do not overlap.
        if (eng::Node* old = parent->getChildByName("percent")) old->removeFromParent();
        auto percent = eng::Label::createWithBMFont("share_number.fnt", std::to_string(p) + "%");
        percent->setName("percent");
        percent->setPosition(place.getPosition());
        parent->addChild(percent, place.getLocalZOrder() + 1);
    }
    // Shows the bar's left part by cutting its texture: 75 percent gives 342 of 456 wide.
    ui.get<eng::Sprite>("bar_my_score").setTextureRect({0, 0, BAR_WIDTH * float(p) / 100.f, BAR_HEIGHT});
}

// Reached from the share button and also from the rank-swap notice through its shareRank slot. The
// link goes out only on Android; hiding the layer and the fly-in happen on every platform.
void winLayer::onShare() {
    if (auto* s = sound()) s->playTouch();
    if (app().host().isAndroid() && shareLink) shareLink();
    ui.node("share_layer").setVisible(false);
    if (const propInfo* info = store().getPropInfos(SHARE_REWARD_ITEM)) {
        const eng::Vec2 c = rewardFly::centre(app().director().getVisibleSize());
        playPropAnim(*this, app().random(), app().director().getVisibleSize(), *info, c.x, c.y, flyTiming::single);
    }
}

void winLayer::onNextLevel() {
    // One press is enough: a second one during the short delay would advance curLevel twice.
    if (m_leaving) return;
    m_leaving = true;
    if (auto* s = sound()) s->playTouch();
    userData& u = store();
    if (u.curLevel < LEVEL_MAX) u.curLevel += 1;
    // Jumps to the totals, so the next countUp shows the final gold and score instead of a
    // half-counted number.
    curGold = gold;
    curScore = score;
    // Captures the app and not the screen, so the callback touches no member of a screen that is
    // being left.
    after("next", 0.1, [&app = app()] { app.runMainMenuScene(); });
}

// Works as a tab: the chosen button is disabled and the other enabled. The ten rows are built from
// fixed texts and one picture, without a server request, and the area is emptied first so that
// lists do not pile up.
void winLayer::onFriendRank() {
    ui.button("friend_btn").setEnabled(false);
    ui.button("all_rank_btn").setEnabled(true);
    eng::Node& area = ui.node("rankLayerFriend");
    area.removeAllChildren();
    auto list = eng::ui::ListView::create({450, 460});
    list->setRowSize({450, 70});
    area.addChild(list);
    for (int i = 1; i <= 10; ++i) {
        auto row = rankRow(i, RED_TEXT);
        auto avatar = eng::Sprite::create("user_01.jpg");
        avatar->setPosition({100, 35});
        row->addChild(avatar, 1);
        auto mask = eng::Sprite::create("#mask_user.png");
        mask->setPosition({100, 35});
        mask->setOpacity(60);
        row->addChild(mask, 2);
        auto name = text("玩家名称", 22, {0, 0, 0, 255});
        name->setPosition({200, 35});
        row->addChild(name, 1);
        auto points = text("玩家分数", 22, RED_TEXT);
        points->setPosition({340, 35});
        row->addChild(points, 1);
        list->pushRow(row);
    }
}

// The counterpart of onFriendRank: it swaps the two buttons back and empties the friend area.
void winLayer::onAllRank() {
    ui.button("friend_btn").setEnabled(true);
    ui.button("all_rank_btn").setEnabled(false);
    ui.node("rankLayerFriend").removeAllChildren();
}
