/*
 * Shows one tier of a star reward ladder and pays it out into the local store. The record's starId
 * selects the tier, and initView draws it either as ready to take or with the number of stars
 * still needed. Taking a reward moves starId on by one and runs initView again, so the same popup
 * goes on to the next tier. When there is no row for starId, a closing note replaces the layout
 * and the popup ends itself.
 */
#include "app/layers/starGiftLayer.h"

#include "app/MyApp.h"
#include "app/gameSound.h"
#include "app/layers/rewardFly.h"
#include "app/userData/packText.h"
#include "app/userData/userData.h"
#include "engine/action/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <fmt/format.h>

namespace {

constexpr int ITEM_ICON_TAG = 77;

}  // namespace

starGiftLayer::starGiftLayer(MyApp& app) : popupBase(app, {.controller = "ui_gift_layer"}) {
    setName("starGiftLayer");
    bindButton("but_receive", [this] { onReceive(); });
    bindButton("but_need_more", [this] { onNeedMore(); });
    bindButton("but_close", [this] { onClose(); });
    loadLayout("ui_w_gift_window");
    initView();
}

std::shared_ptr<eng::Node> starGiftLayer::fromRequest(popupRequest& request) {
    auto popup = create(*request.app);
    popup->setUpdateUICallBack(request.slots.updateUI);
    return popup;
}

// Counts levels whose stored value is 0, 1 or 2; negative values and 3 are left out. The result
// decides where onNeedMore sends the player.
int starGiftLayer::levelsBelowThreeStars(const ::userData& store) {
    int count = 0;
    const ::userInfo& info = store.userInfo;
    for (int l = 1; l <= LEVEL_MAX; ++l) {
        const int d = info.levelData[l];
        if (d >= 0 && d <= 2) ++count;
    }
    return count;
}

void starGiftLayer::initView() {
    ::userData& data = store();
    const ::userInfo& info = data.getUserInfo();
    const int stars = data.getUserStarNum();
    const auto row = data.tables.starGiftConfig.find(info.starId);
    if (row == data.tables.starGiftConfig.end()) {
        // The ladder is complete: a short note, then the popup goes by itself.
        m_done = true;
        if (eng::Node* root = layoutRoot()) root->setVisible(false);
        auto text = eng::Label::createWithBMFont("font_goal.fnt", "Star rewards have been completed");
        text->setName("done_text");
        const eng::Size screen = ui.screenSize();
        text->setPosition(screen.width / 2, screen.height / 2);
        addChild(text, 1);
        text->runAction(eng::Sequence::create(
            eng::Delay::create(DONE_STAND), eng::ScaleTo::create(DONE_SHRINK, 0.1f),
            eng::CallFunc::create(guard([this] {
                if (auto* t = getChildByName("done_text")) t->removeFromParent();
                // The close hangs on the end of the note's own action, so it comes after
                // DONE_STAND and DONE_SHRINK have passed.
                onClose();
            }))));
        return;
    }
    const starGiftInfo& tier = row->second;
    // Reaching the number exactly is enough. With 24 stars and a tier of 30, the texts name 30 as
    // the goal and 6 as still missing.
    const bool enough = stars >= tier.needStarNum;
    ui.get<eng::Label>("gift_tip_text")
        .setString(enough ? std::string("You can receive the following rewards:")
                          : fmt::format("Collect {} Stars can receive:", tier.needStarNum));
    ui.node("need_star_layer").setVisible(!enough);
    if (!enough)
        ui.get<eng::Label>("need_star_text").setString(fmt::format("Need to collect {} Stars", tier.needStarNum - stars));
    ui.node("btn_receive").setVisible(enough);
    ui.node("btn_need_more").setVisible(!enough);

    const propInfo* item = tier.propId ? data.getPropInfos(*tier.propId) : nullptr;
    ui.get<eng::Label>("prop_name_text").setString(item ? item->propName : std::string());
    eng::Node& spot = ui.node("prop_icon");
    spot.setVisible(false);
    eng::Node* holder = spot.getParent();
    if (!holder) return;
    // initView runs again after each reward, so the previous tier's icon goes first. This comes
    // before the item check below, as a tier without an item would otherwise keep the old icon.
    if (auto* old = holder->getChildByTag(ITEM_ICON_TAG)) old->removeFromParent();
    if (!item) return;
    auto icon = eng::Sprite::create(rewardFly::iconPicture(*item, false));
    icon->setPosition(spot.getPosition());
    icon->setTag(ITEM_ICON_TAG);
    holder->addChild(icon, spot.getLocalZOrder());
}

void starGiftLayer::onReceive() {
    ::userData& data = store();
    ::userInfo& info = data.getUserInfo();
    const auto row = data.tables.starGiftConfig.find(info.starId);
    if (row == data.tables.starGiftConfig.end()) return;
    // A copy, so the tier's values stay fixed while the calls below change the store.
    const starGiftInfo tier = row->second;
    const eng::Size screen = app().director().getVisibleSize();
    const eng::Vec2 from = rewardFly::centre(screen);

    if (tier.coin) {
        data.addUserCoin(*tier.coin);
        playCoinAnim(*this, app().random(), screen, from.x, from.y);
    }
    if (tier.diamond) {
        data.addUserDiamond(*tier.diamond);
        playDiamondAnim(*this, app().random(), screen, from.x, from.y);
    }
    std::vector<const propInfo*> flights;
    if (const propInfo* item = tier.propId ? data.getPropInfos(*tier.propId) : nullptr) {
        // An item of type 2 is a pack: its contents are credited one by one instead of the item
        // itself. An entry with count 3 flies three icons; tier.num goes to addUserProp and adds
        // no icons.
        if (item->propType == 2) {
            for (const packEntry& entry : parsePackText(item->propPack)) {
                data.addUserProp(entry.id, entry.count, tier.num);
                const propInfo* one = data.getPropInfos(std::stoll(entry.id));
                for (long long k = 0; one && k < entry.count; ++k) flights.push_back(one);
            }
        } else {
            data.addUserProp(item->propId, 1, tier.num);
            flights.push_back(item);
        }
    }
    int i = 1;
    for (const propInfo* one : flights)
        playPropAnim(*this, app().random(), screen, *one, from.x, from.y, flyTiming::signIn, i++);

    // Moves on after the whole tier is credited and before both refreshes, so the opener and
    // initView see the new tier. After the last tier, initView finds no row and shows the closing
    // note.
    data.updateUserStarId(info.starId + 1);
    refreshOpener();
    initView();
}

void starGiftLayer::onNeedMore() {
    ::userData& data = store();
    // Taken before closing, because the next popup is opened on the parent and so does not go away
    // with this one.
    eng::Node* parent = getParent();
    // While a level has fewer than three stars, replaying can still bring some, so the level
    // chooser opens. Otherwise new stars need a new level, and the ready popup opens for the next
    // one.
    if (levelsBelowThreeStars(data) > 0) {
        if (parent) app().popups().open("repeatChooseLayer", *parent, zOrder::FEATURE_DIALOG);
        onClose();
        return;
    }
    data.curLevel = data.getNextLevel();
    if (parent) {
        popupSlots slots;
        // The ready popup takes over this popup's refresh callback, so the opener can still be
        // updated from there.
        slots.updateUI = updateUICallBack;
        app().popups().open("readyLayer", *parent, zOrder::READY_POPUP, {{"level", data.curLevel}}, slots);
    }
    closeWith(slot{}, /*cue=*/false);
}

void starGiftLayer::onClose() { closeWith(slot{}); }
