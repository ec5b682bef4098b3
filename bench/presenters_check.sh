#!/usr/bin/env bash
# Runs each program that scripts/bench --cpu measures for a few frames on
# the X server of $DISPLAY, with the present counter preloaded, and checks
# what the measuring relies on: the program ends cleanly when told to by
# SIGTERM, as the script stops it; the counter has counted each frame the
# program says it showed once, with its time and the CPU used by then; the
# counter's first picture that is not black is the presenter's first
# frame, and for the game a later one than its first, black window; and
# floor/present has filled the picture's rectangle given with --picture
# and nothing beside it.
#
#   presenters_check.sh <present counter library> [--picture <x> <y> <w> <h>]
#                       [--game <data folder>] <program>...
#
# Each option applies to the program after it. --game: the program is the
# game, run in the data folder; it prints no count of its own frames.
set -euo pipefail

counter=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Word <n> of the counter's record (see present_counter.cpp).
record_word() { od -An -t u8 -j $(($2 * 8)) -N 8 "$1" 2>/dev/null | tr -d ' ' || true; }

# The colour of the screen's pixel (x, y), as a hex number.
pixel() { convert "$work/screen.xwd" -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}'; }

# The picture's edges are lit with the floor's grey; the pixels just
# outside them are not.
check_picture() {
    local name=$1 x=$2 y=$3 w=$4 h=$5
    xwd -root -silent >"$work/screen.xwd"
    local inside=("$x $y" "$((x + w - 1)) $((y + h - 1))")
    local outside=()
    [ "$x" -gt 0 ] && outside+=("$((x - 1)) $y" "$((x + w)) $((y + h - 1))")
    [ "$y" -gt 0 ] && outside+=("$x $((y - 1))" "$((x + w - 1)) $((y + h))")
    local grey
    grey=$(pixel $x $y)
    local at colour
    for at in "${inside[@]}"; do
        colour=$(pixel $at)
        local level=$((16#${colour:1:2}))
        if [ "$colour" != "$grey" ] || [ "${colour:1:2}${colour:1:2}${colour:1:2}" != "${colour:1}" ] ||
           [ "$level" -lt 64 ] || [ "$level" -gt 191 ]; then
            fail "$name: pixel ($at) inside the picture is $colour, not the frame's grey $grey"
        fi
    done
    for at in "${outside[@]}"; do
        colour=$(pixel $at)
        [ "$colour" = "$grey" ] && fail "$name: pixel ($at) beside the picture is the picture's $colour"
    done
    return 0
}

# Waits, however busy the machine, until the counter's word <n> is at
# least <least>; a program that ends before, or gets there in no minute,
# has failed.
wait_for_word() {
    local count=$1 word=$2 least=$3 pid=$4 waited=0
    while [ ! -s "$count" ] || [ "$(record_word "$count" "$word")" -lt "$least" ]; do
        kill -0 "$pid" 2>/dev/null && [ $waited -lt 1200 ] || return 0
        sleep 0.05
        waited=$((waited + 1))
    done
}

picture=()
game=""
while [ $# -gt 0 ]; do
    case $1 in
        --picture) picture=("$2" "$3" "$4" "$5"); shift 5; continue ;;
        --game) game=$2; shift 2; continue ;;
    esac
    program=$1
    name=$(basename "$program")
    shift
    checked=("${picture[@]}")
    in_game=$game
    picture=()
    game=""
    count="$work/$name.count"
    (cd "${in_game:-.}" &&
        GLOMPER_PRESENT_COUNT_FILE="$count" LD_PRELOAD="$counter" exec "$program") >"$work/$name.out" &
    pid=$!
    if [ -n "$in_game" ]; then
        wait_for_word "$count" 4 1 "$pid"
    else
        wait_for_word "$count" 0 10 "$pid"
    fi
    if [ "${#checked[@]}" -gt 0 ] && kill -0 "$pid" 2>/dev/null; then
        check_picture "$name" "${checked[@]}"
    fi
    # SIGTERM is how scripts/bench ends it: it must end by itself, soon.
    kill -TERM "$pid" 2>/dev/null || true
    waited=0
    while kill -0 "$pid" 2>/dev/null && [ $waited -lt 200 ]; do
        sleep 0.05
        waited=$((waited + 1))
    done
    if kill -0 "$pid" 2>/dev/null; then
        fail "$name did not end when told to"
        kill -KILL "$pid"
    fi
    code=0
    wait "$pid" || code=$?
    [ "$code" -eq 0 ] || fail "$name ended with code $code"
    counted=$(record_word "$count" 0)
    first=$(record_word "$count" 5)
    last=$(record_word "$count" 1)
    lit=$(record_word "$count" 4)
    [ "${first:-0}" -gt 0 ] && [ "${last:-0}" -gt "$first" ] ||
        fail "$name: the counter's first and last frame times are ${first:-none} and ${last:-none}"
    cpu=$(record_word "$count" 2)
    [ "${cpu:-0}" -gt 0 ] || fail "$name: the counter noted no CPU time"
    if [ -n "$in_game" ]; then
        [ "${lit:-0}" -gt "${first:-0}" ] ||
            fail "$name: its first, black window came at $first, its first picture at ${lit:-none}"
    else
        shown=$(awk '$2 == "frames" { print $3 }' "$work/$name.out")
        [ -n "$shown" ] && [ "$shown" -ge 10 ] || fail "$name showed ${shown:-no} frames"
        [ "$shown" = "$counted" ] || fail "$name showed $shown frames, the counter counted ${counted:-none}"
        # Every frame of these programs has a colour somewhere, their first too.
        [ "$lit" = "$first" ] || fail "$name: its first frame came at $first, the first picture seen at ${lit:-none}"
    fi
done
[ "$failures" -eq 0 ]
