/*
 * Builds the palace board once in the constructor and then reacts to a single button. fromRequest
 * turns loose arguments into a valid palace and form; the constructor fills the list, scrolls it
 * to the current palace and remembers where that row's stamp sits. A claim plays the stamp there,
 * moves the highlight on and grants the awards immediately, leaving only later fly-ins and the
 * close to timers. Rows are reached through layers, where palace p sits at index p - 1.
 */
#include "app/layers/ultimateAwardLayer.h"

#include "app/MyApp.h"
#include "app/layers/palaceRow.h"
#include "app/layers/rewardFly.h"
#include "app/looseValue.h"
#include "app/userData/awardKind.h"
#include "app/userData/userData.h"
#include "engine/scene/Label.h"
#include "engine/ui/LayoutOwner.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr const char* STAMP_EFFECT = "ui_infinite_level_list_ef";
constexpr float OTHER_ROW_SCALE = 0.9f;
constexpr float STAMP_LIFT = 302;  // the current row's lower edge above the list's bottom

// Reads the leading digits only, so "12abc" gives 12; text that does not start with a number
// leaves the result at 0.
long long idOf(const std::string& text) {
    long long n = 0;
    std::from_chars(text.data(), text.data() + text.size(), n);
    return n;
}

}  // namespace

// PALACES - n rows lie below row n, so their height is how far its lower edge stands above the
// content's bottom; taking off STAMP_LIFT leaves the distance to scroll. For n = 10 that is two
// row heights less 302, negated. The rows together must be at least LIST_HEIGHT tall, or the clamp
// bounds would cross.
float ultimateAwardLayer::listOffsetFor(int n) {
    const float travel = palaceRow::PALACES * palaceRow::ROW_HEIGHT - LIST_HEIGHT;  // the top shows at -travel
    if (n <= 2) return -travel;
    if (n >= 11) return 0;
    const float fromEnd = float(palaceRow::PALACES - n) * palaceRow::ROW_HEIGHT - STAMP_LIFT;
    return std::clamp(-fromEnd, -travel, 0.f);
}

std::shared_ptr<eng::Node> ultimateAwardLayer::fromRequest(popupRequest& request) {
    const auto& a = request.args;
    const int stage = int(loose::integer(loose::field(a, "stage")).value_or(1));
    // "mode" is the same argument under the name the pause menu gives it.
    const nlohmann::json& given = loose::isNull(loose::field(a, "form")) ? loose::field(a, "mode") : loose::field(a, "form");
    const int form = int(loose::integer(given).value_or(PAUSE_FORM));
    // The clamp keeps idx - 1 a valid index into layers: stage 0 becomes 1. A form other than 3
    // falls back to the pause form.
    auto board = create(*request.app, std::clamp(stage, 1, palaceRow::PALACES),
                        form == CLEARED_FORM ? CLEARED_FORM : PAUSE_FORM);
    board->setName("ultimateAwardLayer");
    board->closed = request.slots.closed;
    return board;
}

ultimateAwardLayer::ultimateAwardLayer(MyApp& app, int stage, int form)
    : popupBase(app, {.controller = "ultimateAwardLayer"}), idx(stage), state(form) {
    app.addSpriteSheet("shop_icons");
    app.addSpriteSheet("level_popups");
    userData& u = store();
    bindButton("but_continue", [this] { onContinue(); });
    bindButton("but_get", [this] { onGet(); });
    loadLayout("ui_infinite_level");

    ui.node("btn_continue").setVisible(state == PAUSE_FORM);
    ui.node("btn_get").setVisible(state == CLEARED_FORM);
    ui.get<eng::Label>("label").setString(
        u.tipWord(state == PAUSE_FORM ? palaceRow::NAME_BASE : palaceRow::HEADLINE_BASE + idx));

    auto list = eng::ui::ListView::create({LIST_WIDTH, LIST_HEIGHT});
    list->setName("palaceList");
    list->setRowSize({LIST_WIDTH, palaceRow::ROW_HEIGHT});
    ui.node("bg").addChild(list);
    m_list = eng::NodeRef<eng::ui::ListView>(list);
    for (int palace = 1; palace <= palaceRow::PALACES; ++palace) {
        // Each row is a cell of the list's width with the palace row centred in it.
        auto cell = eng::Node::create();
        cell->setName("palace" + std::to_string(palace));
        cell->setContentSize({LIST_WIDTH, palaceRow::ROW_HEIGHT});
        eng::ui::LayoutOwner owner("ui_infinite_level_item");
        auto row = palaceRow::build(owner, palace, u);
        if (row) {
            row->setName("row");
            row->setPosition({LIST_WIDTH / 2, palaceRow::ROW_HEIGHT / 2});
            cell->addChild(row);
            // Opened for palace 4, rows 1 to 3 carry a stamp; row 4 gets its own from the claim's
            // animation.
            owner.node("stamp").setVisible(palace < idx);
            owner.node("black").setVisible(false);
        }
        list->pushRow(cell);
        // Stored even when the row failed to build, so that later palaces keep their index.
        // highlight looks rows up here, so it has to run after this.
        layers.emplace_back(row);
        highlight(palace, palace == idx);
    }
    list->setContentOffset({0, listOffsetFor(idx)});
    if (eng::Node* row = layers[std::size_t(idx - 1)].get()) {
        // Measured after the scroll offset and the row's scale are set, because both move the
        // stamp on screen.
        if (eng::Node* stamp = row->findByName("stamp")) m_stampAt = convertToNodeSpace(stamp->getParent()->convertToWorldSpace(stamp->getPosition()));
    }
}

void ultimateAwardLayer::highlight(int palace, bool on) {
    // A palace out of range or without a row gives null and is skipped.
    eng::Node* row = palace >= 1 && palace <= int(layers.size()) ? layers[std::size_t(palace - 1)].get() : nullptr;
    if (!row) return;
    row->setScale(on ? 1.f : OTHER_ROW_SCALE);
    for (const char* glow : {"effect1", "effect2"})
        if (eng::Node* g = row->findByName(glow)) g->setVisible(on);
}

void ultimateAwardLayer::onGet() {
    if (state != CLEARED_FORM || m_claimed || isClosing()) return;
    // Set before anything is granted, so a second tap during the seconds until the close cannot
    // grant the awards again.
    m_claimed = true;
    ui.button("btn_get_meun").setEnabled(false);

    eng::ui::LayoutOwner effect(STAMP_EFFECT);
    if (auto stamp = effect.load(STAMP_EFFECT)) {
        stamp->setName("stampEffect");
        stamp->setPosition(m_stampAt);
        addChild(stamp, 5);
    }
    // The last palace has no successor, so its row keeps the highlight.
    if (idx < palaceRow::PALACES) {
        highlight(idx, false);
        highlight(idx + 1, true);
    }

    userData& u = store();
    const auto text = u.tables.ultimateAward.find(idx);
    const auto entries = userData::packEntries(text != u.tables.ultimateAward.end() ? text->second : "");
    const eng::Vec2 from = rewardFly::centre(app().director().getVisibleSize());  // fly-ins take screen points
    // Counts entries, not fly-ins, so an entry without a picture still uses up its second. Three
    // entries fly at 0, 1 and 2 seconds and the board closes at 4.
    int k = 0;
    for (const packEntry& e : entries) {
        const long long id = idOf(e.id);
        std::function<void()> fly;
        switch (awardKindOf(id, awardTable::palace)) {
        case awardKind::gold:
            u.giveWinAward(double(e.count), 0);
            fly = [this, from] {
                playCoinAnim(*this, app().random(), app().director().getVisibleSize(), from.x, from.y);
            };
            break;
        case awardKind::diamond:
            u.addDiamondAndRecord(double(e.count));
            fly = [this, from] {
                playDiamondAnim(*this, app().random(), app().director().getVisibleSize(), from.x, from.y);
            };
            break;
        case awardKind::item:
            u.giveWinProp(nlohmann::json(id), e.count);
            if (const propInfo* info = u.getPropInfos(id)) {
                // Copied because the fly-in may run seconds after this loop has ended. The item
                // itself is granted above even when it has no info to draw.
                const propInfo record = *info;
                fly = [this, record, from] {
                    playPropAnim(*this, app().random(), app().director().getVisibleSize(), record, from.x, from.y);
                };
            }
            break;
        }
        if (fly) {
            if (k == 0) fly();
            else after("fly" + std::to_string(k), double(k), fly);
        }
        ++k;
    }
    after("close", double(entries.size()) + 1.0, [this] { closeWith(closed); });
}

void ultimateAwardLayer::onContinue() {
    if (state != PAUSE_FORM) return;
    closeWith(closed);
}
