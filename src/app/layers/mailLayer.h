#pragma once
#include "app/layers/popupBase.h"
#include "app/popupFactory.h"

#include <memory>
#include <vector>

namespace eng::ui {
class ListView;
}

/// The mail box: what other players sent through the game server. Tab 1 holds friend requests;
/// tab 2 the energy requests, then the energy gifts (each taken gift grants one small energy
/// potion, 50001). On closing it records in `mailTip` whether mail is left, then runs `closed`
/// (the hub's mail badge). Added by the hub at z 10 while the network is up.
class mailLayer : public popupBase {
public:
    /// One mail: the sender's id as the server sent it, and their sign.
    struct mail {
        nlohmann::json userId;
        int constell = 0;
    };
    enum class kind { invite, energyRequest, energyGift };

    static constexpr long long ENERGY_POTION = 50001;

    explicit mailLayer(MyApp& app);
    static std::shared_ptr<mailLayer> create(MyApp& app) { return std::make_shared<mailLayer>(app); }
    static std::shared_ptr<eng::Node> fromRequest(popupRequest& request);

    void showTab(int tab);
    /// A row button: `doType` 0 accepts/gives, 1 ignores/refuses; gifts are taken.
    void answerOne(kind k, int index, int doType);
    void acceptAll();
    void ignoreAll();
    /// Sets mailTip, runs `closed` and goes.
    void closeBox();

    const std::vector<mail>& list1() const { return m_list1; }
    const std::vector<mail>& list2() const { return m_list2; }
    const std::vector<mail>& list3() const { return m_list3; }
    int state() const { return m_state; }
    /// True once both opening queries have answered (or the first failed).
    bool ready() const { return m_ready; }
    eng::ui::ListView* tabList(int tab) const { return tab == 1 ? m_tab1.get() : m_tab2.get(); }

protected:
    void onEnter() override;

private:
    void queryFriendInvites();
    void queryEnergyMail();
    void buildTab(int tab);
    void updateFlags();
    void send(int action, nlohmann::json ids, std::optional<int> doType, std::function<void()> onSuccess);
    eng::Node* mailArea();

    std::vector<mail> m_list1, m_list2, m_list3;
    int m_state = 1;
    int m_select = -1;
    bool m_ready = false;
    std::shared_ptr<eng::ui::ListView> m_tab1, m_tab2;
    std::shared_ptr<eng::Node> m_cover;  ///< blocks answers between the two opening queries
    std::vector<std::unique_ptr<eng::ui::LayoutOwner>> m_rows1, m_rows2;
    bool m_queried = false;
};
