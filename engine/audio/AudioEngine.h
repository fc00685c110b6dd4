#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// Turns a bare sound name into a file path, or nothing when no search folder holds it.
using SoundResolver = std::function<std::optional<std::string>(std::string_view name)>;

/// Names a playing effect; 0 is never a valid handle.
using EffectHandle = int;

/// Audio: one music channel and any number of effects.
///
/// Owned by the application; every call comes from the main thread. Sound names are bare names
/// looked up through the resolver; a name that is not found (after trying the same stem as
/// ".wav") plays nothing and is logged once. No call ever fails loudly: a game with no audio
/// device runs on the null backend.
class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    /// Starts `name` on the music channel, replacing what plays there.
    virtual void playMusic(std::string_view name, bool loop) = 0;
    /// Stops the music; its data stays loaded for a quick restart.
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    /// True while music plays or is paused; false once a one-shot piece has ended.
    virtual bool isMusicPlaying() const = 0;

    /// Loads an effect ahead of its first play.
    virtual void preloadEffect(std::string_view name) = 0;
    /// Plays an effect once or looping; returns its handle, or 0 when nothing could play.
    virtual EffectHandle playEffect(std::string_view name, bool loop = false) = 0;
    /// Stops one effect; a handle that has finished or never existed is ignored.
    virtual void stopEffect(EffectHandle handle) = 0;
    virtual void stopAllEffects() = 0;

    /// Volumes from 0 (silent) to 1 (full).
    virtual void setMusicVolume(float volume) = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

/// The audio backend that plays nothing and records every call, for tests and machines without
/// an audio device. Music "plays" until stopped, or until `finishMusic` ends a one-shot piece.
class NullAudioEngine final : public AudioEngine {
public:
    /// One recorded call. `op` is the function's name ("playMusic", "playEffect", ...).
    struct Call {
        std::string op;
        std::string name;  ///< sound name, empty for calls without one
        bool loop = false;
        EffectHandle handle = 0;  ///< returned or passed handle
        bool found = true;        ///< preloadEffect: the resolver found the file (no resolver: true)
    };

    /// Lets preloadEffect look its name up as a real backend would, so a test can see what
    /// a preload would have missed.
    void setResolver(SoundResolver resolver) { m_resolver = std::move(resolver); }

    void playMusic(std::string_view name, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void preloadEffect(std::string_view name) override;
    EffectHandle playEffect(std::string_view name, bool loop = false) override;
    void stopEffect(EffectHandle handle) override;
    void stopAllEffects() override;
    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;

    /// Ends the current music as a one-shot piece would; a looping piece goes on.
    void finishMusic();

    const std::vector<Call>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    /// How many recorded calls have this op (and this name, when given).
    int count(std::string_view op, std::string_view name = {}) const;
    /// The music on the channel ("" when none), and whether it loops.
    const std::string& music() const { return m_music; }
    bool musicLoops() const { return m_musicLoop; }
    /// Handles of looping effects still running.
    const std::vector<EffectHandle>& loopingEffects() const { return m_looping; }
    float musicVolume() const { return m_musicVolume; }
    float effectsVolume() const { return m_effectsVolume; }

private:
    SoundResolver m_resolver;
    std::vector<Call> m_calls;
    std::string m_music;
    bool m_musicLoop = false;
    bool m_musicPlaying = false;
    EffectHandle m_nextHandle = 1;
    std::vector<EffectHandle> m_looping;
    float m_musicVolume = 1, m_effectsVolume = 1;
};

/// Opens the SDL_mixer backend. When there is no audio device (or `SDL_AUDIODRIVER` names none
/// that works) it logs why and returns a NullAudioEngine, so the game always has sound calls.
std::unique_ptr<AudioEngine> createAudioEngine(SoundResolver resolver);

/// Finds a sound: the name as given, then the same stem with ".wav" (the generated cues are WAV
/// whatever extension the screens ask for).
std::optional<std::string> resolveSound(const SoundResolver& resolver, std::string_view name);

}  // namespace eng
