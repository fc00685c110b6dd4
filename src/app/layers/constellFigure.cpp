/*
 * Makes the standing figure for a sign number and tells how far to lower it; callers subtract that
 * amount from the placeholder's y.
 */
#include "app/layers/constellFigure.h"

#include "app/MyApp.h"
#include "app/zodiac.h"
#include "engine/anim/Armature.h"

#include <array>
#include <string>

namespace constellFigure {

float lowering(int sign) {
    // The figures' feet sit at different heights in their drawings.
    constexpr std::array<float, CONSTELL_COUNT> amounts{45, 45, 50, 30, 50, 0, 30, 30, 30, 30, 50, 40};
    if (sign < 1 || sign > CONSTELL_COUNT) return 0;
    // Signs count from 1 and the array from 0: sign 4 reads index 3, which is 30.
    return amounts[static_cast<std::size_t>(sign - 1)];
}

std::shared_ptr<eng::Node> create(int sign) {
    const std::string_view name = constellName(sign);
    if (name.empty()) return nullptr;
    auto figure = ArmatureCreate(std::string(name));
    if (!figure) return nullptr;
    figure->setName("figure_" + std::string(name));
    figure->play("stand");
    return figure;
}

}  // namespace constellFigure
