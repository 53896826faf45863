#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine needs to build, run and test the system.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends \
  build-essential cmake ninja-build pkg-config \
  libsdl2-dev libfreetype-dev fonts-wine \
  googletest libgtest-dev libbenchmark-dev \
  libx11-dev xvfb xdotool imagemagick x11-utils openbox
