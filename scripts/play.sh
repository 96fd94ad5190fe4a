#!/usr/bin/env bash
# Builds the game (optimised) and starts it in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target wildscope
exec build/release/wildscope "$@"
