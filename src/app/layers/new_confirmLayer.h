#pragma once
#include "app/layers/popupBase.h"
#include "app/popupFactory.h"

#include <functional>
#include <memory>

/// The video prompt, shown whenever the player lacks diamonds: yes starts a rewarded video,
/// within the cap that the application-wide `countVideo` counts (presses 1 to 3 of each cycle of
/// ten start a video, 4 to 10 show the "noad.png" notice and leave the prompt open, the tenth
/// starts the cycle again); no closes. It grants nothing itself. It claims every touch while it
/// is shown and tests the end of a touch against its two pictures. Added by its opener (the hub,
/// the buy dialog, the energy refill popup), which owns it; it removes itself.
class new_confirmLayer : public popupBase {
public:
    /// Plays a rewarded video of `kind`; `granted` runs when an interstitial stands in for it.
    using videoPlayer = std::function<void(int kind, std::function<void()> granted)>;

    explicit new_confirmLayer(MyApp& app);
    static std::shared_ptr<new_confirmLayer> create(MyApp& app) { return std::make_shared<new_confirmLayer>(app); }
    /// The factory's builder: the request's `updateCallBack` slot becomes the prompt's.
    static std::shared_ptr<eng::Node> fromRequest(popupRequest& request);

    /// The yes button: counts the press; starts a video (then reports false and goes) or shows
    /// the notice.
    void touchyes();
    /// The no button: reports false and goes.
    void touchno();

    /// How the video is played: through the ad plug-in's showVideo (which shows nothing off
    /// Android; the press still counts and the prompt still reports and closes). Tests may
    /// replace it.
    videoPlayer showVideo;

    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;

private:
    void report();
    bool hits(const char* picture, eng::Vec2 world);
};
