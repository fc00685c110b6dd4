#pragma once
#include "app/httpUtil.h"
#include "app/layers/BaseLayer.h"
#include "app/layers/zOrder.h"
#include "engine/base/Color.h"
#include "engine/scene/Handle.h"
#include "engine/ui/LayoutOwner.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

class MyApp;
class gameSound;
class loadingLayer;
class userData;

/// How a popup opens, shows and closes; given once to popupBase's constructor.
struct popupLook {
    std::string controller;               ///< the layout owner's name, as the popup's Part gives it
    popupTouch touch = popupTouch::none;  ///< blocker: nothing below the popup can be touched
    bool veil = true;                     ///< dims everything below over the whole visible screen
    bool cues = true;                     ///< playOpenMenu on opening, playCloseMenu on closing
    eng::Color veilColor{0, 0, 0, 150};   ///< used when the layout has no node named "veil"
};

/// The one base of the game's popups. A popup is its layout file, its button handlers and its
/// own logic; the base does the rest the same way for all of them:
///
/// - opening: added at a z from zOrder.h (openOn, or the opener's own addChild), it plays the
///   layout's "in" timeline when there is one and the open cue; by then every button of the
///   layout must have its handler (strict mode fails a test otherwise);
/// - the veil: the layout's node "veil" (or a colour layer of the base's own) covers the whole
///   visible screen at any aspect ratio; the layout itself is centred on the visible screen;
/// - the opener's slots (`close`, `closed`, `retry`, `func`, `updateCallBack`, the setters);
/// - closing: closeWith plays the close cue, runs one slot, plays "out" when the layout has it
///   and then removes the popup. Closing happens once: a second close (a double tap, a late
///   reply) does nothing, so each slot runs at most once per close;
/// - one lifetime token: guard(fn), after(), requestFromServer() and waitForStore() hand out
///   work that does nothing once the popup has begun to close or is gone.
///
/// A popup belongs to the application that opened it and takes its services (sounds, the
/// player store, the popup factory, the server link) from it, never from a process-wide one.
///
/// Owned by the node it is added to.
///
/// A popup, and its opener:
/// @code
/// class aboutLayer : public popupBase {
/// public:
///     explicit aboutLayer(MyApp& app) : popupBase(app, {.controller = "ui_about"}) {
///         bindButton("but_sys_close", [this] { closeWith(close); });
///         loadLayout("ui_w_about");
///         ui.get<eng::Label>("text_version").setString("1.0");
///     }
/// };
///
/// auto about = std::make_shared<aboutLayer>(app());
/// about->close = [this] { updateShowView(); };
/// about->openOn(*this, zOrder::FEATURE_DIALOG);
///
/// // a store operation under the status hook and the wait overlay:
/// store().buyEngDiamond(n, waitForStore([this](int result) {
///     if (result == 1) showWaitOutcome("Purchase success");
/// }));
/// @endcode
class popupBase : public BaseLayer {
public:
    using slot = std::function<void()>;
    using dialogSlot = std::function<void(popupBase* popup)>;
    /// A store status report: the requestStatus (1..4) and its tipWord text.
    using statusHandler = std::function<void(int status, const std::string& text)>;

    static constexpr double OUTCOME_SECONDS = 2.0;  ///< how long the overlay shows an outcome

    /// A popup of `app`.
    explicit popupBase(MyApp& app, popupLook look = {});
    /// A popup that belongs to no application: it plays no cues and has no store (the message
    /// dialog and the wait overlay, which need neither).
    explicit popupBase(popupLook look = {});
    ~popupBase() override;

    // ---- building ----

    /// Loads the layout `name` through `ui`, adds its root at z 0 centred on the visible
    /// screen and stretches its "veil". Button handlers may be set before or after.
    eng::Node& loadLayout(std::string_view name);
    /// The loaded layout's root, or nullptr before loadLayout.
    eng::Node* layoutRoot() const { return m_root.get(); }
    /// Binds the layout buttons whose handler name is `name` to `fn`.
    void bindButton(const std::string& name, std::function<void()> fn);

    // ---- opening and closing ----

    /// Adds the popup to `parent` at `z` (a zOrder constant). The same as parent.addChild.
    void openOn(eng::Node& parent, int z);
    /// True from the first time the popup enters the scene until it begins to close.
    bool isOpen() const { return m_opened && !m_closing; }
    bool isClosing() const { return m_closing; }

    /// Closes the popup: the close cue (when the look has cues and `cue` is set), then `run`
    /// when set, then the "out" timeline when the layout has one, then removal. Calls after
    /// the first do nothing. `run` is copied first, so it may clear or replace the slot.
    void closeWith(const slot& run, bool cue = true);
    /// closeWith for an OK or Cancel slot, which is called with the popup.
    void closeWith(const dialogSlot& run, bool cue = true);
    /// Closes with the `close` slot, the popup's usual way out.
    void closePopup() { closeWith(close); }

    // ---- the opener's slots (filled right after creating the popup) ----

    slot close;   ///< the popup is closed by the player
    slot closed;  ///< the popup has done its work and goes
    slot retry;   ///< the player takes the offer (lose popups)
    slot func;    ///< the offer popups' one way back
    std::function<void(bool)> updateCallBack;  ///< the video prompt's report
    slot updateUICallBack;                      ///< a refresh: may run many times
    dialogSlot okCallBack;
    dialogSlot cancelCallBack;

    void setUpdateUICallBack(slot f) { updateUICallBack = std::move(f); }
    void setOkCallBack(dialogSlot f) { okCallBack = std::move(f); }
    void setCancelCallBack(dialogSlot f) { cancelCallBack = std::move(f); }
    /// Runs updateUICallBack when set (openers only redraw in it, so any number of runs is fine).
    void refreshOpener();

    // ---- the lifetime token ----

    /// Wraps `fn` so that it does nothing once the popup has begun to close or is gone. For
    /// every callback that can arrive later: timers, actions' CallFuncs, replies.
    template <class F>
    auto guard(F fn) {
        return [life = std::weak_ptr<void>(m_life), fn = std::move(fn)](auto&&... args) mutable {
            if (!life.expired()) fn(std::forward<decltype(args)>(args)...);
        };
    }
    /// Runs `fn` once, `seconds` from now, while the popup is open. A timer with the same key is
    /// replaced.
    void after(std::string_view key, double seconds, std::function<void()> fn);
    /// httpUtil's request with this popup as the view (its wait overlay lies on the popup) and
    /// the handler guarded.
    void requestFromServer(const std::string& url, std::optional<double> timeout, nlohmann::json request,
                           httpHandler handler);

    // ---- store operations under the status hook ----

    /// Starts waiting for one store operation: installs this popup's handler as the store's
    /// `requestURLING`, puts a wait overlay on the popup at zOrder::WAIT_OVERLAY, and returns
    /// `onReply` wrapped for the operation's callback. On the reply the hook is cleared,
    /// `onReply` runs (it may show an outcome with showWaitOutcome) and then the overlay goes
    /// unless it shows one. On a status report the hook is cleared, the overlay shows the text
    /// and closes OUTCOME_SECONDS later, and `onStatus` runs. Closing the popup clears both.
    /// A reply or report after the popup has begun to close does nothing. A second wait
    /// replaces the first.
    template <class F>
    auto waitForStore(F onReply, statusHandler onStatus = {}) {
        const std::uint64_t ticket = beginStoreWait(std::move(onStatus));
        return [life = std::weak_ptr<void>(m_life), self = this, ticket,
                onReply = std::move(onReply)](auto&&... args) mutable {
            if (life.expired()) return;
            self->storeReplied(ticket);
            // The reply may close the popup or replace the scene: keep it until the end.
            auto keep = self->shared_from_this();
            onReply(std::forward<decltype(args)>(args)...);
            if (!life.expired()) self->afterStoreReply(ticket);
        };
    }
    /// The wait overlay of the running store wait, or nullptr.
    loadingLayer* waitOverlay() const;
    /// Shows `text` on the wait overlay, which closes `seconds` later; nothing without one.
    void showWaitOutcome(const std::string& text, double seconds = OUTCOME_SECONDS);
    /// Ends a running store wait now: clears the hook (when still this popup's) and removes the
    /// overlay.
    void endStoreWait();

    // ---- services ----

    /// The application the popup belongs to. @warning the popup must have one.
    MyApp& app() const;
    /// The sound service, or nullptr without an application.
    gameSound* sound() const;
    /// The player data store. @warning needs the application.
    userData& store() const;

    /// The layout owner: named nodes, handlers and timelines of the loaded layout.
    eng::ui::LayoutOwner ui;

protected:
    /// Runs the opening (veil, "in", cue) on the first entry; subclasses that override it call
    /// popupBase::onEnter first.
    void onEnter() override;
    /// Called once when closing begins, before the slot runs.
    virtual void onClosing() {}

private:
    popupBase(MyApp* app, popupLook look);
    struct statusHook;
    void placeVeil();
    void finishClose();
    std::uint64_t beginStoreWait(statusHandler onStatus);
    void storeReplied(std::uint64_t ticket);
    void afterStoreReply(std::uint64_t ticket);
    void storeStatus(std::uint64_t ticket, int status, const std::string& text);
    void clearHookIfOurs();

    MyApp* m_app = nullptr;
    popupLook m_look;
    std::shared_ptr<eng::Node> m_root;
    eng::NodeRef<eng::Node> m_veil;
    std::shared_ptr<char> m_life = std::make_shared<char>();
    std::shared_ptr<bool> m_destroyed = std::make_shared<bool>(false);
    bool m_opened = false;
    bool m_closing = false;
    struct {
        std::uint64_t ticket = 0;
        bool hooked = false;
        eng::NodeRef<loadingLayer> overlay;
        statusHandler onStatus;
    } m_wait;
    std::uint64_t m_nextTicket = 1;
};
