/*
 * Turns taps and typed UTF-8 into edits of a box's string and shows the result in a label. One
 * focus handle, shared by the whole program, decides which box gets the typing: beginEditing()
 * takes it, endEditing() and onExit() give it up, and the static functions forward to its holder.
 * Changes to the text or the editing state end in refresh(), which rebuilds the label. The
 * listener is told afterwards through fire(), so a handler sees the finished state.
 */
#include "engine/ui/TextInput.h"

#include "engine/data/Pictures.h"

namespace eng::ui {

namespace {

// The box being edited: an engine-wide focus, as there is one keyboard.
NodeRef<TextInput>& focus() {
    static NodeRef<TextInput> ref;
    return ref;
}

// UTF-8 bytes after the first of a code point look like 10xxxxxx: 0xA9 & 0xC0 gives 0x80, while
// the lead byte 0xC3 gives 0xC0.
bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

const Color TEXT_COLOR{255, 255, 255};
const Color PLACEHOLDER_COLOR{160, 160, 160};

}  // namespace

std::size_t codePointCount(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8)
        if (!continuation(c)) ++n;
    return n;
}

TextInput::TextInput() {
    setAnchorPoint({0, 0.5f});
    m_label = Label::createWithSystemFont("", "Helvetica", 24);
    m_label->setAnchorPoint({0, 0.5f});
    addChild(m_label, 1);
    m_touch = std::make_shared<TouchListener>();
    // It does not swallow: a tap elsewhere must still reach what lies there.
    m_touch->swallow = false;
    // A press outside ends the editing at once, without waiting for the release.
    m_touch->onBegan = [this](const Touch& t) {
        if (hitTest(t.location)) return true;
        if (isEditing()) endEditing();
        return false;
    };
    // Editing starts on release, and only if the finger is still inside the box.
    m_touch->onEnded = [this](const Touch& t) {
        if (hitTest(t.location) && !isEditing()) beginEditing();
    };
    addTouchListener(m_touch);
}

std::shared_ptr<TextInput> TextInput::create(Size size, const std::string& background) {
    auto box = std::make_shared<TextInput>();
    if (!background.empty()) {
        box->m_background = makePicture(background);
        box->m_background->setAnchorPoint({0, 0});
        box->addChild(box->m_background, -1);
    }
    // Comes after the background is attached, so that the size change also stretches the picture.
    box->setContentSize(size);
    return box;
}

void TextInput::setContentSize(Size size) {
    Node::setContentSize(size);
    if (m_background) {
        Size picture = m_background->getContentSize();
        // Guards the division: a 100x20 picture in a 300x40 box is scaled by 3 and 2.
        if (picture.width > 0 && picture.height > 0)
            m_background->setScale(size.width / picture.width, size.height / picture.height);
    }
    if (m_label) m_label->setPosition(4, size.height / 2);
}

// Fires no Changed event; the length limit and the control character filter apply in insertText()
// only.
void TextInput::setText(const std::string& utf8) {
    m_text = utf8;
    refresh();
}

void TextInput::setPlaceholder(const std::string& utf8) {
    m_placeholder = utf8;
    refresh();
}

void TextInput::setFont(const std::string& font, float size) {
    m_label->setFontName(font);
    m_label->setFontSize(size);
}

void TextInput::refresh() {
    bool editing = isEditing();
    bool empty = m_text.empty();
    // While editing, a caret blinks after the text (in place of the placeholder).
    std::string shown = editing ? m_text + (m_caretOn ? "|" : " ") : (empty ? m_placeholder : m_text);
    m_label->setString(shown);
    m_label->setColor(!editing && empty ? PLACEHOLDER_COLOR : TEXT_COLOR);
}

void TextInput::fire(TextInputEvent e) {
    if (!m_listener) return;
    auto keep = shared_from_this();  // the listener may remove this box
    // Calls a copy, so the listener may replace itself while it runs.
    Listener fn = m_listener;
    fn(*this, e);
}

bool TextInput::isEditing() const { return focus().get() == this; }

TextInput* TextInput::editing() { return focus().get(); }

void TextInput::beginEditing() {
    if (isEditing()) return;
    // The other box fires its Ended before this one takes the focus and fires Began.
    if (TextInput* other = editing()) other->endEditing();
    focus() = NodeRef<TextInput>(this);
    m_caretOn = true;
    refresh();
    schedule("ui.caret", [this](double) {
        m_caretOn = !m_caretOn;
        refresh();
    }, CARET_BLINK);
    fire(TextInputEvent::Began);
}

void TextInput::endEditing() {
    if (!isEditing()) return;
    // Cleared before refresh(), which reads the focus to decide whether to draw the caret.
    focus().reset();
    unschedule("ui.caret");
    refresh();
    fire(TextInputEvent::Ended);
}

void TextInput::insertText(const std::string& utf8) {
    if (utf8.empty()) return;
    std::string add;
    // With a limit of 10 and 8 code points present, room is 2. The min keeps the unsigned
    // subtraction from wrapping when setText() stored more than the limit. Without a limit the
    // byte count serves, as there are never more code points than bytes.
    std::size_t room = m_maxLength > 0 ? static_cast<std::size_t>(m_maxLength) - std::min<std::size_t>(
                                                                                   codePointCount(m_text), m_maxLength)
                                       : utf8.size();
    // Keep whole code points only, and no control characters (a single line).
    std::size_t taken = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t len = 1;
        while (i + len < utf8.size() && continuation(static_cast<unsigned char>(utf8[i + len]))) ++len;
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        // Dropped characters take no room: "a", newline, "b" with room for 2 adds "ab".
        if (c >= 0x20 && c != 0x7F) {
            if (taken == room) break;
            add.append(utf8, i, len);
            ++taken;
        }
        i += len;
    }
    if (add.empty()) return;
    m_text += add;
    refresh();
    fire(TextInputEvent::Changed);
}

void TextInput::deleteBackward() {
    if (m_text.empty()) return;
    // Steps back to the lead byte: for 61 C3 A9, end goes from 2 to 1 and the erase leaves 61.
    std::size_t end = m_text.size() - 1;
    while (end > 0 && continuation(static_cast<unsigned char>(m_text[end]))) --end;
    m_text.erase(end);
    refresh();
    fire(TextInputEvent::Changed);
}

void TextInput::pressReturn() {
    if (!isEditing()) return;
    // The Ended listener may let go of this box, and Return is still to be fired on it.
    auto keep = shared_from_this();
    endEditing();
    fire(TextInputEvent::Return);
}

void TextInput::typeIntoEditing(const std::string& utf8) {
    if (TextInput* box = editing()) box->insertText(utf8);
}

void TextInput::backspaceInEditing() {
    if (TextInput* box = editing()) box->deleteBackward();
}

void TextInput::returnInEditing() {
    if (TextInput* box = editing()) box->pressReturn();
}

void TextInput::onExit() {
    // A box that leaves the scene stops editing quietly.
    if (isEditing()) {
        // The steps of endEditing() without the Ended event, so no listener runs here.
        focus().reset();
        unschedule("ui.caret");
        refresh();
    }
    Node::onExit();
}

}  // namespace eng::ui
