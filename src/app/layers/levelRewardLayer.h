#pragma once
#include "app/layers/popupBase.h"

#include <memory>
#include <string>

struct popupRequest;

/// The level reward notice after a first win: the item's name, text and picture, and OK.
/// Only its button reacts. OK records the claim, calls the OK callback (optional) and goes.
class levelRewardLayer : public popupBase {
public:
    explicit levelRewardLayer(MyApp& app);
    static std::shared_ptr<levelRewardLayer> create(MyApp& app);
    /// The popup factory's builder: args {"title", "content", "pic"}; the `func` or `close`
    /// slot becomes the OK callback.
    static std::shared_ptr<eng::Node> open(popupRequest& request);

    void setTile(const std::string& text);
    void setContent(const std::string& text);
    /// "icon_skill_10.png" is its own picture file; any other name is a sprite frame.
    void setPic(const std::string& name);
    void setOkCallBack(std::function<void()> f) { m_ok = std::move(f); }
    void onOk();

    eng::ui::LayoutOwner& more_gift = ui;

private:
    std::function<void()> m_ok;
};
