// The chains' screens drawn offscreen with the real renderer, left in the build folder
// ("look_hud_*.png") for a person to look at.
#include "hudFixture.h"

#include "app/userData/userData.h"

using hudtest::hud;

TEST(hudChainsLook, TheWikiCardTheStoryMarkerAndTheEndlessBanner) {
    {
        hud h(true);
        h.popups().answer("winLayer", [](popupRequest&) -> std::shared_ptr<eng::Node> { return nullptr; });
        h.store().userInfo.constell = 9;
        mainTopLayer& top = h.start(15, false);
        // The first per-sign type: the player's own sign.
        for (auto& list : h.store().tables.constelltip)
            if (!list.empty() && list.front().isrepeat == 1) {
                list.erase(std::remove_if(list.begin(), list.end(), [](auto& r) { return r.constell != 9; }), list.end());
            }
        top.showGameWin();
        h.run(30);
        h.look("look_hud_wiki.png");
    }
    {
        hud h(true);
        for (const char* name : {"goalInfoLayer", "giftCommonLayer", "startGiftLayer"})
            h.popups().answer(name, [&h](popupRequest& r) -> std::shared_ptr<eng::Node> {
                h.pending.push_back({h.frame + 2, r.slots});
                return nullptr;
            });
        h.story(8, 4, {{"星神：点这里的魔法棒，下一颗泡泡就会变成彩虹泡泡！", 10003}});
        mainTopLayer& top = h.start(8, true);
        if (!top.uiBar.find("skill3_lock")) top.addChild(top.uiBar.load("ui_bar"), 10);  // the bar, as built
        top.showStory2();
        h.run(120);
        h.look("look_hud_story4.png");
    }
    {
        hud h(true);
        mainTopLayer& top = h.start(ULTIMATE_LEVEL, false);
        top.showStory2();
        h.run(40);
        h.look("look_hud_go.png");
    }
}
