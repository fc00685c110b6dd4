#pragma once
#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutOwner.h"

#include <memory>
#include <optional>
#include <string>

class MyApp;
class loadingLayer;

/// The login screen beside the main road: the cover with sign-in choices. Its start button
/// runs the data sync under the wait overlay and leads into the hub whatever the outcome: a
/// server copy waiting for confirmation asks first, a failure shows its text on the overlay.
/// The guest button opens the guest notice. Nothing in the game opens it today; whoever does
/// hands it the application it signs in to.
class LoginScene : public eng::Scene {
public:
    explicit LoginScene(MyApp& app);
    static std::shared_ptr<LoginScene> create(MyApp& app) { return std::make_shared<LoginScene>(app); }

    void onStartGame();
    /// The sync's outcome: 10 asks for confirmation, anything else (or none) enters the hub.
    void goMain(std::optional<int> result);
    void goInGame();
    void confirmUpdateData();
    /// The store's status hook while the sync runs: shows the text and enters the hub.
    void requestURLING(int status, const std::string& text);

    eng::ui::LayoutOwner ui_login_layer{"ui_login_layer"};
    std::shared_ptr<eng::Node> layout;
    eng::NodeRef<::loadingLayer> loadingLayer;

private:
    struct hook;
    void clearHookIfOurs();
    void recordEvent(const char* id);

    MyApp& m_app;
};
