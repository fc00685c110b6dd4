#pragma once
#include "engine/scene/Node.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

/// The slots a popup reports back through, filled by its opener. Each popup uses the ones its
/// own screen names and ignores the rest; an empty slot is simply not run.
struct popupSlots {
    std::function<void()> close;     ///< `close`: the popup's close button, or a chain's next step
    std::function<void()> closed;    ///< `closed`
    std::function<void()> retry;     ///< `retry`
    std::function<void()> func;      ///< `func`
    std::function<void()> updateUI;  ///< `setUpdateUICallBack`
    std::function<void()> updateView;   ///< `setUpdateViewCallBack`
    std::function<void()> update;       ///< `setUpdateCallBack`
    std::function<void()> startGame;    ///< `setStartGameCallBack`
    std::function<void()> callRmbGift;  ///< `setCallRmbGift`
    std::function<void(bool)> updateCallBack;  ///< the video prompt's field of one value
    /// Slots of one popup only (`onButton1`, `shareRank`, ...), by their field name.
    std::map<std::string, std::function<void()>> more;

    /// Runs `close` when set, then `closed` when set: what a plain popup does as it goes.
    void runClose() const;
};

class MyApp;

/// One request to open a popup: which one, where, with what.
struct popupRequest {
    std::string name;        ///< the popup's class name, e.g. "readyLayer"
    eng::Node* parent = nullptr;  ///< where it is added (the opener, or the opener's parent)
    int z = 0;               ///< its z-order on the parent
    nlohmann::json args = nlohmann::json::object();  ///< its constructor arguments by name
    popupSlots slots;        ///< the opener's callbacks
    MyApp* app = nullptr;    ///< the application whose factory opens it (null for a bare factory)
};

/// One place where any screen opens a popup by name, so a screen never needs to know whether
/// the popup it names is built yet.
///
/// Registering a popup is one line in `registerGamePopups` (popupFactory.cpp):
///
///     f.add("signLayer", &signLayer::open);
///
/// where `signLayer::open(popupRequest&)` is a small static in the popup's own file that
/// builds the popup from `args`, fills its slots from `slots` and returns it; the factory adds
/// it to `parent` at `z` (unless the builder already gave it a parent). A builder may return
/// nothing (an invisible popup that has done its work).
///
/// A name with no builder is a seam. Tests answer a seam (or stand in for a real popup) with
/// `answer(name, fn)`: fn gets the request and may call its slots. In the game an unanswered
/// seam shows a message dialog saying the feature is not available yet; closing that dialog
/// runs the request's `close` and `closed` slots, so a chain that waits on the popup goes on.
///
/// A host facility that is not a popup (the host's level scene, the shop page) is opened the
/// same way, so it too is a named seam until it is built.
///
/// Every request is recorded (`opened()`), so tests can see what a screen opened, where and
/// with which arguments. Owned by the application object; used on the main thread only.
class popupFactory {
public:
    using builder = std::function<std::shared_ptr<eng::Node>(popupRequest& request)>;
    using answerFn = std::function<std::shared_ptr<eng::Node>(popupRequest& request)>;

    /// The title and text of the fallback dialog of an unbuilt popup.
    static constexpr const char* SEAM_TITLE = "提示";
    static constexpr const char* SEAM_TEXT = "该功能暂未开放，敬请期待。";

    popupFactory() = default;
    popupFactory(const popupFactory&) = delete;
    popupFactory& operator=(const popupFactory&) = delete;

    /// The notice that stands for a popup the game cannot show yet: a message dialog whose
    /// buttons run the request's `close` and `closed`. Builders use it for a form they lack.
    static std::shared_ptr<eng::Node> notAvailable(popupRequest& request);

    /// The application that owns the factory, handed to every builder in its request.
    void setApp(MyApp& app) { m_app = &app; }

    /// Registers the builder of a popup; a later add replaces an earlier one.
    void add(const std::string& name, builder make);
    /// Whether a real builder is registered under `name`.
    bool isBuilt(const std::string& name) const { return m_builders.count(name) != 0; }

    /// Opens the popup `name` on `parent` at `z`. Returns the popup node, or null for an
    /// answered seam that returned none. @warning `parent` must be alive; the popup lives with it.
    std::shared_ptr<eng::Node> open(const std::string& name, eng::Node& parent, int z,
                                    nlohmann::json args = nlohmann::json::object(), popupSlots slots = {});
    /// The same with a filled request (name, parent, z, args, slots).
    std::shared_ptr<eng::Node> open(popupRequest request);

    /// Tests: `fn` answers every later request for `name`, built or not, instead of the real
    /// popup or the fallback dialog.
    void answer(const std::string& name, answerFn fn);
    /// Tests: drops the answer for `name`.
    void clearAnswer(const std::string& name) { m_answers.erase(name); }

    /// What has been asked for, in order (slots included, so a test can run them).
    struct record {
        std::string name;
        std::string parentName;
        int z = 0;
        nlohmann::json args;
        popupSlots slots;
    };
    const std::vector<record>& opened() const { return m_opened; }
    /// The last request for `name`, or null.
    const record* last(const std::string& name) const;
    /// How many times `name` was asked for.
    int count(const std::string& name) const;
    void clearRecord() { m_opened.clear(); }

private:

    std::map<std::string, builder> m_builders;
    std::map<std::string, answerFn> m_answers;
    std::vector<record> m_opened;
    MyApp* m_app = nullptr;
};

/// Registers every popup the game has built. Add one line per popup here.
void registerGamePopups(popupFactory& f);
