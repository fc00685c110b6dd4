/*
 * Turns settings into the game server's URLs, request data into form fields and reply bodies into
 * typed results, with no network access of its own. Settings start from build defaults, then take
 * environment values, then command-line flags, each checked before it replaces the earlier one.
 * For a request, identityFrom gathers the player's fields, makeRequest adds the action and
 * requestForm wraps the JSON; syncForm is the separate form for the whole record. Malformed
 * replies come back as an empty optional, not as an exception.
 */
#include "app/serverProtocol.h"

#include "engine/base/Log.h"

#include <array>
#include <charconv>
#include <cstdlib>

#ifndef GAME_SERVER_SCHEME
// A build can set each of these three macros itself; otherwise the game talks plain http to port
// 8080 on its own machine.
#define GAME_SERVER_SCHEME "http"
#endif
#ifndef GAME_SERVER_HOST
#define GAME_SERVER_HOST "127.0.0.1"
#endif
#ifndef GAME_SERVER_PORT
#define GAME_SERVER_PORT 8080
#endif

namespace serverProtocol {

namespace {

// The whole text must be a number from 1 to 65535. "80a" stops from_chars early, "70000" parses
// but fails the range, and a number too large for int sets ec.
std::optional<int> parsePort(std::string_view text) {
    int port = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (ec != std::errc{} || end != text.data() + text.size() || port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

// The match is exact, so "HTTPS" in capitals is refused.
bool validScheme(std::string_view s) { return s == "http" || s == "https"; }

// A host name or address: letters, digits, dots, dashes, colons and brackets (IPv6) only,
// so a setting can never smuggle a path, a query or credentials into the URL.
bool validHost(std::string_view h) {
    if (h.empty() || h.size() > 253) return false;
    for (char c : h) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
        if (!ok) return false;
    }
    return true;
}

// The value may carry a scheme before "://", and then sets both fields. Everything is checked
// before the first assignment, so a refused value leaves host and scheme as they were.
void applyHost(settings& s, std::string_view value, std::string_view from) {
    std::string_view host = value;
    std::string scheme;
    if (auto pos = host.find("://"); pos != std::string_view::npos) {
        scheme = std::string(host.substr(0, pos));
        host.remove_prefix(pos + 3);
        if (!validScheme(scheme)) {
            eng::log("game server: {} gives an unknown scheme, ignored", from);
            return;
        }
    }
    if (!validHost(host)) {
        eng::log("game server: {} is not a host name, ignored", from);
        return;
    }
    s.host = std::string(host);
    if (!scheme.empty()) s.scheme = scheme;
}

void applyPort(settings& s, std::string_view value, std::string_view from) {
    if (auto p = parsePort(value)) {
        s.port = *p;
    } else {
        eng::log("game server: {} is not a port number, ignored", from);
    }
}

void applyScheme(settings& s, std::string_view value, std::string_view from) {
    if (validScheme(value)) {
        s.scheme = std::string(value);
    } else {
        eng::log("game server: {} is neither http nor https, ignored", from);
    }
}

// The position in the array is the server's error code, so entries cannot be moved: code 2 gives
// "not enough diamonds". errorMessage has its own upper limit of 20, which must grow with the
// array.
constexpr std::array<std::string_view, 21> kMessages = {
    "",  // 0: unused
    "Checked in error",
    "not enough diamonds",
    "not enough stars",
    "When buying diamonds, the number of illegal purchases",
    "Signed to buy preferential packages",
    "No sign-up preferential package",
    "Seven days reward time is over",
    "Has been received before",
    "Friend reached the limit",
    "User does not exist",
    "Limitation on the number of physical gifts 20",
    "",
    "To receive physical strength has been to the ceiling",
    "Has become a friend",
    "An add request has been sent",
    "In the statistical ranking",
    "Accumulated points not reached",
    "Stage credits have been received",
    "Month card time is over",
    "Today has been received on the card",
};

// Ties each action to its endpoint and a readable name. endpoint::updateData has no row, since
// syncForm carries no action.
constexpr actionInfo kActions[] = {
    {endpoint::sign, signAction::getSignInfo, "getSignInfo"},
    {endpoint::sign, signAction::getSignGift, "getSignGift"},
    {endpoint::sign, signAction::getMendSignGift, "getMendSignGift"},
    {endpoint::sign, signAction::queryUserSevenDay, "queryUserSevenDay"},
    {endpoint::sign, signAction::getSevenGift, "getSevenGift"},
    {endpoint::star, starAction::getStartGift, "getStartGift"},
    {endpoint::star, starAction::queryShare, "queryShare"},
    {endpoint::useDiamond, useDiamondAction::getLimitBuyProp, "getLimitBuyProp"},
    {endpoint::useDiamond, useDiamondAction::getStepBydiamond, "getStepBydiamond"},
    {endpoint::useDiamond, useDiamondAction::queryQaInfo, "queryQaInfo"},
    {endpoint::useDiamond, useDiamondAction::updateQaAnswer, "updateQaAnswer"},
    {endpoint::useDiamond, useDiamondAction::spinLuckyWheel, "spinLuckyWheel"},
    {endpoint::rank, rankAction::getLevelScore, "getLevelScore"},
    {endpoint::rank, rankAction::requestDiamondRank, "requestDiamondRank"},
    {endpoint::rank, rankAction::sendFriendRequest, "sendFriendRequest"},
    {endpoint::rank, rankAction::deleteFriends, "deleteFriends"},
    {endpoint::rank, rankAction::answerFriendInvites, "answerFriendInvites"},
    {endpoint::rank, rankAction::queryAdviseFriends, "queryAdviseFriends"},
    {endpoint::rank, rankAction::askFriendsEnergy, "askFriendsEnergy"},
    {endpoint::rank, rankAction::answerEnergyRequests, "answerEnergyRequests"},
    {endpoint::rank, rankAction::acceptEnergyGifts, "acceptEnergyGifts"},
    {endpoint::rank, rankAction::queryFriendList, "queryFriendList"},
    {endpoint::rank, rankAction::queryFriendInvites, "queryFriendInvites"},
    {endpoint::rank, rankAction::queryEnergyMail, "queryEnergyMail"},
    {endpoint::rank, rankAction::sendRaceRecord, "sendRaceRecord"},
    {endpoint::rank, rankAction::claimStageAward, "claimStageAward"},
    {endpoint::rank, rankAction::claimWeekAward, "claimWeekAward"},
    {endpoint::rank, rankAction::queryUltimateData, "queryUltimateData"},
    {endpoint::rank, rankAction::claimMonthCardDiamonds, "claimMonthCardDiamonds"},
    {endpoint::rank, rankAction::queryMonthCard, "queryMonthCard"},
};

std::optional<json> parseObject(std::string_view body) {
    if (body.size() > MAX_REPLY_BYTES) return std::nullopt;
    // With exceptions off, malformed text gives a discarded value, which is not an object, so the
    // next test catches both bad JSON and JSON of another kind.
    json parsed = json::parse(body.begin(), body.end(), nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_object()) return std::nullopt;
    return parsed;
}

// Strict on the type: a codeStatus sent as the number 200 counts as missing and makes the whole
// reply undecodable.
std::optional<std::string> textField(const json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// The integer 42 becomes "42"; fractions, booleans and null give nothing.
std::optional<std::string> optionalText(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    return std::nullopt;
}

}  // namespace

settings buildDefaults() {
    settings s;
    s.scheme = GAME_SERVER_SCHEME;
    s.host = GAME_SERVER_HOST;
    s.port = GAME_SERVER_PORT;
    return s;
}

std::optional<std::string> processEnv(const char* name) {
    const char* v = std::getenv(name);
    // A variable set to nothing counts as not set, so it cannot blank out a default.
    if (v == nullptr || *v == '\0') return std::nullopt;
    return std::string(v);
}

settings resolveSettings(std::span<const char* const> args, const envLookup& env) {
    return resolveNamedSettings(buildDefaults(), "SERVER", "server", args, env);
}

// Later sources win: environment values overwrite the settings passed in, and flags overwrite
// those. A refused value is logged and the earlier one stays. env may be an empty function, which
// skips that step.
settings resolveNamedSettings(settings s, std::string_view envWord, std::string_view flagWord,
                              std::span<const char* const> args, const envLookup& env) {
    const std::string schemeVar = fmt::format("BUBBLE_{}_SCHEME", envWord);
    const std::string hostVar = fmt::format("BUBBLE_{}_HOST", envWord);
    const std::string portVar = fmt::format("BUBBLE_{}_PORT", envWord);
    if (env) {
        if (auto v = env(schemeVar.c_str())) applyScheme(s, *v, schemeVar);
        // Runs after the scheme variable, so a scheme written into the host value wins over it.
        if (auto v = env(hostVar.c_str())) applyHost(s, *v, hostVar);
        if (auto v = env(portVar.c_str())) applyPort(s, *v, portVar);
    }
    struct option {
        std::string flag;
        void (*apply)(settings&, std::string_view, std::string_view);
    };
    const option options[] = {{fmt::format("--{}-scheme", flagWord), applyScheme},
                              {fmt::format("--{}-host", flagWord), applyHost},
                              {fmt::format("--{}-port", flagWord), applyPort}};
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == nullptr) continue;
        std::string_view arg = args[i];
        for (const auto& o : options) {
            if (arg == o.flag) {
                if (i + 1 < args.size() && args[i + 1] != nullptr) {
                    o.apply(s, args[i + 1], o.flag);
                    // Steps over the value, so the outer loop does not read it as a flag.
                    ++i;
                } else {
                    eng::log("server settings: {} needs a value", o.flag);
                }
            } else if (arg.size() > o.flag.size() && arg.starts_with(o.flag) && arg[o.flag.size()] == '=') {
                // The joined form, such as --server-port=9000, passes on what follows the equals
                // sign. The length test in the condition keeps the index inside the text.
                o.apply(s, arg.substr(o.flag.size() + 1), o.flag);
            }
        }
    }
    return s;
}

serverUrls makeUrls(const settings& s) {
    serverUrls u;
    // The parts are joined as they are, so any slash has to come from APP_PATH or the suffixes.
    u.BASE_URL = s.scheme + "://" + s.host + ":" + std::to_string(s.port) + std::string(APP_PATH);
    u.UPDATEDATA_URL = u.BASE_URL + std::string(UPDATEDATA_SUFFIX);
    u.SIGN_URL = u.BASE_URL + std::string(SIGN_SUFFIX);
    u.STAR_URL = u.BASE_URL + std::string(STAR_SUFFIX);
    u.USEDIAMOND_URL = u.BASE_URL + std::string(USEDIAMOND_SUFFIX);
    u.RANK_URL = u.BASE_URL + std::string(RANK_SUFFIX);
    return u;
}

std::string_view suffixOf(endpoint e) {
    switch (e) {
        case endpoint::updateData: return UPDATEDATA_SUFFIX;
        case endpoint::sign: return SIGN_SUFFIX;
        case endpoint::star: return STAR_SUFFIX;
        case endpoint::useDiamond: return USEDIAMOND_SUFFIX;
        case endpoint::rank: return RANK_SUFFIX;
    }
    return {};
}

std::span<const actionInfo> actionTable() { return kActions; }

std::optional<std::string_view> errorMessage(long long code) {
    // Tested on the full long long before the cast, so zero, negative or huge codes from a reply
    // never become an index.
    if (code < 1 || code > 20) return std::nullopt;
    return kMessages[static_cast<std::size_t>(code)];
}

// Collects only what is there; a field left empty is later omitted by makeRequest, not sent as
// null. accountType and accountId keep their JSON type, while userId and deviceId become text.
requestIdentity identityFrom(const json& userInfo, const std::optional<std::string>& plantForm) {
    requestIdentity id;
    if (plantForm && !plantForm->empty()) id.plantForm = plantForm;
    if (!userInfo.is_object()) return id;
    auto number = [&](const char* key) -> std::optional<json> {
        auto it = userInfo.find(key);
        if (it == userInfo.end() || it->is_null()) return std::nullopt;
        return *it;
    };
    id.accountType = number("accountType");
    id.accountId = number("accountId");
    if (auto it = userInfo.find("userId"); it != userInfo.end()) id.userId = optionalText(*it);
    if (auto it = userInfo.find("deviceId"); it != userInfo.end()) {
        id.deviceId = optionalText(*it);
        if (id.deviceId && id.deviceId->empty()) id.deviceId.reset();
    }
    return id;
}

json makeRequest(const requestIdentity& id, int action) {
    json r = json::object();
    if (id.plantForm) r["plantForm"] = *id.plantForm;
    if (id.accountType) r["accountType"] = *id.accountType;
    if (id.accountId) r["accountId"] = *id.accountId;
    if (id.userId) r["userId"] = *id.userId;
    if (id.deviceId) r["deviceId"] = *id.deviceId;
    r["action"] = action;
    return r;
}

// By default dump throws on invalid UTF-8; the replace handler puts a replacement character there,
// so a damaged name cannot stop a request.
std::string encode(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

std::vector<formField> requestForm(const json& request) { return {{"userData", encode(request)}}; }

// The sync form has four fields of its own, with record and events each encoded as JSON text. Its
// plantForm field is sent even when the optional is empty, unlike in makeRequest.
std::vector<formField> syncForm(const std::optional<std::string>& plantForm, const json& userInfo,
                                long long version, const json& eventRecord) {
    return {
        {"plantForm", plantForm.value_or("")},
        {"userData", encode(userInfo)},
        {"version", std::to_string(version)},
        {"eventRecord", encode(eventRecord)},
    };
}

// Needs a JSON object with a text codeStatus; the rest is optional, so a bad errorCode does not
// reject the reply.
std::optional<serverReply> decodeReply(std::string_view body) {
    auto obj = parseObject(body);
    if (!obj) return std::nullopt;
    auto status = textField(*obj, "codeStatus");
    if (!status) return std::nullopt;
    serverReply r;
    r.codeStatus = *status;
    if (auto it = obj->find("errorCode"); it != obj->end()) {
        if (it->is_number_integer()) {
            r.errorCode = it->get<long long>();
        } else if (it->is_number_float()) {
            double d = it->get<double>();
            if (d == static_cast<double>(static_cast<long long>(d))) r.errorCode = static_cast<long long>(d);
        } else if (it->is_string()) {
            const auto& s = it->get_ref<const std::string&>();
            long long v = 0;
            auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
            // The text "7" gives 7, while "7x" leaves errorCode untouched because from_chars stops
            // before the end.
            if (ec == std::errc{} && end == s.data() + s.size()) r.errorCode = v;
        }
    }
    if (auto it = obj->find("data"); it != obj->end()) r.data = *it;
    return r;
}

std::optional<syncReply> decodeSyncReply(std::string_view body) {
    auto obj = parseObject(body);
    if (!obj) return std::nullopt;
    auto status = textField(*obj, "codeStatus");
    if (!status) return std::nullopt;
    syncReply r;
    r.codeStatus = *status;
    if (auto it = obj->find("userData"); it != obj->end()) {
        if (it->is_object()) {
            r.userData = *it;
        } else if (it->is_string()) {
            // userData may also come as JSON text holding the object, so it is parsed a second
            // time, with the same size limit. If that fails, the reply still counts but its
            // userData stays unset.
            if (auto inner = parseObject(it->get_ref<const std::string&>())) r.userData = std::move(*inner);
        }
    }
    return r;
}

// No connection and a failed transfer share word 1142, which is also the answer for a value
// outside the enum.
int statusTipWord(requestStatus s) {
    switch (s) {
        case requestStatus::transferFailed: return 1142;
        case requestStatus::httpError: return 1143;
        case requestStatus::syncError: return 1144;
        case requestStatus::offline: return 1142;
    }
    return 1142;
}

}  // namespace serverProtocol
