/*
 * Turns a popup name into a node on the opener's parent. Both open() forms end in the one taking a
 * popupRequest, which completes the request, records it, then looks the name up among the answers,
 * then the builders, and falls back to a notice dialog. The chosen function receives the request
 * by reference and the node it returns is attached afterwards. registerGamePopups fills the
 * builder table, so it has to run before a name can reach its real popup.
 */
#include "app/popupFactory.h"

#include "app/layers/aboutLayer.h"
#include "app/layers/DiamondpartyLayer.h"
#include "app/layers/afficheLayer.h"
#include "app/layers/constellLayer.h"
#include "app/layers/monthCardLayer.h"
#include "app/layers/qaLayer.h"
#include "app/layers/turnTableLayer.h"
#include "app/layers/friendListLayer.h"
#include "app/layers/mailLayer.h"
#include "app/layers/noticeLayer.h"
#include "app/layers/packLayer.h"
#include "app/layers/commentLayer.h"
#include "app/layers/confirmShopLayer.h"
#include "app/layers/continueLayer.h"
#include "app/layers/endGift2Layer.h"
#include "app/layers/endGiftLayer.h"
#include "app/layers/giftCommonLayer.h"
#include "app/layers/unlockLayer.h"
#include "app/layers/new_confirmLayer.h"
#include "app/layers/readyLayer.h"
#include "app/layers/recoverEngLayer.h"
#include "app/layers/repeatChooseLayer.h"
#include "app/layers/settingLayer.h"
#include "app/layers/goalInfoLayer.h"
#include "app/layers/guideLayer.h"
#include "app/layers/itemHelpLayer.h"
#include "app/layers/levelRewardLayer.h"
#include "app/layers/loseBuyLayer.h"
#include "app/layers/loseRetryLayer.h"
#include "app/layers/loseStepLayer.h"
#include "app/layers/startGiftLayer.h"
#include "app/layers/starGiftLayer.h"
#include "app/layers/startHelpLayer.h"
#include "app/layers/talkLayer.h"
#include "app/layers/useSkillLayer.h"
#include "app/layers/tipsLayer.h"
#include "app/layers/winLayer.h"
#include "app/layers/signLayer.h"
#include "app/layers/sevenDayLayer.h"
#include "app/layers/noviciateLayer.h"
#include "app/layers/timeGiftLayer.h"
#include "app/layers/mySignLayer.h"
#include "app/layers/rankListLayer.h"
#include "app/layers/rankSwapLayer.h"
#include "app/layers/totalAwardLayer.h"
#include "app/layers/ultimateAwardLayer.h"
#include "engine/base/Log.h"
#include "host/hostLevelScene.h"
#include "host/shopLayer.h"

void popupSlots::runClose() const {
    // Copies: a slot may open the next popup and replace the one that holds these.
    const auto c = close;
    const auto d = closed;
    if (c) c();
    if (d) d();
}

void popupFactory::add(const std::string& name, builder make) { m_builders[name] = std::move(make); }

// Kept apart from the builders, so dropping the answer brings the registered builder back into
// use.
void popupFactory::answer(const std::string& name, answerFn fn) { m_answers[name] = std::move(fn); }

// Packs the arguments into a request and leaves `app` null, which the other overload then fills
// in.
std::shared_ptr<eng::Node> popupFactory::open(const std::string& name, eng::Node& parent, int z, nlohmann::json args,
                                              popupSlots slots) {
    popupRequest request;
    request.name = name;
    request.parent = &parent;
    request.z = z;
    request.args = std::move(args);
    request.slots = std::move(slots);
    return open(std::move(request));
}

std::shared_ptr<eng::Node> popupFactory::open(popupRequest request) {
    // An app already set by the caller is kept; otherwise the factory's own is used, which stays
    // null until setApp is called.
    if (!request.app) request.app = m_app;
    // Returns before the request is recorded, so last() and count() do not see a request without a
    // parent.
    if (!request.parent) {
        eng::log("popupFactory: '{}' asked for without a parent; nothing opened", request.name);
        return nullptr;
    }
    // A caller can pass a null json explicitly. Builders read arguments by key, and nlohmann's
    // value() throws on null but works on an empty object.
    if (request.args.is_null()) request.args = nlohmann::json::object();
    // Recorded before the builder runs, because a builder may change the request or move its args
    // and slots out. It also keeps the order: a popup opened from inside another's builder is
    // listed after it. The copied slots keep what they captured alive until clearRecord().
    m_opened.push_back({request.name, request.parent->getName(), request.z, request.args, request.slots});

    std::shared_ptr<eng::Node> popup;
    if (auto a = m_answers.find(request.name); a != m_answers.end()) {
        const answerFn fn = a->second;  // the answer may replace itself
        popup = fn(request);
    } else if (auto b = m_builders.find(request.name); b != m_builders.end()) {
        // Copied for the same reason as the answer above: an add() under this name during the call
        // would overwrite the function being run.
        const builder make = b->second;
        popup = make(request);
    } else {
        popup = notAvailable(request);
    }
    // A null result adds nothing, and a popup its builder has already placed stays where it is,
    // since a node has one parent at a time. Any other node goes onto the request's parent at `z`,
    // both read after the builder has run.
    if (popup && !popup->getParent()) request.parent->addChild(popup, request.z);
    return popup;
}

std::shared_ptr<eng::Node> popupFactory::notAvailable(popupRequest& request) {
    eng::log("popupFactory: '{}' is not built yet; showing the not-available notice", request.name);
    auto dialog = tipsLayer::create();
    dialog->setName("popupSeam");
    dialog->setTile(SEAM_TITLE);
    dialog->setContent(SEAM_TEXT);
    // The notice stands for the popup, so closing it is the popup closing.
    const popupSlots slots = request.slots;
    // Holds its own copy of the slots, since the request is gone once open() returns while the
    // dialog waits for a button. OK and cancel share this handler, so either one lets the opener's
    // chain go on.
    auto onEnd = [slots](tipsLayer*) { slots.runClose(); };
    dialog->setOkCallBack(onEnd);
    dialog->setCancelCallBack(onEnd);
    return dialog;
}

// Searches from the newest entry back. The pointer refers into m_opened, so the next open() or a
// clearRecord() can invalidate it; copy what is needed before then.
const popupFactory::record* popupFactory::last(const std::string& name) const {
    for (auto it = m_opened.rbegin(); it != m_opened.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

// Counts requests, not popups shown: one that was answered, that fell back to the notice or whose
// builder returned null counts as well.
int popupFactory::count(const std::string& name) const {
    int n = 0;
    for (const record& r : m_opened) n += r.name == name ? 1 : 0;
    return n;
}

// Only stores function pointers; no popup is built here. Each key must match the name passed to
// open() exactly, or the request ends in the notice. The order of the lines does not matter, and a
// repeated key would replace the earlier builder.
void registerGamePopups(popupFactory& f) {
    f.add("aboutLayer", &aboutLayer::fromRequest);
    // The key differs from the class here: asking for "runMainScene" runs hostLevelScene's
    // builder.
    f.add("runMainScene", &hostLevelScene::fromRequest);
    f.add("starGiftLayer", &starGiftLayer::fromRequest);
    f.add("repeatChooseLayer", &repeatChooseLayer::fromRequest);
    f.add("friendListLayer", &friendListLayer::fromRequest);
    f.add("mailLayer", &mailLayer::fromRequest);
    f.add("noticeLayer", &noticeLayer::fromRequest);
    f.add("packLayer", &packLayer::fromRequest);
    f.add("commentLayer", &commentLayer::fromRequest);
    f.add("confirmShopLayer", &confirmShopLayer::fromRequest);
    f.add("new_confirmLayer", &new_confirmLayer::fromRequest);
    f.add("readyLayer", &readyLayer::fromRequest);
    f.add("recoverEngLayer", &recoverEngLayer::fromRequest);
    f.add("settingLayer", &settingLayer::fromRequest);
    // Some popups name their static `open` rather than `fromRequest`; both are stored as the same
    // builder type.
    f.add("goalInfoLayer", &goalInfoLayer::open);
    f.add("guideLayer", &guideLayer::open);
    f.add("itemHelpLayer", &itemHelpLayer::open);
    f.add("levelRewardLayer", &levelRewardLayer::open);
    f.add("loseBuyLayer", &loseBuyLayer::open);
    f.add("loseRetryLayer", &loseRetryLayer::open);
    f.add("loseStepLayer", &loseStepLayer::open);
    f.add("startGiftLayer", &startGiftLayer::open);
    f.add("startHelpLayer", &startHelpLayer::open);
    f.add("talkLayer", &talkLayer::open);
    f.add("useSkillLayer", &useSkillLayer::open);
    f.add("winLayer", &winLayer::fromRequest);
    f.add("signLayer", &signLayer::fromRequest);
    f.add("sevenDayLayer", &sevenDayLayer::fromRequest);
    f.add("noviciateLayer", &noviciateLayer::fromRequest);
    f.add("timeGiftLayer", &timeGiftLayer::fromRequest);
    f.add("mySignLayer", &mySignLayer::fromRequest);
    f.add("ultimateAwardLayer", &ultimateAwardLayer::fromRequest);
    f.add("totalAwardLayer", &totalAwardLayer::fromRequest);
    f.add("rankListLayer", &rankListLayer::fromRequest);
    f.add("rankSwapLayer", &rankSwapLayer::fromRequest);
    f.add("giftCommonLayer", &giftCommonLayer::fromRequest);
    f.add("endGiftLayer", &endGiftLayer::fromRequest);
    f.add("endGift2Layer", &endGift2Layer::fromRequest);
    f.add("continueLayer", &continueLayer::fromRequest);
    f.add("unlockLayer", &unlockLayer::fromRequest);
    f.add("shopLayer", &shopLayer::fromRequest);
    f.add("qaLayer", &qaLayer::fromRequest);
    f.add("turnTableLayer", &turnTableLayer::fromRequest);
    f.add("monthCardLayer", &monthCardLayer::fromRequest);
    f.add("constellLayer", &constellLayer::fromRequest);
    f.add("afficheLayer", &afficheLayer::fromRequest);
    // Lookup is case-sensitive, so this key needs its capital D: "diamondpartyLayer" would find no
    // builder.
    f.add("DiamondpartyLayer", &DiamondpartyLayer::fromRequest);
}
