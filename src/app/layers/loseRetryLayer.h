#pragma once
#include "app/layers/popupBase.h"

#include <memory>

struct popupRequest;

/// The loss notice of a level: the level number, why it failed, Replay and close. It blocks
/// the level beneath it (the bar and the shooter do not react while it is up). Slots `retry`
/// and `close` must both be set by the opener. Added at zOrder::END_OF_LEVEL_DIALOG.
class loseRetryLayer : public popupBase {
public:
    explicit loseRetryLayer(MyApp& app);
    static std::shared_ptr<loseRetryLayer> create(MyApp& app);
    /// The popup factory's builder.
    static std::shared_ptr<eng::Node> open(popupRequest& request);

    void onRetry();
    void onClose();

    /// The failure text for a level row's bType, or "" for a type that keeps the layout's text.
    static const char* failText(int bType);

    eng::ui::LayoutOwner& ui_retry_layer = ui;
};
