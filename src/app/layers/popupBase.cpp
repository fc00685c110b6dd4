#include "app/layers/popupBase.h"

#include "config.h"

#include "app/MyApp.h"
#include "app/gameSound.h"
#include "app/layers/loadingLayer.h"
#include "app/userData/userData.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <cassert>

namespace {

constexpr const char* OUT_TIMELINE = "out";
constexpr const char* IN_TIMELINE = "in";
constexpr const char* VEIL_NAME = "veil";
constexpr int VEIL_Z = -1000;
constexpr int CLOSING_BLOCKER_Z = 100000;

// A popup of no application has only the running Director to go by.
eng::Size visibleSize(MyApp* app) {
    if (app) return app->director().getVisibleSize();
    if (auto* d = eng::Director::current()) return d->getVisibleSize();
    return CONFIG_DESIGN_SIZE;
}

}  // namespace

/// The handler a popup installs as the store's status hook. A type of its own, so the popup
/// can tell whether the hook the store holds is still its own before clearing it.
struct popupBase::statusHook {
    std::weak_ptr<void> life;
    popupBase* owner;
    std::uint64_t ticket;

    void operator()(int status, const std::string& text) const {
        if (life.expired()) return;
        owner->storeStatus(ticket, status, text);
    }
};

popupBase::popupBase(MyApp& app, popupLook look) : popupBase(&app, std::move(look)) {}

popupBase::popupBase(popupLook look) : popupBase(nullptr, std::move(look)) {}

popupBase::popupBase(MyApp* app, popupLook look)
    : BaseLayer(look.touch), ui(look.controller), m_app(app), m_look(std::move(look)) {
    ui.setCentred(true);
    // Whatever ends the popup (its close, its opener, the scene going) ends its token and its
    // hook with it.
    // The node's cleanup hooks can also run from the base destructor, after this class's members
    // are gone: the flag, which the hook holds a copy of, tells it so.
    addCleanupHook([this, destroyed = m_destroyed] {
        if (*destroyed) return;
        m_life.reset();
        clearHookIfOurs();
    });
}

popupBase::~popupBase() {
    m_life.reset();
    clearHookIfOurs();
    *m_destroyed = true;
}

eng::Node& popupBase::loadLayout(std::string_view name) {
    if (m_root) m_root->removeFromParent();
    // A layout is drawn for the design screen; on a wider or taller one it stands in the
    // middle, with the nodes it places against the screen's edges at those edges.
    m_root = ui.load(name);
    addChild(m_root, 0);
    placeVeil();
    return *m_root;
}

void popupBase::bindButton(const std::string& name, std::function<void()> fn) {
    ui.setHandler(name, [fn = std::move(fn)](eng::ui::Button&) {
        if (fn) fn();
    });
}

void popupBase::openOn(eng::Node& parent, int z) { parent.addChild(shared_from_this(), z); }

void popupBase::onEnter() {
    BaseLayer::onEnter();
    placeVeil();
    if (m_opened) return;
    m_opened = true;
    ui.checkBound();  // every button has its handler by now
    if (m_root && ui.timelines().has(IN_TIMELINE)) ui.timelines().play(IN_TIMELINE);
    if (m_look.cues) {
        if (auto* s = sound()) s->playOpenMenu();
    }
}

void popupBase::placeVeil() {
    if (!m_look.veil) return;
    eng::Node* veil = m_veil.get();
    if (!veil) veil = ui.find(VEIL_NAME);
    if (!veil) {
        auto own = eng::ColorLayer::create(m_look.veilColor);
        addChild(own, VEIL_Z, VEIL_NAME);
        veil = own.get();
    }
    m_veil = eng::NodeRef<eng::Node>(veil);
    // The veil covers the visible screen, wherever the popup and its layout stand.
    eng::Node* parent = veil->getParent();
    veil->setAnchorPoint({0, 0});
    veil->setPosition(parent ? parent->convertToNodeSpace({0, 0}) : eng::Vec2{0, 0});
    veil->setContentSize(visibleSize(m_app));
}

void popupBase::closeWith(const slot& run, bool cue) {
    if (m_closing) return;
    m_closing = true;
    // The popup is kept until the end of this call, whatever the slot does to its opener.
    auto keep = shared_from_this();
    const slot copy = run;
    m_life.reset();
    unscheduleAllTimers();
    unscheduleUpdate();
    endStoreWait();
    // Nothing on the popup reacts while it goes.
    auto blocker = BaseLayer::create(popupTouch::blocker);
    addChild(blocker, CLOSING_BLOCKER_Z);
    onClosing();
    if (cue && m_look.cues) {
        if (auto* s = sound()) s->playCloseMenu();
    }
    if (copy) copy();
    if (!getParent()) return;  // the slot removed it already
    if (m_root && isRunning() && ui.timelines().has(OUT_TIMELINE)) {
        ui.timelines().setOnFinished(bind([this](const std::string& name) {
            if (name == OUT_TIMELINE) finishClose();
        }));
        ui.timelines().play(OUT_TIMELINE);
        return;
    }
    finishClose();
}

void popupBase::closeWith(const dialogSlot& run, bool cue) {
    closeWith(slot(run ? [this, run] { run(this); } : slot{}), cue);
}

void popupBase::finishClose() { removeFromParent(); }

void popupBase::refreshOpener() {
    if (!updateUICallBack) return;
    const slot f = updateUICallBack;
    f();
}

void popupBase::after(std::string_view key, double seconds, std::function<void()> fn) {
    scheduleOnce(key, guard([fn = std::move(fn)](double) { fn(); }), seconds);
}

void popupBase::requestFromServer(const std::string& url, std::optional<double> timeout, nlohmann::json request,
                                  httpHandler handler) {
    app().httpUtil().requestFromServer(url, timeout, std::move(request), guard(std::move(handler)),
                                                   this);
}

// ---- store operations ----

std::uint64_t popupBase::beginStoreWait(statusHandler onStatus) {
    endStoreWait();
    const std::uint64_t ticket = m_nextTicket++;
    m_wait.ticket = ticket;
    m_wait.onStatus = std::move(onStatus);
    if (m_closing) return ticket;  // its reply will find the token gone
    store().requestURLING = statusHook{m_life, this, ticket};
    m_wait.hooked = true;
    auto overlay = loadingLayer::create();
    addChild(overlay, zOrder::WAIT_OVERLAY);
    m_wait.overlay = eng::NodeRef<loadingLayer>(overlay);
    return ticket;
}

void popupBase::storeReplied(std::uint64_t ticket) {
    if (ticket != m_wait.ticket) return;
    clearHookIfOurs();
}

void popupBase::afterStoreReply(std::uint64_t ticket) {
    if (ticket != m_wait.ticket) return;
    if (auto* overlay = m_wait.overlay.get()) {
        if (!overlay->showsOutcome()) overlay->removeFromParent();
    }
    m_wait.overlay.reset();
}

void popupBase::storeStatus(std::uint64_t ticket, int status, const std::string& text) {
    if (ticket != m_wait.ticket) return;
    clearHookIfOurs();
    showWaitOutcome(text);
    m_wait.overlay.reset();
    if (m_wait.onStatus) {
        const statusHandler f = m_wait.onStatus;
        f(status, text);
    }
}

loadingLayer* popupBase::waitOverlay() const { return m_wait.overlay.get(); }

void popupBase::showWaitOutcome(const std::string& text, double seconds) {
    if (auto* overlay = m_wait.overlay.get()) overlay->setLabelText(text, seconds);
}

void popupBase::endStoreWait() {
    clearHookIfOurs();
    if (auto* overlay = m_wait.overlay.get()) overlay->removeFromParent();
    m_wait.overlay.reset();
}

void popupBase::clearHookIfOurs() {
    if (!m_wait.hooked) return;
    m_wait.hooked = false;
    if (!m_app) return;
    auto& hook = m_app->userData().requestURLING;
    if (const auto* ours = hook.target<statusHook>(); ours && ours->owner == this) hook = nullptr;
}

// ---- services ----

MyApp& popupBase::app() const {
    assert(m_app && "this popup belongs to no application");
    return *m_app;
}

gameSound* popupBase::sound() const { return m_app ? &m_app->gameSound() : nullptr; }

userData& popupBase::store() const { return app().userData(); }
