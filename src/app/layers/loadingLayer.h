#pragma once
#include "app/layers/popupBase.h"
#include "engine/scene/Label.h"

#include <functional>
#include <memory>
#include <string>

/// The modal network wait overlay: it claims every touch while shown and carries one text,
/// `load_text`. An opener shows the outcome of its request with `setLabelText`, which closes
/// the overlay a moment later. Added by the popup (or `httpUtil`'s view) that waits, which owns
/// it; it also goes with that popup.
///
/// It never stays up forever: when nothing has closed it or shown an outcome by the request's
/// time-out plus `TIME_OUT_MARGIN` seconds (counted while it is shown), it shows its time-out
/// text and closes like any outcome.
class loadingLayer : public popupBase {
public:
    static constexpr double DEFAULT_REQUEST_TIME_OUT = 10.0;  ///< seconds, as the server client's
    static constexpr double TIME_OUT_MARGIN = 5.0;            ///< seconds past the request's
    static constexpr double DEFAULT_SHOW_SECONDS = 2.0;
    static constexpr const char* DEFAULT_TIME_OUT_TEXT = "网络连接超时，请稍后再试。";

    /// `requestTimeOut` is the time-out of the request the overlay waits for, in seconds.
    explicit loadingLayer(double requestTimeOut = DEFAULT_REQUEST_TIME_OUT);
    static std::shared_ptr<loadingLayer> create(double requestTimeOut = DEFAULT_REQUEST_TIME_OUT);

    /// Shows `text` and removes the overlay `seconds` later. A second call before the first
    /// delay has run out changes the text; the first delay to run out removes the overlay.
    void setLabelText(const std::string& text, double seconds = DEFAULT_SHOW_SECONDS);
    /// True once setLabelText has shown an outcome (the overlay is on its way out).
    bool showsOutcome() const { return m_showsOutcome; }
    /// Removes the overlay at once.
    void onClose();
    /// The text node, for openers that write their wait text directly.
    eng::Label& loadText() { return ui_loading.get<eng::Label>("load_text"); }
    /// The outcome shown when the overlay gives up waiting.
    void setTimeOutText(std::string text) { m_timeOutText = std::move(text); }
    /// Seconds from being shown to giving up: the request's time-out plus the margin.
    double giveUpAfter() const { return m_giveUpAfter; }

    /// Keeps `f`; nothing calls it.
    void setLoadingCallBack(std::function<void()> f) { loadCallBack = std::move(f); }
    /// Closes the overlay.
    void onLoadingCallBack() { onClose(); }

    /// Claims every touch, so nothing beneath can be touched.
    bool onTouchBegan(const eng::Touch& touch) override;

    eng::ui::LayoutOwner& ui_loading = ui;
    std::shared_ptr<eng::Node> layout;
    std::function<void()> loadCallBack;

private:
    double m_giveUpAfter;
    std::string m_timeOutText = DEFAULT_TIME_OUT_TEXT;
    bool m_showsOutcome = false;
};
