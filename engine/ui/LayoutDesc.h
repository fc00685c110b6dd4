#pragma once
#include "engine/ui/JsonReader.h"
#include "engine/ui/Keyframes.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::ui {

/// The node types a layout file can hold (the "type" field).
enum class NodeKind {
    Node, Sprite, NineSlice, Label, Button, ColorLayer, ListView, PageView, TextInput, ScrollView, SubLayout
};

/// The file's spelling of a kind ("node", "sprite", ...).
std::string_view kindName(NodeKind kind);

enum class ScrollDirection { Vertical, Horizontal, Both };
enum class TextAlign { Left, Center, Right };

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
