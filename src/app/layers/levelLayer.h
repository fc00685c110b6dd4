#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Scene.h"

#include <array>
#include <functional>
#include <memory>

class MyApp;
class ScrollMenu;
class tableView;

/// The older tower form of the level map: 120 levels as doors of a tower, four to a storey,
/// in a tableView that scrolls up the storeys; the head marker stands at the player's door and
/// walks to the next level's door. Nothing in the game opens it; it keeps the live map's
/// contract with its opener (startGame, showGift; curLevel and headPos written the same way).
/// Owned by its opener.
class levelLayer : public eng::Layer {
public:
    static constexpr int LEVELS = 120;
    static constexpr int CELLS = LEVELS / 4;       ///< storeys of four doors
    static constexpr float GROUND_HEIGHT = 502;    ///< cell 1, with the ground
    static constexpr float STOREY_HEIGHT = 289;    ///< every other cell
    static constexpr float GROUND_RISE = 213;      ///< cell 1's doors stand this much higher
    static constexpr double WALK_SECONDS = 0.2;
    static constexpr std::array<eng::Vec2, 4> DOORS{eng::Vec2{148, 85}, eng::Vec2{259, 79}, eng::Vec2{378, 79},
                                                    eng::Vec2{489, 85}};

    static std::shared_ptr<levelLayer> create(MyApp& app);
    explicit levelLayer(MyApp& app);

    /// The walk of the head to the next level's door (0.2 s), then curLevel, showGift at level
    /// 6 and startGame; headPos becomes the next level in every case (stored).
    void first();

    std::function<void()> startGame;
    std::function<void()> showGift;

    /// Where level L's door and the head's place at L stand in the list's content.
    static eng::Vec2 doorPos(int level);
    static eng::Vec2 headPlace(int level);
    tableView* list() const { return m_list.get(); }
    eng::Node* headMarker() const { return m_head; }
    /// The door of a level while its storey is shown, else null.
    ScrollMenu* door(int level) const;

private:
    void build();
    eng::NodePtr makeCell(int c);

    MyApp& m_app;
    std::shared_ptr<tableView> m_list;
    eng::Node* m_head = nullptr;
};
