// The popup factory: built popups, answered seams and the not-available notice.
#include <gtest/gtest.h>

#include "app/layers/tipsLayer.h"
#include "app/popupFactory.h"
#include "engine/scene/Label.h"
#include "support/GameTestApp.h"
#include "support/TestApp.h"

namespace {

// The scene comes from app, so app has to be declared before it. The factory is created on its
// own, without an owning application, and starts with no builders or answers from the test.
struct factoryFixture : testing::Test {
    test::TestApp app;
    std::shared_ptr<eng::Scene> scene = app.runScene();
    std::shared_ptr<eng::Node> opener = eng::Node::create();
    popupFactory factory;

    factoryFixture() {
        // The name matters: the factory's record of an opened popup reports its parent by name.
        opener->setName("opener");
        scene->addChild(opener);
    }
};

TEST_F(factoryFixture, BuiltPopupIsAddedAtItsZWithItsSlotsAndRecorded) {
    int updates = 0;
    // The builder takes its arguments and slots from the request. It calls the update slot while
    // the popup is being built, so updates is already 1 when open returns.
    factory.add("counterLayer", [](popupRequest& r) {
        auto popup = eng::Node::create();
        popup->setName("counterLayer");
        popup->setTag(r.args.value("packId", 0));
        if (r.slots.update) r.slots.update();
        return popup;
    });
    popupSlots slots;
    slots.update = [&] { ++updates; };
    auto popup = factory.open("counterLayer", *opener, 6, {{"packId", 20015}}, slots);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->getParent(), opener.get());
    EXPECT_EQ(popup->getLocalZOrder(), 6);
    EXPECT_EQ(popup->getTag(), 20015);
    EXPECT_EQ(updates, 1);
    ASSERT_NE(factory.last("counterLayer"), nullptr);
    EXPECT_EQ(factory.last("counterLayer")->z, 6);
    EXPECT_EQ(factory.last("counterLayer")->parentName, "opener");
    EXPECT_EQ(factory.last("counterLayer")->args["packId"], 20015);
    EXPECT_EQ(factory.count("counterLayer"), 1);
    EXPECT_TRUE(factory.isBuilt("counterLayer"));
}

TEST_F(factoryFixture, AnswerStandsInForBuiltAndUnbuiltPopups) {
    factory.add("realLayer", [](popupRequest&) { return eng::Node::create(); });
    int answered = 0;
    // One name has a builder and the other has none; the answer must win in both cases.
    for (const char* name : {"realLayer", "signLayer"}) {
        factory.answer(name, [&](popupRequest& r) {
            ++answered;
            // This runs both the close and the closed slot, which is why each pass expects closes
            // to be 2.
            r.slots.runClose();
            return std::shared_ptr<eng::Node>();
        });
        int closes = 0;
        popupSlots slots;
        slots.close = [&] { ++closes; };
        slots.closed = [&] { ++closes; };
        // The answer returns null, so open returns null too and nothing is added to the opener.
        EXPECT_FALSE(factory.open(name, *opener, 10, {}, slots));
        EXPECT_EQ(closes, 2) << name;
    }
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(opener->getChildrenCount(), 0u);
}

TEST_F(factoryFixture, UnbuiltPopupShowsTheNoticeAndItsButtonsCloseThePopup) {
    // Both buttons of the notice stand for the popup closing, so a waiting chain goes on.
    for (const char* button : {"but_buy", "but_close"}) {
        int closes = 0;
        popupSlots slots;
        slots.close = [&] { ++closes; };
        // The name has neither a builder nor an answer in this factory, so open falls back to the
        // notice, which is a tipsLayer added at the requested z.
        auto notice = factory.open("qaLayer", *opener, 10, {}, slots);
        ASSERT_TRUE(std::dynamic_pointer_cast<tipsLayer>(notice));
        EXPECT_EQ(notice->getParent(), opener.get());
        EXPECT_EQ(notice->getLocalZOrder(), 10);
        EXPECT_EQ(std::static_pointer_cast<tipsLayer>(notice)->ui_w_window.get<eng::Label>("content_text").getString(),
                  popupFactory::SEAM_TEXT);
        // Showing the notice must not run the slot; only a button press may do that.
        EXPECT_EQ(closes, 0);
        ASSERT_TRUE(app.tap(std::static_pointer_cast<tipsLayer>(notice)->ui_w_window.find(button)));
        app.stepFrames(1);
        EXPECT_EQ(closes, 1) << button;
        EXPECT_EQ(notice->getParent(), nullptr);
    }
}

TEST_F(factoryFixture, SlotsOfAPopupGoneWithItsOpenerNeverRun) {
    int closes = 0;
    popupSlots slots;
    slots.close = [&] { ++closes; };
    // This pointer keeps the notice alive after its opener has left the scene, so the check covers
    // a popup that still exists but is no longer shown.
    auto notice = factory.open("mailLayer", *opener, 10, {}, slots);
    opener->removeFromParent();
    app.stepFrames(2);
    EXPECT_EQ(notice->getScene(), nullptr);
    EXPECT_EQ(closes, 0);
}

}  // namespace

// Builders get their services from the request: the application that owns the factory.
TEST(popupFactoryApp, TheOwningApplicationIsHandedToEveryBuilder) {
    test::GameTestApp t;
    auto scene = t.runScene();
    // Collects the application each callback receives, in call order: the builder, the answer,
    // then the builder of the separate factory.
    std::vector<MyApp*> seen;
    t.app().popups().add("t_probe", [&](popupRequest& r) {
        seen.push_back(r.app);
        return eng::Node::create();
    });
    t.app().popups().answer("t_seam", [&](popupRequest& r) -> std::shared_ptr<eng::Node> {
        seen.push_back(r.app);
        return nullptr;
    });
    t.app().popups().open("t_probe", *scene, 0);
    t.app().popups().open("t_seam", *scene, 0);
    // A factory made directly has no owning application, so its builders receive null in r.app. A
    // builder that may run this way has to allow for that.
    popupFactory bare;
    bare.add("t_probe", [&](popupRequest& r) {
        seen.push_back(r.app);
        return eng::Node::create();
    });
    bare.open("t_probe", *scene, 0);
    EXPECT_EQ(seen, (std::vector<MyApp*>{&t.app(), &t.app(), nullptr}));
}
