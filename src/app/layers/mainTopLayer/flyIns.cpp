#include "app/layers/mainTopLayer.h"

void mainTopLayer::showStarAnimation(int) {}
void mainTopLayer::getTopStar(float, float) {}
void mainTopLayer::saveGod(float, float) {}
void mainTopLayer::animalDead(float, float, int) {}
void mainTopLayer::getStepBubble(float, float) {}
void mainTopLayer::createTips(long long, float, float, int) {}
void mainTopLayer::showHits(int) {}
void mainTopLayer::runAni(int) {}
void mainTopLayer::flyToGoal(eng::Node&, double, double, float, std::function<void()>) {}
