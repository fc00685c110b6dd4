#pragma once
#include <functional>
#include <memory>

namespace eng {
class Node;
}
class tipsLayer;
class userData;

/// The revert dialog of a popup whose store operation received SYNC_WAITS: clears the status
/// hook, removes the popup's wait overlay (when given) and opens the message dialog on the
/// popup, titled tipWord 1145 with the text of tipWord 1146. OK and Cancel both apply the
/// server's waiting copy (revertServerData) and then run refresh. The dialog goes with the
/// popup, so refresh never runs for a popup that has gone.
std::shared_ptr<tipsLayer> confirmUpdateData(userData& store, eng::Node& popup, eng::Node* overlay,
                                             std::function<void()> refresh);
