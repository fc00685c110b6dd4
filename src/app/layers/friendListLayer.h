#pragma once
#include "app/layers/popupBase.h"
#include "app/popupFactory.h"

#include <memory>
#include <string>
#include <vector>

namespace eng::ui {
class ListView;
}

/// The friend list: the friends the game server keeps for the player, each with their sign,
/// level and stars. In the ask mode the player selects friends and asks them for energy; in the
/// delete mode selects friends and deletes them; the add button opens the add screen on the list.
/// Added by the hub at z 6 while the network is up; it fills no slot and goes on its close button.
class friendListLayer : public popupBase {
public:
    /// One friend row as the server sent it.
    struct row {
        std::string name;
        int constell = 0;
        std::string level;  ///< "第N关"
        std::string star;
        nlohmann::json userId;  ///< as the server sent it
        long long reqStatus = 0;
    };
    enum class mode { normal = 0, ask = 1, remove = 2 };

    explicit friendListLayer(MyApp& app);
    static std::shared_ptr<friendListLayer> create(MyApp& app) { return std::make_shared<friendListLayer>(app); }
    static std::shared_ptr<eng::Node> fromRequest(popupRequest& request);

    /// Sends the list query; on success the rows are rebuilt from the reply.
    void queryFriendList();
    /// A tap on row `index` (0-based), by the mode's rules.
    void tapRow(int index);
    void enterMode(mode m);
    /// Back to the normal mode with every selection and mark cleared.
    void leaveMode();
    void selectAll();
    void askEnergy();
    void deleteSelected();

    const std::vector<row>& data() const { return m_data; }
    const std::vector<bool>& selection() const { return m_select; }
    mode touchState() const { return m_mode; }
    eng::ui::ListView* list() const { return m_list.get(); }

    /// The level text shown for a friend at map position `headPos`.
    static std::string levelText(const nlohmann::json& headPos);

protected:
    void onEnter() override;

private:
    void rebuildList();
    void showGroup();
    void setMark(int index, bool on);
    nlohmann::json selectedIds() const;

    std::vector<row> m_data;
    std::vector<bool> m_select;
    mode m_mode = mode::normal;
    std::shared_ptr<eng::ui::ListView> m_list;
    std::vector<std::unique_ptr<eng::ui::LayoutOwner>> m_rows;
    bool m_queried = false;
};
