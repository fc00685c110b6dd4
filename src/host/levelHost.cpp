/*
 * Finds a node's host by casting its scene to `levelHost`.
 */
#include "host/levelHost.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

levelHost* levelHostOf(eng::Node& node) {
    return dynamic_cast<levelHost*>(node.getScene());
}
