// devserver: the game server on 127.0.0.1 for playing and developing without the real one.
// It registers a player at the first data sync; with a state file it keeps every record there,
// so a restarted server goes on where it stopped.
#include "engine/platform/FileUtils.h"
#include "fakeGameServer.h"
#include "fakeUpdateServer.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

namespace {

// The state file's name in the player's writable folder.
constexpr const char* PLAYER_STATE_FILE = "devserver-state.json";

// Goes to stderr both for --help and for a bad command line; the caller picks the exit code.
void usage() {
    std::fprintf(stderr,
                 "usage: devserver [--port N] [--port-file FILE] [--state FILE | --player-state]\n"
                 "                 [--stop-with-parent] [--update-dir DIR [--update-port M]] [--verbose]\n"
                 "                 [--month-card DAYS] [--diamond-event]\n"
                 "  Serves the game protocol on http://127.0.0.1:N/vantryDbIosWeb/ (default port 8080;\n"
                 "  0 takes a free port). It answers on the loopback address only.\n"
                 "  --port-file FILE     writes the port once the server listens\n"
                 "  --state FILE         keeps the players in FILE across restarts\n"
                 "  --player-state       the same, in the player's writable folder (%s)\n"
                 "  --stop-with-parent   stops when the process that started it ends\n"
                 "  --update-dir DIR     serves DIR as the update folder, on --update-port M (default\n"
                 "                       N + 1); start the game with --update --update-port M\n"
                 "  --month-card DAYS    every new player holds a month card of DAYS days\n"
                 "  --diamond-event      the diamond-spending event runs (the hub shows its button)\n"
                 "  Start the game with --server-port N (or BUBBLE_SERVER_PORT=N) to play against it.\n",
                 PLAYER_STATE_FILE);
}

// Accepts 0 to 65535 and leaves port untouched on failure. The end pointer catches trailing text:
// for "80x" strtol stops at the x, so the value is refused. The empty check is needed because
// strtol reads "" as 0 with end on the terminator. Numbers too big for a long are clamped by
// strtol and then fail the range test.
bool portNumber(const std::string& value, int& port) {
    char* end = nullptr;
    long p = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0' || p < 0 || p > 65535) return false;
    port = static_cast<int>(p);
    return true;
}

}  // namespace

// Exit codes: 2 for a bad command line, 1 when a server or the port file fails, 0 after help, a
// stop signal or a parent that is already gone.
int main(int argc, char** argv) {
    int port = 8080;
    bool verbose = false;
    bool stopWithParent = false;
    std::string portFile;
    std::string stateFile;
    std::string updateDir;
    int updatePort = 0;
    int monthCardDays = 0;
    bool diamondEvent = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Takes the next argument and moves i past it, so the loop doesn't read a value as an
        // option. Several branches below call it in their condition and have an empty body, since
        // the call has done the work. If the value is missing it returns false, and the chain
        // falls through to usage and exit code 2.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--port" || arg.starts_with("--port=")) {
            if (arg.starts_with("--port=")) {
                // Seven is the length of "--port=", so "--port=9000" leaves "9000".
                v = std::string(arg.substr(7));
            } else if (!value(v)) {
                usage();
                return 2;
            }
            if (!portNumber(v, port)) {
                std::fprintf(stderr, "devserver: %s is not a port number\n", v.c_str());
                return 2;
            }
        } else if (arg == "--port-file" && value(portFile)) {
        } else if (arg == "--state" && value(stateFile)) {
        } else if (arg == "--player-state") {
            // Sets the same variable as --state, so the later of the two on the command line wins.
            stateFile = eng::FileUtils().writableFolder() + PLAYER_STATE_FILE;
        } else if (arg == "--update-dir" && value(updateDir)) {
        } else if (arg == "--update-port") {
            // Zero is refused here, unlike for --port, because updatePort == 0 means "not given"
            // when the update server is created.
            if (!value(v) || !portNumber(v, updatePort) || updatePort == 0) {
                std::fprintf(stderr, "devserver: --update-port needs a port number\n");
                return 2;
            }
        } else if (arg == "--month-card") {
            char* end = nullptr;
            // Without a value strtol is not called and end stays null, so the test below must
            // check v and end before it reads *end.
            const long days = value(v) ? std::strtol(v.c_str(), &end, 10) : -1;
            if (v.empty() || !end || *end != '\0' || days < 0 || days > 3650) {
                std::fprintf(stderr, "devserver: --month-card needs a number of days (0 to 3650)\n");
                return 2;
            }
            monthCardDays = static_cast<int>(days);
        } else if (arg == "--diamond-event") {
            diamondEvent = true;
        } else if (arg == "--stop-with-parent") {
            stopWithParent = true;
        } else if (arg == "--verbose") {
            verbose = true;
        } else {
            usage();
            return arg == "--help" || arg == "-h" ? 0 : 2;
        }
    }

    // Block the stop signals before the server starts its threads, then wait for one here.
    sigset_t stopSignals;
    // This set serves twice: as the mask blocked here and as the signals sigwait takes at the end.
    // A signal added to one must be in the other. New threads inherit the mask, so none of them is
    // ended by a stop signal meant for main, and one that comes during startup stays pending until
    // sigwait.
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    if (stopWithParent) {
        // The play script may die by a signal it cannot catch; the kernel tells us then.
        const pid_t parent = getppid();
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The kernel signals only a death after the prctl call. If the parent ended between the
        // two getppid calls, this process has a new parent, the ids differ and it leaves at once.
        if (getppid() != parent) return 0;  // it ended before we asked
    }

    fake::FakeGameServer server(port);
    if (!server.running()) {
        std::fprintf(stderr, "devserver: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    server.setVerbose(verbose);
    {
        // The gifts, offers and packs are the game's own tables, so play grants what the game shows.
        eng::FileUtils files;
        // The false argument turns off parse exceptions: a missing or malformed file gives a
        // discarded value, which is not an array. Both cases print the notice and yield an empty
        // array, so startup goes on.
        auto table = [&files](const char* name) {
            std::ifstream in(files.fullPath(std::string("res/config/") + name));
            nlohmann::json rows = nlohmann::json::parse(in, nullptr, false);
            if (!rows.is_array()) std::fprintf(stderr, "devserver: no table %s; fixed gifts instead\n", name);
            return rows.is_array() ? rows : nlohmann::json::array();
        };
        server.setGameTables(table("signInfo.json"), table("sevenDayGift.json"), table("propInfo.json"));
        server.setEndlessTables(table("totalRaceAward.json"), table("weekRaceAward.json"));
    }
    server.setNewPlayerMonthCard(monthCardDays);
    server.setConsumeStatus(diamondEvent ? 1 : 0);
    if (!stateFile.empty()) {
        std::string message;
        server.keepStateIn(stateFile, &message);
        std::fprintf(stderr, "devserver: %s\n", message.c_str());
    }
    if (!portFile.empty()) {
        // Written whole under a temporary name, so a reader never sees half a number.
        const std::string temporary = portFile + ".tmp";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the rename. The number comes from server.port(), not from the option,
        // since --port 0 leaves the choice open.
        std::ofstream(temporary) << server.port() << "\n";
        if (std::rename(temporary.c_str(), portFile.c_str()) != 0) {
            std::fprintf(stderr, "devserver: cannot write the port to %s\n", portFile.c_str());
            return 1;
        }
    }
    std::fprintf(stderr, "devserver: game server on %s (Ctrl-C stops it)\n", server.urls().BASE_URL.c_str());
    // Declared outside the if so that the update server lives until main returns. It is destroyed
    // before the game server.
    std::unique_ptr<fake::FakeUpdateServer> updates;
    if (!updateDir.empty()) {
        // With no --update-port, a game server on 8080 puts the update folder on 8081.
        updates = std::make_unique<fake::FakeUpdateServer>(updateDir, updatePort ? updatePort : server.port() + 1);
        if (!updates->running()) {
            std::fprintf(stderr, "devserver: cannot serve the update folder\n");
            return 1;
        }
        std::fprintf(stderr, "devserver: update folder %s on %s\n", updateDir.c_str(), updates->baseUrl().c_str());
    }

    int sig = 0;
    // Main sleeps here while the servers work. Because the signal is taken by sigwait rather than
    // by its default action, main returns normally and the destructors of both servers run.
    sigwait(&stopSignals, &sig);
    std::fprintf(stderr, "devserver: stopping, %zu player(s) served\n", server.playerCount());
    return 0;
}
