#!/usr/bin/env bash
# Runs each presenter program that scripts/bench --cpu measures for a few
# frames on the X server of $DISPLAY, with the present counter preloaded,
# and checks what the measuring relies on: the program ends cleanly when
# told to by SIGTERM, as the script stops it; the counter has counted each
# frame that the program says it showed once, with its time and the CPU
# used by then; and floor/present has filled the picture's rectangle given
# with --picture and nothing beside it.
#
#   presenters_check.sh <present counter library> [--picture <x> <y> <w> <h>] <program>...
#
# --picture applies to the program after it.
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

picture=()
while [ $# -gt 0 ]; do
    if [ "$1" = "--picture" ]; then
        picture=("$2" "$3" "$4" "$5")
        shift 5
        continue
    fi
    program=$1
    name=$(basename "$program")
    shift
    checked=("${picture[@]}")
    picture=()
    count="$work/$name.count"
    GLOMPER_PRESENT_COUNT_FILE="$count" LD_PRELOAD="$counter" "$program" >"$work/$name.out" &
    pid=$!
    # A few frames shown, however busy the machine; a program that ends
    # before them, or shows none that the counter sees for a minute, has
    # failed.
    waited=0
    while [ ! -s "$count" ] || [ "$(record_word "$count" 0)" -lt 10 ]; do
        kill -0 "$pid" 2>/dev/null && [ $waited -lt 1200 ] || break
        sleep 0.05
        waited=$((waited + 1))
    done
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
    shown=$(awk '$2 == "frames" { print $3 }' "$work/$name.out")
    counted=$(record_word "$count" 0)
    [ -n "$shown" ] && [ "$shown" -ge 10 ] || fail "$name showed ${shown:-no} frames"
    [ "$shown" = "$counted" ] || fail "$name showed $shown frames, the counter counted ${counted:-none}"
    first=$(record_word "$count" 4)
    last=$(record_word "$count" 1)
    [ -n "$first" ] && [ "$first" -gt 0 ] && [ "$last" -gt "$first" ] ||
        fail "$name: the counter's first and last frame times are ${first:-none} and ${last:-none}"
    [ "$(record_word "$count" 2)" -gt 0 ] || fail "$name: the counter noted no CPU time"
done
[ "$failures" -eq 0 ]
