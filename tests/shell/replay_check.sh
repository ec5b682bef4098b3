#!/bin/sh
# The replay tool: the same script on the same data gives the same flips
# and the same frames on every run, and a bad script line is refused by
# its number with exit code 2.
#
# usage: replay_check.sh <glomper-replay> <data folder> <script> <work folder>
set -u
tool=$1
data=$2
script=$3
work=$4
rm -rf "$work"
mkdir -p "$work"

for run in first second; do
    "$tool" "$data" "$script" "$work/$run" >"$work/$run.txt" || {
        echo "replay: the $run run ended with exit code $?" >&2
        exit 1
    }
done
[ -s "$work/first.txt" ] || { echo "replay: no flips" >&2; exit 1; }
cmp "$work/first.txt" "$work/second.txt" || { echo "replay: the flips differ" >&2; exit 1; }
shots=0
for frame in "$work"/first/*.bmp; do
    [ -e "$frame" ] || continue
    shots=$((shots + 1))
    cmp "$frame" "$work/second/$(basename "$frame")" || {
        echo "replay: $(basename "$frame") differs between the runs" >&2
        exit 1
    }
done
[ "$shots" -ge 2 ] || { echo "replay: only $shots frames written" >&2; exit 1; }

# A limit on frames alone: the time limit 0 means none, so the run goes on
# into play and the close button ends it right after frame 30.
printf 'flip 2 key space\nflip 3 key space\nflip 4 key n\nlimit 0 30\n' >"$work/frames.script"
"$tool" "$data" "$work/frames.script" "$work/frames" >"$work/frames.txt" || {
    echo "replay: the run limited to 30 frames ended with exit code $?" >&2
    exit 1
}
last=$(grep '^flip ' "$work/frames.txt" | tail -n 1 | cut -d' ' -f2)
[ "$last" -ge 30 ] && [ "$last" -le 31 ] || {
    echo "replay: the run limited to 30 frames ended after frame $last" >&2
    exit 1
}

# The display lost on the controls screen: the recovery draws the level
# into the screen, shown between flips, and the screen written at 4000 ms
# is what shows then; no flip comes until the key leads to the menu.
printf 'flip 2 key space\nflip 3 key space\nflip 4 key c\nat 3000 surfaces-lost\nat 4000 screen\nat 6000 key space\nlimit 0 5\n' \
    >"$work/shown.script"
"$tool" "$data" "$work/shown.script" "$work/shown" >"$work/shown.txt" || {
    echo "replay: the run with a lost display ended with exit code $?" >&2
    exit 1
}
[ -s "$work/shown/screen-004000.bmp" ] || { echo "replay: the screen at 4000 ms was not written" >&2; exit 1; }
between=$(awk '/^flip 4 /{on=1; next} /^flip 5 /{on=0} on && /^show time [0-9]+$/' "$work/shown.txt" | wc -l)
[ "$between" -ge 2 ] || { echo "replay: $between showings between the controls and the menu" >&2; exit 1; }

# Alt+F4 on the menu ends the game at once, the about key right behind it
# never acts, and the tool has no reason of its own to give for the end.
printf 'flip 2 key space\nflip 3 key space\nflip 4 key alt+f4\nflip 4 key a\nlimit 0 0\n' \
    >"$work/altf4.script"
"$tool" "$data" "$work/altf4.script" "$work/altf4" >"$work/altf4.txt" 2>"$work/altf4.err" || {
    echo "replay: the run ended by Alt+F4 gave exit code $?" >&2
    exit 1
}
last=$(grep '^flip ' "$work/altf4.txt" | tail -n 1 | cut -d' ' -f2)
[ "$last" = 3 ] || { echo "replay: Alt+F4 on the menu left frame $last the last" >&2; exit 1; }
! grep -q 'close button ended' "$work/altf4.err" || {
    echo "replay: the tool, not Alt+F4, ended the run" >&2
    exit 1
}

# No limit at all, and the game left on the menu: the run ends a minute
# after the menu came up, and says why on standard error.
printf 'flip 2 key space\nflip 3 key space\nlimit 0 0\n' >"$work/quiet.script"
"$tool" "$data" "$work/quiet.script" "$work/quiet" >"$work/quiet.txt" 2>"$work/quiet.err" || {
    echo "replay: the quiet run gave exit code $?" >&2
    exit 1
}
last=$(grep '^flip ' "$work/quiet.txt" | tail -n 1 | cut -d' ' -f2)
[ "$last" = 3 ] || { echo "replay: the quiet run ended after frame $last" >&2; exit 1; }
grep -q 'close button ended the run: for 60 s nothing was shown' "$work/quiet.err" || {
    echo "replay: the quiet run does not say why it ended" >&2
    exit 1
}

# Each line is written as it happens: the first frame's line is in the log
# while the tool waits to write that frame into a pipe, which it opens only
# once the line is out. A tool that keeps its lines to the end fails here;
# one that never opens the pipe is stopped by the deadline.
mkdir -p "$work/live"
mkfifo "$work/live/frame-000001.bmp"
printf 'flip 1 shot\nflip 2 key space\nflip 3 key space\nflip 4 key q\n' >"$work/live.script"
"$tool" "$data" "$work/live.script" "$work/live" >"$work/live.txt" &
tool_pid=$!
timeout 30 sh -c '
    exec 3<"$1"
    grep -q "^flip 1 time 0$" "$2"
    seen=$?
    cat <&3 >/dev/null
    exit $seen
' sh "$work/live/frame-000001.bmp" "$work/live.txt"
seen=$?
wait "$tool_pid"
status=$?
[ "$seen" -eq 0 ] || { echo "replay: the first line was not written before the run went on ($seen)" >&2; exit 1; }
[ "$status" -eq 0 ] || { echo "replay: the run into a pipe gave exit code $status" >&2; exit 1; }

printf 'flip 2 key space\nflip two key space\n' >"$work/bad.script"
"$tool" "$data" "$work/bad.script" "$work/bad" 2>"$work/bad.txt"
status=$?
[ "$status" -eq 2 ] || { echo "replay: a bad line gave exit code $status" >&2; exit 1; }
grep -q 'line 2:' "$work/bad.txt" || { echo "replay: the bad line is not named" >&2; exit 1; }
echo "replay: $(grep -c "^flip " "$work/first.txt") flips and $shots frames, the same twice"
