// The twelve sign figures and medallions: every animation registers, has the movements the
// screens play, and names only pictures its generated sheet holds; the figures stand where a
// placeholder would and their parts stay together through the hop. The tests also leave
// contact sheets in the build folder ("look_zodiac*.png") for a person to look at.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "support/testFiles.h"
#include "engine/anim/AnimationRegistry.h"
#include "engine/anim/Armature.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

// The order ties each sign to its medallion: stage pairs SIGNS[i] with "constellation" plus i + 1,
// so "Leo" at index 4 stands under constellation5.png. The same strings are the names the
// animations are registered under.
const std::array<std::string, 12> SIGNS{"Aries", "Taurus", "Gemini",      "Cancer",    "Leo",      "Virgo",
                                        "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};

using surfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Every test starts with the twelve animations registered. A test that needs figures on screen
// calls stage, steps the director itself to let time pass, and may then call shoot.
class ZodiacArt : public testing::Test {
protected:
    // A failed ASSERT here ends the setup, and googletest then skips the test body, so the tests
    // can rely on every sign being registered.
    void SetUp() override {
        // The game's own folders for the pets and the interface pictures.
        for (const char* folder : {"res/pet/", "res/images/ui/"}) {
            // The list is fetched anew for each folder, as the call below may have changed it. A
            // folder already in the list is not added a second time.
            const auto& have = files.searchFolders();
            if (std::find(have.begin(), have.end(), folder) == have.end()) files.addSearchFolder(folder);
        }
        assets.install(director);
        // Sheets the registry asks for go into assets.frames, the same store in which the tests
        // look their pictures up. The loader is set before the first add, so it is in place
        // whenever a sheet is wanted.
        registry.setSheetLoader([this](const std::string& sheet) { assets.frames.addSheet(sheet); });
        for (const auto& sign : SIGNS) {
            std::string error;
            ASSERT_TRUE(registry.add(sign, &error)) << sign << ": " << error;
        }
    }

    // Twelve figures in a 4 x 3 grid, each under its medallion, on the night sky.
    std::vector<std::shared_ptr<eng::anim::Armature>> stage(const std::string& movement) {
        // The medallion frames must be loaded before the sprites below are made from their names.
        // It is EXPECT and not ASSERT because a fatal assertion needs a function that returns
        // void.
        EXPECT_TRUE(assets.frames.addSheet("constellation"));
        scene = eng::Scene::create();
        auto bg = eng::Sprite::create("bg_main.png");
        // With its anchor in the lower left corner the picture spreads up and right from the
        // scene's origin, and its order of -1 keeps it behind the icons and figures at 1.
        bg->setAnchorPoint({0, 0});
        scene->addChild(bg, -1);
        std::vector<std::shared_ptr<eng::anim::Armature>> figures;
        for (int i = 0; i < 12; ++i) {
            // The remainder picks the column and the whole-number division the row, so x runs
            // through 80, 240, 400, 560 and y through 986, 646, 306. For i = 5 that is x 240 and y
            // 646: the medallion goes to 736 and the figure to 536.
            const float x = 80 + 160 * (i % 4), y = 1136 - 150 - 340 * (i / 4);
            auto icon = eng::Sprite::createWithSpriteFrameName("constellation" + std::to_string(i + 1) + ".png");
            icon->setPosition(x, y + 90);
            scene->addChild(icon, 1);
            auto figure = eng::anim::Armature::create(SIGNS[i], registry);
            figure->setPosition(x, y - 110);
            figure->play(movement);
            scene->addChild(figure, 1);
            figures.push_back(figure);
        }
        // The scene also stays in the fixture's member, because shoot draws it after this method
        // has returned.
        director.runScene(scene);
        return figures;
    }

    // Draws the scene twice, once into the named file and once into a surface that the returned
    // pointer frees. stage must have run first, since the scene pointer is dereferenced without a
    // check.
    surfacePtr shoot(const std::string& file) {
        std::string error;
        EXPECT_TRUE(eng::saveScreenshot(*scene, assets, director.getVisibleSize(), 640, 1136, file, &error)) << error;
        return surfacePtr(eng::renderOffscreen(*scene, assets, director.getVisibleSize(), 640, 1136), SDL_FreeSurface);
    }

    // assets and registry are both built from files, so files has to be declared before them;
    // members are also destroyed in reverse order, which lets it outlive them.
    eng::FileUtils files;
    eng::RenderAssets assets{eng::resolverFor(files)};
    eng::anim::AnimationRegistry registry{&files};
    eng::Director director;
    std::shared_ptr<eng::Scene> scene;
};

TEST_F(ZodiacArt, EverySignHasStandAndHitOnPicturesOfItsSheet) {
    for (const auto& sign : SIGNS) {
        SCOPED_TRACE(sign);
        auto desc = registry.find(sign);
        ASSERT_TRUE(desc);
        EXPECT_EQ(desc->sheet, sign + "0");
        ASSERT_TRUE(assets.frames.addSheet(desc->sheet));

        const auto* stand = desc->movement("stand");
        const auto* hit = desc->movement("hit");
        // Both pointers are dereferenced below, so a missing movement has to end the test here.
        ASSERT_TRUE(stand && hit);
        EXPECT_EQ(desc->movements.front().name, "stand");  // rewind goes to the idle pose
        EXPECT_TRUE(stand->loop);
        EXPECT_GE(stand->duration, 60);
        EXPECT_LE(stand->duration, 120);
        EXPECT_FALSE(hit->loop);
        EXPECT_GE(hit->duration, 24);
        EXPECT_LE(hit->duration, 36);

        // Collects the pictures bones start with and those that keys switch to during a movement.
        // A name may appear twice, which only repeats its lookup.
        std::vector<std::string> pictures;
        int drawn = 0;
        for (const auto& bone : desc->bones) {
            if (!bone.picture.empty()) pictures.push_back(bone.picture), ++drawn;
        }
        // Only bones with a picture of their own count; a picture that first appears in a key does
        // not raise the number.
        EXPECT_GE(drawn, 3) << "a body, a head or limb, and one more part to move";
        for (const auto* m : {stand, hit})
            for (const auto& [bone, tracks] : m->bones)
                for (const auto& t : tracks)
                    for (const auto& k : t.keys)
                        if (!k.picture.empty()) pictures.push_back(k.picture);
        for (const auto& picture : pictures) {
            // Two separate checks: the name must be known, and what it leads to must be a real
            // picture, since a frame can also be a placeholder.
            auto frame = assets.frames.find(picture);
            ASSERT_TRUE(frame) << picture << " is not in " << desc->sheet;
            EXPECT_FALSE(frame->isPlaceholder()) << picture;
        }
    }
}

// Each name must work in two ways: as a frame of the loaded sheet and as a file of its own found
// through the search folders.
TEST_F(ZodiacArt, MedallionsAreEightyPixelFramesAndPictures) {
    ASSERT_TRUE(assets.frames.addSheet("constellation"));
    for (int n = 1; n <= 12; ++n) {
        const std::string name = "constellation" + std::to_string(n) + ".png";
        auto frame = assets.frames.find(name);
        ASSERT_TRUE(frame) << name;
        EXPECT_FALSE(frame->isPlaceholder());
        EXPECT_EQ(frame->width, 80);
        EXPECT_EQ(frame->height, 80);
        EXPECT_TRUE(files.exists(name)) << name << " as a plain picture";
    }
}

// The figure's parts keep together, stay about 120-170 px tall and centred on the armature's
// origin (where a placeholder picture would stand), at rest and at the top of the hop.
TEST_F(ZodiacArt, FiguresStandCentredAndHopInOnePiece) {
    auto figures = stage("stand");
    // The box around all drawn bones in world coordinates. The limits start inverted so that the
    // first bone replaces all four; a figure with no drawn bone would come out with a negative
    // height and fail the size checks.
    auto extent = [](const eng::anim::Armature& a) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const auto& bone : a.getDesc()->bones) {
            if (bone.picture.empty()) continue;
            const eng::Rect r = a.getBone(bone.name)->getWorldBoundingBox();
            x0 = std::min(x0, r.origin.x), y0 = std::min(y0, r.origin.y);
            x1 = std::max(x1, r.origin.x + r.size.width), y1 = std::max(y1, r.origin.y + r.size.height);
        }
        return eng::Rect{{x0, y0}, {x1 - x0, y1 - y0}};
    };
    // The boxes are measured after a few steps, with "stand" already playing.
    for (int i = 0; i < 3; ++i) director.step();
    for (size_t i = 0; i < figures.size(); ++i) {
        SCOPED_TRACE(SIGNS[i]);
        const eng::Rect r = extent(*figures[i]);
        const eng::Vec2 at = figures[i]->getPosition();
        EXPECT_GE(r.size.height, 110);
        EXPECT_LE(r.size.height, 175);
        EXPECT_LE(r.size.width, 175);
        // The middle of the box is compared with the armature's position: a figure in the top row
        // stands at y 876, so its middle must lie between 868 and 884.
        EXPECT_NEAR(r.origin.x + r.size.width / 2, at.x, 8);
        EXPECT_NEAR(r.origin.y + r.size.height / 2, at.y, 8);
    }
    for (int i = 0; i < 42; ++i) director.step();
    shoot("look_zodiac.png");

    // The callbacks below count into this by reference, so it must stay alive for as long as the
    // director is stepped.
    std::vector<int> completed(12, 0);
    std::vector<float> restBottom;
    for (size_t i = 0; i < figures.size(); ++i) {
        // The resting height is taken just before the hop starts, as both later comparisons are
        // made against it.
        restBottom.push_back(extent(*figures[i]).origin.y);
        figures[i]->getAnimation().setMovementEventCallFunc(
            [&completed, i](eng::anim::Armature& a, eng::anim::MovementEventType type, const std::string& movement) {
                // The name is checked too, so only the end of the hop counts. The callback then
                // starts the idle movement again, which the last loop of this test looks for.
                if (type == eng::anim::MovementEventType::Complete && movement == "hit") {
                    ++completed[i];
                    a.play("stand");
                }
            });
        figures[i]->play("hit");
    }
    for (int i = 0; i < 15; ++i) director.step();
    shoot("look_zodiac_hit.png");
    for (size_t i = 0; i < figures.size(); ++i) {
        SCOPED_TRACE(SIGNS[i]);
        const eng::Rect r = extent(*figures[i]);
        // A part left behind on the ground would keep the bottom of the box low or stretch its
        // height, so these two checks together show that the whole figure has risen.
        EXPECT_GT(r.origin.y, restBottom[i] + 20) << "off the ground at the top of the hop";
        EXPECT_LE(r.size.height, 190) << "the parts stay together";
    }
    // Thirty steps after the hop began it must be over, reported once, and followed by "stand".
    for (int i = 0; i < 15; ++i) director.step();
    for (size_t i = 0; i < figures.size(); ++i) {
        SCOPED_TRACE(SIGNS[i]);
        EXPECT_EQ(completed[i], 1);
        EXPECT_EQ(figures[i]->getAnimation().getCurrentMovementID(), "stand");
        EXPECT_NEAR(extent(*figures[i]).origin.y, restBottom[i], 3) << "back on the ground";
    }
}

// The shipped animation files are written from the figures' geometry; a figure changed
// without re-writing them would put its parts in the wrong places.
TEST(ZodiacAnimationFiles, MatchWhatArtgenWritesFromTheFigures) {
    namespace fs = std::filesystem;
    // The tool is looked for relative to the working folder, and without it the test is skipped
    // instead of failing.
    const fs::path artgen = fs::current_path() / "tools" / "artgen" / "artgen";
    if (!fs::exists(artgen)) GTEST_SKIP() << "no artgen beside the tests";
    const fs::path out = fs::current_path() / "zodiacart_anim_check";
    // Files left by an earlier run must not stand in for ones the tool failed to write. A run that
    // stops at the ASSERT below leaves the folder behind, and this clears it next time.
    fs::remove_all(out);
    ASSERT_EQ(std::system(("\"" + artgen.string() + "\" --anim \"" + out.string() + "\"").c_str()), 0);
    auto read = [](const fs::path& file) { return test::readFile(file); };
    const fs::path shipped = fs::path(eng::FileUtils().resourceRoots().front()) / "anim";
    for (const auto& sign : SIGNS) {
        const std::string file = sign + ".json";
        EXPECT_EQ(read(shipped / file), read(out / file))
            << file << " is stale: run artgen --anim res/anim";
    }
    fs::remove_all(out);
}

}  // namespace
