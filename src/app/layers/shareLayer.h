#pragma once
#include "app/layers/popupBase.h"

#include <functional>
#include <memory>
#include <string>

/// Builds a result card on screen, captures the screen into "shareBg.jpg" in the writable
/// folder, records the file in the host's `gameData().shareBackBg`, calls `closed` and goes.
/// The card shows the level (map levels only), the score and the share of players beaten over a
/// screen capture. Nothing opens it yet; it is kept small for the share that will.
class shareLayer : public popupBase {
public:
    static constexpr const char* CAPTURE_FILE = "shareBg.jpg";
    static constexpr double CAPTURE_DELAY = 0.1;
    static constexpr float BAR_WIDTH = 456, BAR_HEIGHT = 69;
    static constexpr float BACKGROUND_SCALE = 0.53f;

    shareLayer(MyApp& app, const std::string& background, double percent, const std::string& levelText,
               const std::string& scoreText);
    static std::shared_ptr<shareLayer> create(MyApp& app, const std::string& background, double percent,
                                              const std::string& levelText, const std::string& scoreText) {
        return std::make_shared<shareLayer>(app, background, percent, levelText, scoreText);
    }

    /// Scales the card to the screen width and captures it 0.1 s later (shared with share2Layer).
    static void captureCard(popupBase& card);
};
