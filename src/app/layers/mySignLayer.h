#pragma once
#include "app/layers/popupBase.h"
#include "app/popupFactory.h"

#include <memory>

/// A sample sign-in panel with one claim button, built from the node tree "SignNode" (a layout
/// with exactly one timeline, kept in a folder of its own that the panel adds to the search
/// folders). Its button only shows the claimed stamp: nothing is granted or sent. No screen opens
/// it yet; it is registered so that one can.
class mySignLayer : public popupBase {
public:
    static constexpr const char* FOLDER = "res/ui/sign_node/";
    static constexpr int LOOP_FROM = 0;
    static constexpr int LOOP_TO = 60;

    explicit mySignLayer(MyApp& app);
    static std::shared_ptr<mySignLayer> create(MyApp& app) { return std::make_shared<mySignLayer>(app); }
    static std::shared_ptr<eng::Node> fromRequest(popupRequest& request);

    /// The claim button: the stamp takes its place.
    void onReceive();
    bool claimed() const { return m_claimed; }

private:
    bool m_claimed = false;
};
