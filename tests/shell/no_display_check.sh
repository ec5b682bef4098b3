#!/bin/sh
# The real program started where there is no display to show it on: from
# a terminal without DISPLAY and WAYLAND_DISPLAY, once with SDL left to
# choose its video driver, once each told to use a driver that shows
# nothing ("offscreen", "dummy"), once one that cannot start here ("x11"
# without an X server), and once with DISPLAY naming an X server that is
# not there. Each time twice: with an empty runtime folder, and without
# XDG_RUNTIME_DIR at all (a root shell, a remote shell, many CI machines),
# where the Wayland library, if asked, would add a complaint of its own.
# Then with WAYLAND_DISPLAY naming a display by name or by a relative path,
# which lies in XDG_RUNTIME_DIR: with that unset, empty or relative too, the
# display cannot be reached, and the line says so (and what DISPLAY named,
# where it names an X server that is not there); by an absolute path, or
# in an absolute runtime folder, it is looked for and does not answer.
# Each run must end promptly, without waiting for anything (within ten
# seconds, which a busy machine and a sanitized build's leak check at the
# end still leave room for), with exit code 0, print nothing on standard
# output and exactly one line on standard error that says why.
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

# A display number no X server of this machine uses.
free=987
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do
    free=$((free + 1))
done

# In a build with the leak check, the desktop's libraries that SDL may
# load on the way keep allocations the check is told of; its count of
# them is no line of the game's.
LSAN_OPTIONS="${LSAN_OPTIONS:-}:print_suppressions=0"
export LSAN_OPTIONS

failed=0
# One run: a name, the line expected on standard error (a grep pattern),
# then the environment's settings for env.
check() {
    name=$1
    expected=$2
    shift 2
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@" timeout 10 "$game" \
        >"$work/$name.out" 2>"$work/$name.err"
    status=$?
    lines=$(wc -l <"$work/$name.err")
    if [ "$status" -eq 124 ]; then
        echo "no-display ($name): still running after ten seconds" >&2
        failed=1
    elif [ "$status" -ne 0 ]; then
        echo "no-display ($name): exit code $status" >&2
        failed=1
    elif [ -s "$work/$name.out" ]; then
        echo "no-display ($name): printed on standard output" >&2
        failed=1
    elif [ "$lines" -ne 1 ] || ! grep -q "^glomper: no display to open a window on ($expected)\$" \
        "$work/$name.err"; then
        echo "no-display ($name): standard error is not the one line" >&2
        failed=1
    fi
    echo "no-display ($name): exit code $status, standard error:"
    cat "$work/$name.err"
}

for runtime in folder none; do
    if [ "$runtime" = folder ]; then
        set -- XDG_RUNTIME_DIR="$work/runtime"
    else
        set -- -u XDG_RUNTIME_DIR
    fi
    check "default-$runtime" "neither DISPLAY nor WAYLAND_DISPLAY is set" "$@"
    for driver in offscreen dummy x11; do
        check "$driver-$runtime" "SDL: .*" "$@" SDL_VIDEODRIVER="$driver"
    done
    check "no-server-$runtime" "nothing answers at DISPLAY \":$free\"" "$@" DISPLAY=":$free"
done

for runtime in none empty relative; do
    case $runtime in
    none)
        set -- -u XDG_RUNTIME_DIR
        because="without XDG_RUNTIME_DIR"
        ;;
    empty)
        set -- XDG_RUNTIME_DIR=
        because="without XDG_RUNTIME_DIR"
        ;;
    relative)
        set -- XDG_RUNTIME_DIR=runtime
        because="through the relative XDG_RUNTIME_DIR \"runtime\""
        ;;
    esac
    check "wayland-name-$runtime" "WAYLAND_DISPLAY \"wayland-9\" cannot be reached $because" \
        "$@" WAYLAND_DISPLAY=wayland-9
    check "wayland-relative-$runtime" \
        "WAYLAND_DISPLAY \"\./wayland-0\" cannot be reached $because" "$@" WAYLAND_DISPLAY=./wayland-0
    # An empty SDL_VIDEODRIVER names no driver: the Wayland display is still
    # not looked for, and the line is the game's own.
    check "wayland-empty-driver-$runtime" \
        "WAYLAND_DISPLAY \"wayland-9\" cannot be reached $because" \
        "$@" SDL_VIDEODRIVER= WAYLAND_DISPLAY=wayland-9
    check "both-$runtime" \
        "nothing answers at DISPLAY \":$free\", and WAYLAND_DISPLAY \"wayland-9\" cannot be reached $because" \
        "$@" DISPLAY=":$free" WAYLAND_DISPLAY=wayland-9
done
# A value with a line break and a double quote in it is shown byte for
# byte, and the line stays one line.
check "display-unprintable" 'nothing answers at DISPLAY ":'"$free"'\\x0Ax\\""' \
    -u XDG_RUNTIME_DIR DISPLAY="$(printf ':%s\nx"' "$free")"
check "wayland-absolute" "nothing answers at WAYLAND_DISPLAY \"$work/runtime/wayland-9\"" \
    -u XDG_RUNTIME_DIR WAYLAND_DISPLAY="$work/runtime/wayland-9"
check "wayland-in-runtime" "nothing answers at WAYLAND_DISPLAY \"wayland-9\"" \
    XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY=wayland-9
exit "$failed"
