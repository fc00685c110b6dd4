// Placeholder body: the win chain replaces this file.
#include "app/layers/mainTopLayer.h"

void mainTopLayer::showGameWin() {}
