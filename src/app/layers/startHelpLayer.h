#pragma once
#include "app/layers/popupBase.h"

#include <memory>
#include <string>

struct popupRequest;

/// The level's help note: a text and a picture, closed with its close or start button, each
/// calling `close` when set. Only its buttons react.
class startHelpLayer : public popupBase {
public:
    explicit startHelpLayer(MyApp& app);
    static std::shared_ptr<startHelpLayer> create(MyApp& app);
    /// The popup factory's builder: args {"text", "image"}.
    static std::shared_ptr<eng::Node> open(popupRequest& request);

    void setString(const std::string& text);
    /// Shows the picture file `file` (a bare name) in place of the layout's.
    void setImage(const std::string& file);

    eng::ui::LayoutOwner& help = ui;

private:
    std::shared_ptr<eng::Node> m_tipPic;  ///< the picture shown in place of the layout's
};
