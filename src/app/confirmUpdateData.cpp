#include "app/confirmUpdateData.h"

#include "app/layers/tipsLayer.h"
#include "app/userData/userData.h"

std::shared_ptr<tipsLayer> confirmUpdateData(userData& store, eng::Node& popup, eng::Node* overlay,
                                             std::function<void()> refresh) {
    store.requestURLING = nullptr;
    if (overlay) overlay->removeFromParent();
    auto dialog = tipsLayer::create();
    dialog->setTile(store.tipWord(1145));
    dialog->setContent(store.tipWord(1146));
    // Either button takes the server's copy: the player only confirms that it replaces theirs.
    auto apply = [&store, refresh](tipsLayer*) { store.revertServerData(refresh); };
    dialog->setOkCallBack(apply);
    dialog->setCancelCallBack(apply);
    popup.addChild(dialog, 0);
    return dialog;
}
