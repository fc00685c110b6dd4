/*
 * Turns layout JSON into a tree of NodeDesc plus its timelines. parseLayout reads the timelines
 * first, because Reader::node looks up key lists by timeline name and may lengthen an undeclared
 * duration; such durations are settled after the tree is read. The kinds() table gives the type
 * names and allowed fields, while the switch in Reader::node reads those fields, so a new field
 * has to be added to both. Bad values leave through JsonIn::fail, and parseLayout turns the
 * FormatFailure it catches into an error result.
 */
#include "engine/ui/LayoutDesc.h"

#include <fmt/format.h>

#include <climits>

namespace eng::ui {

namespace {

// One row per node type: its name in files and the keys it accepts. The views point at string
// literals, so they stay valid for the whole run.
struct KindInfo {
    NodeKind kind;
    std::string_view name;
    std::vector<std::string_view> fields;  // beyond the common ones
};

const std::vector<KindInfo>& kinds() {
    // A local static is built on first use and then lives on, which lets kindOf return a reference
    // into it.
    static const std::vector<KindInfo> table = {
        {NodeKind::Node, "node", {}},
        {NodeKind::Sprite, "sprite", {"picture", "flipX", "flipY"}},
        {NodeKind::NineSlice, "nineslice", {"picture", "insets"}},
        {NodeKind::Label, "label", {"text", "font", "fontSize", "bmfont", "align", "dimensions"}},
        {NodeKind::Button, "button", {"normal", "pressed", "disabled", "handler", "enabled", "swallow"}},
        {NodeKind::ColorLayer, "colorlayer", {}},
        {NodeKind::ListView, "listview", {"bounce"}},
        {NodeKind::PageView, "pageview", {}},
        {NodeKind::TextInput,
         "textinput",
         {"picture", "text", "placeholder", "font", "fontSize", "maxLength"}},
        {NodeKind::ScrollView, "scrollview", {"direction", "inner", "bounce"}},
        {NodeKind::SubLayout, "layout", {"layout"}},
        {NodeKind::Progress, "progress", {"picture", "mode", "percent", "midpoint", "rate", "reverse"}},
        {NodeKind::Armature, "armature", {"armature", "movement"}},
        {NodeKind::Toggle, "toggle", {"normal", "on", "state", "handler", "enabled", "swallow"}},
        {NodeKind::TabGroup, "tabgroup", {"selected"}},
    };
    return table;
}

const std::vector<std::string_view> COMMON_FIELDS = {
    "type", "name", "tag", "pos", "anchor", "size", "scale", "scaleX", "scaleY", "rotation",
    "z", "visible", "opacity", "color", "children", "keys", "screen"};

// Shared by both axes; low and high are the axis's own words, so "left" is accepted for x and
// refused for y. The last line relies on fail not returning, as no value follows it.
ScreenPlace screenPlace(const JsonIn& in, std::string_view low, std::string_view high) {
    std::string v = in.string();
    if (v == low) return ScreenPlace::Low;
    if (v == "center") return ScreenPlace::Center;
    if (v == high) return ScreenPlace::High;
    if (v == "stretch") return ScreenPlace::Stretch;
    in.fail(fmt::format("unknown screen place \"{}\" ({}, center, {}, stretch)", v, low, high));
}

// Matches the type by exact name. On a miss the error lists the names in table order, so a new row
// shows up in the message by itself.
const KindInfo& kindOf(const JsonIn& typeIn) {
    std::string type = typeIn.string();
    for (const KindInfo& k : kinds())
        if (k.name == type) return k;
    std::string known;
    for (const KindInfo& k : kinds()) known += (known.empty() ? "" : ", ") + std::string(k.name);
    typeIn.fail(fmt::format("unknown node type \"{}\" (known: {})", type, known));
}

std::string picture(const JsonIn& in) {
    std::string name = in.string();
    // A lone "#" is refused like an empty name, because the mark introduces a frame name and none
    // follows.
    if (name.empty() || name == "#") in.fail("a picture needs a name");
    return name;
}

std::pair<double, double> positiveSize(const JsonIn& in) {
    auto s = in.pair();
    // Zero is accepted; only a negative part fails, so 0 by 40 is a valid size.
    if (s.first < 0 || s.second < 0) in.fail("a size cannot be negative");
    return s;
}

// Deeper trees are refused rather than read recursively without end: files may arrive with a
// content update.
constexpr int MAX_DEPTH = 64;

// Reads the node tree recursively. The map points at the caller's TimelineDesc objects, which
// reading may change, so their container must not grow or move while the Reader is in use.
struct Reader {
    std::map<std::string, TimelineDesc*> timelines;

    NodeDesc node(const JsonIn& in, int depth = 0) {
        // The root is depth 0, so 65 levels are accepted and a node at depth 65 fails before its
        // fields are read.
        if (depth > MAX_DEPTH) in.fail(fmt::format("nodes nest deeper than {}", MAX_DEPTH));
        NodeDesc d;
        d.place = in.path();
        const KindInfo& info = kindOf(in.at("type"));
        d.kind = info.kind;
        std::vector<std::string_view> allowed = COMMON_FIELDS;
        allowed.insert(allowed.end(), info.fields.begin(), info.fields.end());
        // Checked before the other fields are read, so a misspelt key or one of another kind, such
        // as "flipX" on a label, is an error instead of being ignored.
        in.onlyKeys(allowed);

        d.name = in.stringOr("name", "");
        d.tag = in.integerOr("tag", -1);
        if (auto p = in.find("pos")) std::tie(d.x, d.y) = p->pair();
        if (auto a = in.find("anchor")) d.anchor = a->pair();
        if (auto s = in.find("size")) d.size = positiveSize(*s);
        if (auto s = in.find("scale")) {
            if (s->isArray()) {
                std::tie(d.scaleX, d.scaleY) = s->pair();
            } else {
                d.scaleX = d.scaleY = s->number();
            }
        }
        // The single-axis keys come after "scale" and override it: a "scale" of 2 with a "scaleY"
        // of 3 gives 2 and 3. When absent, the value just read is the default.
        d.scaleX = in.numberOr("scaleX", d.scaleX);
        d.scaleY = in.numberOr("scaleY", d.scaleY);
        d.rotation = in.numberOr("rotation", 0);
        d.z = in.integerOr("z", 0);
        d.visible = in.booleanOr("visible", true);
        if (auto o = in.find("opacity")) {
            d.opacity = o->integer();
            if (d.opacity < 0 || d.opacity > 255) o->fail("opacity runs from 0 to 255");
        }
        if (auto c = in.find("color")) {
            auto parts = c->elements();
            // Alpha has its own key, "opacity", so a fourth part is refused.
            if (parts.size() != 3) c->fail("expected [r, g, b]");
            std::array<int, 3> rgb{};
            for (int i = 0; i < 3; ++i) {
                rgb[i] = parts[i].integer();
                if (rgb[i] < 0 || rgb[i] > 255) parts[i].fail("a colour part runs from 0 to 255");
            }
            d.color = rgb;
        }
        if (auto sc = in.find("screen")) {
            if (!sc->isObject()) sc->fail("expected {\"x\": ..., \"y\": ...}");
            sc->onlyKeys({"x", "y"});
            // Either axis may be left out and then keeps the NodeDesc default.
            if (auto x = sc->find("x")) d.screenX = screenPlace(*x, "left", "right");
            if (auto y = sc->find("y")) d.screenY = screenPlace(*y, "bottom", "top");
        }

        switch (d.kind) {
            case NodeKind::Sprite:
                d.picture = picture(in.at("picture"));
                d.flipX = in.booleanOr("flipX", false);
                d.flipY = in.booleanOr("flipY", false);
                break;
            case NodeKind::NineSlice:
                d.picture = picture(in.at("picture"));
                // "size" is optional among the common keys, so the kinds that cannot do without it
                // check for it themselves.
                if (!d.size) in.fail("a nine-slice needs a size");
                if (auto ins = in.find("insets")) {
                    auto parts = ins->elements();
                    if (parts.size() != 4) ins->fail("expected [left, top, right, bottom]");
                    std::array<double, 4> v{};
                    for (int i = 0; i < 4; ++i) v[i] = parts[i].number();
                    d.insets = v;
                }
                break;
            case NodeKind::Label: {
                d.text = in.stringOr("text", "");
                d.font = in.stringOr("font", "");
                d.bmfont = in.stringOr("bmfont", "");
                if (!d.font.empty() && !d.bmfont.empty()) in.fail("a label takes \"font\" or \"bmfont\", not both");
                d.fontSize = in.numberOr("fontSize", 24);
                // The default of 24 passes this check, so a failure means "fontSize" is present
                // and at() can point to it. The same holds for maxLength, percent and selected
                // below.
                if (d.fontSize <= 0) in.at("fontSize").fail("a font size must be above 0");
                if (auto a = in.find("align")) {
                    std::string v = a->string();
                    if (v == "left") d.align = TextAlign::Left;
                    else if (v == "center") d.align = TextAlign::Center;
                    else if (v == "right") d.align = TextAlign::Right;
                    else a->fail(fmt::format("unknown alignment \"{}\" (left, center, right)", v));
                }
                if (auto dim = in.find("dimensions")) d.dimensions = positiveSize(*dim);
                break;
            }
            case NodeKind::Button:
                d.normal = picture(in.at("normal"));
                if (auto p = in.find("pressed")) d.pressed = picture(*p);
                if (auto p = in.find("disabled")) d.disabled = picture(*p);
                // Without a "handler" the node's own name is used, so d.name has to be read first;
                // a button with neither gets an empty handler.
                d.handler = in.stringOr("handler", d.name);
                d.enabled = in.booleanOr("enabled", true);
                d.swallow = in.booleanOr("swallow", true);
                break;
            case NodeKind::ColorLayer:
                if (!d.size) in.fail("a colour layer needs a size");
                break;
            case NodeKind::ListView:
            case NodeKind::PageView:
                // kindName supplies the word used in files, so the shared message reads "a
                // listview needs a size" or "a pageview needs a size".
                if (!d.size) in.fail(fmt::format("a {} needs a size", kindName(d.kind)));
                d.bounce = in.booleanOr("bounce", true);
                break;
            case NodeKind::ScrollView:
                if (!d.size) in.fail("a scroll view needs a size");
                if (auto dir = in.find("direction")) {
                    std::string v = dir->string();
                    if (v == "vertical") d.direction = ScrollDirection::Vertical;
                    else if (v == "horizontal") d.direction = ScrollDirection::Horizontal;
                    else if (v == "both") d.direction = ScrollDirection::Both;
                    else dir->fail(fmt::format("unknown direction \"{}\" (vertical, horizontal, both)", v));
                }
                if (auto i = in.find("inner")) d.inner = positiveSize(*i);
                d.bounce = in.booleanOr("bounce", true);
                break;
            case NodeKind::TextInput:
                if (!d.size) in.fail("a text input needs a size");
                if (auto p = in.find("picture")) d.picture = picture(*p);
                d.text = in.stringOr("text", "");
                d.placeholder = in.stringOr("placeholder", "");
                d.font = in.stringOr("font", "");
                d.fontSize = in.numberOr("fontSize", 24);
                d.maxLength = in.integerOr("maxLength", 0);
                if (d.maxLength < 0) in.at("maxLength").fail("a length cannot be negative");
                break;
            case NodeKind::SubLayout:
                d.layout = in.at("layout").string();
                if (d.layout.empty()) in.at("layout").fail("a sub-layout needs a name");
                break;
            case NodeKind::Progress: {
                d.picture = picture(in.at("picture"));
                if (auto m = in.find("mode")) {
                    std::string v = m->string();
                    // "bar" is accepted but assigns nothing, leaving d.radial at its default.
                    if (v == "radial") d.radial = true;
                    else if (v != "bar") m->fail(fmt::format("unknown progress mode \"{}\" (bar, radial)", v));
                }
                d.percent = in.numberOr("percent", 0);
                if (d.percent < 0 || d.percent > 100) in.at("percent").fail("a percentage runs from 0 to 100");
                if (auto m = in.find("midpoint")) d.midpoint = m->pair();
                if (auto r = in.find("rate")) d.rate = r->pair();
                d.reverse = in.booleanOr("reverse", false);
                break;
            }
            case NodeKind::Armature:
                d.armature = in.at("armature").string();
                if (d.armature.empty()) in.at("armature").fail("an armature needs an animation name");
                d.movement = in.stringOr("movement", "");
                break;
            case NodeKind::Toggle:
                d.normal = picture(in.at("normal"));
                d.on = picture(in.at("on"));
                d.state = in.booleanOr("state", false);
                d.handler = in.stringOr("handler", d.name);
                d.enabled = in.booleanOr("enabled", true);
                d.swallow = in.booleanOr("swallow", true);
                break;
            case NodeKind::TabGroup:
                d.selected = in.integerOr("selected", 0);
                break;
            case NodeKind::Node: break;
        }

        if (auto keys = in.find("keys")) {
            if (!keys->isObject()) keys->fail("expected an object of timeline name -> key list");
            for (auto it = keys->raw().begin(); it != keys->raw().end(); ++it) {
                // The path is extended by hand so that errors inside the list name the timeline,
                // ending in ".open" for one called "open".
                JsonIn list(it.value(), keys->path() + "." + it.key());
                auto found = timelines.find(it.key());
                if (found == timelines.end())
                    list.fail(fmt::format("timeline \"{}\" is not declared in \"timelines\"", it.key()));
                TimelineDesc& t = *found->second;
                // A declared duration is passed on as the limit for key frames; an undeclared one
                // is 0 or negative here and gets no practical limit.
                int last = t.duration > 0 ? t.duration : INT_MAX;
                auto tracks = readKeyList(list, last);
                // Keeps the largest last frame, negated, across the nodes that use the timeline:
                // lists ending at 30, 45 and 20 take it through -30, -45 and -45. Staying at or
                // below 0 is what marks it as undeclared for the next node.
                if (t.duration <= 0) t.duration = -std::max(-t.duration, lastKeyFrame(tracks));
                d.keys[it.key()] = std::move(tracks);
            }
        }
        if (auto children = in.find("children")) {
            // The key itself is refused, even with an empty list.
            if (d.kind == NodeKind::SubLayout) children->fail("a sub-layout takes its children from its own file");
            for (const JsonIn& c : children->elements()) d.children.push_back(node(c, depth + 1));
        }
        // Has to run after the children are read, as it counts them. Only direct children of kind
        // Toggle count, and selected indexes those alone: with a label and three toggles, 0 to 2
        // are valid.
        if (d.kind == NodeKind::TabGroup) {
            int toggles = 0;
            for (const NodeDesc& c : d.children) toggles += c.kind == NodeKind::Toggle;
            if (toggles == 0) in.fail("a tab group needs toggles among its children");
            if (d.selected < 0 || d.selected >= toggles)
                in.at("selected").fail(fmt::format("selected {} is not one of the {} toggles", d.selected, toggles));
        }
        return d;
    }
};

}  // namespace

std::string_view kindName(NodeKind kind) {
    for (const KindInfo& k : kinds())
        if (k.kind == kind) return k.name;
    // Reached only for a kind without a row in the table.
    return "?";
}

// The layout is moved into the result as the last step of the try block, so a failure halfway
// leaves an error and no partial layout.
LayoutParse parseLayout(std::string_view text, std::string file) {
    LayoutParse result;
    try {
        nlohmann::json doc = parseJsonText(text);
        JsonIn top(doc, "");
        if (!top.isObject()) top.fail("a layout file holds one object");
        top.onlyKeys({"root", "timelines", "autoplay"});
        LayoutDesc layout;
        // Copied rather than moved, since the catch block still needs the name.
        layout.file = file;
        Reader reader;
        // Declared durations are positive; an undeclared one is kept as minus the last key seen
        // while reading, and made positive afterwards.
        if (auto list = top.find("timelines")) {
            for (const JsonIn& t : list->elements()) {
                t.onlyKeys({"name", "duration", "loop"});
                TimelineDesc desc;
                desc.name = t.at("name").string();
                if (desc.name.empty()) t.at("name").fail("a timeline needs a name");
                // Names have to be unique because the map built below is keyed by name and would
                // keep just one of two.
                for (const TimelineDesc& other : layout.timelines)
                    if (other.name == desc.name) t.at("name").fail(fmt::format("timeline \"{}\" twice", desc.name));
                if (auto d = t.find("duration")) {
                    desc.duration = d->integer();
                    if (desc.duration <= 0) d->fail("a duration is a whole number of frames above 0");
                }
                desc.loop = t.booleanOr("loop", false);
                layout.timelines.push_back(desc);
            }
        }
        // Pointers are taken only once the list is complete; a later push_back could reallocate
        // the vector and leave them dangling.
        for (TimelineDesc& t : layout.timelines) reader.timelines[t.name] = &t;
        JsonIn root = top.at("root");
        layout.root = reader.node(root);
        for (TimelineDesc& t : layout.timelines) {
            // Turns the marker into a real length: -45 becomes 45, and a duration still at 0
            // because no key raised it becomes 1 frame, so durations end up above 0.
            if (t.duration < 0) t.duration = -t.duration;
            if (t.duration == 0) t.duration = 1;
        }
        if (auto a = top.find("autoplay")) {
            layout.autoplay = a->string();
            if (!reader.timelines.count(layout.autoplay))
                a->fail(fmt::format("timeline \"{}\" is not declared", layout.autoplay));
        }
        result.layout = std::move(layout);
    } catch (const FormatFailure& f) {
        // Only FormatFailure becomes an error result; another exception type would pass on to the
        // caller.
        result.error = FormatError{std::move(file), f.place, f.message};
    }
    return result;
}

}  // namespace eng::ui
