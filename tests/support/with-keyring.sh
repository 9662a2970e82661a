#!/bin/sh
# Runs a command against a real Secret Service: a private session bus with a gnome-keyring of
# its own, in a fresh home that is removed afterwards.
# Usage: with-keyring.sh [--prompts] <command> [arguments...]
# Without --prompts: an unlocked keyring and no display, so that a locked keyring can never
# open a password prompt and hang the test.
# With --prompts: no keyring made yet, and a display of its own (Xvfb), where the keyring's
# prompter shows its window as on a desktop.
set -eu
prompts=
if [ "${1:-}" = "--prompts" ]; then
    prompts=1
    shift
fi
tmp_home=$(mktemp -d)
server=
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$tmp_home"' EXIT
unset DISPLAY WAYLAND_DISPLAY
export HOME="$tmp_home" XDG_DATA_HOME="$tmp_home/.local/share" XDG_CONFIG_HOME="$tmp_home/.config" \
       XDG_CACHE_HOME="$tmp_home/.cache" XDG_RUNTIME_DIR="$tmp_home/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
if [ -z "$prompts" ]; then
    # An empty password would not create the login keyring, and every write would fail.
    dbus-run-session -- sh -c 'printf %s "lokarion-test" | gnome-keyring-daemon --unlock --components=secrets >/dev/null || exit 1
                               exec "$@"' with-keyring "$@"
    exit
fi
mkfifo "$tmp_home/display"
# The server picks a free display itself and writes its number, so parallel runs never meet.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp_home/display" 2>"$tmp_home/xvfb.log" &
server=$!
read -r number <"$tmp_home/display" || { cat "$tmp_home/xvfb.log" >&2; exit 1; }
export DISPLAY=":$number"
dbus-run-session -- sh -c 'gnome-keyring-daemon --start --components=secrets >/dev/null || exit 1
                           exec "$@"' with-keyring "$@"
