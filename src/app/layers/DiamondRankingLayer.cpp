/*
 * Shows a top list of diamond spending, filled from one server reply. The constructor binds the
 * close button and loads the layout, entering the scene sends the request, and a successful reply
 * goes to fill, which finds each label by its row number. Reply fields are read through the loose
 * helpers, and a list that is not an array counts as empty, so the rows then hold placeholder
 * text.
 */
#include "app/layers/DiamondRankingLayer.h"

#include "app/MyApp.h"
#include "app/looseValue.h"
#include "app/userData/userData.h"
#include "engine/scene/Label.h"

#include <fmt/format.h>

using json = nlohmann::json;

DiamondRankingLayer::DiamondRankingLayer(MyApp& app) : popupBase(app, {.controller = "ui_ranking"}) {
    setName("DiamondRankingLayer");
    bindButton("but_close", [this] { closeWith(slot{}); });
    loadLayout("ui_campaign_diamond_rank");
    app.umengTool().recordCustomId("clickedDiamondRanBtn", "查看活动排行");
}

void DiamondRankingLayer::onEnter() {
    popupBase::onEnter();
    // A node can enter a scene more than once; the flag keeps later entries from asking the server
    // again.
    if (m_asked) return;
    m_asked = true;
    store().requestDiamondRank(guard([this](int code, const json& data) {
        if (code == STORE_TRUE) fill(data);
    }));
}

void DiamondRankingLayer::fill(const json& data) {
    m_filled = true;
    const json& tab = loose::field(data, "rankTab");
    const std::size_t n = tab.is_array() ? tab.size() : 0;
    const ::userInfo& me = store().userInfo;
    auto name = [this](int i) -> eng::Label& { return ui.get<eng::Label>(fmt::format("text_player_name{}", i)); };
    auto score = [this](int i) -> eng::Label& { return ui.get<eng::Label>(fmt::format("text_score{}", i)); };
    // With three entries, rows 1 to 3 are overwritten below, rows 4 and 5 keep "无" and 0, and row
    // 6 shows the player.
    if (n < ROWS) {
        for (int i = 1; i <= ROWS; ++i) {
            name(i).setString("无");
            score(i).setString("0");
        }
    }
    name(ROWS).setString(me.nickName);
    score(ROWS).setString("0");
    ui.get<eng::Label>("ranking").setString("无");
    for (std::size_t k = 0; k < std::min<std::size_t>(n, ROWS); ++k) {
        const json& e = tab[k];
        const int row = static_cast<int>(k) + 1;
        const std::string nick = loose::textOr(loose::field(e, "nickName"), "");
        const std::string spent = loose::isNull(loose::field(e, "useDiamond")) ? std::string("0")
                                                                                : loose::text(loose::field(e, "useDiamond"));
        name(row).setString(nick.empty() ? std::string("玩家") : nick);
        score(row).setString(spent.empty() ? std::string("0") : spent);
        const std::string id = loose::text(loose::field(e, "userId"));
        // An empty id never matches, so a player without an id is not taken for an entry without
        // one.
        if (!id.empty() && id == me.userId) {
            ui.get<eng::Label>("ranking").setString(loose::text(loose::field(e, "rank")));
            name(ROWS).setString(me.nickName);
            score(ROWS).setString(spent.empty() ? std::string("0") : spent);
        }
    }
}
