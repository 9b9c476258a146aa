#!/usr/bin/env bash
# Installs what is missing, builds Corvane with its tests and runs every test:
# most on Qt's headless offscreen platform, the few that need a window system
# (label "display") each on an Xvfb server of its own with openbox.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANE_TESTS=ON >/dev/null
cmake --build build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)"
