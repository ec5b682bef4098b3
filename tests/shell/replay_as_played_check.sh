#!/bin/sh
# The replay tool plays keys and times as the game gets them. On the logo,
# which any key moves on at 267 ms (and its own timeout only after 7 s),
# F10 and Alt, however the script names them, are the system's keys and
# leave it as it is, while the keys beside them move it on. A time up to
# the bound plays as written; one past it is refused with its line and the
# bound, exit code 2.
#
# usage: replay_as_played_check.sh <glomper-replay> <data folder> <work folder>
set -u
tool=$1
data=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
failed=0

# The line of the last frame of a run of the script lines given.
last_flip() {
    printf '%s\n' "$@" >"$work/run.script"
    "$tool" "$data" "$work/run.script" "$work/out" >"$work/run.txt" 2>"$work/run.err" || {
        echo "replay: '$*' gave exit code $?" >&2
        return 1
    }
    grep '^flip ' "$work/run.txt" | tail -n 1
}

expect_last() {
    want=$1
    shift
    got=$(last_flip "$@") || { failed=1; return; }
    [ "$got" = "$want" ] || {
        echo "replay: '$*' ended on '$got', not '$want'" >&2
        failed=1
    }
}

for key in f10 F10 0x79 121 0x12 alt alt+space; do
    expect_last 'flip 1 time 0' "flip 2 key $key" 'limit 3000 0'
done
for key in space 0x78 0x7A f11 0x11; do
    expect_last 'flip 2 time 267' "flip 2 key $key" 'limit 3000 0'
done

# The latest time a script may name: a key then has not come by the limit,
# and a run limit there has not passed when Q ends the game on the menu.
expect_last 'flip 1 time 0' 'at 2147483647 key space' 'limit 3000 0'
expect_last 'flip 3 time 534' 'limit 2147483647 0' 'flip 2 key space' 'flip 3 key space' \
    'flip 4 key q'
! grep -q 'close button ended' "$work/run.err" || {
    echo "replay: the run limit at the bound ended the run" >&2
    failed=1
}

for line in 'at 2147483648 key space' 'limit 2147483648 0' 'at 0x80000000 screen'; do
    printf 'flip 2 key space\n%s\n' "$line" >"$work/late.script"
    "$tool" "$data" "$work/late.script" "$work/late" >"$work/late.txt" 2>"$work/late.err"
    status=$?
    [ "$status" -eq 2 ] && grep -q 'line 2: .*at most 2147483647 ms' "$work/late.err" || {
        echo "replay: '$line' gave exit code $status and: $(cat "$work/late.err")" >&2
        failed=1
    }
    [ ! -s "$work/late.txt" ] || { echo "replay: '$line' was played" >&2; failed=1; }
done

[ "$failed" -eq 0 ] && echo "replay: system keys and the latest times play as the game gets them"
exit "$failed"
