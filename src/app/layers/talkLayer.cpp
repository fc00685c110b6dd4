/*
 * Steps a player through story lines by tapping. open() turns the request's JSON into lines, the
 * constructor shows the first one, and each tap either advances the 1-based m_index or, on the
 * last line, closes.
 */
#include "app/layers/talkLayer.h"

#include "app/popupFactory.h"
#include "engine/scene/Label.h"

talkLayer::talkLayer(MyApp& app, std::vector<storyLine> lines)
    : popupBase(app, {.controller = "ui_talk", .touch = popupTouch::blocker, .cues = false}),
      m_lines(std::move(lines)) {
    loadLayout("ui_talk_pop");
    bg = ui.find("bg");
    show();
}

std::shared_ptr<talkLayer> talkLayer::create(MyApp& app, std::vector<storyLine> lines) {
    return std::make_shared<talkLayer>(app, std::move(lines));
}

std::shared_ptr<eng::Node> talkLayer::open(popupRequest& request) {
    std::vector<storyLine> lines;
    // Entries that are not objects are skipped, and an object without "tipText" becomes an empty
    // line that still takes a tap.
    if (auto it = request.args.find("lines"); it != request.args.end() && it->is_array())
        for (const auto& l : *it)
            if (l.is_object()) lines.push_back({l.value("tipText", std::string()), l.value("propId", 0LL)});
    auto popup = create(*request.app, std::move(lines));
    popup->close = request.slots.close;
    return popup;
}

void talkLayer::show() {
    // With an empty list the index 1 exceeds the size 0, so the label is not touched.
    if (m_index >= 1 && m_index <= static_cast<int>(m_lines.size()))
        ui.get<eng::Label>("label").setString(m_lines[static_cast<std::size_t>(m_index - 1)].tipText);
}

void talkLayer::onEnter() {
    popupBase::onEnter();
    // A story with nothing to tell goes on at once rather than waiting for a tap.
    if (m_lines.empty()) closeWith(close, false);
}

bool talkLayer::onTouchBegan(const eng::Touch&) {
    if (!isOpen()) return true;
    // With three lines, the taps at index 1 and 2 advance and the tap at 3 closes.
    if (m_index >= static_cast<int>(m_lines.size())) {
        closeWith(close, false);
    } else {
        ++m_index;
        show();
    }
    return true;
}
