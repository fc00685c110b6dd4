// The daily quiz against the fake game server, through the real touch dispatcher: a whole day of
// five questions, the diamond offer, and every way an exchange can fail.
#include "app/layers/qaLayer.h"
#include "eventsFixture.h"

using namespace dailyev;

namespace {

// Plays the quiz popup through taps and checks three things against each other: what the popup
// shows, what the store holds and which requests the server received. The fixture opens the quiz
// and waits for a question to stand; a tap on a choice leads to an answer request, or first to the
// diamond offer when the choice is wrong. The server's returned state then decides the next
// question and the marks in the reward row. Some tests use the server's own bookkeeping, others
// script its replies. This constant is the request path by which sent() picks out the quiz
// traffic.
constexpr const char* QA = "UseDiamond";

// Builds the state the server returns for a day. qaId counts from 1 and is the current question,
// with 6 for a finished day. An answer slot holds 0 while open, 1 when the reward was granted and
// 2 when it was missed.
json stateOf(json ids, int qaId, json answers) { return {{"questId", ids}, {"qaId", qaId}, {"answer", answers}}; }

struct quizTest : fixture {
    std::shared_ptr<qaLayer> qa;

    void openQuiz() {
        qa = open<qaLayer>("qaLayer", 10, {{"queryInfo", true}});
        ASSERT_TRUE(qa);
    }
    // Idle needs both conditions: no request under way, and no overlay still in its waiting phase.
    void waitIdle() {
        ASSERT_TRUE(s->tickUntil([&] { return !s->store().requestURLING && !overlayWaits(); }));
    }
    // An overlay that already tells an outcome does not count as waiting, so a failure notice
    // still on screen does not hold up waitIdle().
    bool overlayWaits() {
        loadingLayer* o = overlay(*qa);
        return o && !o->showsOutcome();
    }
    // Turns the table's answer letter into a button number: 'A' gives 1, 'D' gives 4. It reads the
    // held question without a check, so call it only once waitQuestion() has passed for a
    // question.
    int rightPosition() const { return qa->question()->answer[0] - 'A' + 1; }
    // The next position, wrapping after 4, so it differs from the right one: 2 gives 3, and 4
    // gives 1.
    int wrongPosition() const { return rightPosition() % 4 + 1; }
    // The result tells whether the tap was delivered, not whether the quiz accepted it: a tap on a
    // disabled choice returns true as well.
    bool tapChoice(int position) { return s->t.tap(button("btn_answer_" + std::to_string(position))); }
    tipsLayer* offer() { return s->t.find<tipsLayer>("qaDiamondOffer"); }
    bool waitOffer() {
        return s->tickUntil([&] { return offer() != nullptr; });
    }
    /// Waits until the server's state shows question `next` (6: the day done).
    void waitQuestion(int next) {
        // The choices slide in: a tap lands where a player sees them once they stand.
        ASSERT_TRUE(s->tickUntil([&] {
            // All three conditions matter. The number changes before the choices have finished
            // sliding, so the timeline must have stopped too. For next = 6 the middle test turns
            // round and demands that nothing can be answered.
            return qa->qaId() == next && qa->canAnswer() == (next <= 5) && !qa->ui.timelines().isPlaying();
        }));
    }
    // Reads a reward cell as a player sees it. A yes or no mark wins over the picture's colour;
    // without a mark, a half-grey picture means the question is still open, and "plain" covers a
    // picture in another colour or no picture at all.
    std::string mark(int cell) {
        eng::Node* c = qa->rewardCell(cell);
        if (!c) return "none";
        if (c->getChildByName("mark_yes")) return "yes";
        if (c->getChildByName("mark_no")) return "no";
        auto* picture = c->getChildByName<eng::Sprite>("picture");
        return picture && picture->getColor() == eng::Color{128, 128, 128} ? "grey" : "plain";
    }
};

TEST_F(quizTest, AWholeDayOfFiveQuestionsRightAndWrongWithAndWithoutDiamonds) {
    registerPlayer();
    setDiamonds(15);
    openQuiz();
    waitQuestion(1);
    EXPECT_EQ(qa->ui.timelines().current(), "qa_slid");
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(mark(i), "grey") << i;
    EXPECT_EQ(text("text_q_content"), qa->question()->question);
    EXPECT_EQ(text("text_a_2"), qa->question()->chooseB);
    EXPECT_EQ(s->store().curQaId, 1);
    const int refreshesAtStart = refreshes;
    EXPECT_GE(refreshesAtStart, 1);

    // 1: right. The reward flies only once the server has taken the answer.
    ASSERT_TRUE(tapChoice(rightPosition()));
    // Answering locks at the tap itself, long before the server replies; this is what keeps the
    // second tap below from counting.
    EXPECT_FALSE(qa->canAnswer());
    EXPECT_TRUE(s->t.find("mark_yes"));
    s->t.stepFrames(90);
    ASSERT_TRUE(tapChoice(wrongPosition()));  // disabled: a second answer is not sent
    EXPECT_EQ(flights(*qa), 0);
    EXPECT_TRUE(sent(sp::useDiamondAction::updateQaAnswer, QA).empty());
    ASSERT_TRUE(s->tickUntil([&] { return qa->qaId() == 2; }));
    EXPECT_GT(flights(*qa), 0);
    auto answers = sent(sp::useDiamondAction::updateQaAnswer, QA);
    ASSERT_EQ(answers.size(), 1u);
    // awardId is the question's number within the day, counted from 1, not the id of the question
    // in the table.
    EXPECT_EQ(answers[0].userData["awardId"], 1);
    EXPECT_EQ(answers[0].userData["isRight"], 1);
    // A free answer leaves the key out altogether instead of sending 0.
    EXPECT_FALSE(answers[0].userData.contains("isUseDiamond"));
    waitQuestion(2);
    EXPECT_EQ(mark(1), "yes");
    EXPECT_EQ(s->store().userInfo.diamond, 20);  // the server's reward

    // 2: wrong, the right choice is shown, then the offer; Cancel sends a plain wrong answer.
    s->t.stepFrames(120);
    // The 120 frames before this tap give the first reward's pictures time to leave, since the
    // flight count after this question has to be 0.
    ASSERT_TRUE(tapChoice(wrongPosition()));
    EXPECT_TRUE(s->t.find("mark_no"));
    ASSERT_TRUE(waitOffer());
    EXPECT_EQ(offer()->ui_w_window.get<eng::Label>("content_text").getString(), "是否花费10钻石获得本题奖励？");
    ASSERT_TRUE(tapDialog(*offer(), "but_close"));
    waitQuestion(3);
    answers = sent(sp::useDiamondAction::updateQaAnswer, QA);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].userData["awardId"], 2);
    EXPECT_EQ(answers[1].userData["isRight"], 0);
    EXPECT_FALSE(answers[1].userData.contains("isUseDiamond"));
    EXPECT_EQ(mark(2), "no");
    EXPECT_EQ(flights(*qa), 0);

    // 3: wrong, then OK with 20 diamonds: the server charges 10 and grants the reward.
    s->t.stepFrames(120);
    ASSERT_TRUE(tapChoice(wrongPosition()));
    ASSERT_TRUE(waitOffer());
    ASSERT_TRUE(tapDialog(*offer(), "but_buy"));
    waitQuestion(4);
    answers = sent(sp::useDiamondAction::updateQaAnswer, QA);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[2].userData["isRight"], 0);
    // Paying does not turn the answer into a right one: isRight stays 0, and the extra flag tells
    // the server to charge and to grant.
    EXPECT_EQ(answers[2].userData["isUseDiamond"], 1);
    EXPECT_EQ(mark(3), "yes");
    // The balance was 20; less the 10 paid that is 10, and the reward's 5 make 15.
    EXPECT_EQ(s->store().userInfo.diamond, 15);

    // 4: wrong, OK with 9 diamonds: nothing is sent, the picture says why, the question stays.
    s->t.stepFrames(120);
    // One diamond below the price of 10. Setting it in the store is enough, because the popup
    // compares with the store before anything is sent.
    s->store().userInfo.diamond = 9;
    ASSERT_TRUE(tapChoice(wrongPosition()));
    ASSERT_TRUE(waitOffer());
    ASSERT_TRUE(tapDialog(*offer(), "but_buy"));
    s->t.stepFrames(2);
    EXPECT_TRUE(s->t.find("text_no_diamond"));
    EXPECT_EQ(sent(sp::useDiamondAction::updateQaAnswer, QA).size(), 3u);
    EXPECT_TRUE(qa->canAnswer());
    s->t.stepFrames(90);
    EXPECT_FALSE(s->t.find("text_no_diamond"));
    ASSERT_TRUE(tapChoice(rightPosition()));
    waitQuestion(5);

    // 5: right, and the day is done: the fifth question stays with its choices, nothing to answer.
    s->t.stepFrames(120);
    // Copied before the tap, so that the text can be compared after the state has moved on to 6.
    const std::string fifth = qa->question()->question;
    ASSERT_TRUE(tapChoice(rightPosition()));
    waitQuestion(6);
    EXPECT_EQ(qa->ui.timelines().current(), "qa_over");
    EXPECT_EQ(text("text_q_content"), fifth);
    EXPECT_EQ(text("text_a"), qa->question()->chooseA);
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(enabled("btn_answer_" + std::to_string(i))) << i;
    EXPECT_EQ(s->store().curQaId, 6);
    // Question 3 was bought and question 4 answered rightly at the second try, so the cancelled
    // question 2 is the one missed.
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(mark(i), i == 2 ? "no" : "yes") << i;
    const auto before = server.receivedCount();
    ASSERT_TRUE(s->t.tap(button("btn_a_1")));
    s->t.stepFrames(200);
    EXPECT_EQ(server.receivedCount(), before);

    // The close button runs the refresh and removes the quiz.
    const int r = refreshes;
    ASSERT_TRUE(s->t.tap(qa->ui.find("but_sys_close")));
    s->settle();
    EXPECT_EQ(refreshes, r + 1);
    EXPECT_FALSE(s->shown(*qa));
}

TEST_F(quizTest, TheRowShowsEachQuestionsRewardAndTheSecondFliesAnotherPicture) {
    s->store().userInfo.userId = "u-qa";
    server.script(sp::endpoint::useDiamond, sp::useDiamondAction::queryQaInfo,
                  cannedReply::ok(stateOf({3, 4, 5, 6, 7}, 2, {1, 0, 0, 0, 0})));
    openQuiz();
    waitQuestion(2);
    const char* counts[] = {"x2", "x1", "x1", "x1", "x12"};
    for (int i = 1; i <= 5; ++i) {
        eng::Node* cell = qa->rewardCell(i);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->getChildByName<eng::Label>("title")->getString(), "第" + std::to_string(i) + "题");
        EXPECT_EQ(cell->getChildByName<eng::Label>("count")->getString(), counts[i - 1]);
        // Arrows stand between cells, so five cells have four and the last has none.
        EXPECT_EQ(cell->getChildByName("arrow") != nullptr, i < 5) << i;
        EXPECT_FALSE(s->t.find("award_" + std::to_string(i) + "_layer")->isVisible());
    }
    EXPECT_EQ(mark(1), "yes");
    EXPECT_EQ(mark(2), "grey");
    // qaId 2 picks the second entry of the day's list 3, 4, 5, 6, 7, which is question 4.
    EXPECT_EQ(qa->question()->id, 4);

    server.script(sp::endpoint::useDiamond, sp::useDiamondAction::updateQaAnswer,
                  cannedReply::ok({{"diamond", 3}, {"qa", stateOf({3, 4, 5, 6, 7}, 3, {1, 1, 0, 0, 0})}}));
    ASSERT_TRUE(tapChoice(rightPosition()));
    ASSERT_TRUE(s->tickUntil([&] { return qa->qaId() == 3; }));
    std::vector<std::string> pictures;
    // Flying pictures are recognised as sprites placed directly under the quiz at z-order 100.
    // Comparing the whole list also proves that exactly one flew.
    for (std::size_t i = 0; i < qa->getChildrenCount(); ++i)
        if (auto* sp = dynamic_cast<eng::Sprite*>(qa->getChildAt(i)); sp && sp->getLocalZOrder() == 100)
            pictures.push_back(sp->getTextureFile());
    EXPECT_EQ(pictures, std::vector<std::string>{"icon_skill_08.png"});
}

TEST_F(quizTest, FailuresAreToldAndNeverHang) {
    struct failCase {
        const char* what;
        bool answering;
        cannedReply reply;
        bool heldAfter;  // the question is still there to answer
    };
    const json day = stateOf({1, 2, 3, 4, 5}, 1, {0, 0, 0, 0, 0});
    // The flag answering chooses which exchange gets the bad reply. A refused or lost answer
    // leaves the old question to try again, while in the last row the answer was taken and the new
    // state cannot be shown, so there is no question to go back to.
    const std::vector<failCase> cases = {
        {"a refused query", false, cannedReply::error(3), false},
        {"a query that fails in transport", false, cannedReply::http(500), false},
        {"a question the table lacks", false, cannedReply::ok(stateOf({999, 2, 3, 4, 5}, 1, {0, 0, 0, 0, 0})), false},
        {"a state that is no state", false, cannedReply::ok({{"qaId", "x"}}), false},
        {"a refused answer", true, cannedReply::error(8), true},
        {"an answer that fails in transport", true, cannedReply::http(502), true},
        {"an answer whose state names a question the table lacks", true,
         cannedReply::ok({{"qa", stateOf({1, 999, 3, 4, 5}, 2, {1, 0, 0, 0, 0})}}), false},
    };
    for (const failCase& c : cases) {
        SCOPED_TRACE(c.what);
        server.clearScripts();
        boot();
        s->store().userInfo.userId = "u-qa";
        s->store().userInfo.diamond = 50;
        if (c.answering) {
            server.script(sp::endpoint::useDiamond, sp::useDiamondAction::queryQaInfo, cannedReply::ok(day));
            server.script(sp::endpoint::useDiamond, sp::useDiamondAction::updateQaAnswer, c.reply);
        } else {
            server.script(sp::endpoint::useDiamond, sp::useDiamondAction::queryQaInfo, c.reply);
        }
        // The counter belongs to the fixture and would otherwise carry refreshes over from the
        // case before.
        refreshes = 0;
        openQuiz();
        if (c.answering) {
            waitQuestion(1);
            ASSERT_TRUE(tapChoice(rightPosition()));
        }
        ASSERT_TRUE(s->tickUntil([&] { return overlay(*qa) && overlay(*qa)->showsOutcome(); }));
        EXPECT_FALSE(overlay(*qa)->loadText().getString().empty());
        waitIdle();
        EXPECT_GE(refreshes, 1);
        EXPECT_EQ(qa->question().has_value(), c.heldAfter);
        EXPECT_EQ(qa->canAnswer(), c.heldAfter);
        // The right mark is drawn at the tap, before the reply, so a failure has to take it away
        // again.
        EXPECT_FALSE(s->t.find("mark_yes"));
        EXPECT_EQ(flights(*qa), 0);
        EXPECT_EQ(s->store().userInfo.diamond, 50);
        EXPECT_FALSE(s->store().requestURLING);
        s->t.stepFrames(200);
        EXPECT_FALSE(overlay(*qa));  // the told failure goes by itself
        EXPECT_TRUE(s->shown(*qa));
        if (c.heldAfter) {
            // The same question can be answered again.
            server.script(sp::endpoint::useDiamond, sp::useDiamondAction::updateQaAnswer,
                          cannedReply::ok({{"qa", stateOf({1, 2, 3, 4, 5}, 2, {1, 0, 0, 0, 0})}}));
            ASSERT_TRUE(tapChoice(rightPosition()));
            waitQuestion(2);
        }
        qa->closePopup();
        s->settle();
        // The fixture's pointer is dropped so that the next case does not boot while this popup is
        // still held.
        qa.reset();
    }
}

TEST_F(quizTest, AServerCopyWaitingAfterTheFirstSyncGoesThroughTheRevertDialogFirst) {
    server.scriptSync(cannedReply::sync("revert", {{"userId", "u-revert"}, {"diamond", 321}, {"coin", 5}}));
    server.script(sp::endpoint::useDiamond, sp::useDiamondAction::queryQaInfo,
                  cannedReply::ok(stateOf({1, 2, 3, 4, 5}, 1, {0, 0, 0, 0, 0})));
    openQuiz();
    ASSERT_TRUE(s->tickUntil([&] { return dialog(*qa) != nullptr; }));
    EXPECT_FALSE(qa->question());
    // The quiz query waits behind the dialog. Had it gone out first, it would have been asked for
    // the player as he was before the server copy was applied.
    EXPECT_TRUE(sent(sp::useDiamondAction::queryQaInfo, QA).empty());
    ASSERT_TRUE(tapDialog(*dialog(*qa), "but_buy"));
    waitQuestion(1);
    EXPECT_EQ(s->store().userInfo.diamond, 321);
    EXPECT_EQ(s->store().userInfo.userId, "u-revert");
    EXPECT_EQ(sent(sp::useDiamondAction::queryQaInfo, QA).size(), 1u);
}

TEST_F(quizTest, TooFewDiamondsOnIosOpenTheShopAndItsCloseBringsTheOfferBack) {
    boot(hostPlatform::ios);
    s->store().userInfo.userId = "u-qa";
    s->store().userInfo.diamond = 9;
    // Answers the shop request with no layer: the request is still recorded, so its arguments and
    // its close callback can be used below.
    s->popups().answer("shopLayer", [](popupRequest&) { return nullptr; });
    server.script(sp::endpoint::useDiamond, sp::useDiamondAction::queryQaInfo,
                  cannedReply::ok(stateOf({1, 2, 3, 4, 5}, 1, {0, 0, 0, 0, 0})));
    openQuiz();
    waitQuestion(1);
    ASSERT_TRUE(tapChoice(wrongPosition()));
    ASSERT_TRUE(waitOffer());
    ASSERT_TRUE(tapDialog(*offer(), "but_buy"));
    s->t.stepFrames(5);
    const auto* shop = s->popups().last("shopLayer");
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->args["page"], 3);
    EXPECT_FALSE(offer());
    // Calling the recorded callback stands for the player closing the shop, and the offer has to
    // come back because the question is still undecided.
    shop->slots.close();
    s->t.stepFrames(5);
    ASSERT_TRUE(offer());
    server.script(sp::endpoint::useDiamond, sp::useDiamondAction::updateQaAnswer,
                  cannedReply::ok({{"qa", stateOf({1, 2, 3, 4, 5}, 2, {2, 0, 0, 0, 0})}}));
    ASSERT_TRUE(tapDialog(*offer(), "but_close"));
    waitQuestion(2);
    auto answers = sent(sp::useDiamondAction::updateQaAnswer, QA);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].userData.contains("isUseDiamond"));
}

}  // namespace
