#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

int main() {
    // Until the window backend lands the game runs headless: one empty scene, a second of ticks.
    eng::Director director;
    director.runScene(eng::Scene::create());
    for (int i = 0; i < 60; ++i) director.tick();
    eng::log("bubble: running headless (no window backend yet); {} ticks", director.getFrameCount());
    director.end();
    return 0;
}
