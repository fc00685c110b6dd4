#pragma once
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng::ui {

class TabGroup;

/// A two-state button: each tap flips it between its "off" and "on" pictures, then runs its
/// handler (with the toggle, so the handler reads isOn()). Inside a TabGroup a tap selects it
/// instead. Made by the layout loader (type "toggle") or in code.
class Toggle : public Button {
public:
    Toggle();
    static std::shared_ptr<Toggle> create(const std::string& off, const std::string& on, bool state = false);

    /// Shows the state's picture; runs no handler.
    void setOn(bool on);
    bool isOn() const { return m_on; }

    void setHandler(Handler fn) override { m_user = std::move(fn); }
    bool hasHandler() const override { return static_cast<bool>(m_user); }

private:
    friend class TabGroup;
    void tapped();

    std::string m_offPicture, m_onPicture;
    bool m_on = false;
    Handler m_user;
    TabGroup* m_group = nullptr;  // the group that owns this toggle as a child
};

/// A row of toggles of which exactly one is on (tabs, page choices). Its toggles are the
/// Toggle children, in child order; tapping one selects it and runs the group's handler with
/// the new index. Selecting the selected one again does nothing.
class TabGroup : public Node {
public:
    using SelectFn = std::function<void(TabGroup& group, int index)>;
    static std::shared_ptr<TabGroup> create() { return std::make_shared<TabGroup>(); }

    /// Takes the Toggle children as the group's tabs (the loader calls it after adding them).
    void adoptToggles();
    /// Selects tab `index` (clamped to the tabs there are) without running the handler.
    void select(int index);
    int selected() const { return m_selected; }
    int count() const { return static_cast<int>(m_toggles.size()); }
    /// The toggle of tab `index`, or nullptr.
    Toggle* toggle(int index) const;
    void setOnSelect(SelectFn fn) { m_onSelect = std::move(fn); }

private:
    friend class Toggle;
    void tapped(Toggle& toggle);

    std::vector<NodeRef<Toggle>> m_toggles;  // children, owned by the tree
    int m_selected = 0;
    SelectFn m_onSelect;
};

}  // namespace eng::ui
