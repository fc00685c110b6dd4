/*
 * Turns game events into audio engine calls on two paths: music cues go through PlayMusic, which
 * asks the music switch, and effect cues go through playSound or playSoundRepet, which ask the
 * sound switch. Two effects keep state between calls: a counter and a countdown hold back the star
 * chime, and the fever loop keeps its handle so that stopFeit2 can end it. Without regular calls
 * of update the star chime would be cued once and then stay blocked.
 */
#include "app/gameSound.h"

namespace {

// Every later star window is this long; the first one after start is the field's 0.02 s.
constexpr double STAR_WINDOW = 0.3;

const std::string MENU_BGM = "game_xg.mp3";
const std::string NORMAL_BGM = "game_dx.mp3";
const std::string BOSS_BGM = "game_boss.mp3";
const std::string FEVER_LOOP = "feit2.mp3";
const std::string STAR_HIT[2] = {"fant1.mp3", "fant2.mp3"};
const std::string WALL_HIT[2] = {"zhuangq1.mp3", "zhuangq2.mp3"};

}  // namespace

// The engine is held by reference and must outlive this object. The three functions are called
// without a test for empty, and calling an empty std::function throws, so each must be set.
gameSound::gameSound(eng::AudioEngine& audio, std::function<bool()> musicOn,
                     std::function<bool()> soundOn, std::function<int(int)> random)
    : m_audio(audio),
      m_musicOn(std::move(musicOn)),
      m_soundOn(std::move(soundOn)),
      m_random(std::move(random)) {}

void gameSound::PlayMusic(const std::string& file, bool loop) {
    if (!m_musicOn()) return;
    // The remembered name counts only while music plays: stopping does not clear m_curMusic, so
    // the same file can be started again afterwards.
    if (m_audio.isMusicPlaying()) {
        if (m_curMusic == file) return;  // never restart the piece that plays
        m_audio.stopMusic();
    }
    m_audio.playMusic(file, loop);
    m_curMusic = file;
}

void gameSound::stopBackgroundMusic() { m_audio.stopMusic(); }

void gameSound::pauseBackgroundMusic() { m_audio.pauseMusic(); }

void gameSound::resumeBackgroundMusic() { m_audio.resumeMusic(); }

void gameSound::playSound(const std::string& file) {
    if (!m_soundOn()) return;
    m_audio.playEffect(file, false);
}

std::optional<eng::EffectHandle> gameSound::playSoundRepet(const std::string& file) {
    if (!m_soundOn()) return std::nullopt;
    const eng::EffectHandle handle = m_audio.playEffect(file, true);
    if (handle == 0) return std::nullopt;  // nothing could play: nothing to stop later
    return handle;
}

void gameSound::preloadSound() {
    for (const char* file : {"fant1.mp3", "fant2.mp3", "rus1.mp3", "rus2.mp3", "tongb1.mp3", "tongb2.mp3"}) {
        m_audio.preloadEffect(file);
    }
}

void gameSound::update(double dt) {
    if (m_starSound > 0) {
        // The test comes before the subtraction, so a window ends on the call after the countdown
        // drops below zero. With dt 0.016 the first window goes 0.02, 0.004, -0.012, and the third
        // call sets 0.3 and frees the cue.
        if (m_starDelay < 0) {
            m_starDelay = STAR_WINDOW;
            --m_starSound;
        } else {
            m_starDelay -= dt;
        }
    }
    // A loop started before the player muted effects must not outlive the switch.
    if (m_feit2 && !m_soundOn()) stopFeit2();
}

const std::string& gameSound::pick(const std::string& a, const std::string& b) {
    // A draw of 1 gives the first file, a draw of 2 the second.
    return m_random(2) == 1 ? a : b;
}

void gameSound::playMenuBgm() { PlayMusic(MENU_BGM); }
void gameSound::playNormalBgm() { PlayMusic(NORMAL_BGM); }
void gameSound::playBossBgm() { PlayMusic(BOSS_BGM); }
// The win and lose tunes use the music channel, so they replace the background piece, play once,
// and stay silent while music is off even if effects are on.
void gameSound::playWin() { PlayMusic("shenl.mp3", false); }
void gameSound::playLose() { PlayMusic("shib.mp3", false); }
void gameSound::play1Hit() { playSound("good.mp3"); }
void gameSound::play3Hit() { playSound("wonderful.mp3"); }
void gameSound::play6Hit() { playSound("perfect.mp3"); }

void gameSound::playHitStar() {
    // Leaving before pick means a blocked touch draws no random number; it also keeps m_starSound
    // at 0 or 1.
    if (m_starSound > 0) return;
    playSound(pick(STAR_HIT[0], STAR_HIT[1]));
    ++m_starSound;
}

void gameSound::playhitSpring() {}
void gameSound::playInSpring() { playSound("rus2.mp3"); }
void gameSound::play5Step() { playSound("shenq5.mp3"); }

void gameSound::playHitWall() {
    playSound(pick(WALL_HIT[0], WALL_HIT[1]));
}

void gameSound::playShoot() { playSound("faq.mp3"); }
void gameSound::playChange() { playSound("huanq.mp3"); }
void gameSound::playClean() { playSound("xiaoc.mp3"); }
void gameSound::playNoClean() { playSound("bupp.mp3"); }
void gameSound::playStarOut() { playSound("xingxs.mp3"); }
void gameSound::playStarIn() { playSound("xingcx.mp3"); }
void gameSound::playFly() { playSound("moj.mp3"); }
void gameSound::playWheel() { playSound("xuanz.mp3"); }
void gameSound::playSaveAnimal() { playSound("zhenj.mp3"); }
void gameSound::playFever() { playSound("feit1.mp3"); }

void gameSound::playStillFever() {
    // A second loop would leave the first one running with no handle to stop it.
    if (m_feit2) return;
    // With effects off no handle is stored, so a later call can still start the loop.
    m_feit2 = playSoundRepet(FEVER_LOOP);
}

// Does not ask the sound switch, because update calls it just when that switch is off. Clearing
// the handle lets playStillFever start a new loop.
void gameSound::stopFeit2() {
    if (!m_feit2) return;
    m_audio.stopEffect(*m_feit2);
    m_feit2.reset();
}

void gameSound::playEat() { playSound("jux1.mp3"); }
void gameSound::playDead14() { playSound("jux2.mp3"); }
void gameSound::playDead11() { playSound("shuip.mp3"); }
void gameSound::playBomb() { playSound("jingn.mp3"); }
void gameSound::playLighting() { playSound("shes.mp3"); }
void gameSound::playAdd() { playSound("shuangz.mp3"); }
void gameSound::playRainbow() { playSound("caisfs.mp3"); }
void gameSound::playBossLaugh() { playSound("bossjx.mp3"); }
void gameSound::playBossChange() { playSound("bossdbs.mp3"); }
void gameSound::playBossDeath() { playSound("bosspd.mp3"); }
void gameSound::playBossBreathe() { playSound("bosscq.mp3"); }
void gameSound::playGetStar1() { playSound("xing1.mp3"); }
void gameSound::playGetStar2() { playSound("xing2.mp3"); }
void gameSound::playGetStar3() { playSound("xing3.mp3"); }
void gameSound::playOpenMenu() { playSound("kaijm.mp3"); }
void gameSound::playCloseMenu() { playSound("guanjm.mp3"); }
void gameSound::playTouch() { playSound("dianj.mp3"); }
