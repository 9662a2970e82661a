#!/bin/sh
# Runs a command against a real Secret Service: a private session bus with an unlocked
# gnome-keyring of its own, in a fresh home that is removed afterwards. No display, so
# that a locked keyring can never open a password prompt and hang the test.
set -eu
tmp_home=$(mktemp -d)
trap 'rm -rf "$tmp_home"' EXIT
unset DISPLAY WAYLAND_DISPLAY
export HOME="$tmp_home" XDG_DATA_HOME="$tmp_home/.local/share" XDG_CONFIG_HOME="$tmp_home/.config" \
       XDG_CACHE_HOME="$tmp_home/.cache" XDG_RUNTIME_DIR="$tmp_home/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# An empty password would not create the login keyring, and every write would fail.
dbus-run-session -- sh -c 'printf %s "lokarion-test" | gnome-keyring-daemon --unlock --components=secrets >/dev/null || exit 1
                           exec "$@"' with-keyring "$@"
