#!/usr/bin/env bash
# Installs what is missing, builds the optimised game and its local game server, and starts the
# game. Extra arguments go to the game. Unless a game server is set, the local one runs beside
# the game and stops with it (scripts/run-game.sh says how).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release -j "${JOBS:-$(nproc)}"
exec bash scripts/run-game.sh build/release "$@"
