/*
 * Plays a sound chosen by text: a fixed table maps each name to a member function of the sound
 * service, and cue looks the name up and calls that function on the app's instance. An unknown
 * name is logged and skipped, so a missing entry costs a sound and not the level.
 */
#include <map>

#include "app/MyApp.h"
#include "app/scenes/MainScene/MainScene.h"
#include "engine/base/Log.h"

namespace {

using cueFn = void (gameSound::*)();

/// The rules name cues by the sound service's own function names.
const std::map<std::string, cueFn, std::less<>>& cueTable() {
    // Built on the first call and then reused. The transparent std::less<> lets find compare a
    // string_view directly, without making a std::string for each cue.
    static const std::map<std::string, cueFn, std::less<>> table{
        {"playShoot", &gameSound::playShoot},       {"playChange", &gameSound::playChange},
        {"playClean", &gameSound::playClean},       {"playNoClean", &gameSound::playNoClean},
        {"playStarOut", &gameSound::playStarOut},   {"playStarIn", &gameSound::playStarIn},
        {"playFly", &gameSound::playFly},           {"playWheel", &gameSound::playWheel},
        {"playSaveAnimal", &gameSound::playSaveAnimal}, {"playFever", &gameSound::playFever},
        {"playStillFever", &gameSound::playStillFever}, {"stopFeit2", &gameSound::stopFeit2},
        {"playEat", &gameSound::playEat},           {"playDead14", &gameSound::playDead14},
        {"playDead11", &gameSound::playDead11},     {"playBomb", &gameSound::playBomb},
        {"playLighting", &gameSound::playLighting}, {"playAdd", &gameSound::playAdd},
        {"playRainbow", &gameSound::playRainbow},   {"playBossLaugh", &gameSound::playBossLaugh},
        {"playBossChange", &gameSound::playBossChange}, {"playBossDeath", &gameSound::playBossDeath},
        {"playGetStar1", &gameSound::playGetStar1}, {"playGetStar2", &gameSound::playGetStar2},
        {"playGetStar3", &gameSound::playGetStar3}, {"play5Step", &gameSound::play5Step},
        {"playHitWall", &gameSound::playHitWall},   {"playhitSpring", &gameSound::playhitSpring},
        {"playInSpring", &gameSound::playInSpring}, {"playHitStar", &gameSound::playHitStar},
    };
    return table;
}

}  // namespace

// The match is exact, including case: "playhitSpring" is found, "playHitSpring" is not. A new cue
// needs its own table entry.
void MainScene::cue(std::string_view name) {
    const auto& table = cueTable();
    auto it = table.find(name);
    if (it == table.end()) {
        eng::log("MainScene: no sound cue \"{}\"", name);
        return;
    }
    (m_app.gameSound().*(it->second))();
}
