// The store's side of the game server, part one: identity, the data sync with its server copy,
// the deferred operations waiting for the first sync, the status hook and the one request path
// of the operations (serverOps.cpp).
#include "app/looseValue.h"
#include "app/serverLink.h"
#include "app/umengTool.h"
#include "app/userData/serverValues.h"
#include "app/userData/userData.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

using nlohmann::json;
namespace sp = serverProtocol;
using serverValues::balanceValue;
using serverValues::wholeNumber;

namespace {

constexpr long long VERSION_FALLBACK = 1065;

// The URLs of a store not yet connected: its requests fail as offline before using them.
const sp::serverUrls kNoUrls{};

// A server level array must be LEVEL_MAX whole numbers within [lo, hi]; anything else would
// corrupt the player's progress, so such a copy is refused whole.
bool levelArrayFits(const json& v, long long lo, long long hi) {
    if (!v.is_array() || v.size() != static_cast<std::size_t>(LEVEL_MAX)) return false;
    for (const auto& e : v) {
        if (!e.is_number() && !e.is_string()) return false;
        auto n = wholeNumber(e);
        if (!n || *n < lo || *n > hi) return false;
    }
    return true;
}

// Why a server record cannot be applied, or nothing when it can.
std::optional<std::string> recordProblem(const json& record) {
    if (!record.is_object()) return "the record is not an object";
    struct arrayRule {
        const char* key;
        long long lo, hi;
    };
    constexpr arrayRule rules[] = {
        {"levelData", -2, 3}, {"levelScore", 0, 1'000'000'000'000LL}, {"levelLoseCount", 0, 1'000'000'000LL}};
    for (const auto& r : rules) {
        auto it = record.find(r.key);
        if (it != record.end() && !levelArrayFits(*it, r.lo, r.hi))
            return fmt::format("\"{}\" is not {} whole numbers from {} to {}", r.key, LEVEL_MAX, r.lo, r.hi);
    }
    return std::nullopt;
}

// Server text with any invalid UTF-8 replaced: the record is written as JSON, and a name the
// JSON writer refuses would stop every later save.
std::string validUtf8(const std::string& text) {
    json cleaned = json::parse(json(text).dump(-1, ' ', false, json::error_handler_t::replace), nullptr, false);
    return cleaned.is_string() ? cleaned.get<std::string>() : std::string();
}

// The inventory as the server sends it, or nothing when it is not an object of entries.
std::optional<std::map<std::string, userPropInfo>> inventoryFrom(const json& v) {
    if (!v.is_object()) return std::nullopt;
    std::map<std::string, userPropInfo> out;
    for (const auto& [key, entry] : v.items()) {
        auto id = loose::integer(loose::field(entry, "propId"));
        if (!id) id = loose::integer(json(key));
        auto num = loose::integer(loose::field(entry, "propNum"));
        if (!id || !num || *num < 0) return std::nullopt;
        out[std::to_string(*id)] = userPropInfo{*id, *num};
    }
    return out;
}

// The value of a server key to copy into the record, or nothing when it has the wrong kind
// (the local value then stays).
std::optional<json> copyable(const std::string& key, const json& v) {
    auto inRange = [&](long long lo, long long hi) -> std::optional<json> {
        auto n = wholeNumber(v);
        if (!n || *n < lo || *n > hi) return std::nullopt;
        return json(*n);
    };
    constexpr long long BIG = 9'000'000'000'000'000LL;
    if (key == "coin" || key == "diamond") {
        if (auto d = balanceValue(v)) return loose::numberJson(*d);
        return std::nullopt;
    }
    if (key == "eng") return inRange(0, ENG_MAX);
    if (key == "headPos") return inRange(1, LEVEL_MAX);
    if (key == "constell") return inRange(1, 12);
    if (key == "signNum" || key == "signDate" || key == "signStartDate" || key == "giftRmbOpend" ||
        key == "sevenId" || key == "mendGift")
        return inRange(0, BIG);
    if (key == "starId") return inRange(1, BIG);
    if (key == "nickName" || key == "userId") {
        if (v.is_string() || v.is_number_integer()) return json(validUtf8(loose::text(v)));
        return std::nullopt;
    }
    if (key == "push") {
        if (v.is_boolean()) return v;
        if (auto n = wholeNumber(v); n && (*n == 0 || *n == 1)) return json(*n == 1);
        return std::nullopt;
    }
    if (key == "userProp") {
        if (inventoryFrom(v)) return v;
        return std::nullopt;
    }
    if (key == "levelData" || key == "levelScore" || key == "levelLoseCount") {
        // Checked whole by recordProblem; written as numbers.
        json out = json::array();
        for (const auto& e : v) out.push_back(*wholeNumber(e));
        return out;
    }
    return std::nullopt;
}

constexpr const char* kServerKeys[] = {
    "coin",   "diamond", "eng",      "headPos",  "levelData", "levelLoseCount", "levelScore",
    "nickName", "push",  "signDate", "signNum",  "signStartDate", "starId",     "userId",
    "userProp", "constell", "giftRmbOpend", "sevenId", "mendGift"};

}  // namespace

// ---- set-up and identity ----------------------------------------------------------------------

void userData::attachServer(storeServerEnv env) { m_serverEnv = std::move(env); }

const sp::serverUrls& userData::urls() const { return m_serverEnv.link ? m_serverEnv.link->urls() : kNoUrls; }

json userData::makeServerRequest(int action) const {
    return sp::makeRequest(sp::identityFrom(toJson(userInfo), plantForm), action);
}

long long userData::getVersion() const {
    if (m_serverEnv.installedVersion) {
        if (auto v = m_serverEnv.installedVersion()) return *v;
    }
    if (m_serverEnv.readResource) {
        if (auto text = m_serverEnv.readResource("res/config/version.txt")) {
            if (auto n = loose::parseNumber(*text)) return static_cast<long long>(*n);
            eng::log("userData: res/config/version.txt holds no number, sending {}", VERSION_FALLBACK);
        }
    }
    return VERSION_FALLBACK;
}

void userData::updateRequerstStatus(int code) {
    if (code < 1 || code > 4) return;
    if (!requestURLING) return;
    // The hook usually clears itself while it runs, so call a copy.
    requestStatusHook hook = requestURLING;
    hook(code, tipWord(sp::statusTipWord(static_cast<sp::requestStatus>(code))));
}

// ---- applying a server copy -------------------------------------------------------------------

bool userData::useServeData(const json& record) {
    if (auto problem = recordProblem(record)) {
        eng::log("userData: server record refused: {}", *problem);
        return false;
    }
    json merged = toJson(userInfo);
    for (const char* key : kServerKeys) {
        auto it = record.find(key);
        if (it == record.end()) continue;
        if (auto value = copyable(key, *it)) {
            merged[key] = std::move(*value);
        } else {
            eng::log("userData: server record's \"{}\" has the wrong kind, the local value stays", key);
        }
    }
    userInfo = userInfoFromJson(merged, now());
    userInfo.updateEngTime = now();
    if (userInfo.nickName.empty()) userInfo.nickName = userInfo.userId;
    save();

    auto runtime = [&](const char* key, auto& field) {
        if (auto n = wholeNumber(loose::field(record, key))) field = static_cast<int>(*n);
    };
    runtime("consumeStatus", consumeStatus);
    runtime("isPassed", sevenDayPassed);
    runtime("curQaId", curQaId);
    runtime("mailTip", mailTip);
    if (auto t = wholeNumber(loose::field(record, "serverTime"))) serverTime = *t;

    if (loose::intOr(loose::field(record, "resetShowLimit"), 0) == 1 && showLoseRecord.showCount >= 30) {
        showLoseRecord = ::showLoseRecord{};
        updateShowLoseRecord();
    }
    if (loose::intOr(loose::field(record, "appRevew"), 0) == 1) {
        if (m_env.isIos) {
            appRevew = 1;
        } else {
            auto channel = m_env.bridge ? m_env.bridge->getChannelId() : std::nullopt;
            appRevew = channel && loose::intOr(channel->value, -1) == 9 ? 1 : 0;
        }
    } else {
        appRevew = 0;
    }
    openMendGift = loose::intOr(loose::field(record, "isMendGift"), -1) == 1 &&
                   loose::intOr(loose::field(record, "mendGift"), -1) == 0;
    return true;
}

void userData::forgetCounters(const eventRecordArray& sent) {
    // Only what the server was sent is forgotten; anything counted while the sync was under
    // way goes with the next one.
    for (std::size_t i = 0; i < eventRecord.size(); ++i) eventRecord[i] = std::max(0.0, eventRecord[i] - sent[i]);
    storeEventRecord();
}

void userData::revertServerData(std::function<void()> next) {
    if (serverData) {
        json copy = std::move(*serverData);
        serverData.reset();
        if (useServeData(copy)) forgetCounters(m_revertCounters);
        m_revertCounters = {};
    }
    if (next) next();
}

bool userData::getIsShowMendGift() const { return openMendGift && userInfo.mendGift.value_or(0) != 1; }

void userData::getMendGift() {
    buildEventRecord(36, 2);
    for (int id : {29, 28, 30, 31}) buildEventRecord(id, 1);
    addUserProp(json(50002), json(2), json(1));
    for (long long id : {10002LL, 10001LL, 10003LL, 10004LL}) addUserProp(json(id), json(1), json(1));
    userInfo.mendGift = 1;
    storeUserInfo();
}

// ---- the data sync ----------------------------------------------------------------------------

bool userData::updateServerData(storeCallback callback) { return startSync(std::move(callback), false); }

bool userData::startSync(storeCallback callback, bool forDeferred) {
    const std::uint64_t ticket = m_nextSync++;
    if (forDeferred) m_registeringSync = ticket;
    if (!m_serverEnv.link || !m_serverEnv.link->internetAvailable()) {
        failSync(ticket, static_cast<int>(sp::requestStatus::offline));
        return false;
    }
    const eventRecordArray sent = eventRecord;
    auto form = sp::syncForm(plantForm, toJson(userInfo), getVersion(), toJson(eventRecord));
    std::weak_ptr<bool> alive = m_alive;
    m_serverEnv.link->post(
        urls().UPDATEDATA_URL, std::move(form), m_serverEnv.link->storeTimeout, "data sync",
        [alive] { return !alive.expired(); },
        [this, ticket, callback = std::move(callback), sent](const eng::HttpResponse& response) {
            onSyncReply(ticket, callback, sent, response);
        });
    return true;
}

void userData::failSync(std::uint64_t ticket, int code) {
    // Only the operations waiting on this very sync are dropped.
    if (ticket == m_registeringSync) {
        m_registeringSync = 0;
        nextReq.clear();
    }
    updateRequerstStatus(code);
}

void userData::onSyncReply(std::uint64_t ticket, storeCallback callback, const eventRecordArray& sent,
                           const eng::HttpResponse& response) {
    using rs = sp::requestStatus;
    if (!response.completed) return failSync(ticket, static_cast<int>(rs::transferFailed));
    if (response.status != 200) return failSync(ticket, static_cast<int>(rs::httpError));
    auto reply = sp::decodeSyncReply(response.body);
    if (!reply) {
        eng::log("game server: the data sync's reply is not a sync reply");
        return failSync(ticket, static_cast<int>(rs::httpError));
    }
    if (reply->codeStatus == "error") return failSync(ticket, static_cast<int>(rs::syncError));
    const bool update = reply->codeStatus == "update";
    if (!update && reply->codeStatus != "revert") {
        eng::log("game server: the data sync answered an unknown codeStatus");
        return failSync(ticket, static_cast<int>(rs::httpError));
    }
    if (auto problem = recordProblem(reply->userData)) {
        eng::log("game server: the data sync's record was refused: {}", *problem);
        return failSync(ticket, static_cast<int>(rs::syncError));
    }

    // The waiting operations wait for a registration, whichever sync brings it; but only the
    // sync started for them may give up on them. They are taken before the callback runs, so
    // an operation the callback starts is not mixed in with them.
    const bool mine = ticket == m_registeringSync;
    if (mine) m_registeringSync = 0;
    std::deque<deferredRequest> waiting;
    if (update) {
        useServeData(reply->userData);
        forgetCounters(sent);
        if (mine || isRegistered()) waiting.swap(nextReq);
        if (callback) callback(SYNC_UPDATED);
        if (waiting.empty()) return;
        if (!isRegistered()) {
            // Replaying would only defer them again behind another sync, round and round.
            eng::log("game server: the data sync gave no userId; {} waiting operation(s) dropped", waiting.size());
            updateRequerstStatus(static_cast<int>(rs::syncError));
            return;
        }
        for (auto& op : waiting)
            if (op.send) op.send();
    } else {
        serverData = reply->userData;
        m_revertCounters = sent;
        waiting.swap(nextReq);
        if (callback) callback(SYNC_WAITS);
        for (auto& op : waiting)
            if (op.revert) op.revert();
    }
}

void userData::runOrDefer(std::function<void()> send, std::function<void()> revert) {
    if (isRegistered()) {
        send();
        return;
    }
    nextReq.push_back({std::move(send), std::move(revert)});
    // One registering sync serves every operation that waits; a second one would register
    // the player twice.
    if (m_registeringSync == 0) startSync({}, true);
}

// ---- the store's request path -----------------------------------------------------------------

void userData::storeRequest(const char* what, const std::string& url, json request, bool hooked,
                            std::function<void(const sp::serverReply&)> onReply, std::function<void()> onFailure) {
    using rs = sp::requestStatus;
    auto fail = [this, hooked, onFailure](rs status) {
        if (hooked) {
            updateRequerstStatus(static_cast<int>(status));
        } else if (onFailure) {
            onFailure();
        }
    };
    if (!m_serverEnv.link || !m_serverEnv.link->internetAvailable()) return fail(rs::offline);
    std::weak_ptr<bool> alive = m_alive;
    std::string name = what;
    m_serverEnv.link->post(url, sp::requestForm(request), m_serverEnv.link->storeTimeout, what,
                           [alive] { return !alive.expired(); },
                           [fail, onReply = std::move(onReply), name](const eng::HttpResponse& response) {
                               if (!response.completed) return fail(rs::transferFailed);
                               if (response.status != 200) return fail(rs::httpError);
                               auto reply = sp::decodeReply(response.body);
                               if (!reply || (!reply->ok() && !reply->error())) {
                                   // A reply we cannot read must still end the wait.
                                   eng::log("game server: {} got a reply that is not a server reply", name);
                                   return fail(rs::httpError);
                               }
                               onReply(*reply);
                           });
}

bool userData::applyBalance(const json& data) {
    bool changed = false;
    for (const char* key : {"coin", "diamond"}) {
        const json& v = loose::field(data, key);
        if (v.is_null()) continue;
        if (auto d = balanceValue(v)) {
            (std::string_view(key) == "coin" ? userInfo.coin : userInfo.diamond) = *d;
            changed = true;
        } else {
            eng::log("game server: reply's \"{}\" is not a balance, the local value stays", key);
        }
    }
    const json& props = loose::field(data, "userProp");
    if (!props.is_null()) {
        if (auto inv = inventoryFrom(props)) {
            userInfo.userProp = std::move(*inv);
            changed = true;
        } else {
            eng::log("game server: reply's \"userProp\" is not an inventory, the local one stays");
        }
    }
    return changed;
}

void userData::applySignFields(const json& data) {
    if (auto n = wholeNumber(loose::field(data, "signNum")); n && *n >= 0) userInfo.signNum = static_cast<int>(*n);
    if (auto n = wholeNumber(loose::field(data, "signStartDate"))) userInfo.signStartDate = *n;
    if (auto n = wholeNumber(loose::field(data, "signDate"))) userInfo.signDate = *n;
    if (auto n = wholeNumber(loose::field(data, "serverTime"))) serverTime = *n;
    limitPropId = wholeNumber(loose::field(data, "limitBuyProp"));
}
