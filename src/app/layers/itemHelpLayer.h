#pragma once
#include "app/layers/popupBase.h"

#include <memory>

struct popupRequest;
namespace eng::ui {
class ListView;
}

/// The item help list: one row per item 10001 to 10006 with its icon and its help picture,
/// in a bouncing list. Only its list and close button react.
class itemHelpLayer : public popupBase {
public:
    explicit itemHelpLayer(MyApp& app);
    static std::shared_ptr<itemHelpLayer> create(MyApp& app);
    static std::shared_ptr<eng::Node> open(popupRequest& request);

    /// The help picture of row i (0 to 5).
    static const char* helpPicture(int row);

    eng::ui::LayoutOwner& ui_item_help = ui;
    eng::ui::ListView* list = nullptr;
};
