#pragma once
#include "app/serverProtocol.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace fake {

using json = nlohmann::json;

/// One reply the fake server gives instead of its stateful answer.
struct cannedReply {
    int status = 200;
    std::string body;
    std::chrono::milliseconds delay{0};  ///< waited before answering (cut short when the server stops)

    /// {"codeStatus":"ok","data":data}; data left out when null.
    static cannedReply ok(json data = json::object());
    /// {"codeStatus":"error","errorCode":code}, with "data" when given.
    static cannedReply error(long long code, json data = nullptr);
    /// Any "codeStatus" the server may invent.
    static cannedReply codeStatus(std::string status, json data = nullptr);
    /// A sync reply: {"codeStatus":status,"userData":record}.
    static cannedReply sync(std::string status, json record = nullptr);
    /// An HTTP status with a short text body.
    static cannedReply http(int status);
    /// Status 200 with a body that is not JSON.
    static cannedReply badJson();
    /// Status 200 with a JSON body larger than bytes.
    static cannedReply oversized(std::size_t bytes);
    /// The same reply, answered after ms milliseconds.
    cannedReply after(std::chrono::milliseconds ms) &&;
};

/// One request as the server received it, decoded for assertions.
struct receivedRequest {
    std::string method;
    std::string path;                                        ///< raw, as on the wire
    std::vector<std::pair<std::string, std::string>> form;  ///< decoded fields in body order
    std::string body;
    json userData;                ///< the "userData" field decoded; null when absent or not JSON
    std::optional<int> action;    ///< "action" of userData when it is a number

    bool isSync() const;
    /// The decoded value of a form field, or nothing.
    std::optional<std::string> field(const std::string& name) const;
};

/// Decodes an application/x-www-form-urlencoded body, keeping the order of its fields.
std::vector<std::pair<std::string, std::string>> decodeForm(std::string_view body);

/// A game server on 127.0.0.1 at a free port, serving the real protocol from its own thread.
///
/// Every request is recorded. A reply scripted for its endpoint and action (or for the sync)
/// is used first, in the order scripted; otherwise the stateful game answers: the first sync
/// registers a player and every later request works on that player's record, so a client can
/// be played against it end to end. The server stops and joins its threads when destroyed.
class FakeGameServer {
public:
    /// Binds 127.0.0.1 on a free port (or on port when it is not 0) and starts serving; over
    /// TLS with the certificate and key files when both are given (see testCertificate).
    explicit FakeGameServer(int port = 0, const std::string& certFile = {}, const std::string& keyFile = {});
    ~FakeGameServer();
    FakeGameServer(const FakeGameServer&) = delete;
    FakeGameServer& operator=(const FakeGameServer&) = delete;

    /// False when the port could not be bound.
    bool running() const { return m_port > 0; }
    int port() const { return m_port; }
    /// Settings that point the client here.
    serverProtocol::settings settings() const;
    /// The endpoint URLs of this server.
    serverProtocol::serverUrls urls() const;

    /// Queues a reply for the next request to an action of an endpoint.
    void script(serverProtocol::endpoint where, int action, cannedReply reply);
    /// Queues a reply for the next data sync.
    void scriptSync(cannedReply reply);
    /// Drops every scripted reply not yet used.
    void clearScripts();

    /// Copies of every request received so far, oldest first.
    std::vector<receivedRequest> received() const;
    std::size_t receivedCount() const;
    void clearReceived();

    /// The server's clock for the stateful game, seconds; the wall clock unless set.
    void setClock(std::function<long long()> now);

    /// The stateful game's copy of a player's record, or null.
    json playerRecord(const std::string& userId) const;
    /// Gives a registered player's server record these fields (balances, say).
    void patchPlayer(const std::string& userId, const json& fields);
    std::size_t playerCount() const;

    /// The game's own tables, which the stateful game then grants from: the rows of
    /// "signInfo.json" (the day's gift and its limited offer), of "sevenDayGift.json" and of the
    /// item table (the offers' prices and contents). Without them it grants fixed amounts.
    void setGameTables(const json& signInfo, const json& sevenDayGift, const json& propInfo);
    /// The endless mode's tables: the rows of "totalRaceAward.json" (the stage-total awards the
    /// claim grants: 4 diamonds, 3 gold) and of "weekRaceAward.json" (the weekly rank packs).
    /// Without them the stage-total claim grants 100 gold a stage reached and the weekly claim
    /// nothing but its mark.
    void setEndlessTables(const json& totalRaceAward, const json& weekRaceAward);
    /// The sign-in make-up's price in diamonds (the game shows 10).
    static constexpr long long MEND_SIGN_PRICE = 10;
    /// Every player registered from now on holds a month card of `days` days (0: none).
    void setNewPlayerMonthCard(int days);
    /// Gives a registered player a month card of `days` days from today.
    void grantMonthCard(const std::string& userId, int days);
    /// The diamond-spending event: the value every sync reply carries as "consumeStatus".
    void setConsumeStatus(int status);

    /// The lucky wheel's ten segments {showId, propId, propNum}, as the shipped "wheel.json".
    static json wheelSegments();

    /// Logs one line per request to standard error (method, path, action; never a body).
    void setVerbose(bool on) { m_verbose = on; }

    /// Keeps the stateful game (players, their records, quiz and claims) in the file at `path`:
    /// what it holds is read now, and it is written again after every answer of the game, so a
    /// restarted server goes on where it stopped. A file that cannot be read back is set aside
    /// under "<path>.broken<N>" and the game starts with no players; `message` then says so.
    /// False only when a damaged file could not be set aside either (nothing is kept then).
    bool keepStateIn(const std::string& path, std::string* message = nullptr);

private:
    struct player {
        json record;
        long long lastSevenClaim = -1;  // day number of the last seven-day claim
        json qa;                        // today's quiz state
        long long qaDay = -1;
        long long raceRecord = 0;        // the best endless score
        long long totalRecord = 0;       // every endless score added up
        long long totalStage = 1;        // the stage-total tier worked towards
        long long totalStageStatus = 0;  // 1 once that tier's award is claimed
        bool weekClaimed = false;        // this week's rank award taken
        long long cardStartDay = -1;     // the day the month card began; -1: no card
        long long cardDays = 0;
        long long cardClaimDay = -1;     // the day of the last claim
        long long pendingDiamonds = 0;   // granted here, handed over by the next sync
        long long diamondSpent = 0;      // spent in the diamond event
    };
    struct answer {
        int status = 200;
        std::string body;
    };

    void serve();
    answer respond(const receivedRequest& req);
    answer stateful(const receivedRequest& req);
    answer statefulSync(const receivedRequest& req);
    answer statefulAction(const receivedRequest& req, serverProtocol::endpoint where, int action);
    long long now() const;
    // The endless ranking by best score, and this week's first three (with m_mutex held).
    json endlessRanking() const;
    json weekRanking() const;
    // The stateful game as JSON and back; fromState gives the reason when the text is no state.
    json toState() const;
    std::string fromState(const json& state);
    void saveState();  // with m_mutex held
    bool waitOrStop(std::chrono::milliseconds ms);

    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    std::string m_scheme = "http";
    bool m_verbose = false;

    mutable std::mutex m_mutex;  // guards everything below
    std::map<std::string, std::deque<cannedReply>> m_scripts;
    std::vector<receivedRequest> m_received;
    std::map<std::string, player> m_players;
    std::function<long long()> m_now;
    long long m_nextUserId = 100001;
    int m_newPlayerMonthCard = 0;
    int m_consumeStatus = 0;
    bool m_stopping = false;
    std::string m_statePath;  // empty: the game lives in memory only
    std::map<long long, json> m_signGifts;   // by signNum
    std::map<long long, json> m_sevenGifts;  // by day
    std::map<long long, json> m_props;       // by propId
    std::map<long long, json> m_stageAwards; // by stageId
    std::map<long long, json> m_weekAwards;  // by rank
    std::condition_variable m_wake;
};

}  // namespace fake
