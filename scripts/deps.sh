#!/bin/sh
# Installs the Debian packages that building, running and testing the game need.
set -e
PACKAGES="build-essential cmake pkg-config git
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libpng-dev zlib1g-dev libzstd-dev libpugixml-dev
  libsqlcipher-dev sqlcipher sqlite3 libgtest-dev libbenchmark-dev nlohmann-json3-dev
  fonts-wqy-microhei fonts-dseg sox lame libmpg123-dev default-jdk-headless
  tiled xvfb xdotool x11-utils openbox python3 python3-numpy clang-format clang libclang-rt-14-dev"
missing=""
for p in $PACKAGES; do
    dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q $missing
