#!/bin/sh
# Runs a command on a real X server of its own whose screen has the given dots per inch
# (1920 x 1080), as a desktop at that scale runs a Qt program: fonts given in points grow
# with the dpi, window pixels do not. Usage: at-dpi.sh <dpi> <command> [arguments...]
set -eu
dpi=$1
shift
fifo_dir=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -rf "$fifo_dir"' EXIT
mkfifo "$fifo_dir/display"
# The server picks a free display itself and writes its number, so parallel runs never meet.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -dpi "$dpi" -nolisten tcp 3>"$fifo_dir/display" 2>"$fifo_dir/log" &
server=$!
read -r number <"$fifo_dir/display" || { cat "$fifo_dir/log" >&2; exit 1; }
DISPLAY=":$number" QT_QPA_PLATFORM=xcb "$@"
