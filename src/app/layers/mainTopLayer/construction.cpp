#include "app/layers/mainTopLayer.h"

#include "app/MyApp.h"
#include "host/levelHost.h"

std::shared_ptr<mainTopLayer> mainTopLayer::create(MyApp& app) {
    auto layer = std::make_shared<mainTopLayer>(app);
    layer->build();
    return layer;
}

mainTopLayer::mainTopLayer(MyApp& app) : m_app(app) {}
mainTopLayer::~mainTopLayer() = default;

levelHost* mainTopLayer::host() { return levelHostOf(*this); }

bool mainTopLayer::build() { return true; }

void mainTopLayer::setScore(long long n) { score = n; }
void mainTopLayer::setLevelNeed(int n) { levelNeed = n; }
void mainTopLayer::setLevelNeedend(int n) { needCount = n < levelNeed ? n : levelNeed; }
void mainTopLayer::setLevelType(int t) { levelType = t; }
void mainTopLayer::setProgress(double) {}
void mainTopLayer::setStage(int n) { ultimateStage = n; }
void mainTopLayer::setUltimateState(int) {}
void mainTopLayer::playShowTime() { showTime = true; }
void mainTopLayer::initHelpLayer() {}
void mainTopLayer::onBuyStep() {}
void mainTopLayer::onSkip() {}
void mainTopLayer::goalReached() {}
