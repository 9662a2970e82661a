#!/bin/sh
# Runs a command on a real X server of its own (1280 x 900 or $WM_SCREEN, 96 dpi or $WM_DPI) under a
# window manager (openbox, or $WM: openbox or xfwm4, whose frame is wider), as a small desktop runs
# the program: the window manager places every window that names no place of its own and puts its
# frame around it. Usage: [WM=xfwm4] [WM_SCREEN=1024x768] [WM_DPI=120] with-wm.sh <command> [arguments...]
set -eu
fifo_dir=$(mktemp -d)
wm=
trap '[ -n "$wm" ] && kill "$wm" 2>/dev/null; kill "$server" 2>/dev/null || true; rm -rf "$fifo_dir"' EXIT
mkfifo "$fifo_dir/display"
# The server picks a free display itself and writes its number, so parallel runs never meet.
Xvfb -displayfd 3 -screen 0 "${WM_SCREEN:-1280x900}x24" -dpi "${WM_DPI:-96}" -nolisten tcp 3>"$fifo_dir/display" 2>"$fifo_dir/log" &
server=$!
read -r number <"$fifo_dir/display" || { cat "$fifo_dir/log" >&2; exit 1; }
export DISPLAY=":$number"
case "${WM:-openbox}" in
    openbox) openbox --sm-disable >"$fifo_dir/wm.log" 2>&1 & ;;
    xfwm4) xfwm4 --compositor=off --sm-client-disable >"$fifo_dir/wm.log" 2>&1 & ;;
    *) echo "unknown window manager: $WM" >&2; exit 1 ;;
esac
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
