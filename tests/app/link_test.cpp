/*
 * Sends requests through the game's server link to a scripted fake server, then checks what the
 * server received and what the caller got back. Replies are scripted by endpoint and action before
 * the request goes out. Answers come through callbacks, so each test has to keep the client
 * running until its callback has fired. The HTTPS test builds its own server and clients, because
 * it varies the certificate setting.
 */
#include <gtest/gtest.h>

#include "app/httpUtil.h"
#include "engine/platform/FileUtils.h"
#include "support/serverHarness.h"
#include "support/testCertificate.h"

#include <optional>

namespace sp = serverProtocol;
using fake::cannedReply;
using json = nlohmann::json;

namespace {

// `done` tells a request that was never answered from one that was answered with a failure.
struct Posted {
    bool done = false;
    eng::HttpResponse response;
};

// The callback writes into the local `out`, so the request has to finish before this returns. If
// the pumping gives up, the expectation fails and `out` comes back with `done` still false.
Posted post(fake::serverHarness& h, const std::string& url, std::vector<sp::formField> form, double timeout = 2.0) {
    Posted out;
    h.link.post(url, std::move(form), timeout, "test", {}, [&](const eng::HttpResponse& r) {
        out.done = true;
        out.response = r;
    });
    EXPECT_TRUE(h.pumpUntil([&] { return out.done; }));
    return out;
}

}  // namespace

TEST(ServerLink, PathsAndFormsArriveExactlyAsSent) {
    fake::serverHarness h;
    // A name with form and JSON specials survives the trip untouched.
    json request = {{"userId", "a&b=c+d%"}, {"action", 4}, {"nickName", "星座 \"x\""}};
    h.server.script(sp::endpoint::sign, 4, cannedReply::ok());
    post(h, h.link.urls().SIGN_URL, sp::requestForm(request));
    auto got = h.server.received();
    ASSERT_EQ(got.size(), 1u);
    // The double slash belongs to the expected path: it must arrive unnormalized.
    EXPECT_EQ(got[0].path, "/vantryDbIosWeb//signGameGift/SignGameGift");
    ASSERT_EQ(got[0].form.size(), 1u);
    EXPECT_EQ(got[0].form[0].first, "userData");
    EXPECT_EQ(got[0].userData, request);

    auto form = sp::syncForm(std::nullopt, json{{"userId", ""}}, 1065, json::array({0, 1}));
    post(h, h.link.urls().UPDATEDATA_URL, form);
    got = h.server.received();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].path, "/vantryDbIosWeb/updateGameData/UpdateGameData");
    EXPECT_EQ(got[1].form, form);
}

TEST(ServerLink, FailuresArriveAsFailures) {
    fake::serverHarness h;
    // Three replies queued for the same endpoint and action, used up in this order by the three
    // posts below.
    h.server.script(sp::endpoint::rank, 11, cannedReply::http(500));
    h.server.script(sp::endpoint::rank, 11, cannedReply::oversized(sp::MAX_REPLY_BYTES));
    h.server.script(sp::endpoint::rank, 11, cannedReply::ok().after(std::chrono::milliseconds(1500)));
    auto form = sp::requestForm({{"action", 11}});
    auto r500 = post(h, h.link.urls().RANK_URL, form);
    // A 500 is still a completed exchange; only the oversized and the late reply count as not
    // completed.
    EXPECT_TRUE(r500.response.completed);
    EXPECT_EQ(r500.response.status, 500);
    auto big = post(h, h.link.urls().RANK_URL, form);
    EXPECT_FALSE(big.response.completed);
    // The reply is held back for 1.5 s, well past this 0.3 s timeout.
    auto slow = post(h, h.link.urls().RANK_URL, form, 0.3);
    EXPECT_FALSE(slow.response.completed);
    EXPECT_EQ(slow.response.errorCode, 28);
}

TEST(ServerLink, AnHttpsBaseWorksAndChecksTheCertificate) {
    eng::TemporaryFolder temp;
    fake::testCertificate certificate(temp.path());
    fake::FakeGameServer server(0, certificate.certFile, certificate.keyFile);
    ASSERT_TRUE(server.running());
    server.script(sp::endpoint::rank, 20, cannedReply::ok({{"cardLeftNum", 4}}));

    eng::Network network;
    for (bool trusted : {true, false}) {
        SCOPED_TRACE(trusted ? "trusted" : "untrusted");
        // A new client for each pass, so neither the certificate setting nor an open connection
        // carries over.
        eng::HttpClient http;
        if (trusted) http.setCertificateFile(certificate.certFile);
        serverLink link(http, network, server.settings());
        EXPECT_TRUE(link.urls().RANK_URL.starts_with("https://127.0.0.1:"));
        httpUtil util(link);
        std::optional<httpOutcome> got;
        util.requestFromServer(link.urls().RANK_URL, 5.0, json{{"action", 20}}, [&](const httpOutcome& o) { got = o; });
        // Longer than the request's own 5 s, so a request that times out can still report before
        // the loop gives up.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (!got && std::chrono::steady_clock::now() < until) {
            http.wait(20);
            http.poll();
        }
        ASSERT_TRUE(got);
        EXPECT_EQ(got->ok, trusted);
        if (trusted) {
            EXPECT_EQ(got->data["cardLeftNum"], 4);
        }
    }
    EXPECT_EQ(server.receivedCount(), 1u);  // the untrusting client never got a request through
}
