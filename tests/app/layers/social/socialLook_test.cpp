// The social screens drawn offscreen with the real renderer, left in the build folder
// ("look_social_*.png") for a person to look at.
#include "app/layers/friendAddLayer.h"
#include "app/layers/friendListLayer.h"
#include "app/layers/mailLayer.h"
#include "app/layers/noticeLayer.h"
#include "app/layers/packLayer.h"
#include "app/layers/levelpopups/popupFixture.h"

#include <gtest/gtest.h>

namespace sp = serverProtocol;
using fake::cannedReply;
using json = nlohmann::json;

namespace {

// Makes n rows with names that repeat after six and constell running from 1 to 12 and round again.
// Only the row at index 2 is marked as already asked, so a list of three or more shows both
// states. The id key can be changed because gift rows use "sendId".
json people(int n, const char* idKey = "userId") {
    const char* names[] = {"小明", "星星草", "Aries Fan", "月光宝盒", "泡泡龙骑士", "lucky7"};
    json out = json::array();
    for (int i = 0; i < n; ++i)
        out.push_back({{"nickName", names[i % 6]}, {"constell", i % 12 + 1}, {"headPos", 10 + 17 * i}, {"starNum", 12 + 9 * i},
                       {idKey, 100 + i}, {"reqStatus", i == 2 ? 1 : 0}});
    return out;
}

TEST(socialLook, EveryScreenDrawn) {
    fake::FakeGameServer server;
    // make scripts the server's replies before it creates the screen, so they are ready whenever
    // the screen asks. after brings the screen into the state worth drawing and may be left empty.
    struct lookCase {
        const char* file;
        std::function<std::shared_ptr<popupBase>(levelpop::stage&)> make;
        std::function<void(levelpop::stage&)> after;
    };
    const std::vector<lookCase> cases = {
        {"look_social_friends.png",
         [&](levelpop::stage& s) {
             server.script(sp::endpoint::rank, sp::rankAction::queryFriendList, cannedReply::ok({{"friendsInfo", people(6)}}));
             return friendListLayer::create(s.t.app());
         },
         [](levelpop::stage& s) { s.t.tap("friend_button_free_heart"); s.t.tap("friend_button_all_select"); }},
        {"look_social_add.png",
         [&](levelpop::stage& s) {
             server.script(sp::endpoint::rank, sp::rankAction::queryAdviseFriends, cannedReply::ok({{"adviseFriend", people(3)}}));
             return friendAddLayer::create(s.t.app());
         },
         [](levelpop::stage& s) { s.t.tap("but_menu_nav-2"); }},
        {"look_social_mail.png",
         [&](levelpop::stage& s) {
             server.script(sp::endpoint::rank, sp::rankAction::queryFriendInvites, cannedReply::ok({{"invitesInfo", people(1)}}));
             server.script(sp::endpoint::rank, sp::rankAction::queryEnergyMail,
                           cannedReply::ok({{"reqPowerEng", people(2)}, {"receiveEng", people(2, "sendId")}}));
             return mailLayer::create(s.t.app());
         },
         [](levelpop::stage& s) { s.t.tap("tab_but_2"); }},
        {"look_social_notice.png",
         [](levelpop::stage& s) { return std::make_shared<noticeLayer>(s.t.app(), std::nullopt); },
         {}},
        {"look_social_pack.png",
         [](levelpop::stage& s) {
             auto& inv = s.store().getUserProp();
             // The counts run from 1 to 7, so no item has a zero count, which the bag would leave
             // out. For example 50001 % 7 is 0 and gives 1, while 10002 % 7 is 6 and gives 7.
             for (long long id : {10001LL, 10002LL, 10003LL, 10004LL, 10005LL, 10007LL, 50001LL, 50003LL})
                 inv[std::to_string(id)] = {id, id % 7 + 1};
             return packLayer::create(s.t.app());
         },
         [](levelpop::stage& s) { s.t.tap("pack_tile_2"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        levelpop::stage s(levelpop::optionsWith(&server), true);
        auto popup = c.make(s);
        s.show(popup);
        s.tickUntil([&] { return !s.t.app().httpUtil().busy(); });
        s.t.stepFrames(30);
        // The wait is repeated because "not busy" is also true before the first request goes out
        // and between two requests in a row, as in the mail box. The 30 frames in between give the
        // screen time to send the next one.
        s.tickUntil([&] { return !s.t.app().httpUtil().busy(); });
        s.t.stepFrames(10);
        // The notice board has an empty function here, and calling an empty std::function throws.
        if (c.after) c.after(s);
        s.t.stepFrames(10);
        s.look(c.file);
    }
}

}  // namespace
