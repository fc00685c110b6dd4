#include "app/layers/loseStepLayer.h"

#include "app/MyApp.h"
#include "app/confirmUpdateData.h"
#include "app/gameSound.h"
#include "app/layers/loadingLayer.h"
#include "app/layers/popupPicture.h"
#include "app/looseValue.h"
#include "app/popupFactory.h"
#include "app/userData/userData.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"

#include <array>
#include <fmt/format.h>

namespace {
// Palace colours by stage 1..12.
constexpr std::array<std::array<int, 3>, 12> PALACE_COLORS = {{{77, 196, 254}, {252, 189, 0}, {0, 189, 110}, {185, 100, 205},
                                                               {216, 101, 0}, {237, 134, 254}, {37, 203, 202}, {160, 175, 254},
                                                               {173, 102, 51}, {51, 136, 172}, {0, 157, 254}, {253, 45, 139}}};
}  // namespace

loseStepLayer::award loseStepLayer::awardFor(int levelType) {
    if (levelType == 0) return {"icon_fire_ball", 10001};
    if (levelType == 4) return {"icon_magma_ball", 10005};
    return {"icon_ice_arrow", 10002};
}

double loseStepLayer::awardEntryX(int n, int i) {
    static const std::array<std::array<double, 5>, 5> xs = {{{240},
                                                             {187.68, 292.32},
                                                             {198.24, 292.32, 386.4},
                                                             {156.48, 240, 323.52, 407.04},
                                                             {125.28, 200.16, 275.04, 349.92, 424.8}}};
    if (n < 1 || n > 5 || i < 0 || i >= n) return 240;
    return xs[n - 1][i];
}

loseStepLayer::loseStepLayer(int flag_, int levelType, int stage)
    : popupBase({.controller = "ui_loseStep_layer", .touch = popupTouch::blocker, .cues = false}), flag(flag_), style(levelType) {
    popupPicture::loadSheets();
    bindButton("but_sys_close", [this] { onClose(); });
    bindButton("but_sys_close2", [this] { onClose(); });
    bindButton("but_ios_diamond", [this] { onDiamondGoOn(); });
    // The free retry continues at once, without an award item.
    bindButton("but_free_retry", [this] {
        if (gameSound* s = sound()) s->playTouch();
        closeWith(retry, false);
    });
    loadLayout("ui_lose_2");
    for (int i = 1; i <= 9; ++i) ui.node(fmt::format("style{}", i)).setVisible(false);
    ui.node("style_bg").setVisible(true);

    userData& data = store();
    switch (flag) {
        case 1: {
            auto pic = popupPicture::frame("icon_skill_08.png");
            popupPicture::replace(ui.node("pic"), pic);
            ui.node("style3").setVisible(true);
            ui.node("award_layer").setVisible(false);
            break;
        }
        case 2:
            if (data.plantForm && *data.plantForm == "ios") {
                ui.node("style5").setVisible(true);
                ui.node("style6").setVisible(true);
                ui.get<eng::Label>("ios_diamond").setString("28");
                ui.get<eng::Label>("tip_ios_text").setString("步数用完了……\n加5步接着玩好不好？");
            } else {
                bool review = false;
                if (MyApp* app = MyApp::current())
                    if (auto answer = app->umengTool().getIsReview()) review = loose::intOr(answer->value, 0) == 1;
                ui.node(review ? "style8" : "style7").setVisible(true);
            }
            break;
        case 3: ui.node("style8").setVisible(true); break;
        case 4: {
            for (const char* name : {"award_layer", "style9"}) {
                eng::Node& n = ui.node(name);
                n.setPosition(n.getPositionX(), n.getPositionY() + 150);
            }
            ui.node("style9").setVisible(true);
            ui.node("style_bg").setVisible(false);
            auto desc = data.tables.ultimateAwardDesc.find(stage);
            ui.get<eng::Label>("tip_text55").setString(desc != data.tables.ultimateAwardDesc.end() ? desc->second : "");
            showPalace(stage);
            break;
        }
        default: break;
    }

    const award a = awardFor(levelType);
    propid = a.propId;
    ui.get<eng::Label>("award_num").setString("+1");
    eng::Node& icon = ui.node("award_icon");
    icon.setVisible(false);
    if (icon.getParent()) {
        auto root = m_icon.load(a.iconLayout);
        if (root) {
            root->setPosition(icon.getPosition());
            icon.getParent()->addChild(root, icon.getLocalZOrder());
        }
    }
}

void loseStepLayer::showPalace(int stage) {
    userData& data = store();
    auto item = m_palace.load("ui_infinite_level_item");
    if (!item) return;
    item->setPosition(230, 62);
    ui.node("ultimate_temp").addChild(item);
    m_palace.get<eng::Label>("constell_label").setString(data.tipWord(1183 + stage));
    if (stage >= 1 && stage <= 12) {
        const auto& c = PALACE_COLORS[stage - 1];
        m_palace.node("bg2").setColor({static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]), static_cast<std::uint8_t>(c[2]), 255});
    }
    popupPicture::replace(m_palace.node("constell"), popupPicture::file(fmt::format("star12_star{}.png", stage)));

    auto awardText = data.tables.ultimateAward.find(stage);
    const auto entries = userData::packEntries(awardText != data.tables.ultimateAward.end() ? awardText->second : "");
    eng::Node& first = m_palace.node("award1");
    first.setVisible(false);
    eng::Node* row = first.getParent();
    const int n = static_cast<int>(std::min<std::size_t>(entries.size(), 5));
    for (int i = 0; row && i < n; ++i) {
        const auto& e = entries[static_cast<std::size_t>(i)];
        auto cell = eng::Node::create();
        cell->setPosition(static_cast<float>(awardEntryX(n, i)), 56.048f);
        cell->setScale(0.75f);
        auto bg = eng::NineSlice::createWithSpriteFrameName("bg_content_in.png");
        bg->setContentSize({100, 100});
        bg->setAnchorPoint({0.5f, 0.5f});
        bg->setColor({0, 0, 0, 255});
        bg->setOpacity(64);
        cell->addChild(bg);
        auto count = eng::Label::createWithBMFont("font_goal.fnt", fmt::format("x{}", e.count));
        count->setPosition(0, -50);
        cell->addChild(count, 999);
        if (e.id == "4") {
            cell->addChild(popupPicture::file("icon_goldx3.png"));
        } else if (e.id != "3") {
            long long id = 0;
            try {
                id = std::stoll(e.id);
            } catch (const std::exception&) {
            }
            const propInfo* info = data.getPropInfos(id);
            cell->addChild(popupPicture::frame((info ? info->propIcon : std::string("null")) + ".png"));
        }
        row->addChild(cell);
    }
    for (const char* name : {"stamp", "effect1", "effect2", "black"}) m_palace.node(name).setVisible(false);
}

std::shared_ptr<loseStepLayer> loseStepLayer::create(int flag, int levelType, int stage) {
    return std::make_shared<loseStepLayer>(flag, levelType, stage);
}

std::shared_ptr<eng::Node> loseStepLayer::open(popupRequest& request) {
    auto popup = create(request.args.value("flag", 2), request.args.value("levelType", 0), request.args.value("stage", 1));
    popup->retry = request.slots.retry;
    popup->close = request.slots.close;
    return popup;
}

void loseStepLayer::onClose() {
    if (!isOpen()) return;
    if (gameSound* s = sound()) s->playTouch();
    if (MyApp* app = MyApp::current()) app->umengTool().recordGiftPACKEvent("loseStepLayer", "close");
    closeWith(close, false);
}

void loseStepLayer::onDiamondGoOn() {
    if (!isOpen()) return;
    if (gameSound* s = sound()) s->playTouch();
    userData& data = store();
    if (data.userInfo.diamond < CONTINUE_DIAMONDS) {
        if (MyApp* app = MyApp::current())
            app->popups().open("shopLayer", *this, zOrder::SHOP, {{"page", SHOP_PAGE_FOR_CONTINUE}});
        return;
    }
    data.getStepBydiamond(waitForStore([this](int result) { buyPropEnd(result); }));
}

void loseStepLayer::buyPropEnd(int result) {
    if (result == 1) {
        endStoreWait();
        if (flag != 1 && style < 4) store().giveWinProp(propid, 1);
        closeWith(retry, false);
    } else if (result == -1) {
        showWaitOutcome("连接超时");
    } else if (result == -2) {
        showWaitOutcome("同步数据出错");
    } else if (result == SYNC_WAITS) {
        // Nothing was charged: the server's copy is applied first, through the revert dialog,
        // and the offer stays for the player to continue with it.
        confirmUpdateData(store(), *this, waitOverlay(), {});
    }
}
