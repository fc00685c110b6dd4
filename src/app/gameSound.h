#pragma once
#include "engine/audio/AudioEngine.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

/// The game's sound service. Every game event has its own cue with a fixed sound file, so
/// callers never name files. Music plays only while the player's `music` switch is on and
/// effects only while the `sound` switch is on; both are read at every call, never kept.
/// One per application, owned by `MyApp`; the level scene runs `update` every frame.
class gameSound {
public:
    /// `musicOn` and `soundOn` read the player record's switches; `random(k)` answers a whole
    /// number from 1 to k.
    gameSound(eng::AudioEngine& audio, std::function<bool()> musicOn, std::function<bool()> soundOn,
              std::function<int(int)> random);

    // Music.
    /// Plays `file` on the music channel unless the same file already plays; another piece is
    /// stopped first. Nothing while the music switch is off.
    void PlayMusic(const std::string& file, bool loop = true);
    /// Stops the music whatever the switch.
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();

    // Effects.
    /// Plays `file` once while the sound switch is on.
    void playSound(const std::string& file);
    /// Plays `file` looping while the sound switch is on and answers its handle.
    std::optional<eng::EffectHandle> playSoundRepet(const std::string& file);
    /// Loads the effects that must start without delay.
    void preloadSound();
    /// Advances the star-peg limiter by `dt` seconds; run once per frame by the level scene.
    void update(double dt);

    // Cues.
    void playMenuBgm();
    void playNormalBgm();
    void playBossBgm();
    void playWin();
    void playLose();
    void play1Hit();
    void play3Hit();
    void play6Hit();
    /// A falling bubble touches a star peg: one of two chimes, at most one per window.
    void playHitStar();
    /// A falling bubble touches a spring: silent on purpose.
    void playhitSpring();
    void playInSpring();
    void play5Step();
    void playHitWall();
    void playShoot();
    void playChange();
    void playClean();
    void playNoClean();
    void playStarOut();
    void playStarIn();
    void playFly();
    void playWheel();
    void playSaveAnimal();
    void playFever();
    /// Starts the fever loop and keeps its handle; does nothing while a loop already runs.
    void playStillFever();
    /// Stops the fever loop, if one runs.
    void stopFeit2();
    void playEat();
    void playDead14();
    void playDead11();
    void playBomb();
    void playLighting();
    void playAdd();
    void playRainbow();
    void playBossLaugh();
    void playBossChange();
    void playBossDeath();
    void playBossBreathe();
    void playGetStar1();
    void playGetStar2();
    void playGetStar3();
    void playOpenMenu();
    void playCloseMenu();
    void playTouch();

    /// File of the music last started by `PlayMusic`, if any.
    const std::optional<std::string>& curMusic() const { return m_curMusic; }
    /// Star cues still blocking the next one.
    int starSound() const { return m_starSound; }
    /// Seconds left in the current blocking window.
    double starDelay() const { return m_starDelay; }
    /// Handle of the running fever loop, if any.
    std::optional<eng::EffectHandle> feit2() const { return m_feit2; }

private:
    const std::string& pick(const std::string& a, const std::string& b);

    eng::AudioEngine& m_audio;
    std::function<bool()> m_musicOn;
    std::function<bool()> m_soundOn;
    std::function<int(int)> m_random;
    std::optional<std::string> m_curMusic;
    int m_starSound = 0;
    double m_starDelay = 0.02;
    std::optional<eng::EffectHandle> m_feit2;
};
