#!/usr/bin/env bash
# The play command's local game server lives exactly as long as the game: it stops when the game
# quits, crashes or is interrupted, and none starts when the player has set a server.
#   play_server_test.sh RUN_GAME_SCRIPT DEVSERVER
set -uo pipefail
set -m  # background jobs keep their signals, as a terminal's would

run_game="$1"
export BUBBLE_DEVSERVER="$2"
work=$(mktemp -d "${TMPDIR:-/tmp}/play-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
passed=0

# The game's stand-in: notes its arguments and process id, checks that the server answers on
# the port it was given, then waits to be stopped.
cat >"$work/game" <<'STUB'
#!/usr/bin/env bash
echo "$*" >"$GAME_NOTES/args"
port=""
while [[ $# -gt 0 ]]; do
    [[ "$1" == "--server-port" ]] && port="$2"
    shift
done
if [[ -n "$port" ]] && (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
    echo yes >"$GAME_NOTES/answered"
fi
echo $$ >"$GAME_NOTES/pid"
exec sleep 60
STUB
chmod +x "$work/game"
export BUBBLE_GAME="$work/game"

# Process ids of devservers started for this test: their environment names our data folder.
servers_of() {
    local env pid comm
    for env in /proc/[0-9]*/environ; do
        pid=${env#/proc/}
        pid=${pid%/environ}
        comm=""
        read -r comm 2>/dev/null <"/proc/$pid/comm" || continue
        [[ "$comm" == devserver ]] || continue
        tr '\0' '\n' <"$env" 2>/dev/null | grep -qx "BUBBLE_DATA_DIR=$1" && echo "$pid"
    done
}

wait_for() {  # wait_for FILE: up to 10 s
    for _ in $(seq 100); do
        [[ -s "$1" ]] && return 0
        sleep 0.1
    done
    return 1
}

check() {  # check NAME CONDITION...
    local name="$1"
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        echo "FAILED: $name" >&2
        failures=$((failures + 1))
    fi
}

no_server_left() {
    for _ in $(seq 50); do
        [[ -z "$(servers_of "$1")" ]] && return 0
        sleep 0.1
    done
    return 1
}

# One round: start the play command, let the game come up, end it the given way.
round() {  # round NAME HOW
    local name="$1" how="$2"
    export BUBBLE_DATA_DIR="$work/$name/data"
    export GAME_NOTES="$work/$name"
    mkdir -p "$BUBBLE_DATA_DIR"
    bash "$run_game" "$work/no-build" --ticks 5 &
    local script=$!
    if ! wait_for "$GAME_NOTES/pid"; then
        check "$name: the game started" false
        kill -KILL "$script" 2>/dev/null
        return
    fi
    local game
    game=$(<"$GAME_NOTES/pid")
    check "$name: the game was pointed at the local server" grep -q -- "--server-host 127.0.0.1 --server-port" "$GAME_NOTES/args"
    check "$name: the local server answered" test -s "$GAME_NOTES/answered"
    check "$name: one server runs" test "$(servers_of "$BUBBLE_DATA_DIR" | wc -l)" -eq 1
    case "$how" in
    quit) kill -TERM "$game" ;;         # the game ends by itself
    crash) kill -KILL "$game" ;;        # the game dies
    interrupt) kill -INT "$script" ;;   # Ctrl-C reaches the play command
    terminate) kill -TERM "$script" ;;  # the play command is told to stop
    killed) kill -KILL "$script" ;;     # the play command dies without a word
    esac
    wait "$script" 2>/dev/null
    check "$name: no server is left" no_server_left "$BUBBLE_DATA_DIR"
    if [[ "$how" == interrupt || "$how" == terminate ]]; then
        check "$name: the game was stopped too" bash -c "! kill -0 $game 2>/dev/null"
    fi
    kill -KILL "$game" 2>/dev/null
}

for how in quit crash interrupt terminate killed; do round "$how" "$how"; done

# A server the player has set: nothing local is started and the game gets the arguments as given.
export BUBBLE_DATA_DIR="$work/set/data" GAME_NOTES="$work/set"
mkdir -p "$BUBBLE_DATA_DIR"
BUBBLE_SERVER_HOST=game.example bash "$run_game" "$work/no-build" --ticks 5 &
script=$!
wait_for "$GAME_NOTES/pid"
check "set: no local server" test -z "$(servers_of "$BUBBLE_DATA_DIR")"
check "set: the arguments are the player's" grep -qx -- "--ticks 5" "$GAME_NOTES/args"
kill -KILL "$(<"$GAME_NOTES/pid")" 2>/dev/null
wait "$script" 2>/dev/null
bash "$run_game" "$work/no-build" --server-host=game.example &
script=$!
rm -f "$GAME_NOTES/pid"
wait_for "$GAME_NOTES/pid"
check "set on the command line: no local server" test -z "$(servers_of "$BUBBLE_DATA_DIR")"
kill -KILL "$(<"$GAME_NOTES/pid")" 2>/dev/null
wait "$script" 2>/dev/null

echo "$passed passed, $failures failed"
[[ $failures -eq 0 ]]
