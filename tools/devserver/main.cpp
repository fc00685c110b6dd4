// devserver: the game server on 127.0.0.1 for playing and developing without the real one.
// It registers a player at the first data sync and keeps every record in memory until it stops.
#include "fakeGameServer.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void usage() {
    std::fprintf(stderr,
                 "usage: devserver [--port N] [--verbose]\n"
                 "  Serves the game protocol on http://127.0.0.1:N/vantryDbIosWeb/ (default port 8080).\n"
                 "  Start the game with --server-port N (or BUBBLE_SERVER_PORT=N) to play against it.\n");
}

}  // namespace

int main(int argc, char** argv) {
    int port = 8080;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string value;
        if (arg == "--port" && i + 1 < argc) {
            value = argv[++i];
        } else if (arg.starts_with("--port=")) {
            value = std::string(arg.substr(7));
        } else if (arg == "--verbose") {
            verbose = true;
            continue;
        } else {
            usage();
            return arg == "--help" || arg == "-h" ? 0 : 2;
        }
        char* end = nullptr;
        long p = std::strtol(value.c_str(), &end, 10);
        if (value.empty() || *end != '\0' || p < 1 || p > 65535) {
            std::fprintf(stderr, "devserver: %s is not a port number\n", value.c_str());
            return 2;
        }
        port = static_cast<int>(p);
    }

    // Block the stop signals before the server starts its threads, then wait for one here.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    fake::FakeGameServer server(port);
    if (!server.running()) {
        std::fprintf(stderr, "devserver: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    server.setVerbose(verbose);
    std::fprintf(stderr, "devserver: game server on %s (Ctrl-C stops it)\n", server.urls().BASE_URL.c_str());

    int sig = 0;
    sigwait(&stopSignals, &sig);
    std::fprintf(stderr, "devserver: stopping, %zu player(s) served\n", server.playerCount());
    return 0;
}
