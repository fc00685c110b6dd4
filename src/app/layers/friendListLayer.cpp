/*
 * Lists the player's friends and lets the player select some of them to ask for energy or to
 * delete. The first entry into the tree sends the query, and its reply fills m_data, from which
 * rebuildList() makes the rows. enterMode() and leaveMode() switch between the normal mode and the
 * two selecting modes, and m_mode decides what a tap or button may do. m_data, m_select, m_rows
 * and the list's rows share one index, so they must change together.
 */
#include "app/layers/friendListLayer.h"

#include "app/layers/friendAddLayer.h"
#include "app/MyApp.h"
#include "app/looseValue.h"
#include "app/serverProtocol.h"
#include "app/userData/userData.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"

namespace sp = serverProtocol;

namespace {
constexpr double REQUEST_TIMEOUT = 10;

const std::string& rankUrl(MyApp& app) { return app.serverLink().urls().RANK_URL; }
constexpr const char* MARK_NAME = "select_mark";
}  // namespace

friendListLayer::friendListLayer(MyApp& app)
    : popupBase(app, {.controller = "ui_friend_list", .touch = popupTouch::none, .cues = false}) {
    setName("friendListLayer");
    bindButton("but_close", [this] { closeWith(slot{}, false); });
    bindButton("friend_button_ad", [this] {
        // The add screen opens only from the normal mode, not in the middle of a selection.
        if (m_mode != mode::normal) return;
        friendAddLayer::create(this->app())->openOn(*this, zOrder::NOTICE);
    });
    bindButton("friend_button_free_heart", [this] { enterMode(mode::ask); });
    bindButton("friend_button_del", [this] { enterMode(mode::remove); });
    bindButton("friend_button_all_select", [this] { selectAll(); });
    bindButton("getheartOK", [this] { askEnergy(); });
    bindButton("getheartCancel", [this] { leaveMode(); });
    bindButton("friend_button_del_2", [this] { deleteSelected(); });
    bindButton("friend_button_cancel", [this] { leaveMode(); });
    loadLayout("u_w_friend_list");
    // Builds an empty list straight away, so m_list is set and m_select matches m_data before the
    // first reply arrives.
    rebuildList();
    showGroup();
}


std::shared_ptr<eng::Node> friendListLayer::fromRequest(popupRequest& request) { return create(*request.app); }

// A headPos of 12 gives "第12关".
std::string friendListLayer::levelText(const nlohmann::json& headPos) {
    return "第" + loose::text(headPos) + "关";
}

void friendListLayer::queryFriendList() {
    requestFromServer(rankUrl(app()), REQUEST_TIMEOUT, store().makeServerRequest(sp::rankAction::queryFriendList),
                      [this](const httpOutcome& r) {
                          // On failure the current rows stay. A good reply replaces them all, and
                          // one without a "friendsInfo" array leaves the list empty.
                          if (!r.ok) return;
                          m_data.clear();
                          const nlohmann::json& rows = loose::field(r.data, "friendsInfo");
                          if (rows.is_array()) {
                              for (const auto& f : rows) {
                                  if (!f.is_object()) continue;
                                  row x;
                                  x.name = loose::text(loose::field(f, "nickName"));
                                  x.constell = static_cast<int>(loose::intOr(loose::field(f, "constell"), 0));
                                  x.level = levelText(loose::field(f, "headPos"));
                                  x.star = loose::textOr(loose::field(f, "starNum"), "0");
                                  x.userId = loose::field(f, "userId");
                                  x.reqStatus = loose::intOr(loose::field(f, "reqStatus"), 0);
                                  m_data.push_back(std::move(x));
                              }
                          }
                          m_select.assign(m_data.size(), false);
                          rebuildList();
                      });
}

// Replaces the whole list view instead of changing rows in place. Marks hang on the row nodes, so
// they go with the old view.
void friendListLayer::rebuildList() {
    if (m_list) m_list->removeFromParent();
    m_rows.clear();
    m_list = eng::ui::ListView::create({540, 710});
    m_list->setName("friend_list_view");
    m_list->setRowSize({540, 80});
    m_list->setOnRowTap([this](int index, eng::Node&) { tapRow(index); });
    for (std::size_t i = 0; i < m_data.size(); ++i) {
        // Every row loads the same layout with the same node names, so each needs an owner of its
        // own. The owners are kept in m_rows because the mode changes play their timelines.
        auto owner = std::make_unique<eng::ui::LayoutOwner>("ui_shop_prop_item");
        auto node = owner->load("ui_friend_list_item");
        node->setName("friend_row_" + std::to_string(i + 1));
        const row& r = m_data[i];
        owner->get<eng::Label>("index").setString(std::to_string(i + 1));
        owner->get<eng::Label>("name").setString(r.name);
        owner->get<eng::Label>("level").setString(r.level);
        owner->get<eng::Label>("text_score1").setString(r.star);
        // A sign outside 1 to 12 leaves the picture that the row's layout came with.
        if (r.constell >= 1 && r.constell <= 12)
            owner->get<eng::Sprite>("constell").setSpriteFrame("constellation" + std::to_string(r.constell) + ".png");
        m_list->pushRow(node);
        m_rows.push_back(std::move(owner));
    }
    ui.node("bgLayer").addChild(m_list);
    // Every rebuild ends with nothing selected and one flag per row, which the unchecked indexing
    // in setMark() and selectedIds() relies on.
    m_select.assign(m_data.size(), false);
}

void friendListLayer::showGroup() {
    ui.node("button_group1").setVisible(m_mode == mode::normal);
    ui.node("button_group2").setVisible(m_mode == mode::remove);
    ui.node("button_group3").setVisible(m_mode == mode::ask);
}

// Keeps the flag and the visible mark in step. The index is not checked here, so callers must pass
// one within m_select.
void friendListLayer::setMark(int index, bool on) {
    m_select[static_cast<std::size_t>(index)] = on;
    eng::Node* rowNode = m_list->getRow(static_cast<std::size_t>(index));
    if (!rowNode) return;
    // The old mark goes first, so selecting a row twice still leaves a single mark, and clearing
    // an unmarked row does nothing.
    if (eng::Node* old = rowNode->getChildByName(MARK_NAME)) old->removeFromParent();
    if (!on) return;
    auto mark = eng::Sprite::create("icon_select.png");
    mark->setName(MARK_NAME);
    mark->setPosition(500, 40);
    rowNode->addChild(mark, 5);
}

// In the ask mode only a friend with reqStatus 0 can be selected; in the delete mode any row
// toggles. A tap on a friend with reqStatus 1 does nothing in the first and selects the row in the
// second.
void friendListLayer::tapRow(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_data.size()) return;
    const bool selected = m_select[static_cast<std::size_t>(index)];
    switch (m_mode) {
        case mode::normal: return;
        case mode::ask:
            if (selected) setMark(index, false);
            else if (m_data[static_cast<std::size_t>(index)].reqStatus == 0) setMark(index, true);
            return;
        case mode::remove: setMark(index, !selected); return;
    }
}

void friendListLayer::enterMode(mode m) {
    // A selecting mode starts only from the normal one, so going from asking to deleting passes
    // through leaveMode() and cannot carry a selection over.
    if (m_mode != mode::normal) return;
    m_mode = m;
    showGroup();
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        // Friends that cannot be asked do not play "select", in line with tapRow() refusing them.
        if (m == mode::ask && m_data[i].reqStatus != 0) continue;
        m_rows[i]->timelines().play("select", 0);
    }
}

void friendListLayer::leaveMode() {
    m_mode = mode::normal;
    showGroup();
    // Goes through setMark() for every row so that flags and marks are cleared together.
    for (std::size_t i = 0; i < m_select.size(); ++i) setMark(static_cast<int>(i), false);
    for (auto& owner : m_rows) owner->timelines().play("in", 0);
}

void friendListLayer::selectAll() {
    if (m_mode != mode::ask) return;
    for (std::size_t i = 0; i < m_data.size(); ++i) {
        // Follows the same reqStatus rule as a tap, and skips rows already selected so their marks
        // are not rebuilt.
        if (!m_select[i] && m_data[i].reqStatus == 0) setMark(static_cast<int>(i), true);
    }
}

// Gives the ids in list order, in the form the server sent them: flags {false, true, true} give
// the ids of the second and third rows. With nothing selected it is an empty array, on which the
// callers send no request.
nlohmann::json friendListLayer::selectedIds() const {
    nlohmann::json ids = nlohmann::json::array();
    for (std::size_t i = 0; i < m_data.size(); ++i) {
        if (m_select[i]) ids.push_back(m_data[i].userId);
    }
    return ids;
}

void friendListLayer::askEnergy() {
    if (m_mode != mode::ask) return;
    nlohmann::json ids = selectedIds();
    if (ids.empty()) return;
    nlohmann::json request = store().makeServerRequest(sp::rankAction::askFriendsEnergy);
    request["friendIds"] = std::move(ids);
    requestFromServer(rankUrl(app()), REQUEST_TIMEOUT, std::move(request), [this](const httpOutcome& r) {
        // Only a success ends the mode; after a failure the selection stands and the player can
        // press OK again.
        if (r.ok) leaveMode();
    });
}

void friendListLayer::deleteSelected() {
    if (m_mode != mode::remove) return;
    nlohmann::json ids = selectedIds();
    if (ids.empty()) return;
    nlohmann::json request = store().makeServerRequest(sp::rankAction::deleteFriends);
    request["friendIds"] = std::move(ids);
    requestFromServer(rankUrl(app()), REQUEST_TIMEOUT, std::move(request), [this](const httpOutcome& r) {
        if (!r.ok) return;
        // The rows left are taken from memory, without a new query: of four rows with the second
        // and fourth selected, the first and third stay and are numbered 1 and 2.
        std::vector<row> kept;
        for (std::size_t i = 0; i < m_data.size(); ++i) {
            if (!m_select[i]) kept.push_back(std::move(m_data[i]));
        }
        m_data = std::move(kept);
        m_mode = mode::normal;
        showGroup();
        // Must follow the change of m_data. It makes fresh rows and an all-false selection, so
        // leaveMode() is not needed to clear the marks.
        rebuildList();
    });
}

void friendListLayer::onEnter() {
    popupBase::onEnter();
    // A request needs the popup in the tree: its reply is bound to the popup's life.
    if (m_queried) return;
    // Only the first entry into the tree sends the query; a later one, even after a failed query,
    // keeps the list as it is.
    m_queried = true;
    queryFriendList();
}
