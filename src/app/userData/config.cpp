/*
 * Fills `tables` from JSON files and answers lookups from them. loadConfigFile drops the old
 * tables, then reads the item table and the others through readTable, which tries the copies of a
 * file in order until one parses as an array. Problems are logged and the first is kept in
 * m_configError. Shop rows stay outside `tables`: they are read from the file again on every
 * request.
 */
#include "app/looseValue.h"
#include "app/umengTool.h"
#include "app/userData/userData.h"
#include "engine/base/Log.h"
#include "engine/data/JsonReader.h"

#include <fmt/format.h>

using nlohmann::json;

std::string userData::itemFileName() const {
    // The iOS test comes first, so a plantForm of "ov" has no effect there.
    if (m_env.isIos) return "propInfoIos.json";
    if (plantForm && *plantForm == "ov") return "propInfoOv.json";
    return "propInfo.json";
}

// The result is the problem, so an empty optional means success. `read` writes its rows straight
// into `tables`.
std::optional<std::string> userData::readTable(const std::string& name,
                                               tableReport (*read)(const json&, configTables&)) {
    if (!m_env.files) return fmt::format("no file access for \"{}\"", name);
    std::vector<std::string> paths = m_env.files->candidates(name);
    if (paths.empty()) return fmt::format("\"{}\" was not found in any search folder", name);
    // Holds only the latest copy's failure, for the message returned when all copies fail.
    std::string last;
    // The first copy that decodes wins, so a broken download falls back to the shipped table.
    for (const std::string& path : paths) {
        std::optional<std::string> text = m_env.files->read(path);
        if (!text) {
            last = fmt::format("\"{}\" could not be read", path);
            eng::log("config: {}, trying the next copy", last);
            continue;
        }
        json rows;
        std::string why;
        if (!eng::ui::tryParseJsonText(*text, rows, why)) {
            last = fmt::format("\"{}\": {}", path, why);
            eng::log("config: {}, trying the next copy", last);
            continue;
        }
        if (!rows.is_array()) {
            last = fmt::format("\"{}\" is not a JSON array of rows", path);
            eng::log("config: {}, trying the next copy", last);
            continue;
        }
        // From here this copy is final: even if the reader skips rows, later copies are not tried.
        tableReport report = read(rows, tables);
        // A file of many bad rows gives a count, not a line per row.
        if (report.skipped.size() == 1) {
            eng::log("config: \"{}\": {}, skipped", path, report.skipped.front());
        } else if (report.skipped.size() > 1) {
            eng::log("config: \"{}\": {} rows skipped (the first: {})", path, report.skipped.size(),
                     report.skipped.front());
        }
        for (const std::string& note : report.notes) eng::log("config: \"{}\": {}", path, note);
        return std::nullopt;
    }
    return fmt::format("no readable copy of \"{}\" (the last: {})", name, last);
}

void userData::loadConfigFile() {
    // This ends the life of pointers handed out earlier by getLevelInfo and getPropInfos.
    tables = configTables{};
    m_configError.reset();
    // Every table is read, so the log names every problem; the first one is kept.
    auto note = [this](std::optional<std::string> problem) {
        if (!problem) return;
        eng::log("config: {}; its table is empty", *problem);
        if (!m_configError) m_configError = std::move(problem);
    };
    note(readTable(itemFileName(), readPropInfo));
    for (const tableFile& file : tableFilesAfterItems()) note(readTable(file.fileName, file.read));

    // Without a bridge the sound and share settings stay as they were. Only a review value of 1
    // mutes, since an unreadable one counts as 0, and nothing is saved here.
    if (m_env.bridge) {
        auto review = m_env.bridge->getIsReview();
        if (review && loose::intOr(review->value, 0) == 1) {
            userInfo.music = false;
            userInfo.sound = false;
        }
        auto share = m_env.bridge->getShowShareBtn();
        if (share && share->ok) isShowShareBtn = share->value;
    }
}

std::string userData::tipWord(int id) const {
    auto it = tables.tipWord.find(id);
    if (it == tables.tipWord.end()) {
        eng::log("config: tipWord {} is missing", id);
        return {};
    }
    return it->second;
}

// Null for an unknown level. The pointer leads into `tables`, so use it before the next
// loadConfigFile.
const levelInfo* userData::getLevelInfo(int level) const {
    auto it = tables.levelConfig.find(level);
    return it == tables.levelConfig.end() ? nullptr : &it->second;
}

const propInfo* userData::getPropInfos(long long id) const {
    auto it = tables.propInfo.find(id);
    return it == tables.propInfo.end() ? nullptr : &it->second;
}

std::optional<json> userData::getShopPage(int page) {
    auto row = getShopRow(page);
    if (!row) return std::nullopt;
    return loose::field(*row, "propIds");
}

// The first copy that parses as an array decides: if it lacks the page, the answer is empty and
// later copies are not searched. A row with no readable shopPage counts as page -1, so it cannot
// match page 0 or above.
std::optional<json> userData::getShopRow(int page) {
    const std::string name = m_env.isIos ? "shopPropIos.json" : "shopProp.json";
    if (!m_env.files) return std::nullopt;
    for (const std::string& path : m_env.files->candidates(name)) {
        std::optional<std::string> text = m_env.files->read(path);
        if (!text) continue;
        json rows;
        std::string why;
        if (!eng::ui::tryParseJsonText(*text, rows, why)) {
            eng::log("config: \"{}\": {}, trying the next copy", path, why);
            continue;
        }
        if (!rows.is_array()) {
            eng::log("config: \"{}\" is not a JSON array of rows, trying the next copy", path);
            continue;
        }
        for (const json& r : rows)
            if (loose::intOr(loose::field(r, "shopPage"), -1) == page) return r;
        return std::nullopt;
    }
    eng::log("config: no readable \"{}\"", name);
    return std::nullopt;
}
