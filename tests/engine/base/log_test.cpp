/*
 * Captures stderr to check that a log call formats its arguments and ends the line.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"

TEST(Log, FormatsOneLine) {
    testing::internal::CaptureStderr();
    eng::log("{} + {} = {}", 1, 2, 3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "1 + 2 = 3\n");
}
