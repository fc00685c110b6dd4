#include "app/userData/userData.h"

#include "app/looseValue.h"
#include "app/umengTool.h"
#include "engine/base/Log.h"

using nlohmann::json;

namespace {
const std::string kUserInfoKey = "userInfo";
const std::string kEventRecordKey = "eventRecord";
const std::string kShowLoseRecordKey = "showLoseRecord";

// A text that is not valid UTF-8 is stored with replacement characters: dump() would throw.
std::string textOf(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }
}  // namespace

shooterPositions shooterPositions::fromCentre(float centreX, float centreY) {
    return {centreX + static_cast<float>(board::SHOOT_OFFSET_X), centreY + static_cast<float>(board::SHOOT_OFFSET_Y),
            centreX + static_cast<float>(board::SHOOT_OFFSET_X2), centreY + static_cast<float>(board::SHOOT_OFFSET_Y2)};
}

userData::userData(userDataEnv env) : m_env(std::move(env)) {
    userInfo = ::userInfo::firstRun(now());
}

bool userData::storeKey(const std::string& key, const std::string& text, bool flush) {
    if (!m_env.store) {
        ++m_storeFailures;
        eng::log("userData: no store, \"{}\" was not saved", key);
        return false;
    }
    if (!m_env.store->set(key, text)) {
        ++m_storeFailures;
        eng::log("userData: storing \"{}\" failed; the record stays in memory and is stored again at the next change", key);
        return false;
    }
    if (flush && !m_env.store->flush()) {
        ++m_storeFailures;
        eng::log("userData: flushing the store after \"{}\" failed", key);
        return false;
    }
    return true;
}

bool userData::save() { return storeKey(kUserInfoKey, textOf(toJson(userInfo)), true); }

bool userData::storeUserInfo() { return storeKey(kUserInfoKey, textOf(toJson(userInfo)), false); }

bool userData::storeEventRecord() { return storeKey(kEventRecordKey, textOf(toJson(eventRecord)), true); }

bool userData::updateShowLoseRecord() {
    return storeKey(kShowLoseRecordKey, textOf(toJson(showLoseRecord)), true);
}

std::optional<json> userData::readStored(const std::string& key) {
    if (!m_env.store) return std::nullopt;
    std::string text = m_env.store->get(key);
    if (text.empty()) return std::nullopt;
    json j = json::parse(text, nullptr, false);
    bool fits = !j.is_discarded() && (key == kEventRecordKey ? j.is_array() : j.is_object());
    if (fits) return j;
    // Keep the unreadable text where a person can still recover it, then start afresh.
    std::string aside = key + ".unreadable." + std::to_string(now());
    if (storeKey(aside, text, true)) {
        eng::log("userData: \"{}\" could not be decoded; kept aside as \"{}\" and replaced by a fresh record", key, aside);
    } else {
        eng::log("userData: \"{}\" could not be decoded and could not be kept aside", key);
    }
    return std::nullopt;
}

void userData::load() {
    const long long t = now();

    // 1. The player record, completed where an older or damaged one lacks fields.
    if (auto stored = readStored(kUserInfoKey)) {
        decodeNotes notes;
        userInfo = userInfoFromJson(*stored, t, &notes);
        if (notes.levelArraysCompleted) eng::log("userData: level arrays completed to {} levels", LEVEL_MAX);
        if (notes.fieldsDefaulted > 0)
            eng::log("userData: {} fields of the stored record were absent or unreadable and took first-run values",
                     notes.fieldsDefaulted);
    } else {
        userInfo = ::userInfo::firstRun(t);
    }

    // 2. The 48-hour second-gift window opens at the first load that knows it.
    if (!userInfo.buy2Gift) {
        userInfo.buy2Gift = 0;
        userInfo.buy2EndTime = t + BUY2_WINDOW_SECONDS;
    } else if (!userInfo.buy2EndTime) {
        userInfo.buy2EndTime = t + BUY2_WINDOW_SECONDS;
    }

    // 3. and 4. The counters.
    if (auto stored = readStored(kEventRecordKey); stored && eventRecordFromJson(*stored)) {
        eventRecord = *eventRecordFromJson(*stored);
    } else {
        eventRecord.fill(0);
        storeEventRecord();
    }
    if (auto stored = readStored(kShowLoseRecordKey)) {
        showLoseRecord = showLoseRecordFromJson(*stored);
    } else {
        showLoseRecord = ::showLoseRecord{};
        updateShowLoseRecord();
    }

    // 5. was done while decoding; 6. store the completed record.
    save();

    // 7. and 8.
    loadConfigFile();
    skillEnable = {false, false, false};

    // 9. The last level of the unbroken run of open or won levels; never 0, since level
    // numbers index the level arrays and tables.
    curLevel = 0;
    for (int level = 1; level <= LEVEL_MAX; ++level) {
        if (userInfo.levelData[level] == -2) break;
        curLevel = level;
    }
    if (curLevel < 1) curLevel = 1;

    // 10. to 12.
    updateUserEng();
    if (m_env.bridge) m_env.bridge->recordUserAccount();
    auto channel = m_env.bridge ? m_env.bridge->getChannelId() : std::nullopt;
    appRevew = (channel && loose::intOr(channel->value, 0) == 9) ? 1 : 0;
}
