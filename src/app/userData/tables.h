#pragma once
#include <nlohmann/json.hpp>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The configuration tables of res/config/, as rows keyed the way the game looks them up.
/// An absent value ("null" in the files) is an empty optional here.

/// An item, pack or gold pack (propInfo.json).
struct propInfo {
    long long propId = 0;
    int propType = 1;          ///< 1 item, 2 pack, 4 gold pack
    std::string propPack;      ///< pack text, or the gold amount of a gold pack; "" for none
    std::string propName;
    std::string propDesc;
    std::string propIcon;      ///< sprite-frame name without ".png", or "null"
    std::optional<double> coinPrice;
    std::optional<double> diamondPrice;
    std::optional<double> discountNum;  ///< tenths
};

/// One map level (levelConfig.json), keyed by bId - 10000.
struct levelInfo {
    int bId = 0;
    int bType = 1;  ///< goal 1..4; levelType = bType - 1
    std::string mapId;
    int initStepNum = 0;
    double fricNum = 0;
    int easyNum = 0;
    int bgPng = 1;
    long long star1Num = 0;
    long long star2Num = 0;
    long long star3Num = 0;
    std::optional<long long> tipPropId;
    std::string tipImg;
    std::optional<int> tipText;  ///< a tipWord id
};

struct starGiftInfo {
    int starId = 0;
    int needStarNum = 0;
    std::optional<double> coin;
    std::optional<double> diamond;
    std::optional<long long> propId;
    int num = 1;
};

struct signGiftInfo {
    int signNum = 0;
    std::optional<double> giftCoin;
    std::optional<double> giftDiamond;
    std::optional<std::string> giftProps;  ///< pack text with ';' between entries
    std::optional<long long> buyProps;
};

struct levelRewardInfo {
    int LvId = 0;
    long long propId = 0;
};

/// One talk line of a level story.
struct storyLine {
    std::string tipText;
    long long propId = 0;
};
/// The six story moments 0..5 of one level.
using storyMoments = std::array<std::vector<storyLine>, 6>;

struct constellTipInfo {
    int tipType = 0;
    int isrepeat = 0;
    int constell = 0;
    std::string title;
    std::string word;
};

struct qaInfoRow {
    int id = 0;
    std::string question, chooseA, chooseB, chooseC, chooseD;
    std::string answer;  ///< "A".."D"
};

struct wheelSegmentInfo {
    int showId = 0;
    long long propId = 0;  ///< 4 gold, 3 diamonds, else an item
    long long propNum = 0;
};

struct weekRaceAwardInfo {
    int rank = 0;
    std::string propPack;
};

struct totalRaceAwardInfo {
    int stageId = 0;
    long long needRecord = 0;
    long long propId = 0;  ///< 4 diamonds, 3 gold, else an item
    long long propNum = 0;
};

struct sevenGiftInfo {
    int sevenDayId = 0;
    std::string giftProps;
};

/// One run of the diamond-spending event: its last day as "YYYY-MM-DD".
struct diamondPartyInfo {
    int id = 0;
    std::string endDate;
};

inline constexpr int CONSTELL_TIP_TYPES = 82;

/// Every table the store loads at start.
struct configTables {
    std::map<long long, ::propInfo> propInfo;
    std::map<int, levelInfo> levelConfig;
    std::map<int, starGiftInfo> starGiftConfig;
    std::map<int, std::string> tipWord;
    std::map<int, signGiftInfo> signGiftConfig;
    std::map<int, levelRewardInfo> levelReward;
    std::map<int, storyMoments> talkTip;  ///< by levelId (10000 + level)
    std::array<std::vector<constellTipInfo>, CONSTELL_TIP_TYPES> constelltip;  ///< type t at t - 1
    std::map<int, qaInfoRow> qaInfo;
    std::map<int, nlohmann::json> noNeedWord;
    std::map<int, wheelSegmentInfo> wheelInfo;
    std::map<int, weekRaceAwardInfo> ultimateWeek;
    std::map<int, totalRaceAwardInfo> ultimateRank;
    std::map<int, std::string> ultimateAward;
    std::map<int, std::string> ultimateAwardDesc;
    std::map<int, sevenGiftInfo> sevenGift;
    std::map<int, diamondPartyInfo> diamondParty;  ///< by id; the event popup shows the highest
};

/// The result of reading one table's rows: rows accepted and the reasons rows were skipped.
struct tableReport {
    int rows = 0;
    std::vector<std::string> skipped;
    std::vector<std::string> notes;  ///< read, but worth a log line
};

/// Row readers: each takes a decoded JSON array (the caller has checked it is one) and fills
/// its table. A row that is not an object, lacks its key or has a key out of range is
/// skipped with a reason; a later row with an equal key replaces the earlier one.
tableReport readPropInfo(const nlohmann::json& rows, configTables& t);
tableReport readLevelConfig(const nlohmann::json& rows, configTables& t);
tableReport readStarGift(const nlohmann::json& rows, configTables& t);
tableReport readTipWord(const nlohmann::json& rows, configTables& t);
tableReport readSignInfo(const nlohmann::json& rows, configTables& t);
tableReport readLevelReward(const nlohmann::json& rows, configTables& t);
/// A level's rows must stand together: a second run of the same level starts its lists
/// afresh (reported), as the shipped data has always been read.
tableReport readStoryTip(const nlohmann::json& rows, configTables& t);
tableReport readConstellTip(const nlohmann::json& rows, configTables& t);
tableReport readQa(const nlohmann::json& rows, configTables& t);
tableReport readNoNeedWord(const nlohmann::json& rows, configTables& t);
tableReport readWheel(const nlohmann::json& rows, configTables& t);
tableReport readWeekRaceAward(const nlohmann::json& rows, configTables& t);
tableReport readTotalRaceAward(const nlohmann::json& rows, configTables& t);
tableReport readAward12(const nlohmann::json& rows, configTables& t);
tableReport readSevenDayGift(const nlohmann::json& rows, configTables& t);
tableReport readDiamondParty(const nlohmann::json& rows, configTables& t);

/// One configuration file and its reader, in the order of loading.
struct tableFile {
    std::string fileName;
    tableReport (*read)(const nlohmann::json&, configTables&);
};

/// The files after the item file, in loading order.
const std::vector<tableFile>& tableFilesAfterItems();
