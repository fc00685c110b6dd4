#include "app/layers/loadingLayer.h"

#include "engine/action/Actions.h"

#include <algorithm>

namespace {
constexpr const char* WATCHDOG = "loadingLayer.giveUp";
}

loadingLayer::loadingLayer(double requestTimeOut)
    : BaseLayer(popupTouch::blocker),
      m_giveUpAfter((requestTimeOut > 0 ? requestTimeOut : DEFAULT_REQUEST_TIME_OUT) + TIME_OUT_MARGIN) {
    layout = ui_loading.load("ui_tips");
    addChild(layout);
    // The layout is drawn for the design screen; on a wider or taller one the veil still has
    // to cover everything the blocker keeps from being touched.
    if (eng::Node* veil = ui_loading.find("veil")) {
        const eng::Size screen = getContentSize();
        const eng::Size drawn = veil->getContentSize();
        veil->setContentSize({std::max(screen.width, drawn.width), std::max(screen.height, drawn.height)});
    }
    // Timers run only while the overlay is in the running scene, so this counts shown time.
    scheduleOnce(WATCHDOG, [this](double) { setLabelText(m_timeOutText); }, m_giveUpAfter);
}

std::shared_ptr<loadingLayer> loadingLayer::create(double requestTimeOut) {
    return std::make_shared<loadingLayer>(requestTimeOut);
}

void loadingLayer::setLabelText(const std::string& text, double seconds) {
    unschedule(WATCHDOG);  // an outcome is shown: it closes by itself now
    loadText().setString(text);
    runAction(eng::Sequence::create(eng::Delay::create(seconds),
                                    eng::CallFunc::create([this] { onClose(); })));
}

void loadingLayer::onClose() { removeFromParent(); }

bool loadingLayer::onTouchBegan(const eng::Touch&) { return true; }
