#pragma once
#include "app/userData/constants.h"

#include <nlohmann/json.hpp>

#include <array>
#include <map>
#include <optional>
#include <string>

/// An array with one entry per map level, indexed by level number from 1 (as the game
/// talks about levels). Stored as a JSON array whose first element is level 1.
template <class T>
class levelArray {
public:
    /// Entry of level 1..LEVEL_MAX. A level outside that range (the endless level 10000, say)
    /// reads a zero scratch entry and a write there is dropped: never out of bounds.
    T& operator[](int level);
    const T& operator[](int level) const;
    /// Sets every level to v.
    void fill(T v) { m_values.fill(v); m_scratch = v; }
    static bool valid(int level) { return level >= 1 && level <= LEVEL_MAX; }

private:
    std::array<T, LEVEL_MAX> m_values{};
    T m_scratch{};
    T m_zero{};
};

/// One inventory entry. The key in userProp is always the decimal text of propId.
struct userPropInfo {
    long long propId = 0;
    long long propNum = 0;
};

/// The player record, stored whole as JSON under "userInfo". Field names are the stored
/// JSON names. Fields that may be absent are optional; fields the client does not know
/// (added by a newer server or build) are kept in `extra` and written back unchanged.
struct userInfo {
    std::string nickName;
    std::string userId;
    long long accountType = 0;
    long long accountId = 0;
    std::optional<std::string> deviceId;
    double diamond = 2000;  ///< never rounded: a discounted price may leave a fraction
    double coin = 0;
    int eng = ENG_MAX;
    long long updateEngTime = 0;  ///< seconds of the device clock
    long long engOverTime = 0;    ///< end of the unlimited hour; 0 = none
    bool sound = true;
    bool music = true;
    bool push = true;
    int signNum = 0;
    std::optional<long long> signDate;  ///< server time of the last sign-in
    long long signStartDate = 0;
    int starId = 1;
    levelArray<long long> levelScore;
    levelArray<int> levelData;  ///< -2 locked, -1 open, 0..3 best stars of a won level
    levelArray<int> levelLoseCount;
    int headPos = 1;
    std::map<std::string, userPropInfo> userProp;
    int giftRmbOpend = 0;
    std::optional<int> buy2Gift;
    std::optional<long long> buy2EndTime;
    std::optional<int> constell;  ///< 1 "Aries" .. 12 "Pisces"
    std::optional<int> sevenId;
    std::optional<int> mendGift;
    std::optional<bool> getNewGift;
    std::optional<bool> newGift4;
    std::array<std::optional<int>, 7> getItem;  ///< getItem1..getItem7 at 0..6
    std::optional<int> shareTimeMonth;
    std::optional<int> shareTimeDay;
    /// Year of the last share, so that the same day a year later counts as a new day.
    std::optional<int> shareTimeYear;
    nlohmann::json extra = nlohmann::json::object();

    /// The record of a new player at time now.
    static userInfo firstRun(long long now);
};

/// The counters of the loss-triggered offer, stored under "showLoseRecord".
struct showLoseRecord {
    int loseCount = 0;
    int showCount = 0;
    int leftShowCount = LEFT_SHOW_COUNT_START;
};

/// The usage counters, stored under "eventRecord" as a JSON array whose first element is
/// eventId 1.
using eventRecordArray = std::array<double, RECORDEVENT_MAX>;

/// What decoding a stored record found besides the record itself.
struct decodeNotes {
    bool levelArraysCompleted = false;  ///< some level entries were missing and were filled
    int fieldsDefaulted = 0;            ///< fields absent or of the wrong kind, given defaults
};

nlohmann::json toJson(const userInfo& info);
/// Reads a stored or server-sent record. Absent or wrong-kind fields take the first-run
/// values (times take now); missing level entries are completed (levelData: level 1 open,
/// others locked). Never throws.
userInfo userInfoFromJson(const nlohmann::json& j, long long now, decodeNotes* notes = nullptr);

nlohmann::json toJson(const showLoseRecord& r);
showLoseRecord showLoseRecordFromJson(const nlohmann::json& j);

nlohmann::json toJson(const eventRecordArray& r);
/// Reads the counters; missing entries are 0. Nothing when j is not an array.
std::optional<eventRecordArray> eventRecordFromJson(const nlohmann::json& j);

// ---- levelArray implementation ----
template <class T>
T& levelArray<T>::operator[](int level) {
    if (!valid(level)) {
        m_scratch = T{};
        return m_scratch;
    }
    return m_values[static_cast<std::size_t>(level - 1)];
}
template <class T>
const T& levelArray<T>::operator[](int level) const {
    if (!valid(level)) return m_zero;
    return m_values[static_cast<std::size_t>(level - 1)];
}
