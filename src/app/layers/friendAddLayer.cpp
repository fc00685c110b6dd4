/*
 * Sends friend requests, either to an id typed into an input box or to one of the players the
 * server suggests. The suggestions are asked for when the popup first enters the tree and again
 * from the search button; each good reply replaces m_data, and fillSlots() redraws the four slots
 * from it. The typed text goes from the box through m_account into the "account" label, and
 * sendToTyped() reads it from that label. The input box exists only while tab 1 is shown.
 */
#include "app/layers/friendAddLayer.h"

#include "app/layers/friendListLayer.h"
#include "app/MyApp.h"
#include "app/looseValue.h"
#include "app/serverProtocol.h"
#include "app/userData/userData.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TextInput.h"

#include <algorithm>
#include <cctype>

namespace sp = serverProtocol;

namespace {
constexpr double REQUEST_TIMEOUT = 10;

const std::string& rankUrl(MyApp& app) { return app.serverLink().urls().RANK_URL; }
constexpr double SEND_TIP_SECONDS = 1.0;
}  // namespace

friendAddLayer::friendAddLayer(MyApp& app)
    : popupBase(app, {.controller = "ui_friend_add", .touch = popupTouch::none, .cues = false}) {
    setName("friendAddLayer");
    bindButton("but_sys_close", [this] { closeWith(slot{}, false); });
    bindButton("but_menu_nav-1", [this] { showTab(1); });
    bindButton("but_menu_nav-2", [this] { showTab(2); });
    bindButton("friend_send_msg", [this] { sendToTyped(); });
    // The slot number is captured by value, so each button keeps its own i after the loop moves
    // on.
    for (int i = 1; i <= 4; ++i) bindButton("friend_add" + std::to_string(i), [this, i] { sendToSuggestion(i); });
    bindButton("friend_search", [this] { queryAdviseFriends(); });
    loadLayout("u_w_friend_add");
    ui.get<eng::Label>("myID").setString(store().getUserInfo().userId);
    createInputBox();
    m_state = 1;
    fillSlots();
}


// Eighteen digits at most means the largest value, 999999999999999999, still fits in a long long,
// so std::stoll cannot overflow here. "007" gives 7; "-5", "12a" and an empty text give nullopt.
std::optional<long long> friendAddLayer::parseFriendId(const std::string& text) {
    if (text.empty() || text.size() > MAX_ID_DIGITS) return std::nullopt;
    // The characters are taken as unsigned char because std::isdigit is undefined for negative
    // values, which the bytes of non-ASCII text can be.
    if (!std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) return std::nullopt;
    return std::stoll(text);
}

// Puts a new input box where the "account" label stands. The box takes the label's position, so it
// must go under the label's own parent to land in the same place.
void friendAddLayer::createInputBox() {
    auto& account = ui.get<eng::Label>("account");
    m_input = eng::ui::TextInput::create({420, 45}, "none.png");
    m_input->setName("friend_id_input");
    m_input->setAnchorPoint({0, 0.5f});
    m_input->setPosition(account.getPosition());
    m_input->setMaxLength(static_cast<int>(MAX_ID_DIGITS));
    m_input->setListener([this](eng::ui::TextInput& box, eng::ui::TextInputEvent e) {
        auto& label = ui.get<eng::Label>("account");
        switch (e) {
            case eng::ui::TextInputEvent::Began: label.setString(""); break;
            case eng::ui::TextInputEvent::Ended:
                // An edit that ends empty keeps the earlier account: after "123", opening the box
                // and leaving it blank shows "123" again.
                if (!box.getText().empty()) m_account = box.getText();
                label.setString(m_account.value_or(""));
                break;
            case eng::ui::TextInputEvent::Return: box.setText(""); break;
            case eng::ui::TextInputEvent::Changed: break;
        }
    });
    if (eng::Node* parent = account.getParent()) parent->addChild(m_input);
}

// Tab 2 takes the input box out of the tree and drops it, so inputBox() is null there; going back
// to tab 1 builds a new one. m_account outlives the switch.
void friendAddLayer::showTab(int tab) {
    if (tab == m_state) return;
    if (tab == 1) {
        createInputBox();
        ui.timelines().play("menu-2", 0);
    } else {
        if (m_input) m_input->removeFromParent();
        m_input.reset();
        ui.timelines().play("menu-1", 0);
    }
    m_state = tab;
}

void friendAddLayer::queryAdviseFriends() {
    requestFromServer(rankUrl(app()), REQUEST_TIMEOUT,
                      store().makeServerRequest(sp::rankAction::queryAdviseFriends), [this](const httpOutcome& r) {
                          // A failed request leaves the suggestions already shown as they are. A
                          // good reply without an "adviseFriend" array empties them.
                          if (!r.ok) return;
                          m_data.clear();
                          const nlohmann::json& rows = loose::field(r.data, "adviseFriend");
                          if (rows.is_array()) {
                              for (const auto& f : rows) {
                                  if (!f.is_object()) continue;
                                  // The userId stays JSON as received, so the friend request sends
                                  // it back in the same form, whether text or number.
                                  m_data.push_back({loose::text(loose::field(f, "nickName")),
                                                    static_cast<int>(loose::intOr(loose::field(f, "constell"), 0)),
                                                    friendListLayer::levelText(loose::field(f, "headPos")),
                                                    loose::field(f, "userId")});
                              }
                          }
                          fillSlots();
                      });
}

// Redraws all four slots each time, so nothing of an earlier reply stays behind. With two
// suggestions, slots 3 and 4 get empty texts, no sign and no menu; suggestions past the fourth are
// not shown.
void friendAddLayer::fillSlots() {
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        const bool has = static_cast<std::size_t>(i) <= m_data.size();
        ui.get<eng::Label>("name" + n).setString(has ? m_data[i - 1].name : "");
        ui.get<eng::Label>("level" + n).setString(has ? m_data[i - 1].level : "");
        auto& sign = ui.get<eng::Sprite>("constell" + n);
        // Signs run from 1 to 12. The 0 used for an empty slot or an absent value falls outside,
        // which hides the sprite and avoids asking for a picture by that number.
        const int c = has ? m_data[i - 1].constell : 0;
        sign.setVisible(c >= 1 && c <= 12);
        if (c >= 1 && c <= 12) sign.setSpriteFrame("constellation" + std::to_string(c) + ".png");
        ui.node("menu" + n).setVisible(has);
    }
}

// Slot 3 reads m_data[2]; a slot with no suggestion behind it sends nothing.
void friendAddLayer::sendToSuggestion(int slot) {
    if (slot < 1 || static_cast<std::size_t>(slot) > m_data.size()) return;
    m_select = slot;
    nlohmann::json request = store().makeServerRequest(sp::rankAction::sendFriendRequest);
    request["friendId"] = m_data[slot - 1].userId;
    requestFromServer(rankUrl(app()), REQUEST_TIMEOUT, std::move(request), [this, slot](const httpOutcome& r) {
        // The slot's menu goes only once the server has accepted, so after a failure the player
        // can press Add again.
        if (r.ok) ui.node("menu" + std::to_string(slot)).setVisible(false);
    });
}

void friendAddLayer::sendToTyped() {
    const std::string typed = ui.get<eng::Label>("account").getString();
    // An id the server cannot hold would only come back refused: say so without sending it.
    const auto id = parseFriendId(typed);
    if (!id) {
        showSendTip(false);
        return;
    }
    nlohmann::json request = store().makeServerRequest(sp::rankAction::sendFriendRequest);
    request["friendId"] = *id;
    requestFromServer(rankUrl(app()), REQUEST_TIMEOUT, std::move(request), [this](const httpOutcome& r) {
        showSendTip(r.ok);
        if (r.ok) ui.get<eng::Label>("account").setString("");
    });
}

// Shows one of the tip's two nodes, for a server reply as well as for an id refused before
// sending.
void friendAddLayer::showSendTip(bool succeeded) {
    auto owner = std::make_shared<eng::ui::LayoutOwner>("send_tip");
    auto tip = owner->load("u_w_friend_send_tip");
    tip->setName("friend_send_tip");
    owner->node("succ").setVisible(succeeded);
    owner->node("fail").setVisible(!succeeded);
    addChild(tip, 20);
    // The tip removes itself; the owner lives as long as its timer.
    tip->scheduleOnce("remove", [node = tip.get(), owner](double) { node->removeFromParent(); }, SEND_TIP_SECONDS);
}

void friendAddLayer::onEnter() {
    popupBase::onEnter();
    // A request needs the popup in the tree: its reply is bound to the popup's life.
    if (m_queried) return;
    // Set before the request goes out, so entering the tree again does not repeat the query, even
    // if the first one failed. The search button asks again.
    m_queried = true;
    queryAdviseFriends();
}
