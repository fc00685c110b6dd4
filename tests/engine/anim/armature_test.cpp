// Armatures: created by name, posed by movements, and their events on the tick.
#include <gtest/gtest.h>

#include "engine/anim/Armature.h"
#include "engine/platform/FileUtils.h"
#include "engine/data/DataFiles.h"
#include "engine/ui/stage.h"

#include <fstream>

using namespace eng;
using namespace eng::anim;

namespace {

// Both movements change by 10 per frame, so a bone's value tells the frame: the arm turns from 0
// to 40 in 4 frames, the body moves from 0 to 30 in 3. "stand" is listed first, which makes it the
// movement that rewind returns to.
const char* FIGURE = R"({
  "bones": [{"name": "body", "picture": "body.png"}, {"name": "arm", "parent": "body", "pos": [10, 0]}],
  "movements": [
    {"name": "stand", "duration": 4, "loop": true,
     "bones": {"arm": [{"frame": 0, "rotation": 0}, {"frame": 4, "rotation": 40}]}},
    {"name": "hit", "duration": 3, "bones": {"body": [{"frame": 0, "x": 0}, {"frame": 3, "x": 30}]}}
  ]})";

// A stage, a registry holding FIGURE and the log of events, shared by the armatures a test makes.
struct Fixture {
    Stage stage;
    AnimationRegistry registry;
    std::vector<std::string> events;

    Fixture() {
        std::string error;
        EXPECT_TRUE(registry.addText("figure", FIGURE, &error)) << error;
    }
    // The callback writes into this fixture, so the fixture has to outlive every step that can
    // raise an event. Adding the armature to the scene is what lets it advance.
    std::shared_ptr<Armature> make() {
        auto a = Armature::create("figure", registry);
        a->getAnimation().setMovementEventCallFunc(
            [this](Armature&, MovementEventType type, const std::string& movement) {
                const char* kind = type == MovementEventType::Start ? "start"
                                   : type == MovementEventType::LoopComplete ? "loop"
                                                                            : "complete";
                // During a step the frame count does not yet include that step; adding 1 makes the
                // first step read as 1.
                events.push_back(std::to_string(stage.director.getFrameCount() + 1) + " " + kind + " " + movement);
            });
        stage.scene->addChild(a);
        return a;
    }
};

}  // namespace

TEST(Armature, EventsInOrderForOneShotAndLoopingMovements) {
    Fixture f;
    auto a = f.make();
    a->play("hit");
    f.stage.steps(5);
    // Steps 4 and 5 are silent because "hit" has ended. "stand" starts on step 6, which is already
    // its first frame, so its 4-frame cycles end on 9 and 13.
    a->play("stand");
    f.stage.steps(8);
    EXPECT_EQ(f.events, (std::vector<std::string>{"1 start hit", "3 loop hit", "3 complete hit", "6 start stand",
                                                  "9 loop stand", "13 loop stand"}));
}

TEST(Armature, MovementsPoseTheBones) {
    Fixture f;
    auto a = f.make();
    a->play("hit");
    EXPECT_FLOAT_EQ(a->getBone("body")->getPositionX(), 0);
    f.stage.steps(2);
    EXPECT_FLOAT_EQ(a->getBone("body")->getPositionX(), 20);
    f.stage.steps(5);
    EXPECT_FLOAT_EQ(a->getBone("body")->getPositionX(), 30);  // holds its last frame
    // "stand" has no keys for the body. Unless play resets every bone, the body would keep the 30
    // left by "hit"; the reset shows before the next step.
    a->play("stand");
    EXPECT_FLOAT_EQ(a->getBone("body")->getPositionX(), 0);  // back to the set-up pose
    f.stage.steps(2);
    EXPECT_FLOAT_EQ(a->getBone("arm")->getRotation(), 20);
    EXPECT_EQ(a->getBone("arm")->getParent(), a->getBone("body"));
}

TEST(Armature, AnUnknownMovementReleasesItsWaiterAndLogsOnce) {
    Fixture f;
    auto a = f.make();
    testing::internal::CaptureStderr();
    // No start event comes for an unknown name, but loop and complete both do on the next step, so
    // code waiting for either goes on. A second play repeats the events and not the log line.
    a->play("explode");
    f.stage.steps(3);
    a->play("explode");
    f.stage.steps(1);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(f.events, (std::vector<std::string>{"1 loop explode", "1 complete explode", "4 loop explode",
                                                  "4 complete explode"}));
    EXPECT_EQ(log, "animation figure: no movement \"explode\"\n");
}

TEST(Armature, AnUnregisteredAnimationStillReleasesWaiters) {
    Fixture f;
    // Removed before make, so the armature is created for a name the registry no longer knows.
    f.registry.remove("figure");
    testing::internal::CaptureStderr();
    auto a = f.make();
    a->play("stand");
    f.stage.steps(1);
    // Ends the capture that keeps the message out of the test output; its text is not checked
    // here.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(f.events, (std::vector<std::string>{"1 loop stand", "1 complete stand"}));
}

TEST(Armature, RemovalStopsEventsAtOnce) {
    Fixture f;
    auto a = f.make();
    // Replaces the callback set by make. "hit" raises loop and complete on the same step, so
    // removing the armature in between must hold back the second.
    a->getAnimation().setMovementEventCallFunc([&](Armature& self, MovementEventType type, const std::string&) {
        f.events.push_back(type == MovementEventType::LoopComplete ? "loop" : "other");
        if (type == MovementEventType::LoopComplete) self.removeFromParent();
    });
    a->play("hit");
    // Leaves the armature to the scene, so the removal inside the callback can drop its last
    // reference in the middle of a step.
    a.reset();
    f.stage.steps(10);
    EXPECT_EQ(f.events, (std::vector<std::string>{"other", "loop"}));  // no complete after removal
}

TEST(Armature, PauseResumeRewindAndOffStage) {
    Fixture f;
    auto a = f.make();
    a->play("hit");
    f.stage.steps(1);
    a->getAnimation().pause();
    // Frames stand still while paused although the stage goes on counting: 1 + 10 + 2 steps put
    // the end of "hit" on step 13.
    f.stage.steps(10);
    EXPECT_EQ(a->getAnimation().getCurrentFrame(), 1);
    a->getAnimation().resume();
    f.stage.steps(2);
    EXPECT_EQ(f.events.back(), "13 complete hit");
    // Rewinding selects the first movement without playing it, so the log stays at the three
    // events of "hit".
    a->getAnimation().rewind();
    EXPECT_EQ(a->getAnimation().getCurrentMovementID(), "stand");
    EXPECT_FALSE(a->getAnimation().isPlaying());
    f.stage.steps(5);
    EXPECT_EQ(f.events.size(), 3u);

    // An armature outside the running scene does not advance.
    auto loose = Armature::create("figure", f.registry);
    // The movement is selected, but its frame stays at 0 until the armature joins the scene; the
    // first step after that gives frame 1.
    loose->play("hit");
    f.stage.steps(5);
    EXPECT_EQ(loose->getAnimation().getCurrentFrame(), 0);
    f.stage.scene->addChild(loose);
    f.stage.steps(1);
    EXPECT_EQ(loose->getAnimation().getCurrentFrame(), 1);
}

TEST(Armature, ChildrenAttachToBonesAndUnregisteringKeepsRunningOnes) {
    Fixture f;
    auto a = f.make();
    auto badge = Node::create();
    a->attachToBone("arm", badge);
    EXPECT_EQ(badge->getParent(), a->getBone("arm"));
    // The armature made earlier keeps its own hold on the data, so it can still start a movement
    // after the name is gone.
    f.registry.remove("figure");
    a->play("hit");
    f.stage.steps(3);
    EXPECT_EQ(f.events.back(), "3 complete hit");
}

TEST(Armature, RegisteredFromItsFileByName) {
    Stage stage;
    AnimationRegistry registry;
    std::vector<std::string> sheets;
    registry.setSheetLoader([&](const std::string& sheet) { sheets.push_back(sheet); });
    ASSERT_TRUE(registry.add("demo_bubble"));
    auto a = Armature::create("demo_bubble", registry);
    // Adding the animation and creating an armature from it must ask for the sheet once in total.
    EXPECT_EQ(sheets, std::vector<std::string>{"bubble_170"});
    ASSERT_NE(a->getBone("shine"), nullptr);
    std::string error;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(registry.add("no_such_animation", &error));
    testing::internal::GetCapturedStderr();
    // rfind with position 0 tests for a prefix, which leaves the rest of the message free.
    EXPECT_EQ(error.rfind("file 'no_such_animation.json' not found", 0), 0u) << error;
}

TEST(Armature, ABrokenDownloadedCopyFallsBackToTheShippedOne) {
    // A downloaded folder searched before the shipped data, as "upd/" is.
    eng::TemporaryFolder upd("upd");
    eng::FileUtils files;
    files.setSearchFolders({upd.path()});
    // Two ways for a copy to be unusable: text cut off inside a string, and complete JSON whose
    // 1e999 does not fit a double.
    struct Broken {
        const char* what;
        std::string text;
    } cases[] = {
        {"truncated", std::string(R"({"bones": [{"name": "body"}], "movements": [{"name": "stand", "dur)")},
        {"number beyond double", R"({"movements": [{"name": "stand", "duration": 1e999}]})"},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.what);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // add reads it. Opening it again truncates the file of the previous case.
        std::ofstream(upd.path() + "Aries.json", std::ios::binary) << c.text;
        AnimationRegistry registry(&files);
        testing::internal::CaptureStderr();
        std::string error;
        const bool added = registry.add("Aries", &error);
        // The capture ends before the assertion below, which would otherwise leave the test with
        // stderr still redirected.
        const std::string logged = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(added) << error;
        EXPECT_NE(logged.find("the shipped copy is used instead"), std::string::npos) << logged;
        // Built straight from the shipped text as a reference, to show that the fallback loaded
        // real content and not an empty entry.
        AnimationRegistry shipped;
        ASSERT_TRUE(shipped.addText("Aries", *ui::readShippedDataFile(files, "anim/", "Aries.json")));
        EXPECT_EQ(registry.find("Aries")->movements.size(), shipped.find("Aries")->movements.size());
    }
    // A sound downloaded copy still wins over the shipped one.
    std::ofstream(upd.path() + "Aries.json", std::ios::binary) << FIGURE;
    AnimationRegistry registry(&files);
    ASSERT_TRUE(registry.add("Aries"));
    // FIGURE now stands in the download folder as Aries.json, and its "arm" bone shows which text
    // was read.
    EXPECT_NE(registry.find("Aries")->boneIndex("arm"), -1);
}
