#!/usr/bin/env bash
# Builds the game for release and makes its Debian package under build/package/,
# with the libraries it links declared as the package's dependencies.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
build=build/package
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DWS_INSTALL_BINDIR=games \
  -DWS_TESTS=OFF -DWS_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
(cd "$build" && cpack -G DEB)
ls "$build"/package/*.deb
