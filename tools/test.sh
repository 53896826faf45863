#!/usr/bin/env bash
# Builds and runs every test. Tests start their own Xvfb where they need a display and never
# need a sound card. A failing test is run once more before it counts: the runs under Xvfb share
# the machine with the whole suite, and a real fault fails both times.
set -euo pipefail
cd "$(dirname "$0")/.."
"$(dirname "$0")/build.sh" "$@"
cd "${BUILD_DIR:-build}"
ctest --output-on-failure -j"$(nproc)" --timeout 600 --repeat until-pass:2
