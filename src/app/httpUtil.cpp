/*
 * Runs game-server requests through a single slot. requestFromServer fills the slot and posts
 * through serverLink; the response comes back to onResponse, which empties the slot with release,
 * decodes the body and hands the outcome to the handler. Each request has its own serial, and 0
 * marks an empty slot, so a response that belongs to an earlier request is recognised and ignored.
 */
#include "app/httpUtil.h"

#include "app/layers/loadingLayer.h"
#include "app/serverLink.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace sp = serverProtocol;
using nlohmann::json;

namespace {

void deliver(const httpHandler& handler, httpOutcome outcome) {
    if (handler) handler(outcome);
}

}  // namespace

std::shared_ptr<eng::Node> showLoadingLayer(eng::Node& view, std::string_view text, double timeoutSeconds) {
    auto overlay = loadingLayer::create(timeoutSeconds);
    view.addChild(overlay, zOrder::HTTP_WAIT_OVERLAY);
    overlay->loadText().setString(std::string(text));
    return overlay;
}

httpUtil::httpUtil(serverLink& link) : m_link(link) {}

httpUtil::~httpUtil() {
    if (m_slot.transfer) m_link.cancel(m_slot.transfer);
}

void httpUtil::init() {
    if (m_slot.transfer) m_link.cancel(m_slot.transfer);
    if (auto overlay = m_slot.loadingLayer.lock()) overlay->removeFromParent();
    m_slot = {};
    dataRecv.clear();
}

// A request whose view has gone no longer counts as waiting, although it still holds the slot
// until it is released.
bool httpUtil::busy() const { return m_slot.serial != 0 && !(m_slot.hadView && !m_slot.view); }

httpHandler httpUtil::release() {
    slot taken = std::move(m_slot);
    // Moving leaves the plain numbers as they were, so without this reset the old serial would
    // keep the slot taken.
    m_slot = {};
    if (taken.transfer) m_link.cancel(taken.transfer);
    if (auto overlay = taken.loadingLayer.lock()) overlay->removeFromParent();
    // A handler bound to a view that has gone is never called.
    if (taken.hadView && !taken.view) return {};
    return std::move(taken.handler);
}

void httpUtil::requestFromServer(const std::string& url, std::optional<double> timeout, json request,
                                 httpHandler handler, eng::Node* view) {
    if (m_slot.serial != 0) {
        if (busy()) eng::log("httpUtil: a new request takes over the waiting one, which ends as failed");
        deliver(release(), {});
    }

    slot next;
    next.serial = m_nextSerial++;
    next.handler = std::move(handler);
    if (view) {
        // Tells a request made without a view from one whose view has since gone; the reference
        // alone is empty in both cases.
        next.hadView = true;
        next.view = eng::NodeRef<eng::Node>(view);
        if (makeOverlay) {
            if (auto overlay = makeOverlay(*view, sp::WAIT_TEXT, timeout.value_or(sp::REQUEST_TIMEOUT)))
                next.loadingLayer = eng::NodeRef<eng::Node>(overlay);
        }
    }

    // Checked before the slot is filled, so the handler runs inside this call and finds the slot
    // free.
    if (!m_link.internetAvailable()) {
        if (auto overlay = next.loadingLayer.lock()) overlay->removeFromParent();
        deliver(next.handler, {});
        return;
    }

    // An action that is missing or not an integer stays unset, and then even an "ok" reply ends as
    // failed.
    if (auto it = request.find("action"); it != request.end() && it->is_number_integer())
        next.action = it->get<int>();
    const std::uint64_t serial = next.serial;
    m_slot = std::move(next);

    std::weak_ptr<bool> alive = m_alive;
    // The check passed to post uses copies and a weak pointer instead of this, so it can still be
    // evaluated after the httpUtil is destroyed.
    eng::NodeRef<eng::Node> owner = m_slot.view;
    const bool hadView = m_slot.hadView;
    std::string what = "request";
    if (m_slot.action) what += " of action " + std::to_string(*m_slot.action);
    m_slot.transfer = m_link.post(
        url, sp::requestForm(request), timeout.value_or(sp::REQUEST_TIMEOUT), std::move(what),
        [alive, owner, hadView] { return !alive.expired() && (!hadView || owner); },
        [this, serial](const eng::HttpResponse& response) { onResponse(serial, response); });
}

void httpUtil::onResponse(std::uint64_t serial, const eng::HttpResponse& response) {
    if (serial != m_slot.serial) return;  // taken over meanwhile
    m_slot.transfer = 0;                  // delivered: nothing left to cancel
    // Must be read before release, which empties the slot.
    const std::optional<int> action = m_slot.action;
    httpHandler handler = release();
    if (!response.completed || response.status != 200) return deliver(handler, {});

    dataRecv = response.body;
    auto reply = sp::decodeReply(dataRecv);
    dataRecv.clear();
    if (!reply) {
        eng::log("httpUtil: the reply to action {} is not a server reply", action.value_or(-1));
        return deliver(handler, {});
    }
    if (!reply->ok()) {
        httpOutcome outcome;
        if (reply->errorCode) {
            if (auto text = sp::errorMessage(*reply->errorCode)) outcome.message = std::string(*text);
        }
        return deliver(handler, std::move(outcome));
    }
    // Both ends count: an "ok" to action 3 or 20 delivers its data, while 2, 21 or no action falls
    // through to the plain failure below.
    if (action && *action >= 3 && *action <= 20) {
        httpOutcome outcome;
        outcome.ok = true;
        outcome.data = std::move(reply->data);
        return deliver(handler, std::move(outcome));
    }
    deliver(handler, {});
}
