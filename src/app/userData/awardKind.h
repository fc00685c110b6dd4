#pragma once
#include <string_view>

/// What an award entry's id grants. The award tables share their item ids with the shop, but
/// two small ids stand for the currencies, and the stage-total table has them the other way
/// round from the others.
enum class awardKind { gold, diamond, item };

/// The tables whose entries carry an award id.
enum class awardTable {
    palace,      ///< "award12.json": 4 gold, 3 diamonds
    wheel,       ///< "wheel.json": 4 gold, 3 diamonds
    sevenDay,    ///< "sevenDayGift.json": 4 gold, 3 diamonds
    stageTotal,  ///< "totalRaceAward.json": 3 gold, 4 diamonds
};

/// The kind of award id `id` in `table`; every id other than 3 and 4 is an item.
constexpr awardKind awardKindOf(long long id, awardTable table) {
    const bool swapped = table == awardTable::stageTotal;
    if (id == 4) return swapped ? awardKind::diamond : awardKind::gold;
    if (id == 3) return swapped ? awardKind::gold : awardKind::diamond;
    return awardKind::item;
}

/// The same for an id written as text (a pack entry); text that is no whole number is an item.
awardKind awardKindOf(std::string_view id, awardTable table);
