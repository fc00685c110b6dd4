/*
 * Checks the loading and caching of pictures, sprite sheets and fonts, how these assets are
 * installed into a Director, and the splitting of frame time into fixed ticks. Most tests use a
 * fixture whose Director can find the game's folders, since the caches look names up through the
 * current Director. Faulty input is written to a scratch folder that is searched before them. The
 * lifetime tests end the assets and the Director in either order and measure a label and a sprite
 * after each change.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

#include "engine/render/BitmapFont.h"
#include "engine/render/FixedStep.h"
#include "engine/render/Fonts.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SpriteFrames.h"
#include "engine/render/Texture.h"
#include "RenderTestFolders.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder that is also the first place names are looked up.
struct Scratch {
    // The process id keeps test programs running at the same time out of each other's folder. A
    // test declares its Scratch before its caches, so the folder is removed after they are gone.
    fs::path dir = fs::temp_directory_path() / ("render_tests_" + std::to_string(::getpid()));
    Scratch() { fs::create_directories(dir); }
    ~Scratch() { fs::remove_all(dir); }
    void write(const std::string& name, const std::string& text) const { std::ofstream(dir / name) << text; }
    eng::ResourceResolver resolver() const {
        // Captures a copy of the path, so the resolver does not depend on the Scratch object
        // itself. A name not found in the folder goes on to the ordinary lookup.
        return [d = dir](std::string_view name) -> std::optional<std::string> {
            if (fs::is_regular_file(d / name)) return (d / name).string();
            return eng::findResource(name);
        };
    }
};

// The caches' default resolver reads through the current Director's files.
class Assets : public testing::Test {
protected:
    void SetUp() override { useGameFolders(director.files()); }
    eng::Director director;
};

// Rows are found by pitch, which counts bytes and may include padding. The surface must have 4
// bytes per pixel and the point must lie inside it; the result is the raw value in the surface's
// own format.
Uint32 pixel(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}

TEST_F(Assets, TextureCacheLoadsGeneratedPicturesByBareName) {
    eng::TextureCache textures;
    auto bg = textures.get("bg_main.png");
    EXPECT_FALSE(bg->isPlaceholder());
    EXPECT_EQ(bg->width(), 640);
    EXPECT_EQ(bg->height(), 1136);
    EXPECT_EQ(textures.get("bg_main.png"), bg);  // cached
    EXPECT_TRUE(textures.exists("btn_green.png"));
}

TEST_F(Assets, TextureCacheMissingPictureGivesANamedPlaceholderLoggedOnce) {
    // Declared before the cache, which is given a plain pointer to it, so that the library is
    // destroyed last.
    eng::FontLibrary fonts;
    eng::TextureCache textures;
    textures.setFonts(&fonts);
    testing::internal::CaptureStderr();
    auto missing = textures.get("nobody_drew_this.png");
    auto again = textures.get("nobody_drew_this.png");
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->isPlaceholder());
    EXPECT_EQ(missing, again);
    EXPECT_GE(missing->width(), 64);
    EXPECT_GE(missing->height(), 64);
    // One line break in the log means one message, although the picture was asked for twice.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("nobody_drew_this.png"), std::string::npos);
    // Visible: an opaque frame and a translucent fill, not an empty picture.
    Uint8 r, g, b, a;
    SDL_GetRGBA(pixel(missing->surface(), 0, 0), missing->surface()->format, &r, &g, &b, &a);
    EXPECT_EQ(a, 255);
    // The middle of the fourth row lies inside the frame, so this reads the fill.
    SDL_GetRGBA(pixel(missing->surface(), missing->width() / 2, 3), missing->surface()->format, &r, &g, &b, &a);
    EXPECT_GT(a, 100);
}

TEST_F(Assets, TextureCacheReadsJpegToo) {
    Scratch scratch;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 24, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
    ASSERT_EQ(IMG_SaveJPG(s, (scratch.dir / "cover.jpg").c_str(), 90), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    eng::TextureCache textures(scratch.resolver());
    auto jpg = textures.get("cover.jpg");
    EXPECT_FALSE(jpg->isPlaceholder());
    // Just the size is compared: JPEG is lossy, so the colours need not come back exactly.
    EXPECT_EQ(jpg->width(), 24);
    EXPECT_EQ(jpg->height(), 16);
}

TEST_F(Assets, TextureCacheUnreadablePictureIsAPlaceholderToo) {
    Scratch scratch;
    scratch.write("broken.png", "this is not a png");
    eng::TextureCache textures(scratch.resolver());
    // Keeps the expected complaint out of the test output.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(textures.get("broken.png")->isPlaceholder());
    testing::internal::GetCapturedStderr();
}

TEST_F(Assets, SpriteFramesSheetGivesTheBubbleFramesAtBoardSize) {
    eng::TextureCache textures;
    eng::SpriteFrameCache frames(textures);
    ASSERT_TRUE(frames.addSheet("bubble_170"));
    for (const char* name : {"0.png", "1.png", "2.png", "3.png", "4.png", "5.png"}) {
        auto f = frames.find(name);
        ASSERT_TRUE(f) << name;
        EXPECT_EQ(f->width, 58) << name;
        EXPECT_EQ(f->height, 58) << name;
        EXPECT_FALSE(f->isPlaceholder());
    }
    // A leading '#' marks the name as a frame of a sheet instead of a picture file; both ways must
    // give the same object.
    EXPECT_EQ(frames.picture("#2.png"), frames.find("2.png"));
    // Five distinct colours: the centre pixels of the bodies differ from each other.
    std::set<Uint32> centres;
    for (int i = 0; i < 5; ++i) {
        auto f = frames.find(std::to_string(i) + ".png");
        // Frames share the sheet's surface, so the frame's own corner is added first. The point
        // (29, 40) is halfway across the 58 pixels and 11 rows below the middle.
        centres.insert(pixel(f->texture->surface(), f->x + 29, f->y + 40));
    }
    EXPECT_EQ(centres.size(), 5u);
}

TEST_F(Assets, SpriteFramesMissingFramesAndBadAtlasesNeverCrash) {
    Scratch scratch;
    scratch.write("bad_json.json", "{ not json");
    scratch.write("no_frames.json", R"({"image": "bubble_170.png"})");
    // One sheet with three cases: "a.png" is wider than the picture, "b.png" has text for a number
    // and lacks its size, and "ok.png" fits. The bad entries are dropped one by one, so the sheet
    // as a whole is still accepted.
    scratch.write("odd_frame.json", R"({"image": "bubble_170.png", "frames": {"a.png": {"x": 0, "y": 0, "w": 9999, "h": 1},
                                         "b.png": {"x": "0"}, "ok.png": {"x": 0, "y": 0, "w": 4, "h": 4}}})");
    eng::TextureCache textures(scratch.resolver());
    eng::SpriteFrameCache frames(textures);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(frames.addSheet("no_such_sheet"));
    EXPECT_FALSE(frames.addSheet("bad_json.json"));
    EXPECT_FALSE(frames.addSheet("no_frames"));
    EXPECT_TRUE(frames.addSheet("odd_frame"));
    auto missing = frames.get("#never_made.png");
    const std::string log = testing::internal::GetCapturedStderr();
    // find() gives null for a frame that is not there, while get() above hands out a placeholder,
    // so code that draws has something to show.
    EXPECT_FALSE(frames.find("a.png"));
    EXPECT_FALSE(frames.find("b.png"));
    EXPECT_TRUE(frames.find("ok.png"));
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->isPlaceholder());
    // The placeholder is kept under the name without its '#', so both spellings share one.
    EXPECT_EQ(frames.get("never_made.png"), missing);
    EXPECT_NE(log.find("bad_json"), std::string::npos);
    EXPECT_NE(log.find("never_made.png"), std::string::npos);
}

TEST_F(Assets, BitmapFontsGeneratedDigitsLayOutByTheirAdvances) {
    eng::TextureCache textures;
    eng::BitmapFontCache fonts(textures);
    auto font = fonts.get("digits.fnt");
    ASSERT_TRUE(font);
    EXPECT_FALSE(font->page()->isPlaceholder());
    const auto* one = font->glyph(U'1');
    const auto* two = font->glyph(U'2');
    ASSERT_TRUE(one && two);
    std::vector<eng::BitmapFont::Placed> placed;
    // The line break places no glyph, so "12\n1" gives three. The width is that of the wider line,
    // "12", and the height is two lines.
    const auto [w, h] = font->layout("12\n1", &placed);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(w, one->xadvance + two->xadvance);
    EXPECT_EQ(h, 2 * font->lineHeight());
    EXPECT_EQ(placed[1].x, one->xadvance);
    EXPECT_EQ(placed[2].y, font->lineHeight());
}

TEST(BitmapFonts, MalformedFilesAreRefusedWithAReason) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"", "common"},
        {"info face=x\nchars count=1\n", "common"},
        {"common lineHeight=abc base=3\n", "line 1"},
        {"common lineHeight=10 base=8\nchar id=48 x=0 y=0 width=4\n", "line 2"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(eng::BitmapFont::parse(c.text, nullptr, &error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
    }
}

TEST_F(Assets, FontsTheDefaultFontWritesChinese) {
    auto found = eng::FontLibrary::discoverCjkFont();
    // Needs a font with Chinese glyphs on the machine; without one the test stops here and says
    // what to install.
    ASSERT_TRUE(found) << "install fonts-wqy-microhei";
    eng::FontLibrary fonts;
    eng::TextCache text(fonts);
    const auto [w, h] = text.measure({"中文", "Arial", 32});
    EXPECT_GT(w, 40);
    EXPECT_GT(h, 20);
    // The same pointer twice means that the second call did not draw again.
    EXPECT_EQ(text.render({"中文", "Arial", 32}), text.render({"中文", "Arial", 32}));  // cached
    EXPECT_EQ(text.render({"", "Arial", 32}), nullptr);
    // Empty text has no picture but keeps a height, so an empty label still takes up its line.
    EXPECT_GT(text.measure({"", "Arial", 32}).second, 0);
}

TEST_F(Assets, FontsABadOverrideFallsBackToDiscovery) {
    eng::FontLibrary fonts;
    fonts.setOverride("/no/such/font.ttf");
    testing::internal::CaptureStderr();
    const auto& font = fonts.defaultFont();
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(font);
    EXPECT_NE(font->path, "/no/such/font.ttf");
}

// What a bitmap-font label and a sprite of the game's generated pictures measure right now.
struct Sized {
    eng::Size text;
    eng::Size picture;
};
// Label and sprite are created without naming a Director, so they use whatever is installed at
// that moment; callers measure again after each change. googletest allows one stderr capture at a
// time, so a caller must not be capturing already.
Sized sizesNow() {
    auto label = eng::Label::createWithBMFont("digits.fnt", "12");
    testing::internal::CaptureStderr();  // a missing picture's line
    auto sprite = eng::Sprite::create("bg_main.png");
    testing::internal::GetCapturedStderr();
    return {label->getContentSize(), sprite->getContentSize()};
}
const eng::Size MAIN_BG{640, 1136};

// The Director keeps what install gave it; once the assets are gone it must neither read them
// (the sanitizer build catches that) nor keep their sizes.
TEST_F(Assets, AssetsGoneBeforeTheirDirectorLeaveItOnTheHeadlessSizes) {
    // Asks the headless measurer directly, giving a reference that does not depend on any
    // Director.
    const eng::Size headless = eng::FixedTextMeasurer().layout("12", {eng::LabelKind::BitmapFont, "digits.fnt"}).size;
    const struct {
        const char* how;
        // A plain function pointer is enough because the lambdas capture nothing. The first leaves
        // the pointer null, the second leaves the assets alive for a second install.
        void (*end)(std::unique_ptr<eng::RenderAssets>&);
    } cases[] = {
        {"destroyed", [](std::unique_ptr<eng::RenderAssets>& a) { a.reset(); }},
        {"uninstalled", [](std::unique_ptr<eng::RenderAssets>& a) { a->uninstall(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        auto assets = std::make_unique<eng::RenderAssets>();
        assets->install(director);
        const Sized real = sizesNow();
        EXPECT_EQ(real.picture, MAIN_BG);
        EXPECT_NE(real.text, headless) << "the font's own advances";
        c.end(assets);
        const Sized after = sizesNow();
        EXPECT_EQ(after.text, headless);
        // With no assets installed a sprite does not learn its picture's size and stays at zero.
        EXPECT_EQ(after.picture, eng::Size{});
        if (!assets) continue;
        assets->install(director);  // uninstalled assets may come back
        EXPECT_EQ(sizesNow().picture, MAIN_BG);
    }
}

TEST(AssetsLifetime, ADirectorGoneBeforeItsAssetsIsNeverTouchedAgain) {
    // Declared first so that it outlives the Director, which is destroyed while the assets are
    // still installed in it.
    eng::RenderAssets assets;
    auto first = std::make_unique<eng::Director>();
    useGameFolders(first->files());
    assets.install(*first);
    EXPECT_EQ(sizesNow().picture, MAIN_BG);
    first.reset();
    // Neither detaching nor a later Director reaches back into the one that is gone.
    assets.uninstall();
    eng::Director next;
    useGameFolders(next.files());
    EXPECT_EQ(sizesNow().picture, eng::Size{}) << "a new Director starts headless";
    assets.install(next);
    EXPECT_EQ(sizesNow().picture, MAIN_BG);
}

TEST(FixedStep, WholeTicksWithBoundedCatchUp) {
    const double tick = 1.0 / 60.0;
    const struct {
        std::vector<double> frames;
        std::vector<int> ticks;
    } cases[] = {
        {{tick, tick, tick}, {1, 1, 1}},
        {{tick / 2, tick / 2, tick / 2, tick / 2}, {0, 1, 0, 1}},
        {{2.5 * tick, 0.5 * tick}, {2, 1}},
        {{10.0, tick}, {5, 1}},  // a stall runs five ticks, then the backlog is gone
        {{0, -1, tick}, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        // A fresh object for each case, since leftover time carries over between calls. At most 5
        // ticks run per call: 10 seconds would be 600, yet the next frame gives 1 and not 5 again.
        // A negative frame adds nothing; if it were subtracted, the tick after it would give 0.
        eng::FixedStep step(tick, 5);
        for (size_t i = 0; i < c.frames.size(); ++i) EXPECT_EQ(step.advance(c.frames[i]), c.ticks[i]) << i;
    }
}

}  // namespace
