// Every level popup drawn offscreen with the real renderer, left in the build folder
// ("look_pop_*.png") for a person to look at; each must draw its panel over the night sky.
#include <gtest/gtest.h>

#include "app/layers/goalInfoLayer.h"
#include "app/layers/guideLayer.h"
#include "app/layers/itemHelpLayer.h"
#include "app/layers/levelRewardLayer.h"
#include "app/layers/loseBuyLayer.h"
#include "app/layers/loseRetryLayer.h"
#include "app/layers/loseStepLayer.h"
#include "app/layers/startGiftLayer.h"
#include "app/layers/startHelpLayer.h"
#include "app/layers/talkLayer.h"
#include "app/layers/useSkillLayer.h"
#include "app/layers/levelpopups/popupFixture.h"

namespace {

using levelpop::stage;

// One picture to draw: the file name it is saved under and the function that builds its popup. The
// function gets the stage and not a finished popup, because some cases must change the store
// before create() runs, such as curLevel = 12 for loseRetry or plantForm = "ios" for the first
// loseStep picture.
struct lookCase {
    const char* file;
    // The common base lets lambdas that return different popup types share one table, as a
    // shared_ptr to a derived class converts by itself.
    std::function<std::shared_ptr<popupBase>(stage&)> make;
};

TEST(levelPopupLook, EveryPopupDrawn) {
    const std::vector<lookCase> cases = {
        {"look_pop_loseRetry.png", [](stage& s) { s.store().curLevel = 12; return loseRetryLayer::create(s.t.app()); }},
        {"look_pop_loseBuy.png", [](stage& s) { return loseBuyLayer::create(s.t.app(), 20004); }},
        {"look_pop_loseStep_ios.png", [](stage& s) { s.store().plantForm = "ios"; return loseStepLayer::create(s.t.app(), 2, 0); }},
        {"look_pop_loseStep_free.png", [](stage& s) { return loseStepLayer::create(s.t.app(), 1, 1); }},
        {"look_pop_loseStep_out.png", [](stage& s) { return loseStepLayer::create(s.t.app(), 2, 1); }},
        {"look_pop_loseStep_palace.png",
         [](stage& s) {
             // Both tables get their entry under key 3 before create() is called with 3 as its
             // last argument, so the award and its text are in place while the popup is built.
             s.store().tables.ultimateAward[3] = "3:50,4:2000,10001:2";
             s.store().tables.ultimateAwardDesc[3] = "Out of shots in the third palace. Its award is still within reach!";
             return loseStepLayer::create(s.t.app(), 4, 4, 3);
         }},
        {"look_pop_goal1.png", [](stage& s) { auto p = goalInfoLayer::create(s.t.app(), 1); p->setContent(s.store().tipWord(1023)); return p; }},
        {"look_pop_goal2.png", [](stage& s) { auto p = goalInfoLayer::create(s.t.app(), 2); p->setContent(s.store().tipWord(1024)); return p; }},
        {"look_pop_goal3.png", [](stage& s) { auto p = goalInfoLayer::create(s.t.app(), 3); p->setContent(s.store().tipWord(1025)); return p; }},
        {"look_pop_goal4.png", [](stage& s) { auto p = goalInfoLayer::create(s.t.app(), 4); p->setContent(s.store().tipWord(1026)); return p; }},
        {"look_pop_guide.png", [](stage& s) { return guideLayer::create(s.t.app(), 200, 120); }},
        {"look_pop_itemHelp.png", [](stage& s) { return itemHelpLayer::create(s.t.app()); }},
        {"look_pop_levelReward.png",
         [](stage& s) {
             // Here the text and the picture go in after create(), through the setters, and still
             // before the loop below shows the popup.
             auto p = levelRewardLayer::create(s.t.app());
             p->setTile("Ice Arrow");
             p->setContent("Freezes every monster, eater and wanderer for three shots.");
             p->setPic("icon_skill_10.png");
             return p;
         }},
        {"look_pop_startGift.png", [](stage& s) { s.store().curConsetellAward = 3; return startGiftLayer::create(s.t.app()); }},
        {"look_pop_startHelp.png",
         [](stage& s) {
             auto p = startHelpLayer::create(s.t.app());
             p->setString("Shoot the rainbow fire ball at a group: it clears the group and everything around it.");
             p->setImage("help_img_8.png");
             return p;
         }},
        {"look_pop_talk.png",
         [](stage& s) { return talkLayer::create(s.t.app(), {{"Look! The stars have fallen into the bubbles. Help me set them free!", 0}}); }},
        {"look_pop_useSkill.png", [](stage& s) { return useSkillLayer::create(s.t.app()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // A fresh stage for each case keeps store changes from leaking: the "ios" platform of one
        // loseStep picture must not show up in the next one.
        stage s({}, true);
        // Declared after the stage, so this reference to the popup is dropped before the stage is
        // destroyed.
        auto popup = c.make(s);
        s.show(popup);
        // The popup has to be on the stage by now; the file name is also the trace, so a failure
        // names its picture.
        s.look(c.file);
    }
}

}  // namespace
