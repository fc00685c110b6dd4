#include "app/userData/userData.h"

#include "app/looseValue.h"
#include "app/umengTool.h"
#include "engine/base/Log.h"
#include "engine/data/JsonReader.h"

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
    // A failure that lasts (no disk, a folder where the file belongs) is told once, when it begins.
    auto failed = [&](const std::string& message) {
        ++m_storeFailures;
        if (!m_storeFailing) eng::log("userData: {}", message);
        m_storeFailing = true;
        return false;
    };
    if (!m_env.store) return failed(fmt::format("no store, \"{}\" was not saved", key));
    if (!m_env.store->set(key, text))
        return failed(fmt::format(
            "storing \"{}\" failed; the record stays in memory and is stored again at the next change", key));
    if (flush && !m_env.store->flush())
        return failed(fmt::format("flushing the store after \"{}\" failed; the data lives in memory for now", key));
    if (m_storeFailing) eng::log("userData: the store works again");
    m_storeFailing = false;
    return true;
}

bool userData::save() { return storeKey(kUserInfoKey, textOf(toJson(userInfo)), true); }

bool userData::storeUserInfo() { return storeKey(kUserInfoKey, textOf(toJson(userInfo)), false); }

bool userData::storeEventRecord() { return storeKey(kEventRecordKey, textOf(toJson(eventRecord)), true); }

bool userData::updateShowLoseRecord() {
    return storeKey(kShowLoseRecordKey, textOf(toJson(showLoseRecord)), true);
}

std::optional<json> userData::recoverKeptAside(const std::string& key) {
    const std::string aside = m_env.store->keptAside();
    if (aside.empty()) return std::nullopt;
    std::optional<std::string> text = m_env.store->recoverKeptAside(key);
    json j;
    std::string why = "it is not there";
    if (text && eng::ui::tryParseJsonText(*text, j, why) && (key == kEventRecordKey ? j.is_array() : j.is_object())) {
        eng::log("userData: \"{}\" was recovered from the damaged store kept as '{}'", key, aside);
        // Into the fresh store at once, so the recovery survives even if nothing changes today.
        storeKey(key, *text, true);
        return j;
    }
    if (text && why == "it is not there") why = "it does not hold the expected JSON";
    if (key == kUserInfoKey)
        eng::log("userData: the player record could not be recovered from the damaged store kept as '{}' ({}); "
                 "starting with first-run values",
                 aside, why);
    return std::nullopt;
}

std::optional<json> userData::readStored(const std::string& key) {
    if (!m_env.store) return std::nullopt;
    std::string text = m_env.store->get(key);
    if (text.empty()) return recoverKeptAside(key);
    json j;
    std::string why;
    bool fits = eng::ui::tryParseJsonText(text, j, why) && (key == kEventRecordKey ? j.is_array() : j.is_object());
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

    // The player record, completed where an older or damaged one lacks fields.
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

    // The 48-hour second-gift window opens at the first load that knows it.
    if (!userInfo.buy2Gift) {
        userInfo.buy2Gift = 0;
        userInfo.buy2EndTime = t + BUY2_WINDOW_SECONDS;
    } else if (!userInfo.buy2EndTime) {
        userInfo.buy2EndTime = t + BUY2_WINDOW_SECONDS;
    }

    // The event counters and the loss record, fresh ones stored when none reads.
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

    // Older records were completed while decoding; the completed record is stored.
    save();

    // The configuration tables, and no level-start skill chosen yet.
    loadConfigFile();
    skillEnable = {false, false, false};

    // The last level of the unbroken run of open or won levels; never 0, since level
    // numbers index the level arrays and tables.
    curLevel = 0;
    for (int level = 1; level <= LEVEL_MAX; ++level) {
        if (userInfo.levelData[level] == -2) break;
        curLevel = level;
    }
    if (curLevel < 1) curLevel = 1;

    // Energy caught up, the account counted, and the review mode from the channel.
    updateUserEng();
    if (m_env.bridge) m_env.bridge->recordUserAccount();
    auto channel = m_env.bridge ? m_env.bridge->getChannelId() : std::nullopt;
    appRevew = (channel && loose::intOr(channel->value, 0) == 9) ? 1 : 0;
}
