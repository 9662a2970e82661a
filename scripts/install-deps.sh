#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Lokarion need.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config python3
    qtbase5-dev libqt5svg5-dev qttools5-dev-tools
    libquazip1-qt5-dev qtkeychain-qt5-dev libsecret-1-0 libglib2.0-dev
    fonts-dseg fonts-liberation2 fonts-dejavu-core fonts-urw-base35 gsfonts osmctools openssl ca-certificates
    xvfb xauth dbus dbus-x11 gnome-keyring libkf5wallet-bin openbox xfwm4 x11-utils xdotool
    clang libclang-rt-14-dev lld valgrind stress-ng
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
