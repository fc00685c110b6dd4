#pragma once
#include "app/serverProtocol.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

class serverLink;
namespace eng {
struct HttpResponse;
}

/// Values the store's server operations hand their callbacks first. Most answer
/// STORE_TRUE or STORE_FALSE; the diamond operations answer 1, -1 or -2; any operation that
/// waited behind a data sync answered "revert" gets SYNC_WAITS.
inline constexpr int STORE_FALSE = 0;
inline constexpr int STORE_TRUE = 1;
/// syncResult: the server's copy was applied.
inline constexpr int SYNC_UPDATED = 1;
/// syncResult: the server's copy waits for the player's confirmation (revertServerData).
inline constexpr int SYNC_WAITS = 10;

/// A store operation's callback: its first (or only) value.
using storeCallback = std::function<void(int)>;
/// queryUserSevenDay: (code, sevenId, isPassed, the seven day states as JSON text).
using sevenDayCallback = std::function<void(int, long long, long long, const std::string&)>;
/// getSevenGift: (code, sevenId, isPassed, giftProps as the server sent it).
using sevenGiftCallback = std::function<void(int, long long, long long, const nlohmann::json&)>;
/// Operations that hand on reply data: (code, data); data is null when there is none.
using dataCallback = std::function<void(int, const nlohmann::json&)>;

/// The status hook: (requestStatus 1..4, its tipWord text). Set by the popup that waits.
using requestStatusHook = std::function<void(int, const std::string&)>;

/// One store operation waiting for the first data sync to register the player: the request
/// step bound to its own arguments, and the way to hand its callback SYNC_WAITS.
struct deferredRequest {
    std::function<void()> send;
    std::function<void()> revert;
};

/// What the store's server side needs besides the link.
struct storeServerEnv {
    serverLink* link = nullptr;
    /// The content version of the installed hot-update list ("upd/flist"), or nothing when
    /// there is none or it cannot be parsed. Filled by the hot update.
    std::function<std::optional<long long>()> installedVersion;
    /// Reads a file through the search folders ("res/config/version.txt"), or nothing.
    std::function<std::optional<std::string>(const std::string&)> readResource;
};
