// Each Director owns its search folders, layout library, animation registry and animation step: two Directors
// alive at once see none of each other's data or players.
#include <gtest/gtest.h>

#include "engine/anim/Armature.h"
#include "engine/data/AnimationStep.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutOwner.h"

#include <memory>
#include <string>

using namespace eng;

namespace {

std::string layoutNaming(const char* node) {
    return std::string(R"({"timelines": [{"name": "in", "duration": 2}], "root": {"type": "node", "children": [{"type": "node", "name": ")") +
           node + R"("}]}})";
}

const char* FIGURE = R"({"bones": [{"name": "body"}],
  "movements": [{"name": "hit", "duration": 3, "bones": {"body": [{"frame": 0, "x": 0}, {"frame": 3, "x": 30}]}}]})";

}  // namespace

TEST(DirectorServices, LayoutsOfTheSameNameStayWithTheirDirector) {
    Director a;
    Director b;
    ASSERT_FALSE(a.layouts().addText("t_two", layoutNaming("from_a").c_str()));
    ASSERT_FALSE(b.layouts().addText("t_two", layoutNaming("from_b").c_str()));
    ASSERT_FALSE(a.layouts().addText("t_only_a", layoutNaming("only").c_str()));

    struct Case {
        Director* director;
        const char* layout;
        const char* present;  // nullptr: the load fails
        const char* absent;
    };
    const Case cases[] = {
        {&a, "t_two", "from_a", "from_b"},
        {&b, "t_two", "from_b", "from_a"},
        {&a, "t_only_a", "only", nullptr},
        {&b, "t_only_a", nullptr, "only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + (c.director == &a ? " on a" : " on b"));
        ui::LayoutOwner owner("t_owner");
        owner.setDirector(*c.director);
        testing::internal::CaptureStderr();
        auto root = owner.load(c.layout);
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(root);
        EXPECT_EQ(owner.getError().has_value(), c.present == nullptr);
        if (c.present) {
            EXPECT_NE(owner.find(c.present), nullptr);
        }
        if (c.absent) {
            EXPECT_EQ(owner.find(c.absent), nullptr);
        }
    }
    // Forgetting one Director's layouts leaves the other's.
    b.layouts().clear();
    ui::LayoutOwner owner("t_owner");
    owner.setDirector(a);
    auto root = owner.load("t_two");
    EXPECT_NE(owner.find("from_a"), nullptr);
}

TEST(DirectorServices, AnimationsAndTheirPlayersStayWithTheirDirector) {
    Director a;
    Director b;
    std::string error;
    ASSERT_TRUE(a.animations().addText("t_fig", FIGURE, &error)) << error;
    EXPECT_FALSE(b.animations().has("t_fig"));

    testing::internal::CaptureStderr();
    auto onB = anim::Armature::create("t_fig", b);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(onB->getDesc(), nullptr) << "b has no such animation";

    auto scene = Scene::create();
    a.runScene(scene);
    auto figure = anim::Armature::create("t_fig", a);
    ASSERT_NE(figure->getDesc(), nullptr);
    EXPECT_EQ(a.animationStep().size(), 1u);
    EXPECT_EQ(b.animationStep().size(), 1u) << "only b's own empty armature";
    int completes = 0;
    figure->getAnimation().setMovementEventCallFunc([&](anim::Armature&, anim::MovementEventType t, const std::string&) {
        if (t == anim::MovementEventType::Complete) ++completes;
    });
    scene->addChild(figure);
    figure->play("hit");
    for (int i = 0; i < 10; ++i) b.step();
    EXPECT_EQ(completes, 0) << "b's ticks never step a's armature";
    for (int i = 0; i < 10; ++i) a.step();
    EXPECT_EQ(completes, 1);
    a.end();
}

TEST(DirectorServices, ALayoutTimelineIsSteppedByItsOwnersDirector) {
    Director a;
    Director b;
    ASSERT_FALSE(a.layouts().addText("t_timed", layoutNaming("x").c_str()));
    ui::LayoutOwner owner("t_owner");
    owner.setDirector(a);
    auto root = owner.load("t_timed");
    EXPECT_EQ(a.animationStep().size(), 1u);
    EXPECT_EQ(b.animationStep().size(), 0u);
}

TEST(DirectorServices, AnArmatureOutlivingItsDirectorIsHarmless) {
    std::shared_ptr<anim::Armature> figure;
    {
        Director d;
        std::string error;
        ASSERT_TRUE(d.animations().addText("t_fig", FIGURE, &error)) << error;
        figure = anim::Armature::create("t_fig", d);
    }
    // The registry is gone with its Director: an unknown movement no longer asks it.
    figure->play("no_such_movement");
    figure->play("hit");
    SUCCEED();
}

TEST(DirectorServices, SearchFoldersStayWithTheirDirector) {
    Director a;
    Director b;
    TemporaryFolder folder("director-files");
    ASSERT_TRUE(a.files().writeFile(folder.path() + "t_far_layout.json",
                                    R"({"root": {"type": "node", "children": [{"type": "node", "name": "far"}]}})"));
    ASSERT_TRUE(a.files().writeFile(folder.path() + "t_far_fig.json", FIGURE));
    a.files().addSearchFolder(folder.path());

    EXPECT_TRUE(a.files().exists("t_far_layout.json"));
    EXPECT_FALSE(b.files().exists("t_far_layout.json"));
    EXPECT_TRUE(a.animations().add("t_far_fig"));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(b.animations().add("t_far_fig"));
    testing::internal::GetCapturedStderr();

    for (Director* d : {&a, &b}) {
        ui::LayoutOwner owner("t_owner");
        owner.setDirector(*d);
        testing::internal::CaptureStderr();
        auto root = owner.load("t_far_layout");
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(owner.find("far") != nullptr, d == &a);
    }
}
