#include "app/userData/userData.h"
#include "engine/base/Log.h"

::userInfo& userData::getUserInfo() {
    updateUserEng();
    return userInfo;
}

int userData::getNextLevel() const {
    for (int level = LEVEL_MAX; level >= 1; --level)
        if (userInfo.levelData[level] == -1) return level;
    return LEVEL_MAX;
}

int userData::getUserStarNum() const {
    int stars = 0;
    for (int level = 1; level <= LEVEL_MAX; ++level)
        if (userInfo.levelData[level] >= 0) stars += userInfo.levelData[level];
    return stars;
}

int userData::updateUserStarId(int id) {
    userInfo.starId = id;
    save();
    return id;
}

bool userData::setConstell(int n) {
    if (n < 1 || n > 12) {
        eng::log("userData: setConstell({}) is not a sign 1 to 12, ignored", n);
        return false;
    }
    userInfo.constell = n;
    save();
    return true;
}

void userData::updateSetting(std::optional<bool> sound, std::optional<bool> music, std::optional<bool> push) {
    if (sound) userInfo.sound = *sound;
    if (music) userInfo.music = *music;
    if (push) userInfo.push = *push;
    save();
}

void userData::raise(int eventId, double n) {
    if (eventId < 1 || eventId > RECORDEVENT_MAX) {
        eng::log("userData: event {} is not 1 to {}, not counted", eventId, RECORDEVENT_MAX);
        return;
    }
    eventRecord[static_cast<std::size_t>(eventId - 1)] += n;
}

void userData::buildEventRecord(int eventId, double n) {
    raise(eventId, n);
    storeEventRecord();
}

void userData::clearRecordEvent() {
    eventRecord.fill(0);
    storeEventRecord();
}

void userData::subShowViewCount() {
    if (showLoseRecord.leftShowCount == 0) return;
    showLoseRecord.loseCount = showLoseRecord.loseCount >= 2 ? 0 : showLoseRecord.loseCount + 1;
    updateShowLoseRecord();
}

std::optional<int> userData::isShowLimitView() {
    if (showLoseRecord.leftShowCount <= 0 || showLoseRecord.showCount > 30) return std::nullopt;
    showLoseRecord.showCount += 1;
    int take = 20 + (m_env.random ? m_env.random(26) - 1 : 0);  // 20..45
    showLoseRecord.leftShowCount = std::max(0, showLoseRecord.leftShowCount - take);
    if (showLoseRecord.loseCount >= 2) {
        showLoseRecord.loseCount = 0;
        updateShowLoseRecord();
        return showLoseRecord.leftShowCount;
    }
    updateShowLoseRecord();
    return std::nullopt;
}
