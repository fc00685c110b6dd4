#include "app/layers/loadingLayer.h"

#include "engine/action/Actions.h"

namespace {
constexpr const char* WATCHDOG = "loadingLayer.giveUp";
}

loadingLayer::loadingLayer(double requestTimeOut)
    : popupBase({.controller = "ui_loading", .touch = popupTouch::blocker, .veil = true, .cues = false}),
      m_giveUpAfter((requestTimeOut > 0 ? requestTimeOut : DEFAULT_REQUEST_TIME_OUT) + TIME_OUT_MARGIN) {
    // The layout's "veil" is stretched by the base over everything the blocker keeps from
    // being touched.
    layout = loadLayout("ui_tips").shared_from_this();
    // Timers run only while the overlay is in the running scene, so this counts shown time.
    scheduleOnce(WATCHDOG, [this](double) { setLabelText(m_timeOutText); }, m_giveUpAfter);
}

std::shared_ptr<loadingLayer> loadingLayer::create(double requestTimeOut) {
    return std::make_shared<loadingLayer>(requestTimeOut);
}

void loadingLayer::setLabelText(const std::string& text, double seconds) {
    unschedule(WATCHDOG);  // an outcome is shown: it closes by itself now
    m_showsOutcome = true;
    loadText().setString(text);
    runAction(eng::Sequence::create(eng::Delay::create(seconds),
                                    eng::CallFunc::create([this] { onClose(); })));
}

void loadingLayer::onClose() { closeWith(slot{}); }

bool loadingLayer::onTouchBegan(const eng::Touch&) { return true; }
