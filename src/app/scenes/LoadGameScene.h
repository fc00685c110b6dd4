#pragma once
#include "packages/mvc/AppBase.h"

#include "engine/scene/Sprite.h"

/// The cover scene, the first view: the cover picture stretched over the screen with the
/// LOADING... caption, and 0.2 s later the hub. Made by the application object by name.
class LoadGameScene : public ViewBase {
public:
    using ViewBase::ViewBase;

    void onCreate() override;
    /// Scales the cover to fill the visible screen and adds the caption.
    void chgeSprSize();
    /// Enters "MainMenuScene" through the application object 0.2 s from now.
    void runLoadGame();

private:
    std::shared_ptr<eng::Sprite> m_cover;
};
