#pragma once
#include "app/layers/popupBase.h"

#include <functional>
#include <memory>
#include <string>

/// The two-button message dialog: a title, a text, OK and Cancel. It is not modal: it has no
/// touch blocker and no veil, so what lies beside it stays usable. Either button calls its
/// callback, when set, with the dialog and then removes the dialog. Added by its opener (at
/// zOrder::HUB_OFFLINE_DIALOG on the hub, z 0 on a popup), which owns it.
class tipsLayer : public popupBase {
public:
    using callback = std::function<void(tipsLayer* dialog)>;

    tipsLayer();
    static std::shared_ptr<tipsLayer> create();

    /// Sets the title.
    void setTile(const std::string& text);
    /// Sets the text.
    void setContent(const std::string& text);
    /// `f` runs with the dialog when OK is tapped, before the dialog goes.
    void setOkCallBack(callback f) { onOk = std::move(f); }
    /// `f` runs with the dialog when Cancel is tapped, before the dialog goes.
    void setCancelCallBack(callback f) { onCancel = std::move(f); }

    eng::ui::LayoutOwner& ui_w_window = ui;
    std::shared_ptr<eng::Node> layout;
    callback onOk;
    callback onCancel;
};
