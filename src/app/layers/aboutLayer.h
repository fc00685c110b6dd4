#pragma once
#include "app/layers/popupBase.h"
#include "app/popupFactory.h"

#include <memory>

/// The about box: who makes the game and how to reach them, and the ownership statement.
/// Opened on the settings popup, it goes with it. Both buttons close it.
class aboutLayer : public popupBase {
public:
    explicit aboutLayer(MyApp& app);
    static std::shared_ptr<aboutLayer> create(MyApp& app) { return std::make_shared<aboutLayer>(app); }
    /// The popup factory's builder.
    static std::shared_ptr<eng::Node> fromRequest(popupRequest& request);

    void close() { closeWith(slot{}); }

    static const char* productText();
    static const char* ownershipText();
};
