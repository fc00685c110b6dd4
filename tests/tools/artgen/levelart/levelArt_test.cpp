// The level's animations and small layouts: every animation the level scene registers exists,
// has each movement the scene plays, and names only pictures its generated sheet holds; the
// effect layouts carry the nodes and timelines the scene drives. The tests also leave contact
// sheets in the build folder ("look_level*.png") for a person to look at.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/levelAnimations.h"
#include "engine/anim/AnimationRegistry.h"
#include "engine/anim/Armature.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutOwner.h"

namespace {

// Both ends are included: numbered("", 0, 4, "_redye") gives "0_redye" to "4_redye", five names.
// When from is above to, the list is empty.
std::vector<std::string> numbered(const std::string& prefix, int from, int to, const std::string& suffix = "") {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i) + suffix);
    return out;
}
// Joins two lists in order, so the table below can mix fixed names with numbered runs. The left
// list is a copy, and the caller's own stays as it was.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Every movement the level plays, by animation.
const std::map<std::string, std::vector<std::string>>& movementsPlayed() {
    // An empty list means that the animation must exist and show pictures, but no particular
    // movement is asked for. The map keeps its names sorted, which the comparison with the
    // registered names relies on.
    static const std::map<std::string, std::vector<std::string>> table = {
        {"bubble", std::vector<std::string>{"lose", "miss", "appear"} + numbered("", 0, 4, "_redye")},
        {"bubble_8", {"stand", "hit"}},
        {"bubble_9", {"stand", "hit"}},
        {"bubble_8_1", {"hit"}},
        {"bubble_11", {"stand"}},
        {"bubble_11_1", {"die"}},
        {"bubble_12", {"stand", "hit", "stand1", "hit1", "stand2", "hit2"}},
        {"bubble_14", {"stand", "stand1", "stand2"}},
        {"bubble_14_1", {"hit"}},
        {"bubble_14_2", {"die"}},
        {"bubble_16", {"stand"}},
        {"bubble_17", numbered("stand_", 1, 5) + numbered("hit_", 1, 5)},
        {"star", {"stand"}},
        {"gril1", {"stand", "hit", "hit2"}},
        {"Cancer", {"stand", "hit"}},
        {"chickenball", {"stand", "hit"}},
        {"dogball", {"stand", "hit"}},
        {"eagle", {"stand", "hit"}},
        {"Ophiuchusball", std::vector<std::string>{"hit_fly", "stand_star", "hit", "stand_bubble", "stand_light"} +
                              numbered("stand_", 1, 6) + numbered("stand_ball_", 1, 5) + numbered("hit_no_", 1, 5)},
        {"Lightningball", {"stand", "hit", "hit_1"}},
        {"explode", {"explode"}},
        {"levin", {"levin"}},
        {"top_star", {"stand", "fly"}},
        {"top_star_end", {"Animation1"}},
        {"top_line", {}},
        {"bubble_magic_wand", {"magic_wand", "select_bubble"}},
        {"fountain_spray", {"fountain_spray"}},
        {"bubble_rainbow", {"stand", "stand_1", "explode"}},
        {"bubble_lava", {"hot", "hot-cool", "cool"}},
        {"appear", {"Animation1"}},
        {"bubble_ice_lion", {"ice_ready", "ice_star", "ice_end", "lion_star"}},
        {"rainbow", {}},
        {"goal_star", {"star", "fly"}},
        {"fairy", {"stand"}},
        {"meteor", {"meteor"}},
    };
    return table;
}

// One-shot effects must end, or whoever waits for them waits for ever.
const std::vector<std::pair<std::string, std::string>> ONE_SHOTS = {
    {"bubble", "lose"},       {"bubble", "miss"},          {"bubble", "appear"},       {"bubble_8_1", "hit"},
    {"bubble_11_1", "die"},   {"bubble_14_1", "hit"},      {"bubble_14_2", "die"},     {"bubble_9", "hit"},
    {"bubble_12", "hit2"},    {"explode", "explode"},      {"levin", "levin"},         {"top_star_end", "Animation1"},
    {"fountain_spray", "fountain_spray"}, {"bubble_rainbow", "explode"}, {"bubble_lava", "hot-cool"},
    {"appear", "Animation1"}, {"bubble_ice_lion", "ice_end"}, {"bubble_ice_lion", "lion_star"}, {"goal_star", "star"},
    {"fairy", "stand"},       {"meteor", "meteor"},        {"gril1", "hit"},           {"chickenball", "hit"},
    {"Ophiuchusball", "stand_star"}, {"Ophiuchusball", "hit"}, {"Ophiuchusball", "stand_light"}};

// Gives each test its own search folders, picture frames, animation registry and director, with
// the level's animations already registered. stage() builds and runs a scene, and shoot() draws
// whatever scene the fixture holds.
class LevelArt : public testing::Test {
protected:
    void SetUp() override {
        for (const char* folder : {"res/bubbles/", "res/bubbles/bubble_9/", "res/bubbles/chickenball/", "res/bubbles/dogball/",
                                   "res/bubbles/eagle/", "res/bubbles/Ophiuchusball/", "res/role/", "res/pet/", "res/effect/",
                                   "res/images/effect/eidolon/", "res/images/effect/fire_ball/", "res/images/effect/ice_arrow/",
                                   "res/images/effect/magic_wand/", "res/images/effect/magma_ball/", "res/images/ui/",
                                   "res/images/effect/", "res/images/fonts/", "res/images/ball/", "res/ui/"}) {
            // The list is fetched again for each folder because the loop itself may just have
            // added to it; a folder already listed is not added twice.
            const auto& have = files.searchFolders();
            if (std::find(have.begin(), have.end(), folder) == have.end()) files.addSearchFolder(folder);
        }
        assets.install(director);
        // The registry asks for sheets by name, and this puts them into the same frames the tests
        // look in. It is set before registering, so a sheet asked for during registration is
        // handled too.
        registry.setSheetLoader([this](const std::string& sheet) { assets.frames.addSheet(sheet); });
        std::string error;
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs on a
        // half-filled registry.
        ASSERT_TRUE(registerLevelAnimations(registry, &error)) << error;
    }

    // Needs a scene, so stage() has to come first. A failed screenshot is reported with its error
    // but does not end the test.
    void shoot(const std::string& file) {
        std::string error;
        EXPECT_TRUE(eng::saveScreenshot(*scene, assets, director.getVisibleSize(), 640, 1136, file, &error)) << error;
    }

    // Every animation in a grid on the night sky, playing the movement `pick` chooses.
    void stage(const std::function<std::string(const std::string&)>& pick, int ticks) {
        scene = eng::Scene::create();
        auto bg = eng::Sprite::create("bg_main.png");
        bg->setAnchorPoint({0, 0});
        scene->addChild(bg, -1);
        const auto& names = levelAnimationNames();
        for (size_t i = 0; i < names.size(); ++i) {
            // Five columns, 128 apart, and rows 150 apart from the top. Index 7 is column 2 of row
            // 1, so x = 64 + 256 = 320 and y = 1066 - 150 = 916. The 35 names fill seven rows, the
            // last at y = 166; check the layout when adding rows.
            const float x = 64 + 128 * (i % 5), y = 1136 - 70 - 150 * (i / 5);
            auto a = eng::anim::Armature::create(names[i], registry);
            a->setPosition(x, y);
            // The conditions are tried from top to bottom, and a name that matches none of them
            // gets 0.85.
            const float scale = names[i] == "levin" || names[i] == "top_line" || names[i] == "rainbow" ? 0.18f
                                : names[i] == "Ophiuchusball" || names[i] == "eagle" || names[i] == "bubble_ice_lion" ? 0.6f
                                : names[i] == "goal_star" ? 0.5f : 0.85f;
            a->setScale(scale);
            // At scale 0.18 the shift is 437 * 0.18, about 79 units to the left of the cell's
            // centre.
            if (names[i] == "top_line") a->setPosition(x - 437 * scale, y);  // the rope hangs right of its origin
            const std::string m = pick(names[i]);
            // An empty name from `pick` leaves the animation in the grid without starting a
            // movement.
            if (!m.empty()) a->play(m);
            scene->addChild(a, 1);
            auto caption = eng::Label::createWithSystemFont(names[i], "Helvetica", 16);
            caption->setPosition(x, y - 62);
            scene->addChild(caption, 2);
        }
        director.runScene(scene);
        // The number of ticks sets how far into its movement each animation is when the picture is
        // taken.
        for (int i = 0; i < ticks; ++i) director.step();
    }

    // Declared first because assets and registry are built on it. Members are destroyed in reverse
    // order, so the scene reference goes first and the files last.
    eng::FileUtils files;
    eng::RenderAssets assets{eng::resolverFor(files)};
    eng::anim::AnimationRegistry registry{&files};
    eng::Director director;
    std::shared_ptr<eng::Scene> scene;
};

// Compares whole sorted lists, so a name missing on either side, or registered twice, fails.
TEST_F(LevelArt, TheListedAnimationsAreTheOnesTheLevelRegisters) {
    std::vector<std::string> listed;
    for (const auto& [name, movements] : movementsPlayed()) listed.push_back(name);
    std::vector<std::string> registered = levelAnimationNames();
    // A new animation needs this count raised as well as a row in movementsPlayed().
    EXPECT_EQ(registered.size(), 35u);
    std::sort(registered.begin(), registered.end());
    EXPECT_EQ(listed, registered);
}

// Checks each description against the movements the level plays, then looks up every picture it
// names in its sheet.
TEST_F(LevelArt, EveryMovementPlayedExistsOnPicturesOfItsSheet) {
    for (const auto& [name, movements] : movementsPlayed()) {
        SCOPED_TRACE(name);
        auto desc = registry.find(name);
        ASSERT_TRUE(desc);
        // The sheet is the animation's name with "0" appended, so "bubble_8" uses "bubble_80".
        EXPECT_EQ(desc->sheet, name + "0");
        // The sheet has to be loaded before its pictures are looked up below.
        ASSERT_TRUE(assets.frames.addSheet(desc->sheet));
        EXPECT_FALSE(desc->movements.empty());
        for (const auto& m : movements) EXPECT_TRUE(desc->movement(m)) << "no movement " << m;

        // Pictures are named in two places: on a bone itself and on single keys that swap it
        // during a movement. Both are gathered, since a wrong name on a key would show only while
        // that movement plays. Empty names are skipped.
        std::vector<std::string> pictures;
        for (const auto& bone : desc->bones)
            if (!bone.picture.empty()) pictures.push_back(bone.picture);
        EXPECT_FALSE(pictures.empty());
        for (const auto& m : desc->movements)
            for (const auto& [bone, tracks] : m.bones)
                for (const auto& t : tracks)
                    for (const auto& k : t.keys)
                        if (!k.picture.empty()) pictures.push_back(k.picture);
        for (const auto& picture : pictures) {
            auto frame = assets.frames.find(picture);
            ASSERT_TRUE(frame) << picture << " is not in " << desc->sheet;
            // A frame can be found and still be a placeholder, so finding it is not enough.
            EXPECT_FALSE(frame->isPlaceholder()) << picture;
        }
    }
}

// Waiters for an effect's end (a pop's points, a fountain going idle, the fairy's chain step)
// are released: each one-shot completes, within two seconds.
TEST_F(LevelArt, OneShotEffectsComplete) {
    // The scene runs before the effects join it, and all of them are then stepped together.
    scene = eng::Scene::create();
    director.runScene(scene);
    std::map<std::string, int> done;
    for (const auto& [name, movement] : ONE_SHOTS) {
        auto desc = registry.find(name);
        ASSERT_TRUE(desc) << name;
        const auto* m = desc->movement(movement);
        ASSERT_TRUE(m) << name << " " << movement;
        // Names a looping movement directly, instead of leaving only a wrong count at the end.
        EXPECT_FALSE(m->loop) << name << " " << movement;
        auto a = eng::anim::Armature::create(name, registry);
        // Each pair has its own armature and its own key, so "bubble/lose" and "bubble/miss" are
        // counted apart.
        const std::string key = name + "/" + movement;
        // Set before play() so that no event is missed. The key is captured by copy because it
        // ends with this pass of the loop; done is captured by reference and must outlive the
        // steps below.
        a->getAnimation().setMovementEventCallFunc(
            [&done, key](eng::anim::Armature&, eng::anim::MovementEventType type, const std::string&) {
                if (type == eng::anim::MovementEventType::Complete) ++done[key];
            });
        a->play(movement);
        scene->addChild(a);
    }
    // 120 steps are the two seconds allowed, at 60 steps a second.
    for (int i = 0; i < 120; ++i) director.step();
    // Exactly one: 0 means the effect did not end in time, and 2 means it reported its end twice.
    for (const auto& [name, movement] : ONE_SHOTS) EXPECT_EQ(done[name + "/" + movement], 1) << name << " " << movement;
}

// Loads each layout on its own and looks up the nodes and timelines listed for it. A row with two
// empty lists checks only that the layout loads without an error.
TEST_F(LevelArt, EffectLayoutsCarryTheNodesAndTimelinesTheSceneDrives) {
    struct Case {
        const char* layout;
        std::vector<std::string> nodes, timelines;
    };
    const std::vector<Case> cases = {
        {"effect_rainbow", {}, {"loop2", "out"}},
        {"text_bubble_score", {"label", "label_holder"}, {}},
        {"ui_hit", {"label"}, {}},
        {"text_well_done", {}, {}},
        {"text_pretty_cool", {}, {}},
        {"tutorial_hand", {"hand"}, {}},
        {"tutorial_slid", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        // A new owner for each layout, so a node left from an earlier one cannot satisfy the
        // lookup.
        eng::ui::LayoutOwner owner;
        auto root = owner.load(c.layout);
        ASSERT_TRUE(root);
        EXPECT_FALSE(owner.getError());
        for (const auto& n : c.nodes) EXPECT_TRUE(owner.find(n)) << n;
        for (const auto& t : c.timelines) EXPECT_TRUE(owner.timelines().has(t)) << t;
        // Only "text_bubble_score" lists two nodes, and there the label must sit directly inside
        // its holder. Another row with two nodes would come under this check too.
        if (c.nodes.size() == 2) {
            EXPECT_EQ(owner.find("label")->getParent(), owner.find("label_holder"));
        }
    }
}

// Contact sheets for a person to look at: the idle pose of every animation, and the action.
TEST_F(LevelArt, ContactSheets) {
    // Names the movement for animations that need something other than "stand"; the rest, such as
    // "star", fall back to it.
    auto idle = [](const std::string& name) -> std::string {
        static const std::map<std::string, std::string> first = {
            {"bubble", "2_redye"}, {"bubble_8_1", "hit"}, {"bubble_11_1", "die"}, {"bubble_14_1", "hit"}, {"bubble_14_2", "die"},
            {"bubble_17", "stand_3"}, {"Ophiuchusball", "stand_ball_1"}, {"explode", "explode"}, {"levin", "levin"},
            {"top_star_end", "Animation1"}, {"top_line", "stand"}, {"bubble_magic_wand", "magic_wand"},
            {"fountain_spray", "fountain_spray"}, {"bubble_lava", "hot"}, {"appear", "Animation1"},
            {"bubble_ice_lion", "lion_star"}, {"goal_star", "star"}, {"meteor", "meteor"}};
        auto it = first.find(name);
        return it != first.end() ? it->second : "stand";
    };
    // Twelve ticks bring the movements a little way in before the picture is taken.
    stage(idle, 12);
    shoot("look_level.png");
    // Here a name without an entry, such as "explode", gives an empty string, and stage() then
    // shows it without playing anything.
    auto action = [](const std::string& name) -> std::string {
        static const std::map<std::string, std::string> second = {
            {"bubble", "lose"}, {"bubble_8", "hit"}, {"bubble_9", "hit"}, {"bubble_12", "stand2"}, {"bubble_14", "stand2"},
            {"bubble_17", "hit_5"}, {"gril1", "hit2"}, {"chickenball", "hit"}, {"dogball", "hit"}, {"eagle", "hit"},
            {"Ophiuchusball", "hit_no_3"}, {"Lightningball", "hit"}, {"bubble_rainbow", "explode"}, {"bubble_lava", "cool"},
            {"bubble_ice_lion", "ice_star"}, {"bubble_magic_wand", "select_bubble"}, {"goal_star", "fly"}, {"fairy", "stand"},
            {"top_star", "fly"}, {"bubble_11", "stand"}, {"Cancer", "hit"}};
        auto it = second.find(name);
        return it != second.end() ? it->second : "";
    };
    // stage() builds a new scene and replaces the fixture's, so the first sheet must be saved
    // before this call.
    stage(action, 10);
    shoot("look_level_action.png");
}

// The shipped animation files are written from the rigs; a rig changed without re-writing
// them would name pictures its sheet no longer has.
TEST(LevelAnimationFiles, MatchWhatArtgenWrites) {
    namespace fs = std::filesystem;
    // Looked up from the working directory, so the result depends on where the tests are started.
    // Without the tool the test is skipped, not failed.
    const fs::path artgen = fs::current_path() / "tools" / "artgen" / "artgen";
    if (!fs::exists(artgen)) GTEST_SKIP() << "no artgen beside the tests";
    const fs::path out = fs::current_path() / "levelart_anim_check";
    // Clears what an earlier run left, so that only files written just now are compared.
    fs::remove_all(out);
    // The quotes keep a path with spaces in one piece. A non-zero result ends the test here,
    // before any file is compared.
    ASSERT_EQ(std::system(("\"" + artgen.string() + "\" --anim \"" + out.string() + "\"").c_str()), 0);
    // Reads raw bytes, so even a difference in line endings counts. A file that cannot be opened
    // reads as empty and so differs from any file with content.
    auto read = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    // Only the first resource root is used as the place of the shipped files.
    const fs::path shipped = fs::path(eng::FileUtils().resourceRoots().front()) / "anim";
    for (const auto& name : levelAnimationNames()) {
        if (name == "Cancer") continue;  // the pet's file, checked with the signs
        const std::string file = name + ".json";
        EXPECT_EQ(read(shipped / file), read(out / file)) << file << " is stale: run artgen --anim res/anim";
    }
    // Mismatches above do not end the test, so the folder is removed after them as well.
    fs::remove_all(out);
}

}  // namespace
