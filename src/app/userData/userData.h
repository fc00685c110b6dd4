#pragma once
#include "app/userData/constants.h"
#include "app/userData/packText.h"
#include "app/userData/records.h"
#include "app/userData/serverOps.h"
#include "app/userData/storeSeams.h"
#include "app/userData/tables.h"

#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <optional>
#include <string>

/// The answer of a store operation that can refuse: a value, or a refusal with a message
/// that the screens show as it is ("体力不足", "道具不足", "金币不足", "钻石不足", ...).
template <class T>
struct storeAnswer {
    std::optional<T> value;
    std::string message;

    explicit operator bool() const { return value.has_value(); }
    static storeAnswer ok(T v) { return {std::move(v), {}}; }
    static storeAnswer refused(std::string m = {}) { return {std::nullopt, std::move(m)}; }
};

/// Where the shooter stands, from the centre of the visible design area after the fit.
struct shooterPositions {
    float SHOOT_POS_X = 320;
    float SHOOT_POS_Y = 383;
    float SHOOT_POS_X2 = 380;
    float SHOOT_POS_Y2 = 328;

    static shooterPositions fromCentre(float centreX, float centreY);
};

/// The player data store: the player record with its event and loss-offer counters, the
/// configuration tables, the run-time fields the screens share, and the economy rules.
/// One per application, owned by MyApp and reached as userData() (MyApp.h). Every operation
/// that changes the record stores the whole record at once; screens that change fields
/// directly save them with save() (or any later store operation).
///
/// The file is split by concern: records and persistence (persistence.cpp), configuration
/// (config.cpp), progress and counters (progress.cpp), the economy (economy.cpp), the game
/// server and the data sync (dataSync.cpp, serverOps.cpp).
class userData {
public:
    explicit userData(userDataEnv env);
    userData(const userData&) = delete;
    userData& operator=(const userData&) = delete;

    // ---- persisted records ----
    ::userInfo userInfo;
    eventRecordArray eventRecord{};
    ::showLoseRecord showLoseRecord;

    // ---- configuration tables (config.cpp) ----
    configTables tables;
    shooterPositions shooter;

    // ---- run-time fields, never stored ----
    int curLevel = 1;                 ///< 1..LEVEL_MAX, or ULTIMATE_LEVEL in the endless mode
    std::optional<int> tempLevel;     ///< the map level kept while in the endless mode
    std::array<bool, 3> skillEnable{};  ///< the three pre-level boosters chosen
    int skill1Count = 0, skill2Count = 0, skill3Count = 0, skill4Count = 0, skill5Count = 0, skill6Count = 0;
    nlohmann::json ultimateData;      ///< the endless mode's server data
    int appRevew = 0;                 ///< 1 = review mode
    bool enterGame = false;
    std::optional<std::string> plantForm;
    std::optional<nlohmann::json> isShowShareBtn;
    std::optional<int> getResType;    ///< an edition marker nothing sets
    std::function<void()> back_delegate;
    std::optional<int> monthCard;       ///< days left on the month card, from the hub's replies
    std::optional<int> monthCardState;  ///< 1 when today's month-card diamonds were claimed
    /// The pending purchase callback shared by buyProp and the limited offer.
    std::function<void(int)> buyPropEndHandler;

    // ---- persistence (persistence.cpp) ----
    /// Reads, creates and completes the three records, loads the configuration and sets the
    /// run-time fields. Called once at start-up.
    void load();
    /// Stores "userInfo" and flushes. False (and logged) when the store failed.
    bool save();
    /// Stores "userInfo" without a flush. False (and logged) when the store failed.
    bool storeUserInfo();
    /// Stores "eventRecord" and flushes.
    bool storeEventRecord();
    /// Stores "showLoseRecord" and flushes.
    bool updateShowLoseRecord();
    /// Number of store or flush failures since start; the screens may warn the player.
    int storeFailures() const { return m_storeFailures; }

    // ---- progress and counters (progress.cpp) ----
    /// The live record after the energy catch-up (which stores).
    ::userInfo& getUserInfo();
    /// The highest level whose levelData is -1, or LEVEL_MAX when none is.
    int getNextLevel() const;
    /// The sum of all levelData entries that are 0 or more.
    int getUserStarNum() const;
    /// starId = id; stores and flushes.
    int updateUserStarId(int id);
    /// constell = n (1..12); stores and flushes. Other values are refused (false).
    bool setConstell(int n);
    std::optional<int> getConstell() const { return userInfo.constell; }
    /// Copies each given switch; stores and flushes.
    void updateSetting(std::optional<bool> sound, std::optional<bool> music, std::optional<bool> push);
    /// eventRecord[eventId] += n for eventId 1..RECORDEVENT_MAX (others are logged and
    /// dropped); stores "eventRecord" and flushes.
    void buildEventRecord(int eventId, double n);
    /// Sets the counters back to zeros; stores and flushes.
    void clearRecordEvent();
    /// Counts a failed or abandoned level for the loss-triggered offer.
    void subShowViewCount();
    /// One offer check: the remaining budget when the offer is due, else nothing.
    std::optional<int> isShowLimitView();
    /// Why the last loadConfigFile left a table without a usable file (the first such table,
    /// by file name), or nothing. The shipped game does not start then.
    const std::optional<std::string>& configError() const { return m_configError; }
    /// The configuration text of a tipWord id, or "" (logged) when there is none.
    std::string tipWord(int id) const;
    /// The level row of a level number, or nullptr.
    const levelInfo* getLevelInfo(int level) const;

    // ---- zodiac of the day (zodiac.cpp), set once at start-up ----
    int constellDate = 0;                 ///< today's sign 1..12
    std::array<int, 3> curConsetell{};    ///< today's sign, then the other two of its group
    int curConsetellAward = 0;            ///< the group's number 1..4
    /// Works out today's sign and group from the local date.
    void checkDate();
    /// Reads an edition marker from a reply text: "name:value" pieces joined by "|"; the first
    /// of the first ten whose name is "orvane" sets `getResType`.
    void reGetResType(const std::string& responseText);
    /// curConsetellAward when the player's sign is in today's group, else 0.
    int getConstellAward() const;
    /// 1 (day) for a local hour from 7 to 17, else 2.
    int getDayorNight() const;
    /// Keeps today's local date as the day of the last link share; stores and flushes.
    void saveShareTime();
    /// False only when the last link share was today (same year, month and day).
    bool getShareAward() const;

    // ---- economy (economy.cpp) ----
    /// Energy catch-up: one point per whole COVERENGTIME since updateEngTime, capped at
    /// ENG_MAX; a leftover part of an interval is dropped. Always stores and flushes (also
    /// during the unlimited hour, when nothing else changes). Answers eng.
    int updateUserEng();
    /// Spends n energy: the new eng, or "体力不足". Free during the unlimited hour.
    storeAnswer<int> subUserEng(int n);
    /// Adds n energy up to ENG_MAX: the new eng, or "体力充沛" when already full.
    storeAnswer<int> addUserEng(int n);
    /// Starts the unlimited-energy hour.
    void setSignEngPower();
    /// True while the unlimited-energy hour runs.
    bool isUnlimitedEnergy() const;
    /// coin += n; refused (false, nothing changed) when that would go below zero.
    bool addUserCoin(double n);
    /// diamond += n; refused (false, nothing changed) when that would go below zero.
    bool addUserDiamond(double n);
    /// A diamond reward counted in eventRecord[27].
    bool addDiamondAndRecord(double n);
    /// The result screen's grant: gold and energy, counted in eventRecord[21] and [22].
    void giveWinAward(double gold, int energy);
    const propInfo* getPropInfos(long long id) const;
    std::map<std::string, userPropInfo>& getUserProp() { return userInfo.userProp; }
    userPropInfo* getPorpCount(const nlohmann::json& id);
    long long getPorpNum(const nlohmann::json& id) const;
    /// Adds n x times of an item (numbers or numeric text). 50004 starts the unlimited hour;
    /// a gold pack adds its gold once per unit granted (n x times).
    void addUserProp(const nlohmann::json& id, const nlohmann::json& n, const nlohmann::json& times);
    /// Uses n of an item: the remaining count (0 is a success), a refusal without message
    /// when there is no entry, or "道具不足".
    storeAnswer<long long> useUserProp(const nlohmann::json& id, long long n);
    /// A reward of n of an item, with its usage counter.
    void giveWinProp(const nlohmann::json& id, long long n);
    /// A price as the player pays it: rounded up to a whole number of gold or diamonds.
    static double wholePrice(double price);
    /// The cost of count units: the unit price is the gold price when set, else the diamond
    /// price, times discountNum / 10 when set, rounded up to a whole number (wholePrice); the
    /// cost is count times that unit. What dialogs show, the shortage checks and the charge all
    /// use this one rule, so no fraction of gold or diamonds ever appears. Nothing for a record
    /// with neither price.
    struct price {
        bool gold = true;
        double unit = 0;
        double cost = 0;
    };
    static std::optional<price> costOf(const propInfo& info, double count);
    /// Buys count units (a number or numeric text; absent = 1). onEnd receives 1 (bought)
    /// or 2 (refused) exactly once before this returns. Answers true, or a refusal with
    /// "金币不足" / "钻石不足".
    storeAnswer<bool> buyProp(const propInfo& info, const nlohmann::json& count = nlohmann::json(),
                              std::function<void(int)> onEnd = {});
    /// Stores and hands result to the pending purchase callback, then clears it.
    void buyPropEnd(int result);
    /// True while the second-gift window is open.
    bool getIsBuyGift2();
    void getNewGiftPack();
    void getUpdateGiftPack();

    // Device-side helpers that no screen calls today; kept with their plain rules.
    /// signNum and signDate, and signStartDate when given; stores and flushes.
    void updateUserSign(int signNum, long long signDate, std::optional<long long> signStartDate = {});
    /// Full energy for n diamonds: false (nothing changed) when diamonds are short.
    bool addEngUserDiamond(double n);
    /// A make-up sign-in paid with n diamonds: false (nothing changed) when they are short.
    bool useDiamondMendSign(double n);
    /// A star gift by number from a table nothing fills: always nothing.
    std::optional<nlohmann::json> getStarGift(int n) const;
    /// A diamond purchase that was never finished: changes and stores nothing.
    void useDiamondBuyProp(const nlohmann::json& id, const nlohmann::json& count, const nlohmann::json& price);
    /// The propIds of the first shop row of page ("shopProp.json", or "shopPropIos.json" on
    /// iOS, read at each call), or nothing.
    std::optional<nlohmann::json> getShopPage(int page);
    /// The whole first row of that page (what the shop page lists), or nothing.
    std::optional<nlohmann::json> getShopRow(int page);
    /// Entries of a pack text with ',' (or ';' for the sign-in gifts) between them.
    static std::vector<packEntry> packEntries(const std::string& text, char separator = ',') {
        return parsePackText(text, separator);
    }

    // ---- server operations and the data sync (dataSync.cpp, serverOps.cpp) ----
    /// Connects the store to the game server; until then every server operation fails as
    /// offline. The link outlives the store's requests (MyApp owns both).
    void attachServer(storeServerEnv env);
    /// A request object with the identity fields and action; callers add their own fields.
    nlohmann::json makeServerRequest(int action) const;
    /// Takes a claim reply's `coin`, `diamond` and `userProp` (each one that reads) as the
    /// player's; stores nothing. True when any was taken.
    bool takeServerBalance(const nlohmann::json& data) { return applyBalance(data); }
    /// Always true; callers count the player as registered when it is and userId is not "".
    bool checkRecord() const { return true; }
    /// True when checkRecord() and the player has a userId.
    bool isRegistered() const { return checkRecord() && !userInfo.userId.empty(); }
    /// One data sync. The callback receives a syncResult (SYNC_UPDATED or SYNC_WAITS);
    /// a failed sync calls nothing and reports through requestURLING. False when offline.
    bool updateServerData(storeCallback callback = {});
    /// Applies the server copy waiting since a "revert", clears the counters it covered, then
    /// calls next. Does nothing but call next when no copy waits.
    void revertServerData(std::function<void()> next = {});
    /// Applies one server record. False (nothing changed) when its level arrays, balances or
    /// identity are malformed.
    bool useServeData(const nlohmann::json& record);
    /// The content version sent with every sync.
    long long getVersion() const;
    /// Tells the status hook (when set) of a failed store request.
    void updateRequerstStatus(int code);
    /// True when the last applied server copy offers the compensation pack not yet taken.
    bool getIsShowMendGift() const;
    /// Grants the compensation pack on the device.
    void getMendGift();

    void getSignInfo(storeCallback callback);
    void getSignGift(storeCallback callback);
    void getMendSignGift(storeCallback callback);
    void queryUserSevenDay(sevenDayCallback callback);
    void getSevenGift(sevenGiftCallback callback);
    void getStartGift(storeCallback callback);
    void queryShare(storeCallback callback);
    void getLimitBuyProp(long long propId, int n, storeCallback callback);
    void getStepBydiamond(storeCallback callback);
    void queryQaInfo(dataCallback callback);
    void updateQaAnswer(int awardId, int isRight, dataCallback callback, std::optional<int> isUseDiamond = {});
    void getLevelScore(int level, dataCallback callback);
    void requestDiamondRank(dataCallback callback);
    /// Energy for diamonds on the device: n energy for 6 x n diamonds. Refused (callback
    /// STORE_FALSE, nothing changed) when n is not 1..ENG_MAX - eng or diamonds are short.
    void buyEngDiamond(int n, storeCallback callback);

    /// The deferred operations waiting for the first sync, oldest first.
    std::deque<deferredRequest> nextReq;
    /// A server copy waiting for confirmation after "revert".
    std::optional<nlohmann::json> serverData;
    /// The status hook of the popup that waits on a store operation, or none.
    requestStatusHook requestURLING;
    bool openMendGift = false;
    std::optional<long long> limitPropId;
    std::optional<long long> serverTime;
    int consumeStatus = 0;
    /// Unset until a data sync brings them: the hub's badges only wobble for a known state.
    std::optional<int> sevenDayPassed;
    std::optional<int> curQaId;
    int mailTip = 0;

    /// The injected clock, in whole seconds.
    long long now() const { return m_env.now ? m_env.now() : 0; }
    const userDataEnv& env() const { return m_env; }

private:
    void loadConfigFile();
    /// Reads one table from the first copy of `name` that decodes; the problem when none does.
    std::optional<std::string> readTable(const std::string& name,
                                         tableReport (*read)(const nlohmann::json&, configTables&));
    std::string itemFileName() const;
    bool storeKey(const std::string& key, const std::string& text, bool flush);
    /// Reads a stored key as JSON; an undecodable text is kept aside first.
    std::optional<nlohmann::json> readStored(const std::string& key);
    // The key from the damaged store kept aside at opening, when it still reads; says which happened.
    std::optional<nlohmann::json> recoverKeptAside(const std::string& key);
    void startUnlimitedHour();
    void raise(int eventId, double n);  // eventRecord without storing

    userDataEnv m_env;
    std::optional<std::string> m_configError;
    int m_storeFailures = 0;
    bool m_storeFailing = false;  // the last store failed; the next failure is not logged again

    // ---- server side (dataSync.cpp) ----
    void runOrDefer(std::function<void()> send, std::function<void()> revert);
    bool startSync(storeCallback callback, bool forDeferred);
    void onSyncReply(std::uint64_t ticket, storeCallback callback, const eventRecordArray& sent,
                     const eng::HttpResponse& response);
    void failSync(std::uint64_t ticket, int code);
    void storeRequest(const char* what, const std::string& url, nlohmann::json request, bool hooked,
                      std::function<void(const serverProtocol::serverReply&)> onReply,
                      std::function<void()> onFailure);
    /// An unhooked query answered with the reply's data: (1, data), or (false, null) on any failure.
    void dataRequest(const char* what, const std::string& url, nlohmann::json request, dataCallback cb);
    const serverProtocol::serverUrls& urls() const;
    bool applyBalance(const nlohmann::json& data);
    void applySignFields(const nlohmann::json& data);
    void signRequest(const char* what, std::function<nlohmann::json()> makeRequest, bool claimsGift,
                     storeCallback cb, std::function<void()> afterStore);
    void forgetCounters(const eventRecordArray& sent);

    storeServerEnv m_serverEnv;
    std::uint64_t m_nextSync = 1;
    std::uint64_t m_registeringSync = 0;  // the sync nextReq waits on; 0 = none
    eventRecordArray m_revertCounters{};  // the counters the waiting server copy covers
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
