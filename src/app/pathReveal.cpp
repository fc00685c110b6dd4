/*
 * Narrows a picture's rectangle to its uncovered strip; `grown` is used as given, without
 * clamping.
 */
#include "app/pathReveal.h"

namespace pathReveal {

eng::Rect shownPart(const eng::Rect& full, int direct, float grown) {
    eng::Rect shown = full;
    if (direct == 1) {
        shown.size.width = grown;
    } else if (direct == 2) {
        shown.origin.x = full.origin.x + full.size.width - grown;
        shown.size.width = grown;
    } else {
        // Bottom edge, with y counting downward: height 100 and `grown` 30 move the origin down by
        // 70.
        shown.origin.y = full.origin.y + full.size.height - grown;
        shown.size.height = grown;
    }
    return shown;
}

}  // namespace pathReveal
