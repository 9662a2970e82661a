#!/bin/sh
# Runs a command against a real keyring: a private session bus with a keyring of its own, in a
# fresh home that is removed afterwards.
# Usage: with-keyring.sh [--prompts | --kwallet | --kde-bare | --none] <command> [arguments...]
# Without an option: an unlocked gnome-keyring and no display, so that a locked keyring can never
# open a password prompt and hang the test.
# With --prompts: no gnome-keyring made yet, and a display of its own (Xvfb), where the keyring's
# prompter shows its window as on a desktop.
# With --kwallet: a desktop that says it is KDE, where KDE's wallet service shows its dialogs on a
# display of its own; no wallet made yet. The bus gives up on an answer after 2 s instead of a
# desktop bus's 25 s, so that a dialog left open longer than the bus waits takes seconds, not minutes.
# With --kde-bare: a desktop that says it is KDE, with no keyring service and no display; the test
# plays KDE's wallet service itself.
# With --none: a bus on which no keyring runs or can be started (it knows no service files), no
# display, no KDE; the test plays the Secret Service itself where it needs one. The bus gives up
# on an answer after 2 s, as --kwallet's does.
set -eu
prompts=
kwallet=
bare=
none=
case "${1:-}" in
--prompts) prompts=1; shift ;;
--kwallet) prompts=1; kwallet=1; shift ;;
--kde-bare) bare=1; shift ;;
--none) none=1; shift ;;
esac
tmp_home=$(mktemp -d)
server=
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$tmp_home"' EXIT
unset DISPLAY WAYLAND_DISPLAY
export HOME="$tmp_home" XDG_DATA_HOME="$tmp_home/.local/share" XDG_CONFIG_HOME="$tmp_home/.config" \
       XDG_CACHE_HOME="$tmp_home/.cache" XDG_RUNTIME_DIR="$tmp_home/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
if [ -n "$none" ]; then
    unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_SESSION_VERSION KDE_FULL_SESSION
    cat >"$tmp_home/bus.conf" <<'EOF'
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
  <limit name="reply_timeout">2000</limit>
</busconfig>
EOF
    dbus-run-session --config-file="$tmp_home/bus.conf" -- "$@"
    exit
fi
if [ -n "$bare" ]; then
    export XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 KDE_FULL_SESSION=true
    dbus-run-session -- "$@"
    exit
fi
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
if [ -n "$kwallet" ]; then
    export XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 KDE_FULL_SESSION=true
    cat >"$tmp_home/bus.conf" <<'EOF'
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <include>/usr/share/dbus-1/session.conf</include>
  <limit name="reply_timeout">2000</limit>
</busconfig>
EOF
    # The wallet service shows its dialogs on the display (whatever platform the test itself
    # uses) and is ended with the test; its output goes aside, so that it holds no pipe open.
    dbus-run-session --config-file="$tmp_home/bus.conf" -- sh -c '
        env -u QT_QPA_PLATFORM kwalletd5 >"$HOME/kwalletd5.log" 2>&1 &
        wallet=$!
        until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
                  org.freedesktop.DBus.NameHasOwner string:org.kde.kwalletd5 2>/dev/null | grep -q "boolean true"; do
            kill -0 "$wallet" 2>/dev/null || { cat "$HOME/kwalletd5.log" >&2; exit 1; }
            sleep 0.1
        done
        status=0
        "$@" || status=$?
        kill "$wallet"
        wait "$wallet" || true
        exit "$status"' with-keyring "$@"
    exit
fi
dbus-run-session -- sh -c 'gnome-keyring-daemon --start --components=secrets >/dev/null || exit 1
                           exec "$@"' with-keyring "$@"
