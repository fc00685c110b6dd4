// The win chain: the constellation wiki card, the save, story 3, the level reward and the
// result screen.
#include "app/MyApp.h"
#include "app/gameSound.h"
#include "app/layers/mainTopLayer.h"
#include "app/layers/popupBase.h"
#include "app/layers/zOrder.h"
#include "app/levelChainRules.h"
#include "app/popupFactory.h"
#include "app/umengTool.h"
#include "engine/scene/Label.h"

namespace {
/// The card a table without a usable row still shows: the chain goes on to the save.
constexpr const char* EMPTY_WIKI_TITLE = "星座百科";
}  // namespace

const constellTipInfo* mainTopLayer::wikiRowOf(const configTables& tables, int type, std::optional<int> sign,
                                               eng::Random& random) {
    auto listOf = [&](int t) -> const std::vector<constellTipInfo>& {
        return tables.constelltip[static_cast<std::size_t>(t - 1)];
    };
    if (type >= 1 && type <= CONSTELL_TIP_TYPES) {
        const auto& list = listOf(type);
        if (!list.empty() && list.front().isrepeat == 1) {
            for (const constellTipInfo& row : list)
                if (sign && row.constell == *sign) return &row;
        } else if (!list.empty()) {
            return &list[static_cast<std::size_t>(random.random(static_cast<int>(list.size())) - 1)];
        }
    }
    // The drawn type has nothing for this player (no rows, or no row for a sign not yet
    // chosen): a card meant for everybody, drawn among all of them; failing that, any card.
    std::vector<const constellTipInfo*> general, any;
    for (int t = 1; t <= CONSTELL_TIP_TYPES; ++t)
        for (const constellTipInfo& row : listOf(t)) {
            any.push_back(&row);
            if (listOf(t).front().isrepeat != 1) general.push_back(&row);
        }
    const auto& pool = general.empty() ? any : general;
    if (pool.empty()) return nullptr;
    return pool[static_cast<std::size_t>(random.random(static_cast<int>(pool.size())) - 1)];
}

void mainTopLayer::showGameWin() {
    if (m_winBegun) return;  // one win per level
    m_winBegun = true;
    if (eng::Node* panel = score_end_layer.get()) panel->removeFromParent();
    score_end_layer.reset();
    firstPass = false;
    m_app.gameSound().stopFeit2();

    userData& store = m_app.userData();
    const int type = m_app.random().random(CONSTELL_TIP_TYPES);
    const constellTipInfo* row = wikiRowOf(store.tables, type, store.getConstell(), m_app.random());

    auto card = std::make_shared<popupBase>(popupLook{.controller = "ui_wiki", .touch = popupTouch::blocker});
    card->bindButton("but_buy", [this] { showGameWin2(); });
    card->bindButton("but_close", [this] { showGameWin2(); });
    card->loadLayout("ui_w_wiki");
    card->ui.get<eng::Label>("content_title").setString(row ? row->title : EMPTY_WIKI_TITLE);
    card->ui.get<eng::Label>("content_text").setString(row ? row->word : std::string());
    card->setName("ui_w_wiki");
    addChild(card, zOrder::END_OF_LEVEL_DIALOG);
    tipLayer = eng::NodeRef<eng::Node>(card.get());
}

void mainTopLayer::showGameWin2() {
    if (m_winSaved) return;  // both buttons, or a second tap, save once
    m_winSaved = true;
    if (score > score3) starCount = 3;
    else if (score > score2) starCount = 2;
    else if (score > score1) starCount = 1;

    if (auto* card = dynamic_cast<popupBase*>(tipLayer.get())) card->closeWith(popupBase::slot{});
    tipLayer.reset();

    firstPass = levelChainRules::saveWin(m_app.userData(), level, starCount, score);
    m_app.umengTool().recordFinshLevel(level);
    showStory3();
}

void mainTopLayer::showStory3() {
    if (!firstPass) {
        openWinLayer();
        return;
    }
    userData& store = m_app.userData();
    const levelInfo* row = store.getLevelInfo(level);
    const auto* lines = row ? levelChainRules::storyOf(store, row->bId, levelChainRules::STORY_AFTER_WIN) : nullptr;
    if (!lines) {
        showLevelReward();
        return;
    }
    popupSlots slots;
    slots.close = [this] { showLevelReward(); };
    m_app.popups().open("talkLayer", *this, zOrder::STORY_DIALOG, levelChainRules::talkArgs(*lines), std::move(slots));
}

void mainTopLayer::showLevelReward() {
    if (m_rewardShown) return;
    m_rewardShown = true;
    userData& store = m_app.userData();
    const auto reward = levelChainRules::levelRewardOf(store, level);
    if (!reward) {
        openWinLayer();
        return;
    }
    popupSlots slots;
    slots.func = [this] { levelRewardLayerRemoved(); };
    m_app.popups().open("levelRewardLayer", *this, zOrder::END_OF_LEVEL_DIALOG, reward->args, std::move(slots));
    // Granted while the notice opens, before the player has pressed anything.
    levelChainRules::grantLevelReward(store, *reward);
}

void mainTopLayer::levelRewardLayerRemoved() { openWinLayer(); }

void mainTopLayer::openWinLayer() {
    if (m_resultShown) return;  // a late second callback never opens a second result screen
    m_resultShown = true;
    m_app.popups().open("winLayer", *this, zOrder::END_OF_LEVEL_DIALOG,
                        {{"starCount", starCount}, {"score", score}, {"firstPass", firstPass}});
}
