#!/bin/sh
# Runs a command on a real X server of its own (1280 x 900, 96 dpi or $WM_DPI) under a window manager
# (openbox), as a small desktop runs the program: the window manager places every window
# that names no place of its own and puts its frame around it. Usage: with-wm.sh <command> [arguments...]
set -eu
fifo_dir=$(mktemp -d)
wm=
trap '[ -n "$wm" ] && kill "$wm" 2>/dev/null; kill "$server" 2>/dev/null || true; rm -rf "$fifo_dir"' EXIT
mkfifo "$fifo_dir/display"
# The server picks a free display itself and writes its number, so parallel runs never meet.
Xvfb -displayfd 3 -screen 0 1280x900x24 -dpi "${WM_DPI:-96}" -nolisten tcp 3>"$fifo_dir/display" 2>"$fifo_dir/log" &
server=$!
read -r number <"$fifo_dir/display" || { cat "$fifo_dir/log" >&2; exit 1; }
export DISPLAY=":$number"
openbox --sm-disable >"$fifo_dir/wm.log" 2>&1 &
wm=$!
# The window manager is in charge once it has announced itself on the root window.
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 200 ]; then
        echo "no window manager came up" >&2
        cat "$fifo_dir/wm.log" >&2
        exit 1
    fi
    sleep 0.05
done
QT_QPA_PLATFORM=xcb "$@"
