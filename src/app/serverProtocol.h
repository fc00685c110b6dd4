#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The game server's wire protocol: where requests go, what they carry and how replies read.
/// The server is a peer that already speaks this protocol, so every path, key and message here
/// is kept exactly as the server expects it. Pure data and JSON: no engine, no transport.
namespace serverProtocol {

using json = nlohmann::json;

/// The application path every endpoint lives under.
inline constexpr std::string_view APP_PATH = "/vantryDbIosWeb/";

/// Endpoint suffixes, joined to BASE_URL as they stand. Four start with "/", so their path on
/// the wire has two slashes after the application path; the server expects exactly that.
inline constexpr std::string_view UPDATEDATA_SUFFIX = "updateGameData/UpdateGameData";
inline constexpr std::string_view SIGN_SUFFIX = "/signGameGift/SignGameGift";
inline constexpr std::string_view STAR_SUFFIX = "/starGameGift/StarGameGift";
inline constexpr std::string_view USEDIAMOND_SUFFIX = "/useDiamond/UseDiamond";
inline constexpr std::string_view RANK_SUFFIX = "/queryGameRank/QueryGameRank";

/// Every request is posted with this time-out unless its caller gives another, seconds.
inline constexpr double REQUEST_TIMEOUT = 10.0;

/// Replies larger than this are refused as malformed; the biggest real reply (a ranking or
/// a whole player record) is a few kilobytes.
inline constexpr std::size_t MAX_REPLY_BYTES = 1u << 20;

/// Where the game server is. Host and port come from the build, the environment or the
/// command line (see resolveSettings); the scheme may be "https".
struct settings {
    std::string scheme = "http";
    std::string host = "127.0.0.1";
    int port = 8080;
};

/// The build's defaults (GAME_SERVER_SCHEME, GAME_SERVER_HOST, GAME_SERVER_PORT definitions).
settings buildDefaults();

/// Looks a variable up in the process environment; replaceable in tests.
using envLookup = std::function<std::optional<std::string>(const char* name)>;

/// Reads the process environment.
std::optional<std::string> processEnv(const char* name);

/// The game-server settings: the build's defaults, then the environment
/// (BUBBLE_SERVER_HOST, BUBBLE_SERVER_PORT, BUBBLE_SERVER_SCHEME), then the command line
/// (--server-host=H, --server-port=N, --server-scheme=http|https, each also as two words).
/// A host given as "https://name" also sets the scheme. Values that do not parse are skipped
/// with one log line each, so a typo never points the game somewhere strange.
settings resolveSettings(std::span<const char* const> args, const envLookup& env = processEnv);

/// The same reading for another server: starting from `base`, the environment's
/// BUBBLE_<envWord>_SCHEME/_HOST/_PORT, then --<flagWord>-scheme/-host/-port.
settings resolveNamedSettings(settings base, std::string_view envWord, std::string_view flagWord,
                              std::span<const char* const> args, const envLookup& env = processEnv);

/// The six endpoint constants, built once from the settings.
struct serverUrls {
    std::string BASE_URL;
    std::string UPDATEDATA_URL;
    std::string SIGN_URL;
    std::string STAR_URL;
    std::string USEDIAMOND_URL;
    std::string RANK_URL;
};

/// BASE_URL is scheme://host:port/vantryDbIosWeb/, the others BASE_URL + suffix.
serverUrls makeUrls(const settings& s);

/// Action numbers. An action is valid only together with its endpoint.
namespace signAction {
inline constexpr int getSignInfo = 1;
inline constexpr int getSignGift = 2;
inline constexpr int getMendSignGift = 3;
inline constexpr int queryUserSevenDay = 4;
inline constexpr int getSevenGift = 5;
}  // namespace signAction
namespace starAction {
inline constexpr int getStartGift = 2;
inline constexpr int queryShare = 3;
}  // namespace starAction
namespace useDiamondAction {
inline constexpr int getLimitBuyProp = 3;
inline constexpr int getStepBydiamond = 4;
inline constexpr int queryQaInfo = 5;
inline constexpr int updateQaAnswer = 6;
inline constexpr int spinLuckyWheel = 7;
}  // namespace useDiamondAction
namespace rankAction {
inline constexpr int getLevelScore = 1;
inline constexpr int requestDiamondRank = 2;
inline constexpr int sendFriendRequest = 4;
inline constexpr int deleteFriends = 5;
inline constexpr int answerFriendInvites = 6;
inline constexpr int queryAdviseFriends = 7;
inline constexpr int askFriendsEnergy = 8;
inline constexpr int answerEnergyRequests = 9;
inline constexpr int acceptEnergyGifts = 10;
inline constexpr int queryFriendList = 11;
inline constexpr int queryFriendInvites = 12;
inline constexpr int queryEnergyMail = 13;
inline constexpr int sendRaceRecord = 14;
inline constexpr int claimStageAward = 15;
inline constexpr int claimWeekAward = 16;
inline constexpr int queryUltimateData = 17;
inline constexpr int claimMonthCardDiamonds = 19;
inline constexpr int queryMonthCard = 20;
}  // namespace rankAction

enum class endpoint { updateData, sign, star, useDiamond, rank };

/// The suffix of an endpoint (see the *_SUFFIX constants).
std::string_view suffixOf(endpoint e);

/// One row of the action table: which endpoint, which number, which exchange sends it.
struct actionInfo {
    endpoint where;
    int action;
    std::string_view name;
};

/// Every action the game sends, in endpoint order.
std::span<const actionInfo> actionTable();

/// The message httpUtil hands on for an "errorCode": codes 1 to 20 have one (12 the empty
/// text); any other code has none.
std::optional<std::string_view> errorMessage(long long code);

/// The identity every request carries. A field without a value is left out of the JSON;
/// an empty userId is a value and is kept.
struct requestIdentity {
    std::optional<std::string> plantForm;
    std::optional<json> accountType;
    std::optional<json> accountId;
    std::optional<std::string> userId;
    std::optional<std::string> deviceId;
};

/// Reads the identity from the player record (accountType, accountId, userId, deviceId)
/// and the platform text the host bridge gave (none when it gave nothing).
requestIdentity identityFrom(const json& userInfo, const std::optional<std::string>& plantForm);

/// A request object: the identity fields, "action" and nothing else yet; the caller adds
/// the action's own fields.
json makeRequest(const requestIdentity& id, int action);

/// JSON text for the wire. Invalid UTF-8 (a server-given name, say) is replaced, never thrown.
std::string encode(const json& value);

/// One form field of a POST body, in the order it is sent.
using formField = std::pair<std::string, std::string>;

/// The form of an action request: exactly one field, "userData", holding the request's JSON.
std::vector<formField> requestForm(const json& request);

/// The form of a data sync, in this order: "plantForm", "userData" (the whole record),
/// "version" (a number as decimal text) and "eventRecord" (the usage counters' JSON).
std::vector<formField> syncForm(const std::optional<std::string>& plantForm, const json& userInfo,
                                long long version, const json& eventRecord);

/// A decoded reply to an action request.
struct serverReply {
    std::string codeStatus;            ///< "ok", "error" or whatever the server sent
    std::optional<long long> errorCode;  ///< present with "error" when it is a whole number
    json data;                         ///< the "data" value, null when absent
    bool ok() const { return codeStatus == "ok"; }
    bool error() const { return codeStatus == "error"; }
    bool hasData() const { return !data.is_null(); }
};

/// Decodes a reply body. Nothing when the body is too large, is not a JSON object, or has no
/// "codeStatus" text: such a reply is a failure, never a success.
std::optional<serverReply> decodeReply(std::string_view body);

/// A decoded reply to a data sync.
struct syncReply {
    std::string codeStatus;  ///< "update", "revert", "error" or whatever the server sent
    json userData;           ///< the server's record as an object; null when absent or unreadable
};

/// Decodes a sync reply. The record may come as an object or as JSON text. Nothing when the
/// body is too large, not a JSON object, or has no "codeStatus" text.
std::optional<syncReply> decodeSyncReply(std::string_view body);

/// The codes a store request reports through the status hook.
enum class requestStatus : int {
    transferFailed = 1,  ///< failed, timed out or could not connect
    httpError = 2,       ///< answered with an HTTP status other than 200
    syncError = 3,       ///< the data sync was answered "error"
    offline = 4,         ///< no internet connection; nothing was sent
};

/// The tipWord id whose text goes with a status.
int statusTipWord(requestStatus s);

/// The wait text httpUtil shows while a request runs (full-width comma, one ellipsis character).
inline constexpr std::string_view WAIT_TEXT = "Calling the Earth，Please wait a moment…";

}  // namespace serverProtocol
