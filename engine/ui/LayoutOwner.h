#pragma once
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutDesc.h"
#include "engine/ui/TimelinePlayer.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace eng {
class FileUtils;
}

namespace eng::ui {

/// Parsed layout files by name, read once through the search folders ("ui/" as the fallback
/// folder). Each Director owns one (Director::layouts); tests may add layout text directly.
class LayoutLibrary {
public:
    /// Reads through `files` (the Director's), or through a FileUtils of its own when null.
    /// @warning `files` must outlive the library.
    explicit LayoutLibrary(const FileUtils* files = nullptr);
    LayoutLibrary(const LayoutLibrary&) = delete;
    LayoutLibrary& operator=(const LayoutLibrary&) = delete;

    /// The description of a layout, or the error naming the file and the place.
    std::shared_ptr<const LayoutDesc> get(std::string_view name, std::optional<FormatError>& error);
    /// Parses text as the layout `name` and keeps the result, good or bad (replacing any
    /// earlier one); returns the error of a bad text.
    std::optional<FormatError> addText(std::string_view name, std::string_view text);
    /// Forgets every layout read (after a content update).
    void clear() {
        m_layouts.clear();
        m_errors.clear();
    }

private:
    std::map<std::string, std::shared_ptr<const LayoutDesc>, std::less<>> m_layouts;
    std::map<std::string, FormatError, std::less<>> m_errors;
    std::shared_ptr<const FileUtils> m_ownFiles;  // only when none was given
    const FileUtils* m_files;
};

struct BuiltLayout;
class LayoutOwner;
struct ScreenShift;
BuiltLayout buildLayout(std::string_view name, LayoutOwner& owner, int depth, const ScreenShift* inherited);

/// The table through which a screen loads its layout: it holds the button handlers by button
/// name and, after loading, the layout's named nodes and its timeline player. A screen keeps its
/// owner for as long as it uses the named nodes; the nodes belong to the tree, the owner only
/// watches them, so a node removed from the tree is simply gone for the owner too.
///
/// Lookups never fail hard: a missing name (or a node of another type) logs once and gives a
/// detached stand-in node, so the screen's edits do nothing; an unknown timeline logs once and
/// does nothing. In strict mode (Strict.h, on in tests) each of these is also reported.
///
/// Nodes placed against the visible screen (the "screen" member) are placed for the screen size
/// given here (the Director's visible size unless set), with the layout's root at its own
/// position on a parent at the visible origin, or centred on the visible screen.
class LayoutOwner {
public:
    /// `controller` names the owner in log lines.
    explicit LayoutOwner(std::string controller = {});
    LayoutOwner(const LayoutOwner&) = delete;
    LayoutOwner& operator=(const LayoutOwner&) = delete;

    /// The handler for the buttons whose handler name is `name` (by default the button's own
    /// name). Set before or after loading.
    void setHandler(const std::string& name, Button::Handler fn);

    /// Loads a layout by bare name ("ui_ready" reads "ui_ready.json"), binds its buttons, adds
    /// its named nodes (replacing names an earlier load gave) and makes its timeline player the
    /// owner's. A malformed or missing file logs its error and gives an empty node.
    std::shared_ptr<Node> load(std::string_view layout);
    /// The Director whose layout library, design and visible screen the loads use; default:
    /// the current one, asked at each load. @warning it must outlive the owner's loads.
    void setDirector(Director& director) { m_director = &director; }
    /// The Director loads use, or nullptr when there is none.
    Director* director() const;
    /// The visible screen the layout is placed on, in design pixels; default: the
    /// Director's visible size (the design size without one).
    void setScreenSize(Size size) { m_screenSize = size; }
    Size screenSize() const;
    /// Loads put the layout's root in the middle of the visible screen instead of at its own
    /// position (popups).
    void setCentred(bool centred) { m_centred = centred; }
    bool isCentred() const { return m_centred; }
    /// Handler names of loaded buttons that have no handler yet.
    std::vector<std::string> unboundHandlers() const;
    /// Reports each unbound handler once in strict mode; returns how many there are.
    int checkBound();

    /// The error of the last load, if it failed.
    const std::optional<FormatError>& getError() const { return m_error; }

    /// A named node, or nullptr (no log).
    Node* find(std::string_view name) const;
    /// A named node; missing: logs once and gives a stand-in.
    Node& node(std::string_view name) { return get<Node>(name); }
    /// A named node of type T; missing or of another type: logs once and gives a stand-in T.
    template <class T>
    T& get(std::string_view name);
    Button& button(std::string_view name) { return get<Button>(name); }
    /// The names known, in no particular order.
    std::vector<std::string> names() const;

    /// The timeline player of the last loaded layout (an empty one before any load).
    TimelinePlayer& timelines() { return *m_timelines; }
    std::shared_ptr<TimelinePlayer> sharedTimelines() const { return m_timelines; }
    /// The timeline player of the sub-layout node `name` of the loaded layouts, or nullptr.
    TimelinePlayer* timelinesOf(std::string_view name) const;

    const std::string& controller() const { return m_controller; }

private:
    friend struct LayoutBuilder;
    friend BuiltLayout buildLayout(std::string_view name, LayoutOwner& owner, int depth, const ScreenShift* inherited);
    bool logOnce(const std::string& key, std::string_view message);
    Node& standIn(std::string_view name, const std::type_info& type, std::shared_ptr<Node> (*make)());

    std::string m_controller;
    std::map<std::string, NodeRef<Node>, std::less<>> m_nodes;
    std::map<std::string, Button::Handler, std::less<>> m_handlers;
    std::map<std::string, std::vector<NodeRef<Button>>, std::less<>> m_buttons;
    std::map<std::string, std::weak_ptr<TimelinePlayer>, std::less<>> m_subTimelines;
    std::map<std::string, std::shared_ptr<Node>> m_standIns;
    std::set<std::string> m_logged;
    std::shared_ptr<TimelinePlayer> m_timelines;
    std::optional<FormatError> m_error;
    std::optional<Size> m_screenSize;
    Director* m_director = nullptr;
    bool m_centred = false;
};

template <class T>
T& LayoutOwner::get(std::string_view name) {
    if (auto* t = dynamic_cast<T*>(find(name))) return *t;
    return static_cast<T&>(standIn(name, typeid(T), [] { return std::shared_ptr<Node>(std::make_shared<T>()); }));
}

/// Builds the nodes of a layout description for an owner (used by LayoutOwner::load).
/// `depth` guards against layouts that include each other.
struct BuiltLayout {
    std::shared_ptr<Node> root;
    std::shared_ptr<TimelinePlayer> timelines;
    std::optional<FormatError> error;
};
BuiltLayout buildLayout(std::string_view name, LayoutOwner& owner, int depth = 0,
                        const ScreenShift* inherited = nullptr);

/// How far the visible screen's edges lie from the design screen's, for a layout being built:
/// the extra width and height, the shift the root's centring gave, and the shift the nodes
/// above the one being built have had already.
struct ScreenShift {
    Vec2 extra;     ///< visible size minus the design size
    Vec2 centring;  ///< what centring the root moved it by
    Vec2 above;     ///< shift of the parent's origin, in the root's space
};

}  // namespace eng::ui
