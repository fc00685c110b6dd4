/*
 * Picks between sprite frame and texture file from the form of a picture name and what the image
 * source knows.
 */
#include "engine/data/Pictures.h"

#include "engine/scene/ImageSource.h"
#include "engine/scene/Sprite.h"

namespace eng::data {

void setPicture(Sprite& sprite, const std::string& picture) {
    if (!picture.empty() && picture[0] == '#') {
        sprite.setSpriteFrame(picture.substr(1));
    } else if (imageSource().spriteFrame(picture)) {
        sprite.setSpriteFrame(picture);
    } else {
        sprite.setTexture(picture);
    }
}

std::shared_ptr<Sprite> makePicture(const std::string& picture) {
    auto sprite = Sprite::create();
    // An empty name leaves the new sprite as create() made it.
    if (!picture.empty()) setPicture(*sprite, picture);
    return sprite;
}

}  // namespace eng::data
