#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace eng {
class Node;
class Sprite;
}  // namespace eng
class MyApp;

/// Pictures the level's popups take from data (item icons, help pictures, palace badges).
/// A name from a table or a level row is used only when it is a bare resource name, found
/// through the search folders; anything else (a path, "..", a backslash) draws the visible
/// placeholder like a missing picture.
namespace popupPicture {

/// True for a bare picture name: no folder part, no "..", no backslash or control character.
bool isBareName(std::string_view name);
/// A sprite from the picture file `name` (a bare name), else the placeholder.
std::shared_ptr<eng::Sprite> file(const std::string& name);
/// A sprite showing the sprite frame `name` (a bare name), else the placeholder.
std::shared_ptr<eng::Sprite> frame(const std::string& name);
/// Puts `replacement` where `old` stands (same parent, position, anchor and z) and removes `old`.
/// Returns the replacement; nothing happens when `old` has no parent.
std::shared_ptr<eng::Node> replace(eng::Node& old, std::shared_ptr<eng::Node> replacement);
/// Loads into `app`'s frame cache the sheets the level's popups show frames from (their panels
/// and the item icons).
void loadSheets(MyApp& app);
/// The animated icon layout (in res/ui) of an item or of its pack, or "" for an item shown as a
/// plain frame.
std::string iconLayoutOf(long long propId);

}  // namespace popupPicture
