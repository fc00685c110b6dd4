/*
 * Exercises the recording backend through its call log, the sound-name fallback through a made-up
 * resolver, and the SDL backend on a driver that needs no sound card. The recording and name
 * checks work without real sound files. The SDL tests choose their driver through an environment
 * variable, which has to be set before createAudioEngine runs and is removed right after it, so
 * that later tests do not inherit it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/audio/AudioEngine.h"
#include "engine/render/ResourceLookup.h"
#include "engine/render/RenderTestFolders.h"

namespace {

using eng::NullAudioEngine;

TEST(NullAudio, RecordsPlaysAndHandsOutDistinctHandles) {
    NullAudioEngine audio;
    audio.preloadEffect("fant1.mp3");
    const auto a = audio.playEffect("dianj.mp3");
    const auto b = audio.playEffect("feit2.mp3", true);
    EXPECT_NE(a, 0);
    EXPECT_NE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(audio.count("preloadEffect", "fant1.mp3"), 1);
    EXPECT_EQ(audio.count("playEffect"), 2);
    EXPECT_EQ(audio.count("playEffect", "feit2.mp3"), 1);
    // Stops the test on a wrong size, because the next checks index entry 2. The log holds the
    // preload, the one-shot and the loop, in that order.
    ASSERT_EQ(audio.calls().size(), 3u);
    EXPECT_TRUE(audio.calls()[2].loop);
    EXPECT_EQ(audio.calls()[2].handle, b);
    EXPECT_EQ(audio.loopingEffects(), std::vector<eng::EffectHandle>{b});

    audio.stopEffect(b);
    EXPECT_TRUE(audio.loopingEffects().empty());
    audio.stopEffect(b);  // stopping twice is harmless
    // Zero is what a failed play returns, so callers may pass it on. It is still logged, which
    // makes three stops.
    audio.stopEffect(0);
    EXPECT_EQ(audio.count("stopEffect"), 3);
}

TEST(NullAudio, MusicPlaysUntilStoppedAndOneShotsCanFinish) {
    NullAudioEngine audio;
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.playMusic("game_dx.mp3", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_EQ(audio.music(), "game_dx.mp3");
    audio.finishMusic();  // a looping piece never ends by itself
    EXPECT_TRUE(audio.isMusicPlaying());

    audio.playMusic("shenl.mp3", false);
    EXPECT_TRUE(audio.isMusicPlaying());
    // This piece was started without the loop flag, so finishing it ends playback, while its name
    // stays readable.
    audio.finishMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(audio.music(), "shenl.mp3");

    audio.playMusic("game_xg.mp3", true);
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(audio.count("playMusic"), 3);
}

TEST(SoundNames, FallBackToTheWavOfTheSameStem) {
    // The transparent std::less<> lets contains() take the string_view directly.
    const std::set<std::string, std::less<>> files = {"faq.wav", "music/loop.ogg", "plain.wav"};
    const eng::SoundResolver resolver = [&](std::string_view name) -> std::optional<std::string> {
        if (files.contains(name)) return "/snd/" + std::string(name);
        return std::nullopt;
    };
    const struct {
        const char* asked;
        const char* found;  // null: nothing
    } cases[] = {
        {"faq.mp3", "/snd/faq.wav"},
        {"faq.wav", "/snd/faq.wav"},
        {"music/loop.ogg", "/snd/music/loop.ogg"},
        {"plain", "/snd/plain.wav"},
        {"missing.mp3", nullptr},
        {"missing.wav", nullptr},
        {"", nullptr},
    };
    // For "faq.mp3" the resolver misses the asked name, then finds "faq.wav". The empty name must
    // give nothing.
    for (const auto& c : cases) {
        const auto got = eng::resolveSound(resolver, c.asked);
        if (c.found) {
            ASSERT_TRUE(got.has_value()) << c.asked;
            EXPECT_EQ(*got, c.found) << c.asked;
        } else {
            EXPECT_FALSE(got.has_value()) << c.asked;
        }
    }
}

// The SDL_mixer backend on SDL's silent "dummy" driver: the real loading and channel code runs.
TEST(SdlAudio, PlaysGeneratedCuesOnTheDummyDevice) {
    eng::FileUtils files;
    useGameFolders(files);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto audio = eng::createAudioEngine(eng::resolverFor(files));
    ::unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(audio);
    // A silent fall back to the recording backend would leave the real loading code untested, so
    // it ends the test here.
    ASSERT_EQ(dynamic_cast<NullAudioEngine*>(audio.get()), nullptr) << "the dummy driver should open";

    const auto pop = audio->playEffect("pop.wav");
    EXPECT_NE(pop, 0);
    const auto loop = audio->playEffect("feit2.mp3", true);  // the ".mp3" name finds the WAV
    EXPECT_NE(loop, 0);
    EXPECT_NE(loop, pop);
    audio->stopEffect(loop);
    audio->stopEffect(loop);
    EXPECT_EQ(audio->playEffect("no_such_cue.mp3"), 0);

    audio->playMusic("game_dx.mp3", true);
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->stopMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
    // The music was stopped just before, so a failed start must leave nothing playing.
    audio->playMusic("no_such_music.mp3", true);
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->stopAllEffects();
}

TEST(SdlAudio, WithoutADeviceTheGameGetsTheNullBackend) {
    ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    auto audio = eng::createAudioEngine(eng::findResource);
    ::unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(audio);
    EXPECT_NE(dynamic_cast<NullAudioEngine*>(audio.get()), nullptr);
    EXPECT_NE(audio->playEffect("pop.wav"), 0);  // calls keep working
}

}  // namespace
