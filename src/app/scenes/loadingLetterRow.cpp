/*
 * Lines up a fixed list of letter frames, left to right, under one new node; the frames must be
 * loaded before the call.
 */
#include "app/scenes/loadingLetterRow.h"

#include "engine/scene/Sprite.h"

namespace {
const char* const kLetters[] = {"txt_loading_l.png", "txt_loading_o.png", "txt_loading_a.png", "txt_loading_d.png",
                                "txt_loading_i.png", "txt_loading_n.png", "txt_loading_g.png", "txt_loading_dot.png",
                                "txt_loading_dot.png", "txt_loading_dot.png"};
}

std::shared_ptr<eng::Node> loadingLetterRow(float centreX, float y) {
    auto row = eng::Node::create();
    row->setName("loadingLetterRow");
    float x = centreX - 154.0f;
    for (const char* letter : kLetters) {
        auto sprite = eng::Sprite::createWithSpriteFrameName(letter);
        sprite->setPosition(x, y);
        row->addChild(sprite);
        // Ten sprites 44 apart put the last one at centreX - 154 + 9 * 44, or centreX + 242.
        x += 44.0f;
    }
    return row;
}
