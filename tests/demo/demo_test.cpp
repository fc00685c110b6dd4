// The UI demo driven like a player would, through the shared test harness.
#include <gtest/gtest.h>

#include "support/TestApp.h"
#include "demo/uiDemoScene.h"
#include "engine/scene/Label.h"
#include "engine/ui/ScrollView.h"

TEST(UiDemo, PlayBurstsAndRowsReportTaps) {
    test::TestApp app;
    app.runScene(uiDemoScene::create(app.director()));
    auto* status = app.find<eng::Label>("status_text");
    ASSERT_NE(status, nullptr);
    app.stepFrames(20);  // the panel's "in" timeline has run

    app.tap("but_play");
    EXPECT_EQ(status->getString(), "Bursting...");
    EXPECT_TRUE(app.stepUntil([&] { return status->getString() == "Burst complete"; }, 60));

    auto* list = app.find<eng::ui::ListView>("list");
    ASSERT_NE(list, nullptr);
    app.tap(list->getRow(1));
    EXPECT_EQ(status->getString(), "Row 2 tapped");
}
