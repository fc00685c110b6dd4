// Every endless screen drawn offscreen with the real renderer, left in the build folder as
// look_endless_*.png for a person to look at.
#include <gtest/gtest.h>

#include "app/layers/rankListLayer.h"
#include "app/layers/rankSwapLayer.h"
#include "app/layers/readyLayer.h"
#include "app/layers/share2Layer.h"
#include "app/layers/shareLayer.h"
#include "app/layers/totalAwardLayer.h"
#include "app/layers/ultimateAwardLayer.h"
#include "app/layers/winLayer.h"
#include "app/layers/levelpopups/popupFixture.h"

namespace {

using levelpop::stage;
using nlohmann::json;

// Five rows, best score first, with the player "me" second at 76500. The id has to match the
// userId that the drawing test puts in the store. The constell values run 1, 3, 5, 7, 9, so each
// row has a different one.
json raceRank() {
    json rows = json::array();
    const long long scores[] = {98000, 76500, 54000, 32100, 21000};
    for (int i = 0; i < 5; ++i)
        rows.push_back({{"rank", i + 1}, {"userId", i == 1 ? "me" : "p" + std::to_string(i)}, {"constell", i * 2 + 1},
                        {"raceRecord", scores[i]}});
    return rows;
}

// Builds the endless data that the cases put straight into the store, with no server involved. The
// three arguments become totalStage, totalRecord and totalStageStatus, while both rank lists stay
// the same for every case. Only the "me" row of weekRank carries weekRaceAward.
json endlessData(int stageId, long long record, int status) {
    return {{"weekRank", json::array({{{"rank", 1}, {"userId", "p0"}, {"nickName", "星空旅人"}},
                                      {{"rank", 2}, {"userId", "me"}, {"nickName", "泡泡达人"}, {"weekRaceAward", 0}},
                                      {{"rank", 3}, {"userId", "p2"}, {"nickName", "白羊小王子"}}})},
            {"raceRank", raceRank()}, {"totalStage", stageId}, {"totalStageStatus", status}, {"totalRecord", record}};
}

// One picture: the file to write, how to build the popup, and an optional step that brings it into
// the state to be drawn.
struct lookCase {
    const char* file;
    std::function<std::shared_ptr<popupBase>(stage&)> make;
    // Empty by default, so a case that draws its popup as built can leave it out. The loop tests
    // it before calling, because calling an empty std::function throws.
    std::function<void(stage&, popupBase&)> then = {};
};

// For each case the store is filled, the popup is built and shown, the optional step runs, and
// then the picture is taken. What is checked by eye is the picture; the code itself compares
// nothing.
TEST(endlessLook, EveryEndlessScreenDrawn) {
    const std::vector<lookCase> cases = {
        {"look_endless_ready_missing.png",
         [](stage& s) {
             s.store().ultimateData = endlessData(2, 3200, 0);
             return readyLayer::create(s.t.app());
         }},
        {"look_endless_ready_claim.png",
         [](stage& s) {
             s.store().ultimateData = endlessData(3, 12000, 0);
             // Replaces the five rows from raceRank() with an empty array, so this picture also
             // covers a race list with nobody on it.
             s.store().ultimateData["raceRank"] = json::array();
             return readyLayer::create(s.t.app());
         }},
        {"look_endless_ready_done.png",
         [](stage& s) {
             // The one ready case with status 1; the two before it pass 0.
             s.store().ultimateData = endlessData(8, 200000, 1);
             return readyLayer::create(s.t.app());
         }},
        {"look_endless_totalAward.png", [](stage& s) { return totalAwardLayer::create(s.t.app(), 3); }},
        {"look_endless_weekRank.png",
         [](stage& s) {
             s.store().ultimateData = endlessData(1, 0, 0);
             return rankListLayer::create(s.t.app());
         }},
        {"look_endless_weekRank_tip1.png",
         [](stage& s) {
             s.store().ultimateData = endlessData(1, 0, 0);
             return rankListLayer::create(s.t.app());
         },
         [](stage&, popupBase& p) { dynamic_cast<rankListLayer&>(p).onRank(1); }},
        {"look_endless_weekRank_tip2.png",
         [](stage& s) {
             s.store().ultimateData = endlessData(1, 0, 0);
             return rankListLayer::create(s.t.app());
         },
         [](stage&, popupBase& p) { dynamic_cast<rankListLayer&>(p).onRank(2); }},
        {"look_endless_weekRank_tip3.png",
         [](stage& s) {
             s.store().ultimateData = endlessData(1, 0, 0);
             return rankListLayer::create(s.t.app());
         },
         [](stage&, popupBase& p) { dynamic_cast<rankListLayer&>(p).onRank(3); }},
        {"look_endless_board_pause.png", [](stage& s) { return ultimateAwardLayer::create(s.t.app(), 7, ultimateAwardLayer::PAUSE_FORM); }},
        {"look_endless_board_cleared.png", [](stage& s) { return ultimateAwardLayer::create(s.t.app(), 2, ultimateAwardLayer::CLEARED_FORM); }},
        {"look_endless_board_claimed.png", [](stage& s) { return ultimateAwardLayer::create(s.t.app(), 12, ultimateAwardLayer::CLEARED_FORM); },
         [](stage& s, popupBase& p) {
             // Calls the claim handler directly instead of tapping the button, then runs 40
             // frames, about two thirds of a second, so the picture shows the board after the
             // claim.
             dynamic_cast<ultimateAwardLayer&>(p).onGet();
             s.t.stepFrames(40);
         }},
        {"look_endless_rankSwap.png", [](stage& s) { return rankSwapLayer::create(s.t.app(), 54300, 54000, 3, 4, 5, 9); }},
        {"look_endless_end.png",
         [](stage& s) {
             s.store().curLevel = ULTIMATE_LEVEL;
             return winLayer::create(s.t.app(), 0, 54300);
         },
         [](stage& s, popupBase& p) {
             // A reply made by hand stands in for the server. Its rank 2 and raceRecord 76500
             // agree with the "me" row of raceRank(), and that record is above the 54300 this run
             // is created with.
             httpOutcome reply;
             reply.ok = true;
             reply.data = {{"raceRecord", 76500}, {"rank", 2}, {"raceRank", raceRank()}, {"percent", 80}, {"passUser", {{"raceRecord", 0}}}};
             // The cast is to a reference, so a popup of another type throws std::bad_cast and
             // fails the test instead of drawing the wrong state.
             dynamic_cast<winLayer&>(p).responseData(reply);
             s.t.stepFrames(5);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // A new stage for each case, so the store data and popups of one picture don't carry over
        // into the next.
        stage s({}, true);
        // The store is filled before make runs, since the popups are built from it. A case can
        // still replace these values in its own make.
        s.store().userInfo.userId = "me";
        s.store().curLevel = ULTIMATE_LEVEL;
        auto popup = c.make(s);
        s.show(popup);
        // Runs after the popup is shown, so a step that advances frames acts on a popup already on
        // the stage.
        if (c.then) c.then(s, *popup);
        s.look(c.file);
    }
}

// The share cards go 0.1 s after they are built, so they are drawn at once.
TEST(endlessLook, TheShareCardsDrawn) {
    // Cards 1 and 2 are the same shareLayer with the same arguments and differ only in curLevel,
    // 12 against ULTIMATE_LEVEL. Card 3 is the share2Layer card.
    for (int card = 1; card <= 3; ++card) {
        stage s({}, true);
        s.store().curLevel = card == 1 ? 12 : ULTIMATE_LEVEL;
        std::shared_ptr<popupBase> popup;
        if (card == 3) popup = share2Layer::create(s.t.app(), 54300, 54000, 3, 4, 5, 9);
        else popup = shareLayer::create(s.t.app(), "bg_main.png", 73, "Level 12", "98,765");
        s.scene->addChild(popup, 100);
        s.look(card == 1 ? "look_endless_share_level.png" : card == 2 ? "look_endless_share_endless.png" : "look_endless_share_swap.png");
    }
}

}  // namespace
