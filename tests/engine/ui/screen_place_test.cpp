// Layouts on screens of other shapes, the node types of the screens, and the strict mode.
#include <gtest/gtest.h>

#include "engine/anim/AnimationRegistry.h"
#include "engine/anim/Armature.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/ui/LayoutOwner.h"
#include "engine/ui/Strict.h"
#include "engine/ui/Toggle.h"
#include "stage.h"

using namespace eng;
using namespace eng::ui;

namespace {

// Nodes against each edge, one in the middle, a stretched bar and a node moving with the design
// screen; a child of the right-hand node rides along with it.
const char* PLACED = R"({
  "timelines": [{"name": "slide", "duration": 2}],
  "root": {"type": "node", "name": "root", "size": [640, 1136], "children": [
    {"type": "node", "name": "left", "pos": [20, 500], "screen": {"x": "left"}},
    {"type": "node", "name": "right", "pos": [620, 500], "screen": {"x": "right"},
     "children": [{"type": "node", "name": "right_child", "pos": [-10, 0]},
                  {"type": "node", "name": "right_top", "pos": [0, 10], "screen": {"y": "top"}}]},
    {"type": "node", "name": "top", "pos": [320, 1100], "screen": {"x": "center", "y": "top"},
     "keys": {"slide": [{"frame": 0, "x": 320}, {"frame": 2, "x": 300}]}},
    {"type": "node", "name": "bottom", "pos": [320, 30], "screen": {"y": "bottom"}},
    {"type": "colorlayer", "name": "bar", "pos": [0, 0], "size": [640, 80], "screen": {"x": "stretch", "y": "bottom"}},
    {"type": "node", "name": "plain", "pos": [320, 568]}
  ]}
})";

// One screen to try: `visible` is the size given to the owner, and `centred` tells it to keep the
// design screen in the middle rather than at its own spot. `name` just labels a failure.
struct placeCase {
    const char* name;
    Size visible;
    bool centred;
};

// Gives the scene position of a node's own origin. The nodes without a size in PLACED have that
// origin at their position, so the result compares directly with the design `pos` plus the shift
// of the screen. It needs a loaded owner whose root is in the scene.
Vec2 world(LayoutOwner& o, const char* name) { return o.node(name).convertToWorldSpace({0, 0}); }

}  // namespace

// Loads the same layout for five screens and works out the expected spots from the visible size W
// x H. Placed nodes must land alike whether or not the design screen is centred; the unplaced one
// is where the two modes differ.
TEST(ScreenPlace, NodesKeepToTheEdgesOfEveryScreen) {
    Stage stage;
    addLayout(stage, "t_placed", PLACED);
    // The design screen is 640 x 1136. 852 x 1136 is wider at the same height (852 / 1136 = 0.75),
    // and 640 x 1387 is taller at the same width (640 / 1387 is about 9 / 19.5), so the cases
    // stretch one axis at a time.
    const placeCase cases[] = {
        {"design", {640, 1136}, false},      {"3:4", {852, 1136}, false},   {"9:19.5", {640, 1387}, false},
        {"3:4 centred", {852, 1136}, true}, {"9:19.5 centred", {640, 1387}, true},
    };
    for (const placeCase& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutOwner owner("t_owner");
        // Size and centring are set before load, so the nodes are built for this screen.
        owner.setScreenSize(c.visible);
        owner.setCentred(c.centred);
        auto root = owner.load("t_placed");
        // Stops here on a bad layout, because the lines below use the root and look nodes up by
        // name.
        ASSERT_FALSE(owner.getError());
        stage.scene->addChild(root);
        const float W = c.visible.width, H = c.visible.height;
        EXPECT_FLOAT_EQ(world(owner, "left").x, 20);
        // Design x 620 is 20 short of the right edge at 640, and that gap is kept: 852 - 20 = 832
        // on the wide screen.
        EXPECT_FLOAT_EQ(world(owner, "right").x, W - 20);
        // The child has no place of its own, so its -10 counts from the parent: 832 - 10 = 822 on
        // the wide screen.
        EXPECT_FLOAT_EQ(world(owner, "right_child").x, W - 30);
        // The design height is 500 + 10 = 510, and the top edge moves by H - 1136. At H = 1387
        // that gives 510 + 251 = 761. The same value is expected when centred, so the child's
        // shift has to bring it to the screen edge whatever its parent did, and must not be added
        // on top of a parent's shift.
        EXPECT_FLOAT_EQ(world(owner, "right_top").y, 510 + H - 1136);
        EXPECT_FLOAT_EQ(world(owner, "top").x, W / 2);
        // Design y 1100 lies 36 below the top at 1136.
        EXPECT_FLOAT_EQ(world(owner, "top").y, H - 36);
        EXPECT_FLOAT_EQ(world(owner, "bottom").y, 30);
        EXPECT_FLOAT_EQ(world(owner, "bar").x, 0);
        // The bar covers the full design width, so stretched it covers the full screen width. The
        // height stays 80 because only x is stretched.
        EXPECT_FLOAT_EQ(owner.node("bar").getContentSize().width, W);
        EXPECT_FLOAT_EQ(owner.node("bar").getContentSize().height, 80);
        // Unplaced nodes move with the design screen: at its spot, or in the middle when centred.
        const Vec2 plain = world(owner, "plain");
        // On 852 x 1136 the design middle, x 320, goes to 426 when centred and stays at 320
        // otherwise.
        EXPECT_FLOAT_EQ(plain.x, c.centred ? W / 2 : 320);
        EXPECT_FLOAT_EQ(plain.y, c.centred ? H / 2 : 568);
        // A keyed position is a design position: the placed node keeps its shift as it moves.
        owner.timelines().play("slide");
        // The timeline lasts 2 frames, so two steps reach the last key. The key moves x from 320
        // to 300, which is 20 left of the placed spot: 426 - 20 = 406 on the wide screen.
        stage.steps(2);
        EXPECT_FLOAT_EQ(world(owner, "top").x, W / 2 - 20);
        // The stage is shared by all the cases, so this layout leaves the scene before the next
        // one is added.
        root->removeFromParent();
    }
}

// The word "top" is a known place, but for y; given for x it has to be refused. The text is
// checked as it is added to the library, with no stage or owner needed.
TEST(ScreenPlace, ABadPlaceNamesTheFileAndField) {
    auto error = LayoutLibrary().addText(
        "t_bad_place", R"({"root": {"type": "node", "children": [{"type": "node", "screen": {"x": "top"}}]}})");
    ASSERT_TRUE(error);
    // The library name gets ".json" added, then comes the path to the field, with children counted
    // from 0.
    EXPECT_NE(error->text().find("t_bad_place.json: root.children[0].screen.x"), std::string::npos) << error->text();
    EXPECT_NE(error->text().find("unknown screen place \"top\""), std::string::npos);
}

// Builds one layout holding a progress bar, an armature, a toggle and a tab group, then checks
// what each made of its fields and how the last two answer taps.
TEST(ScreenTypes, ProgressArmatureToggleAndTabs) {
    Stage stage;
    stage.images->addTexture("bar.png", {200, 20});
    stage.images->addTexture("off.png", {60, 40});
    stage.images->addTexture("on.png", {60, 40});
    std::string error;
    // The figure is added before the layout loads, because the armature node refers to it by the
    // name "t_fig".
    ASSERT_TRUE(stage.director.animations().addText(
        "t_fig",
        R"({"bones": [{"name": "body", "picture": "bar.png"}],
            "movements": [{"name": "stand", "duration": 4, "loop": true,
                           "bones": {"body": [{"frame": 0, "x": 0}, {"frame": 4, "x": 8}]}}]})",
        &error))
        << error;
    addLayout(stage, "t_types", R"({"root": {"type": "node", "size": [640, 1136], "children": [
      {"type": "progress", "name": "bar", "picture": "bar.png", "percent": 40, "pos": [320, 1000]},
      {"type": "progress", "name": "timer", "picture": "bar.png", "mode": "radial", "percent": 100, "reverse": true},
      {"type": "armature", "name": "pet", "armature": "t_fig", "movement": "stand", "pos": [100, 100]},
      {"type": "toggle", "name": "music", "normal": "off.png", "on": "on.png", "state": true, "pos": [100, 800]},
      {"type": "tabgroup", "name": "tabs", "selected": 1, "pos": [0, 400], "children": [
        {"type": "toggle", "name": "tab_a", "normal": "off.png", "on": "on.png", "pos": [100, 0]},
        {"type": "toggle", "name": "tab_b", "normal": "off.png", "on": "on.png", "pos": [200, 0]},
        {"type": "toggle", "name": "tab_c", "normal": "off.png", "on": "on.png", "pos": [300, 0]}
      ]}
    ]}})");
    LayoutOwner owner("t_owner");
    std::vector<bool> music;
    // The handler gets a plain Button, and the cast holds because "music" is declared as a toggle
    // in the layout. The state is read inside the handler, so the list shows whether the flip
    // comes before the call.
    owner.setHandler("music", [&](Button& b) { music.push_back(static_cast<Toggle&>(b).isOn()); });
    // Tabs are buttons too, and a tapped button with no handler is reported in strict mode, so
    // they get empty ones. Choosing the tab is the group's work and does not depend on these.
    for (const char* tab : {"tab_a", "tab_b", "tab_c"}) owner.setHandler(tab, [](Button&) {});
    auto root = owner.load("t_types");
    ASSERT_FALSE(owner.getError()) << owner.getError()->text();
    stage.scene->addChild(root);

    auto& bar = owner.get<ProgressTimer>("bar");
    // No mode is given for this node, so this pins the default; the second one asks for "radial".
    EXPECT_EQ(bar.getType(), ProgressType::Bar);
    EXPECT_FLOAT_EQ(bar.getPercentage(), 40);
    auto& timer = owner.get<ProgressTimer>("timer");
    EXPECT_EQ(timer.getType(), ProgressType::Radial);
    EXPECT_TRUE(timer.isReverseDirection());
    auto& pet = owner.get<anim::Armature>("pet");
    // Naming a movement in the layout is enough to start it; the test makes no play call.
    EXPECT_EQ(pet.getAnimation().getCurrentMovementID(), "stand");
    EXPECT_TRUE(pet.getAnimation().isPlaying());

    auto& toggle = owner.get<Toggle>("music");
    EXPECT_TRUE(toggle.isOn());
    stage.tap({100, 800});
    stage.tap({100, 800});
    // The toggle starts on, so the first tap turns it off and the second on again. A handler
    // called before the flip would give true, false instead.
    EXPECT_EQ(music, (std::vector<bool>{false, true}));

    auto& tabs = owner.get<TabGroup>("tabs");
    std::vector<int> chosen;
    // Set after the load, so `chosen` holds the changes made by the taps below and not the
    // starting choice.
    tabs.setOnSelect([&](TabGroup&, int index) { chosen.push_back(index); });
    EXPECT_EQ(tabs.count(), 3);
    // The index counts from 0, so 1 is tab_b.
    EXPECT_EQ(tabs.selected(), 1);
    EXPECT_TRUE(owner.get<Toggle>("tab_b").isOn());
    // The group stands at (0, 400) and tab_c at (300, 0) inside it, so its centre is at (300, 400)
    // on the screen.
    stage.tap({300, 400});  // c
    stage.tap({300, 400});  // c again: already chosen
    stage.tap({100, 400});  // a
    // Three taps give two reports: a tap on the chosen tab neither reports nor switches it off.
    EXPECT_EQ(chosen, (std::vector<int>{2, 0}));
    EXPECT_TRUE(owner.get<Toggle>("tab_a").isOn());
    EXPECT_FALSE(owner.get<Toggle>("tab_b").isOn());
    EXPECT_FALSE(owner.get<Toggle>("tab_c").isOn());
    root->removeFromParent();
    // Done after the layout has left the scene, so no armature on show still uses the figure.
    stage.director.animations().remove("t_fig");
}

// `selected` counts from 0 and there is one toggle, so index 2 points past the end. The reader
// finds this from the text alone; the pictures named here are not registered.
TEST(ScreenTypes, ATabGroupNeedsToggles) {
    auto error = LayoutLibrary().addText("t_tabs_bad", R"({"root": {"type": "tabgroup", "selected": 2,
      "children": [{"type": "toggle", "normal": "a.png", "on": "b.png"}]}})");
    ASSERT_TRUE(error);
    EXPECT_NE(error->text().find("selected 2 is not one of the 1 toggles"), std::string::npos) << error->text();
}

// Collects the reports of strict mode and checks their exact texts and order. The same missing
// handler can be found in two ways, by asking checkBound or by tapping the button, and the two
// messages start differently.
TEST(StrictLayouts, MissingNodesUnboundButtonsAndUnknownTimelinesAreReported) {
    Stage stage;
    stage.images->addTexture("b.png", {100, 50});
    addLayout(stage, "t_strict", R"({"timelines": [{"name": "in", "duration": 2}],
      "root": {"type": "node", "size": [640, 1136], "children": [
        {"type": "button", "name": "but_ok", "normal": "b.png", "pos": [320, 568]},
        {"type": "button", "name": "but_no", "normal": "b.png", "pos": [320, 200]}]}})");
    std::vector<std::string> problems;
    // The handler keeps a reference to `problems`, so it has to be cleared before that vector goes
    // out of scope.
    setStrictHandler([&](const std::string& p) { problems.push_back(p); });
    LayoutOwner owner("t_owner");
    owner.setHandler("but_ok", [](Button&) {});
    auto root = owner.load("t_strict");
    stage.scene->addChild(root);
    // Loading alone does not complain about but_no: handlers may still be set after the load.
    EXPECT_TRUE(problems.empty());
    // Reports each unbound button and returns how many there were.
    EXPECT_EQ(owner.checkBound(), 1);
    // A missing name is reported and the call still returns, so the test can go on to the next
    // problem.
    owner.node("no_such_node");
    owner.timelines().play("no_such_timeline");
    // This is the spot of but_no, and the tap gives the fourth report.
    stage.tap({320, 200});
    setStrictHandler(nullptr);
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "layout owner t_owner: button handler \"but_no\" is not set",
                            "layout owner t_owner: no node \"no_such_node\"",
                            "layout t_strict.json: no timeline \"no_such_timeline\"",
                            "layout t_strict.json (t_owner): button handler \"but_no\" is not set",
                        }));
    // Once bound, nothing is left to report.
    owner.setHandler("but_no", [](Button&) {});
    EXPECT_EQ(owner.checkBound(), 0);
    root->removeFromParent();
}

TEST(StrictLayouts, ALenientScopeOnlyLogs) {
    std::vector<std::string> problems;
    setStrictHandler([&](const std::string& p) { problems.push_back(p); });
    {
        // Strict mode is off while this object lives. The inner block ends it before the checks
        // below, so they see strict mode restored.
        LenientScope lenient;
        EXPECT_FALSE(isStrict());
        LayoutOwner owner("t_owner");
        owner.node("missing");
    }
    EXPECT_TRUE(isStrict());
    setStrictHandler(nullptr);
    // The handler was set the whole time, so an empty list shows that the missing node did not go
    // to it.
    EXPECT_TRUE(problems.empty());
}
