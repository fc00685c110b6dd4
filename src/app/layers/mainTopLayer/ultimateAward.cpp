// Placeholder body: the endless award board replaces this file.
#include "app/layers/mainTopLayer.h"

void mainTopLayer::showUltimateAward(int) {}
