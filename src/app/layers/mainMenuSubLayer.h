#pragma once
#include "app/layers/popupBase.h"

#include <functional>
#include <memory>

/// The hub's sub-menu: a strip of five daily features (sign-in, quiz, privileges, notices,
/// seven-day gift) beside the activity button. It only forwards: each entry runs the callback
/// the hub filled in and then closes the strip. It blocks nothing and plays no sound. Three
/// entries wobble while their feature has something waiting. Owned by the hub.
class mainMenuSubLayer : public popupBase {
public:
    explicit mainMenuSubLayer(MyApp& app);
    static std::shared_ptr<mainMenuSubLayer> create(MyApp& app) { return std::make_shared<mainMenuSubLayer>(app); }

    /// Removes the strip.
    void close();

    /// Filled by the opener; an entry whose callback is empty does nothing and the strip stays.
    std::function<void()> onButton1, onButton2, onButton3, onButton4, onButton5;

private:
    void entry(std::function<void()> mainMenuSubLayer::*field);
    void setBadges();
};
