// The hub's screens drawn offscreen with the real renderer: not blank, the counters where the
// layout puts them. Each test leaves its picture in the build folder ("look_hub_*.png") for a
// person to look at.
#include <SDL.h>

#include "hubFixture.h"

#include "app/layers/mainMenuSubLayer.h"
#include "app/layers/settingLayer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"

#include <set>

namespace {

// Each channel lies between 0 and 255.
struct rgba {
    int r, g, b, a;
};

rgba pixel(SDL_Surface* s, int x, int y) {
    // The pitch is the row length in bytes and may include padding, so the row is found on the
    // byte pointer and only then is x counted in 32-bit pixels. The surface must have four bytes
    // per pixel, and x and y must lie inside it, since nothing here checks them.
    const Uint32 p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

using surfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Draws the running scene twice, once into the named file and once into the surface it returns for
// sampling. The hub must have been built with pictures on, because otherwise h.assets is null and
// is dereferenced here.
surfacePtr shoot(hubtest::hubApp& h, const std::string& file) {
    const eng::Size visible = h.t.director().getVisibleSize();
    std::string error;
    EXPECT_TRUE(eng::saveScreenshot(*h.t.runningScene(), *h.assets, visible, 640, 1136, file, &error)) << error;
    return surfacePtr(eng::renderOffscreen(*h.t.runningScene(), *h.assets, visible, 640, 1136), SDL_FreeSurface);
}

// Many different colours: a drawn screen, not a blank or a single backdrop.
std::size_t colours(SDL_Surface* s) {
    std::set<int> seen;
    // Sampling every fifth pixel both ways keeps this quick: a 640 by 1136 picture gives 128 x 228
    // = 29184 samples.
    for (int y = 0; y < s->h; y += 5)
        for (int x = 0; x < s->w; x += 5) {
            const rgba p = pixel(s, x, y);
            // Keeps the top five bits of each channel, so near-identical shades count once. For
            // example 200, 100, 50 becomes 25, 12, 6 and the key 25990.
            seen.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
        }
    return seen.size();
}

hubtest::hubOptions drawn(std::function<void(::userData&)> prepare = {}) {
    hubtest::hubOptions o;
    o.pictures = true;
    o.prepare = std::move(prepare);
    return o;
}

}  // namespace

TEST(HubLook, LevelOne) {
    hubtest::hubApp h(drawn());
    h.t.stepFrames(80);
    auto shot = shoot(h, "look_hub_level1.png");
    ASSERT_TRUE(shot);
    EXPECT_GT(colours(shot.get()), 300u);
    // The counter bar stands at the top: the star counter's gold rim in its first rows.
    bool rim = false;
    // Walks along row 46 and stops at the first pixel with strong red, fairly strong green and
    // little blue.
    for (int x = 10; x < 160 && !rim; ++x) {
        const rgba p = pixel(shot.get(), x, 46);
        rim = p.r > 200 && p.g > 150 && p.b < 120;
    }
    EXPECT_TRUE(rim);
}

TEST(HubLook, LevelNinetyWithBadges) {
    hubtest::hubApp h(drawn([](::userData& u) {
        // Odd levels below 90 get 3 and even ones 2, level 90 gets -1 and the levels above it -2.
        for (int level = 1; level <= LEVEL_MAX; ++level) u.userInfo.levelData[level] = level < 90 ? 2 + level % 2 : (level == 90 ? -1 : -2);
        u.userInfo.headPos = 90;
        u.curLevel = 90;
        u.userInfo.coin = 48250;
        u.userInfo.diamond = 136;
        u.userInfo.eng = 22;
        u.userInfo.updateEngTime = u.now();
        u.mailTip = 1;
        u.consumeStatus = 1;
        u.userInfo.signDate.reset();
    }));
    h.t.stepFrames(100);
    auto shot = shoot(h, "look_hub_level90.png");
    ASSERT_TRUE(shot);
    EXPECT_GT(colours(shot.get()), 300u);
    EXPECT_TRUE(h.hub()->ui_main_layer.node("star_red_tip").isVisible());
    EXPECT_TRUE(h.hub()->ui_main_layer.node("mail_red_tip").isVisible());
    EXPECT_TRUE(h.hub()->ui_main_layer.node("ranking_layer").isVisible());
}

TEST(HubLook, SubMenuSettingsAndAbout) {
    hubtest::hubApp h(drawn([](::userData& u) {
        u.curQaId = 2;
        u.sevenDayPassed = 0;
    }));
    h.t.stepFrames(20);
    ASSERT_TRUE(h.tapButton("but_case"));
    h.t.stepFrames(40);
    auto menu = shoot(h, "look_hub_submenu.png");
    ASSERT_TRUE(menu);
    EXPECT_GT(colours(menu.get()), 300u);
    // Closed before the next tap, so that the settings picture is taken without the submenu.
    h.hub()->mainMenuSubLayer->close();
    h.t.stepFrames(2);

    ASSERT_TRUE(h.tapButton("but_setting"));
    h.t.stepFrames(30);
    // The cast gives null for a missing child as well as for one of another type, so one check
    // covers both.
    auto* settings = dynamic_cast<settingLayer*>(h.hub()->getChildByName("settingLayer"));
    ASSERT_NE(settings, nullptr);
    auto shot = shoot(h, "look_hub_settings.png");
    EXPECT_GT(colours(shot.get()), 200u);
    ASSERT_TRUE(h.t.tap(settings->ui.find("but_about")));
    h.t.stepFrames(30);
    auto about = shoot(h, "look_hub_about.png");
    EXPECT_GT(colours(about.get()), 200u);
}
