#!/usr/bin/env bash
# Installs what is missing, builds one preset (dev by default) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
bash scripts/install-deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset" -j "${JOBS:-$(nproc)}"
ctest --preset "$preset"
