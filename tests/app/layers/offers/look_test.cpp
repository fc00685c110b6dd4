// The offers, the shop's three pages and the older popups drawn offscreen with real pictures over
// a booted game; each leaves "look_<name>.png" in the build folder for a person to look at, and
// every picture they name is found.
#include "app/layers/zOrder.h"
#include "engine/scene/Sprite.h"
#include "app/layers/levelpopups/popupFixture.h"

#include <functional>
#include <string>

namespace {

using nlohmann::json;

// Every sprite under `node` that shows the placeholder of a missing picture.
void missingPictures(const eng::Node& node, std::vector<std::string>& out) {
    if (auto* s = dynamic_cast<const eng::Sprite*>(&node); s && s->isMissing() && s->isVisible())
        out.push_back(node.getName() + " (" + s->getTextureFile() + s->getSpriteFrameName() + ")");
    for (const auto& c : node.getChildren()) missingPictures(*c, out);
}

struct lookCase {
    const char* file;
    const char* popup;
    json args;
    hostPlatform platform = hostPlatform::desktop;
};

TEST(OfferLooks, OffersShopPagesAndOlderPopups) {
    const lookCase cases[] = {
        {"look_gift_20001.png", "giftCommonLayer", {{"packId", 20001}}},
        {"look_gift_20015.png", "giftCommonLayer", {{"packId", 20015}}},
        {"look_end_gift.png", "endGiftLayer", json::object()},
        {"look_shop_page1.png", "shopLayer", {{"page", 1}}},
        {"look_shop_page2.png", "shopLayer", {{"page", 2}}},
        {"look_shop_page3.png", "shopLayer", {{"page", 3}}},
        {"look_end_gift2_android.png", "endGift2Layer", {{"packId", 20002}}, hostPlatform::android},
        {"look_end_gift2_ios.png", "endGift2Layer", {{"packId", 20011}}, hostPlatform::ios},
        {"look_continue.png", "continueLayer", json::object()},
        {"look_unlock.png", "unlockLayer", json::object()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        levelpop::stage s(levelpop::optionsWith(nullptr, c.platform), true);
        s.store().userInfo.coin = 12300;
        s.store().userInfo.diamond = 456;
        auto popup = s.popups().open(c.popup, *s.scene, zOrder::SHOP, c.args);
        ASSERT_TRUE(popup);
        s.t.stepFrames(30);
        std::vector<std::string> missing;
        missingPictures(*popup, missing);
        EXPECT_TRUE(missing.empty()) << testing::PrintToString(missing);
        s.look(c.file);
    }
}

}  // namespace
