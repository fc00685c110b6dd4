/*
 * Checks how the server address is put together and which reply bodies are accepted. Settings are
 * resolved from arguments and a faked environment, then turned into URLs, so a table row covers
 * the whole path from input to address. The reply tests feed raw bodies to the plain and the sync
 * decoder, which must refuse the same bad input.
 */
#include <gtest/gtest.h>

#include "app/serverProtocol.h"

#include <map>

namespace sp = serverProtocol;
using json = nlohmann::json;

namespace {

// The map is captured by value because the parameter is gone once this function returns, while the
// lookup is called later.
sp::envLookup envFrom(std::map<std::string, std::string> vars) {
    return [vars](const char* name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

}  // namespace

TEST(ServerSettings, LayersBuildEnvironmentAndCommandLine) {
    struct Case {
        std::vector<const char*> args;
        std::map<std::string, std::string> env;
        std::string base;
    };
    // The command line wins over the environment, which wins over the defaults: port 9001 as an
    // argument beats 7000 from the environment, and 8080 stands when neither is given.
    const Case cases[] = {
        {{}, {}, "http://127.0.0.1:8080/vantryDbIosWeb/"},
        {{}, {{"BUBBLE_SERVER_HOST", "game.example.org"}}, "http://game.example.org:8080/vantryDbIosWeb/"},
        {{}, {{"BUBBLE_SERVER_HOST", "https://game.example.org"}, {"BUBBLE_SERVER_PORT", "8443"}},
         "https://game.example.org:8443/vantryDbIosWeb/"},
        {{"--server-port", "9001"}, {{"BUBBLE_SERVER_PORT", "7000"}}, "http://127.0.0.1:9001/vantryDbIosWeb/"},
        {{"--server-host=10.0.0.2", "--server-scheme=https"}, {}, "https://10.0.0.2:8080/vantryDbIosWeb/"},
        // Bad values are skipped, so a typo never points the game somewhere strange.
        {{"--server-port=70000", "--server-host=evil/path?x"}, {{"BUBBLE_SERVER_SCHEME", "ftp"}},
         "http://127.0.0.1:8080/vantryDbIosWeb/"},
        {{"--server-host", "user@host"}, {}, "http://127.0.0.1:8080/vantryDbIosWeb/"},
    };
    for (const auto& c : cases) {
        auto s = sp::resolveSettings(c.args, envFrom(c.env));
        EXPECT_EQ(sp::makeUrls(s).BASE_URL, c.base);
    }
}

TEST(ServerSettings, EndpointsJoinTheirSuffixesAsTheyStand) {
    // With just the host set, the scheme, port and path in the expected URLs come from the
    // defaults.
    sp::settings s;
    s.host = "h";
    auto u = sp::makeUrls(s);
    EXPECT_EQ(u.UPDATEDATA_URL, "http://h:8080/vantryDbIosWeb/updateGameData/UpdateGameData");
    // The double slash is expected: the base ends in a slash, this suffix begins with one, and
    // neither is trimmed.
    EXPECT_EQ(u.SIGN_URL, "http://h:8080/vantryDbIosWeb//signGameGift/SignGameGift");
    EXPECT_EQ(u.STAR_URL, "http://h:8080/vantryDbIosWeb//starGameGift/StarGameGift");
    EXPECT_EQ(u.USEDIAMOND_URL, "http://h:8080/vantryDbIosWeb//useDiamond/UseDiamond");
    EXPECT_EQ(u.RANK_URL, "http://h:8080/vantryDbIosWeb//queryGameRank/QueryGameRank");
}

TEST(ServerReplyDecoding, RefusesWhatIsNotAReply) {
    // The last body is well-formed JSON with a text codeStatus, so its length, above
    // MAX_REPLY_BYTES, is the sole ground for refusing it. The one before fails because its
    // codeStatus is a number.
    const std::string cases[] = {"", "not json", "[1,2]", "\"ok\"", "{\"data\":{}}", "{\"codeStatus\":1}",
                                 std::string("{\"codeStatus\":\"ok\",\"pad\":\"") +
                                     std::string(sp::MAX_REPLY_BYTES, 'x') + "\"}"};
    for (const auto& body : cases) {
        EXPECT_FALSE(sp::decodeReply(body).has_value()) << body.substr(0, 40);
        EXPECT_FALSE(sp::decodeSyncReply(body).has_value()) << body.substr(0, 40);
    }
}

TEST(ServerReplyDecoding, SyncRecordAsObjectOrText) {
    auto a = sp::decodeSyncReply(R"({"codeStatus":"update","userData":{"userId":"7"}})");
    // Here userData is itself JSON text, so it has to be parsed a second time to equal the object
    // form.
    auto b = sp::decodeSyncReply(R"({"codeStatus":"update","userData":"{\"userId\":\"7\"}"})");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->userData, b->userData);
    EXPECT_EQ(a->userData["userId"], "7");
}
