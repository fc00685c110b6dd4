/*
 * Flips a lone toggle on each tap, or lets its group move the selection instead. Both paths update
 * the state and pictures first and run the handlers last, on copies, so a handler reads the new
 * state and may replace itself.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace eng::ui {

Toggle::Toggle() {
    // The qualified call fills the base button's handler; the override here only stores the
    // user's, which tapped() runs.
    Button::setHandler([this](Button&) { tapped(); });
}

std::shared_ptr<Toggle> Toggle::create(const std::string& off, const std::string& on, bool state) {
    auto t = std::make_shared<Toggle>();
    t->m_offPicture = off;
    t->m_onPicture = on;
    t->setPictures(off, {}, {});
    t->setOn(state);
    return t;
}

void Toggle::setOn(bool on) {
    m_on = on;
    setNormalPicture(on ? m_onPicture : m_offPicture);
}

void Toggle::tapped() {
    // The parent is compared too, so a toggle moved out of its group flips on its own again.
    if (m_group && m_group == dynamic_cast<TabGroup*>(getParent())) {
        m_group->tapped(*this);
        return;
    }
    setOn(!m_on);
    if (m_user) {
        auto fn = m_user;  // the handler may replace itself
        fn(*this);
    }
}

void TabGroup::adoptToggles() {
    m_toggles.clear();
    for (const NodePtr& child : getChildren()) {
        if (auto* t = dynamic_cast<Toggle*>(child.get())) {
            t->m_group = this;
            m_toggles.push_back(NodeRef<Toggle>(t));
        }
    }
    // Applies the index chosen earlier: a kept 5 with three toggles selects tab 2.
    select(m_selected);
}

void TabGroup::select(int index) {
    if (m_toggles.empty()) {
        m_selected = std::max(0, index);  // kept for the toggles still to come
        return;
    }
    m_selected = std::clamp(index, 0, count() - 1);
    for (int i = 0; i < count(); ++i)
        if (Toggle* t = m_toggles[i].get()) t->setOn(i == m_selected);
}

Toggle* TabGroup::toggle(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return m_toggles[index].get();
}

void TabGroup::tapped(Toggle& toggle) {
    auto it = std::find_if(m_toggles.begin(), m_toggles.end(), [&](const NodeRef<Toggle>& r) { return r.get() == &toggle; });
    if (it == m_toggles.end()) return;
    const int index = static_cast<int>(it - m_toggles.begin());
    if (index == m_selected) return;
    select(index);
    if (toggle.m_user) {
        auto fn = toggle.m_user;
        fn(toggle);
    }
    if (m_onSelect) {
        auto fn = m_onSelect;
        fn(*this, index);
    }
}

}  // namespace eng::ui
