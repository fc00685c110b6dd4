/*
 * Reads a text award id in full, so "4x" or an overflowing number is an item, never currency.
 */
#include "app/userData/awardKind.h"

#include <charconv>

awardKind awardKindOf(std::string_view id, awardTable table) {
    long long n = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), n);
    if (error != std::errc() || end != id.data() + id.size()) return awardKind::item;
    return awardKindOf(n, table);
}
