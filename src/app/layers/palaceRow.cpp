/*
 * Turns a palace number into a finished row: name, tint and badge first, then a tile for each
 * award entry. build fetches the layout's nodes by name through the owner and takes the tiles'
 * places from tileX, passing the number of entries left after the cut to MAX_TILES. The layout's
 * award1 is not filled; it only leads to the parent that the tiles join.
 */
#include "app/layers/palaceRow.h"

#include "app/layers/popupPicture.h"
#include "app/userData/awardKind.h"
#include "app/userData/userData.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutOwner.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fmt/format.h>

namespace palaceRow {

namespace {
constexpr std::array<std::array<std::uint8_t, 3>, PALACES> TINTS = {{{77, 196, 254}, {252, 189, 0}, {0, 189, 110},
                                                                     {185, 100, 205}, {216, 101, 0}, {237, 134, 254},
                                                                     {37, 203, 202}, {160, 175, 254}, {173, 102, 51},
                                                                     {51, 136, 172}, {0, 157, 254}, {253, 45, 139}}};
constexpr float TILE_STEP = 94;  // 100-point squares at 0.75 with a little air between
constexpr float TILE_Y = 56.048f;

// Reads the number at the start of the text without throwing: "12ab" gives 12, and text with no
// leading number, or one too large for long long, leaves 0.
long long idOf(const std::string& text) {
    long long n = 0;
    std::from_chars(text.data(), text.data() + text.size(), n);
    return n;
}
}  // namespace

eng::Color tintOf(int palace) {
    if (palace < 1 || palace > PALACES) return {255, 255, 255, 255};
    // Palace 1 is at index 0. Without the range check above, palace 0 would become a huge index in
    // the unsigned type.
    const auto& c = TINTS[std::size_t(palace - 1)];
    return {c[0], c[1], c[2], 255};
}

float tileX(int count, int index) {
    count = std::clamp(count, 1, MAX_TILES);
    // Three tiles get x 146, 240 and 334. Five run from 52 to 428, and at 75 points wide they
    // cover 14.5 to 465.5, inside the row's 480. Only count is clamped; index has to lie below it.
    return ROW_WIDTH / 2 + (float(index) - float(count - 1) / 2) * TILE_STEP;
}

std::shared_ptr<eng::Node> build(eng::ui::LayoutOwner& owner, int palace, userData& store) {
    auto root = owner.load("ui_infinite_level_item");
    if (!root) return nullptr;
    owner.get<eng::Label>("constell_label").setString(store.tipWord(NAME_BASE + palace));
    owner.node("bg2").setColor(tintOf(palace));
    // The new picture is given the old name again, so the badge is still called constell in the
    // tree.
    popupPicture::replace(owner.node("constell"), popupPicture::file(fmt::format("star12_star{}.png", palace)))
        ->setName("constell");

    const auto text = store.tables.ultimateAward.find(palace);
    // A palace without an award entry is read as an empty text, so the end iterator is not
    // dereferenced.
    auto entries = userData::packEntries(text != store.tables.ultimateAward.end() ? text->second : "");
    if (entries.size() > std::size_t(MAX_TILES)) entries.resize(MAX_TILES);
    eng::Node& first = owner.node("award1");
    first.setVisible(false);
    eng::Node* row = first.getParent();
    const int n = int(entries.size());
    // If award1 has no parent, the loop does not run and the row comes back with name, tint and
    // badge but no tiles.
    for (int i = 0; row && i < n; ++i) {
        const packEntry& e = entries[std::size_t(i)];
        auto tile = eng::Node::create();
        tile->setName(fmt::format("tile{}", i + 1));
        tile->setPosition(tileX(n, i), TILE_Y);
        tile->setScale(0.75f);
        auto square = eng::NineSlice::createWithSpriteFrameName("bg_content_in.png");
        // Sizes inside a tile are taken before its scale of 0.75, so this square shows 75 points
        // wide, and the count at y -50 sits on its lower edge.
        square->setContentSize({100, 100});
        square->setAnchorPoint({0.5f, 0.5f});
        square->setColor({0, 0, 0, 255});
        square->setOpacity(64);
        tile->addChild(square);
        auto count = eng::Label::createWithBMFont("font_goal.fnt", fmt::format("x{}", e.count));
        count->setPosition(0, -50);
        count->setScale(0.7f);  // five counts side by side stay apart
        // Drawn above the picture, which has z 1, and the square, which is added without one.
        tile->addChild(count, 999);
        std::shared_ptr<eng::Sprite> picture;
        // A new award kind needs its own case here, because picture starts empty and is used right
        // after the switch.
        switch (awardKindOf(e.id, awardTable::palace)) {
        case awardKind::gold: picture = popupPicture::file("icon_goldx3.png"); break;
        // Diamonds get their own picture: a bare count would read as nothing.
        case awardKind::diamond: picture = popupPicture::frame("icon_diamond_2.png"); break;
        case awardKind::item: {
            const propInfo* info = store.getPropInfos(idOf(e.id));
            picture = popupPicture::frame((info ? info->propIcon : std::string("null")) + ".png");
            break;
        }
        }
        picture->setName("picture");
        tile->addChild(picture, 1);
        row->addChild(tile);
    }
    return root;
}

}  // namespace palaceRow
