#pragma once
#include "app/layers/popupBase.h"
#include "app/popupFactory.h"

#include <memory>

struct userInfo;

/// The settings popup of the hub: the sound, music and push switches (each stored at once),
/// the about box, and the way out of the game. It blocks nothing below it. Owned by the hub.
class settingLayer : public popupBase {
public:
    explicit settingLayer(MyApp& app);
    static std::shared_ptr<settingLayer> create(MyApp& app) { return std::make_shared<settingLayer>(app); }
    /// The popup factory's builder.
    static std::shared_ptr<eng::Node> fromRequest(popupRequest& request);

    void onSettingSound();
    void onSettingMusic();
    void onSettingPush();
    /// Hands the three switches to the store, which stores the record.
    void updateSetting();
    /// Opens the about box on this popup.
    void onAbout();
    void onClose();
    /// Ends the game: on Android the analytics tracker stops first; the record is stored and
    /// on disk before the game loop stops at the end of the frame.
    void quitGame();

    /// The text of the exit button.
    static constexpr const char* EXIT_TEXT = "Exit";

private:
    ::userInfo& info();
    void arrangePanel();
};
