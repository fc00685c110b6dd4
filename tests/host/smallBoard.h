#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "app/board/board.h"
#include "engine/anim/Armature.h"
#include "support/GameTestApp.h"

namespace hosttest {

/// A map level (a top-line level of the shipped configuration) on a small fixed board: a line
/// of inert bubbles under the ceiling and one more beside three colour bubbles at the bottom
/// centre, yellow (1) at slot 4 of line 1 and slot 5 of line 2, green (2) at slot 5 of line 1.
/// The wand's target is (5, 2), the bubble nearest the shooter; the angel's window holds
/// exactly the three colour bubbles. The layout goes where a content update would put it.
inline test::GameTestOptions smallBoard(int level) {
    test::GameTestOptions o;
    o.beforeBoot = [level](eng::KeyValueStore&, eng::FileUtils& files) {
        const std::string dir = files.writableFolder() + "upd/";
        std::filesystem::create_directories(dir);
        files.writeFile(dir + "level" + std::to_string(level) + ".json",
                        R"({"need": 3, "fixedList": [[], [4, 1, 5, 2], [5, 1], [], []], "pureRandomList": [],)"
                        R"( "groudRandomList": [], "specialList": [[10, [0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0,)"
                        R"( 7, 0, 8, 0, 9, 0, 10, 0, 0, 1, 1, 1, 2, 1, 3, 1, 6, 1, 7, 1, 8, 1, 9, 1]]]})");
    };
    return o;
}

/// The small board's colour cells (slot, line).
inline const std::pair<int, int> YELLOW_LOW{5, 2}, YELLOW_HIGH{4, 1}, GREEN{5, 1};

/// Every board cell's id, so a test sees exactly what changed.
inline std::map<std::pair<int, int>, int> idsOf(board::Board& m) {
    std::map<std::pair<int, int>, int> out;
    for (const board::bubbleInfo* b : m.showBubbles()) out[{b->row, b->col}] = b->id;
    return out;
}

/// Animations of that name among the node's children.
inline int playing(eng::Node& node, const std::string& animation) {
    int n = 0;
    for (std::size_t i = 0; i < node.getChildrenCount(); ++i)
        if (auto* a = dynamic_cast<eng::anim::Armature*>(node.getChildAt(i)); a && a->getAnimationName() == animation)
            ++n;
    return n;
}

}  // namespace hosttest
