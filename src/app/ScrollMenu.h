#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <functional>
#include <memory>
#include <string>

/// A press-and-release tap target for scrolling maps. Its listener does not swallow, so the
/// map's own drag sees the same touches; a press counts only when the finger lifts without
/// having moved more than 4 design pixels (|dx| + |dy|) from where it went down. Owned by the
/// map tile it is added to.
class ScrollMenu : public eng::Layer {
public:
    using callback = std::function<void(ScrollMenu* button)>;

    /// Farthest a pressed finger may move (|dx| + |dy|, design pixels) and still tap.
    static constexpr float MOVE_LIMIT = 4.0f;

    /// `rect` is the hit rectangle in the button's own coordinates. Each picture is optional
    /// (empty: none), named as in layout files: "#name.png" is a sprite frame, a bare name is a
    /// frame when a loaded sheet has it, otherwise a picture file.
    ScrollMenu(eng::Rect rect, const std::string& normalImage, const std::string& selectImage,
               const std::string& disableImage, callback callBack);
    static std::shared_ptr<ScrollMenu> create(eng::Rect rect, const std::string& normalImage = {},
                                              const std::string& selectImage = {},
                                              const std::string& disableImage = {},
                                              callback callBack = {});

    /// Enables or disables the target; shows the disabled picture while disabled, if any.
    void setEnable(bool flag);
    /// Starts or ends the pressed look; shows the pressed picture while pressed, if any.
    void setSelect(bool flag);
    /// True when the screen point lies on the design screen.
    bool checkInView(eng::Vec2 point) const;

    bool isEnable() const { return enable; }
    bool isSelect() const { return selectState; }
    const eng::Rect& getRect() const { return rect; }

    eng::Sprite* normal = nullptr;
    eng::Sprite* select = nullptr;
    eng::Sprite* disable = nullptr;
    callback callBack;

private:
    bool onBegan(const eng::Touch& touch);
    void onMoved(const eng::Touch& touch);
    void onEnded(const eng::Touch& touch);
    void onCancelled(const eng::Touch& touch);
    eng::Sprite* addPicture(const std::string& name, bool visible);

    bool enable = true;
    bool selectState = false;
    eng::Rect rect;
    eng::Rect viewRect;
    eng::Vec2 beganPos;
};
