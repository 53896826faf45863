#!/usr/bin/env bash
# Builds and runs every test once. Tests start their own Xvfb where they need a display and never
# need a sound card. No test is run again after a failure: the end-to-end tests wait on what the
# screen shows rather than for fixed times, and those that watch timing run alone, so a failure
# is a fault to fix.
set -euo pipefail
cd "$(dirname "$0")/.."
"$(dirname "$0")/build.sh" "$@"
cd "${BUILD_DIR:-build}"
ctest --output-on-failure -j"$(nproc)" --timeout 600
