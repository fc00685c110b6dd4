/*
 * Shows one quiz question at a time, marks the player's choice and reports it to the store, whose
 * reply brings the next state. Data enters through queryInfo or sendAnswer, is sorted in onReply,
 * checked by rowOf and shown by updateView. m_question, m_done and the enabled state of the answer
 * buttons together decide whether a choice counts: chooseAnster locks the buttons, and updateView
 * or a failed send unlocks them. m_rewarded carries the number of the question to reward from the
 * sending to the reply, so nothing flies before the store has answered.
 */
#include "app/layers/qaLayer.h"

#include "app/MyApp.h"
#include "app/confirmUpdateData.h"
#include "app/gameSound.h"
#include "app/idlePulse.h"
#include "app/layers/loadingLayer.h"
#include "app/layers/popupPicture.h"
#include "app/layers/rewardFly.h"
#include "app/layers/tipsLayer.h"
#include "app/looseValue.h"
#include "app/userData/userData.h"
#include "engine/action/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

#include <fmt/format.h>

using json = nlohmann::json;

namespace {

constexpr const char* LETTERS[] = {"A", "B", "C", "D"};
constexpr int MARK_TAG = 4301;
constexpr int OFFER_Z = 5;
constexpr int FLY_Z = 100;
constexpr const char* OFFER_TITLE = "星座问答";
constexpr const char* OFFER_TEXT = "是否花费10钻石获得本题奖励？";
constexpr const char* ANSWER_FAILED = "答题没有成功，请再选一次。";
constexpr const char* QUERY_FAILED = "今天的题目没有取到，请稍后再打开。";
constexpr const char* BAD_QUESTION = "题目数据有误，请稍后再打开。";

// The reward row, by question: the row's picture, its count, and what flies when it is earned.
struct rewardCellInfo {
    // A leading '#' marks a sprite frame in a loaded sheet; without it the name is a picture file.
    const char* picture;
    const char* count;
    const char* flight;  // nullptr: a diamond burst
};
// Indexed by question number minus one, so the entries must stay in question order.
constexpr rewardCellInfo REWARDS[qaLayer::QUESTIONS] = {
    {"item_thew_1.png", "x2", "item_thew_1.png"},
    {"icon_skill_10.png", "x1", "icon_skill_08.png"},
    {"item_thew_2.png", "x1", "item_thew_2.png"},
    {"icon_skill_02.png", "x1", "icon_skill_02.png"},
    {"#icon_diamond.png", "x12", nullptr},
};

std::string choiceText(const qaInfoRow& q, int i) {
    switch (i) {
        case 0: return q.chooseA;
        case 1: return q.chooseB;
        case 2: return q.chooseC;
        default: return q.chooseD;
    }
}

// Gives the button position 1 to 4 of an answer letter, so "C" gives 3. Zero means the letter is
// none of the four, and the caller then shows no right mark.
int positionOf(const std::string& letter) {
    for (int i = 0; i < 4; ++i)
        if (letter == LETTERS[i]) return i + 1;
    return 0;
}

}  // namespace

qaLayer::qaLayer(MyApp& app) : popupBase(app, {.controller = "ui_layer"}) {
    setName("qaLayer");
    popupPicture::loadSheets(app);
    // The close button runs the opener's refresh slot instead of `close`, and without the closing
    // cue.
    bindButton("but_sys_close", [this] { closeWith(updateUICallBack, /*cue=*/false); });
    for (int i = 1; i <= 4; ++i)
        bindButton(fmt::format("but_a_{}", i), [this, i] { chooseAnster(LETTERS[i - 1], i); });
    loadLayout("ui_w_qa");
}

// `request.app` must be set, as it is dereferenced at once. A "queryInfo" argument that yields no
// boolean counts as false, and the popup then opens without asking the store.
std::shared_ptr<eng::Node> qaLayer::fromRequest(popupRequest& request) {
    auto popup = create(*request.app);
    popup->setUpdateUICallBack(request.slots.updateUI);
    popup->m_queryOnEnter = loose::boolean(loose::field(request.args, "queryInfo")).value_or(false);
    return popup;
}

void qaLayer::onEnter() {
    popupBase::onEnter();
    // The store's overlay lies on the popup, so the query waits until the popup is on screen.
    if (m_queryOnEnter) {
        // Cleared before the query, so entering the scene again does not ask a second time.
        m_queryOnEnter = false;
        queryInfo();
    }
}

// The status handler ignores its text because popupBase has already put it on the wait overlay by
// the time it runs.
void qaLayer::queryInfo() {
    store().queryQaInfo(waitForStore([this](int code, const json& state) { onReply(code, state, false); },
                                     [this](int, const std::string&) { onFailure(false); }));
}

// The disabled answer buttons serve as the lock while marks are shown, the diamond offer is up or
// an answer is on its way. A button the layout lacks does not block the answer.
bool qaLayer::canAnswer() const {
    if (!m_question || m_done) return false;
    for (int i = 1; i <= 4; ++i) {
        auto* b = dynamic_cast<eng::ui::Button*>(ui.find(fmt::format("btn_answer_{}", i)));
        if (b && !b->isEnabled()) return false;
    }
    return true;
}

// Takes a number counted from 1 and returns nullptr outside the built row.
eng::Node* qaLayer::rewardCell(int i) const {
    if (i < 1 || i > static_cast<int>(m_cells.size())) return nullptr;
    return m_cells[static_cast<std::size_t>(i - 1)].get();
}

void qaLayer::setChoicesEnabled(bool on) {
    for (int i = 1; i <= 4; ++i) {
        for (const std::string& name : {fmt::format("btn_a_{}", i), fmt::format("btn_answer_{}", i)})
            if (auto* b = dynamic_cast<eng::ui::Button*>(ui.find(name))) b->setEnabled(on);
    }
}

// Finds the table row of the question to show, and fills `qaId` and `answers` on the way. Returns
// nullopt when the state lacks a full list, a positive qaId or a known question; `answers` may
// have been written even then.
std::optional<qaInfoRow> qaLayer::rowOf(const json& state, int& qaId, json& answers) const {
    const json& ids = loose::field(state, "questId");
    answers = loose::field(state, "answer");
    const auto id = loose::integer(loose::field(state, "qaId"));
    if (!ids.is_array() || ids.size() < QUESTIONS || !answers.is_array() || answers.size() < QUESTIONS || !id || *id < 1)
        return std::nullopt;
    // Clamped while still a long long, so a huge number cannot be cut wrongly by the cast.
    // QUESTIONS + 1 stands for "all answered". With five questions, a qaId of 9 becomes 6 and
    // shows index 4, the last question; a qaId of 3 shows index 2.
    qaId = static_cast<int>(std::min<long long>(*id, QUESTIONS + 1));
    const std::size_t shown = static_cast<std::size_t>(std::min(qaId, QUESTIONS) - 1);
    const auto questId = loose::integer(ids[shown]);
    if (!questId) return std::nullopt;
    const auto& table = store().tables.qaInfo;
    auto row = table.find(static_cast<int>(*questId));
    if (row == table.end()) return std::nullopt;
    return row->second;
}

// Starts from a blank state, so with `ok` false there is no question and canAnswer refuses choices
// although the buttons are enabled. Texts and reward row keep their last content in that case.
void qaLayer::updateView(bool ok, const json& qaState) {
    m_question.reset();
    m_done = false;
    removeMarks();
    setChoicesEnabled(true);
    if (ok) {
        int qaId = 0;
        json answers;
        if (auto row = rowOf(qaState, qaId, answers)) {
            m_question = std::move(row);
            _qaId = qaId;
            store().curQaId = qaId;
            // Past the last question its text stays on screen, but the answer buttons, enabled
            // above, go off again.
            if (qaId > QUESTIONS) {
                m_done = true;
                ui.timelines().play("qa_over");
                for (int i = 1; i <= 4; ++i)
                    if (auto* b = dynamic_cast<eng::ui::Button*>(ui.find(fmt::format("btn_answer_{}", i))))
                        b->setEnabled(false);
            } else {
                ui.timelines().play("qa_slid");
            }
            ui.get<eng::Label>("text_q_content").setString(m_question->question);
            // Each choice is written to two labels: for i = 2 these are "text_c" and "text_a_3".
            for (int i = 0; i < 4; ++i) {
                const std::string text = choiceText(*m_question, i);
                ui.get<eng::Label>(fmt::format("text_{}", static_cast<char>('a' + i))).setString(text);
                ui.get<eng::Label>(fmt::format("text_a_{}", i + 1)).setString(text);
            }
            buildRewardRow(answers);
        }
    }
    refreshOpener();
}

// Takes the replies to both the query and the sent answer; `answering` selects the message and
// whether a failure keeps the question.
void qaLayer::onReply(int code, const json& state, bool answering) {
    if (code == SYNC_WAITS) {
        // The server's copy goes first; then today's state is asked for again.
        confirmUpdateData(store(), *this, waitOverlay(), guard([this] { queryInfo(); }));
        return;
    }
    if (code != STORE_TRUE) {
        // The text must be set within the reply: once it returns, popupBase removes an overlay
        // that shows no outcome.
        showWaitOutcome(answering ? ANSWER_FAILED : QUERY_FAILED);
        onFailure(answering);
        return;
    }
    int qaId = 0;
    json answers;
    // This call only tests the state, so that a reply with unusable data ends in a message and
    // drops the pending reward. updateView looks the row up again for showing it.
    if (!rowOf(state, qaId, answers)) {
        showWaitOutcome(BAD_QUESTION);
        m_rewarded.reset();
        updateView(false, json());
        return;
    }
    if (m_rewarded) playReward(*m_rewarded);
    m_rewarded.reset();
    updateView(true, state);
}

void qaLayer::onFailure(bool answering) {
    m_rewarded.reset();
    if (!answering) {
        updateView(false, json());
        return;
    }
    // The question stays: the player may answer it again.
    removeMarks();
    // The buttons have been off since the choice, and canAnswer would refuse a new one without
    // this.
    setChoicesEnabled(true);
    refreshOpener();
}

// Marks the choice at once and leaves the rest to timers. If the player picks B and the answer is
// C, button 2 gets the "no" mark, button 3 gets the "yes" mark MARK_SECONDS later, and after
// another MARK_SECONDS the diamond offer appears. A right choice skips the offer and is sent after
// its mark has been held.
void qaLayer::chooseAnster(const std::string& letter, int position) {
    if (!canAnswer()) return;
    // Locks out a second tap, which canAnswer then rejects, until the answer is settled.
    setChoicesEnabled(false);
    const int isRight = letter == m_question->answer ? 1 : 0;
    if (gameSound* s = sound()) s->playTouch();
    addMark(position, isRight == 1);
    if (isRight) {
        after("qa_send", MARK_SECONDS + RIGHT_HOLD, [this] {
            removeMarks();
            sendAnswer(1, false);
        });
        return;
    }
    const int right = positionOf(m_question->answer);
    after("qa_right", MARK_SECONDS, [this, right] {
        if (right) addMark(right, true);
        after("qa_offer", MARK_SECONDS, [this] {
            removeMarks();
            useDiamondAnswerTip();
        });
    });
}

// The mark is a child of the answer button, so it is placed in the button's own coordinates: 40 in
// from the right edge, at half height.
void qaLayer::addMark(int position, bool right) {
    eng::Node* spot = ui.find(fmt::format("btn_answer_{}", position));
    if (!spot) return;
    auto mark = eng::Sprite::create(right ? "qa_icon_yes.png" : "qa_icon_no.png");
    mark->setScale(0.6f);
    mark->setTag(MARK_TAG);
    mark->setName(right ? "mark_yes" : "mark_no");
    const eng::Size size = spot->getContentSize();
    mark->setPosition(size.width - 40, size.height / 2);
    spot->addChild(mark, 5);
    m_marks.emplace_back(mark);
}

void qaLayer::removeMarks() {
    for (auto& m : m_marks)
        if (eng::Node* n = m.get()) n->removeFromParent();
    m_marks.clear();
}

// Both ways out of the offer settle the question, so the choices stay locked while it is up. The
// callbacks are guarded because the offer may call back after this popup has begun to close.
void qaLayer::useDiamondAnswerTip() {
    auto offer = tipsLayer::create();
    offer->setName("qaDiamondOffer");
    offer->setTile(OFFER_TITLE);
    offer->setContent(OFFER_TEXT);
    offer->setOkCallBack(guard([this](tipsLayer*) { useDiamondOK(); }));
    offer->setCancelCallBack(guard([this](tipsLayer*) { useDiamondCancel(); }));
    addChild(offer, OFFER_Z);
}

void qaLayer::useDiamondOK() {
    if (!m_question) return;
    // A balance of exactly DIAMOND_PRICE is enough.
    if (store().userInfo.diamond < DIAMOND_PRICE) {
        if (app().host().isIos()) {
            popupSlots slots;
            slots.updateUI = guard([this] { refreshOpener(); });
            // The offer comes back when the shop closes, so the question can still be settled.
            slots.close = guard([this] { useDiamondAnswerTip(); });
            app().popups().open("shopLayer", *this, zOrder::SHOP, {{"page", SHOP_PAGE_DIAMONDS}}, slots);
        } else {
            showNoDiamond();
            // Nothing was sent: the question is still open.
            setChoicesEnabled(true);
        }
        return;
    }
    // Set here because sendAnswer notes a reward only for a right answer, while a bought one is
    // sent with isRight 0 and the diamond flag.
    m_rewarded = _qaId;
    sendAnswer(0, true);
}

// Declining sends the answer as wrong, with no diamond flag and no reward noted.
void qaLayer::useDiamondCancel() {
    if (!m_question) return;
    sendAnswer(0, false);
}

// The reply comes back with `answering` true, so a failure keeps the question open for another
// try. Without diamonds the last argument is left empty rather than sent as 0.
void qaLayer::sendAnswer(int isRight, bool useDiamond) {
    if (!m_question) return;
    if (isRight) m_rewarded = _qaId;
    store().updateQaAnswer(_qaId, isRight,
                           waitForStore([this](int code, const json& state) { onReply(code, state, true); },
                                        [this](int, const std::string&) { onFailure(true); }),
                           useDiamond ? std::optional<int>(1) : std::nullopt);
}

void qaLayer::showNoDiamond() {
    auto picture = eng::Sprite::create("text_no_diamond.png");
    picture->setName("text_no_diamond");
    const eng::Vec2 c = rewardFly::centre(app().director().getVisibleSize());
    // The centre is a screen point, while the child needs a position in this popup's space.
    picture->setPosition(convertToNodeSpace(c));
    addChild(picture, FLY_Z);
    // The picture removes itself at the end of the sequence, so no reference to it is kept.
    picture->runAction(eng::Sequence::create(eng::Delay::create(NO_DIAMOND_STAND),
                                             eng::ScaleTo::create(NO_DIAMOND_SHRINK, 0.1f), eng::RemoveSelf::create()));
}

// Starts from the centre point; a reward without a flight picture becomes a diamond burst. Its
// last point is twice the centre less 50 on each axis, so a centre of (320, 480) gives (590, 910).
void qaLayer::playReward(int question) {
    if (question < 1 || question > QUESTIONS) return;
    const rewardCellInfo& r = REWARDS[question - 1];
    const eng::Size screen = app().director().getVisibleSize();
    const eng::Vec2 c = rewardFly::centre(screen);
    if (r.flight)
        playPictureAnim(*this, app().random(), screen, r.flight, c.x, c.y, flyTiming::quiz);
    else
        playDiamondAnim(*this, app().random(), screen, c.x, c.y, eng::Vec2{2 * c.x - 50, 2 * c.y - 50});
}

// Builds the whole row anew for each usable state, which is why the old cells and their pulse
// owners are dropped first.
void qaLayer::buildRewardRow(const json& answers) {
    for (auto& cell : m_cells)
        if (eng::Node* n = cell.get()) n->removeFromParent();
    m_cells.clear();
    m_pulseOwners.clear();
    for (int i = 1; i <= QUESTIONS; ++i) {
        eng::Node* spot = ui.find(fmt::format("award_{}_layer", i));
        if (!spot || !spot->getParent()) continue;
        // The layout's own node is hidden, not removed: it lends the cell its place and z, and the
        // next rebuild must find it again.
        spot->setVisible(false);
        const rewardCellInfo& r = REWARDS[i - 1];
        auto cell = eng::Node::create();
        cell->setName(fmt::format("reward_cell_{}", i));
        cell->setPosition(spot->getPosition());
        spot->getParent()->addChild(cell, spot->getLocalZOrder());
        m_cells.emplace_back(cell);

        auto title = eng::Label::createWithSystemFont(fmt::format("第{}题", i), "Helvetica", 24);
        title->setName("title");
        title->setPosition(0, 52);
        cell->addChild(title, 2);

        auto pulse = std::make_unique<eng::ui::LayoutOwner>("ui_maps_pop_anim");
        auto ring = pulse->load("ui_maps_pop_anim");
        ring->setScale(0.7f);
        cell->addChild(ring, 0);
        idlePulse(*ring, pulse->sharedTimelines(), "loop", 0.2, app().random());
        // The owner of the ring's layout is kept with the row, since a local one would be
        // destroyed at the end of this pass while its ring is still shown.
        m_pulseOwners.push_back(std::move(pulse));

        std::shared_ptr<eng::Sprite> picture =
            r.picture[0] == '#' ? popupPicture::frame(r.picture + 1) : popupPicture::file(r.picture);
        picture->setName("picture");
        picture->setScale(0.6f);
        cell->addChild(picture, 1);

        auto count = eng::Label::createWithBMFont("font_yellow.fnt", r.count);
        count->setName("count");
        count->setScale(0.7f);
        count->setPosition(18, -30);
        cell->addChild(count, 3);

        // Arrows lead from one cell to the next, so the last cell has none.
        if (i < QUESTIONS) {
            auto arrow = eng::Sprite::create("qa_icon_arrow.png");
            arrow->setName("arrow");
            arrow->setPosition(56, 0);
            cell->addChild(arrow, 1);
        }

        // A missing or unreadable entry counts as 0, not yet answered. 1 gives the "yes" mark, 2
        // the "no" mark, and other values leave the picture greyed.
        const long long mark = loose::intOr(answers.is_array() && answers.size() >= static_cast<std::size_t>(i)
                                                ? answers[static_cast<std::size_t>(i - 1)]
                                                : json(),
                                            0);
        if (mark == 1 || mark == 2) {
            auto m = eng::Sprite::create(mark == 1 ? "qa_icon_yes.png" : "qa_icon_no.png");
            m->setName(mark == 1 ? "mark_yes" : "mark_no");
            m->setScale(0.5f);
            m->setPosition(22, 18);
            cell->addChild(m, 4);
        } else {
            picture->setColor({128, 128, 128});
        }
    }
}
