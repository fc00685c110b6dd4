#include "app/layers/mainTopLayer.h"

void mainTopLayer::setSkillUI() {}
void mainTopLayer::onEnterFrame(double) {}
void mainTopLayer::startEndlessSkill(int) {}
