// Pictures of the top HUD with the real renderer, for a person to look at: the bar over a
// level, the goal-reached panel, and the endless bar with the warning light.
#include "topHud.h"

#include "app/layers/mainBottomLayer.h"

#include <algorithm>

using tophud::hud;

namespace {

void dress(hud& h) {
    auto bg = eng::Sprite::create("sence_01.jpg");
    bg->setAnchorPoint({0, 0});
    h.host->addChild(bg, -10);
    h.host->addChild(mainBottomLayer::create(h.t.app()), -2);
}

TEST(TopHudLook, TheBarOverALevelAndTheGoalPanel) {
    hud h(1, [](userData& s) {
        s.userInfo.userProp["10001"] = {10001, 3};
        s.userInfo.userProp["10003"] = {10003, 1};
    }, true);
    dress(h);
    h.top->setLevelNeed(12);
    h.top->setLevelNeedend(5);
    const eng::Rect whole = h.top->score_bar->getTextureRect();
    h.top->setScore(12000);
    // The cut keeps to the bar's own frame in its sheet, not the sheet's corner.
    EXPECT_EQ(h.top->score_bar->getTextureRect().origin, whole.origin);
    EXPECT_NEAR(h.top->score_bar->getTextureRect().size.width, 234 * std::min(1.0, 12000.0 / double(h.top->score3)), 0.01);
    h.t.stepFrames(200);
    h.look("look_tophud_level.png");

    h.top->setLevelNeedend(12);
    h.top->playShowTime();
    h.t.stepFrames(30);
    h.top->runAni(1);
    h.t.stepFrames(6);
    h.look("look_tophud_goal_panel.png");
}

TEST(TopHudLook, TheBarWithItsPauseMenuOpen) {
    hud h(1, {}, true);
    dress(h);
    h.top->setLevelNeed(12);
    h.top->setScore(99999);
    h.top->canMove = true;
    h.t.stepFrames(200);
    ASSERT_TRUE(h.t.tap(&h.top->uiBar.node("but_pause")));
    h.t.stepFrames(30);
    EXPECT_TRUE(h.top->openMenu);
    const eng::Rect panel = h.top->uiBar.node("submenu_bg").getWorldBoundingBox();
    EXPECT_GE(panel.origin.x, 0);
    EXPECT_LE(panel.origin.x + panel.size.width, 640) << "the open menu stays on the screen";
    // Sound off shows its mark on the open menu.
    ASSERT_TRUE(h.t.tap(&h.top->uiBar.node("btn_sound")));
    EXPECT_TRUE(h.visible("sound"));
    h.look("look_tophud_pause_menu.png");
}

TEST(TopHudLook, TheEndlessBar) {
    hud h(10000, [](userData& s) { s.userInfo.userProp["10005"] = {10005, 2}; }, true);
    dress(h);
    h.top->setStage(3);
    h.top->setScore(25);
    h.top->setProgress(60);
    h.top->setUltimateState(3);
    h.top->canMove = true;
    h.top->onSkill5();
    h.t.stepFrames(600);
    h.look("look_tophud_endless.png");
}

}  // namespace
