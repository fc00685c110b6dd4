#pragma once
#include <memory>
#include <string>

namespace eng {
class Sprite;
}

namespace eng::data {

/// Shows a picture on a sprite by the layout files' naming: "#name.png" is a sprite frame; a
/// bare name is a sprite frame when a loaded sheet has one of that name, otherwise a file.
void setPicture(Sprite& sprite, const std::string& picture);
/// A new sprite showing a picture named that way.
std::shared_ptr<Sprite> makePicture(const std::string& picture);

}  // namespace eng::data

// Layouts and screens have long spelt these as eng::ui names.
namespace eng::ui {
using namespace eng::data;
}  // namespace eng::ui
