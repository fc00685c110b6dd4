#pragma once
#include "app/layers/popupBase.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng::ui {
class TextInput;
}

/// Adding friends: tab 1 sends a friend request to a player id the player types, tab 2 shows
/// up to four players the game server suggests, each with an Add button. Opened by the friend
/// list on itself at z 6; it has no slots and goes on its close button.
class friendAddLayer : public popupBase {
public:
    struct suggestion {
        std::string name;
        int constell = 0;
        std::string level;
        nlohmann::json userId;
    };

    /// The longest id the game server can hold: a 64-bit whole number.
    static constexpr std::size_t MAX_ID_DIGITS = 18;

    explicit friendAddLayer(MyApp& app);
    static std::shared_ptr<friendAddLayer> create(MyApp& app) { return std::make_shared<friendAddLayer>(app); }

    void queryAdviseFriends();
    /// The send button: a friend request to the typed id.
    void sendToTyped();
    /// Add button of slot 1..4.
    void sendToSuggestion(int slot);
    /// Tab 1 (by id) or 2 (suggestions); the tab already shown does nothing.
    void showTab(int tab);

    /// A typed id the game server accepts: digits only, at most MAX_ID_DIGITS of them.
    static std::optional<long long> parseFriendId(const std::string& text);

    int state() const { return m_state; }
    const std::optional<std::string>& account() const { return m_account; }
    const std::vector<suggestion>& data() const { return m_data; }
    eng::ui::TextInput* inputBox() const { return m_input.get(); }

protected:
    void onEnter() override;

private:
    void createInputBox();
    void fillSlots();
    void showSendTip(bool succeeded);

    std::vector<suggestion> m_data;
    int m_select = 0;
    int m_state = 1;
    std::optional<std::string> m_account;
    std::shared_ptr<eng::ui::TextInput> m_input;
    bool m_queried = false;
};
