/*
 * Makes sprites from picture names, swaps nodes in place and maps item ids to icon layouts. Both
 * file and frame test the name with isBareName and create a sprite from REFUSED when it fails, so
 * a rejected name itself never reaches the engine.
 */
#include "app/layers/popupPicture.h"

#include "app/MyApp.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace popupPicture {

namespace {
// Never shipped: asking for it draws the engine's placeholder and logs once.
constexpr const char* REFUSED = "refused_picture_name.png";
}  // namespace

bool isBareName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char ch : name) {
        // The cast keeps bytes above 0x7f, as in UTF-8 names, from turning negative where char is
        // signed and being refused as control characters.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f || ch == '/' || ch == '\\' || ch == ':') return false;
    }
    return name.find("..") == std::string_view::npos;
}

std::shared_ptr<eng::Sprite> file(const std::string& name) { return eng::Sprite::create(isBareName(name) ? name : REFUSED); }

std::shared_ptr<eng::Sprite> frame(const std::string& name) {
    return isBareName(name) ? eng::Sprite::createWithSpriteFrameName(name) : eng::Sprite::create(REFUSED);
}

std::shared_ptr<eng::Node> replace(eng::Node& old, std::shared_ptr<eng::Node> replacement) {
    eng::Node* parent = old.getParent();
    if (!parent || !replacement) return replacement;
    // Position, anchor and z are read before the removal, since that may destroy `old`. Scale and
    // size are not carried over.
    replacement->setPosition(old.getPosition());
    replacement->setAnchorPoint(old.getAnchorPoint());
    parent->addChild(replacement, old.getLocalZOrder());
    old.removeFromParent();
    return replacement;
}

void loadSheets(MyApp& app) {
    app.addSpriteSheet("level_popups");
    app.addSpriteSheet("shop_icons");
}

std::string iconLayoutOf(long long propId) {
    switch (propId) {
    case 10001: case 20003: return "icon_fire_ball";
    case 10002: case 20004: return "icon_ice_arrow";
    case 10003: case 20005: return "icon_magic_wand";
    case 10004: case 20006: return "icon_falling_star";
    case 10005: return "icon_magma_ball";
    case 10006: return "icon_eidolon";
    case 10007: return "icon_step_plus";
    default: return {};
    }
}

}  // namespace popupPicture
