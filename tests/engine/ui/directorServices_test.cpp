// Each Director owns its search folders, layout library, animation registry, animation step, text measurer and
// image source: two Directors alive at once see none of each other's data, players or sizes.
#include <gtest/gtest.h>

#include "engine/anim/Armature.h"
#include "engine/data/AnimationStep.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/ImageSource.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutOwner.h"

#include <memory>
#include <string>

using namespace eng;

namespace {

// Gives a layout whose single child has the wanted name, so a later find() on that name tells
// whose text was loaded. The name is pasted in as it stands, so it must need no JSON escaping.
std::string layoutNaming(const char* node) {
    return std::string(R"({"timelines": [{"name": "in", "duration": 2}], "root": {"type": "node", "children": [{"type": "node", "name": ")") +
           node + R"("}]}})";
}

// The body moves from x 0 to 30 over three frames without looping, so "hit" completes once, soon
// after it is played.
const char* FIGURE = R"({"bones": [{"name": "body"}],
  "movements": [{"name": "hit", "duration": 3, "bones": {"body": [{"frame": 0, "x": 0}, {"frame": 3, "x": 30}]}}]})";

// Every code point as wide as asked; lines 10 high.
class EvenMeasurer : public TextMeasurer {
public:
    explicit EvenMeasurer(float advance) : m_advance(advance) {}
    TextLayout layout(const std::string& utf8, const TextStyle& style) override {
        // The lambda gives the width of one code point, so "abcd" at an advance of 3 measures 4 *
        // 3 = 12 wide and one line, 10, high.
        return wrapText(utf8, style.maxWidth, 10, [this](char32_t) { return m_advance; });
    }

private:
    float m_advance;
};

// The picture has the same name in each registry made here and only its size differs, so the size
// of a sprite shows which registry served it.
std::shared_ptr<ImageRegistry> pictureOf(Size size) {
    auto images = std::make_shared<ImageRegistry>();
    images->addTexture("t_pic.png", size);
    return images;
}

}  // namespace

// Nodes are built before they join a scene, so a label and a sprite take their sizes from the
// Director current when they are made or changed; with none alive, from the headless defaults.
TEST(DirectorServices, LabelsAndSpritesAreSizedByTheCurrentDirector) {
    auto label = Label::createWithSystemFont("abcd", "Arial", 20);
    // The expected size is measured with the label's own style rather than written out, so it
    // follows the default measurer if that changes.
    const Size headless = FixedTextMeasurer().layout("abcd", label->getStyle()).size;
    auto sizes = [&](const char* when, Size text, Size picture) {
        SCOPED_TRACE(when);
        // Passing through another string makes the next call a real change of text, so the check
        // does not depend on whether setting an equal string measures again.
        label->setString("");
        label->setString("abcd");
        EXPECT_EQ(label->getContentSize(), text);
        auto sprite = Sprite::create("t_pic.png");
        EXPECT_EQ(sprite->getContentSize(), picture);
        // An empty expected size also stands for "no such picture": the sprite must then be
        // flagged missing as well as have no size.
        EXPECT_EQ(sprite->isMissing(), picture == Size{});
    };
    testing::internal::CaptureStderr();  // the missing picture's line
    sizes("no Director", headless, {});

    // Held by pointer so that it can be destroyed before the label, which has to go on working
    // without it.
    auto a = std::make_unique<Director>();
    a->setTextMeasurer(std::make_shared<EvenMeasurer>(3));
    a->setImageSource(pictureOf({10, 10}));
    sizes("a", {12, 10}, {10, 10});
    {
        // Constructing b is enough to make it current, and leaving this block destroys it and
        // makes a current again.
        Director b;
        b.setTextMeasurer(std::make_shared<EvenMeasurer>(7));
        b.setImageSource(pictureOf({20, 30}));
        sizes("b, made after a", {28, 10}, {20, 30});
        // b is current here, so a is asked directly: four code points at 3 are still 12 wide, not
        // b's 28.
        EXPECT_EQ(a->textMeasurer().layout("abcd", label->getStyle()).size, Size(12, 10)) << "a keeps its own";
        EXPECT_EQ(a->imageSource().textureSize("t_pic.png"), Size(10, 10));
    }
    sizes("a again, b gone", {12, 10}, {10, 10});
    // Null brings the default service back; it does not leave the Director without one.
    a->setTextMeasurer(nullptr);
    a->setImageSource(nullptr);
    sizes("a restored to the defaults", headless, {});
    // A measurer unlike the default is put back before a goes, since a stale use of it would then
    // show as 12 by 10.
    a->setTextMeasurer(std::make_shared<EvenMeasurer>(3));
    a.reset();
    sizes("a gone", headless, {});
    // Ends the capture begun before the first check. gtest allows one stderr capture at a time, so
    // each start needs its matching end.
    testing::internal::GetCapturedStderr();
}

TEST(DirectorServices, LayoutsOfTheSameNameStayWithTheirDirector) {
    Director a;
    Director b;
    // Here a false result means success, because layouts().addText returns an error if there is
    // one; animations().addText works the other way round and returns true on success.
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
        // The Director must be set before load(), which looks the name up in that Director's
        // library.
        owner.setDirector(*c.director);
        testing::internal::CaptureStderr();
        auto root = owner.load(c.layout);
        testing::internal::GetCapturedStderr();
        // A failed load still returns a root, so this holds in the last case too; failure shows
        // only in getError().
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
    // An unknown name still gives an armature, one without a description. It stays alive in onB
    // and so is counted in b's animation step further down.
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
    // "hit" lasts three frames, so ten ticks would be more than enough to complete it if b stepped
    // the figure.
    for (int i = 0; i < 10; ++i) b.step();
    EXPECT_EQ(completes, 0) << "b's ticks never step a's armature";
    // The same ten ticks on a run past the end of the movement, and the count of exactly 1 shows
    // that Complete is not sent again afterwards.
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
    // Nothing has been played: loading a layout with a timeline is enough to enter it in the step
    // of the owner's Director.
    EXPECT_EQ(a.animationStep().size(), 1u);
    EXPECT_EQ(b.animationStep().size(), 0u);
}

TEST(DirectorServices, AnArmatureOutlivingItsDirectorIsHarmless) {
    // Declared outside the block so that it outlives d.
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
    // Both a failing and a working name have been played by now; getting here without a crash is
    // the whole test.
    SUCCEED();
}

TEST(DirectorServices, SearchFoldersStayWithTheirDirector) {
    Director a;
    Director b;
    TemporaryFolder folder("director-files");
    // The path and the file name are joined with nothing between them, so path() has to end in a
    // separator.
    ASSERT_TRUE(a.files().writeFile(folder.path() + "t_far_layout.json",
                                    R"({"root": {"type": "node", "children": [{"type": "node", "name": "far"}]}})"));
    ASSERT_TRUE(a.files().writeFile(folder.path() + "t_far_fig.json", FIGURE));
    a.files().addSearchFolder(folder.path());

    EXPECT_TRUE(a.files().exists("t_far_layout.json"));
    EXPECT_FALSE(b.files().exists("t_far_layout.json"));
    // add() takes the bare name and finds t_far_fig.json through a's search folders; b has not
    // been given the folder, so the same call fails there.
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
        // One check covers both Directors: the node must be found on a and must not be found on b.
        EXPECT_EQ(owner.find("far") != nullptr, d == &a);
    }
}
