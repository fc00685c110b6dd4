/*
 * Turns the end of a touch into yes or no and answers the opener with false through
 * updateCallBack. A yes press moves the counter app().countVideo, which outlives the prompt, and
 * then either asks showVideo for a video or lays a notice over the open prompt. Both ways out meet
 * in report, which hands the callback to closeWith.
 */
#include "app/layers/new_confirmLayer.h"

#include "app/MyApp.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr int FIRST_NOTICE_PRESS = 4;  // presses 1..3 of a cycle start a video
constexpr int CYCLE = 10;
constexpr int VIDEO_KIND = 2;
constexpr double NOTICE_SECONDS = 2.0;
}  // namespace

new_confirmLayer::new_confirmLayer(MyApp& app)
    : popupBase(app, {.controller = "new_confirmLayer", .touch = popupTouch::blocker, .cues = false}) {
    loadLayout("ui_new_confirm");
    ui.node("yes").runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(0.3, 1.2f), eng::ScaleTo::create(0.3, 1.0f))));
    showVideo = [this](int kind, std::function<void()> granted) {
        // Inside the constructor a plain app would name the parameter, which the lambda does not
        // capture, so this-> picks the method.
        this->app().ads().showVideo(kind, std::move(granted));
    };
}

std::shared_ptr<eng::Node> new_confirmLayer::fromRequest(popupRequest& request) {
    auto prompt = create(*request.app);
    prompt->updateCallBack = request.slots.updateCallBack;
    return prompt;
}

bool new_confirmLayer::onTouchBegan(const eng::Touch&) { return true; }

void new_confirmLayer::onTouchEnded(const eng::Touch& touch) {
    // A touch may still end while the prompt is closing; it must not count another press or report
    // again.
    if (isClosing()) return;
    if (hits("yes", touch.location)) touchyes();
    else if (hits("no", touch.location)) touchno();
}

bool new_confirmLayer::hits(const char* picture, eng::Vec2 world) {
    eng::Node* node = ui.find(picture);
    eng::Node* panel = ui.find("panel");
    if (!node || !panel) return false;
    // The touch comes in world coordinates and is converted to the panel's space to match the box,
    // which works as long as both pictures are direct children of panel.
    return node->getBoundingBox().containsPoint(panel->convertToNodeSpace(world));
}

void new_confirmLayer::touchyes() {
    int& count = app().countVideo;
    count += 1;
    if (count >= FIRST_NOTICE_PRESS) {
        auto notice = eng::Sprite::create("noad.png");
        notice->setName("noad");
        notice->setPosition(app().director().getVisibleCenter());
        addChild(notice, 10);
        notice->runAction(eng::Sequence::create(eng::Delay::create(NOTICE_SECONDS), eng::RemoveSelf::create()));
        // The reset follows the notice, so the tenth press still shows one; the eleventh then
        // counts as 1 and starts a video.
        if (count >= CYCLE) count = 0;
        return;
    }
    // The video may call back after report has closed the prompt, so the lambda holds a copy of
    // the slot and not this. An opener can hear false twice for one press, from here and from
    // report.
    const auto opener = updateCallBack;
    if (showVideo) showVideo(VIDEO_KIND, [opener] {
            if (opener) opener(false);
        });
    report();
}

void new_confirmLayer::touchno() { report(); }

void new_confirmLayer::report() {
    const auto opener = updateCallBack;
    closeWith([opener] {
        if (opener) opener(false);
    });
}
