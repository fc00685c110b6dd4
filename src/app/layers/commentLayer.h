#pragma once
#include "app/layers/popupBase.h"
#include "app/popupFactory.h"

#include <memory>

/// The rate prompt: asks the player to rate the game in the store, and rewards a rating with
/// one medium energy potion. Either button runs `closed`, so the hub's chain goes on.
class commentLayer : public popupBase {
public:
    static constexpr long long REWARD_ITEM = 50002;  ///< the medium energy potion

    explicit commentLayer(MyApp& app);
    static std::shared_ptr<commentLayer> create(MyApp& app) { return std::make_shared<commentLayer>(app); }
    /// The popup factory's builder.
    static std::shared_ptr<eng::Node> fromRequest(popupRequest& request);

    /// "Skip": `closed`, then goes.
    void close();
    /// "Go": `closed`, the store's rating page, one potion (stored), then goes.
    void ok();

private:
    std::unique_ptr<eng::ui::LayoutOwner> m_pulse;
};
