#pragma once
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <functional>
#include <memory>
#include <string>

namespace eng::ui {

enum class TextInputEvent { Began, Changed, Ended, Return };

/// A single-line text box. A tap inside starts editing (Began); typed text and deletions
/// change it (Changed); a tap elsewhere ends editing (Ended); the return key ends editing and
/// then reports Return, so an Ended handler still sees the typed text. Only one box edits at a
/// time. The window backend feeds typing to the editing box through the static functions;
/// tests call them, or the member functions, directly.
class TextInput : public Node {
public:
    using Listener = std::function<void(TextInput&, TextInputEvent)>;

    TextInput();
    static std::shared_ptr<TextInput> create(Size size, const std::string& background = {});

    void setText(const std::string& utf8);
    const std::string& getText() const { return m_text; }
    void setPlaceholder(const std::string& utf8);
    const std::string& getPlaceholder() const { return m_placeholder; }
    void setFont(const std::string& font, float size);
    /// Longest text in code points; 0 for no limit.
    void setMaxLength(int codePoints) { m_maxLength = codePoints; }
    void setListener(Listener fn) { m_listener = std::move(fn); }
    void setContentSize(Size size) override;
    /// The label showing the text (or the placeholder; with a caret while editing).
    Label& label() { return *m_label; }

    bool isEditing() const;
    void beginEditing();
    void endEditing();
    /// Typing: appends text (cut at the length limit).
    void insertText(const std::string& utf8);
    /// Removes the last code point.
    void deleteBackward();
    /// The return key while editing: Ended, then Return.
    void pressReturn();

    /// Seconds between caret blinks.
    static constexpr double CARET_BLINK = 0.5;

    /// The box being edited, or nullptr.
    static TextInput* editing();
    static void typeIntoEditing(const std::string& utf8);
    static void backspaceInEditing();
    static void returnInEditing();

    void onExit() override;

private:
    void refresh();
    void fire(TextInputEvent e);

    std::shared_ptr<Sprite> m_background;
    std::shared_ptr<Label> m_label;
    std::shared_ptr<TouchListener> m_touch;
    std::string m_text;
    std::string m_placeholder;
    int m_maxLength = 0;
    bool m_caretOn = false;
    Listener m_listener;
};

/// Number of UTF-8 code points in a text.
std::size_t codePointCount(const std::string& utf8);

}  // namespace eng::ui
