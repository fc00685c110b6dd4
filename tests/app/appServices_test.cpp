// The sound service and the host bridge as the application wires them: the cues read the live
// player record, and what the host answers (or does not) at start-up.
#include <gtest/gtest.h>

#include "support/GameTestApp.h"

namespace {

using test::GameTestApp;
using test::GameTestOptions;

TEST(AppServices, CuesFollowTheLiveRecordSwitches) {
    GameTestApp t;
    ASSERT_TRUE(t.booted());
    gameSound& sounds = t.app().gameSound();
    struct switchCase {
        bool music, sound;
    };
    for (auto c : {switchCase{true, true}, switchCase{true, false}, switchCase{false, true},
                   switchCase{false, false}}) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << " sound " << c.sound);
        sounds.stopBackgroundMusic();
        t.audio().clearCalls();
        // The settings popup changes the record's fields directly; the service never caches them.
        t.store().userInfo.music = c.music;
        t.store().userInfo.sound = c.sound;
        sounds.playBossBgm();
        sounds.playTouch();
        sounds.playStillFever();
        EXPECT_EQ(t.audio().count("playMusic", "game_boss.mp3"), c.music ? 1 : 0);
        EXPECT_EQ(t.audio().count("playEffect", "dianj.mp3"), c.sound ? 1 : 0);
        EXPECT_EQ(sounds.feit2().has_value(), c.sound);
        sounds.stopFeit2();
        EXPECT_TRUE(t.audio().loopingEffects().empty());
    }
}

TEST(AppServices, DesktopHostAnswersNothingSoTheDefaultsStand) {
    GameTestApp t;
    ASSERT_TRUE(t.booted());
    const userData& store = t.store();
    EXPECT_FALSE(store.plantForm.has_value() && !store.plantForm->empty());
    EXPECT_EQ(store.appRevew, 0);
    EXPECT_FALSE(store.isShowShareBtn.has_value());
    EXPECT_TRUE(store.userInfo.music);
    EXPECT_TRUE(store.userInfo.sound);
    // Start-up asked all of it, and nothing reached a host.
    for (const char* op : {"getPlantform", "getChannelId", "getIsReview", "getShowShareBtn", "recordUserAccount"}) {
        EXPECT_GE(t.app().host().countCalls(op), 1) << op;
    }
    EXPECT_TRUE(t.app().host().hostCalls().empty());
}

TEST(AppServices, ReviewBuildStartsWithSoundAndMusicOff) {
    for (hostPlatform platform : {hostPlatform::android, hostPlatform::ios}) {
        SCOPED_TRACE(std::string(hostPlatformName(platform)));
        GameTestOptions o;
        o.platform = platform;
        o.prepareHost = [](hostBridge& host) {
            host.setAnswer("getIsReview", {true, 1});
            host.setAnswer("getShowShareBtn", {true, 1});
        };
        GameTestApp t(o);
        ASSERT_TRUE(t.booted());
        EXPECT_FALSE(t.store().userInfo.music);
        EXPECT_FALSE(t.store().userInfo.sound);
        ASSERT_TRUE(t.store().isShowShareBtn.has_value());
        EXPECT_EQ(*t.store().isShowShareBtn, 1);
        t.stepFrames(30);  // into the hub, which would start its music
        t.audio().clearCalls();
        t.app().gameSound().playMenuBgm();
        t.app().gameSound().playOpenMenu();
        EXPECT_EQ(t.audio().count("playMusic"), 0);
        EXPECT_EQ(t.audio().count("playEffect"), 0);
        // The analytics records reach that host under their own names.
        t.app().umengTool().recordCustomId("clickedSettingBtn", customEventLabel("clickedSettingBtn"));
        ASSERT_FALSE(t.app().host().hostCalls().empty());
        EXPECT_EQ(t.app().host().hostCalls().back().method, "recordCustomId");
        EXPECT_EQ(t.app().host().hostCalls().back().platform, platform);
    }
}

}  // namespace
