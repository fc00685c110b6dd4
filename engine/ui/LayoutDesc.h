#pragma once
#include "engine/data/JsonReader.h"
#include "engine/data/Keyframes.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::ui {

/// The node types a layout file can hold (the "type" field).
enum class NodeKind {
    Node, Sprite, NineSlice, Label, Button, ColorLayer, ListView, PageView, TextInput, ScrollView, SubLayout,
    Progress, Armature, Toggle, TabGroup
};

/// The file's spelling of a kind ("node", "sprite", ...).
std::string_view kindName(NodeKind kind);

enum class ScrollDirection { Vertical, Horizontal, Both };
enum class TextAlign { Left, Center, Right };

/// Where a node stands on one axis when the visible screen is wider or taller than the design
/// screen: with the design screen (None: it moves with its parent), at the low edge (left or
/// bottom), the centre or the high edge (right or top), or stretched over the whole length.
enum class ScreenPlace { None, Low, Center, High, Stretch };

/// One node of a layout file, as read; the loader turns it into engine nodes.
/// Optional fields stay unset when the file leaves them out, so the engine's defaults apply.
struct NodeDesc {
    NodeKind kind = NodeKind::Node;
    std::string place;  ///< JSON path of this node, for messages at build time
    std::string name;
    int tag = -1;
    double x = 0, y = 0;
    std::optional<std::pair<double, double>> anchor;
    std::optional<std::pair<double, double>> size;
    double scaleX = 1, scaleY = 1;
    double rotation = 0;  ///< degrees, clockwise
    int z = 0;
    bool visible = true;
    int opacity = 255;
    std::optional<std::array<int, 3>> color;
    ScreenPlace screenX = ScreenPlace::None, screenY = ScreenPlace::None;

    std::string picture;  ///< sprite, nine-slice, text-input background; "#name" is a sprite frame
    bool flipX = false, flipY = false;
    std::optional<std::array<double, 4>> insets;  ///< nine-slice left, top, right, bottom

    std::string text;
    std::string font;    ///< system font name
    double fontSize = 24;
    std::string bmfont;  ///< bitmap font file; set instead of font
    TextAlign align = TextAlign::Center;
    std::optional<std::pair<double, double>> dimensions;

    std::string normal, pressed, disabled;  ///< button pictures
    std::string handler;                   ///< button handler name; the button's name when absent
    bool enabled = true;
    bool swallow = true;

    ScrollDirection direction = ScrollDirection::Vertical;
    std::optional<std::pair<double, double>> inner;  ///< scroll view content size
    bool bounce = true;

    std::string placeholder;
    int maxLength = 0;  ///< 0: no limit

    std::string layout;  ///< sub-layout name

    bool radial = false;  ///< progress: a radial sweep instead of a bar
    double percent = 0;   ///< progress: 0..100
    std::optional<std::pair<double, double>> midpoint, rate;  ///< progress bar start and direction
    bool reverse = false;  ///< radial progress: counter-clockwise

    std::string armature;  ///< armature: the registered animation name
    std::string movement;  ///< armature: the movement played at once; empty for none

    std::string on;  ///< toggle: the "on" picture (`normal` is the "off" one)
    bool state = false;  ///< toggle: on at first
    int selected = 0;    ///< tab group: the index of the toggle selected at first

    std::vector<NodeDesc> children;           ///< in file order
    std::map<std::string, std::vector<Track>> keys;  ///< timeline name -> this node's tracks
};

/// A named timeline: its length in frames (60 per second) and whether it repeats.
struct TimelineDesc {
    std::string name;
    int duration = 0;
    bool loop = false;
};

/// A whole layout file.
struct LayoutDesc {
    std::string file;
    NodeDesc root;
    std::vector<TimelineDesc> timelines;
    std::string autoplay;  ///< timeline played when the layout is loaded; empty for none
};

/// A parse result: the description, or the error naming the file and the place.
struct LayoutParse {
    std::optional<LayoutDesc> layout;
    std::optional<FormatError> error;
    explicit operator bool() const { return layout.has_value(); }
};

/// Reads layout JSON text. `file` names the file in error messages.
LayoutParse parseLayout(std::string_view text, std::string file);

}  // namespace eng::ui
