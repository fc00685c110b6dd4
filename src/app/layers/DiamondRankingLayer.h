#pragma once
#include "app/layers/popupBase.h"

#include <nlohmann/json.hpp>

#include <memory>

/// The diamond-spending event's ranking: the leaders' names and spent diamonds in five rows and
/// the player's own row and place in the sixth. Asks the server once, when it opens; a failed
/// request leaves the layout's rows as they are. Opened by the event popup on itself.
class DiamondRankingLayer : public popupBase {
public:
    static constexpr int ROWS = 6;

    explicit DiamondRankingLayer(MyApp& app);
    static std::shared_ptr<DiamondRankingLayer> create(MyApp& app) { return std::make_shared<DiamondRankingLayer>(app); }

    /// Fills the rows from a reply's data.
    void fill(const nlohmann::json& data);
    /// True once a reply has filled the rows.
    bool filled() const { return m_filled; }

protected:
    void onEnter() override;

private:
    bool m_asked = false;
    bool m_filled = false;
};
