/*
 * Turns a parsed layout description into a tree of engine nodes and gives screen code access to
 * the result by name. LayoutOwner::load calls buildLayout, which takes the description from the
 * Director's LayoutLibrary and lets a LayoutBuilder walk it from the root down; a sub-layout node
 * calls buildLayout again with the same owner. Named nodes, buttons and sub-layout timelines are
 * recorded in the owner, mostly as references that do not keep them alive, so lookups must allow
 * for nodes that have gone. Handlers may be set before or after loading, because bindButton and
 * setHandler each cover one of the two orders. The first error stops a layout from being handed
 * out, and load then returns an empty node instead of null.
 */
#include "engine/ui/LayoutOwner.h"

#include "engine/platform/FileUtils.h"

#include "engine/data/AnimationStep.h"
#include "engine/base/Log.h"
#include "engine/anim/Armature.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/data/DataFiles.h"
#include "engine/data/Pictures.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Strict.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"

#include <fmt/format.h>

namespace eng::ui {

namespace {
// A sub-layout is built at its includer's depth plus one, and one that would reach depth 9 is
// refused. Without this limit a layout that includes itself would recurse until the stack ran out.
constexpr int MAX_NESTING = 8;
}

// ---- LayoutLibrary ----

LayoutLibrary::LayoutLibrary(const FileUtils* files)
    : m_ownFiles(files ? nullptr : std::make_shared<const FileUtils>()), m_files(files ? files : m_ownFiles.get()) {}

// Parses a layout at most once: both the description and a parse error are kept under the name and
// returned by later calls. On null, `error` has been set; on success it is left as the caller
// passed it.
std::shared_ptr<const LayoutDesc> LayoutLibrary::get(std::string_view name, std::optional<FormatError>& error) {
    auto it = m_layouts.find(name);
    if (it != m_layouts.end()) return it->second;
    if (auto bad = m_errors.find(name); bad != m_errors.end()) {
        error = bad->second;
        return nullptr;
    }
    std::string file = std::string(name) + ".json";
    std::string why;
    auto text = readDataFile(*m_files, "ui/", file, why);
    if (!text) {
        // A missing file is not remembered, unlike a parse error, so the next call looks for it
        // again.
        error = FormatError{file, "", "file not found in the search folders"};
        return nullptr;
    }
    auto parsed = parseLayout(*text, file);
    if (!parsed) {
        error = parsed.error;
        m_errors[std::string(name)] = *parsed.error;
        return nullptr;
    }
    // Shared ownership lets a player go on using a description after addText has replaced the
    // library's entry.
    auto desc = std::make_shared<const LayoutDesc>(std::move(*parsed.layout));
    m_layouts[std::string(name)] = desc;
    return desc;
}

// Registers a layout from memory under the name that get() looks up, so no file is read for it.
// Whatever was kept for that name goes first, even when the new text is bad; get() then reports
// the new error and not the old layout.
std::optional<FormatError> LayoutLibrary::addText(std::string_view name, std::string_view text) {
    auto parsed = parseLayout(text, std::string(name) + ".json");
    m_layouts.erase(std::string(name));
    m_errors.erase(std::string(name));
    if (!parsed) {
        m_errors[std::string(name)] = *parsed.error;
        return parsed.error;
    }
    m_layouts[std::string(name)] = std::make_shared<const LayoutDesc>(std::move(*parsed.layout));
    return std::nullopt;
}

// ---- building ----

namespace {

// The shift of a node's position on one axis, in its root's space, for its screen place; and
// the shift its own origin (what its children stand on) gets.
struct axisShift {
    // Applied to the node itself. For Stretch it also depends on the anchor.
    float position;
    // Passed down to the children. It does not depend on the anchor, and subOrigin relies on that.
    float origin;
};

// `extra` is visible length minus design length, and may be negative; `centring` is the shift the
// top root itself gets, so subtracting it leads back to the screen edge. With design 960, visible
// 1136 and a root centred by 88, `extra` is 176: Low gives -88, Center 0 and High 88. Stretch with
// anchor 0.5 gives position -88 + 88 = 0 and origin -88. None repeats the parent's shift.
axisShift placeOnAxis(ScreenPlace place, float extra, float centring, float above, float anchor) {
    switch (place) {
        case ScreenPlace::None: return {above, above};
        case ScreenPlace::Low: return {-centring, -centring};
        case ScreenPlace::Center: return {extra / 2 - centring, extra / 2 - centring};
        case ScreenPlace::High: return {extra - centring, extra - centring};
        // A stretched node grows around its anchor point, so that point must move by its share of
        // the growth for the low edge to stay on the screen edge.
        case ScreenPlace::Stretch: return {-centring + anchor * extra, -centring};
    }
    return {above, above};
}

// A node that ignores its anchor for positioning is placed by its bottom-left corner, so it counts
// as anchored at 0, 0 whatever anchor it holds.
Vec2 effectiveAnchor(const Node& n) {
    return n.isIgnoreAnchorPointForPosition() ? Vec2{0, 0} : n.getAnchorPoint();
}

// Stretches a node by `grow` design pixels: sized types get the size, pictures a scale.
void stretch(Node& n, Vec2 grow) {
    if (grow.x == 0 && grow.y == 0) return;
    const Size s = n.getContentSize();
    if (auto* nine = dynamic_cast<NineSlice*>(&n)) {
        nine->setPreferredSize({s.width + grow.x, s.height + grow.y});
    } else if (dynamic_cast<Sprite*>(&n) || dynamic_cast<Button*>(&n) || dynamic_cast<ProgressTimer*>(&n)) {
        // A picture 200 wide at scale 1 that grows by 50 gets scale 1.25. The width test avoids
        // dividing by zero for an empty picture, which keeps its scale.
        if (s.width > 0 && grow.x != 0) n.setScaleX(n.getScaleX() * (s.width + grow.x) / s.width);
        if (s.height > 0 && grow.y != 0) n.setScaleY(n.getScaleY() * (s.height + grow.y) / s.height);
    } else {
        n.setContentSize({s.width + grow.x, s.height + grow.y});
    }
}

}  // namespace

// Builds the nodes of one layout file. Each sub-layout gets a builder of its own through
// buildLayout and shares only the owner and the screen figures. The struct is filled by position
// in buildLayout, so the order of its fields matters.
struct LayoutBuilder {
    LayoutOwner& owner;
    const LayoutDesc& desc;
    std::shared_ptr<TimelinePlayer> player;
    // Collected here and copied to the owner only when the whole layout was built without an
    // error.
    std::map<std::string, NodeRef<Node>> names;
    int depth;
    std::optional<FormatError> error;
    ScreenShift screen;

    // Keeps the first error only. Building goes on after it with empty nodes in the gaps, and
    // buildLayout drops the tree at the end.
    void fail(const NodeDesc& d, std::string message) {
        if (!error) error = FormatError{desc.file, d.place, std::move(message)};
    }

    static TextHAlign align(TextAlign a) {
        switch (a) {
            case TextAlign::Left: return TextHAlign::Left;
            case TextAlign::Right: return TextHAlign::Right;
            case TextAlign::Center: break;
        }
        return TextHAlign::Center;
    }

    static Size size(const std::optional<std::pair<double, double>>& s) {
        if (!s) return {};
        return {static_cast<float>(s->first), static_cast<float>(s->second)};
    }

    // Creates the engine node for one description, with the settings that belong to its kind;
    // common() adds the shared ones afterwards. `subAbove` matters only to a sub-layout, whose
    // whole tree is built inside this call.
    std::shared_ptr<Node> make(const NodeDesc& d, Vec2 subAbove) {
        switch (d.kind) {
            case NodeKind::Node: return Node::create();
            case NodeKind::Sprite: {
                auto s = makePicture(d.picture);
                s->setFlippedX(d.flipX);
                s->setFlippedY(d.flipY);
                return s;
            }
            case NodeKind::NineSlice: {
                // A leading '#' marks a sprite frame and is cut off before the lookup; anything
                // else is taken as a picture file.
                bool frame = !d.picture.empty() && d.picture[0] == '#';
                auto n = frame ? NineSlice::createWithSpriteFrameName(d.picture.substr(1))
                               : NineSlice::create(d.picture);
                if (d.insets) {
                    // Insets are edges; the engine takes the centre rectangle of the picture.
                    Size o = n->getOriginalSize();
                    auto [l, t, r, b] = *d.insets;
                    // A 60 by 40 picture with insets 10, 5, 20, 5 gets a centre at 10, 5 that is
                    // 30 wide and 30 high. Insets that add up to more than the picture give a
                    // centre of size 0, not a negative one.
                    n->setCapInsets(Rect(static_cast<float>(l), static_cast<float>(t),
                                         std::max(0.0f, o.width - static_cast<float>(l + r)),
                                         std::max(0.0f, o.height - static_cast<float>(t + b))));
                }
                n->setPreferredSize(size(d.size));
                return n;
            }
            case NodeKind::Label: {
                std::shared_ptr<Label> l;
                // A bitmap font wins when both kinds are given. It uses only the width from
                // `dimensions`, with 0 when there are none.
                if (!d.bmfont.empty()) {
                    l = Label::createWithBMFont(d.bmfont, d.text, align(d.align),
                                                d.dimensions ? static_cast<float>(d.dimensions->first) : 0);
                } else {
                    l = Label::createWithSystemFont(d.text, d.font.empty() ? "Helvetica" : d.font,
                                                    static_cast<float>(d.fontSize), size(d.dimensions),
                                                    align(d.align), TextVAlign::Center);
                }
                return l;
            }
            case NodeKind::Button: return dressButton(Button::create(d.normal, d.pressed, d.disabled), d);
            case NodeKind::ColorLayer: {
                auto c = d.color.value_or(std::array<int, 3>{0, 0, 0});
                // The opacity goes in with the colour, and black stands in for a missing colour.
                // common() leaves the colour of this kind alone.
                return ColorLayer::create(Color(static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]),
                                                static_cast<std::uint8_t>(c[2]), static_cast<std::uint8_t>(d.opacity)),
                                          size(d.size));
            }
            case NodeKind::ListView: {
                auto v = ListView::create(size(d.size));
                v->setBounce(d.bounce);
                return v;
            }
            case NodeKind::PageView: return PageView::create(size(d.size));
            case NodeKind::ScrollView: {
                auto v = ScrollView::create(size(d.size), d.direction);
                v->setBounce(d.bounce);
                if (d.inner) v->setInnerSize(size(d.inner));
                return v;
            }
            case NodeKind::TextInput: {
                auto t = TextInput::create(size(d.size), d.picture);
                if (!d.font.empty()) t->setFont(d.font, static_cast<float>(d.fontSize));
                t->setMaxLength(d.maxLength);
                t->setPlaceholder(d.placeholder);
                t->setText(d.text);
                return t;
            }
            case NodeKind::SubLayout: {
                if (depth + 1 > MAX_NESTING) {
                    fail(d, fmt::format("sub-layouts nest deeper than {} (does \"{}\" include itself?)", MAX_NESTING,
                                        d.layout));
                    return Node::create();
                }
                // The sub-layout sees the same screen, but its nodes stand on the shifted origin
                // of the including node, which is not placed yet at this point.
                ScreenShift inner = screen;
                inner.above = subAbove;
                BuiltLayout sub = buildLayout(d.layout, owner, depth + 1, &inner);
                if (sub.error) {
                    // The error already names the inner file and place, so it is passed on as it
                    // is and not through fail(), which would name this file.
                    if (!error) error = sub.error;
                    return Node::create();
                }
                // Stored under the including node's name, not the layout's, so two uses of one
                // layout can be told apart.
                if (!d.name.empty() && sub.timelines) owner.m_subTimelines[d.name] = sub.timelines;
                return sub.root;
            }
            case NodeKind::Progress: {
                auto p = ProgressTimer::create(makePicture(d.picture));
                p->setType(d.radial ? ProgressType::Radial : ProgressType::Bar);
                if (d.midpoint) p->setMidpoint({static_cast<float>(d.midpoint->first), static_cast<float>(d.midpoint->second)});
                // A bar without its own settings starts at the left edge, halfway up, and changes
                // only in width. A radial timer without them keeps the engine's defaults.
                if (d.rate) p->setBarChangeRate({static_cast<float>(d.rate->first), static_cast<float>(d.rate->second)});
                else if (!d.radial) p->setBarChangeRate({1, 0});
                if (!d.midpoint && !d.radial) p->setMidpoint({0, 0.5f});
                p->setReverseDirection(d.reverse);
                p->setPercentage(static_cast<float>(d.percent));
                return p;
            }
            case NodeKind::Armature: {
                // The director cannot be null here: buildLayout returns before creating a builder
                // when there is none.
                auto a = anim::Armature::create(d.armature, *owner.director());
                if (!d.movement.empty()) a->play(d.movement);
                return a;
            }
            case NodeKind::Toggle: return dressButton(Toggle::create(d.normal, d.on, d.state), d);
            case NodeKind::TabGroup: {
                auto g = TabGroup::create();
                // The group has no toggles yet, since children are built after their parent.
                // build() calls adoptToggles once they have been added.
                g->select(d.selected);
                return g;
            }
        }
        return Node::create();
    }

    // What buttons and toggles share: enabled, swallowing, and the owner's handler.
    std::shared_ptr<Node> dressButton(std::shared_ptr<Button> b, const NodeDesc& d) {
        b->setEnabled(d.enabled);
        b->setSwallow(d.swallow);
        // The name stands in for a missing handler, so buttons that share a handler name, or a
        // name with no handler, are bound together.
        bindButton(*b, d.handler.empty() ? d.name : d.handler);
        return b;
    }

    // Records the button under its handler name, so that a later setHandler finds it, and gives it
    // the handler at once if the owner already has one.
    void bindButton(Button& b, const std::string& handler) {
        // Screens reload layouts through one owner; forget the buttons that have gone since.
        auto& known = owner.m_buttons[handler];
        std::erase_if(known, [](const NodeRef<Button>& ref) { return !ref; });
        known.push_back(NodeRef<Button>(&b));
        auto found = owner.m_handlers.find(handler);
        if (found != owner.m_handlers.end()) {
            b.setHandler(found->second);
            return;
        }
        // Pressing a button nobody handles says so, once. The button keeps no handler, so the
        // owner can tell it is unbound.
        auto logged = std::make_shared<bool>(false);
        // The text is made now because the builder is a local of buildLayout and is gone by the
        // time the button is pressed.
        std::string where = fmt::format("layout {} ({}): button handler \"{}\" is not set", desc.file,
                                        owner.m_controller, handler);
        // The flag sits behind a shared pointer so that copies of this callback share it and the
        // message comes once per button. The callback refers to its button weakly, so the button
        // does not keep itself alive through it.
        b.setOnPress([logged, where, ref = NodeRef<Button>(&b)](Button&) {
            Button* self = ref.get();
            // A handler set after loading makes this callback do nothing.
            if (!self || self->hasHandler() || *logged) return;
            *logged = true;
            eng::log("{}", where);
            reportStrict(where);
        });
    }

    static Color rgb(const std::array<int, 3>& c) {
        return Color(static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]), static_cast<std::uint8_t>(c[2]));
    }

    // An included layout keeps its own root's settings; the including node places it on top.
    static void composeSub(Node& n, const NodeDesc& d) {
        // The including node's name and tag replace those of the inner root only when given. The
        // inner name was already recorded while the sub-layout was built, so both names lead to
        // this node.
        if (!d.name.empty()) n.setName(d.name);
        if (d.tag != -1) n.setTag(d.tag);
        n.setPosition(n.getPosition() + Vec2(static_cast<float>(d.x), static_cast<float>(d.y)));
        if (d.anchor) n.setAnchorPoint({static_cast<float>(d.anchor->first), static_cast<float>(d.anchor->second)});
        if (d.size) n.setContentSize(size(d.size));
        n.setScale(n.getScaleX() * static_cast<float>(d.scaleX), n.getScaleY() * static_cast<float>(d.scaleY));
        n.setRotation(n.getRotation() + static_cast<float>(d.rotation));
        n.setVisible(n.isVisible() && d.visible);
        // Opacities multiply on the 0 to 255 scale: 128 inside 128 gives 128 * 128 / 255, cut to
        // 64.
        n.setOpacity(static_cast<std::uint8_t>(n.getOpacity() * d.opacity / 255));
        if (d.color) n.setColor(rgb(*d.color));
    }

    // Applies the settings shared by the kinds. A sub-layout goes another way, because plain
    // setters would overwrite what its own root has set.
    void common(Node& n, const NodeDesc& d) {
        if (d.kind == NodeKind::SubLayout) {
            composeSub(n, d);
            return;
        }
        n.setName(d.name);
        n.setTag(d.tag);
        n.setPosition(static_cast<float>(d.x), static_cast<float>(d.y));
        if (d.anchor) n.setAnchorPoint({static_cast<float>(d.anchor->first), static_cast<float>(d.anchor->second)});
        // Only a plain node takes its size here. Kinds such as list views and nine-slices received
        // theirs in make().
        if (d.size && d.kind == NodeKind::Node) n.setContentSize(size(d.size));
        n.setScale(static_cast<float>(d.scaleX), static_cast<float>(d.scaleY));
        n.setRotation(static_cast<float>(d.rotation));
        n.setVisible(d.visible);
        n.setOpacity(static_cast<std::uint8_t>(d.opacity));
        if (d.color && d.kind != NodeKind::ColorLayer) n.setColor(rgb(*d.color));
    }

    // Moves (and stretches) a node for its screen place; returns the shift of its origin.
    Vec2 place(Node& n, const NodeDesc& d, Vec2 above, Vec2& moved) {
        // Read after common() has set the anchor, since a stretched node is placed by it.
        const Vec2 anchor = effectiveAnchor(n);
        const axisShift x = placeOnAxis(d.screenX, screen.extra.x, screen.centring.x, above.x, anchor.x);
        const axisShift y = placeOnAxis(d.screenY, screen.extra.y, screen.centring.y, above.y, anchor.y);
        // The parent has already carried the node by `above`, so only the difference is added. In
        // a parent shifted by 176, a Low child with no centring moves by 0 - 176 = -176, back to
        // the screen's low edge; a None child moves by 0.
        moved = {x.position - above.x, y.position - above.y};
        stretch(n, {d.screenX == ScreenPlace::Stretch ? screen.extra.x : 0,
                    d.screenY == ScreenPlace::Stretch ? screen.extra.y : 0});
        n.setPosition(n.getPosition() + moved);
        return {x.origin, y.origin};
    }

    // The origin shift a sub-layout's nodes stand on, worked out before the sub-layout exists.
    Vec2 subOrigin(const NodeDesc& d, Vec2 above) const {
        const Vec2 anchor = d.anchor ? Vec2{static_cast<float>(d.anchor->first), static_cast<float>(d.anchor->second)}
                                     : Vec2{0, 0};
        return {placeOnAxis(d.screenX, screen.extra.x, screen.centring.x, above.x, anchor.x).origin,
                placeOnAxis(d.screenY, screen.extra.y, screen.centring.y, above.y, anchor.y).origin};
    }

    // Builds a node and, through recursion, everything below it. `above` is how far the parent's
    // origin has been shifted. A layout's root comes with `placeIt` false: its caller positions
    // it, and its children stand on `above` unchanged.
    std::shared_ptr<Node> build(const NodeDesc& d, Vec2 above, bool placeIt = true) {
        auto n = make(d, subOrigin(d, above));
        common(*n, d);
        Vec2 moved{0, 0};
        const Vec2 origin = placeIt ? place(*n, d, above, moved) : above;
        // Within one layout the first node with a name keeps it, parents before children and then
        // in file order.
        if (!d.name.empty() && !names.count(d.name)) names[d.name] = NodeRef<Node>(n);
        // Hands over the address of the tracks inside the description, so the player must keep
        // that description alive. `moved` tells it how far the screen place has shifted the node
        // from the position in the file.
        for (const auto& [timeline, tracks] : d.keys) player->bind(timeline, n.get(), &tracks, moved);
        for (const NodeDesc& c : d.children) {
            auto child = build(c, origin);
            // Rows and pages go through the container's own calls, which take no z, and scroll
            // view children go into its inner container.
            if (auto* list = dynamic_cast<ListView*>(n.get())) {
                list->pushRow(child);
            } else if (auto* pages = dynamic_cast<PageView*>(n.get())) {
                pages->addPage(child);
            } else if (auto* view = dynamic_cast<ScrollView*>(n.get())) {
                view->container().addChild(child, c.z);
            } else {
                n->addChild(child, c.z);
            }
        }
        // Must follow the loop, as the toggles are the children just added.
        if (auto* tabs = dynamic_cast<TabGroup*>(n.get())) tabs->adoptToggles();
        return n;
    }
};

// Builds a layout with its timelines. `inherited` is null for a top layout and set for an included
// one. On failure the result holds an error and no root.
BuiltLayout buildLayout(std::string_view name, LayoutOwner& owner, int depth, const ScreenShift* inherited) {
    BuiltLayout out;
    Director* director = owner.director();
    if (!director) {
        out.error = FormatError{std::string(name) + ".json", "", "no Director to read layouts for"};
        return out;
    }
    auto desc = director->layouts().get(name, out.error);
    if (!desc) return out;
    auto player = std::make_shared<TimelinePlayer>(desc->file);
    // The bound tracks point into this description, so the player holds on to it even if the
    // library replaces its entry.
    player->keep(desc);
    for (const TimelineDesc& t : desc->timelines) player->addTimeline(t);
    LayoutBuilder builder{owner, *desc, player, {}, depth, std::nullopt, {}};
    std::shared_ptr<Node> root;
    if (inherited) {
        // An included layout: the including node places it; its nodes stand on that.
        builder.screen = *inherited;
        // The including node's composeSub and place() calls position this root later, so only its
        // children are placed now.
        root = builder.build(desc->root, inherited->above, false);
    } else {
        // The top layout: its root is placed in its parent, taken to stand at the visible
        // origin; its children are placed in the root's space.
        const Size visible = owner.screenSize();
        const Size design = director->getDesignSize();
        // On a 1136 by 640 screen with a 960 by 640 design this is 176 and 0. A screen smaller
        // than the design gives negative values.
        builder.screen.extra = {visible.width - design.width, visible.height - design.height};
        const NodeDesc& r = desc->root;
        const Vec2 extra = builder.screen.extra;
        // The root's own shift, worked out with no centring and no parent shift: Center gives half
        // of `extra`, High all of it, and None, Low and Stretch give 0.
        Vec2 origin{placeOnAxis(r.screenX, extra.x, 0, 0, 0).origin, placeOnAxis(r.screenY, extra.y, 0, 0, 0).origin};
        if (owner.isCentred()) {
            // A root without a size is taken to be a design screen.
            const Size size = r.size ? LayoutBuilder::size(r.size) : design;
            // The root's x is already part of its position and is taken off here so that it is not
            // counted twice: with x 10, a 960 wide root on a 1136 wide screen gets 88 - 10 = 78
            // and ends up at 88. An axis with a screen place of its own is not centred.
            if (r.screenX == ScreenPlace::None) origin.x = (visible.width - size.width) / 2 - static_cast<float>(r.x);
            if (r.screenY == ScreenPlace::None) origin.y = (visible.height - size.height) / 2 - static_cast<float>(r.y);
        }
        // Must be set before build(), because the children subtract it to get from the root's
        // space back to the screen edges.
        builder.screen.centring = origin;
        root = builder.build(desc->root, {0, 0}, false);
        root->setPosition(root->getPosition() + origin);
        stretch(*root, {r.screenX == ScreenPlace::Stretch ? extra.x : 0, r.screenY == ScreenPlace::Stretch ? extra.y : 0});
    }
    if (builder.error) {
        out.error = builder.error;
        return out;
    }
    // Sub-layouts have published their names by now, so a node of the outer layout replaces an
    // inner one of the same name. So does a layout loaded later through the same owner.
    for (auto& [n, ref] : builder.names) owner.m_nodes[n] = ref;
    if (!desc->timelines.empty()) {
        NodeRef<Node> rootRef(root);
        // The step is tied to the root's life token. The callback owns the player but refers to
        // the root weakly, so it does not keep the tree alive, and time stands still while the
        // root is not running.
        director->animationStep().add(root->lifeToken(), [player, rootRef] {
            Node* r = rootRef.get();
            if (r && r->isRunning()) player->tick();
        });
    }
    if (!desc->autoplay.empty()) player->play(desc->autoplay);
    out.root = root;
    out.timelines = player;
    return out;
}

// ---- LayoutOwner ----

LayoutOwner::LayoutOwner(std::string controller)
    : m_controller(std::move(controller)), m_timelines(std::make_shared<TimelinePlayer>(m_controller)) {}

// Stored first, so buttons built later get it from bindButton; then given to the living buttons
// already recorded under this name.
void LayoutOwner::setHandler(const std::string& name, Button::Handler fn) {
    m_handlers[name] = fn;
    auto it = m_buttons.find(name);
    if (it == m_buttons.end()) return;
    for (const NodeRef<Button>& ref : it->second)
        if (Button* b = ref.get()) b->setHandler(fn);
}

// Never returns null: a layout that fails gives an empty node, with the reason in m_error and the
// log. Call it again to reload; names from earlier layouts stay listed until they are replaced or
// their nodes go.
std::shared_ptr<Node> LayoutOwner::load(std::string_view layout) {
    m_error.reset();
    BuiltLayout built = buildLayout(layout, *this);
    if (built.error) {
        m_error = built.error;
        eng::log("layout {} not loaded: {}", layout, built.error->text());
        // A fresh player keeps m_timelines from being null or still driving the layout loaded
        // before.
        m_timelines = std::make_shared<TimelinePlayer>(std::string(layout));
        return Node::create();
    }
    m_timelines = built.timelines;
    return built.root;
}

// A director set on the owner wins over the current one. The result can be null, and callers here
// that may run without one test for it.
Director* LayoutOwner::director() const { return m_director ? m_director : Director::current(); }

// A size set on the owner comes first, then the director's visible size.
Size LayoutOwner::screenSize() const {
    if (m_screenSize) return *m_screenSize;
    if (const Director* d = director()) return d->getVisibleSize();
    return Director::DESIGN_SIZE;  // no screen at all: the engine's default design screen
}

// Lists each handler name once if at least one living button under it has no handler. A button
// given its handler directly, without setHandler, counts as bound.
std::vector<std::string> LayoutOwner::unboundHandlers() const {
    std::vector<std::string> out;
    for (const auto& [handler, buttons] : m_buttons) {
        if (m_handlers.count(handler)) continue;
        for (const NodeRef<Button>& ref : buttons) {
            if (Button* b = ref.get(); b && !b->hasHandler()) {
                out.push_back(handler);
                break;
            }
        }
    }
    return out;
}

// Returns the full number of unbound names on each call, but logs and reports each name only the
// first time.
int LayoutOwner::checkBound() {
    const auto unbound = unboundHandlers();
    for (const std::string& handler : unbound) {
        const std::string problem = fmt::format("layout owner {}: button handler \"{}\" is not set", m_controller, handler);
        // The prefix marks these keys in the set that standIn also uses for its own.
        if (logOnce("unbound\n" + handler, problem)) reportStrict(problem);
    }
    return static_cast<int>(unbound.size());
}

// Gives null both for an unknown name and for a node that no longer exists. The pointer does not
// keep the node alive.
Node* LayoutOwner::find(std::string_view name) const {
    auto it = m_nodes.find(name);
    return it == m_nodes.end() ? nullptr : it->second.get();
}

std::vector<std::string> LayoutOwner::names() const {
    std::vector<std::string> out;
    for (const auto& [n, ref] : m_nodes)
        if (ref) out.push_back(n);
    return out;
}

// Null when the name is unknown or the player has gone, since the owner holds it weakly. A
// sub-layout's player lives on through its animation step, which is added only if the layout has
// timelines. The pointer returned owns nothing, so do not store it.
TimelinePlayer* LayoutOwner::timelinesOf(std::string_view name) const {
    auto it = m_subTimelines.find(name);
    if (it == m_subTimelines.end()) return nullptr;
    return it->second.lock().get();
}

// Returns true only the first time a key is seen. The key decides, not the message, so a repeated
// key stays silent even with new text.
bool LayoutOwner::logOnce(const std::string& key, std::string_view message) {
    if (!m_logged.insert(key).second) return false;
    eng::log("{}", message);
    return true;
}

// Lets a lookup that failed return a usable reference: the problem is reported once, and the
// caller gets a node made by `make`. The node is not added to the tree here, so changes to it do
// not reach the layout.
Node& LayoutOwner::standIn(std::string_view name, const std::type_info& type, std::shared_ptr<Node> (*make)()) {
    // Name and type together form the key, so asking for one name as two types gives two nodes,
    // each of the right type.
    std::string key = std::string(name) + "\n" + type.name();
    Node* found = find(name);
    const std::string problem = found
                                    ? fmt::format("layout owner {}: node \"{}\" is not of the type asked for", m_controller, name)
                                    : fmt::format("layout owner {}: no node \"{}\"", m_controller, name);
    if (logOnce(key, problem)) reportStrict(problem);
    auto& slot = m_standIns[key];
    // Made on the first request and then reused, so repeated calls return the same node. The
    // owner's map keeps it alive, which is what makes the reference valid.
    if (!slot) slot = make();
    return *slot;
}

}  // namespace eng::ui
