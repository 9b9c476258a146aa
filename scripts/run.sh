#!/usr/bin/env bash
# Installs what is missing, builds Corvane and starts it. The program has a build
# folder of its own, so it and scripts/test.sh never reconfigure each other's.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-app -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANE_TESTS=OFF >/dev/null
cmake --build build-app --target corvane
exec build-app/corvane "$@"
