#pragma once
#include "app/layers/popupBase.h"
#include "app/userData/tables.h"

#include <memory>
#include <vector>

struct popupRequest;

/// The story dialog: shows a level story's lines one at a time. It takes every touch; each
/// tap shows the next line, and the tap on the last line calls `close` (which every opener
/// sets) and removes it. Given no lines it closes at once.
class talkLayer : public popupBase {
public:
    talkLayer(MyApp& app, std::vector<storyLine> lines);
    static std::shared_ptr<talkLayer> create(MyApp& app, std::vector<storyLine> lines);
    /// The popup factory's builder: args {"lines": [{"tipText", "propId"}, ...]}.
    static std::shared_ptr<eng::Node> open(popupRequest& request);

    bool onTouchBegan(const eng::Touch& touch) override;
    /// The line shown now, from 1.
    int current() const { return m_index; }

    eng::ui::LayoutOwner& ui_talk = ui;
    /// The dialog's background, which an opener hides when it shows a tutorial hand with it.
    eng::Node* bg = nullptr;

protected:
    void onEnter() override;

private:
    void show();
    std::vector<storyLine> m_lines;
    int m_index = 1;
};
