// The top HUD's level-start chain on a recording host: what it opens and what the host hears.
#include "hudFixture.h"

#include "app/layers/talkLayer.h"
#include "engine/scene/Director.h"

using hudtest::hud;
using strings = std::vector<std::string>;

namespace {

// The host calls that begin the chain on a map level. The endless mode makes only the first of
// them, so its row in the table spells that one out instead of using this list.
const strings OPENING = {"hostSetShowWaiteBubble()", "hostShowBossFirstEnter()"};
// The calls that end the chain and hand play over, in this order. With the pause menu open only
// the sound switch remains, and with the sound off the last call carries false, so those rows list
// their calls themselves.
const strings PLAY = {"hostSetCanmove(true)", "hostSetCanSwap(true)", "hostSetSoundEnable(true)"};

// Splices call lists end to end, so a row can put its own host calls between OPENING and PLAY and
// still be compared as one flat trace.
strings join(std::initializer_list<strings> parts) {
    strings out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// One row of the chain table. The rows use designated initializers, which must follow the order of
// declaration, so a new field has to be placed with that in mind. Fields left out keep the
// defaults below, which describe a plain level with no boosters, no free items and the sound on.
struct chainCase {
    const char* what;
    int level;
    bool first;
    bool stepPlus = false, eidolon = false, review = false;
    int free1 = 0, free2 = 0, free3 = 0, free4 = 0;
    bool storyAtStart = false, help = false, menuOpen = false, soundOn = true;
    strings popups;
    strings calls;
};

}  // namespace

// Popups and host calls are compared as whole lists, so an extra, missing or reordered step fails
// the row. The two lists are separate, however: a row does not fix whether a given popup came
// before a given host call.
TEST(hudStartChain, OpensItsPopupsAndHandsOverToTheHostInOrder) {
    const chainCase cases[] = {
        {.what = "level 2, first play, with its story", .level = 2, .first = true, .storyAtStart = true,
         .popups = {"talkLayer", "goalInfoLayer", "giftCommonLayer"}, .calls = join({OPENING, PLAY})},
        {.what = "level 2 replayed: no story, the offer all the same", .level = 2, .first = false, .storyAtStart = true,
         .popups = {"goalInfoLayer", "giftCommonLayer"}, .calls = join({OPENING, PLAY})},
        {.what = "level 2 in review mode: no offer", .level = 2, .first = true, .review = true,
         .popups = {"goalInfoLayer"}, .calls = join({OPENING, PLAY})},
        {.what = "level 9 with step plus and the eidolon: no offer on an odd level", .level = 9, .first = false,
         .stepPlus = true, .eidolon = true, .popups = {"goalInfoLayer"},
         .calls = join({OPENING, {"hostshowAddStepEnd()", "hostCallangelBubble()"}, PLAY})},
        {.what = "level 5 with a help note", .level = 5, .first = false, .help = true,
         .popups = {"goalInfoLayer", "startHelpLayer"}, .calls = join({OPENING, PLAY})},
        {.what = "level 10, first play, a free falling star: the talk, then one hand", .level = 10, .first = true,
         .free4 = 1, .popups = {"goalInfoLayer", "startGiftLayer", "giftCommonLayer", "talkLayer", "guideLayer"},
         .calls = join({OPENING, {"hostSetCanmove(true)"}, PLAY})},
        {.what = "level 6, first play, a free fire ball: two hands, a pause in aiming, then play", .level = 6,
         .first = true, .free1 = 1,
         .popups = {"goalInfoLayer", "startGiftLayer", "giftCommonLayer", "guideLayer", "guideLayer"},
         .calls = join({OPENING, {"hostSetCanmove(true)", "hostSetCanmove(false)"}, PLAY})},
        {.what = "level 7, first play: a free ice arrow alone has no notice", .level = 7, .first = true, .free2 = 1,
         .popups = {"goalInfoLayer", "guideLayer", "guideLayer"}, .calls = join({OPENING, {"hostSetCanmove(true)"}, PLAY})},
        {.what = "level 20, first play, the wand: three hands", .level = 20, .first = true, .free3 = 1,
         .popups = {"goalInfoLayer", "startGiftLayer", "giftCommonLayer", "guideLayer", "guideLayer", "guideLayer"},
         .calls = join({OPENING, {"hostSetCanmove(true)"}, PLAY})},
        {.what = "level 23, first play: the reminder before the boosters", .level = 23, .first = true,
         .popups = {"goalInfoLayer", "talkLayer"}, .calls = join({OPENING, PLAY})},
        {.what = "level 13, first play: the reminder before the angel", .level = 13, .first = true, .eidolon = true,
         .popups = {"goalInfoLayer", "talkLayer"}, .calls = join({OPENING, {"hostCallangelBubble()"}, PLAY})},
        {.what = "level 13 replayed: no reminder", .level = 13, .first = false, .popups = {"goalInfoLayer"},
         .calls = join({OPENING, PLAY})},
        {.what = "the pause menu open at the end: only the sound switch", .level = 3, .first = false, .menuOpen = true,
         .popups = {"goalInfoLayer"}, .calls = join({OPENING, {"hostSetSoundEnable(true)"}})},
        {.what = "sound switched off", .level = 3, .first = false, .soundOn = false, .popups = {"goalInfoLayer"},
         .calls = join({OPENING, {"hostSetCanmove(true)", "hostSetCanSwap(true)", "hostSetSoundEnable(false)"}})},
        {.what = "the endless mode: the banner, then play", .level = ULTIMATE_LEVEL, .first = false, .stepPlus = true,
         .popups = {}, .calls = join({{"hostSetShowWaiteBubble()"}, PLAY})},
    };
    // Every row boots its own game, so levels opened, items and offers from one row cannot leak
    // into the next.
    for (const chainCase& c : cases) {
        SCOPED_TRACE(c.what);
        hud h;
        h.answerPopups();
        h.store().appRevew = c.review ? 1 : 0;
        h.store().userInfo.sound = c.soundOn;
        // The story is planted for replays too. That is how the level 2 replay row proves the
        // chain skips it on a level already won, and not merely that there was none to tell.
        if (c.storyAtStart) h.story(c.level, 2, {{"星神：欢迎来到这一关。", 0}});
        // The fixture's constructor cleared every level's tip, so a help note exists only where a
        // row asks for one.
        if (c.help) h.store().tables.levelConfig[c.level].tipText = 1023;
        mainTopLayer& top = h.start(c.level, c.first);
        // These fields belong to the HUD that start() has just created, so they can be set only
        // after it and must be set before showStory2() reads them. The order in skillEnable is
        // fixed: the eidolon is the second entry and step plus the third.
        top.skillEnable = {false, c.eidolon, c.stepPlus};
        top.freeSkill1 = c.free1;
        top.freeSkill2 = c.free2;
        top.freeSkill3 = c.free3;
        top.freeSkill4 = c.free4;
        top.openMenu = c.menuOpen;

        top.showStory2();
        // Ten seconds at the 60 ticks a second the fixture counts with. The longest row opens six
        // popups of 20 ticks each, 120 in all, which leaves ample room for the chain's own delays.
        h.run(600);
        EXPECT_EQ(h.opened(), c.popups);
        EXPECT_EQ(h.host->calls, c.calls);
        // Aiming is given back at the end of the chain except when the pause menu is open, where
        // resuming does it instead.
        EXPECT_EQ(top.canMove, !c.menuOpen);
        EXPECT_TRUE(h.pending.empty()) << "a popup was left open";
    }
}

// Checks what each popup is handed and how high it stands, where the table above checks only names
// and order. Level 10 with a free falling star brings the story, the goal, the offer and the
// item's talk into a single run.
TEST(hudStartChain, PopupsStandWhereTheirPartsPutThem) {
    hud h;
    h.answerPopups();
    h.story(10, 2, {{"第一句", 0}, {"第二句", 0}});
    mainTopLayer& top = h.start(10, true);
    top.freeSkill4 = 1;
    top.showStory2();
    h.run(600);
    const auto& rec = h.popups().opened();
    // Stops here if the chain broke early, since the indexed reads below would otherwise run past
    // the end of the record.
    ASSERT_GE(rec.size(), 4u);
    EXPECT_EQ(rec[0].args["lines"].size(), 2u);
    EXPECT_EQ(rec[1].name, "goalInfoLayer");
    // start() stored the configured type less one, so adding one gives back the level's bType. The
    // text follows the same number: levelType 0 reads word 1023, levelType 2 reads word 1025.
    EXPECT_EQ(rec[1].args["goalType"], top.levelType + 1);
    EXPECT_EQ(rec[1].args["content"], h.store().tipWord(1023 + top.levelType));
    // The offer is the only popup of this chain that stands at the end-of-level height; the others
    // share the story's. Either of two packs is accepted for it.
    for (const auto& r : rec) {
        if (r.name == "giftCommonLayer") {
            EXPECT_EQ(r.z, zOrder::END_OF_LEVEL_DIALOG);
            const long long pack = r.args["packId"];
            EXPECT_TRUE(pack == 20001 || pack == 20002) << pack;
        } else {
            EXPECT_EQ(r.z, zOrder::STORY_DIALOG) << r.name;
        }
    }
    // The falling star's talk is the one-line word 1164; its hand is on the item button.
    const auto* talk = h.popups().last("talkLayer");
    ASSERT_NE(talk, nullptr);
    EXPECT_EQ(talk->args["lines"][0]["tipText"], h.store().tipWord(1164));
}

TEST(hudStartChain, TheFireBallTutorialPausesAimingThenPlaysAsTheOthers) {
    hud h;
    h.answerPopups();
    mainTopLayer& top = h.start(21, true);
    top.freeSkill1 = 1;
    top.showStory2();
    // Stepping one tick at a time stops on the very tick aiming is switched off, so the waits
    // below are measured from that moment. The bound of 600 keeps a broken chain from looping for
    // ever.
    for (int i = 0; i < 600 && !h.host->called("hostSetCanmove(false)"); ++i) h.run(1);
    ASSERT_EQ(h.popups().count("guideLayer"), 2);
    // Both hands were touched; 0.1 s later aiming stops, and comes back 1.5 s after that,
    // with swapping and the sound switch as after every other tutorial.
    const auto* second = h.popups().last("guideLayer");
    const eng::Vec2 c = eng::Director::current()->getVisibleCenter();
    EXPECT_FLOAT_EQ(second->args["x"].get<float>(), c.x);
    EXPECT_FLOAT_EQ(second->args["y"].get<float>(), c.y + 80) << "level 21's second hand stands higher";
    ASSERT_TRUE(h.host->called("hostSetCanmove(false)"));
    EXPECT_FALSE(h.host->called("hostSetCanSwap(true)"));
    EXPECT_FALSE(top.canMove);
    // The wait of 1.5 s is 90 ticks. After 80 it must still be running, and the 20 that follow
    // take it to 100, past the end.
    h.run(80);
    EXPECT_FALSE(h.host->called("hostSetCanSwap(true)")) << "aiming comes back only after 1.5 s";
    h.run(20);
    EXPECT_TRUE(top.canMove);
    // callsOf() picks out the calls of one name, so comparing with a one-entry list also proves
    // that the call was made just once.
    EXPECT_EQ(h.host->callsOf("hostSetCanSwap"), strings{"hostSetCanSwap(true)"});
    EXPECT_EQ(h.host->callsOf("hostSetSoundEnable"), strings{"hostSetSoundEnable(true)"});
}

// Each step of the chain has to guard itself, because a popup's close, the offer's update and the
// host's answers may each arrive again after the chain has moved on. Without such guards a repeat
// would open later popups twice or start play twice.
TEST(hudStartChain, RunsOnceWhateverCallbacksComeTwice) {
    hud h;
    // Every chain popup answers at once and twice: its close runs again, and the offer's
    // refresh runs three times.
    for (const char* name : hudtest::CHAIN_POPUPS) {
        h.popups().answer(name, [&h](popupRequest& r) -> std::shared_ptr<eng::Node> {
            // The same slots are queued for two successive ticks, so the second close arrives when
            // the first has already carried the chain onward.
            h.pending.push_back({h.frame + 5, r.slots});
            h.pending.push_back({h.frame + 6, r.slots});
            if (r.slots.update) {
                r.slots.update();
                r.slots.update();
                r.slots.update();
            }
            return nullptr;
        });
    }
    h.story(4, 4, {{"星神：再讲一句。", 0}});
    mainTopLayer& top = h.start(4, true);
    top.skillEnable = {false, true, false};
    top.showStory2();
    top.showStory2();  // a second start from the host changes nothing
    h.run(120);
    // run() has already answered the host's hand-overs once by this point, so these two direct
    // calls are the repeats.
    top.showAddStep();
    top.angelBubbleFirstEnd();  // the host's answer twice: story 4 is told once
    h.run(300);
    EXPECT_EQ(h.opened(), (strings{"goalInfoLayer", "talkLayer", "giftCommonLayer"}));
    EXPECT_EQ(h.host->calls, join({OPENING, {"hostCallangelBubble()"}, PLAY}));
}

// Level 3 is the control, where no slide appears. The level is started as a replay, so the slide
// does not depend on a first win. It outlasts the 600 ticks in which the rest of the chain
// finishes, and only touchEnd() takes it away.
TEST(hudStartChain, TheLevelOneSlideStaysUntilTheFirstSlide) {
    for (int level : {1, 3}) {
        SCOPED_TRACE(level);
        hud h;
        h.answerPopups();
        mainTopLayer& top = h.start(level, false);
        top.showStory2();
        h.run(600);
        EXPECT_EQ(top.guideLevel1, level == 1);
        eng::Node* slide = top.guideLayer.get();
        EXPECT_EQ(slide != nullptr, level == 1);
        top.touchEnd();
        h.run(1);
        EXPECT_FALSE(top.guideLevel1);
        EXPECT_EQ(top.guideLayer.get(), nullptr);
        top.touchEnd();  // a second report changes nothing
    }
}

// A story line may name an item. When that item has a button on the bar, the talk's own background
// is hidden and a marker is held in guideLayer; for 10005 and for 0 the background stays visible
// and there is no marker.
TEST(hudStartChain, TheStoryAfterTheBoostersMarksOnlyAnItemWithAButton) {
    struct markCase {
        long long propId;
        bool marked;
    };
    for (const markCase m : {markCase{10003, true}, markCase{10005, false}, markCase{0, false}}) {
        SCOPED_TRACE(m.propId);
        hud h;
        // The goal notice and the offer are answered; the story itself is the real popup.
        for (const char* name : {"goalInfoLayer", "giftCommonLayer", "startGiftLayer"}) {
            // answerPopups() is not used here, since it would answer talkLayer as well and the
            // test needs the real one on the screen.
            h.popups().answer(name, [&h](popupRequest& r) -> std::shared_ptr<eng::Node> {
                h.pending.push_back({h.frame + 2, r.slots});
                return nullptr;
            });
        }
        h.story(8, 4, {{"星神：看这里！", m.propId}});
        mainTopLayer& top = h.start(8, true);
        // The marker needs the bar's item buttons. The bar is loaded only when construction has
        // not already done so, which avoids a second copy.
        if (!top.uiBar.find("skill3_lock")) top.addChild(top.uiBar.load("ui_bar"), 10);  // the bar, as built
        top.showStory2();
        h.run(120);
        // The talk is found by its type among the HUD's direct children. The pointer is only
        // borrowed, so it is not used after the tap below lets the story close.
        talkLayer* talk = nullptr;
        for (auto& child : top.getChildren())
            if (auto* t = dynamic_cast<talkLayer*>(child.get())) talk = t;
        ASSERT_NE(talk, nullptr) << "the story is up";
        ASSERT_NE(talk->bg, nullptr);
        EXPECT_EQ(talk->bg->isVisible(), !m.marked);
        EXPECT_EQ(top.guideLayer.get() != nullptr, m.marked);
        // A tap on the story goes on, and the marker goes with it.
        h.t.touch(eng::TouchPhase::Began, 320, 300);
        h.t.touch(eng::TouchPhase::Ended, 320, 300);
        h.run(120);
        EXPECT_EQ(top.guideLayer.get(), nullptr);
        EXPECT_TRUE(h.host->called("hostSetSoundEnable(true)"));
    }
}

// The loss-streak offer with the real offer, tapped as a player would: closed without buying,
// the later pack follows; bought, the chain goes straight on to play.
TEST(hudStartChain, TheLossStreakOfferIsFollowedByTheLaterPackOnlyWhenNotBought) {
    for (bool buy : {false, true}) {
        SCOPED_TRACE(buy ? "bought" : "closed unbought");
        hud h;
        // The review switch is off, because the chain makes no offer on level 2 when it is on.
        h.store().appRevew = 0;
        h.store().userInfo.diamond = buy ? 1000 : 0;
        // A loss streak that asks for the offer.
        h.store().showLoseRecord.leftShowCount = 100;
        h.store().showLoseRecord.showCount = 0;
        h.store().showLoseRecord.loseCount = 2;
        mainTopLayer& top = h.start(3, false);
        // Enters the chain at the offer, past the story and the goal. That is why the trace at the
        // end is PLAY alone, with no OPENING before it.
        top.showTimeGiftLayer();
        h.run(20);
        ASSERT_EQ(h.popups().count("giftCommonLayer"), 1);
        EXPECT_EQ(h.popups().last("giftCommonLayer")->args["packId"], 20014);
        EXPECT_EQ(h.popups().last("giftCommonLayer")->z, zOrder::STORY_DIALOG);
        ASSERT_TRUE(h.t.tap(buy ? "but_start" : "but_sys_close"));
        h.run(300);
        // Pack 20014 closed unbought is followed by pack 20016, and the host must hear nothing
        // until that one is closed too. When 20014 is bought, the 300 ticks above are enough for
        // the chain to reach play.
        if (!buy) {
            ASSERT_EQ(h.popups().count("giftCommonLayer"), 2) << "the later pack follows";
            EXPECT_EQ(h.popups().last("giftCommonLayer")->args["packId"], 20016);
            EXPECT_EQ(h.popups().last("giftCommonLayer")->z, zOrder::STORY_DIALOG);
            EXPECT_TRUE(h.host->calls.empty()) << "play waits for the second offer";
            ASSERT_TRUE(h.t.tap("but_sys_close"));
            h.run(60);
        }
        EXPECT_EQ(h.popups().count("giftCommonLayer"), buy ? 1 : 2);
        EXPECT_EQ(h.t.find("but_sys_close"), nullptr) << "no offer left open";
        EXPECT_EQ(h.host->calls, PLAY);
        EXPECT_TRUE(top.canMove);
    }
}
