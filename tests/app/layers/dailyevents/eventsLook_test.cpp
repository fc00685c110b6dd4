// The daily popups drawn offscreen with the real renderer, left in the build folder
// ("look_events_*.png") for a person to look at.
#include "app/layers/DiamondRankingLayer.h"
#include "app/layers/DiamondpartyLayer.h"
#include "app/layers/afficheLayer.h"
#include "app/layers/constellLayer.h"
#include "app/layers/monthCardLayer.h"
#include "app/layers/qaLayer.h"
#include "app/layers/turnTableLayer.h"
#include "app/zodiac.h"
#include "eventsFixture.h"
#include "engine/anim/AnimationRegistry.h"

#include <algorithm>

using namespace dailyev;

namespace {

// Draws a table of cases, one picture per row. Every case gets its own fake server and stage: the
// before hook fills the store or scripts replies, the popup is opened by name, 30 frames pass, the
// after hook drives it further, and look() is handed the file name. Nothing carries over from one
// case's stage to the next, so a row can be added or dropped by itself. The one assertion in the
// loop is that the popup opened.
TEST(dailyEventsLook, EveryPopupDrawn) {
    struct lookCase {
        const char* file;
        const char* popup;
        int z;
        json args;
        std::function<void(levelpop::stage&, fake::FakeGameServer&)> before;
        std::function<void(levelpop::stage&, fake::FakeGameServer&)> after;
    };
    const json day = {{"questId", {1, 6, 11, 16, 21}}, {"qaId", 3}, {"answer", {1, 2, 0, 0, 0}}};
    // The returned hook keeps its own copy of the state, because it runs later, in the loop below,
    // when this call's parameter is gone.
    auto queryWith = [](json state) {
        return [state](levelpop::stage& s, fake::FakeGameServer& server) {
            s.store().userInfo.userId = "u-look";
            server.script(sp::endpoint::useDiamond, sp::useDiamondAction::queryQaInfo, cannedReply::ok(state));
        };
    };
    auto waitQuestion = [](levelpop::stage& s, fake::FakeGameServer&) {
        s.tickUntil([&] {
            auto* qa = s.t.find<qaLayer>("qaLayer");
            return qa && qa->question().has_value();
        });
        // The wait ends as soon as the question is held; the extra frames let the choices slide in
        // before the picture is taken.
        s.t.stepFrames(90);
    };
    const std::vector<lookCase> cases = {
        {"look_events_qa.png", "qaLayer", 10, {{"queryInfo", true}}, queryWith(day), waitQuestion},
        {"look_events_qa_offer.png", "qaLayer", 10, {{"queryInfo", true}}, queryWith(day),
         [&](levelpop::stage& s, fake::FakeGameServer& server) {
             waitQuestion(s, server);
             auto* qa = s.t.find<qaLayer>("qaLayer");
             // The answer letter becomes a position from 1 to 4 and the next one is taken,
             // wrapping round: 'B' is 2 and gives 3, 'D' is 4 and gives 1. The question must
             // already be held, hence the wait first.
             const int wrong = (qa->question()->answer[0] - 'A' + 1) % 4 + 1;
             s.t.tap(s.t.find("btn_answer_" + std::to_string(wrong)));
             s.t.stepFrames(150);
         }},
        {"look_events_qa_over.png", "qaLayer", 10, {{"queryInfo", true}},
         queryWith({{"questId", {1, 6, 11, 16, 21}}, {"qaId", 6}, {"answer", {1, 2, 1, 1, 2}}}), waitQuestion},
        {"look_events_wheel.png", "turnTableLayer", 10, json::object(), {}, {}},
        {"look_events_month_card.png", "monthCardLayer", 6, json::object(),
         [](levelpop::stage& s, fake::FakeGameServer&) {
             // Days left together with state 0 mean a card whose diamonds can still be claimed, so
             // the picture has the claim button.
             s.store().monthCard = 28;
             s.store().monthCardState = 0;
         },
         {}},
        {"look_events_constell.png", "constellLayer", 6, json::object(), {}, {}},
        {"look_events_constell_card.png", "constellLayer", 6, json::object(), {},
         [](levelpop::stage& s, fake::FakeGameServer&) {
             s.t.tap(s.t.find("btn5"));
             s.t.stepFrames(30);
         }},
        {"look_events_affiche.png", "afficheLayer", 6, json::object(),
         [](levelpop::stage& s, fake::FakeGameServer&) {
             const constellOfDay d = constellOfDate(3, 21);
             s.store().curConsetell = d.curConsetell;
             s.store().curConsetellAward = d.curConsetellAward;
             s.store().userInfo.constell = 5;
         },
         {}},
        {"look_events_affiche_other.png", "afficheLayer", 6, json::object(),
         [](levelpop::stage& s, fake::FakeGameServer&) {
             const constellOfDay d = constellOfDate(5, 1);
             s.store().curConsetell = d.curConsetell;
             s.store().curConsetellAward = d.curConsetellAward;
             s.store().userInfo.constell = 1;
         },
         {}},
        {"look_events_party.png", "DiamondpartyLayer", 10, json::object(), {}, {}},
        {"look_events_party_rank.png", "DiamondpartyLayer", 10, json::object(),
         [](levelpop::stage& s, fake::FakeGameServer& server) {
             s.store().userInfo.userId = "u-me";
             s.store().userInfo.nickName = "泡泡王";
             json tab = json::array();
             const char* names[] = {"星河漫步", "白羊小王子", "", "月光宝盒", "双鱼泡泡"};
             // The amounts fall by 900 a row, from 5200 to 1600, for ranks 1 to 5. The third name
             // is empty to show a player without a nickname.
             for (int i = 0; i < 5; ++i)
                 tab.push_back({{"userId", "p" + std::to_string(i)}, {"nickName", names[i]}, {"useDiamond", 5200 - 900 * i}, {"rank", i + 1}});
             // The player's own entry is sixth in the reply although its rank is 17: place in the
             // list and rank are separate values.
             tab.push_back({{"userId", "u-me"}, {"nickName", "泡泡王"}, {"useDiamond", 360}, {"rank", 17}});
             server.script(sp::endpoint::rank, sp::rankAction::requestDiamondRank, cannedReply::ok({{"rankTab", tab}}));
         },
         [](levelpop::stage& s, fake::FakeGameServer&) {
             s.t.tap(s.t.find("weibo_button"));
             s.tickUntil([&] {
                 auto* r = s.t.find<DiamondRankingLayer>("DiamondRankingLayer");
                 return r && r->filled();
             });
             s.t.stepFrames(30);
         }},
    };
    for (const lookCase& c : cases) {
        SCOPED_TRACE(c.file);
        // Declared before the stage so that it is destroyed after it: the stage is built with a
        // pointer to this server.
        fake::FakeGameServer server;
        levelpop::stage s(levelpop::optionsWith(&server), true);
        // The sign figures' parts come from their own sheets, loaded as the game does.
        auto& files = s.t.files();
        if (std::find(files.searchFolders().begin(), files.searchFolders().end(), "res/pet/") == files.searchFolders().end())
            files.addSearchFolder("res/pet/");
        s.t.director().animations().setSheetLoader([&s](const std::string& sheet) { s.assets->frames.addSheet(sheet); });
        // A hook given as {} is an empty std::function, and calling one would throw.
        if (c.before) c.before(s, server);
        auto popup = s.popups().open(c.popup, *s.scene, c.z, c.args);
        ASSERT_TRUE(popup);
        s.t.stepFrames(30);
        if (c.after) c.after(s, server);
        s.look(c.file);
        // The loader refers to s, so it is taken away while s still exists.
        s.t.director().animations().setSheetLoader({});
    }
}

}  // namespace
