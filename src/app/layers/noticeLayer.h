#pragma once
#include "app/layers/popupBase.h"
#include "app/popupFactory.h"

#include <memory>
#include <string>

/// The notice board: the game's two announcements as pictures in a scrolling list; the first
/// differs on iOS. Opened by the hub at z 6; needs no network and no player data.
class noticeLayer : public popupBase {
public:
    /// `platform` as the host reports it ("ios", "android", or nothing on the desktop).
    noticeLayer(MyApp& app, std::optional<std::string> platform);
    static std::shared_ptr<eng::Node> fromRequest(popupRequest& request);

    /// The pictures of the two rows for a platform.
    static std::pair<std::string, std::string> pictures(const std::optional<std::string>& platform);

    /// Runs closeLayer when set, then removes the board.
    void closed();

    slot closeLayer;
};
