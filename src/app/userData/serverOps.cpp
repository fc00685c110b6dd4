// The store's side of the game server, part two: every server operation of the store. Each goes
// through the request path of dataSync.cpp.
#include "app/looseValue.h"
#include "app/umengTool.h"
#include "app/userData/serverValues.h"
#include "app/userData/userData.h"
#include "engine/base/Log.h"

using nlohmann::json;
namespace sp = serverProtocol;
using serverValues::balanceValue;
using serverValues::wholeNumber;

// ---- the operations ---------------------------------------------------------------------------

namespace {
// Calling an empty std::function throws std::bad_function_call, so this test is what lets a caller
// pass no callback.
void call(const storeCallback& cb, int v) {
    if (cb) cb(v);
}
}  // namespace

// The three sign-in operations share one reply: sign fields (and, for a claim, balances).
// The request is built when it is sent, so a deferred one carries the identity the first sync gave.
void userData::signRequest(const char* what, std::function<json()> makeRequest, bool claimsGift,
                           storeCallback cb, std::function<void()> afterStore) {
    // The first closure sends the request, the second hands the callback SYNC_WAITS. Either may
    // run after signRequest has returned, so everything is captured by value. Of `what` only the
    // pointer is copied: it has to be a string literal, as in the three callers, or outlive the
    // request in some other way.
    runOrDefer(
        [this, what, makeRequest, claimsGift, cb, afterStore] {
            storeRequest(what, urls().SIGN_URL, makeRequest(), true,
                         [this, claimsGift, cb, afterStore](const sp::serverReply& r) {
                             // A failed reply ends here, before the record is touched or saved,
                             // and afterStore is skipped as well.
                             if (!r.ok()) return call(cb, STORE_FALSE);
                             if (claimsGift) applyBalance(r.data);
                             applySignFields(r.data);
                             // Saving follows both apply steps and precedes the callback, so a
                             // callback that reads the store finds the new sign fields and
                             // balances already written.
                             save();
                             call(cb, STORE_TRUE);
                             // Runs last and for a successful reply only, so whatever it does
                             // cannot delay the answer to the caller.
                             if (afterStore) afterStore();
                         },
                         {});
        },
        [cb] { call(cb, SYNC_WAITS); });
}

// A pure query: claimsGift is false, so balances in the reply are not applied, and the empty
// afterStore adds no last step.
void userData::getSignInfo(storeCallback cb) {
    signRequest("getSignInfo", [this] {
        json req = makeServerRequest(sp::signAction::getSignInfo);
        // getLimitBuyProp sets limitPropId from its reply. This lambda runs when the request is
        // sent, so a deferred one carries the value held at that moment; with none held the field
        // is left out rather than sent as null.
        if (limitPropId) req["limitBuyProp"] = *limitPropId;
        return req;
    }, false, std::move(cb), {});
}

// Passes claimsGift as true, so the balances in the reply are taken over together with the sign
// fields.
void userData::getSignGift(storeCallback cb) {
    signRequest("getSignGift", [this] { return makeServerRequest(sp::signAction::getSignGift); }, true,
                std::move(cb), {});
}

void userData::getMendSignGift(storeCallback cb) {
    signRequest("getMendSignGift", [this] { return makeServerRequest(sp::signAction::getMendSignGift); }, true,
                std::move(cb), [this] {
                    // Reported as the afterStore step, hence after the callback and not at all for
                    // a failed claim. The three arguments are fixed and do not come from the
                    // reply.
                    if (m_env.bridge) m_env.bridge->recordBuyProp(8888, 1, 10);
                });
}

void userData::queryUserSevenDay(sevenDayCallback cb) {
    // The default arguments let the failure and SYNC_WAITS paths pass a code alone; the callback
    // then gets 0, 0 and an empty text.
    auto answer = [cb](int code, long long seven = 0, long long passed = 0, const std::string& info = {}) {
        if (cb) cb(code, seven, passed, info);
    };
    runOrDefer(
        [this, answer] {
            storeRequest("queryUserSevenDay", urls().SIGN_URL,
                         makeServerRequest(sp::signAction::queryUserSevenDay), true,
                         [answer](const sp::serverReply& r) {
                             // A reply that is ok but carries no JSON object counts as a failure
                             // too, so STORE_TRUE here means there was an object to read.
                             if (!r.ok() || !r.data.is_object()) return answer(STORE_FALSE);
                             // The values are only passed on: userInfo.sevenId keeps its value and
                             // nothing is saved, unlike in getSevenGift.
                             answer(STORE_TRUE, loose::intOr(loose::field(r.data, "sevenId"), 0),
                                    loose::intOr(loose::field(r.data, "isPassed"), 0),
                                    sp::encode(loose::field(r.data, "sevenInfo")));
                         },
                         {});
        },
        [answer] { answer(SYNC_WAITS); });
}

void userData::getSevenGift(sevenGiftCallback cb) {
    // The default gift is a temporary that lives just for the call, so a callback that needs the
    // JSON later must copy it instead of keeping the reference.
    auto answer = [cb](int code, long long seven = 0, long long passed = 0, const json& gift = json()) {
        if (cb) cb(code, seven, passed, gift);
    };
    runOrDefer(
        [this, answer] {
            storeRequest("getSevenGift", urls().SIGN_URL,
                         makeServerRequest(sp::signAction::getSevenGift), true,
                         [this, answer](const sp::serverReply& r) {
                             if (!r.ok()) return answer(STORE_FALSE);
                             applyBalance(r.data);
                             auto seven = wholeNumber(loose::field(r.data, "sevenId"));
                             // A reply without a usable sevenId leaves the stored one alone but
                             // reports 0: with 3 stored, the record stays at 3 while the callback
                             // gets 0.
                             if (seven) userInfo.sevenId = static_cast<int>(*seven);
                             save();
                             answer(STORE_TRUE, seven.value_or(0), loose::intOr(loose::field(r.data, "isPassed"), 0),
                                    loose::field(r.data, "giftProps"));
                         },
                         {});
        },
        [answer] { answer(SYNC_WAITS); });
}

void userData::getStartGift(storeCallback cb) {
    runOrDefer(
        [this, cb] {
            storeRequest("getStartGift", urls().STAR_URL,
                         makeServerRequest(sp::starAction::getStartGift), true,
                         [this, cb](const sp::serverReply& r) {
                             if (!r.ok()) return call(cb, STORE_FALSE);
                             applyBalance(r.data);
                             // The stored starId moves only for a whole number of at least 1. A
                             // reply with 0, 2.5 or no starId leaves it as it was, and the claim
                             // still counts as a success.
                             if (auto s = wholeNumber(loose::field(r.data, "starId")); s && *s >= 1)
                                 userInfo.starId = static_cast<int>(*s);
                             save();
                             call(cb, STORE_TRUE);
                         },
                         {});
        },
        [cb] { call(cb, SYNC_WAITS); });
}

// Sent at once instead of through runOrDefer, so SYNC_WAITS is never answered here. The extra
// closure at the end answers STORE_FALSE; the deferred operations pass an empty one in its place.
void userData::queryShare(storeCallback cb) {
    storeRequest("queryShare", urls().STAR_URL, makeServerRequest(sp::starAction::queryShare), false,
                 [cb](const sp::serverReply& r) {
                     // STORE_FALSE covers both a failed request and an award other than 1, so the
                     // caller cannot tell the two apart.
                     bool award = r.ok() && loose::intOr(loose::field(r.data, "award"), 0) == 1;
                     call(cb, award ? STORE_TRUE : STORE_FALSE);
                 },
                 [cb] { call(cb, STORE_FALSE); });
}

void userData::getLimitBuyProp(long long propId, int n, storeCallback cb) {
    // The callback stays with this request: a purchase started meanwhile cannot take it over.
    runOrDefer(
        [this, propId, n, cb] {
            json req = makeServerRequest(sp::useDiamondAction::getLimitBuyProp);
            req["num"] = n;
            storeRequest("getLimitBuyProp", urls().USEDIAMOND_URL, std::move(req), true,
                         [this, propId, n, cb](const sp::serverReply& r) {
                             // Failure is -2 here and -1 in getStepBydiamond, while success is 1
                             // in both. Callers compare with these numbers, so they cannot be
                             // swapped for STORE_FALSE, which is 0.
                             if (!r.ok()) return call(cb, -2);
                             applyBalance(r.data);
                             // Assigned even when the reply has no usable "limit": the old value
                             // is then cleared, and the next getSignInfo sends no limitBuyProp.
                             limitPropId = wholeNumber(loose::field(r.data, "limit"));
                             save();
                             call(cb, 1);
                             if (m_env.bridge) {
                                 const propInfo* info = getPropInfos(propId);
                                 // An unknown item or one without a diamond price is reported at
                                 // 0. The price is that of the item table for propId, not
                                 // multiplied by n, which is passed separately.
                                 double price = info && info->diamondPrice ? *info->diamondPrice : 0;
                                 m_env.bridge->recordBuyProp(static_cast<int>(propId), n, price);
                             }
                         },
                         {});
        },
        [cb] { call(cb, SYNC_WAITS); });
}

void userData::getStepBydiamond(storeCallback cb) {
    runOrDefer(
        [this, cb] {
            storeRequest("getStepBydiamond", urls().USEDIAMOND_URL,
                         makeServerRequest(sp::useDiamondAction::getStepBydiamond), true,
                         [this, cb](const sp::serverReply& r) {
                             if (!r.ok()) return call(cb, -1);
                             // The reply holds the new balance, not a difference, so it replaces
                             // the old one. The test is on the optional, not the number: a balance
                             // of 0 is accepted, a missing or negative one is ignored.
                             if (auto d = balanceValue(loose::field(r.data, "diamond"))) userInfo.diamond = *d;
                             save();
                             call(cb, 1);
                         },
                         {});
        },
        [cb] { call(cb, SYNC_WAITS); });
}

void userData::queryQaInfo(dataCallback cb) {
    auto answer = [cb](int code, const json& data = json()) {
        if (cb) cb(code, data);
    };
    runOrDefer(
        [this, answer] {
            storeRequest("queryQaInfo", urls().USEDIAMOND_URL,
                         makeServerRequest(sp::useDiamondAction::queryQaInfo), true,
                         [answer](const sp::serverReply& r) {
                             if (!r.ok()) return answer(STORE_FALSE);
                             answer(STORE_TRUE, r.data);
                         },
                         {});
        },
        [answer] { answer(SYNC_WAITS); });
}

void userData::updateQaAnswer(int awardId, int isRight, dataCallback cb, std::optional<int> isUseDiamond) {
    auto answer = [cb](int code, const json& data = json()) {
        if (cb) cb(code, data);
    };
    runOrDefer(
        [this, awardId, isRight, isUseDiamond, answer] {
            json req = makeServerRequest(sp::useDiamondAction::updateQaAnswer);
            req["awardId"] = awardId;
            req["isRight"] = isRight;
            // Left out of the request when the caller gave no value, which the server can tell
            // apart from a 0.
            if (isUseDiamond) req["isUseDiamond"] = *isUseDiamond;
            storeRequest("updateQaAnswer", urls().USEDIAMOND_URL, std::move(req), true,
                         [this, answer](const sp::serverReply& r) {
                             // On failure the data argument carries the reply's errorCode instead
                             // of the "qa" part.
                             if (!r.ok()) return answer(STORE_FALSE, loose::field(r.data, "errorCode"));
                             // Only these two fields are handed to applyBalance, so a coin value
                             // in the same reply, for example, would not change the record.
                             json balance = json::object();
                             if (r.data.is_object()) {
                                 // r is const, and operator[] on a const json must not be asked
                                 // for a missing key, so contains comes first.
                                 if (r.data.contains("diamond")) balance["diamond"] = r.data["diamond"];
                                 if (r.data.contains("userProp")) balance["userProp"] = r.data["userProp"];
                             }
                             applyBalance(balance);
                             save();
                             answer(STORE_TRUE, loose::field(r.data, "qa"));
                         },
                         {});
        },
        [answer] { answer(SYNC_WAITS); });
}

// The shared path of requests that only fetch data: the store is not changed or saved, and nothing
// is deferred, so the request carries the identity known when the caller built it. Both failure
// routes answer STORE_FALSE with null data.
void userData::dataRequest(const char* what, const std::string& url, json request, dataCallback cb) {
    auto answer = [cb](int code, const json& data = json()) {
        if (cb) cb(code, data);
    };
    storeRequest(what, url, std::move(request), false,
                 [answer](const sp::serverReply& r) { r.ok() ? answer(STORE_TRUE, r.data) : answer(STORE_FALSE); },
                 [answer] { answer(STORE_FALSE); });
}

void userData::getLevelScore(int level, dataCallback cb) {
    json req = makeServerRequest(sp::rankAction::getLevelScore);
    req["level"] = level;
    dataRequest("getLevelScore", urls().RANK_URL, std::move(req), std::move(cb));
}

void userData::requestDiamondRank(dataCallback cb) {
    dataRequest("requestDiamondRank", urls().RANK_URL, makeServerRequest(sp::rankAction::requestDiamondRank),
                std::move(cb));
}

// Settled on the device without a server request, so the callback has run by the time this
// returns.
void userData::buyEngDiamond(int n, storeCallback cb) {
    const double cost = 6.0 * n;
    // n below 1 must be refused because a negative cost would add diamonds. Comparing n with the
    // room left avoids the sum eng + n, which could overflow. With 20 diamonds and enough room, n
    // = 3 costs 18 and leaves 2, while n = 4 costs 24 and is refused with nothing changed.
    if (n < 1 || n > ENG_MAX - userInfo.eng || cost > userInfo.diamond) {
        eng::log("userData: buyEngDiamond({}) refused with {} energy and {} diamonds", n, userInfo.eng,
                 userInfo.diamond);
        return call(cb, STORE_FALSE);
    }
    userInfo.eng += n;
    userInfo.diamond -= cost;
    userInfo.updateEngTime = now();
    save();
    call(cb, STORE_TRUE);
}
