/*
 * Changes the player's energy, gold, diamonds and items in userInfo and saves the result. Spending
 * checks the balance first and is refused with nothing taken when it falls short. Item grants end
 * in addUserProp, which turns certain ids into energy or gold instead of stock. A purchase
 * charges, grants through addUserProp, then reports once through buyPropEndHandler. Usage counters
 * go through buildEventRecord, or through several raise calls followed by one storeEventRecord.
 */
#include "app/looseValue.h"
#include "app/umengTool.h"
#include "app/userData/userData.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

using nlohmann::json;

namespace {
// Refusal texts, in order: not enough energy, energy full, not enough items, not enough gold, not
// enough diamonds.
const char* const kNoEnergy = "体力不足";
const char* const kEnergyFull = "体力充沛";
const char* const kNoItems = "道具不足";
const char* const kNoGold = "金币不足";
const char* const kNoDiamonds = "钻石不足";

// The usage counter of using (base 6 / 13) or being given (base 28 / 35) an item, or 0.
int counterOf(long long id, int itemBase, int potionBase) {
    // Using 10003 gives 6 + 2 = 8, being given it 28 + 2 = 30. The seven ids fill 6 to 12 and 28
    // to 34, so they end just below the potion bases 13 and 35.
    if (id >= 10001 && id <= 10007) return itemBase + static_cast<int>(id - 10001);
    if (id >= 50001 && id <= 50003) return potionBase + static_cast<int>(id - 50001);
    return 0;
}
}  // namespace

// ---- energy ----

bool userData::isUnlimitedEnergy() const { return userInfo.engOverTime > now(); }

// Regeneration is worked out from the stored time when this is called. After 800 seconds two
// points are due (800 / 360), and the other 80 seconds are lost.
int userData::updateUserEng() {
    const long long t = now();
    if (isUnlimitedEnergy()) {
        // Nothing to catch up, but screens use this as their save: store what they changed.
        save();
        return userInfo.eng;
    }
    // The stored time is checked when read; a difference that still cannot be taken counts as none.
    long long elapsed = 0;
    if (__builtin_sub_overflow(t, userInfo.updateEngTime, &elapsed)) elapsed = 0;
    const long long points = elapsed / COVERENGTIME;  // cut toward zero
    // A clock set back gives zero or negative points, which change nothing.
    if (points > 0 && userInfo.eng < ENG_MAX) {
        userInfo.eng = static_cast<int>(std::min<long long>(ENG_MAX, userInfo.eng + points));
        userInfo.updateEngTime = t;  // the leftover part of the interval is dropped
    }
    // The unlimited hour is over by now, so its end time is cleared.
    userInfo.engOverTime = 0;
    save();
    return userInfo.eng;
}

// The balance is tested even during the unlimited hour. startUnlimitedHour fills energy to
// ENG_MAX, so costs up to 30 still pass then.
storeAnswer<int> userData::subUserEng(int n) {
    if (n < 0) return storeAnswer<int>::refused();
    if (userInfo.eng < n) return storeAnswer<int>::refused(kNoEnergy);
    buildEventRecord(20, 5);  // a level start counts 5, whatever it cost
    if (isUnlimitedEnergy()) return storeAnswer<int>::ok(userInfo.eng);
    userInfo.engOverTime = 0;
    userInfo.eng -= n;
    // At full energy updateEngTime stands still, so without this the idle time before the spending
    // would come back as points at once.
    userInfo.updateEngTime = now();  // spending restarts the interval
    save();
    return storeAnswer<int>::ok(userInfo.eng);
}

// A gain is cut at the cap: 28 + 5 gives 30. At the cap it is refused, and the regeneration time
// stays untouched.
storeAnswer<int> userData::addUserEng(int n) {
    if (userInfo.eng >= ENG_MAX) return storeAnswer<int>::refused(kEnergyFull);
    userInfo.eng = std::clamp(userInfo.eng + n, 0, ENG_MAX);
    userInfo.updateEngTime = now();
    save();
    return storeAnswer<int>::ok(userInfo.eng);
}

// The hour counts from now and does not add to one still running: a second grant after ten minutes
// ends 60 minutes after that grant.
void userData::startUnlimitedHour() {
    userInfo.engOverTime = now() + UNLIMITED_ENERGY_SECONDS;
    userInfo.eng = ENG_MAX;
    save();
}

void userData::setSignEngPower() { startUnlimitedHour(); }

// ---- gold and diamonds ----

bool userData::addUserCoin(double n) {
    // A negative n spends, and going down to exactly 0 is allowed.
    if (userInfo.coin + n < 0) {
        eng::log("userData: taking {} gold from {} would go below zero, refused", -n, userInfo.coin);
        return false;
    }
    userInfo.coin += n;
    save();
    return true;
}

bool userData::addUserDiamond(double n) {
    if (userInfo.diamond + n < 0) {
        eng::log("userData: taking {} diamonds from {} would go below zero, refused", -n, userInfo.diamond);
        return false;
    }
    userInfo.diamond += n;
    save();
    return true;
}

bool userData::addDiamondAndRecord(double n) {
    if (!addUserDiamond(n)) return false;
    buildEventRecord(27, n);
    return true;
}

// The counters rise by the full award, even where addUserEng cuts or refuses the energy.
void userData::giveWinAward(double gold, int energy) {
    addUserCoin(gold);
    addUserEng(energy);
    raise(21, gold);
    raise(22, energy);
    storeEventRecord();
}

// ---- items ----

userPropInfo* userData::getPorpCount(const json& id) {
    auto key = loose::idText(id);
    if (!key) return nullptr;
    auto it = userInfo.userProp.find(*key);
    return it == userInfo.userProp.end() ? nullptr : &it->second;
}

long long userData::getPorpNum(const json& id) const {
    auto key = loose::idText(id);
    if (!key) return 0;
    auto it = userInfo.userProp.find(*key);
    return it == userInfo.userProp.end() ? 0 : it->second.propNum;
}

// Grants n x times of an item, with a null `times` meaning 1. Bad or overflowing counts are logged
// and change nothing.
void userData::addUserProp(const json& id, const json& n, const json& times) {
    auto key = loose::idText(id);
    auto count = loose::integer(n);
    auto mult = times.is_null() ? std::optional<long long>(1) : loose::integer(times);
    if (!key || !count || !mult) {
        eng::log("userData: addUserProp({}, {}, {}) is not an id and two counts, ignored", id.dump(), n.dump(),
                 times.dump());
        return;
    }
    const long long propId = std::stoll(*key);
    // Tested before the amount is worked out, so any readable count starts just one hour.
    if (propId == PROP_UNLIMITED_ENERGY) {
        startUnlimitedHour();
        return;
    }
    long long amount = 0;
    if (__builtin_mul_overflow(*count, *mult, &amount)) {
        eng::log("userData: addUserProp of {} x {} of item {} is out of range, ignored", *count, *mult, propId);
        return;
    }
    if (amount < 0) {
        eng::log("userData: addUserProp of {} x {} of item {} would take items away, ignored", *count, *mult, propId);
        return;
    }
    const propInfo* info = getPropInfos(propId);
    // An id missing from the item table is stocked like an ordinary item. For a gold pack holding
    // 500, an amount of 3 pays 1500 gold.
    if (info && info->propType == 4) {
        // A gold pack is not kept: its gold is paid out, once per unit granted.
        double gold = loose::parseNumber(info->propPack).value_or(0);
        userInfo.coin += gold * static_cast<double>(amount);
        save();
        return;
    }
    // An existing entry keeps its count; a new one starts at 0.
    auto [it, fresh] = userInfo.userProp.try_emplace(*key, userPropInfo{propId, 0});
    it->second.propId = propId;
    // The builtin stores the wrapped sum even when it reports overflow, so the count must be
    // overwritten with the cap.
    if (__builtin_add_overflow(it->second.propNum, amount, &it->second.propNum)) {
        it->second.propNum = std::numeric_limits<long long>::max();
        eng::log("userData: the count of item {} is capped", propId);
    }
    (void)fresh;
    save();
}

storeAnswer<long long> userData::useUserProp(const json& id, long long n) {
    userPropInfo* entry = getPorpCount(id);
    if (!entry || n < 0) return storeAnswer<long long>::refused();
    if (n > entry->propNum) return storeAnswer<long long>::refused(kNoItems);
    // An item used up keeps its entry with count 0, so getPorpCount still finds it.
    entry->propNum -= n;
    const long long left = entry->propNum;
    save();
    if (int counter = counterOf(loose::intOr(id, 0), 6, 13)) buildEventRecord(counter, static_cast<double>(n));
    return storeAnswer<long long>::ok(left);
}

// Unlike a plain addUserProp, this also raises the "given" counter: n of item 50003 add n to
// counter 37 (35 + 2).
void userData::giveWinProp(const json& id, long long n) {
    auto key = loose::idText(id);
    if (!key) {
        eng::log("userData: giveWinProp({}) is not an item id, ignored", id.dump());
        return;
    }
    const long long propId = std::stoll(*key);
    if (propId == PROP_UNLIMITED_ENERGY) {
        startUnlimitedHour();
        return;
    }
    if (int counter = counterOf(propId, 28, 35)) buildEventRecord(counter, static_cast<double>(n));
    addUserProp(propId, n, 1);
}

// ---- purchases ----

double userData::wholePrice(double price) {
    // A hair of slack so that 45 x 7 / 10 computed in binary still reads 31.5, not 31.500001.
    return std::ceil(price - 1e-9);
}

// The gold price wins when an item has both; with neither there is no cost and the item cannot be
// sold.
std::optional<userData::price> userData::costOf(const propInfo& info, double count) {
    price p;
    if (info.coinPrice) {
        p.gold = true;
        p.unit = *info.coinPrice;
    } else if (info.diamondPrice) {
        p.gold = false;
        p.unit = *info.diamondPrice;
    } else {
        return std::nullopt;
    }
    // The discount is in tenths, so 7 means 70% of the price.
    if (info.discountNum) p.unit = p.unit * *info.discountNum / 10.0;
    // Each unit is rounded up before multiplying: 45 at discount 7 is 31.5, so 32, and three cost
    // 96, not 95.
    p.unit = wholePrice(p.unit);
    p.cost = p.unit * count;
    return p;
}

void userData::buyPropEnd(int result) {
    if (!buyPropEndHandler) return;
    save();
    // The handler is taken out and cleared before it runs, so it is called once, and a purchase it
    // starts can set its own handler without losing it.
    auto handler = std::move(buyPropEndHandler);
    buyPropEndHandler = nullptr;
    handler(result);
}

// onEnd gets 1 for a completed purchase and 2 for a refused one. A null count means 1; zero,
// negative or unreadable counts are refused.
storeAnswer<bool> userData::buyProp(const propInfo& info, const json& countValue, std::function<void(int)> onEnd) {
    buyPropEndHandler = std::move(onEnd);
    auto refuse = [this](std::string message) {
        if (buyPropEndHandler) {
            auto handler = std::move(buyPropEndHandler);
            buyPropEndHandler = nullptr;
            handler(2);
        }
        return storeAnswer<bool>::refused(std::move(message));
    };

    const auto count = countValue.is_null() ? std::optional<long long>(1) : loose::integer(countValue);
    if (!count || *count <= 0) {
        eng::log("userData: buyProp of item {} with count {} refused", info.propId, countValue.dump());
        return refuse({});
    }
    const auto p = costOf(info, static_cast<double>(*count));
    if (!p) {
        eng::log("userData: item {} has neither a gold nor a diamond price, not sold", info.propId);
        return refuse({});
    }
    double& balance = p->gold ? userInfo.coin : userInfo.diamond;
    if (balance < p->cost) return refuse(p->gold ? kNoGold : kNoDiamonds);
    // Charged before granting, because addUserProp saves: no save can then hold the new items with
    // the old balance.
    balance -= p->cost;

    bool counted = false;
    auto countBooster = [&](long long id, double k) {
        if (!p->gold) return;  // only gold purchases of the two boosters are counted
        int counter = id == 10005 ? 1 : id == 10007 ? 2 : 0;
        if (counter == 0) return;
        raise(counter, k);
        counted = true;
    };
    // A pack is opened at once instead of being stocked. Bought three times, an entry of two 10005
    // adds six items, but counter 1 rises by 2.
    if (info.propType == 2) {
        for (const packEntry& e : parsePackText(info.propPack)) {
            addUserProp(e.id, e.count, *count);
            countBooster(std::stoll(e.id), static_cast<double>(e.count));  // once per purchase
        }
    } else {
        countBooster(info.propId, static_cast<double>(*count));
        addUserProp(info.propId, *count, 1);
    }
    if (counted) storeEventRecord();
    if (p->gold && m_env.bridge) m_env.bridge->recordBuyProp(static_cast<int>(info.propId), static_cast<int>(*count), p->unit);

    // buyPropEnd saves only if a handler is set. The save after it covers a purchase without one,
    // and whatever the handler changed.
    buyPropEnd(1);
    save();
    return storeAnswer<bool>::ok(true);
}

// ---- gift offers ----

bool userData::getIsBuyGift2() {
    // A stored 1 closes the offer for good. Expiry writes that 1 too, so setting the clock back
    // later does not reopen it. With no end time stored, the offer stays open.
    if (userInfo.buy2Gift && *userInfo.buy2Gift == 1) return false;
    if (userInfo.buy2EndTime && *userInfo.buy2EndTime < now()) {
        userInfo.buy2Gift = 1;
        save();
        return false;
    }
    return true;
}

// The items go through addUserProp, so only counter 25 rises, not the per-item ones. getNewGift is
// set but not tested here; the caller must do that.
void userData::getNewGiftPack() {
    addUserProp(50001, 10, 1);
    addUserProp(50003, 1, 1);
    addUserProp(50002, 3, 1);
    addUserProp(10003, 3, 1);
    addUserDiamond(50);
    buildEventRecord(25, 1);
    userInfo.getNewGift = true;
    save();
}

// Leaves no flag in userInfo; counter 26 is its only mark of having been given.
void userData::getUpdateGiftPack() {
    addUserProp(50003, 1, 1);
    addUserProp(10001, 2, 1);
    addUserProp(10004, 2, 1);
    addUserDiamond(50);
    addUserCoin(60000);
    save();
    buildEventRecord(26, 1);
}

// ---- helpers nothing calls yet ----

void userData::updateUserSign(int signNum, long long signDate, std::optional<long long> signStartDate) {
    // An absent signStartDate keeps the stored one.
    userInfo.signNum = signNum;
    userInfo.signDate = signDate;
    if (signStartDate) userInfo.signStartDate = *signStartDate;
    save();
}

// Fills energy to the cap whatever it was, for n diamonds, and restarts the regeneration interval.
bool userData::addEngUserDiamond(double n) {
    if (n < 0 || userInfo.diamond < n) return false;
    userInfo.diamond -= n;
    userInfo.eng = ENG_MAX;
    userInfo.updateEngTime = now();
    save();
    return true;
}

// Only takes the diamonds; the sign-in fields are left to the caller.
bool userData::useDiamondMendSign(double n) {
    if (n < 0 || userInfo.diamond < n) return false;
    userInfo.diamond -= n;
    save();
    return true;
}

std::optional<nlohmann::json> userData::getStarGift(int) const { return std::nullopt; }

void userData::useDiamondBuyProp(const nlohmann::json&, const nlohmann::json&, const nlohmann::json&) {}
