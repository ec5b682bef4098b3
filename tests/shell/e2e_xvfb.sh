#!/bin/sh
# The real program on a virtual X display, driven like a player would:
# from the logo through the title and the menu into play, a screenshot
# that must show the maze in the level's colours with the player on it
# (see screenshot_check.cpp), then Esc and Q, and the program must be gone
# with exit code 0 within two seconds.
#
# usage: e2e_xvfb.sh <glomper> <glomper-screenshot-check> <data folder> <work folder>
# Run inside xvfb-run, with SDL_VIDEODRIVER=x11.
set -u
game=$1
check=$2
data=$3
work=$4
rm -rf "$work"
mkdir -p "$work"

fail() {
    echo "e2e: $*" >&2
    kill "$pid" 2>/dev/null
    exit 1
}

cd "$data" || exit 1
"$game" >"$work/game.out" 2>&1 &
pid=$!

# The window, once it is there, takes the focus and with it the keys.
window=$(timeout 20 xdotool search --sync --name '^Glomper$' | head -n 1)
[ -n "$window" ] || fail "no window"
sleep 1
xdotool windowfocus "$window" 2>/dev/null
# Each key waits until the screen before has surely moved on (a slow
# machine included), well within the logo's and the title's own timeouts.
xdotool key space      # logo to title, after its 250 ms sleep
sleep 2
xdotool key space      # title to menu
sleep 2
xdotool key n          # a new game: 3.5 s of get-ready, then play

# Play shows up within a few seconds: first the get-ready sequence, whose
# frames hold every key back until they end, then play itself.
shown=no
for attempt in $(seq 1 40); do
    sleep 0.5
    import -window root -depth 8 "ppm:$work/play.ppm" 2>>"$work/import.err" || continue
    if "$check" "$work/play.ppm" "$data" >"$work/check.out"; then
        shown=yes
        break
    fi
done
[ "$shown" = yes ] || { cat "$work/check.out"; fail "the screen never showed the maze with the player"; }
# A frame between two blinks of the last banner looks like play too; the
# sequence has less than 1.5 s to go from there. The screenshot that counts
# comes after it, in play.
sleep 1.6
import -window root -depth 8 "ppm:$work/play.ppm" 2>>"$work/import.err" || fail "no screenshot"
"$check" "$work/play.ppm" "$data" >"$work/check.out"
checked=$?
cat "$work/check.out"
[ "$checked" -eq 0 ] || fail "the screenshot in play does not show the maze with the player"

xdotool key Escape     # play to the menu
sleep 2
xdotool key q          # the menu's quit

for tenth in $(seq 1 20); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "still running two seconds after Q"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || { cat "$work/game.out" >&2; fail "exit code $status"; }
echo "e2e: played and quit with exit code 0"
