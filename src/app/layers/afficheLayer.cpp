/*
 * Fills a popup from the sign and privilege values held in the user data. The constructor loads
 * the layout, then fill sets texts, icon and figures and decides whether the main button asks for
 * a sign. That decision, kept in m_asksForSign, sends the button either to the sign grid or to the
 * plain way out. The opener's close callback is attached after construction and either runs on
 * leaving or is handed on to the grid.
 */
#include "app/layers/afficheLayer.h"

#include "app/MyApp.h"
#include "app/gameSound.h"
#include "app/layers/constellFigure.h"
#include "app/userData/userData.h"
#include "app/zodiac.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <fmt/format.h>

namespace {
constexpr const char* NO_SIGN_TITLE = "你还没有选择星座";
constexpr const char* NO_SIGN_HINT = "选好星座，就能享受每天的星座特权啦~";
constexpr const char* CHOOSE_CAPTION = "选择星座";
constexpr float SIDE_SCALE = 0.7f;
}  // namespace

afficheLayer::afficheLayer(MyApp& app) : popupBase(app, {.controller = "affiche", .cues = false}) {
    setName("afficheLayer");
    app.addSpriteSheet("constellation");
    bindButton("but_sys_close", [this] { closed(); });
    // The flag is tested at the tap, since fill sets it only after the button is bound.
    bindButton("but_buy", [this] { m_asksForSign ? chooseSign() : closed(); });
    loadLayout("ui_affiche_vip");
    fill();
    if (gameSound* s = sound()) s->playOpenMenu();
}

std::shared_ptr<eng::Node> afficheLayer::fromRequest(popupRequest& request) {
    auto popup = create(*request.app);
    popup->close = request.slots.close;
    return popup;
}

const char* afficheLayer::privilegeIcon(int privilege) {
    switch (privilege) {
        case 1: return "icon_skill_08.png";
        case 2: return "icon_skill_02.png";
        case 3: return "icon_skill_04.png";
        case 4: return "icon_skill_03.png";
        default: return "";
    }
}

void afficheLayer::fill() {
    ::userData& data = store();
    const std::optional<int> mine = data.getConstell();
    // A stored value outside the known range counts as no sign, which keeps it out of the text
    // number below.
    const bool hasSign = mine && *mine >= 1 && *mine <= CONSTELL_COUNT;
    // Two cases share these nodes: a player with a sign but no award gets a text picked by that
    // sign, a player without one gets the prompt to choose.
    if (data.getConstellAward() == 0 || !hasSign) {
        ui.node("text1").setVisible(false);
        ui.node("text10").setVisible(false);
        ui.node("text11").setVisible(true);
        ui.node("text15").setVisible(true);
        if (hasSign) {
            ui.get<eng::Label>("text15").setString(data.tipWord(1027 + *mine));
        } else {
            // Nothing to name yet: the popup asks for a sign instead.
            m_asksForSign = true;
            ui.get<eng::Label>("text11").setString(NO_SIGN_TITLE);
            ui.get<eng::Label>("text15").setString(NO_SIGN_HINT);
            if (auto* caption = dynamic_cast<eng::Label*>(ui.find("but_buy_text"))) caption->setString(CHOOSE_CAPTION);
        }
    }
    const int s = data.curConsetell[0];
    if (s >= 1 && s <= CONSTELL_COUNT) {
        ui.get<eng::Label>("text1").setString(data.tipWord(1027 + s));
        ui.get<eng::Label>("text2").setString(data.tipWord(1027 + s));
        ui.get<eng::Label>("label2").setString(data.tipWord(1151 + s));
        ui.get<eng::Label>("text3").setString(constellRangeText(s));
        ui.get<eng::Sprite>("pic").setSpriteFrame(fmt::format("constellation{}.png", s));
    }
    for (const char* hidden : {"text4", "text5", "text6", "text7", "text12", "text16"}) ui.node(hidden).setVisible(false);

    const int privilege = data.curConsetellAward;
    // An unknown privilege gives an empty name, and the layout's own icon stays.
    if (const char* icon = privilegeIcon(privilege); *icon) ui.get<eng::Sprite>("icon").setTexture(icon);
    if (privilege == 1) ui.node("num").setVisible(false);

    for (int i = 1; i <= 3; ++i) {
        const int sign = data.curConsetell[static_cast<std::size_t>(i - 1)];
        eng::Node& spot = ui.node(fmt::format("sprite{}", i));
        // The placeholder is hidden before the checks, so a spot whose sign has no figure stays
        // blank.
        spot.setVisible(false);
        auto figure = constellFigure::create(sign);
        eng::Node* holder = spot.getParent();
        if (!figure || !holder) continue;
        figure->setPosition(spot.getPosition().x, spot.getPosition().y - constellFigure::lowering(sign));
        if (i > 1) figure->setScale(SIDE_SCALE);
        // The figures get z-orders 2, 1 and 0, so the first, full-size one is drawn over the two
        // smaller ones.
        holder->addChild(figure, 3 - i);
    }
}

void afficheLayer::chooseSign() {
    eng::Node* parent = getParent();
    if (!parent) {
        closed();
        return;
    }
    popupSlots slots;
    // The popup's own way out runs once the sign is chosen.
    slots.close = close;
    // The grid goes on the parent because this popup is about to close. Closing with an empty slot
    // leaves the callback for the grid to run.
    app().popups().open("constellLayer", *parent, zOrder::NOTICE, {}, slots);
    closeWith(slot{}, false);
}

void afficheLayer::closed() { closeWith(close, false); }
