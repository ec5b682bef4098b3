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
# Then with WAYLAND_SOCKET naming no connection (a descriptor that is
# closed, or open on no socket, a number a pipe of the game's would take,
# no number at all): it is refused and named, and the Wayland library goes
# on to WAYLAND_DISPLAY. Then with texts that could break the line: an
# SDL_VIDEODRIVER whose name SDL repeats in its reason, and the program
# started by a name of its own, which the line does not take up.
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
# The program started, and what its descriptor 3 is: as this shell has it
# (open), closed, or open on /dev/null (null).
program=$game
fd3=open
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u SDL_VIDEODRIVER "$@" \
        timeout 10 "$program"
}
# One run: a name, the line expected on standard error (a grep pattern),
# then the environment's settings for env.
check() {
    name=$1
    expected=$2
    shift 2
    case $fd3 in
    closed) run "$@" 3<&- ;;
    null) run "$@" 3</dev/null ;;
    *) run "$@" ;;
    esac >"$work/$name.out" 2>"$work/$name.err"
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

refused='names no open connection'
check "socket-closed" "WAYLAND_SOCKET \"99\" $refused, and neither DISPLAY nor WAYLAND_DISPLAY is set" \
    -u XDG_RUNTIME_DIR WAYLAND_SOCKET=99
check "socket-no-number" "nothing answers at DISPLAY \":$free\", and WAYLAND_SOCKET \"x\" $refused" \
    -u XDG_RUNTIME_DIR WAYLAND_SOCKET=x DISPLAY=":$free"
check "socket-line-break" \
    "WAYLAND_SOCKET \"9\\\\x0Ax\" $refused, and WAYLAND_DISPLAY \"wayland-9\" cannot be reached without XDG_RUNTIME_DIR" \
    -u XDG_RUNTIME_DIR WAYLAND_SOCKET="$(printf '9\nx')" WAYLAND_DISPLAY=wayland-9
# The number the game's first pipe takes: unset at once, before the pipe is
# made, the Wayland library looks for WAYLAND_DISPLAY instead.
fd3=closed
check "socket-taken-later" \
    "nothing answers at WAYLAND_DISPLAY \"wayland-9\", and WAYLAND_SOCKET \"3\" $refused" \
    XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY=wayland-9 WAYLAND_SOCKET=3
fd3=null
check "socket-no-socket" \
    "nothing answers at WAYLAND_DISPLAY \"wayland-9\", and WAYLAND_SOCKET \"3\" $refused" \
    XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY=wayland-9 WAYLAND_SOCKET=3
fd3=open
# Set but empty, it counts as unset, as every setting does.
check "socket-empty" "nothing answers at WAYLAND_DISPLAY \"wayland-9\"" \
    XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY=wayland-9 WAYLAND_SOCKET=

# SDL's reason names the driver as it was given: what would not print is
# escaped, and the line stays one line.
check "driver-line-break" 'SDL: x11\\x0A\\x66oo not available' \
    -u XDG_RUNTIME_DIR SDL_VIDEODRIVER="$(printf 'x11\nfoo')"
check "driver-carriage-return" 'SDL: x11\\x0D not available' \
    -u XDG_RUNTIME_DIR SDL_VIDEODRIVER="$(printf 'x11\r')"
check "driver-high-byte" 'SDL: x11\\xC3\\xA9 not available' \
    -u XDG_RUNTIME_DIR SDL_VIDEODRIVER="$(printf 'x11\303\251')"

# Started by another name, through a link, the line still begins with the
# game's own.
for kind in plain line-break return high-byte; do
    case $kind in
    plain) link=game ;;
    line-break) link=$(printf 'ga\nme') ;;
    return) link=$(printf 'ga\rme') ;;
    high-byte) link=$(printf 'g\303\244me') ;;
    esac
    ln -sf "$game" "$work/$link"
    program=$work/$link
    check "link-$kind" "neither DISPLAY nor WAYLAND_DISPLAY is set" -u XDG_RUNTIME_DIR
done
program=$game
exit "$failed"
