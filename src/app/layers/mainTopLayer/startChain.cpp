// Placeholder bodies: the level-start chain replaces this file.
#include "app/layers/mainTopLayer.h"

void mainTopLayer::showStory2() {}
void mainTopLayer::showAddStep() {}
void mainTopLayer::angelBubbleFirstEnd() {}
void mainTopLayer::showStory4() {}
void mainTopLayer::touchEnd() { showLevel1GuideEnd(); }
void mainTopLayer::showLevel1GuideEnd() {}
