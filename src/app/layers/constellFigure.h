#pragma once
#include <memory>

namespace eng {
class Node;
}

/// The standing figure of a sign, as the sign card and the privilege popup show it.
namespace constellFigure {

/// How far below its placeholder a sign's figure stands, in design pixels (signs 1..12; 0 else).
float lowering(int sign);
/// A new figure of sign 1..12 playing "stand", or nullptr for any other number.
std::shared_ptr<eng::Node> create(int sign);

}  // namespace constellFigure
