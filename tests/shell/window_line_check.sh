#!/bin/sh
# The real program on an X server where SDL cannot open its window: an
# X visual that does not exist, named with a line break in it, makes SDL
# fail without a reason. The game must end at once with exit code 0 and
# one line on standard error that says so, beginning with the game's own
# name.
#
# usage: window_line_check.sh <glomper> <data folder> <work folder>
set -u
game=$1
data=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
cd "$data" || exit 1
# The leak check's count of what it was told of is no line of the game's.
LSAN_OPTIONS="${LSAN_OPTIONS:-}:print_suppressions=0"
export LSAN_OPTIONS

env -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u SDL_RENDER_DRIVER \
    SDL_VIDEO_X11_WINDOW_VISUALID="$(printf '0x9999\nx')" timeout 60 "$game" \
    >"$work/out" 2>"$work/err"
status=$?
expected='glomper: cannot open a window (SDL gave no reason)'
if [ "$status" -ne 0 ] || [ -s "$work/out" ] || [ "$(wc -l <"$work/err")" -ne 1 ] ||
    [ "$(cat "$work/err")" != "$expected" ]; then
    echo "window line: exit code $status, standard error:" >&2
    cat "$work/err" >&2
    exit 1
fi
echo "window line: $expected"
