/*
 * Dresses one gift layout for the style chosen at construction and grants the pack through the
 * user data when the player accepts. The layout is loaded as the newcomer pack, and the other two
 * styles then replace title, slots and tip. onOK grants by style and leaves through onCancel, at
 * once or, for the holiday pack, after its fly-ins. The counts shown are literals here while the
 * grant is made in the user data, so the two must be kept in step.
 */
#include "app/layers/noviciateLayer.h"

#include "app/MyApp.h"
#include "app/gameSound.h"
#include "app/layers/rewardFly.h"
#include "app/userData/userData.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

#include <fmt/format.h>

noviciateLayer::noviciateLayer(MyApp& app, int style)
    : popupBase(app, {.controller = "noviciate", .cues = false}),
      m_style(style == HOLIDAY || style == APOLOGY ? style : NEWCOMER) {
    setName("noviciateLayer");
    app.addSpriteSheet("shop_icons");
    app.addSpriteSheet("ui_common_1");
    bindButton("but_close", [this] { onCancel(); });
    bindButton("but_startgame", [this] { onOK(); });
    loadLayout("ui_w_noviciate_gift");
    ui.get<eng::Label>("trip_tip_text").setString(store().tipWord(1141));

    // Puts a picture in the place of the title. The new sprite copies position and z order from
    // gift_name, so that node can be removed only at the end.
    auto title = [this](const char* picture) {
        eng::Node& name = ui.node("gift_name");
        if (eng::Node* holder = name.getParent()) {
            auto sprite = eng::Sprite::create(picture);
            sprite->setName("gift_title");
            sprite->setPosition(name.getPosition());
            holder->addChild(sprite, name.getLocalZOrder());
            name.removeFromParent();
        }
    };
    if (m_style == HOLIDAY) {
        title("text_duanwu.png");
        // Slots 1 and 4 are not set for this style and keep what the layout shows.
        setSlot(2, "icon_skill_02.png", 0.6f, "x2");
        setSlot(3, "icon_skill_04.png", 0.6f, "x2");
        setSlot(5, "#icon_gold.png", 1.0f, "x60000");
        ui.node("text1").setVisible(false);
        ui.get<eng::Label>("trip_tip_text").setString("Chinese and foreign friendly constellation of the Great God of the fourth wave of the Dragon Boat "
                                                   "Festival，Tianjian massive gift also please laugh Na Ha~");
    } else if (m_style == APOLOGY) {
        title("text_title_gift.png");
        setSlot(1, "item_thew_2.png", 0.6f, "x2");
        setSlot(2, "icon_skill_05.png", 0.6f, "x1");
        setSlot(3, "icon_skill_02.png", 0.6f, "x1");
        setSlot(4, "icon_skill_03.png", 0.6f, "x1");
        setSlot(5, "icon_skill_04.png", 0.6f, "x1");
        ui.node("text1").setVisible(false);
        ui.get<eng::Label>("trip_tip_text").setString("我们为刚才游戏发生的小问题深表歉意。下列礼品，还请笑纳。");
    }
}

std::shared_ptr<eng::Node> noviciateLayer::fromRequest(popupRequest& request) {
    int style = NEWCOMER;
    // Only an integer is accepted, so text or a fraction leaves the newcomer style. An integer out
    // of range, such as 7, passes here and is turned into NEWCOMER by the constructor.
    if (auto it = request.args.find("style"); it != request.args.end() && it->is_number_integer()) style = it->get<int>();
    auto popup = create(*request.app, style);
    popup->close = request.slots.close;
    popup->closed = request.slots.closed;
    return popup;
}

void noviciateLayer::setSlot(int n, const std::string& picture, float scale, const std::string& count) {
    eng::Node& old = ui.node(fmt::format("icon{}", n));
    if (eng::Node* holder = old.getParent()) {
        auto icon = eng::Sprite::create(picture);
        icon->setName(fmt::format("icon{}_shown", n));
        icon->setScale(scale);
        icon->setPosition(old.getPosition());
        holder->addChild(icon, old.getLocalZOrder());
        // Hidden and not removed, because worldOf looks up icon1 to icon5 by name later for the
        // start points of the fly-ins.
        old.setVisible(false);
    }
    auto& num = ui.get<eng::Label>(fmt::format("num{}", n));
    num.setString(count);
    num.setVisible(true);
}

eng::Vec2 noviciateLayer::worldOf(const std::string& name) {
    eng::Node& n = ui.node(name);
    // A position is relative to the parent, so the parent does the conversion; without one the
    // position is returned as it is.
    return n.getParent() ? n.getParent()->convertToWorldSpace(n.getPosition()) : n.getPosition();
}

void noviciateLayer::onCancel() {
    // The lambda gets its own copies of both slots, so it does not depend on the popup's members
    // while that is going away. close runs before closed.
    const slot c = close;
    const slot d = closed;
    closeWith([c, d] {
        if (c) c();
        if (d) d();
    });
}

void noviciateLayer::onOK() {
    if (gameSound* s = sound()) s->playOpenMenu();
    ::userData& data = store();
    switch (m_style) {
        case HOLIDAY: {
            // The grant comes before the animation, so the flights are only show and the gift does
            // not depend on them finishing.
            data.getUpdateGiftPack();
            // The popup stays up for HOLIDAY_STAY seconds after the grant, and another run of onOK
            // would grant again. The other two styles start closing within the same call.
            ui.button("btn").setEnabled(false);
            const eng::Size screen = app().director().getVisibleSize();
            const eng::Vec2 corner = rewardFly::goldCounter(screen);
            const eng::Vec2 gold = worldOf("icon5");
            const eng::Vec2 diamond = worldOf("icon4");
            playCoinAnim(*this, app().random(), screen, gold.x, gold.y, corner);
            playDiamondAnim(*this, app().random(), screen, diamond.x, diamond.y, corner);
            // Pairs a prop id with the node its flight starts from, so 50003 leaves from icon1.
            // Gold and diamonds have flights of their own above, from icon5 and icon4.
            const std::pair<long long, const char*> flights[] = {{50003, "icon1"}, {10001, "icon2"}, {10004, "icon3"}};
            for (const auto& [id, from] : flights) {
                const propInfo* info = data.getPropInfos(id);
                // An id without a record only loses its flight; the grant has already been made.
                if (!info) continue;
                const eng::Vec2 p = worldOf(from);
                playPropAnim(*this, app().random(), screen, *info, p.x, p.y, flyTiming::freePack);
            }
            // The timer takes over the closing, and the return after it skips the onCancel below
            // the switch, which would start closing before the flights could be seen.
            after("holidayClose", HOLIDAY_STAY, [this] { onCancel(); });
            return;
        }
        case APOLOGY: data.getMendGift(); break;
        // The constructor lets only three styles through, so this branch is the newcomer pack.
        default: data.getNewGiftPack(); break;
    }
    onCancel();
}
