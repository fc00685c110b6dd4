/*
 * Checks how a view name becomes a view on the running scene. The configured roots are tried in
 * order, each joined with the name into a key such as "app.scenes.Hub", under which a factory must
 * have been added beforehand. Each test makes its own AppBase on a TestApp's director, so no
 * factories carry over. A name that no root can supply gives an error text listing the roots
 * searched.
 */
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "packages/mvc/AppBase.h"
#include "support/TestApp.h"

#include <stdexcept>

namespace {
// Counts onCreate, so a test can tell that a view was set up exactly once.
struct namedView : ViewBase {
    using ViewBase::ViewBase;
    int created = 0;
    void onCreate() override { ++created; }
};
}  // namespace

TEST(AppBase, DefaultsAndOverrides) {
    test::TestApp t;
    AppBase plain(t.director());
    EXPECT_EQ(plain.getConfigs().defaultSceneName, "LoadGameScene");
    EXPECT_EQ(plain.getConfigs().viewsRoot, std::vector<std::string>{"app.scenes"});
    EXPECT_EQ(plain.getConfigs().modelsRoot, std::vector<std::string>{"app.models"});

    AppBase::configOverrides o;
    // An override replaces the whole list instead of adding to it, and fields left unset keep
    // their defaults.
    o.viewsRoot = std::vector<std::string>{"broken", "app.scenes"};
    AppBase custom(t.director(), o);
    EXPECT_EQ(custom.getConfigs().defaultSceneName, "LoadGameScene");
    EXPECT_EQ(custom.getConfigs().viewsRoot, (std::vector<std::string>{"broken", "app.scenes"}));
}

TEST(AppBase, ViewsByNameAcrossRoots) {
    test::TestApp t;
    AppBase::configOverrides o;
    o.viewsRoot = std::vector<std::string>{"broken", "app.scenes"};
    AppBase app(t.director(), o);
    // "broken" is the first root, so this factory runs first and its exception must not escape
    // enterScene.
    app.views().add("broken.Hub", [](AppBase*, const std::string&) -> ViewPtr { throw std::runtime_error("bad module"); });
    app.views().add("app.scenes.Hub", [](AppBase* a, const std::string& name) { return ViewBase::make<namedView>(a, name); });

    // A root whose view fails is reported and the next root is tried.
    testing::internal::CaptureStderr();
    ViewPtr view = app.enterScene("Hub");
    std::string log = testing::internal::GetCapturedStderr();
    ASSERT_NE(view, nullptr);
    EXPECT_NE(log.find("load view error: bad module"), std::string::npos) << log;
    // The cast holds because the only factory that can return a "Hub" here makes a namedView.
    EXPECT_EQ(static_cast<namedView*>(view.get())->created, 1);
    EXPECT_EQ(view->getApp(), &app);
    EXPECT_EQ(view->getName(), "Hub");
    EXPECT_EQ(t.runningScene()->getChildByName("Hub"), view.get());

    // Entering again builds the view anew and replaces the scene.
    ViewPtr again = app.enterScene("Hub");
    t.stepFrames(1);
    EXPECT_NE(again, view);
    EXPECT_EQ(t.runningScene()->getChildByName("Hub"), again.get());

    std::string error;
    EXPECT_EQ(app.createView("Missing", &error), nullptr);
    EXPECT_EQ(error, "AppBase:createView() - not found view \"Missing\" in search paths \"broken,app.scenes\"");
    EXPECT_EQ(app.run("Missing"), error);
    // Without a name, run falls back to defaultSceneName, which has no factory here.
    EXPECT_EQ(app.run(), "AppBase:createView() - not found view \"LoadGameScene\" in search paths \"broken,app.scenes\"");
}
