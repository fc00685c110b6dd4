/*
 * Plays sounds through SDL_mixer and holds the name lookup that the silent backend shares. The
 * factory opens the device and only then builds the engine, whose destructor closes it again. Play
 * calls go through a loader that resolves the name, loads the file once and keeps it cached until
 * destruction. Effects run on a fixed set of mixer channels, and a per-channel owner table maps
 * the handles given to callers back to them.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"

namespace eng {

std::optional<std::string> resolveSound(const SoundResolver& resolver, std::string_view name) {
    if (!resolver || name.empty()) return std::nullopt;
    if (auto found = resolver(name)) return found;
    const auto dot = name.rfind('.');
    const auto slash = name.find_last_of("/\\");
    // A dot before the last slash belongs to a folder, so "a.b/click" has no extension and becomes
    // "a.b/click.wav", while "click.mp3" becomes "click.wav".
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return resolver(std::string(name) + ".wav");
    }
    // The first lookup already tried this exact name.
    if (name.substr(dot) == ".wav") return std::nullopt;
    return resolver(std::string(name.substr(0, dot)) + ".wav");
}

namespace {

constexpr int CHANNELS = 32;

class SdlAudioEngine final : public AudioEngine {
public:
    explicit SdlAudioEngine(SoundResolver resolver) : m_resolver(std::move(resolver)) {
        Mix_AllocateChannels(CHANNELS);
        // Owner 0 marks a channel that no handle claims; the table must stay as long as the
        // channel count, since channel numbers index it.
        m_owner.assign(CHANNELS, 0);
    }

    ~SdlAudioEngine() override {
        // Playback stops before the data it reads is freed, and the data is freed while the mixer
        // is still open. The last three calls undo the factory's setup in reverse order.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [name, chunk] : m_chunks) Mix_FreeChunk(chunk);
        for (auto& [name, music] : m_music) Mix_FreeMusic(music);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    SdlAudioEngine(const SdlAudioEngine&) = delete;
    SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

    void playMusic(std::string_view name, bool loop) override {
        Mix_Music* music = loadMusic(name);
        // Loading comes before halting, so a name that cannot be loaded leaves the current music
        // playing.
        if (!music) return;
        Mix_HaltMusic();
        // The music count is the number of plays, so 1 means once; for channels below it is the
        // number of extra repeats, so 0 means once. In both, -1 loops without end.
        if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) log("audio: cannot play music {}: {}", name, Mix_GetError());
    }

    void stopMusic() override { Mix_HaltMusic(); }
    void pauseMusic() override { Mix_PauseMusic(); }
    void resumeMusic() override { Mix_ResumeMusic(); }
    bool isMusicPlaying() const override { return Mix_PlayingMusic() != 0; }

    void preloadEffect(std::string_view name) override { loadChunk(name); }

    EffectHandle playEffect(std::string_view name, bool loop) override {
        Mix_Chunk* chunk = loadChunk(name);
        if (!chunk) return 0;
        const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 || channel >= CHANNELS) return 0;  // every channel busy: drop the effect
        const EffectHandle handle = m_nextHandle++;
        // Overwriting the entry retires the handle of the effect that used this channel before.
        m_owner[size_t(channel)] = handle;
        return handle;
    }

    void stopEffect(EffectHandle handle) override {
        // Zero would otherwise match every unclaimed channel.
        if (handle == 0) return;
        // A channel is reused once its effect ends, so only the handle that started it may stop it.
        for (int c = 0; c < CHANNELS; ++c) {
            if (m_owner[size_t(c)] == handle) {
                if (Mix_Playing(c)) Mix_HaltChannel(c);
                m_owner[size_t(c)] = 0;
            }
        }
    }

    void stopAllEffects() override {
        Mix_HaltChannel(-1);
        std::fill(m_owner.begin(), m_owner.end(), 0);
    }

    void setMusicVolume(float volume) override { Mix_VolumeMusic(toMixer(volume)); }
    void setEffectsVolume(float volume) override { Mix_Volume(-1, toMixer(volume)); }

private:
    static int toMixer(float volume) {
        // Clamping keeps the result within the mixer's range: 0.5 of the maximum 128 gives 64.
        return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }

    void missing(std::string_view name, const char* why) {
        // The set is shared by effects and music, so a name is logged once even if it later fails
        // for another reason.
        if (m_logged.emplace(name).second) log("audio: no sound \"{}\" ({})", name, why);
    }

    Mix_Chunk* loadChunk(std::string_view name) {
        const std::string key(name);
        // The key is the requested name, not the resolved path. Failures are not cached, so a
        // missing sound is looked up again on each call. The cache owns the chunk; callers must
        // not free it.
        if (auto it = m_chunks.find(key); it != m_chunks.end()) return it->second;
        const auto path = resolveSound(m_resolver, name);
        if (!path) {
            missing(name, "not found");
            return nullptr;
        }
        Mix_Chunk* chunk = Mix_LoadWAV(path->c_str());
        if (!chunk) {
            missing(name, Mix_GetError());
            return nullptr;
        }
        m_chunks.emplace(key, chunk);
        return chunk;
    }

    Mix_Music* loadMusic(std::string_view name) {
        const std::string key(name);
        if (auto it = m_music.find(key); it != m_music.end()) return it->second;
        const auto path = resolveSound(m_resolver, name);
        if (!path) {
            missing(name, "not found");
            return nullptr;
        }
        Mix_Music* music = Mix_LoadMUS(path->c_str());
        if (!music) {
            missing(name, Mix_GetError());
            return nullptr;
        }
        m_music.emplace(key, music);
        return music;
    }

    SoundResolver m_resolver;
    std::unordered_map<std::string, Mix_Chunk*> m_chunks;
    std::unordered_map<std::string, Mix_Music*> m_music;
    std::vector<EffectHandle> m_owner;  // per channel: the handle that started what plays there
    std::set<std::string, std::less<>> m_logged;
    EffectHandle m_nextHandle = 1;
};

}  // namespace

std::unique_ptr<AudioEngine> createAudioEngine(SoundResolver resolver) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no audio device ({}); running silent", SDL_GetError());
        return std::make_unique<NullAudioEngine>();
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);  // WAV needs neither; missing decoders only matter for those files
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The error text is read before the shutdown calls, which could replace it.
        log("audio: cannot open the audio device ({}); running silent", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<NullAudioEngine>();
    }
    return std::make_unique<SdlAudioEngine>(std::move(resolver));
}

}  // namespace eng
