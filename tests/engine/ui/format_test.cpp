// Reading layout and animation files: what a good file gives, and the error a bad one gives.
#include <gtest/gtest.h>

#include "engine/anim/AnimationDesc.h"
#include "engine/ui/LayoutDesc.h"

using namespace eng;

namespace {

// Leaves out two things on purpose of the checks below: "loop" has no duration and but_ok has no
// handler, so both must be filled in by the reader. The "scale" keys come as one number and as a
// pair, the two forms the reader takes.
const char* GOOD_LAYOUT = R"({
  "timelines": [{"name": "in", "duration": 30}, {"name": "loop", "loop": true}],
  "autoplay": "loop",
  "root": {"type": "node", "name": "root", "size": [640, 1136], "children": [
    {"type": "sprite", "name": "bg", "picture": "#bg.png", "pos": [320, 568], "z": -1},
    {"type": "label", "name": "title", "text": "Hi", "bmfont": "font_goal.fnt", "align": "left"},
    {"type": "button", "name": "but_ok", "normal": "ok.png", "pressed": "ok_on.png", "tag": 3,
     "keys": {"in": [{"frame": 0, "scale": 0}, {"frame": 30, "scale": [1, 2], "ease": "sineOut"}],
              "loop": [{"frame": 0, "opacity": 255}, {"frame": 40, "opacity": 0, "visible": false}]}}
  ]}
})";

}  // namespace

TEST(LayoutFormat, ReadsTreeInFileOrderWithTimelines) {
    // The second argument is only the name to put in error messages; the text itself is passed in
    // and no file is needed.
    auto parsed = ui::parseLayout(GOOD_LAYOUT, "ui_test.json");
    // This has to stop the test on failure, since parsed.layout is dereferenced on the next line.
    ASSERT_TRUE(parsed) << parsed.error->text();
    const ui::LayoutDesc& l = *parsed.layout;
    // The child count is asserted before the children are indexed, so a short list ends the test
    // instead of reading past its end.
    ASSERT_EQ(l.root.children.size(), 3u);
    EXPECT_EQ(l.root.children[0].name, "bg");
    EXPECT_EQ(l.root.children[0].z, -1);
    EXPECT_EQ(l.root.children[1].bmfont, "font_goal.fnt");
    EXPECT_EQ(l.root.children[1].align, ui::TextAlign::Left);
    const ui::NodeDesc& button = l.root.children[2];
    EXPECT_EQ(button.kind, ui::NodeKind::Button);
    EXPECT_EQ(button.handler, "but_ok");  // the name stands in for a missing handler
    EXPECT_EQ(button.tag, 3);
    ASSERT_EQ(l.timelines.size(), 2u);
    EXPECT_EQ(l.timelines[0].duration, 30);
    EXPECT_EQ(l.timelines[1].duration, 40);  // undeclared: the last key
    EXPECT_TRUE(l.timelines[1].loop);
    EXPECT_EQ(l.autoplay, "loop");
    ASSERT_EQ(button.keys.at("in").size(), 2u);  // scaleX and scaleY tracks
    EXPECT_EQ(button.keys.at("loop").size(), 2u);  // opacity and visible tracks
}

TEST(LayoutFormat, MalformedFilesNameFileAndPlace) {
    struct Case {
        const char* what;
        const char* text;
        const char* expected;  // the whole error text
    };
    // Lines and columns count from 1, while children and keys count from 0. In the syntax case the
    // column is that of the brace after the stray comma: two spaces, then "root": { up to column
    // 11, "type": up to 18, "node" from 20 to 25, the comma at 26 and the brace at 27. In "frames
    // fall" the second key repeats frame 5 and is refused, so frames must rise strictly; equal
    // ones are not allowed.
    const Case cases[] = {
        {"syntax", "{\n  \"root\": {\"type\": \"node\",}\n}",
         "ui_bad.json: line 2, column 27: not valid JSON"},
        {"no root", R"({"timelines": []})", "ui_bad.json: missing \"root\""},
        {"unknown type", R"({"root": {"type": "node", "children": [{"type": "spirte"}]}})",
         "ui_bad.json: root.children[0].type: unknown node type \"spirte\""},
        {"wrong pos", R"({"root": {"type": "node", "children": [{"type": "node"}, {"type": "node", "pos": [1]}]}})",
         "ui_bad.json: root.children[1].pos: expected [a, b] of two numbers, got [1]"},
        {"typo field", R"({"root": {"type": "sprite", "picture": "a.png", "visibel": false}})",
         "ui_bad.json: root: unknown field \"visibel\""},
        {"sprite without picture", R"({"root": {"type": "sprite"}})", "ui_bad.json: root: missing \"picture\""},
        {"opacity range", R"({"root": {"type": "node", "opacity": 300}})",
         "ui_bad.json: root.opacity: opacity runs from 0 to 255"},
        {"undeclared timeline", R"({"root": {"type": "node", "keys": {"out": []}}})",
         "ui_bad.json: root.keys.out: timeline \"out\" is not declared in \"timelines\""},
        {"frames fall", R"({"timelines": [{"name": "in"}],
           "root": {"type": "node", "keys": {"in": [{"frame": 5, "x": 1}, {"frame": 5, "x": 2}]}}})",
         "ui_bad.json: root.keys.in[1].frame: frames must rise: 5 follows 5"},
        {"key past end", R"({"timelines": [{"name": "in", "duration": 10}],
           "root": {"type": "node", "keys": {"in": [{"frame": 11, "x": 1}]}}})",
         "ui_bad.json: root.keys.in[0].frame: frame 11 lies after the end (frame 10)"},
        {"two fonts", R"({"root": {"type": "label", "font": "Helvetica", "bmfont": "a.fnt"}})",
         "ui_bad.json: root: a label takes \"font\" or \"bmfont\", not both"},
        {"list without size", R"({"root": {"type": "listview"}})", "ui_bad.json: root: a listview needs a size"},
        {"bad ease", R"({"timelines": [{"name": "in"}],
           "root": {"type": "node", "keys": {"in": [{"frame": 0, "x": 1, "ease": "bouncy"}]}}})",
         "ui_bad.json: root.keys.in[0].ease: unknown ease \"bouncy\""},
        {"not an object", "[1, 2]", "ui_bad.json: a layout file holds one object"},
        {"number beyond double", R"({"root": {"type": "node", "opacity": 1e999}})",
         "ui_bad.json: not valid JSON (number overflow parsing '1e999')"},
        {"negative beyond double", R"({"root": {"type": "node", "pos": [-1e999, 0]}})",
         "ui_bad.json: not valid JSON (number overflow parsing '-1e999')"},
    };
    // A tree nested past the limit is refused, not read until the stack runs out.
    std::string deep = R"({"root": )";
    // Each round opens a node and its children array. With the innermost node added below, that
    // makes 71 levels, past the limit of 64.
    for (int i = 0; i < 70; ++i) deep += R"({"type": "node", "children": [)";
    deep += R"({"type": "node"})";
    // Every "]}" closes one children array and its node, so the text stays valid JSON and can be
    // refused only for its depth.
    for (int i = 0; i < 70; ++i) deep += "]}";
    deep += "}";
    auto deepParsed = ui::parseLayout(deep, "ui_deep.json");
    ASSERT_FALSE(deepParsed);
    // Only the wording is looked for, anywhere in the text, so the long path to the place where
    // the limit is met need not be spelled out.
    EXPECT_NE(deepParsed.error->text().find("nodes nest deeper than 64"), std::string::npos) << deepParsed.error->text();

    for (const Case& c : cases) {
        auto parsed = ui::parseLayout(c.text, "ui_bad.json");
        ASSERT_FALSE(parsed) << c.what;
        ASSERT_TRUE(parsed.error) << c.what;
        // Searching backwards from position 0 can match only at the very start, so this compares a
        // prefix: text that follows the expected part does not fail a case.
        EXPECT_EQ(parsed.error->text().rfind(c.expected, 0), 0u)
            << c.what << ": got \"" << parsed.error->text() << "\"";
    }
}

TEST(Keyframes, SamplesEaseHoldAndStep) {
    // A key holds its frame, number, picture and ease; a number track leaves the picture unused.
    ui::Track numbers{ui::KeyProp::X, {{0, 0, "", ui::Ease::Linear}, {10, 100, "", ui::Ease::SineIn}, {20, 0, "", {}}}};
    struct Case {
        double frame, expected;
    };
    // The ease of a key shapes the stretch that begins at it. Frame 5 is halfway along the linear
    // stretch from 0 to 100, giving 50. Frame 15 is halfway from 100 to 0 under SineIn, which has
    // covered 1 - cos(pi / 4), about 0.293, of the way, giving about 70.7 where a linear stretch
    // would give 50.
    const Case cases[] = {{-5, 0}, {0, 0}, {5, 50}, {10, 100}, {15, 100 - 100 * (1 - std::cos(0.25 * 3.14159265358979))},
                          {20, 0}, {99, 0}};
    // Frames outside the keys are legal: -5 takes the value of the first key and 99 that of the
    // last. The tolerance allows for rounding in the cosine.
    for (const Case& c : cases) EXPECT_NEAR(ui::sampleNumber(numbers, c.frame), c.expected, 1e-6) << c.frame;

    // Pictures cannot be blended, so each one holds until the next key. The first key is at 4, yet
    // frame 0 already shows its picture.
    ui::Track pictures{ui::KeyProp::Picture, {{4, 0, "a.png", {}}, {8, 0, "b.png", {}}}};
    EXPECT_EQ(ui::sampleStep(pictures, 0).picture, "a.png");
    // One frame before the key at 8 the old picture is still shown; the change falls exactly on
    // the key.
    EXPECT_EQ(ui::sampleStep(pictures, 7).picture, "a.png");
    EXPECT_EQ(ui::sampleStep(pictures, 8).picture, "b.png");
    EXPECT_EQ(ui::sampleStep(pictures, 50).picture, "b.png");
}

TEST(AnimationFormat, ReadsBonesAndMovements) {
    // The two movements get their durations in different ways: "stand" declares none and takes its
    // last key, 30, while "hit" has no keys and depends on the 20 it declares.
    const char* text = R"({
      "bones": [{"name": "body", "picture": "aries_body.png"},
                {"name": "head", "parent": "body", "pos": [0, 40], "z": 1}],
      "movements": [
        {"name": "stand", "loop": true, "bones": {"head": [{"frame": 0, "rotation": 0}, {"frame": 30, "rotation": 10}]}},
        {"name": "hit", "duration": 20}
      ]})";
    auto parsed = anim::parseAnimation(text, "Aries", "Aries.json");
    ASSERT_TRUE(parsed) << parsed.error->text();
    const anim::AnimationDesc& a = *parsed.animation;
    // The text names no sheet, so it is made from the animation's name with "0" added: "Aries"
    // gives "Aries0".
    EXPECT_EQ(a.sheet, "Aries0");
    EXPECT_EQ(a.bones[1].parent, "body");
    EXPECT_EQ(a.movement("stand")->duration, 30);
    EXPECT_TRUE(a.movement("stand")->loop);
    EXPECT_EQ(a.movement("hit")->duration, 20);
    // An unknown movement is answered with null rather than an error, so callers have to check
    // before they use it.
    EXPECT_EQ(a.movement("nope"), nullptr);
}

TEST(AnimationFormat, MalformedFilesNameFileAndPlace) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // The parent case is about order, not about a missing bone: "b" exists but is listed after
    // "a", and a parent must come before its children.
    const Case cases[] = {
        {R"({"bones": []})", "fx.json: missing \"movements\""},
        {R"({"movements": []})", "fx.json: movements: an animation needs at least one movement"},
        {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}], "movements": [{"name": "m"}]})",
         "fx.json: bones[0].parent: parent bone \"b\" must be listed before \"a\""},
        {R"({"movements": [{"name": "m", "bones": {"ghost": []}}]})",
         "fx.json: movements[0].bones.ghost: no bone \"ghost\""},
        {R"({"movements": [{"name": "m"}, {"name": "m"}]})", "fx.json: movements[1].name: movement \"m\" twice"},
        {R"({"movements": [{"name": "m", "duration": 0}]})",
         "fx.json: movements[0].duration: a duration is a whole number of frames above 0"},
        {R"({"movements": [{"name": "m", "duration": 1.5}]})",
         "fx.json: movements[0].duration: expected a whole number, got 1.5"},
        {R"({"movements": [{"name": "m", "duration": 1e999}]})", "fx.json: not valid JSON (number overflow"},
    };
    for (const Case& c : cases) {
        auto parsed = anim::parseAnimation(c.text, "fx", "fx.json");
        ASSERT_FALSE(parsed) << c.text;
        // A prefix comparison, as for layouts. The overflow case relies on it, since its expected
        // text stops in the middle of the message.
        EXPECT_EQ(parsed.error->text().rfind(c.expected, 0), 0u) << "got \"" << parsed.error->text() << "\"";
    }
}
