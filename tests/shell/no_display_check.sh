#!/bin/sh
# The real program started where there is no display to show it on: from
# a terminal without DISPLAY and WAYLAND_DISPLAY, once with SDL left to
# choose its video driver, once each told to use a driver that shows
# nothing ("offscreen", "dummy"), and once one that cannot start here
# ("x11" without an X server). Each time it must end within two seconds
# with exit code 0, print nothing on standard output and exactly one line
# on standard error that says why.
#
# usage: no_display_check.sh <glomper> <data folder> <work folder>
set -u
game=$1
data=$2
work=$3
rm -rf "$work"
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
cd "$data" || exit 1

failed=0
for driver in "" offscreen dummy x11; do
    name=${driver:-default}
    # An empty runtime folder: the Wayland library, asked by SDL, then
    # finds no compositor there without a complaint of its own about the
    # folder, as in a desktop session whose display has gone.
    if [ -n "$driver" ]; then
        env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work/runtime" \
            SDL_VIDEODRIVER="$driver" timeout 2 "$game" \
            >"$work/$name.out" 2>"$work/$name.err"
    else
        env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$work/runtime" \
            timeout 2 "$game" >"$work/$name.out" 2>"$work/$name.err"
    fi
    status=$?
    lines=$(wc -l <"$work/$name.err")
    if [ "$status" -eq 124 ]; then
        echo "no-display ($name): still running after two seconds" >&2
        failed=1
    elif [ "$status" -ne 0 ]; then
        echo "no-display ($name): exit code $status" >&2
        failed=1
    elif [ -s "$work/$name.out" ]; then
        echo "no-display ($name): printed on standard output" >&2
        failed=1
    elif [ "$lines" -ne 1 ] ||
        ! grep -q '^glomper: no display to open a window on (SDL: .*)$' "$work/$name.err"; then
        echo "no-display ($name): standard error is not the one line" >&2
        failed=1
    fi
    echo "no-display ($name): exit code $status, standard error:"
    cat "$work/$name.err"
done
exit "$failed"
