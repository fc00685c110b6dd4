/*
 * Builds scenes, renders them into memory surfaces and checks sampled pixels, so what is tested is
 * the picture and not just the node state. The fixture connects the assets to a director; a test
 * then runs a scene, steps the director where time or touches matter, and draws. Nodes are placed
 * in design coordinates with y upwards, while surfaces count rows downwards, so probe points are
 * converted before a pixel is read. Other tests follow touches to the recorded audio calls, check
 * which sprite frames survive a cleanup, and write a screenshot to disk. The last one covers the
 * parsing of command-line options and needs no scene.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <set>

#include "support/pixels.h"
#include "RenderTestFolders.h"
#include "demo/demoScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GameLoop.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using Rgba = test::rgba;
Rgba at(SDL_Surface* s, int x, int y) { return test::pixelAt(s, x, y); }

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The caches, the recording audio and a Director, in the order they must outlive each other.
class Render : public testing::Test {
protected:
    // The folders are set before the sheet is loaded, since loading has to find its files. A
    // failed assertion in SetUp makes gtest skip the test body, so no test runs without the bubble
    // frames.
    void SetUp() override {
        useGameFolders(director.files());
        assets.install(director);
        ASSERT_TRUE(assets.frames.addSheet("bubble_170"));
    }

    // The frame size is set first because the visible size passed to the renderer follows from it.
    // No tick is run here, so the picture shows the scene as the caller left it. The returned
    // pointer frees the surface and can be null, which is why callers assert on it before reading
    // its size.
    SurfacePtr draw(int w = 640, int h = 1136) {
        director.setFrameSize({float(w), float(h)});
        return SurfacePtr(eng::renderOffscreen(*director.getRunningScene(), assets, director.getVisibleSize(), w, h),
                          SDL_FreeSurface);
    }

    // Design coordinates (y up) to the pixel row and column of a 1:1 frame.
    static std::pair<int, int> pixelOf(eng::Vec2 world, int h = 1136) { return {int(world.x), h - 1 - int(world.y)}; }

    eng::RenderAssets assets;
    eng::NullAudioEngine audio;
    eng::Director director;
};

// Which of the five bubble colours a pixel is closest to (by hue family).
int colourFamily(Rgba p) {
    // The position in this table is the colour number that the demo test compares with a bubble's
    // own color, so the order of the rows matters.
    const std::array<std::array<int, 3>, 5> palette = {{{237, 41, 51}, {255, 199, 13}, {31, 117, 250}, {41, 194, 56}, {163, 61, 224}}};
    int best = -1;
    long bestDist = 1L << 40;
    for (int i = 0; i < 5; ++i) {
        // This is the squared distance in RGB. For a pixel of (250, 190, 20) the second row gives
        // 169 + 81 + 49 = 299 and the first gives 169 + 22201 + 961 = 23331, so the result is 1.
        // On a tie the earlier row stays, because the comparison below is strict.
        const long d = long(p.r - palette[i][0]) * (p.r - palette[i][0]) + long(p.g - palette[i][1]) * (p.g - palette[i][1]) +
                       long(p.b - palette[i][2]) * (p.b - palette[i][2]);
        if (d < bestDist) bestDist = d, best = i;
    }
    return best;
}

TEST_F(Render, DemoSceneRendersFullSizeWithBubblesWhereTheSpritesAre) {
    director.runScene(demoScene::create(audio));
    for (int i = 0; i < 5; ++i) director.step();
    auto shot = draw();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, 640);
    EXPECT_EQ(shot->h, 1136);

    // Not blank: many different colours over the picture.
    std::set<int> colours;
    for (int y = 0; y < shot->h; y += 7)
        for (int x = 0; x < shot->w; x += 7) {
            const Rgba p = at(shot.get(), x, y);
            // Five bits are kept per channel, so shades that share the same upper bits count as
            // one colour. For example (237, 41, 51) becomes 29, 5 and 6, packed as 29 * 1024 + 5 *
            // 32 + 6 = 29862.
            colours.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
        }
    EXPECT_GT(colours.size(), 500u);

    auto* demo = dynamic_cast<demoScene*>(director.getRunningScene());
    ASSERT_TRUE(demo);
    ASSERT_GE(demo->bubbles().size(), 50u);
    for (const auto& b : demo->bubbles()) {
        // Just below the centre, clear of the gloss: the body's own colour.
        const auto [x, y] = pixelOf(b.sprite->convertToWorldSpace({29, 18}));
        // The bounds are asserted before the pixel is read, so a bubble outside the picture ends
        // the test instead of reading past the surface.
        ASSERT_TRUE(x >= 0 && x < 640 && y >= 0 && y < 1136);
        EXPECT_EQ(colourFamily(at(shot.get(), x, y)), b.color) << "bubble at " << x << "," << y;
    }
}

TEST_F(Render, DemoFitsAWideScreenByItsHeight) {
    director.setFrameSize({768, 1024});  // 3:4 is wider than 0.564: fixed height
    director.runScene(demoScene::create(audio));
    director.step();
    auto shot = draw(768, 1024);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, 768);
    EXPECT_EQ(shot->h, 1024);
    // With the height fixed at 1136, the width is 1136 * 768 / 1024 = 852 design units, although
    // the surface itself is 768 pixels wide.
    EXPECT_NEAR(director.getVisibleSize().width, 852, 1);
    // The backdrop is stretched over the whole visible area: no uncovered black corners.
    for (auto [x, y] : {std::pair{2, 2}, {765, 2}, {2, 1021}, {765, 1021}}) {
        const Rgba p = at(shot.get(), x, y);
        EXPECT_GT(p.r + p.g + p.b, 15) << x << "," << y;
    }
}

TEST_F(Render, TheDemoButtonPlaysASoundThroughTheAudioEngine) {
    director.runScene(demoScene::create(audio));
    // The count is already 1 before the first tick, so the music starts while the scene is being
    // created or run.
    EXPECT_EQ(audio.count("playMusic", "music_loop.wav"), 1);
    auto* demo = dynamic_cast<demoScene*>(director.getRunningScene());
    const eng::Vec2 button = demo->playButton()->convertToWorldSpaceAR({0, 0});
    // Touches are queued and handed out during a step, so each phase gets a step of its own. The
    // point is the button's anchor turned into world coordinates, which keeps the test independent
    // of where the demo places it.
    director.queueTouch(eng::TouchPhase::Began, 0, button);
    director.step();
    director.queueTouch(eng::TouchPhase::Ended, 0, button);
    director.step();
    EXPECT_EQ(audio.count("playEffect", "pop.wav"), 1);
    EXPECT_EQ(demo->taps(), 1);
    // A press that slides off the button plays nothing.
    director.queueTouch(eng::TouchPhase::Began, 0, button);
    director.step();
    director.queueTouch(eng::TouchPhase::Ended, 0, {5, 5});
    director.step();
    // The count is still the 1 from the first press, so the release at (5, 5) added nothing.
    EXPECT_EQ(audio.count("playEffect", "pop.wav"), 1);
}

// Covers three ways to name a picture: a file, a sprite frame, and a file call whose leading #
// makes it look up a frame instead.
TEST_F(Render, MissingPicturesDrawAsPlaceholdersNotCrashes) {
    auto scene = eng::Scene::create();
    auto missingFile = eng::Sprite::create("nobody_drew_this.png");
    missingFile->setPosition(100, 100);
    scene->addChild(missingFile);
    auto missingFrame = eng::Sprite::createWithSpriteFrameName("no_such_frame.png");
    missingFrame->setPosition(400, 400);
    scene->addChild(missingFrame);
    auto hashed = eng::Sprite::create("#no_such_either.png");
    hashed->setPosition(300, 800);
    scene->addChild(hashed);
    director.runScene(scene);
    // Anything printed to stderr while drawing is captured and dropped, so the expected complaints
    // do not clutter the test output. Their text is not checked.
    testing::internal::CaptureStderr();
    auto shot = draw();
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(shot);
    for (eng::Vec2 p : {eng::Vec2{100, 100}, eng::Vec2{400, 400}, eng::Vec2{300, 800}}) {
        // The placeholder's magenta fill shows around the node's position.
        const auto [x, y] = pixelOf(p + eng::Vec2{10, 5});
        const Rgba c = at(shot.get(), x, y);
        // Magenta has red and blue but little green, so these three checks tell it from both the
        // black background and a white or grey fill. The limits are low because the fill may be
        // dark or blended.
        EXPECT_GT(c.r, 40) << p.x;
        EXPECT_GT(c.b, 30) << p.x;
        EXPECT_LT(c.g, c.r) << p.x;
    }
    // Row 20 is design height 1135 - 20 = 1115, well away from the three nodes.
    EXPECT_EQ(at(shot.get(), 600, 20).r, 0);  // elsewhere the clear colour
}

// Small scenes whose pixels show that transforms, tint, opacity and clipping reach the screen.
TEST_F(Render, TransformsTintOpacityAndClipping) {
    struct Probe {
        // Given in design coordinates and passed through pixelOf before the surface is read.
        eng::Vec2 at;
        bool lit;  // drawn (white-ish) or left black
    };
    struct Case {
        const char* name;
        std::function<eng::NodePtr()> build;
        std::vector<Probe> probes;
    };
    const std::vector<Case> cases = {
        {"y grows upwards",
         [] {
             // The layer covers x 10 to 110 and y 10 to 60. The second probe, at height 1100,
             // lands on pixel row 35, which would be lit if y grew downwards.
             auto n = eng::ColorLayer::create({255, 255, 255, 255}, {100, 50});
             n->setPosition(10, 10);
             return n;
         },
         {{{50, 30}, true}, {{50, 1100}, false}}},
        {"rotation is clockwise",
         [] {
             auto n = eng::ColorLayer::create({255, 255, 255, 255}, {200, 10});
             // A layer otherwise takes its position as its lower left corner. Turning that off
             // makes (300, 500) the anchor, here the middle of the bar's left end, and the bar
             // turns about it.
             n->setIgnoreAnchorPointForPosition(false);
             n->setAnchorPoint({0, 0.5f});
             n->setPosition(300, 500);
             // After the turn the bar covers x 295 to 305 and y 300 to 500. The probe at (302,
             // 600) would be lit by an anticlockwise turn, and the one at (400, 502) by no turn at
             // all.
             n->setRotation(90);  // the bar now points down from (300, 500)
             return n;
         },
         {{{302, 400}, true}, {{302, 600}, false}, {{400, 502}, false}}},
        {"zero opacity draws nothing",
         [] {
             auto n = eng::ColorLayer::create({255, 255, 255, 255}, {100, 100});
             n->setOpacity(0);
             return n;
         },
         {{{50, 50}, false}}},
        {"a sprite mirrored by a negative scale stays in place",
         [] {
             auto n = eng::Sprite::create("btn_green.png");  // 240 x 96, anchor in the middle
             n->setPosition(320, 500);
             // Both axes are mirrored about the centre anchor, so the button still covers x 200 to
             // 440 and y 452 to 548. The probe at (250, 530) is off centre to show that the area
             // is filled and not collapsed.
             n->setScale(-1.0f, -1.0f);
             return std::static_pointer_cast<eng::Node>(n);
         },
         {{{320, 500}, true}, {{250, 530}, true}, {{320, 700}, false}}},
        {"clipping keeps children inside the stencil",
         [] {
             auto stencil = eng::ColorLayer::create({255, 255, 255, 255}, {100, 100});
             stencil->setPosition(200, 200);
             auto clip = eng::ClippingNode::create(stencil);
             // The child is as large as the screen, so the two dark probes, left of and above the
             // 100 x 100 stencil, would be lit if clipping did nothing.
             clip->addChild(eng::ColorLayer::create({255, 255, 255, 255}, {640, 1136}));
             return std::static_pointer_cast<eng::Node>(clip);
         },
         {{{250, 250}, true}, {{150, 250}, false}, {{250, 350}, false}}},
    };
    for (const auto& c : cases) {
        auto scene = eng::Scene::create();
        scene->addChild(c.build());
        // Running the next scene replaces the last case's scene, so nothing drawn for one case
        // remains for the next.
        director.runScene(scene);
        director.step();
        auto shot = draw();
        for (const auto& probe : c.probes) {
            const auto [x, y] = pixelOf(probe.at);
            const Rgba p = at(shot.get(), x, y);
            // The channel sum is 765 for white and 0 for black. A limit of 150 also accepts the
            // coloured button as lit.
            EXPECT_EQ(p.r + p.g + p.b > 150, probe.lit) << c.name << " at " << probe.at.x << "," << probe.at.y;
        }
    }
}

TEST_F(Render, LabelsDrawChineseAndBitmapDigitsInsideTheirBounds) {
    auto scene = eng::Scene::create();
    auto chinese = eng::Label::createWithSystemFont("泡泡", "Arial", 60);
    chinese->setPosition(200, 600);
    scene->addChild(chinese);
    auto digits = eng::Label::createWithBMFont("digits.fnt", "42");
    digits->setPosition(450, 300);
    scene->addChild(digits);
    director.runScene(scene);
    auto shot = draw();
    const eng::Rect boxes[2] = {chinese->getWorldBoundingBox(), digits->getWorldBoundingBox()};
    int lit[2] = {0, 0}, outside = 0;
    for (int y = 0; y < 1136; y += 2)
        for (int x = 0; x < 640; x += 2) {
            const Rgba p = at(shot.get(), x, y);
            // Faint pixels are skipped, so the soft edges of glyphs count neither as lit nor as
            // outside.
            if (p.r + p.g + p.b < 200) continue;
            // This undoes pixelOf: row 535 becomes design height 1135 - 535 = 600, where the
            // Chinese label sits.
            const eng::Vec2 world{float(x), float(1135 - y)};
            if (boxes[0].containsPoint(world)) ++lit[0];
            else if (boxes[1].containsPoint(world)) ++lit[1];
            else ++outside;
        }
    // Two characters at size 60 should take about 120 units, so a width over 100 shows that both
    // were measured.
    EXPECT_GT(boxes[0].size.width, 100);
    EXPECT_GT(boxes[1].size.width, 40);
    EXPECT_GT(lit[0], 50);
    EXPECT_GT(lit[1], 50);
    EXPECT_EQ(outside, 0);
}

TEST_F(Render, ParticleEffectsDrawSparksAroundTheirNodeWhileActive) {
    auto scene = eng::Scene::create();
    auto sparks = eng::ParticleNode::create("any_effect");
    sparks->setPosition(320, 568);
    scene->addChild(sparks);
    director.runScene(scene);
    // Half a minute's worth is not needed; 30 ticks give the effect time to put out enough sparks
    // to count.
    for (int i = 0; i < 30; ++i) director.step();
    auto countLit = [](SDL_Surface* s) {
        int lit = 0, far = 0;
        for (int y = 0; y < s->h; y += 2)
            for (int x = 0; x < s->w; x += 2) {
                const Rgba p = at(s, x, y);
                // The node's height 568 is pixel row 1136 - 1 - 568 = 567, the centre used below.
                // A lit pixel 200 or more away on either axis counts as far.
                if (p.r + p.g + p.b < 90) continue;
                (std::abs(x - 320) < 200 && std::abs(y - 567) < 200 ? lit : far) += 1;
            }
        return std::pair{lit, far};
    };
    auto shot = draw();
    const auto [lit, far] = countLit(shot.get());
    EXPECT_GT(lit, 20);
    EXPECT_EQ(far, 0);
    sparks->stopSystem();
    // No tick is run after the stop, so the sparks have to vanish at once instead of fading out.
    auto stopped = draw();
    EXPECT_EQ(countLit(stopped.get()).first, 0);
}

TEST_F(Render, DroppingUnusedFramesKeepsTheSheetsOnScreen) {
    auto scene = eng::Scene::create();
    auto shown = eng::Sprite::create("#3.png");
    scene->addChild(shown);
    director.runScene(scene);
    // No sprite shows this frame, so it is the one the first cleanup must drop, while the frames
    // of the sheet in use stay.
    assets.frames.add({"lonely.png", assets.textures.get("btn_red.png"), 0, 0, 10, 10});
    assets.frames.removeUnused();
    EXPECT_TRUE(assets.frames.find("3.png"));   // its sheet is on screen
    EXPECT_TRUE(assets.frames.find("0.png"));   // the same sheet
    EXPECT_FALSE(assets.frames.find("lonely.png"));
    shown->removeFromParent();
    // The local pointer still keeps the sprite alive here, so what frees the sheet is that the
    // sprite has left the scene, not that it was destroyed.
    assets.frames.removeUnused();
    EXPECT_FALSE(assets.frames.find("3.png"));
    EXPECT_TRUE(assets.frames.addSheet("bubble_170"));  // and the sheet can come back
    EXPECT_TRUE(assets.frames.find("3.png"));
}

// Turned sprites are painted straight into an offscreen target; they must look as SDL's own
// triangles draw them (same place, orientation and mirroring).
TEST_F(Render, DirectPaintingMatchesSdlTriangles) {
    auto scene = eng::Scene::create();
    // The rows mix turns with negative scales and flips, since these can cancel or add up. In the
    // last one the vertical mirror comes from the scale and the horizontal one from the flip.
    const struct {
        float rotation, sx, sy;
        bool flipX;
    } sprites[] = {{30, 1, 1, false}, {-75, 1.5f, 0.8f, true}, {200, -1, 1, false}, {10, 1, -2, true}};
    float x = 100;
    for (const auto& s : sprites) {
        // "0123" of the digit font: lopsided glyphs show any mirroring.
        auto sprite = eng::Sprite::create("digits.png", eng::Rect{0, 0, 130, 56});
        sprite->setPosition(x, 560);
        sprite->setRotation(s.rotation);
        sprite->setScale(s.sx, s.sy);
        sprite->setFlippedX(s.flipX);
        scene->addChild(sprite);
        // The sprites end up at x 100, 250, 400 and 550, so they share one picture.
        x += 150;
    }
    director.runScene(scene);
    SurfacePtr direct(eng::renderOffscreen(*scene, assets, director.getVisibleSize(), 640, 1136), SDL_FreeSurface);
    SurfacePtr viaSdl(SDL_CreateRGBSurfaceWithFormat(0, 640, 1136, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(viaSdl.get());
    {
        // The inner block destroys this renderer before the SDL renderer it draws with. The
        // surface was declared earlier, so it outlives both.
        eng::SdlRenderer renderer(software, assets, [] { return eng::Director::DESIGN_SIZE; });
        renderer.render(*scene);  // no software target: SDL draws the triangles
        // SDL queues drawing commands, and the flush makes sure the pixels are on the surface
        // before they are compared.
        SDL_RenderFlush(software);
    }
    SDL_DestroyRenderer(software);
    // Compared over 8 x 8 blocks: the two rasterisers round texel edges differently, so single
    // pixels differ along every glyph outline, but a wrong turn or mirror moves whole blocks.
    int drawn = 0, differ = 0;
    for (int by = 300; by < 830; by += 8)
        for (int bx = 0; bx < 640; bx += 8) {
            int a = 0, b = 0;
            for (int y = by; y < by + 8; ++y)
                for (int x = bx; x < bx + 8; ++x) {
                    const Rgba p = at(direct.get(), x, y), q = at(viaSdl.get(), x, y);
                    a += p.r + p.g + p.b;
                    b += q.r + q.g + q.b;
                }
            // A block has 64 pixels, so this asks for an average channel sum above 30 in either
            // picture, which keeps empty background out of the count.
            if (a > 64 * 30 || b > 64 * 30) ++drawn;
            // The sums must differ by more than 5760 to count. A block that is white in one
            // picture and black in the other differs by 64 * 765 = 48960, while a few edge pixels
            // stay well below the limit.
            if (std::abs(a - b) > 64 * 90) ++differ;
        }
    EXPECT_GT(drawn, 150);
    // The allowance grows with the drawn area: with 200 drawn blocks, at most 19 may differ.
    EXPECT_LT(differ, drawn / 10);
}

TEST_F(Render, ScreenshotsAreWrittenAsPngAndFailuresSaySo) {
    director.runScene(demoScene::create(audio));
    // A folder of its own, so parallel test runs never share the file.
    const eng::TemporaryFolder folder("render-shot");
    const std::string path = folder.path() + "shot.png";
    // The returned function renders by itself, so it needs no earlier draw, and it can be called
    // again with another path.
    auto capture = eng::offscreenCapture(director, assets);
    ASSERT_TRUE(capture(path).ok());
    SDL_Surface* back = IMG_Load(path.c_str());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->w, 640);
    EXPECT_EQ(back->h, 1136);
    SDL_FreeSurface(back);
    std::filesystem::remove(path);

    // A path that cannot be written must come back as a failed status that names the path, not as
    // a crash.
    const eng::Status bad = capture("/no/such/folder/shot.png");
    EXPECT_FALSE(bad.ok());
    EXPECT_NE(bad.error.find("/no/such/folder/shot.png"), std::string::npos);
}

TEST(LoopOptions, CommandLineTable) {
    // Rows that must fail leave the check empty. The first argument labels a failure message, so a
    // row needs at least one.
    struct Case {
        std::vector<const char*> args;
        bool ok;
        std::function<void(const eng::LoopOptions&)> check;
    };
    const std::vector<Case> cases = {
        {{"--demo"}, true, [](const eng::LoopOptions& o) { EXPECT_TRUE(o.screenshot.empty()); }},
        {{"--screenshot", "a.png", "--ticks", "120"}, true,
         [](const eng::LoopOptions& o) {
             EXPECT_EQ(o.screenshot, "a.png");
             EXPECT_EQ(o.ticks, 120);
         }},
        {{"--window", "540x960", "--no-vsync"}, true,
         [](const eng::LoopOptions& o) {
             EXPECT_EQ(o.window.width, 540);
             EXPECT_EQ(o.window.height, 960);
             EXPECT_FALSE(o.window.vsync);
         }},
        {{"--scale", "0.5"}, true, [](const eng::LoopOptions& o) { EXPECT_FLOAT_EQ(o.window.scale, 0.5f); }},
        {{"--window", "540"}, false, {}},
        {{"--window", "0x960"}, false, {}},
        {{"--scale", "abc"}, false, {}},
        {{"--ticks", "-3"}, false, {}},
        {{"--ticks"}, false, {}},
        {{"--screenshot"}, false, {}},
    };
    for (const auto& c : cases) {
        // The first entry stands for the program name, as in a real argv. The casts are needed
        // because argv holds pointers to non-const char.
        std::vector<char*> argv = {const_cast<char*>("bubble")};
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        // Fresh options for each row keep a value parsed earlier from passing a later check.
        eng::LoopOptions options;
        std::vector<std::string> rest;
        const eng::Status status = eng::parseLoopOptions(int(argv.size()), argv.data(), options, &rest);
        EXPECT_EQ(status.ok(), c.ok) << c.args[0] << " " << status.error;
        // Calling an empty std::function throws, so the check runs only when the row expects
        // success and has one.
        if (c.ok && c.check) c.check(options);
    }
}

}  // namespace
