#!/usr/bin/env bash
# Builds the CD image in build/cd and starts its start program, as a user inserting the CD would.
set -euo pipefail
cd "$(dirname "$0")/.."
"$(dirname "$0")/build.sh"
cd build/cd
exec ./START.EXE
