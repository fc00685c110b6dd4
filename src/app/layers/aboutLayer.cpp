/*
 * Shows two fixed texts in a popup whose two buttons do the same thing: close it with no callback
 * to run.
 */
#include "app/layers/aboutLayer.h"

#include "engine/scene/Label.h"

aboutLayer::aboutLayer(MyApp& app) : popupBase(app, {.controller = "ui_about", .touch = popupTouch::none}) {
    setName("aboutLayer");
    bindButton("but_close", [this] { close(); });
    bindButton("but_buy", [this] { close(); });
    loadLayout("ui_w_about_window");
    ui.get<eng::Label>("content_text").setString(productText());
    ui.get<eng::Label>("content_text2").setString(ownershipText());
}

// The version and contact lines are literals, so they change only when this text is edited.
const char* aboutLayer::productText() {
    return "游戏名称：星座泡泡\n"
           "应用类型：休闲益智\n"
           "开发商：星河互动网络科技有限公司\n"
           "客服电话：400-820-1314\n"
           "客服QQ：800012345\n"
           "版本号：1.0.0";
}

const char* aboutLayer::ownershipText() {
    return "本游戏的版权归星河互动网络科技有限公司所有。游戏中的文字、图片等内容均由开发商提供，"
           "发行平台不对其承担任何责任。";
}

std::shared_ptr<eng::Node> aboutLayer::fromRequest(popupRequest& request) { return create(*request.app); }
