#pragma once
#include <string>
#include <string_view>
#include <vector>

/// One entry of a pack text: an item id and a count, both kept as written.
struct packEntry {
    std::string id;     ///< decimal text of the id ("10001"); 3 and 4 stand for currencies in some lists
    long long count = 0;
};

/// Reads a pack text such as "10001:3,10004:1" (the sign-in gifts use ';' between entries).
/// Entries that are not two whole numbers joined by ':' are skipped and logged, so a bad
/// entry in a downloaded table costs that entry only. "null" and "" give no entries.
std::vector<packEntry> parsePackText(std::string_view text, char separator = ',');

/// Writes entries back as a pack text.
std::string packTextOf(const std::vector<packEntry>& entries, char separator = ',');
