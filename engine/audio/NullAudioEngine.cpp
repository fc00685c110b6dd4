/*
 * Simulates the audio channel state without producing sound, appending playback calls to a list
 * that tests query through count(). Music is just a name and two flags, while looping effects are
 * tracked by handle until stopped. One-shot effects get a handle but are not tracked, as nothing
 * here would ever end them.
 */
#include <algorithm>

#include "engine/audio/AudioEngine.h"

namespace eng {

void NullAudioEngine::playMusic(std::string_view name, bool loop) {
    m_calls.push_back({"playMusic", std::string(name), loop, 0});
    m_music = name;
    m_musicLoop = loop;
    m_musicPlaying = true;
}

void NullAudioEngine::stopMusic() {
    m_calls.push_back({"stopMusic", "", false, 0});
    m_musicPlaying = false;
}

void NullAudioEngine::pauseMusic() { m_calls.push_back({"pauseMusic", "", false, 0}); }
void NullAudioEngine::resumeMusic() { m_calls.push_back({"resumeMusic", "", false, 0}); }
bool NullAudioEngine::isMusicPlaying() const { return m_musicPlaying; }

void NullAudioEngine::finishMusic() {
    if (!m_musicLoop) m_musicPlaying = false;
}

void NullAudioEngine::preloadEffect(std::string_view name) {
    // Without a resolver each name counts as found; with one, the ".wav" fallback applies too.
    const bool found = !m_resolver || resolveSound(m_resolver, name).has_value();
    m_calls.push_back({"preloadEffect", std::string(name), false, 0, found});
}

EffectHandle NullAudioEngine::playEffect(std::string_view name, bool loop) {
    // Numbering starts at 1, which keeps 0 free to mean that nothing played.
    const EffectHandle handle = m_nextHandle++;
    m_calls.push_back({"playEffect", std::string(name), loop, handle});
    if (loop) m_looping.push_back(handle);
    return handle;
}

void NullAudioEngine::stopEffect(EffectHandle handle) {
    m_calls.push_back({"stopEffect", "", false, handle});
    // A one-shot or unknown handle is not in the list, so erasing it changes nothing.
    std::erase(m_looping, handle);
}

void NullAudioEngine::stopAllEffects() {
    m_calls.push_back({"stopAllEffects", "", false, 0});
    m_looping.clear();
}

void NullAudioEngine::setMusicVolume(float volume) { m_musicVolume = std::clamp(volume, 0.0f, 1.0f); }
void NullAudioEngine::setEffectsVolume(float volume) { m_effectsVolume = std::clamp(volume, 0.0f, 1.0f); }

int NullAudioEngine::count(std::string_view op, std::string_view name) const {
    return int(std::count_if(m_calls.begin(), m_calls.end(), [&](const Call& c) {
        // An empty name acts as a wildcard, matching on the op alone.
        return c.op == op && (name.empty() || c.name == name);
    }));
}

}  // namespace eng
