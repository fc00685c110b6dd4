/*
 * Turns parsed JSON configuration rows into the typed tables of one shared configTables. Each
 * reader names its key field and gives eachKeyed a lambda; eachKeyed checks the row and its key,
 * and the lambda fills one entry or returns the reason for refusing it. A bad row is skipped and
 * listed in the tableReport, so it does not stop the rest of the file. Entries are mostly assigned
 * by key, so a later row with the same key replaces the earlier one. tableFilesAfterItems hands
 * out the file names paired with their readers; readPropInfo is not among them.
 */
#include "app/userData/tables.h"

#include "app/looseValue.h"

#include <fmt/format.h>

#include <limits>

using nlohmann::json;

namespace {

// Room left at both ends of int for the offsets applied to keys.
constexpr long long KEY_MARGIN = 1'000'000;

bool fitsInt(long long v) { return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max(); }

// Small accessors over one row; each gives a default for a missing or wrong-kind value.
struct row {
    // A reference, not a copy: a row is valid only while the parsed document it came from is
    // alive.
    const json& j;
    const json& at(const char* k) const { return loose::field(j, k); }
    long long integer(const char* k, long long fallback = 0) const { return loose::intOr(at(k), fallback); }
    // A value beyond int is refused, not wrapped: later sums on it must not overflow.
    int small(const char* k, int fallback = 0) const {
        // Read at full width first, then checked: a bType of 3000000000 does not fit int and gives
        // the fallback 1.
        const long long v = integer(k, fallback);
        return fitsInt(v) ? static_cast<int>(v) : fallback;
    }
    double number(const char* k, double fallback = 0) const { return loose::numberOr(at(k), fallback); }
    std::string text(const char* k) const { return loose::textOr(at(k), ""); }
    std::optional<double> optNumber(const char* k) const { return loose::optNumber(at(k)); }
    std::optional<long long> optInteger(const char* k) const {
        if (loose::isNull(at(k))) return std::nullopt;
        return loose::integer(at(k));
    }
    std::optional<std::string> optText(const char* k) const { return loose::optText(at(k)); }
};

// Walks the rows, reading the key field of each; fn(row, key) stores the row.
template <class Fn>
tableReport eachKeyed(const json& rows, const char* keyName, Fn fn) {
    tableReport report;
    // rows has to be an array. A null value has size 0 and gives an empty report, but indexing a
    // JSON object by number throws.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const json& r = rows[i];
        if (!r.is_object()) {
            report.skipped.push_back(fmt::format("row {} is not an object", i + 1));
            continue;
        }
        auto key = loose::integer(loose::field(r, keyName));
        // Tests whether a key was read, not its value, so key 0 passes.
        if (!key) {
            report.skipped.push_back(fmt::format("row {} has no {}", i + 1, keyName));
            continue;
        }
        // Keys index int tables and some are offset (bId - 10000): refuse what cannot fit.
        if (*key <= std::numeric_limits<int>::min() + KEY_MARGIN || *key >= std::numeric_limits<int>::max() - KEY_MARGIN) {
            report.skipped.push_back(fmt::format("row {}: {} {} is out of range", i + 1, keyName, *key));
            continue;
        }
        // An empty string means the row was stored; any other text is the reason it was not. A
        // lambda must therefore return its reason before it writes to the table.
        if (auto reason = fn(row{r}, *key); !reason.empty()) {
            report.skipped.push_back(fmt::format("row {}: {}", i + 1, reason));
            continue;
        }
        // Counts rows stored, not entries in the table: two rows with the same key count as 2 but
        // leave one entry.
        ++report.rows;
    }
    return report;
}

}  // namespace

// The one reader that keeps its key as long long; the others narrow it to int, which the range
// test in eachKeyed makes lossless.
tableReport readPropInfo(const json& rows, configTables& t) {
    return eachKeyed(rows, "propId", [&](row r, long long key) -> std::string {
        propInfo p;
        p.propId = key;
        p.propType = r.small("propType", 1);
        const json& pack = r.at("propPack");
        p.propPack = loose::isNull(pack) ? std::string() : loose::text(pack);
        p.propName = r.text("propName");
        p.propDesc = r.text("propDesc");
        // Without an icon the entry holds the four letters "null", not an empty string, so code
        // testing for a missing icon has to compare with that text. tipImg in readLevelConfig
        // works the same way.
        p.propIcon = loose::textOr(r.at("propIcon"), "null");
        // The prices stay optional so that "no price" differs from a price of 0; getLimitBuyProp
        // tests diamondPrice this way.
        p.coinPrice = r.optNumber("coinPrice");
        p.diamondPrice = r.optNumber("diamondPrice");
        p.discountNum = r.optNumber("discountNum");
        t.propInfo[key] = std::move(p);
        return {};
    });
}

tableReport readLevelConfig(const json& rows, configTables& t) {
    return eachKeyed(rows, "bId", [&](row r, long long key) -> std::string {
        levelInfo l;
        l.bId = static_cast<int>(key);
        l.bType = r.small("bType", 1);
        // A missing bType has already become 1 and passes. One of 5 refuses the whole row, so no
        // entry for that level is written.
        if (l.bType < 1 || l.bType > 4) return fmt::format("bType {} is not 1 to 4", l.bType);
        l.mapId = r.text("mapId");
        l.initStepNum = r.small("initStepNum");
        l.fricNum = r.number("fricNum");
        l.easyNum = r.small("easyNum");
        l.bgPng = r.small("bgPng", 1);
        // Kept as long long, so star thresholds beyond int survive where small() would drop them.
        l.star1Num = r.integer("star1Num");
        l.star2Num = r.integer("star2Num");
        l.star3Num = r.integer("star3Num");
        l.tipPropId = r.optInteger("tipPropId");
        l.tipImg = loose::textOr(r.at("tipImg"), "null");
        if (auto tip = r.optInteger("tipText")) l.tipText = static_cast<int>(*tip);
        // The table is indexed by bId less 10000, so bId 10001 becomes entry 1, while the bId
        // field keeps 10001. The margin kept free in eachKeyed means the subtraction cannot leave
        // the range of int.
        t.levelConfig[static_cast<int>(key - 10000)] = std::move(l);
        return {};
    });
}

tableReport readStarGift(const json& rows, configTables& t) {
    return eachKeyed(rows, "starId", [&](row r, long long key) -> std::string {
        starGiftInfo s;
        s.starId = static_cast<int>(key);
        s.needStarNum = r.small("needStarNum");
        s.coin = r.optNumber("coin");
        s.diamond = r.optNumber("diamond");
        s.propId = r.optInteger("propId");
        // A row that names a propId but no num grants one piece.
        s.num = r.small("num", 1);
        t.starGiftConfig[s.starId] = s;
        return {};
    });
}

tableReport readTipWord(const json& rows, configTables& t) {
    return eachKeyed(rows, "tipId", [&](row r, long long key) -> std::string {
        // A row without tipText still counts as stored and leaves an empty text under its key.
        t.tipWord[static_cast<int>(key)] = r.text("tipText");
        return {};
    });
}

tableReport readSignInfo(const json& rows, configTables& t) {
    return eachKeyed(rows, "signNum", [&](row r, long long key) -> std::string {
        signGiftInfo s;
        s.signNum = static_cast<int>(key);
        s.giftCoin = r.optNumber("giftCoin");
        s.giftDiamond = r.optNumber("giftDiamond");
        // The gift list stays unparsed text here, and nothing checks its form while loading.
        s.giftProps = r.optText("giftProps");
        s.buyProps = r.optInteger("buyProps");
        t.signGiftConfig[s.signNum] = std::move(s);
        return {};
    });
}

tableReport readLevelReward(const json& rows, configTables& t) {
    return eachKeyed(rows, "LvId", [&](row r, long long key) -> std::string {
        auto id = r.optInteger("propId");
        // Returning before the table is indexed matters: operator[] on a map would create an empty
        // entry for the refused level.
        if (!id) return "no propId";
        t.levelReward[static_cast<int>(key)] = {static_cast<int>(key), *id};
        return {};
    });
}

// Several rows make up one level, so rows are appended instead of replaced. Consecutive rows with
// one levelId form a run, and a new run starts its level afresh. With levelIds 3, 3, 4, 3 the last
// row clears the first two, and level 3 ends up with one tip.
tableReport readStoryTip(const json& rows, configTables& t) {
    std::optional<long long> previous;
    std::vector<std::string> notes;
    tableReport report = eachKeyed(rows, "levelId", [&](row r, long long key) -> std::string {
        auto index = r.optInteger("tipIndex");
        // A refused row returns before `previous` is updated, so it does not break a run: level 3,
        // a level 4 row with index 9, then level 3 again is still one run.
        if (!index || *index < 0 || *index > 5) return "tipIndex is not 0 to 5";
        int level = static_cast<int>(key);
        if (!previous || *previous != key) {
            if (t.talkTip.count(level))
                notes.push_back(fmt::format("level {} comes in two runs; the later run replaces the earlier", level));
            t.talkTip[level] = storyMoments{};
        }
        previous = key;
        // Tips of one moment keep the order of their rows in the file.
        t.talkTip[level][static_cast<std::size_t>(*index)].push_back({r.text("tipText"), r.integer("propId")});
        return {};
    });
    // Collected by reference inside the lambda and moved in afterwards. They are apart from
    // `skipped` because the rows they speak of were stored.
    report.notes = std::move(notes);
    return report;
}

tableReport readConstellTip(const json& rows, configTables& t) {
    // The rows below are appended, so without clearing, a second reading would double every list.
    for (auto& list : t.constelltip) list.clear();
    return eachKeyed(rows, "tipType", [&](row r, long long key) -> std::string {
        // The key doubles as the list position, less one: tipType 1 goes to list 0. This test
        // keeps that index inside constelltip.
        if (key < 1 || key > CONSTELL_TIP_TYPES) return fmt::format("tipType {} is not 1 to {}", key, CONSTELL_TIP_TYPES);
        constellTipInfo c;
        c.tipType = static_cast<int>(key);
        c.isrepeat = r.small("isrepeat");
        c.constell = r.small("constell");
        c.title = r.text("title");
        c.word = r.text("word");
        t.constelltip[static_cast<std::size_t>(key - 1)].push_back(std::move(c));
        return {};
    });
}

tableReport readQa(const json& rows, configTables& t) {
    return eachKeyed(rows, "id", [&](row r, long long key) -> std::string {
        qaInfoRow q;
        q.id = static_cast<int>(key);
        q.question = r.text("question");
        q.chooseA = r.text("chooseA");
        q.chooseB = r.text("chooseB");
        q.chooseC = r.text("chooseC");
        q.chooseD = r.text("chooseD");
        q.answer = r.text("answer");
        t.qaInfo[q.id] = std::move(q);
        return {};
    });
}

tableReport readNoNeedWord(const json& rows, configTables& t) {
    return eachKeyed(rows, "id", [&](row r, long long key) -> std::string {
        // Stores a copy of the whole JSON row, key field included, so the entry outlives the
        // parsed document.
        t.noNeedWord[static_cast<int>(key)] = r.j;
        return {};
    });
}

tableReport readWheel(const json& rows, configTables& t) {
    return eachKeyed(rows, "showId", [&](row r, long long key) -> std::string {
        t.wheelInfo[static_cast<int>(key)] = {static_cast<int>(key), r.integer("propId"), r.integer("propNum")};
        return {};
    });
}

tableReport readWeekRaceAward(const json& rows, configTables& t) {
    return eachKeyed(rows, "rank", [&](row r, long long key) -> std::string {
        t.ultimateWeek[static_cast<int>(key)] = {static_cast<int>(key), r.text("propPack")};
        return {};
    });
}

tableReport readTotalRaceAward(const json& rows, configTables& t) {
    return eachKeyed(rows, "stageId", [&](row r, long long key) -> std::string {
        // The braces fill the members by position, so this order has to follow their declaration.
        // A missing number becomes 0 and does not refuse the row.
        t.ultimateRank[static_cast<int>(key)] = {static_cast<int>(key), r.integer("needRecord"),
                                                 r.integer("propId"), r.integer("propNum")};
        return {};
    });
}

tableReport readAward12(const json& rows, configTables& t) {
    return eachKeyed(rows, "stage", [&](row r, long long key) -> std::string {
        // Both maps are filled from the same row under the same key, so a stage found in one is
        // found in the other.
        t.ultimateAward[static_cast<int>(key)] = r.text("propPack");
        t.ultimateAwardDesc[static_cast<int>(key)] = r.text("desc");
        return {};
    });
}

tableReport readSevenDayGift(const json& rows, configTables& t) {
    return eachKeyed(rows, "sevenDayId", [&](row r, long long key) -> std::string {
        t.sevenGift[static_cast<int>(key)] = {static_cast<int>(key), r.text("giftProps")};
        return {};
    });
}

tableReport readDiamondParty(const json& rows, configTables& t) {
    return eachKeyed(rows, "id", [&](row r, long long key) -> std::string {
        // endDate is kept as text and not checked here; a row without one is stored with an empty
        // text.
        t.diamondParty[static_cast<int>(key)] = {static_cast<int>(key), r.text("endDate")};
        return {};
    });
}

namespace {
// Built during static initialisation, so initialisers of globals in other source files cannot
// count on it being filled. A new table needs its reader above and a pair here.
const std::vector<tableFile> kTableFiles{
    {"levelConfig.json", readLevelConfig},     {"starGift.json", readStarGift},
    {"tipWord.json", readTipWord},             {"signInfo.json", readSignInfo},
    {"levelReward.json", readLevelReward},     {"storyTip.json", readStoryTip},
    {"constellTip.json", readConstellTip},     {"qa.json", readQa},
    {"noNeedWord.json", readNoNeedWord},       {"wheel.json", readWheel},
    {"weekRaceAward.json", readWeekRaceAward}, {"totalRaceAward.json", readTotalRaceAward},
    {"award12.json", readAward12},             {"sevenDayGift.json", readSevenDayGift},
    {"diamondParty.json", readDiamondParty},
};
}  // namespace

// The reference stays valid until the program's statics are destroyed, so callers can walk the
// list without copying it.
const std::vector<tableFile>& tableFilesAfterItems() { return kTableFiles; }
