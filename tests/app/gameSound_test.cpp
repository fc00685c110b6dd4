/*
 * Runs the sound service against an audio engine that only records its calls, so tests can tell
 * which file was asked for, whether it loops and what was stopped. The service is given its music
 * switch, sound switch and random source as functions, and tests steer it through the variables
 * behind them. A table of cues drives both the switch test and the final check that the files
 * exist. Other tests follow state kept between calls: the current music, the handle of the fever
 * loop, and the window that holds back repeated star sounds, which runs down only through
 * update().
 */
#include <gtest/gtest.h>

#include "app/gameSound.h"
#include "engine/audio/AudioEngine.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

// What the service asked of the recording audio engine, by kind of call.
struct played {
    std::string file;
    bool loop;
    eng::EffectHandle handle;
};

// Picks the calls of one kind and keeps their order, which the tests on switching pieces and
// preloading rely on.
std::vector<played> callsOf(const eng::NullAudioEngine& audio, std::string_view op) {
    std::vector<played> out;
    for (const auto& c : audio.calls()) {
        if (c.op == op) out.push_back({c.name, c.loop, c.handle});
    }
    return out;
}

std::vector<std::string> filesOf(const eng::NullAudioEngine& audio, std::string_view op) {
    std::vector<std::string> out;
    for (const auto& c : callsOf(audio, op)) out.push_back(c.file);
    return out;
}

// The switches are read through lambdas, so flipping music or sound in the middle of a test
// affects the next call. sounds stands last because it is built on out and captures the fields
// above it. nextRandom decides which file a cue with two files plays: 1 the first, 2 the second.
struct soundFixture : testing::Test {
    eng::NullAudioEngine out;
    bool music = true;
    bool sound = true;
    int nextRandom = 1;
    gameSound sounds{out, [this] { return music; }, [this] { return sound; },
                     [this](int) { return nextRandom; }};
};

using cue = void (gameSound::*)();

struct cueCase {
    const char* name;
    cue play;
    const char* file;  // nullptr: the cue is silent
    // Tells which switch rules the cue. The win and lose jingles go out as music although they
    // play once, so the sound switch does not silence them.
    bool isMusic;
    bool loops;
};

// Where a cue has two files, the one listed is that for pick 1; any test using this table must
// therefore feed the service a 1 or expect the other name.
const cueCase CUES[] = {
    {"playMenuBgm", &gameSound::playMenuBgm, "game_xg.mp3", true, true},
    {"playNormalBgm", &gameSound::playNormalBgm, "game_dx.mp3", true, true},
    {"playBossBgm", &gameSound::playBossBgm, "game_boss.mp3", true, true},
    {"playWin", &gameSound::playWin, "shenl.mp3", true, false},
    {"playLose", &gameSound::playLose, "shib.mp3", true, false},
    {"play1Hit", &gameSound::play1Hit, "good.mp3", false, false},
    {"play3Hit", &gameSound::play3Hit, "wonderful.mp3", false, false},
    {"play6Hit", &gameSound::play6Hit, "perfect.mp3", false, false},
    {"playHitStar", &gameSound::playHitStar, "fant1.mp3", false, false},
    {"playhitSpring", &gameSound::playhitSpring, nullptr, false, false},
    {"playInSpring", &gameSound::playInSpring, "rus2.mp3", false, false},
    {"play5Step", &gameSound::play5Step, "shenq5.mp3", false, false},
    {"playHitWall", &gameSound::playHitWall, "zhuangq1.mp3", false, false},
    {"playShoot", &gameSound::playShoot, "faq.mp3", false, false},
    {"playChange", &gameSound::playChange, "huanq.mp3", false, false},
    {"playClean", &gameSound::playClean, "xiaoc.mp3", false, false},
    {"playNoClean", &gameSound::playNoClean, "bupp.mp3", false, false},
    {"playStarOut", &gameSound::playStarOut, "xingxs.mp3", false, false},
    {"playStarIn", &gameSound::playStarIn, "xingcx.mp3", false, false},
    {"playFly", &gameSound::playFly, "moj.mp3", false, false},
    {"playWheel", &gameSound::playWheel, "xuanz.mp3", false, false},
    {"playSaveAnimal", &gameSound::playSaveAnimal, "zhenj.mp3", false, false},
    {"playFever", &gameSound::playFever, "feit1.mp3", false, false},
    {"playStillFever", &gameSound::playStillFever, "feit2.mp3", false, true},
    {"playEat", &gameSound::playEat, "jux1.mp3", false, false},
    {"playDead14", &gameSound::playDead14, "jux2.mp3", false, false},
    {"playDead11", &gameSound::playDead11, "shuip.mp3", false, false},
    {"playBomb", &gameSound::playBomb, "jingn.mp3", false, false},
    {"playLighting", &gameSound::playLighting, "shes.mp3", false, false},
    {"playAdd", &gameSound::playAdd, "shuangz.mp3", false, false},
    {"playRainbow", &gameSound::playRainbow, "caisfs.mp3", false, false},
    {"playBossLaugh", &gameSound::playBossLaugh, "bossjx.mp3", false, false},
    {"playBossChange", &gameSound::playBossChange, "bossdbs.mp3", false, false},
    {"playBossDeath", &gameSound::playBossDeath, "bosspd.mp3", false, false},
    {"playBossBreathe", &gameSound::playBossBreathe, "bosscq.mp3", false, false},
    {"playGetStar1", &gameSound::playGetStar1, "xing1.mp3", false, false},
    {"playGetStar2", &gameSound::playGetStar2, "xing2.mp3", false, false},
    {"playGetStar3", &gameSound::playGetStar3, "xing3.mp3", false, false},
    {"playOpenMenu", &gameSound::playOpenMenu, "kaijm.mp3", false, false},
    {"playCloseMenu", &gameSound::playCloseMenu, "guanjm.mp3", false, false},
    {"playTouch", &gameSound::playTouch, "dianj.mp3", false, false},
};

TEST_F(soundFixture, EveryCueIsGatedByItsOwnSwitch) {
    for (const auto& c : CUES) {
        for (bool musicOn : {false, true}) {
            for (bool soundOn : {false, true}) {
                SCOPED_TRACE(testing::Message() << c.name << " music " << musicOn << " sound " << soundOn);
                // A new engine and service for each combination, since a remembered piece of music
                // or a running fever loop would keep a later cue from playing.
                eng::NullAudioEngine fresh;
                bool m = musicOn, s = soundOn;
                gameSound g(fresh, [&] { return m; }, [&] { return s; }, [](int) { return 1; });
                (g.*c.play)();
                const bool heard = c.file && (c.isMusic ? musicOn : soundOn);
                const auto music = callsOf(fresh, "playMusic");
                const auto effects = callsOf(fresh, "playEffect");
                if (c.isMusic) {
                    EXPECT_TRUE(effects.empty());
                    ASSERT_EQ(music.size(), heard ? 1u : 0u);
                    if (heard) {
                        EXPECT_EQ(music[0].file, c.file);
                        EXPECT_EQ(music[0].loop, c.loops);
                        EXPECT_EQ(g.curMusic(), c.file);
                    } else {
                        // A muted cue must not be remembered as current, or it would look as if it
                        // were already playing.
                        EXPECT_FALSE(g.curMusic().has_value());
                    }
                } else {
                    EXPECT_TRUE(music.empty());
                    ASSERT_EQ(effects.size(), heard ? 1u : 0u);
                    if (heard) {
                        EXPECT_EQ(effects[0].file, c.file);
                        EXPECT_EQ(effects[0].loop, c.loops);
                    }
                }
            }
        }
    }
}

TEST_F(soundFixture, TwoFileCuesPickEitherFileEvenly) {
    nextRandom = 2;
    sounds.playHitWall();
    sounds.playHitStar();
    EXPECT_EQ(filesOf(out, "playEffect"), (std::vector<std::string>{"zhuangq2.mp3", "fant2.mp3"}));
}

TEST_F(soundFixture, MusicIsNotRestartedAndSwitchesPieces) {
    sounds.playNormalBgm();
    // Asking again for the piece that is playing does nothing: no second playMusic and no
    // stopMusic. Only a different piece stops the old one, once, before starting.
    sounds.playNormalBgm();
    EXPECT_EQ(filesOf(out, "playMusic"), std::vector<std::string>{"game_dx.mp3"});
    EXPECT_EQ(out.count("stopMusic"), 0);
    sounds.playBossBgm();
    EXPECT_EQ(filesOf(out, "playMusic"), (std::vector<std::string>{"game_dx.mp3", "game_boss.mp3"}));
    EXPECT_EQ(out.count("stopMusic"), 1);
    EXPECT_EQ(sounds.curMusic(), "game_boss.mp3");
}

TEST_F(soundFixture, WinJingleAgainOnceTheFirstHasEnded) {
    sounds.playWin();
    sounds.playWin();  // still playing: not restarted
    EXPECT_EQ(out.count("playMusic"), 1);
    // The remembered name is still the win jingle at this point, so the name alone cannot decide;
    // the service also has to notice that the music has ended.
    out.finishMusic();  // the one-shot ended
    sounds.playWin();
    EXPECT_EQ(out.count("playMusic"), 2);
}

TEST_F(soundFixture, MutedMusicKeepsTheLastPiece) {
    sounds.playMenuBgm();
    music = false;
    sounds.stopBackgroundMusic();
    // A muted request leaves curMusic at the menu piece, although the music has been stopped, so
    // the name says what was last started and not what can be heard.
    sounds.playWin();
    EXPECT_EQ(out.count("playMusic"), 1);
    EXPECT_EQ(sounds.curMusic(), "game_xg.mp3");
    EXPECT_EQ(out.count("stopMusic"), 1);  // stopping works whatever the switch
}

TEST_F(soundFixture, FeverLoopHandle) {
    sound = false;
    // With sound off no loop starts, so there is no handle, and the stop that follows must not
    // reach the engine.
    sounds.playStillFever();
    EXPECT_FALSE(sounds.feit2().has_value());
    sounds.stopFeit2();
    EXPECT_EQ(out.count("stopEffect"), 0);

    sound = true;
    sounds.playStillFever();
    sounds.playStillFever();  // one loop per fever, never an unstoppable second one
    EXPECT_EQ(out.count("playEffect"), 1);
    ASSERT_TRUE(sounds.feit2().has_value());
    // The handle kept by the service must be that of the loop really running, as it is the only
    // means of ending it.
    EXPECT_EQ(out.loopingEffects(), std::vector<eng::EffectHandle>{*sounds.feit2()});
    sounds.stopFeit2();
    EXPECT_TRUE(out.loopingEffects().empty());
    EXPECT_FALSE(sounds.feit2().has_value());
    // The first stop cleared the handle, so this one has nothing to end and the count stays at 1.
    sounds.stopFeit2();
    EXPECT_EQ(out.count("stopEffect"), 1);
}

TEST_F(soundFixture, MutingEffectsEndsTheFeverLoopOnTheNextFrame) {
    sounds.playStillFever();
    sound = false;
    // Switching sound off does not itself reach a loop already running; the per-frame update reads
    // the switch, ends the loop and clears the handle.
    sounds.update(1.0 / 60);
    EXPECT_TRUE(out.loopingEffects().empty());
    EXPECT_FALSE(sounds.feit2().has_value());
}

TEST_F(soundFixture, PreloadsTheSixQuickEffects) {
    sounds.preloadSound();
    EXPECT_EQ(filesOf(out, "preloadEffect"), (std::vector<std::string>{"fant1.mp3", "fant2.mp3", "rus1.mp3", "rus2.mp3",
                                                        "tongb1.mp3", "tongb2.mp3"}));
}

// Star limiter: hits at given frames of 1/60 s; which of them sound.
struct limiterCase {
    const char* name;
    // Frame numbers must not decrease, as the test only steps forward; heard holds one answer for
    // each hit in the same position.
    std::vector<int> hitFrames;
    std::vector<bool> heard;
};

// With frames of 1/60 s the first window of 0.02 s is still open after one update and below zero
// after two, and the third update lifts the block, so a hit at frame 3 sounds. From there the
// window is 0.3 s, or 18 frames: frame 9 is 6 frames later and silent, frame 24 is 21 frames later
// and heard.
TEST_F(soundFixture, StarLimiterWindows) {
    const limiterCase cases[] = {
        {"two hits in one frame", {0, 0}, {true, false}},
        // The first window is 0.02 s plus one frame; every later one 0.3 s plus one frame.
        {"second hit after the first window", {0, 3}, {true, true}},
        {"hit 0.1 s after a later sounded hit", {0, 3, 9}, {true, true, false}},
        {"hit 0.35 s after a later sounded hit", {0, 3, 24}, {true, true, true}},
        {"hit just inside the first window", {0, 1}, {true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::NullAudioEngine fresh;
        gameSound g(fresh, [] { return true; }, [] { return true; }, [](int) { return 1; });
        std::vector<bool> heard;
        int frame = 0;
        for (int hit : c.hitFrames) {
            // All updates up to the hit's frame run first. Two hits on the same frame have no
            // update between them, which is why the second is blocked.
            for (; frame < hit; ++frame) g.update(1.0 / 60);
            const int before = fresh.count("playEffect");
            g.playHitStar();
            // A blocked hit leaves no trace in the service's answer, so it is recognised by the
            // unchanged count of effects.
            heard.push_back(fresh.count("playEffect") > before);
        }
        EXPECT_EQ(heard, c.heard);
    }
}

TEST_F(soundFixture, StarWindowOnlyCountsDownWhileBlocking) {
    // With no star sounded nothing is blocking, so even 100 frames leave the window at its full
    // 0.02 s.
    for (int i = 0; i < 100; ++i) sounds.update(1.0 / 60);
    EXPECT_DOUBLE_EQ(sounds.starDelay(), 0.02);
    sounds.playHitStar();
    EXPECT_EQ(sounds.starSound(), 1);
    // The window goes from 0.02 to 0.005 and then to -0.01, yet the block holds: the update that
    // passes zero does not lift it, the one after does.
    sounds.update(0.015);
    sounds.update(0.015);  // 0.02 - 0.03 < 0
    EXPECT_EQ(sounds.starSound(), 1);
    sounds.update(0.015);  // the next frame ends the block and sets the next window
    EXPECT_EQ(sounds.starSound(), 0);
    EXPECT_DOUBLE_EQ(sounds.starDelay(), 0.3);
}

// Every file any cue asks for exists among the generated sounds as a WAV of the same stem,
// with something audible in it: music pieces of some seconds, effects short.
TEST(SoundFiles, EveryCueHasAGeneratedSound) {
    std::set<std::string> music, effects;
    // Both picks are needed to reach both files of the cues that have two.
    for (int pick : {1, 2}) {
        eng::NullAudioEngine audio;
        gameSound g(audio, [] { return true; }, [] { return true; }, [pick](int) { return pick; });
        g.preloadSound();
        for (const auto& c : CUES) {
            (g.*c.play)();
            // Ends the piece after each cue so that nothing is still playing when the next one
            // starts.
            audio.finishMusic();
        }
        for (const auto& call : audio.calls()) {
            if (call.op == "playMusic") music.insert(call.name);
            // Preloaded names count too, because some files, such as rus1.mp3 and the tongb pair,
            // are not played by any cue in the table.
            if (call.op == "playEffect" || call.op == "preloadEffect") effects.insert(call.name);
        }
    }
    EXPECT_EQ(music.size(), 5u);
    // The table names 35 effects for pick 1; pick 2 adds zhuangq2 and fant2, and preloading alone
    // adds rus1, tongb1 and tongb2, which makes 40.
    EXPECT_EQ(effects.size(), 40u);

    const std::filesystem::path folder = std::filesystem::path(GAME_GEN_RES_DIR) / "sound";
    // A failed ASSERT inside returns from this lambda only, so one bad file does not keep the rest
    // from being checked.
    auto check = [&](const std::string& name, double minSeconds, double maxSeconds) {
        SCOPED_TRACE(name);
        // Cues ask for .mp3 names while the generated files are .wav, so only the stem is
        // compared: fant1.mp3 is looked up as fant1.wav.
        const auto file = folder / (std::filesystem::path(name).stem().string() + ".wav");
        std::ifstream in(file, std::ios::binary);
        ASSERT_TRUE(in) << file;
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Must come before the subtraction below: sizes are unsigned, and a file shorter than its
        // header would give a huge sample count and reads past the end.
        ASSERT_GT(bytes.size(), 44u);
        ASSERT_EQ(std::string(bytes.data(), 4), "RIFF");
        // 16-bit mono PCM at 44.1 kHz after a 44-byte header.
        const std::size_t samples = (bytes.size() - 44) / 2;
        const double seconds = static_cast<double>(samples) / 44100.0;
        EXPECT_GE(seconds, minSeconds);
        EXPECT_LE(seconds, maxSeconds);
        int loudest = 0;
        for (std::size_t i = 0; i < samples; ++i) {
            // The cast to unsigned comes first because a plain char may be negative, and its sign
            // bits would then spill into the high byte when the two are joined.
            const auto lo = static_cast<std::uint8_t>(bytes[44 + 2 * i]);
            const auto hi = static_cast<std::uint8_t>(bytes[45 + 2 * i]);
            // Low byte first: 0x18 and 0xFC join to 0xFC18, or 64536, which as a signed 16-bit
            // value is -1000.
            const int v = static_cast<std::int16_t>(lo | (hi << 8));
            // v is an int, so even the lowest sample, -32768, can be negated without overflow.
            loudest = std::max(loudest, v < 0 ? -v : v);
        }
        EXPECT_GT(loudest, 3000);
    };
    for (const auto& name : music) {
        const bool jingle = name == "shenl.mp3" || name == "shib.mp3";
        // The two jingles are played once and may be short; background pieces loop and need at
        // least 4 s.
        check(name, jingle ? 0.5 : 4.0, jingle ? 5.0 : 60.0);
    }
    // feit2 is the effect that loops, so it is allowed up to 10 s where the others must end within
    // 3.
    for (const auto& name : effects) check(name, 0.03, name == "feit2.mp3" ? 10.0 : 3.0);
}

}  // namespace
