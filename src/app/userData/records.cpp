#include "app/userData/records.h"

#include "app/looseValue.h"

#include <limits>
#include <set>

using nlohmann::json;

namespace {

// The names userInfoFromJson reads; everything else goes to `extra`.
const std::set<std::string> kKnownFields{
    "nickName",      "userId",       "accountType",   "accountId",     "deviceId",
    "diamond",       "coin",         "eng",           "updateEngTime", "engOverTime",
    "sound",         "music",        "push",          "signNum",       "signDate",
    "signStartDate", "starId",       "levelScore",    "levelData",     "levelLoseCount",
    "headPos",       "userProp",     "giftRmbOpend",  "buy2Gift",      "buy2EndTime",
    "constell",      "sevenId",      "mendGift",      "getNewGift",    "newGift4",
    "shareTimeMonth", "shareTimeDay", "shareTimeYear", "getItem1",     "getItem2",      "getItem3",
    "getItem4",      "getItem5",     "getItem6",      "getItem7"};

// Seconds (or a server's milliseconds) far beyond any real clock, yet small enough that the
// difference of two such times fits in 64 bits.
constexpr long long STORED_TIME_LIMIT = 1LL << 50;

struct reader {
    const json& j;
    decodeNotes& notes;

    template <class T>
    void integer(const char* key, T& out) {
        const json& v = loose::field(j, key);
        if (auto n = loose::integer(v); n && fits<T>(*n)) {
            out = static_cast<T>(*n);
        } else {
            ++notes.fieldsDefaulted;
        }
    }
    template <class T>
    static bool fits(long long n) {
        return n >= static_cast<long long>(std::numeric_limits<T>::min()) &&
               n <= static_cast<long long>(std::numeric_limits<T>::max());
    }
    // A time is only taken when the energy catch-up and the windows can subtract it from the
    // clock without overflow; a wild value (INT64_MIN, say) keeps the first-run one.
    void time(const char* key, long long& out) {
        long long read = out;
        integer(key, read);
        if (read > -STORED_TIME_LIMIT && read < STORED_TIME_LIMIT) {
            out = read;
        } else {
            ++notes.fieldsDefaulted;
        }
    }
    void optTime(const char* key, std::optional<long long>& out) {
        std::optional<long long> read;
        optInteger(key, read);
        if (read && *read > -STORED_TIME_LIMIT && *read < STORED_TIME_LIMIT) out = read;
        else if (read) ++notes.fieldsDefaulted;
    }
    void number(const char* key, double& out) {
        if (auto n = loose::number(loose::field(j, key))) {
            out = *n;
        } else {
            ++notes.fieldsDefaulted;
        }
    }
    void text(const char* key, std::string& out) {
        const json& v = loose::field(j, key);
        if (v.is_string() || v.is_number()) {
            out = loose::text(v);
        } else {
            ++notes.fieldsDefaulted;
        }
    }
    void boolean(const char* key, bool& out) {
        if (auto b = loose::boolean(loose::field(j, key))) {
            out = *b;
        } else {
            ++notes.fieldsDefaulted;
        }
    }
    // Optional fields: absent stays absent; a value of the wrong kind is dropped.
    template <class T>
    void optInteger(const char* key, std::optional<T>& out) {
        const json& v = loose::field(j, key);
        if (v.is_null()) return;
        if (auto n = loose::integer(v)) out = static_cast<T>(*n);
    }
    void optBoolean(const char* key, std::optional<bool>& out) {
        const json& v = loose::field(j, key);
        if (v.is_null()) return;
        if (auto b = loose::boolean(v)) {
            out = *b;
        } else if (auto n = loose::integer(v)) {
            out = *n != 0;
        }
    }
    // A level array: entries present are read; missing or unreadable ones are completed.
    template <class T>
    void levels(const char* key, levelArray<T>& out, const levelArray<T>& firstRun) {
        const json& v = loose::field(j, key);
        if (!v.is_array()) {
            out = firstRun;
            notes.levelArraysCompleted = true;
            return;
        }
        for (int level = 1; level <= LEVEL_MAX; ++level) {
            std::size_t i = static_cast<std::size_t>(level - 1);
            std::optional<long long> n;
            if (i < v.size()) n = loose::integer(v[i]);
            if (n && fits<T>(*n)) {
                out[level] = static_cast<T>(*n);
            } else {
                out[level] = firstRun[level];
                notes.levelArraysCompleted = true;
            }
        }
    }
};

}  // namespace

userInfo userInfo::firstRun(long long now) {
    userInfo u;
    u.updateEngTime = now;
    u.signStartDate = now;
    u.levelScore.fill(0);
    u.levelData.fill(-2);
    u.levelData[1] = -1;
    u.levelLoseCount.fill(0);
    return u;
}

json toJson(const userInfo& u) {
    json j = u.extra.is_object() ? u.extra : json::object();
    j["nickName"] = u.nickName;
    j["userId"] = u.userId;
    j["accountType"] = u.accountType;
    j["accountId"] = u.accountId;
    if (u.deviceId) j["deviceId"] = *u.deviceId;
    j["diamond"] = loose::numberJson(u.diamond);
    j["coin"] = loose::numberJson(u.coin);
    j["eng"] = u.eng;
    j["updateEngTime"] = u.updateEngTime;
    j["engOverTime"] = u.engOverTime;
    j["sound"] = u.sound;
    j["music"] = u.music;
    j["push"] = u.push;
    j["signNum"] = u.signNum;
    if (u.signDate) j["signDate"] = *u.signDate;
    j["signStartDate"] = u.signStartDate;
    j["starId"] = u.starId;
    json score = json::array(), data = json::array(), lose = json::array();
    for (int level = 1; level <= LEVEL_MAX; ++level) {
        score.push_back(u.levelScore[level]);
        data.push_back(u.levelData[level]);
        lose.push_back(u.levelLoseCount[level]);
    }
    j["levelScore"] = std::move(score);
    j["levelData"] = std::move(data);
    j["levelLoseCount"] = std::move(lose);
    j["headPos"] = u.headPos;
    json props = json::object();
    for (const auto& [key, p] : u.userProp) props[key] = {{"propId", p.propId}, {"propNum", p.propNum}};
    j["userProp"] = std::move(props);
    j["giftRmbOpend"] = u.giftRmbOpend;
    if (u.buy2Gift) j["buy2Gift"] = *u.buy2Gift;
    if (u.buy2EndTime) j["buy2EndTime"] = *u.buy2EndTime;
    if (u.constell) j["constell"] = *u.constell;
    if (u.sevenId) j["sevenId"] = *u.sevenId;
    if (u.mendGift) j["mendGift"] = *u.mendGift;
    if (u.getNewGift) j["getNewGift"] = *u.getNewGift;
    if (u.newGift4) j["newGift4"] = *u.newGift4;
    for (int i = 0; i < 7; ++i)
        if (u.getItem[static_cast<std::size_t>(i)])
            j["getItem" + std::to_string(i + 1)] = *u.getItem[static_cast<std::size_t>(i)];
    if (u.shareTimeMonth) j["shareTimeMonth"] = *u.shareTimeMonth;
    if (u.shareTimeDay) j["shareTimeDay"] = *u.shareTimeDay;
    if (u.shareTimeYear) j["shareTimeYear"] = *u.shareTimeYear;
    return j;
}

userInfo userInfoFromJson(const json& j, long long now, decodeNotes* notesOut) {
    decodeNotes scratch;
    decodeNotes& notes = notesOut ? *notesOut : scratch;
    const userInfo first = userInfo::firstRun(now);
    userInfo u = first;
    reader r{j, notes};
    r.text("nickName", u.nickName);
    r.text("userId", u.userId);
    r.integer("accountType", u.accountType);
    r.integer("accountId", u.accountId);
    if (auto d = loose::optText(loose::field(j, "deviceId"))) u.deviceId = *d;
    r.number("diamond", u.diamond);
    r.number("coin", u.coin);
    r.integer("eng", u.eng);
    r.time("updateEngTime", u.updateEngTime);
    r.time("engOverTime", u.engOverTime);
    r.boolean("sound", u.sound);
    r.boolean("music", u.music);
    r.boolean("push", u.push);
    r.integer("signNum", u.signNum);
    r.optTime("signDate", u.signDate);
    r.time("signStartDate", u.signStartDate);
    r.integer("starId", u.starId);
    r.levels("levelScore", u.levelScore, first.levelScore);
    r.levels("levelData", u.levelData, first.levelData);
    r.levels("levelLoseCount", u.levelLoseCount, first.levelLoseCount);
    r.integer("headPos", u.headPos);
    const json& props = loose::field(j, "userProp");
    if (props.is_object()) {
        for (const auto& [key, entry] : props.items()) {
            // The key is the id; an entry whose id or count cannot be read is dropped.
            auto id = loose::integer(loose::field(entry, "propId"));
            if (!id) id = loose::integer(json(key));
            auto num = loose::integer(loose::field(entry, "propNum"));
            if (!id || !num) {
                ++notes.fieldsDefaulted;
                continue;
            }
            u.userProp[std::to_string(*id)] = userPropInfo{*id, *num};
        }
    } else {
        ++notes.fieldsDefaulted;
    }
    r.integer("giftRmbOpend", u.giftRmbOpend);
    r.optInteger("buy2Gift", u.buy2Gift);
    r.optTime("buy2EndTime", u.buy2EndTime);
    r.optInteger("constell", u.constell);
    r.optInteger("sevenId", u.sevenId);
    r.optInteger("mendGift", u.mendGift);
    r.optBoolean("getNewGift", u.getNewGift);
    r.optBoolean("newGift4", u.newGift4);
    for (int i = 0; i < 7; ++i) {
        std::string key = "getItem" + std::to_string(i + 1);
        r.optInteger(key.c_str(), u.getItem[static_cast<std::size_t>(i)]);
    }
    r.optInteger("shareTimeMonth", u.shareTimeMonth);
    r.optInteger("shareTimeDay", u.shareTimeDay);
    r.optInteger("shareTimeYear", u.shareTimeYear);
    if (u.constell && (*u.constell < 1 || *u.constell > 12)) u.constell.reset();
    if (u.eng < 0) u.eng = 0;
    if (j.is_object()) {
        for (const auto& [key, value] : j.items())
            if (!kKnownFields.count(key)) u.extra[key] = value;
    }
    return u;
}

json toJson(const showLoseRecord& r) {
    return {{"loseCount", r.loseCount}, {"showCount", r.showCount}, {"leftShowCount", r.leftShowCount}};
}

showLoseRecord showLoseRecordFromJson(const json& j) {
    showLoseRecord r;
    r.loseCount = static_cast<int>(loose::intOr(loose::field(j, "loseCount"), r.loseCount));
    r.showCount = static_cast<int>(loose::intOr(loose::field(j, "showCount"), r.showCount));
    r.leftShowCount = static_cast<int>(loose::intOr(loose::field(j, "leftShowCount"), r.leftShowCount));
    return r;
}

json toJson(const eventRecordArray& r) {
    json a = json::array();
    for (double v : r) a.push_back(loose::numberJson(v));
    return a;
}

std::optional<eventRecordArray> eventRecordFromJson(const json& j) {
    if (!j.is_array()) return std::nullopt;
    eventRecordArray r{};
    for (std::size_t i = 0; i < r.size() && i < j.size(); ++i) r[i] = loose::numberOr(j[i], 0);
    return r;
}
