// The palace award board on the top HUD of a recording level host: a cleared palace's claim
// leads to the next palace, or after the last one to the end screen.
#include <gtest/gtest.h>

#include "app/layers/ultimateAwardLayer.h"
#include "app/layers/hud/hudStage.h"

namespace {

// A run ends once the stage number reaches the count or passes it. With 12 entries, stage 11 goes
// on and stage 12 ends. The 5 of 3 row guards the case where the stage is already beyond the list,
// which a plain equality test would miss.
TEST(ultimateAwardLayer, EndsTheRunAfterTheLastEntryOfTheStageList) {
    struct row {
        int stage, count;
        bool ends;
    };
    for (const row& r : {row{1, 12, false}, row{11, 12, false}, row{12, 12, true}, row{3, 3, true}, row{5, 3, true}})
        EXPECT_EQ(ultimateAwardLayer::endsRun(r.stage, r.count), r.ends) << r.stage << "/" << r.count;
}

TEST(mainTopLayerAwardBoard, TheClaimLeadsToTheNextPalaceOrTheEndScreen) {
    struct row {
        int stage, count;
        bool next;
    };
    for (const row& r : {row{3, 12, true}, row{12, 12, false}}) {
        SCOPED_TRACE(r.stage);
        hud::stage s;
        // The end screen request is recorded under its name, and the check at the bottom of the
        // loop reads it back from s.requests.
        s.recordPopups({"winLayer"});
        s.store().tables.ultimateAward[r.stage] = "4:100,10001:1";
        auto top = s.addTop(ULTIMATE_LEVEL);
        top->ultimateLevelCount = r.count;
        top->ultimateStage = r.stage;
        // Set to true first, so that the false read after showUltimateAward can only come from
        // opening the board.
        top->canMove = true;
        top->showUltimateAward(r.stage);
        EXPECT_FALSE(top->canMove);
        ultimateAwardLayer* board = nullptr;
        for (auto& c : top->getChildren())
            if (auto* b = dynamic_cast<ultimateAwardLayer*>(c.get())) board = b;
        ASSERT_TRUE(board);
        EXPECT_EQ(board->getLocalZOrder(), zOrder::HUD_AWARD_BOARD);
        s.t.stepFrames(20);
        ASSERT_TRUE(s.t.tap(board->ui.find("btn_get_meun")));
        // At 60 frames a second this is 210 frames, or 3.5 s, which leaves half a second beyond
        // the board's own 3 s.
        s.t.stepFrames(60 * 3 + 30);  // two entries: the board goes 3 s after the claim
        EXPECT_TRUE(top->canMove);
        // Checked both ways: stage 3 of 12 must call the host, and stage 12 of 12 must not.
        EXPECT_EQ(s.host->called("hostNextUltimate()"), r.next);
        const bool endScreen = !s.requests.empty() && s.requests.back().name == "winLayer";
        EXPECT_EQ(endScreen, !r.next);
    }
}

}  // namespace

#include "app/layers/share2Layer.h"
#include "app/layers/shareLayer.h"
#include "engine/scene/Label.h"

#include <filesystem>
#include <fstream>

namespace {

// Runs both kinds of card through one sequence: build, capture, closed callback, removal. The fake
// backend notes each path it is given and writes a small file there, so no renderer is needed.
TEST(shareCards, EachCardIsCapturedIntoShareBgAndTheHostKeepsThePath) {
    for (int card = 1; card <= 2; ++card) {
        SCOPED_TRACE(card);
        hud::stage s;
        s.store().curLevel = card == 1 ? 12 : ULTIMATE_LEVEL;
        std::vector<std::string> captured;
        s.t.app().screenCapture().setBackend([&](const std::string& path) {
            captured.push_back(path);
            std::ofstream(path) << "picture";
            return eng::Status::success();
        });
        int closed = 0;
        std::shared_ptr<popupBase> popup;
        if (card == 1) popup = shareLayer::create(s.t.app(), "bg_main.png", 73.9, "Level 12", "98,765");
        else popup = share2Layer::create(s.t.app(), 5000, 4900, 4, 5, 3, 7);
        popup->closed = [&] { ++closed; };
        s.host->addChild(popup, 100);
        if (card == 1) {
            EXPECT_EQ(popup->ui.get<eng::Label>("baffle_text").getString(), "Level 12");
            EXPECT_EQ(popup->ui.get<eng::Label>("number_score").getString(), "98,765");
            EXPECT_FALSE(popup->ui.node("rate").isVisible());
        } else {
            // The fourth number passed to create.
            EXPECT_EQ(popup->ui.get<eng::Label>("text_rank2").getString(), "5");
        }
        // Three frames are 0.05 s, still short of the delay. The ten after them bring the total to
        // about 0.22 s, past it.
        s.t.stepFrames(3);
        EXPECT_TRUE(captured.empty());  // 0.1 s after the card is built
        s.t.stepFrames(10);
        ASSERT_EQ(captured.size(), 1u);
        EXPECT_EQ(std::filesystem::path(captured[0]).filename(), "shareBg.jpg");
        EXPECT_EQ(s.host->gameData().shareBackBg, captured[0]);
        EXPECT_EQ(closed, 1);
        // The closed callback comes before the card has to be off the scene, so removal gets 30
        // more frames. The shared_ptr held here keeps the card valid for the getParent check.
        s.t.stepFrames(30);
        EXPECT_EQ(popup->getParent(), nullptr);
    }
}

TEST(shareCards, AFailedCaptureLeavesTheHostsPictureAndStillCloses) {
    hud::stage s;
    // A known value put in beforehand, so a failed capture that overwrote or cleared the path
    // would show.
    s.host->gameData().shareBackBg = "shareBackBg.jpg";
    int closed = 0;
    auto card = share2Layer::create(s.t.app(), 1, 2, 3, 4, 5, 6);  // headless: no capture backend
    card->closed = [&] { ++closed; };
    s.host->addChild(card, 100);
    s.t.stepFrames(20);
    EXPECT_EQ(s.host->gameData().shareBackBg, "shareBackBg.jpg");
    EXPECT_EQ(closed, 1);
}

}  // namespace
