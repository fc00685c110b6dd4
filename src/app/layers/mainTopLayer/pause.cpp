// Placeholder bodies: the pause menu replaces this file.
#include "app/layers/mainTopLayer.h"

void mainTopLayer::onPause() {}
void mainTopLayer::onSound() {}
void mainTopLayer::onMusic() {}
void mainTopLayer::onBack() {}
void mainTopLayer::onRetry() {}
void mainTopLayer::enterBack() {}
