/*
 * Runs one frame in order: sound, rules, sprites, and last the sight line while aiming.
 */
#include <cmath>
#include <numbers>

#include "app/MyApp.h"
#include "app/scenes/MainScene/MainScene.h"
#include "engine/scene/Sprite.h"

using namespace board;
namespace ids = board::bubbleIdTable;

void MainScene::onEnterFrame(double dt) {
    m_app.gameSound().update(dt);
    m_rules->frame(dt);
    syncSprites();
    if (showSight) updateSightLine();
}

