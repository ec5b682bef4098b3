#!/bin/sh
# The replay tool: the same script on the same data gives the same flips
# and the same frames on every run, and a bad script line is refused by
# its number with exit code 2, as an output folder that cannot be made is.
# Paths and script words are shown byte for byte in the tool's one line.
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

printf 'flip 2 key space\nflip two key space\n' >"$work/bad.script"
"$tool" "$data" "$work/bad.script" "$work/bad" 2>"$work/bad.txt"
status=$?
[ "$status" -eq 2 ] || { echo "replay: a bad line gave exit code $status" >&2; exit 1; }
grep -q 'line 2:' "$work/bad.txt" || { echo "replay: the bad line is not named" >&2; exit 1; }
# An output folder that cannot be made, a file standing where it or a
# folder above it would go, is refused before the run, as a bad line is.
: >"$work/in-the-way"
for out in "$work/in-the-way" "$work/in-the-way/frames"; do
    "$tool" "$data" "$script" "$out" >"$work/blocked.txt" 2>"$work/blocked.err"
    status=$?
    [ "$status" -eq 2 ] || { echo "replay: the output folder $out gave exit code $status" >&2; exit 1; }
    grep -q "cannot make \"$out\"" "$work/blocked.err" || {
        echo "replay: the output folder $out is not named" >&2
        exit 1
    }
    [ ! -s "$work/blocked.txt" ] || { echo "replay: the run began without $out" >&2; exit 1; }
done

# A line break, a carriage return or a byte above 0x7E in the name of a
# data folder, a script or an output folder, or a NUL in a script's word,
# neither breaks the tool's one line nor cuts it short: each is shown by
# the rule of every refused value.
# usage: one_line <name> <exit code> <the line, or its beginning> <command...>
one_line() {
    name=$1
    want=$2
    line=$3
    shift 3
    "$@" >"$work/$name.txt" 2>"$work/$name.err"
    status=$?
    [ "$status" -eq "$want" ] && [ "$(wc -l <"$work/$name.err")" -eq 1 ] &&
        [ "$(head -c "${#line}" "$work/$name.err")" = "$line" ] || {
        echo "replay ($name): exit code $status, and not one line beginning '$line':" >&2
        cat "$work/$name.err" >&2
        exit 1
    }
}
# In a build with the leak check, its count of what it was told the game
# keeps is no line of the tool's.
LSAN_OPTIONS="${LSAN_OPTIONS:-}:print_suppressions=0"
export LSAN_OPTIONS
for kind in line-break return high-byte; do
    case $kind in
    line-break) odd=$(printf 'no\nsuch'); shown='no\x0Asuch' ;;
    return) odd=$(printf 'no\rsuch'); shown='no\x0Dsuch' ;;
    high-byte) odd=$(printf 'no\303\251such'); shown='no\xC3\xA9such' ;;
    esac
    one_line "data-$kind" 2 "glomper-replay: cannot enter \"$work/$shown\": " \
        "$tool" "$work/$odd" "$script" "$work/out-$kind"
    one_line "script-$kind" 2 "glomper-replay: cannot read the script \"$work/$shown.script\"" \
        "$tool" "$data" "$work/$odd.script" "$work/out-$kind"
    : >"$work/$odd-file"
    one_line "output-$kind" 2 "glomper-replay: cannot make \"$work/$shown-file/frames\": " \
        "$tool" "$data" "$script" "$work/$odd-file/frames"
    # A folder where the frame would go: it cannot be written, exit code 3.
    mkdir -p "$work/$odd-frames/frame-000003.bmp"
    printf 'flip 2 key space\nflip 3 key space\nflip 3 shot\nflip 4 key q\n' >"$work/shot.script"
    one_line "frame-$kind" 3 \
        "glomper-replay: cannot write \"$work/$shown-frames/frame-000003.bmp\"" \
        "$tool" "$data" "$work/shot.script" "$work/$odd-frames"
done
printf 'at 100 clo\000se\n' >"$work/nul.script"
one_line nul 2 "glomper-replay: \"$work/nul.script\": line 1: unknown event \"clo\\x00se\" (key, focus-lost, focus-gained, close, surfaces-lost, shot, screen)" \
    "$tool" "$data" "$work/nul.script"

echo "replay: $(grep -c "^flip " "$work/first.txt") flips and $shots frames, the same twice"
