#include "app/layers/mainTopLayer.h"

void mainTopLayer::onSkill1() {}
void mainTopLayer::onSkill2() {}
void mainTopLayer::onSkill3() {}
void mainTopLayer::onSkill4() {}
void mainTopLayer::onSkill5() {}
void mainTopLayer::onSkill6() {}
void mainTopLayer::useSkill1() {}
void mainTopLayer::useSkill2() {}
void mainTopLayer::useSkill3() {}
void mainTopLayer::useSkill3Cancel() {}
void mainTopLayer::useSkill4() {}
void mainTopLayer::shopClosed() {}
