#!/bin/sh
# The replay tool: Alt+F4 in a script ends the game as the game ends it, a
# run with no limit at all still ends and says why, and each line of the
# log is written as it happens.
#
# usage: replay_end_check.sh <glomper-replay> <data folder> <work folder>
set -u
tool=$1
data=$2
work=$3
rm -rf "$work"
mkdir -p "$work"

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
# one that never opens the pipe is stopped by the reader's deadline.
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
# A tool still waiting for a reader that is gone would wait for ever.
[ "$seen" -eq 0 ] || kill "$tool_pid" 2>/dev/null
wait "$tool_pid"
status=$?
[ "$seen" -eq 0 ] || {
    echo "replay: the first line was not written before the run went on ($seen)" >&2
    exit 1
}
[ "$status" -eq 0 ] || { echo "replay: the run into a pipe gave exit code $status" >&2; exit 1; }
echo "replay: Alt+F4, a run without limits and a live log all as they should be"
