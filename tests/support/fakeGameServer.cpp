/*
 * Plays the game's backend on the loopback address for tests and for a development server. A
 * request is decoded on an HTTP worker thread, logged, and answered either by the next scripted
 * reply for its endpoint and action or by rules working on the player records in m_players. Those
 * rules cover sync, sign-in gifts, shop, quiz, rankings and the month card, and the state can be
 * written to a file after an answer. The records, scripts, log and tables share m_mutex; helpers
 * such as endlessRanking, now and saveState expect the caller to hold it.
 */
#include "fakeGameServer.h"

#include <ctime>

#include <httplib.h>

#include "engine/platform/FileUtils.h"
#include "engine/data/JsonReader.h"
#include "app/userData/packText.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fake {

namespace sp = serverProtocol;

namespace {

// Highest level for which the level ranking returns rows; a level outside 1 to this value gets an
// empty list.
constexpr int LEVELS = 180;

// Builds the key that script() stores under and respond() looks up, so both sides must use this
// function: the endpoint's suffix, '#', then the action number.
std::string scriptKey(sp::endpoint where, int action) {
    return std::string(sp::suffixOf(where)) + "#" + std::to_string(action);
}
// Sync requests are scripted without an action, so they share this one key.
const std::string kSyncKey = "sync";

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes one form name or value: "a+b%41" becomes "a bA", since hex 41 is 4 * 16 + 1 = 65. A
// percent sign without two hex digits after it is kept as it stands, so malformed input never
// fails.
std::string percentDecode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 &&
                   hexValue(s[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::string replyText(const json& v) { return sp::encode(v); }

// Lenient integer read used all over the rules: a number is converted, a string such as "12" is
// parsed, and an absent key, another type or unparsable text gives the fallback. Client records
// can therefore hold either form.
long long num(const json& obj, const char* key, long long fallback = 0) {
    if (!obj.is_object()) return fallback;
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (it->is_number()) return it->get<long long>();
    if (it->is_string()) {
        try {
            return std::stoll(it->get<std::string>());
        } catch (...) {
            return fallback;
        }
    }
    return fallback;
}

json okData(json data) { return {{"codeStatus", "ok"}, {"data", std::move(data)}}; }
json errorReply(long long code) { return {{"codeStatus", "error"}, {"errorCode", code}}; }

// The currencies and items that most granting actions send back, so the client can replace its own
// totals.
json balance(const json& record) {
    return {{"coin", record.value("coin", json(0))},
            {"diamond", record.value("diamond", json(0))},
            {"userProp", record.value("userProp", json::object())}};
}

// Adds n to the count held of an item. The props are stored under the id as text, and a value that
// is not an object is replaced by an empty one first. The entry is rewritten whole, so only propId
// and propNum survive in it.
void addItem(json& record, long long propId, long long n) {
    json& props = record["userProp"];
    if (!props.is_object()) props = json::object();
    std::string key = std::to_string(propId);
    long long have = props.contains(key) ? num(props[key], "propNum") : 0;
    props[key] = {{"propId", propId}, {"propNum", have + n}};
}

// The calendar day of a time on the local dates (days since 1970-01-01), so a day with a
// clock change is one day like any other.
long long localDay(long long t) {
    std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    int y = tm.tm_year + 1900;
    const unsigned m = static_cast<unsigned>(tm.tm_mon + 1), d = static_cast<unsigned>(tm.tm_mday);
    // Counts years from March, which puts the leap day at the end of the year; January and
    // February belong to the year before.
    y -= m <= 2;
    // Rounds down for negative years too, so the year within the 400-year era stays in 0 to 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Worked through for 1970-01-01: the year becomes 1969, era 4, year of era 369, day of year
    // 306, day of era 135080; 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Entries "id:count" joined by sep.
std::vector<std::pair<long long, long long>> entries(const json& text, char sep) {
    std::vector<std::pair<long long, long long>> out;
    if (!text.is_string()) return out;
    const std::string s = text.get<std::string>();
    std::size_t start = 0;
    // "3:10,4:500" with ',' gives (3,10) and (4,500). At the last piece end is the text's size, so
    // start goes one past it and the loop stops.
    while (start <= s.size()) {
        std::size_t end = s.find(sep, start);
        if (end == std::string::npos) end = s.size();
        const std::string piece = s.substr(start, end - start);
        const std::size_t colon = piece.find(':');
        if (colon != std::string::npos) {
            // std::stoll throws on text that is no number or is out of range; such a piece is
            // skipped and the others still count.
            try {
                out.emplace_back(std::stoll(piece.substr(0, colon)), std::stoll(piece.substr(colon + 1)));
            } catch (...) {
            }
        }
        start = end + 1;
    }
    return out;
}

// Indexes a table's rows by a numeric column. A later row with the same number replaces the
// earlier one, and rows without the column are left out; anything but an array gives an empty map.
std::map<long long, json> keyed(const json& rows, const char* key) {
    std::map<long long, json> out;
    if (!rows.is_array()) return out;
    for (const json& r : rows)
        if (r.is_object() && r.contains(key)) out[num(r, key)] = r;
    return out;
}

}  // namespace

// ---- canned replies -------------------------------------------------------------------------

cannedReply cannedReply::ok(json data) {
    json body = {{"codeStatus", "ok"}};
    // Null data leaves the key out altogether instead of sending "data": null.
    if (!data.is_null()) body["data"] = std::move(data);
    return {200, replyText(body), {}};
}

cannedReply cannedReply::error(long long code, json data) {
    // The code sits at the top level of the reply, beside codeStatus; data, when given, is added
    // next to it.
    json body = errorReply(code);
    if (!data.is_null()) body["data"] = std::move(data);
    return {200, replyText(body), {}};
}

cannedReply cannedReply::codeStatus(std::string status, json data) {
    json body = {{"codeStatus", std::move(status)}};
    if (!data.is_null()) body["data"] = std::move(data);
    return {200, replyText(body), {}};
}

// Sync replies carry the record under userData, where the other replies use data.
cannedReply cannedReply::sync(std::string status, json record) {
    json body = {{"codeStatus", std::move(status)}};
    if (!record.is_null()) body["userData"] = std::move(record);
    return {200, replyText(body), {}};
}

// The body is deliberately not JSON, as from a failing front end, so a client has to look at the
// status first.
cannedReply cannedReply::http(int status) { return {status, "server trouble", {}}; }

// Status 200 with a body cut off in the middle: only the client's JSON parser can notice the
// failure.
cannedReply cannedReply::badJson() { return {200, "{\"codeStatus\": \"ok\", \"data\": {", {}}; }

cannedReply cannedReply::oversized(std::size_t bytes) {
    // The filler alone is already one byte over the given size, so the body exceeds that limit
    // whatever the wrapping adds.
    std::string filler(bytes + 1, 'x');
    return {200, "{\"codeStatus\":\"ok\",\"data\":{\"pad\":\"" + filler + "\"}}", {}};
}

// Callable only on a temporary or moved reply, which allows chaining such as
// cannedReply::ok(data).after(ms); the content is moved out, not copied.
cannedReply cannedReply::after(std::chrono::milliseconds ms) && {
    delay = ms;
    return std::move(*this);
}

// ---- received requests ----------------------------------------------------------------------

std::vector<std::pair<std::string, std::string>> decodeForm(std::string_view body) {
    std::vector<std::pair<std::string, std::string>> out;
    // Splits at '&' and '=' before decoding, so an encoded %26 or %3D inside a value does not
    // split it. "a=1&b" gives (a,1) and (b,""), and a trailing '&' adds nothing.
    while (!body.empty()) {
        auto amp = body.find('&');
        std::string_view part = body.substr(0, amp);
        auto eq = part.find('=');
        if (eq == std::string_view::npos) {
            out.emplace_back(percentDecode(part), "");
        } else {
            out.emplace_back(percentDecode(part.substr(0, eq)), percentDecode(part.substr(eq + 1)));
        }
        if (amp == std::string_view::npos) break;
        body.remove_prefix(amp + 1);
    }
    return out;
}

// Looks at the path alone; the method is checked later, in stateful().
bool receivedRequest::isSync() const {
    return path == std::string(sp::APP_PATH) + std::string(sp::UPDATEDATA_SUFFIX);
}

std::optional<std::string> receivedRequest::field(const std::string& name) const {
    // With a repeated name the first occurrence wins.
    for (const auto& [k, v] : form)
        if (k == name) return v;
    return std::nullopt;
}

// ---- the server ----------------------------------------------------------------------------

FakeGameServer::FakeGameServer(int port, const std::string& certFile, const std::string& keyFile) {
    // HTTPS needs both the certificate and the key; with either one empty the server speaks plain
    // HTTP.
    if (!certFile.empty() && !keyFile.empty()) {
        m_server = std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str());
        m_scheme = "https";
    } else {
        m_server = std::make_unique<httplib::Server>();
    }
    // Runs on the HTTP library's worker threads, several at a time, so it works on a local request
    // and leaves shared state to respond(), which locks.
    auto handler = [this](const httplib::Request& hreq, httplib::Response& hres) {
        receivedRequest req;
        req.method = hreq.method;
        req.path = hreq.path;
        req.body = hreq.body;
        req.form = decodeForm(hreq.body);
        if (auto ud = req.field("userData")) {
            // Parsing with exceptions off yields a discarded value for bad text; it is turned into
            // null so that later is_object() checks cover it.
            req.userData = json::parse(*ud, nullptr, false);
            if (req.userData.is_discarded()) req.userData = nullptr;
            if (req.userData.is_object()) {
                auto it = req.userData.find("action");
                // Only a JSON integer counts as an action; "3" as a string leaves action unset.
                if (it != req.userData.end() && it->is_number_integer()) req.action = it->get<int>();
            }
        }
        if (m_verbose) {
            std::fprintf(stderr, "fake game server: %s %s action %d\n", req.method.c_str(), req.path.c_str(),
                         req.action.value_or(-1));
        }
        answer a = respond(req);
        hres.status = a.status;
        hres.set_content(a.body, "application/json;charset=UTF-8");
    };
    // The pattern takes every path, so requests to unknown addresses are logged too and get the
    // server's own 404.
    m_server->Post(".*", handler);
    m_server->Get(".*", handler);
    // An SSL server that could not load its certificate ends up here: port 0 and no thread, which
    // the destructor copes with.
    if (!m_server->is_valid()) {
        m_port = 0;
        return;
    }
    if (port == 0) {
        // Lets the system pick a free port, so servers in parallel test runs do not collide.
        m_port = m_server->bind_to_any_port("127.0.0.1");
    } else {
        m_port = m_server->bind_to_port("127.0.0.1", port) ? port : -1;
    }
    if (m_port > 0) {
        // The port is bound before the thread starts, so m_port is final and settings() is usable
        // once the constructor returns.
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
        // stop() only reaches a server that is already listening, so wait for that here.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!m_server->is_running() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    } else {
        // A failed bind arrives as -1; callers see 0 for every kind of failed start.
        m_port = 0;
    }
}

FakeGameServer::~FakeGameServer() {
    {
        // The flag changes under the mutex, so a handler about to wait in waitOrStop cannot miss
        // the wake-up. Waking delayed replies comes before stop() and join(), which would
        // otherwise have to sit out their delays.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_server->stop();
    if (m_thread.joinable()) m_thread.join();
}

serverProtocol::settings FakeGameServer::settings() const {
    serverProtocol::settings s;
    s.scheme = m_scheme;
    s.host = "127.0.0.1";
    s.port = m_port;
    return s;
}

serverProtocol::serverUrls FakeGameServer::urls() const { return sp::makeUrls(settings()); }

// Queues one reply for an endpoint and action. Replies are used up in the order they were
// scripted, one per request; once the queue is empty the stateful rules answer again.
void FakeGameServer::script(sp::endpoint where, int action, cannedReply reply) {
    std::lock_guard lock(m_mutex);
    m_scripts[scriptKey(where, action)].push_back(std::move(reply));
}

void FakeGameServer::scriptSync(cannedReply reply) {
    std::lock_guard lock(m_mutex);
    m_scripts[kSyncKey].push_back(std::move(reply));
}

void FakeGameServer::clearScripts() {
    std::lock_guard lock(m_mutex);
    m_scripts.clear();
}

// Returns a copy made under the lock, so a test can go through it while requests still arrive.
std::vector<receivedRequest> FakeGameServer::received() const {
    std::lock_guard lock(m_mutex);
    return m_received;
}

std::size_t FakeGameServer::receivedCount() const {
    std::lock_guard lock(m_mutex);
    return m_received.size();
}

void FakeGameServer::clearReceived() {
    std::lock_guard lock(m_mutex);
    m_received.clear();
}

// The function must return seconds since the epoch. It is called with m_mutex held and on worker
// threads, so it must not call back into this server's locking methods.
void FakeGameServer::setClock(std::function<long long()> clock) {
    std::lock_guard lock(m_mutex);
    m_now = std::move(clock);
}

json FakeGameServer::playerRecord(const std::string& userId) const {
    std::lock_guard lock(m_mutex);
    auto it = m_players.find(userId);
    // Null for an unknown player, which tells it apart from a registered one with an empty record.
    return it == m_players.end() ? json() : it->second.record;
}

void FakeGameServer::patchPlayer(const std::string& userId, const json& fields) {
    std::lock_guard lock(m_mutex);
    auto it = m_players.find(userId);
    if (it == m_players.end() || !fields.is_object()) return;
    // Replaces whole top-level fields; nested objects are not merged. The client's next sync
    // overwrites the record with what it sends.
    for (const auto& [k, v] : fields.items()) it->second.record[k] = v;
}

std::size_t FakeGameServer::playerCount() const {
    std::lock_guard lock(m_mutex);
    return m_players.size();
}

// Sets the tables behind the gifts and offers. Without them the sign-in, seven-day and
// limited-offer actions use built-in amounts.
void FakeGameServer::setGameTables(const json& signInfo, const json& sevenDayGift, const json& propInfo) {
    std::lock_guard lock(m_mutex);
    m_signGifts = keyed(signInfo, "signNum");
    m_sevenGifts = keyed(sevenDayGift, "sevenDayId");
    m_props = keyed(propInfo, "propId");
}

// Players with a record above zero, best first; the caller holds m_mutex. Equal scores are ordered
// by user id as text, so "10" comes before "9", and still get different ranks.
json FakeGameServer::endlessRanking() const {
    std::vector<std::pair<long long, std::string>> rows;
    for (const auto& [uid, other] : m_players)
        if (other.raceRecord > 0) rows.push_back({other.raceRecord, uid});
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
    json out = json::array();
    long long rank = 0;
    for (const auto& [score, uid] : rows)
        out.push_back({{"rank", ++rank}, {"userId", uid}, {"constell", m_players.at(uid).record.value("constell", json(1))},
                       {"raceRecord", score}});
    return out;
}

json FakeGameServer::weekRanking() const {
    json out = json::array();
    for (const auto& row : endlessRanking()) {
        // The first three rows of the endless ranking are the weekly winners; with fewer ranked
        // players the list is shorter.
        if (out.size() == 3) break;
        const player& other = m_players.at(row["userId"].get<std::string>());
        out.push_back({{"rank", row["rank"]}, {"userId", row["userId"]},
                       {"nickName", other.record.value("nickName", row["userId"])}, {"weekRaceAward", other.weekClaimed ? 1 : 0}});
    }
    return out;
}

// Rows are looked up by the player's current stage and by the weekly rank, hence the two key
// columns.
void FakeGameServer::setEndlessTables(const json& totalRaceAward, const json& weekRaceAward) {
    std::lock_guard lock(m_mutex);
    m_stageAwards = keyed(totalRaceAward, "stageId");
    m_weekAwards = keyed(weekRaceAward, "rank");
}

long long FakeGameServer::now() const {
    if (m_now) return m_now();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// True when the whole delay passed, false when the server is being stopped. The wait releases the
// mutex, so a delayed reply does not hold up other requests.
bool FakeGameServer::waitOrStop(std::chrono::milliseconds ms) {
    std::unique_lock lock(m_mutex);
    return !m_wake.wait_for(lock, ms, [this] { return m_stopping; });
}

FakeGameServer::answer FakeGameServer::respond(const receivedRequest& req) {
    std::optional<cannedReply> canned;
    {
        std::lock_guard lock(m_mutex);
        // Logged before an answer is chosen, so requests that end in an error or a 404 are in the
        // log as well.
        m_received.push_back(req);
        std::string key;
        if (req.isSync()) {
            key = kSyncKey;
        } else if (req.action) {
            // Only these endpoints have action scripts; with no match the key stays empty and the
            // scripts are skipped.
            for (auto e : {sp::endpoint::sign, sp::endpoint::star, sp::endpoint::useDiamond, sp::endpoint::rank}) {
                if (req.path == std::string(sp::APP_PATH) + std::string(sp::suffixOf(e))) key = scriptKey(e, *req.action);
            }
        }
        if (!key.empty()) {
            auto it = m_scripts.find(key);
            if (it != m_scripts.end() && !it->second.empty()) {
                // The reply is taken out under the lock, so two simultaneous requests cannot both
                // get it.
                canned = std::move(it->second.front());
                it->second.pop_front();
            }
        }
    }
    if (canned) {
        // The delay runs after the lock is released. A canned reply returns from here without
        // touching any player record or saving the state.
        if (canned->delay.count() > 0 && !waitOrStop(canned->delay)) return {503, "stopping"};
        return {canned->status, canned->body};
    }
    return stateful(req);
}

FakeGameServer::answer FakeGameServer::stateful(const receivedRequest& req) {
    if (req.method != "POST") return {404, "not here"};
    std::optional<answer> a;
    if (req.isSync()) a = statefulSync(req);
    // The first endpoint whose path matches answers; a sync handled above leaves the loop at once.
    for (auto e : {sp::endpoint::sign, sp::endpoint::star, sp::endpoint::useDiamond, sp::endpoint::rank}) {
        if (a) break;
        if (req.path == std::string(sp::APP_PATH) + std::string(sp::suffixOf(e))) {
            // A known endpoint without a readable action gets an error reply with HTTP status 200,
            // as the rules' other refusals do.
            if (!req.action) return {200, replyText(errorReply(0))};
            a = statefulAction(req, e, *req.action);
        }
    }
    if (!a) return {404, "not here"};
    // The handlers above locked and released the mutex themselves, so it is taken again to write
    // the state after the request they answered.
    std::lock_guard lock(m_mutex);
    saveState();
    return *a;
}

// ---- the state file --------------------------------------------------------------------------

json FakeGameServer::toState() const {
    // Every key written here is read back by fromState under the same name, so a new player field
    // needs a line in both. The caller holds m_mutex.
    json players = json::object();
    for (const auto& [id, p] : m_players) {
        players[id] = {{"record", p.record},
                       {"lastSevenClaim", p.lastSevenClaim},
                       {"qa", p.qa},
                       {"qaDay", p.qaDay},
                       {"raceRecord", p.raceRecord},
                       {"totalRecord", p.totalRecord},
                       {"totalStage", p.totalStage},
                       {"totalStageStatus", p.totalStageStatus},
                       {"weekClaimed", p.weekClaimed},
                       {"cardStartDay", p.cardStartDay},
                       {"cardDays", p.cardDays},
                       {"cardClaimDay", p.cardClaimDay},
                       {"pendingDiamonds", p.pendingDiamonds},
                       {"diamondSpent", p.diamondSpent}};
    }
    return {{"version", 1}, {"nextUserId", m_nextUserId}, {"players", std::move(players)}};
}

// Replaces the players with those of a saved state; returns an empty string on success, otherwise
// the reason. The caller holds m_mutex.
std::string FakeGameServer::fromState(const json& state) {
    // A wrong kind of value is damage like any other, never an exception.
    auto whole = [](const json& obj, const char* key, long long fallback) {
        auto it = obj.find(key);
        return it != obj.end() && it->is_number_integer() ? it->get<long long>() : fallback;
    };
    if (!state.is_object() || whole(state, "version", 0) != 1) return "not a state of version 1";
    auto next = state.find("nextUserId");
    auto players = state.find("players");
    if (next == state.end() || !next->is_number_integer()) return "no nextUserId";
    if (players == state.end() || !players->is_object()) return "no players";
    // Players are gathered in a local map first, so a bad entry halfway through leaves the current
    // players as they were.
    std::map<std::string, player> read;
    for (const auto& [id, entry] : players->items()) {
        if (!entry.is_object() || !entry.contains("record") || !entry["record"].is_object())
            return "player " + id + " has no record";
        player p;
        p.record = entry["record"];
        // The value -1 in the day fields means that it has not happened yet. An absent field gets
        // a new player's value, so a state file lacking it still loads.
        p.lastSevenClaim = whole(entry, "lastSevenClaim", -1);
        if (entry.contains("qa")) p.qa = entry["qa"];
        p.qaDay = whole(entry, "qaDay", -1);
        p.raceRecord = whole(entry, "raceRecord", 0);
        p.totalRecord = whole(entry, "totalRecord", 0);
        p.totalStage = whole(entry, "totalStage", 1);
        p.totalStageStatus = whole(entry, "totalStageStatus", 0);
        p.weekClaimed = entry.value("weekClaimed", false) == true;
        p.cardStartDay = whole(entry, "cardStartDay", -1);
        p.cardDays = whole(entry, "cardDays", 0);
        p.cardClaimDay = whole(entry, "cardClaimDay", -1);
        p.pendingDiamonds = whole(entry, "pendingDiamonds", 0);
        p.diamondSpent = whole(entry, "diamondSpent", 0);
        read[id] = std::move(p);
    }
    m_players = std::move(read);
    m_nextUserId = next->get<long long>();
    return {};
}

void FakeGameServer::saveState() {
    // An empty path means the state lives in memory only.
    if (m_statePath.empty()) return;
    eng::FileUtils files;
    // A failed write is only reported on stderr; the request has already been answered by the
    // rules and its reply still goes out.
    if (eng::Status written = files.writeFile(m_statePath, toState().dump(1)); !written)
        std::fprintf(stderr, "devserver: the state was not saved: %s\n", written.error.c_str());
}

bool FakeGameServer::keepStateIn(const std::string& path, std::string* message) {
    std::lock_guard lock(m_mutex);
    auto say = [&](std::string text) {
        if (message) *message = std::move(text);
    };
    // Set before the file is looked at, so that a path with no file yet is created by the first
    // save.
    m_statePath = path;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        say("no state file yet: '" + path + "' is made at the first answer");
        return true;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    json state;
    std::string why;
    // Stream, JSON text and content must all be in order; why holds the parser's or fromState's
    // reason, and stays empty only when reading itself failed.
    if (in && eng::ui::tryParseJsonText(text.str(), state, why) && (why = fromState(state)).empty()) {
        say("the state in '" + path + "' holds " + std::to_string(m_players.size()) + " player(s)");
        return true;
    }
    if (why.empty()) why = "it cannot be read";
    // Keep the damaged file for a person to look at, like the game's own store does.
    std::string aside;
    // Looks for the first unused name, so that earlier damaged files are kept: .broken1, then
    // .broken2.
    for (int n = 1; n < 1000; ++n) {
        aside = path + ".broken" + std::to_string(n);
        if (!std::filesystem::exists(aside, ec)) break;
    }
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        // The path is dropped because the next save would otherwise overwrite the damaged file
        // that could not be moved.
        m_statePath.clear();
        say("the state file '" + path + "' is damaged (" + why + ") and cannot be set aside (" + ec.message() +
            "); the game's state lives in memory only");
        return false;
    }
    // Still a success: the path is free again and the next answer writes a new file there.
    m_players.clear();
    say("the state file '" + path + "' is damaged (" + why + "); it is kept as '" + aside +
        "' and the game starts with no players");
    return true;
}

// Applies to players registered from now on; 0 or less gives no card. Existing players get theirs
// from grantMonthCard.
void FakeGameServer::setNewPlayerMonthCard(int days) {
    std::lock_guard lock(m_mutex);
    m_newPlayerMonthCard = days;
}

void FakeGameServer::grantMonthCard(const std::string& userId, int days) {
    std::lock_guard lock(m_mutex);
    auto it = m_players.find(userId);
    if (it == m_players.end()) return;
    // A new grant starts today and replaces the old one; days left on an earlier card are not
    // added.
    it->second.cardStartDay = localDay(now());
    it->second.cardDays = days;
}

// Sent to every player in the reply to each sync until it is changed.
void FakeGameServer::setConsumeStatus(int status) {
    std::lock_guard lock(m_mutex);
    m_consumeStatus = status;
}

json FakeGameServer::wheelSegments() {
    // The same ten segments as the game's wheel table: a spin answers one of them exactly.
    return json::parse(R"([
        {"showId": 1, "propId": 4, "propNum": 500},     {"showId": 2, "propId": 10001, "propNum": 1},
        {"showId": 3, "propId": 3, "propNum": 10},      {"showId": 4, "propId": 50001, "propNum": 2},
        {"showId": 5, "propId": 4, "propNum": 1000},    {"showId": 6, "propId": 10002, "propNum": 1},
        {"showId": 7, "propId": 3, "propNum": 30},      {"showId": 8, "propId": 10004, "propNum": 1},
        {"showId": 9, "propId": 4, "propNum": 100000},  {"showId": 10, "propId": 50002, "propNum": 1}])");
}

FakeGameServer::answer FakeGameServer::statefulSync(const receivedRequest& req) {
    auto text = req.field("userData");
    json sent = text ? json::parse(*text, nullptr, false) : json();
    // A body without a readable userData object changes nothing and registers nobody.
    if (!sent.is_object()) return {200, replyText({{"codeStatus", "error"}})};
    std::lock_guard lock(m_mutex);
    std::string id = sent.value("userId", std::string());
    long long t = now();
    if (id.empty() || !m_players.count(id)) {
        // An unknown id is not adopted: the player gets the next number as a new id and learns it
        // from the reply.
        id = std::to_string(m_nextUserId++);
        if (m_newPlayerMonthCard > 0) {
            m_players[id].cardStartDay = localDay(t);
            m_players[id].cardDays = m_newPlayerMonthCard;
        }
    }
    player& p = m_players[id];
    // The client's progress wins: the server keeps what it was sent and adds its own fields,
    // with the diamonds it granted since (the month card's).
    p.record = sent;
    // Written back because the record sent may carry no id or one the server did not know.
    p.record["userId"] = id;
    if (p.pendingDiamonds) {
        // With 50 diamonds sent and 120 pending the reply says 170. Clearing the pending amount
        // keeps the next sync from adding it again.
        p.record["diamond"] = num(sent, "diamond") + p.pendingDiamonds;
        p.pendingDiamonds = 0;
    }
    // The reply is a copy: the fields set from here on go to the client and are not kept in the
    // stored record.
    json reply = p.record;
    reply["serverTime"] = t;
    reply["consumeStatus"] = m_consumeStatus;
    // 1 when today's seven-day gift has already been claimed.
    reply["isPassed"] = p.lastSevenClaim == localDay(t) ? 1 : 0;
    reply["curQaId"] = num(p.qa, "qaId", 1);
    reply["mailTip"] = 0;
    reply["appRevew"] = 0;
    reply["isMendGift"] = 0;
    reply["resetShowLimit"] = 0;
    if (!reply.contains("giftRmbOpend")) reply["giftRmbOpend"] = 0;
    return {200, replyText({{"codeStatus", "update"}, {"userData", reply}})};
}

FakeGameServer::answer FakeGameServer::statefulAction(const receivedRequest& req, sp::endpoint where, int action) {
    // Held for the whole action, so a check and the payment after it cannot be separated by
    // another request, and the ranking helpers see a consistent table.
    std::lock_guard lock(m_mutex);
    std::string id = req.userData.is_object() ? req.userData.value("userId", std::string()) : std::string();
    auto found = m_players.find(id);
    // Anyone may look at the endless rankings and at a month card they do not hold; every other
    // action needs a registered player. A guest is a new player's record, never kept.
    const bool lookOnly = where == sp::endpoint::rank && (action == sp::rankAction::queryUltimateData ||
                                                          action == sp::rankAction::queryMonthCard);
    player guest;
    if (found == m_players.end() && !lookOnly) return {200, replyText(errorReply(10))};
    player& p = found != m_players.end() ? found->second : guest;
    json& r = p.record;
    const long long t = now();
    const long long today = localDay(t);
    // Takes the diamonds only when there are enough; otherwise it changes nothing and the callers
    // answer error 2. The running total feeds the diamond ranking.
    auto spend = [&](long long diamonds) {
        long long have = num(r, "diamond");
        if (have < diamonds) return false;
        r["diamond"] = have - diamonds;
        p.diamondSpent += diamonds;
        return true;
    };
    // The open limited offer: today's row's pack, until the player bought it on this sign-in.
    auto openOffer = [&]() -> std::optional<long long> {
        const long long n = num(r, "signNum");
        auto row = m_signGifts.find(n);
        // No offer before the first sign-in, without a table row for the current sign-in number,
        // or when limitBoughtSign equals that number. The next sign-in raises the number and so
        // opens the next offer.
        if (row == m_signGifts.end() || n == 0 || num(r, "limitBoughtSign", -1) == n) return std::nullopt;
        const long long pack = num(row->second, "buyProps");
        return pack > 0 ? std::optional<long long>(pack) : std::nullopt;
    };
    // Adds the sign-in fields to data and returns it. signDate is present only once the player has
    // signed in, and limitBuyProp only while an offer is open.
    auto signFields = [&](json data) {
        data["signNum"] = num(r, "signNum");
        data["signStartDate"] = num(r, "signStartDate", t);
        if (r.contains("signDate")) data["signDate"] = r["signDate"];
        data["serverTime"] = t;
        if (auto offer = openOffer()) data["limitBuyProp"] = *offer;
        return data;
    };
    // Grants a list of "id:count" entries: 4 gold and 3 diamonds in the seven-day lists.
    auto grant = [&](const std::vector<std::pair<long long, long long>>& list, bool currencyIds) {
        for (const auto& [id, n] : list) {
            // Ids 3 and 4 are currencies only when currencyIds is set; in the other lists they are
            // ordinary items.
            if (currencyIds && id == 4) r["coin"] = num(r, "coin") + n;
            else if (currencyIds && id == 3) r["diamond"] = num(r, "diamond") + n;
            else if (id != 50004) addItem(r, id, n);  // the unlimited hour is the client's
        }
    };
    auto ok = [](json data) -> answer { return {200, replyText(okData(std::move(data)))}; };
    // Refusals travel as HTTP 200 with an error code in the body.
    auto err = [](long long code) -> answer { return {200, replyText(errorReply(code))}; };

    switch (where) {
        case sp::endpoint::sign:
            switch (action) {
                case sp::signAction::getSignInfo: return ok(signFields(json::object()));
                case sp::signAction::getSignGift:
                case sp::signAction::getMendSignGift: {
                    bool signedToday = r.contains("signDate") && localDay(num(r, "signDate")) == today;
                    // An ordinary sign-in works once per local calendar day, not once per 24
                    // hours.
                    if (action == sp::signAction::getSignGift && signedToday) return err(1);
                    if (action == sp::signAction::getMendSignGift) {
                        // Only a missed day of this cycle can be made up.
                        const long long elapsed = today - localDay(num(r, "signStartDate", t));
                        // For a cycle begun five days ago, signNum 4 gives 5 - 4 = 1 and is
                        // allowed, while signNum 5 gives 0 and is refused. The test stands before
                        // spend(), so a refused request costs nothing.
                        if (elapsed - num(r, "signNum") < 1) return err(3);
                        if (!spend(MEND_SIGN_PRICE)) return err(2);
                    }
                    long long n = num(r, "signNum") + 1;
                    // After the 28th gift the count returns to 1 and a new cycle starts today; the
                    // start date has to move with it, as the missed-day test measures from it.
                    if (n > 28) {
                        n = 1;
                        r["signStartDate"] = t;
                    }
                    r["signNum"] = n;
                    // A made-up day leaves signDate alone, so today's ordinary sign-in is still
                    // open afterwards.
                    if (action == sp::signAction::getSignGift) r["signDate"] = t;
                    // Pays the row of the new number, not the old one; a number without a row pays
                    // 100 coins.
                    if (auto row = m_signGifts.find(n); row != m_signGifts.end()) {
                        const json& g = row->second;
                        r["coin"] = num(r, "coin") + num(g, "giftCoin");
                        r["diamond"] = num(r, "diamond") + num(g, "giftDiamond");
                        grant(entries(g.value("giftProps", json()), ';'), false);
                    } else {
                        r["coin"] = num(r, "coin") + 100;
                    }
                    json data = balance(r);
                    // Computed after signNum has changed, so the offer in the reply already
                    // belongs to the new sign-in.
                    return ok(signFields(data));
                }
                case sp::signAction::queryUserSevenDay:
                case sp::signAction::getSevenGift: {
                    // The next gift to claim, 1 to 7; it becomes 8 after the last one, which then
                    // answers error 7.
                    long long seven = num(r, "sevenId", 1);
                    bool claimedToday = p.lastSevenClaim == today;
                    if (action == sp::signAction::getSevenGift) {
                        if (seven > 7) return err(7);
                        if (claimedToday) return err(8);
                        p.lastSevenClaim = today;
                        // Used when the table has no row for the day: day 3 gives "3:30", which
                        // grant() books as 30 diamonds because it is told that currency ids apply.
                        json gift = "3:" + std::to_string(10 * seven);
                        if (auto row = m_sevenGifts.find(seven); row != m_sevenGifts.end())
                            gift = row->second.value("giftProps", json(""));
                        grant(entries(gift, ','), true);
                        r["sevenId"] = seven + 1;
                        json data = balance(r);
                        data["sevenId"] = seven + 1;
                        data["isPassed"] = 1;
                        data["giftProps"] = gift;
                        return ok(data);
                    }
                    // One entry per day: 1 claimed, 2 open today, 0 not open. With three as the
                    // next gift this is 1,1,2,0,0,0,0; after claiming it, 1,1,1,0,0,0,0, as the
                    // fourth opens only tomorrow.
                    json info = json::array();
                    for (long long d = 1; d <= 7; ++d) {
                        if (d < seven) info.push_back(1);
                        else if (d == seven && !claimedToday) info.push_back(2);
                        else info.push_back(0);
                    }
                    return ok({{"sevenId", seven}, {"isPassed", claimedToday ? 1 : 0}, {"sevenInfo", info}});
                }
                default: break;
            }
            break;
        case sp::endpoint::star:
            if (action == sp::starAction::getStartGift) {
                // A player without starId counts as being at 1, so the first gift moves it to 2.
                r["starId"] = num(r, "starId", 1) + 1;
                r["coin"] = num(r, "coin") + 500;
                json data = balance(r);
                data["starId"] = r["starId"];
                return ok(data);
            }
            if (action == sp::starAction::queryShare) return ok({{"award", 1}});
            break;
        case sp::endpoint::useDiamond:
            switch (action) {
                case sp::useDiamondAction::getLimitBuyProp: {
                    // At least 1, because a count of zero would make the purchase free and a
                    // negative one would pay diamonds out.
                    long long n = std::max<long long>(1, num(req.userData, "num", 1));
                    // Without a sign-in table there is no offer to look up, so one fixed item is
                    // sold at 60 diamonds each.
                    if (m_signGifts.empty()) {
                        if (!spend(60 * n)) return err(2);
                        addItem(r, 20001, n);
                        return ok(balance(r));
                    }
                    // The server knows which offer is open; the client sends only the count.
                    auto offer = openOffer();
                    auto pack = offer ? m_props.find(*offer) : m_props.end();
                    // Covers both no open offer and an offer whose pack is not in the item table;
                    // nothing has been spent by then.
                    if (pack == m_props.end()) return err(4);
                    if (!spend(num(pack->second, "diamondPrice") * n)) return err(2);
                    // A pack lists several items, so it is granted once for each one bought.
                    for (long long k = 0; k < n; ++k) grant(entries(pack->second.value("propPack", json()), ','), false);
                    r["limitBoughtSign"] = num(r, "signNum");
                    json data = balance(r);
                    if (auto next = openOffer()) data["limit"] = *next;
                    return ok(data);
                }
                case sp::useDiamondAction::getStepBydiamond:
                    if (!spend(28)) return err(2);
                    return ok({{"diamond", r["diamond"]}});
                case sp::useDiamondAction::queryQaInfo:
                case sp::useDiamondAction::updateQaAnswer: {
                    // The first quiz request of a local day, whether query or answer, replaces
                    // yesterday's questions and answers.
                    if (p.qaDay != today) {
                        p.qaDay = today;
                        json ids = json::array();
                        // Five consecutive ids from 30, moving on by five a day: day 20000 gives
                        // 100000 % 30 + 1 = 11, so 11 to 15. Every player gets the same ones on
                        // the same day.
                        for (int i = 0; i < 5; ++i) ids.push_back((today * 5 + i) % 30 + 1);
                        p.qa = {{"questId", ids}, {"qaId", 1}, {"answer", {0, 0, 0, 0, 0}}};
                    }
                    if (action == sp::useDiamondAction::queryQaInfo) return ok(p.qa);
                    long long q = num(req.userData, "awardId");
                    // The quiz errors carry their code inside data, unlike err(), which puts it at
                    // the top level. The range test also protects the index into the five answers
                    // below.
                    if (q < 1 || q > 5) return {200, replyText({{"codeStatus", "error"}, {"data", {{"errorCode", 8}}}})};
                    bool right = num(req.userData, "isRight") == 1;
                    bool buy = num(req.userData, "isUseDiamond") == 1;
                    // Buying an answer costs 10 and then earns the usual 5, so it is 5 diamonds
                    // down in total.
                    if (buy && !spend(10)) return {200, replyText({{"codeStatus", "error"}, {"data", {{"errorCode", 2}}}})};
                    if (right || buy) r["diamond"] = num(r, "diamond") + 5;
                    // Question 1 is stored at index 0; 0 means unanswered, 1 right or bought, 2
                    // wrong.
                    p.qa["answer"][static_cast<std::size_t>(q - 1)] = right || buy ? 1 : 2;
                    p.qa["qaId"] = q + 1;
                    return ok({{"diamond", r["diamond"]}, {"userProp", r.value("userProp", json::object())}, {"qa", p.qa}});
                }
                case sp::useDiamondAction::spinLuckyWheel: {
                    if (!spend(20)) return err(2);
                    // The clock's second picks the segment, so a test with a fixed clock knows the
                    // result: a time ending in 3 gives index 3, showId 4.
                    const json segment = wheelSegments()[static_cast<std::size_t>(t % 10)];
                    return ok({{"lucky", segment}, {"diamond", r["diamond"]}});
                }
                default: break;
            }
            break;
        case sp::endpoint::rank:
            switch (action) {
                case sp::rankAction::getLevelScore: {
                    long long level = num(req.userData, "level", 1);
                    json rows = json::array();
                    if (level >= 1 && level <= LEVELS) {
                        for (const auto& [uid, other] : m_players) {
                            const json& scores = other.record.value("levelScore", json::array());
                            // Scores are stored from index 0, so level 1 is scores[0]. A player
                            // whose list is shorter, or holds something other than a number there,
                            // is listed with 0.
                            long long score = scores.is_array() && scores.size() >= static_cast<std::size_t>(level) &&
                                                      scores[level - 1].is_number()
                                                  ? scores[level - 1].get<long long>()
                                                  : 0;
                            rows.push_back({{"userId", uid}, {"levelScore", score},
                                            {"constell", other.record.value("constell", json(1))}});
                        }
                        std::sort(rows.begin(), rows.end(),
                                  [](const json& a, const json& b) { return a["levelScore"] > b["levelScore"]; });
                    }
                    return ok({{"rankList", rows}});
                }
                case sp::rankAction::requestDiamondRank: {
                    std::vector<std::pair<long long, std::string>> order;
                    for (const auto& [uid, other] : m_players) order.push_back({other.diamondSpent, uid});
                    // Players with equal spending keep the map's order, by user id, which makes
                    // the ranks repeatable.
                    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
                    json rows = json::array();
                    int rank = 1;
                    for (const auto& [spent, uid] : order)
                        rows.push_back({{"userId", uid}, {"nickName", m_players.at(uid).record.value("nickName", json(uid))},
                                        {"useDiamond", spent}, {"rank", rank++}});
                    return ok({{"rankTab", rows}});
                }
                // These friend requests are acknowledged with empty data and leave no trace in the
                // state, and the friend and mail queries below answer empty lists.
                case sp::rankAction::sendFriendRequest:
                case sp::rankAction::deleteFriends:
                case sp::rankAction::answerFriendInvites:
                case sp::rankAction::askFriendsEnergy:
                case sp::rankAction::answerEnergyRequests:
                case sp::rankAction::acceptEnergyGifts: return ok(json::object());
                case sp::rankAction::queryAdviseFriends: {
                    json rows = json::array();
                    for (const auto& [uid, other] : m_players) {
                        // The asking player is left out; all other registered players are
                        // suggested.
                        if (uid == id) continue;
                        rows.push_back({{"userId", uid}, {"nickName", other.record.value("nickName", json(uid))},
                                        {"constell", other.record.value("constell", json(1))},
                                        {"headPos", other.record.value("headPos", json(1))}});
                    }
                    return ok({{"adviseFriend", rows}});
                }
                case sp::rankAction::queryFriendList: return ok({{"friendsInfo", json::array()}});
                case sp::rankAction::queryFriendInvites: return ok({{"invitesInfo", json::array()}});
                case sp::rankAction::queryEnergyMail:
                    return ok({{"reqPowerEng", json::array()}, {"receiveEng", json::array()}});
                case sp::rankAction::sendRaceRecord: {
                    // A negative score counts as zero, so it cannot lower the running total.
                    const long long score = std::max<long long>(0, num(req.userData, "raceRecord"));
                    const long long before = p.raceRecord;
                    // The record keeps the best run and the total adds up every run: scores of 300
                    // and then 200 leave 300 and 500.
                    p.raceRecord = std::max(p.raceRecord, score);
                    p.totalRecord += score;
                    // Built after the record was updated, so that it includes this run; a player
                    // whose record is still 0 is not in it and keeps rank 0.
                    const json table = endlessRanking();
                    long long rank = 0;
                    for (const auto& row : table)
                        if (row["userId"] == id) rank = row["rank"].get<long long>();
                    // The best score this run overtook: between the old record and the new one.
                    json passed = {{"raceRecord", 0}};
                    for (const auto& [uid, other] : m_players) {
                        // Skips the player, everyone already beaten before and everyone level or
                        // ahead now. Going from 100 to 300 with others at 150, 250 and 300 reports
                        // 250.
                        if (uid == id || other.raceRecord <= before || other.raceRecord >= p.raceRecord) continue;
                        if (!passed.contains("constell") || other.raceRecord > passed["raceRecord"].get<long long>())
                            passed = {{"constell", other.record.value("constell", json(1))}, {"raceRecord", other.raceRecord}};
                    }
                    long long below = 0;
                    for (const auto& [uid, other] : m_players) below += other.raceRecord < p.raceRecord ? 1 : 0;
                    json top = json::array();
                    for (std::size_t i = 0; i < table.size() && i < 10; ++i) top.push_back(table[i]);
                    // The percentage is taken over the other players: with 5 registered and 3
                    // below, 3 * 100 / 4 = 75. A lone player gets 100, which also avoids dividing
                    // by zero.
                    return ok({{"raceRecord", p.raceRecord}, {"rank", rank}, {"raceRank", top},
                               {"percent", m_players.size() > 1 ? below * 100 / static_cast<long long>(m_players.size() - 1) : 100LL},
                               {"passUser", passed}});
                }
                case sp::rankAction::claimStageAward: {
                    auto row = m_stageAwards.find(p.totalStage);
                    // Without a table row the goal is 1000 per stage, so stage 3 needs 3000.
                    const long long need = row != m_stageAwards.end() ? num(row->second, "needRecord") : p.totalStage * 1000;
                    // Claiming does not use up the total, so the goals are cumulative and a high
                    // total can pay several stages in successive claims.
                    if (p.totalStageStatus == 1 || p.totalRecord < need) return err(15);
                    if (row != m_stageAwards.end()) {
                        const long long prop = num(row->second, "propId"), n = num(row->second, "propNum");
                        // This table has the currencies the other way round: 4 diamonds, 3 gold.
                        if (prop == 4) r["diamond"] = num(r, "diamond") + n;
                        else if (prop == 3) r["coin"] = num(r, "coin") + n;
                        else addItem(r, prop, n);
                    } else {
                        r["coin"] = num(r, "coin") + 100;
                    }
                    // The highest stage in the table, or 8 when no table is set.
                    const long long last = m_stageAwards.empty() ? 8 : m_stageAwards.rbegin()->first;
                    // At the last stage the number stays and the status becomes 1, which the test
                    // above uses to refuse further claims.
                    if (p.totalStage < last) ++p.totalStage;
                    else p.totalStageStatus = 1;
                    json data = balance(r);
                    data["totalStage"] = p.totalStage;
                    data["totalStageStatus"] = p.totalStageStatus;
                    return ok(data);
                }
                case sp::rankAction::claimWeekAward: {
                    const json week = weekRanking();
                    long long rank = 0;
                    for (const auto& row : week)
                        if (row["userId"] == id) rank = row["rank"].get<long long>();
                    // Rank 0 means not among the weekly winners; that and a repeated claim get the
                    // same code.
                    if (rank == 0 || p.weekClaimed) return err(16);
                    p.weekClaimed = true;
                    if (auto row = m_weekAwards.find(rank); row != m_weekAwards.end()) {
                        std::vector<std::pair<long long, long long>> list;
                        for (const auto& e : parsePackText(row->second.value("propPack", std::string())))
                            list.push_back({std::stoll(e.id), e.count});
                        grant(list, false);  // every id of a weekly pack is an item
                    }
                    return ok(balance(r));
                }
                case sp::rankAction::queryUltimateData: {
                    // Also serves unregistered players: for them p is the guest, so the stage and
                    // total are those of a new player.
                    const json table = endlessRanking();
                    json top = json::array();
                    for (std::size_t i = 0; i < table.size() && i < 10; ++i) top.push_back(table[i]);
                    return ok({{"weekRank", weekRanking()}, {"raceRank", top}, {"totalStage", p.totalStage},
                               {"totalStageStatus", p.totalStageStatus}, {"totalRecord", p.totalRecord}});
                }
                case sp::rankAction::claimMonthCardDiamonds:
                case sp::rankAction::queryMonthCard: {
                    // A 30-day card started on day 100 has 30 left on day 100, 1 on day 129 and 0
                    // from day 130 on. A start of -1 means no card.
                    const long long left =
                        p.cardStartDay < 0 ? 0 : std::max<long long>(0, p.cardDays - (today - p.cardStartDay));
                    bool claimed = p.cardClaimDay == today;
                    if (action == sp::rankAction::claimMonthCardDiamonds) {
                        if (left <= 0) return err(19);
                        if (claimed) return err(20);
                        p.cardClaimDay = today;
                        // Held as pending instead of being added to the record, because the next
                        // sync replaces the record with the client's; statefulSync adds the amount
                        // there.
                        p.pendingDiamonds += 120;
                        // Set so that the reply below already reports today's claim.
                        claimed = true;
                    }
                    return ok({{"mondCardStaus", claimed ? 1 : 0}, {"cardLeftNum", left}});
                }
                default: break;
            }
            break;
        // Sync is answered by statefulSync and has no actions, so it ends in the same error as an
        // unknown action.
        case sp::endpoint::updateData: break;
    }
    return err(0);
}

}  // namespace fake
