/*
 * Shows friend invites on one tab and energy requests and gifts on the other, and sends the
 * player's answers to the rank server. Entering the scene starts two queries in a row, which fill
 * three lists; buildTab turns the lists into rows. Answers go through send, and a list changes
 * only after the server has accepted, followed by a rebuild of the tab and its flags. The rows
 * know their mail by kind and index, so a tab must be rebuilt whenever one of its lists changes.
 */
#include "app/layers/mailLayer.h"

#include "app/MyApp.h"
#include "app/looseValue.h"
#include "app/serverProtocol.h"
#include "app/userData/userData.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace sp = serverProtocol;

namespace {
constexpr double REQUEST_TIMEOUT = 10;

const std::string& rankUrl(MyApp& app) { return app.serverLink().urls().RANK_URL; }
constexpr double SECOND_QUERY_DELAY = 0.1;

// Reads one list from a reply without trusting its shape: a value that is not an array gives an
// empty list, and rows that are not objects are skipped. The id is kept as raw JSON, so it goes
// back to the server in the form it came. A missing constell becomes 0, which leaves the layout's
// picture in place.
std::vector<mailLayer::mail> readMails(const nlohmann::json& data, const char* key, const char* idKey) {
    std::vector<mailLayer::mail> out;
    const nlohmann::json& rows = loose::field(data, key);
    if (!rows.is_array()) return out;
    for (const auto& r : rows) {
        if (!r.is_object()) continue;
        out.push_back({loose::field(r, idKey), static_cast<int>(loose::intOr(loose::field(r, "constell"), 0))});
    }
    return out;
}


nlohmann::json idsOf(const std::vector<mailLayer::mail>& list) {
    nlohmann::json ids = nlohmann::json::array();
    for (const auto& m : list) ids.push_back(m.userId);
    return ids;
}
}  // namespace

mailLayer::mailLayer(MyApp& app) : popupBase(app, {.controller = "mail", .touch = popupTouch::none, .cues = false}) {
    setName("mailLayer");
    bindButton("but_sys_close", [this] { closeBox(); });
    bindButton("tab_but_1", [this] { showTab(1); });
    bindButton("tab_but_2", [this] { showTab(2); });
    bindButton("but_all_ok", [this] { acceptAll(); });
    bindButton("but_all_ignore", [this] { ignoreAll(); });
    bindButton("but_all_ignore2", [] {});
    loadLayout("ui_friend_mail_list");
    // Set before the tabs are built, because buildTab shows only the list whose number matches it.
    m_state = 1;
    ui.node("flag1").setVisible(false);
    ui.node("flag2").setVisible(false);
    // Both tabs are built while their lists are still empty, so the box has its list views before
    // the first reply.
    buildTab(1);
    buildTab(2);
}

std::shared_ptr<eng::Node> mailLayer::fromRequest(popupRequest& request) {
    auto box = create(*request.app);
    // The slots are captured by value, so the callback does not depend on the request object after
    // this call.
    box->closed = [slots = request.slots] { slots.runClose(); };
    return box;
}

eng::Node* mailLayer::mailArea() { return &ui.node("mail_list_layer"); }

void mailLayer::queryFriendInvites() {
    requestFromServer(rankUrl(app()), REQUEST_TIMEOUT,
                      store().makeServerRequest(sp::rankAction::queryFriendInvites), [this](const httpOutcome& r) {
                          if (!r.ok) {
                              // When the invites fail, the energy query is not sent and the box
                              // counts as ready with empty lists.
                              m_ready = true;
                              return;
                          }
                          m_list1 = readMails(r.data, "invitesInfo", "userId");
                          updateFlags();
                          buildTab(1);
                          // The box stays covered until the second query has answered, so no
                          // answer can be sent in between and meet the wrong reply.
                          m_cover = BaseLayer::create(popupTouch::blocker);
                          addChild(m_cover, zOrder::WAIT_OVERLAY);
                          after("queryEnergyMail", SECOND_QUERY_DELAY, [this] { queryEnergyMail(); });
                      });
}

void mailLayer::queryEnergyMail() {
    requestFromServer(rankUrl(app()), REQUEST_TIMEOUT, store().makeServerRequest(sp::rankAction::queryEnergyMail),
                      [this](const httpOutcome& r) {
                          // The cover goes before the result is looked at, so a failed query
                          // cannot leave the box blocked.
                          if (m_cover) m_cover->removeFromParent();
                          m_cover.reset();
                          m_ready = true;
                          if (!r.ok) return;
                          m_list2 = readMails(r.data, "reqPowerEng", "userId");
                          m_list3 = readMails(r.data, "receiveEng", "sendId");
                          buildTab(2);
                          updateFlags();
                      });
}

void mailLayer::updateFlags() {
    ui.node("flag1").setVisible(!m_list1.empty());
    // The second tab holds two lists, and either one is enough to light its flag.
    ui.node("flag2").setVisible(!m_list2.empty() || !m_list3.empty());
}

// Throws the tab's list view away and builds it again from the current mails. It also runs for the
// tab that is not selected, which is then built hidden.
void mailLayer::buildTab(int tab) {
    auto& list = tab == 1 ? m_tab1 : m_tab2;
    auto& owners = tab == 1 ? m_rows1 : m_rows2;
    if (list) list->removeFromParent();
    // The old rows' layout owners go with the old list; the new ones are kept in the same vector
    // because they hold the button handlers.
    owners.clear();
    list = eng::ui::ListView::create({440, 460});
    list->setName(tab == 1 ? "mail_list_1" : "mail_list_2");
    list->setRowSize({440, 102});
    struct entry {
        kind k;
        int index;
        // Points into one of the mail lists and is used only during this call; the handlers
        // capture kind and index instead.
        const mail* m;
    };
    std::vector<entry> rows;
    if (tab == 1) {
        for (std::size_t i = 0; i < m_list1.size(); ++i) rows.push_back({kind::invite, int(i), &m_list1[i]});
    } else {
        // Requests come before gifts, and each kind counts from 0. With two requests and three
        // gifts the indexes run 0, 1, 0, 1, 2, so an index means nothing without its kind.
        for (std::size_t i = 0; i < m_list2.size(); ++i) rows.push_back({kind::energyRequest, int(i), &m_list2[i]});
        for (std::size_t i = 0; i < m_list3.size(); ++i) rows.push_back({kind::energyGift, int(i), &m_list3[i]});
    }
    for (const entry& e : rows) {
        auto owner = std::make_unique<eng::ui::LayoutOwner>("mail_item");
        const kind k = e.k;
        const int index = e.index;
        // The last argument is the answer sent to the server: 0 accepts and 1 refuses. For a gift
        // it is dropped later.
        owner->setHandler("accept", [this, k, index](eng::ui::Button&) { answerOne(k, index, 0); });
        owner->setHandler("cancel", [this, k, index](eng::ui::Button&) { answerOne(k, index, 1); });
        owner->setHandler("get", [this, k, index](eng::ui::Button&) { answerOne(k, index, 0); });
        auto node = owner->load("ui_friend_mail_item");
        const char* text = k == kind::invite ? "申请加你为好友" : k == kind::energyRequest ? "向你索要体力" : "向你赠送体力";
        owner->get<eng::Label>("text").setString(text);
        // The picture names are built for 1 to 12 only; any other value keeps the layout's sprite.
        if (e.m->constell >= 1 && e.m->constell <= 12)
            owner->get<eng::Sprite>("constell").setSpriteFrame("constellation" + std::to_string(e.m->constell) + ".png");
        const bool gift = k == kind::energyGift;
        // Gifts use the third group, while invites and requests share the first two.
        owner->node("group1").setVisible(!gift);
        owner->node("group2").setVisible(!gift);
        owner->node("group3").setVisible(gift);
        list->pushRow(node);
        owners.push_back(std::move(owner));
    }
    list->setVisible(m_state == tab);
    mailArea()->addChild(list);
}

void mailLayer::showTab(int tab) {
    if (tab == m_state) return;
    m_state = tab;
    // Switching only changes visibility; nothing is rebuilt or asked from the server.
    if (m_tab1) m_tab1->setVisible(tab == 1);
    if (m_tab2) m_tab2->setVisible(tab == 2);
    const bool one = tab == 1;
    for (const char* n : {"but1_bg_over", "but1_bg_over_arrow", "but_1_text_over", "but_2_text_out"}) ui.node(n).setVisible(one);
    for (const char* n : {"but2_bg_over", "but2_bg_over_arrow", "but_2_text_over", "but_1_text_out"}) ui.node(n).setVisible(!one);
}

// The shared path of all answers. A failed reply runs nothing, so the lists keep their mails and
// the player can answer again.
void mailLayer::send(int action, nlohmann::json ids, std::optional<int> doType, std::function<void()> onSuccess) {
    nlohmann::json request = store().makeServerRequest(action);
    request["friendIds"] = std::move(ids);
    if (doType) request["doType"] = *doType;
    requestFromServer(rankUrl(app()), REQUEST_TIMEOUT, std::move(request),
                      [onSuccess = std::move(onSuccess)](const httpOutcome& r) {
                          if (r.ok) onSuccess();
                      });
}

void mailLayer::answerOne(kind k, int index, int doType) {
    std::vector<mail>& list = k == kind::invite ? m_list1 : k == kind::energyRequest ? m_list2 : m_list3;
    // Rejects an index that no longer fits its list before anything is read or sent.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return;
    m_select = index;
    const int action = k == kind::invite          ? sp::rankAction::answerFriendInvites
                       : k == kind::energyRequest ? sp::rankAction::answerEnergyRequests
                                                  : sp::rankAction::acceptEnergyGifts;
    // Gifts can only be taken, so their request carries no doType at all.
    const std::optional<int> type = k == kind::energyGift ? std::nullopt : std::optional<int>(doType);
    // The wait overlay covers the box until the reply, so the index still names this mail then.
    const nlohmann::json id = list[static_cast<std::size_t>(index)].userId;
    send(action, nlohmann::json::array({id}), type, [this, k, index] {
        // The list is chosen again from the kind, since the reference above ends with the outer
        // call.
        std::vector<mail>& l = k == kind::invite ? m_list1 : k == kind::energyRequest ? m_list2 : m_list3;
        if (static_cast<std::size_t>(index) < l.size()) l.erase(l.begin() + index);
        // Each accepted gift is worth one potion, added only after the server has agreed.
        if (k == kind::energyGift) store().giveWinProp(ENERGY_POTION, 1);
        buildTab(k == kind::invite ? 1 : 2);
        updateFlags();
    });
}

// Accepts everything on the visible tab. On the energy tab this can take two requests in sequence:
// first the friends' requests, then the gifts.
void mailLayer::acceptAll() {
    if (m_state == 1) {
        if (m_list1.empty()) return;
        send(sp::rankAction::answerFriendInvites, idsOf(m_list1), 0, [this] {
            m_list1.clear();
            buildTab(1);
            updateFlags();
        });
        return;
    }
    // The gift step is a lambda because it runs either at once or from the reply to the first
    // request. That reply's callback copies it, so it remains valid after acceptAll has returned.
    auto takeGifts = [this] {
        if (m_list3.empty()) {
            buildTab(2);
            return;
        }
        send(sp::rankAction::acceptEnergyGifts, idsOf(m_list3), std::nullopt, [this] {
            // The size must be read before the list is cleared: three gifts give three potions.
            store().giveWinProp(ENERGY_POTION, static_cast<long long>(m_list3.size()));
            m_list3.clear();
            buildTab(2);
            updateFlags();
        });
    };
    if (m_list2.empty()) {
        updateFlags();
        takeGifts();
        return;
    }
    // Gifts are taken only after this succeeds; if it fails, both lists stay as they were.
    send(sp::rankAction::answerEnergyRequests, idsOf(m_list2), 0, [this, takeGifts] {
        m_list2.clear();
        updateFlags();
        // When the gift step fails, the tab shows the gifts alone.
        buildTab(2);
        takeGifts();
    });
}

void mailLayer::ignoreAll() {
    if (m_state == 1) {
        if (m_list1.empty()) return;
        // The same action as accepting, with doType 1 for a refusal.
        send(sp::rankAction::answerFriendInvites, idsOf(m_list1), 1, [this] {
            m_list1.clear();
            buildTab(1);
            updateFlags();
        });
        return;
    }
    // Only requests can be ignored. Gifts stay in their list, and a tab holding nothing else sends
    // no request.
    if (m_list2.empty()) return;
    send(sp::rankAction::answerEnergyRequests, idsOf(m_list2), 1, [this] {
        m_list2.clear();
        buildTab(2);
        updateFlags();
    });
}

void mailLayer::closeBox() {
    // Leaves the store a mark of 1 while any of the three lists still holds a mail, and 0 when all
    // are empty. It is set before closing, so the closed callback can already read it.
    store().mailTip = (!m_list1.empty() || !m_list2.empty() || !m_list3.empty()) ? 1 : 0;
    closeWith(closed, false);
}

void mailLayer::onEnter() {
    popupBase::onEnter();
    // A request needs the popup in the tree: its reply is bound to the popup's life.
    if (m_queried) return;
    m_queried = true;
    queryFriendInvites();
}
