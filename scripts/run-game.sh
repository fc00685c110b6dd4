#!/usr/bin/env bash
# Runs the built game from the build folder BUILD: run-game.sh BUILD [game arguments...]
#
# Unless the player has set a game server (--server-host or --server-port on the command line,
# BUBBLE_SERVER_HOST or BUBBLE_SERVER_PORT, or a build whose GAME_SERVER_HOST / GAME_SERVER_PORT
# differ from the loopback default), the build's devserver is started on a free loopback port,
# with its state in the player's writable folder, and the game is pointed at it. The server stops
# when the game quits, crashes or is interrupted. BUBBLE_GAME and BUBBLE_DEVSERVER replace the two
# programs (the script's own test uses them).
set -uo pipefail

build="${1:?usage: run-game.sh BUILD [game arguments...]}"
shift
game="${BUBBLE_GAME:-$build/src/bubble}"
devserver="${BUBBLE_DEVSERVER:-$build/tools/devserver/devserver}"

server_is_set() {
    local arg
    for arg in "$@"; do
        case "$arg" in
        --server-host | --server-host=* | --server-port | --server-port=*) return 0 ;;
        esac
    done
    [[ -n "${BUBBLE_SERVER_HOST:-}" || -n "${BUBBLE_SERVER_PORT:-}" ]] && return 0
    local cache="$build/CMakeCache.txt" host="" port=""
    if [[ -f "$cache" ]]; then
        host=$(sed -n 's/^GAME_SERVER_HOST:[A-Z]*=//p' "$cache")
        port=$(sed -n 's/^GAME_SERVER_PORT:[A-Z]*=//p' "$cache")
    fi
    [[ -n "$host" && "$host" != "127.0.0.1" ]] && return 0
    [[ -n "$port" && "$port" != "8080" ]] && return 0
    return 1
}

if server_is_set "$@"; then
    exec "$game" "$@"
fi

rundir=$(mktemp -d "${TMPDIR:-/tmp}/bubble-play.XXXXXX")
server_pid=""
game_pid=""

stop_server() {
    if [[ -n "$server_pid" ]]; then
        kill -TERM "$server_pid" 2>/dev/null
        wait "$server_pid" 2>/dev/null
        server_pid=""
    fi
    rm -rf "$rundir"
}
interrupted() {
    if [[ -n "$game_pid" ]]; then
        kill -TERM "$game_pid" 2>/dev/null
        wait "$game_pid" 2>/dev/null
    fi
    exit "$1"
}
trap stop_server EXIT
trap 'interrupted 130' INT
trap 'interrupted 143' TERM
trap 'interrupted 129' HUP

# --stop-with-parent: should this script be killed outright, the server still goes.
"$devserver" --port 0 --port-file "$rundir/port" --player-state --stop-with-parent &
server_pid=$!

port=""
for _ in $(seq 100); do
    [[ -s "$rundir/port" ]] && port=$(<"$rundir/port") && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
done

if [[ -z "$port" ]]; then
    echo "play: the local game server did not start; online features will report a failure" >&2
    stop_server
    exec "$game" "$@"
fi

# In the background so that a signal to this script is handled at once, not after the game.
"$game" --server-host 127.0.0.1 --server-port "$port" --server-scheme http "$@" &
game_pid=$!
wait "$game_pid"
status=$?
game_pid=""
exit "$status"
