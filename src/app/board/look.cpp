/*
 * Turns a bubble record into the name, movement, scale and flags of its picture, without touching
 * the engine. One switch on the id picks an animation or a sprite frame, and the silence count
 * then decides whether that picture is frozen.
 */
#include "app/board/look.h"

namespace board {

namespace ids = bubbleIdTable;

BubbleLook lookOf(const bubbleInfo& b, int silence) {
    BubbleLook l;
    // The other fields keep their defaults, so a reader must test `none` before using `name`,
    // which is empty here.
    if (b.shadow) {
        l.none = true;
        return l;
    }
    int id = b.id == ids::INERT ? ids::MYSTERY : b.id;  // the inert bubble wears the mystery's shell
    auto anim = [&](std::string name, std::string movement) {
        l.animation = true;
        l.name = std::move(name);
        l.movement = std::move(movement);
    };
    switch (id) {
        case ids::LIGHTNING:
        case ids::BOMB:
        case ids::MYSTERY:
        case ids::EATER:
        case ids::BLOCKER:
            anim("bubble_" + std::to_string(id), "stand");
            l.randomIdle = true;
            l.scale = 0.9;
            break;
        case ids::MONSTER:
            anim("bubble_12", "stand");
            l.scale = 0.9;
            break;
        case ids::WANDERER:
            // Colours count from 0 and the movements from 1, so colour 2 plays "stand_3".
            anim("bubble_17", "stand_" + std::to_string(b.color + 1));
            l.randomIdle = true;
            l.playNow = true;
            l.scale = 0.9;
            break;
        case ids::CHICK: anim("chickenball", "stand"); break;
        case ids::DOG:
            anim("dogball", "stand");
            l.offsetY = -BUBBLE_RADIUS;
            break;
        case ids::EAGLE: anim("eagle", "stand"); break;
        case ids::BOSS: anim("Ophiuchusball", "stand_6"); break;
        case ids::GOD: anim("Lightningball", "stand"); break;
        case ids::RAINBOW: anim("bubble_rainbow", "stand"); break;
        case ids::LAVA: anim("bubble_lava", "hot"); break;
        default:
            // Colour 2 gives "#2.png" with a shine, while an id n without a case above gives
            // "#bubble_n.png" and no shine.
            if (ids::isColour(id)) {
                l.name = "#" + std::to_string(id) + ".png";
                l.shine = true;
            } else {
                l.name = "#bubble_" + std::to_string(id) + ".png";
            }
            break;
    }
    l.frozen = silence > 0 && (id == ids::MONSTER || id == ids::EATER || id == ids::WANDERER);
    return l;
}

}  // namespace board
