#pragma once
#include "engine/scene/Node.h"

#include <memory>

/// The LOADING... caption: ten letter sprites 44 design units apart, the first centred at
/// centreX - 154, all at height y. Returned in a plain node named "loadingLetterRow".
std::shared_ptr<eng::Node> loadingLetterRow(float centreX, float y);
