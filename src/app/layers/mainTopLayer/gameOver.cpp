// Placeholder bodies: the game-over chain replaces this file.
#include "app/layers/mainTopLayer.h"

void mainTopLayer::showGameOver() {}
void mainTopLayer::showUltimateWinLayer() {}
