/*
 * Applies a level's switches and loss count to the player record, and picks the music, the tip
 * item and the way out that follow from it. The functions keep no state of their own, so
 * everything lasting sits in the store passed in.
 */
#include "app/levelSession.h"

#include "app/MyApp.h"
#include "app/scenes/MainMenuScene.h"

namespace levelSession {

bool switchSound(userData& store) {
    // The new state is worked out first, because the stored one is about to change.
    const bool on = !store.userInfo.sound;
    store.updateSetting(on, std::nullopt, std::nullopt);
    return on;
}

bool switchMusic(userData& store, gameSound& sound, bool bossMusic) {
    const bool on = !store.userInfo.music;
    store.updateSetting(std::nullopt, on, std::nullopt);
    if (on) playLevelMusic(sound, bossMusic);
    else sound.stopBackgroundMusic();
    return on;
}

void playLevelMusic(gameSound& sound, bool bossMusic) {
    if (bossMusic) sound.playBossBgm();
    else sound.playNormalBgm();
}

int countLoss(userData& store, int level) {
    // The range check comes before the level is used as an index.
    if (level < 1 || level > LEVEL_MAX) return 0;
    const int losses = ++store.userInfo.levelLoseCount[level];
    store.save();
    return losses;
}

std::optional<long long> tipItemAfter(const userData& store, int level, int losses) {
    // Two losses give nothing; the third is the first to reach the level's row.
    if (losses < LOSSES_BEFORE_TIP_ITEM) return std::nullopt;
    const levelInfo* row = store.getLevelInfo(level);
    if (!row || !row->tipPropId) return std::nullopt;
    return row->tipPropId;
}

void goMainMenu(MyApp& app) {
    app.userData().back_delegate = nullptr;
    ViewBase::make<MainMenuScene>(app)->showWithScene(app.director());
}

}  // namespace levelSession
