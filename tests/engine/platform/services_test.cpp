/*
 * Checks connection settings, address opening and screen capture without needing a network, a
 * browser or a screen. Environment variables, a recording mode and a replaceable backend take the
 * place of the real thing.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/Network.h"
#include "engine/platform/UrlOpener.h"

namespace {

TEST(Network, SettingsDecideAndTestsOverride) {
    ::unsetenv("BUBBLE_INTERNET");
    ::setenv("BUBBLE_WIFI", "off", 1);
    // Both variables are settled before the object is built; clearing BUBBLE_INTERNET keeps a
    // value from the surrounding shell out of the test.
    eng::Network network;
    EXPECT_TRUE(network.internetAvailable());  // available unless a setting says otherwise
    EXPECT_FALSE(network.localWifiAvailable());
    network.setInternetAvailable(false);
    network.setLocalWifiAvailable(true);
    EXPECT_FALSE(network.internetAvailable());
    EXPECT_TRUE(network.localWifiAvailable());
    ::unsetenv("BUBBLE_WIFI");
}

TEST(UrlOpener, RecordsOnlyWebAndStoreAddresses) {
    eng::UrlOpener opener;
    opener.record();
    struct Case {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://example.org/game?id=1", true},
        {"http://127.0.0.1:8080/", true},
        {"market://details?id=game", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-x https://example.org", false},  // would read as an option to xdg-open
        {"https://a b", false},
        {"https://a\nb", false},
        {"https://", false},
        {"", false},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        EXPECT_EQ(opener.open(c.url).ok(), c.opened) << c.url;
        // Comparing the whole list in table order also shows that refused addresses leave no trace
        // in it.
        if (c.opened) expected.push_back(c.url);
    }
    EXPECT_EQ(opener.recorded(), expected);
}

TEST(ScreenCapture, HeadlessWritesNothingAndSaysSo) {
    eng::ScreenCapture capture;
    EXPECT_FALSE(capture.available());
    auto none = capture.capture("/tmp/never.png");
    ASSERT_FALSE(none);
    EXPECT_NE(none.error.find("/tmp/never.png"), std::string::npos);

    std::string written;
    // The backend just notes the path, so this half checks that the call is handed over and its
    // success passed back; no picture is written.
    capture.setBackend([&](const std::string& path) {
        written = path;
        return eng::Status::success();
    });
    EXPECT_TRUE(capture.capture("/tmp/shot.png"));
    EXPECT_EQ(written, "/tmp/shot.png");
}

}  // namespace
