#!/bin/sh
# The real program on a virtual X display, driven like a player would:
# from the logo through the title and the menu into play, paused there, a
# screenshot that must show the maze in the level's colours with the
# player on it (see screenshot_check.cpp), then Esc and Q, and the program
# must be gone with exit code 0 within ten seconds (a sanitized build's
# leak check at the end takes a busy machine a while; a game that did not
# end would be there for ever).
#
# Each key is sent only once the screen it is meant for is shown, seen on
# screenshots compared with the picture files; the machine may be busy,
# so every wait but the last has a generous limit.
#
# With "alt-f4" as a fifth argument the run ends on the controls picture
# by Alt+F4 instead, the way a bare X server with no window manager to
# take it leaves it to the game: from the menu, F4 alone (which does
# nothing there), C to the controls picture, which shows that the game
# still takes keys, then Alt+F4. That run also starts the game with its
# standard input closed, as some launchers do: once its window is up, the
# game's descriptor 0 must be /dev/null, not a file or a connection the
# game opened after starting, and the game must play as ever.
#
# usage: e2e_xvfb.sh <glomper> <glomper-screenshot-check> <data folder> <work folder> [alt-f4]
# Run inside xvfb-run, with SDL_VIDEODRIVER=x11.
set -u
game=$1
check=$2
data=$3
work=$4
ending=${5:-q}
rm -rf "$work"
mkdir -p "$work"

started=$(date +%s)

# One line per step, with the seconds since the start, so that a failure
# on a busy machine shows how far the run came and how fast.
step() {
    echo "e2e: $(($(date +%s) - started)) s: $*"
}

fail() {
    step "$*" >&2
    kill "$pid" 2>/dev/null
    exit 1
}

# The name of the first of the given screens that the screen shows now
# ("play" for the game in play, else a picture file), or nothing.
showing() {
    import -window root -depth 8 "ppm:$work/screen.ppm" 2>>"$work/import.err" || return
    for screen in "$@"; do
        if [ "$screen" = play ]; then
            "$check" "$work/screen.ppm" "$data" >"$work/check.out"
        else
            "$check" "$work/screen.ppm" "$data" "$screen" >"$work/check.out"
        fi
        if [ $? -eq 0 ]; then
            echo "$screen"
            return
        fi
    done
}

# Waits until the screen shows one of the given screens, for up to a
# minute, and names it.
wait_for() {
    for attempt in $(seq 1 300); do
        seen=$(showing "$@")
        if [ -n "$seen" ]; then
            echo "$seen"
            return
        fi
        kill -0 "$pid" 2>/dev/null || fail "the game ended while waiting for $*"
        sleep 0.2
    done
    cat "$work/check.out" >&2
    fail "the screen never showed $*"
}

cd "$data" || exit 1
if [ "$ending" = alt-f4 ]; then
    "$game" <&- >"$work/game.out" 2>&1 &
else
    "$game" >"$work/game.out" 2>&1 &
fi
pid=$!

window=$(timeout 60 xdotool search --sync --name '^Glomper$' | head -n 1)
[ -n "$window" ] || fail "no window"
if [ "$ending" = alt-f4 ]; then
    input=$(readlink "/proc/$pid/fd/0")
    [ "$input" = /dev/null ] || fail "started with standard input closed, the game reads it from $input"
    step "standard input, closed at the start, is /dev/null"
fi

# The logo and the title move on by themselves after 7 and 10 seconds; on
# a slow machine the screen may be past them before a key could be sent,
# and then the key is not needed. A wait that fails ends the script from
# within its $(...), so the script ends after it too.
seen=$(wait_for logo.bmp title.bmp menu.bmp) || exit 1
step "$seen shown"
# The window, shown, takes the focus and with it the keys.
xdotool windowfocus "$window" 2>/dev/null
[ "$seen" = logo.bmp ] && xdotool key space      # logo to title
seen=$(wait_for title.bmp menu.bmp) || exit 1
step "$seen shown"
[ "$seen" = title.bmp ] && xdotool key space     # title to menu
wait_for menu.bmp >/dev/null
step "menu.bmp shown"

# Waits up to ten seconds for the game to end after the key that ends it,
# sent at $quit_at, and wants exit code 0.
wait_for_the_end() {
    for tenth in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "still running ten seconds after $1"
    wait "$pid"
    status=$?
    [ "$status" -eq 0 ] || { cat "$work/game.out" >&2; fail "exit code $status"; }
    step "quit with exit code 0, $((($(date +%s%N) - quit_at) / 1000000)) ms after $1"
}

if [ "$ending" = alt-f4 ]; then
    xdotool key F4     # no key of the menu's
    xdotool key c      # the menu to the controls picture
    wait_for controls.bmp >/dev/null
    step "controls.bmp shown after F4 and C"
    quit_at=$(date +%s%N)
    xdotool key alt+F4
    wait_for_the_end Alt+F4
    exit 0
fi

xdotool key n          # a new game: 3.5 s of get-ready, then play

# The get-ready sequence's frames look like play but for their banners; a
# frame between two blinks of the last banner looks like play too, and
# the sequence has less than 1.5 s to go from there. The screenshot that
# counts comes after it, in play. P pauses the game as soon as play has
# begun (a key during get-ready waits for it), so that no chaser catches
# the standing player while a busy machine takes its screenshots: a catch
# would drop the keys that follow, and three would end the game.
wait_for play >/dev/null
xdotool key p
sleep 2
wait_for play >/dev/null
step "play shown: $(cat "$work/check.out")"

xdotool key Escape     # play to the menu
wait_for menu.bmp >/dev/null
step "menu.bmp shown"
quit_at=$(date +%s%N)
xdotool key q          # the menu's quit
wait_for_the_end Q

