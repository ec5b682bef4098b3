#!/bin/sh
# The replay tool started with its standard descriptors closed, as some
# launchers start programs: the files it opens do not take their numbers,
# so the frames and the screen it writes are byte for byte those of a run
# with all three open, and it ends as that run does. Its log, where there
# is one, is the same too.
#
# usage: replay_closed_descriptors_check.sh <glomper-replay> <data folder> <work folder>
set -u
tool=$1
data=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
failed=0

# Into play, frames asked for on both sides of a lost display and a
# screen between them; a frame that never comes makes the run end with 3.
printf '%s\n' 'flip 2 key space' 'flip 3 key space' 'flip 4 key n' 'flip 16 shot' \
    'flip 30 key left' 'flip 40 surfaces-lost' 'at 4900 screen' 'flip 60 shot' \
    'flip 61 key esc' 'flip 63 key q' >"$work/run.script"
"$tool" "$data" "$work/run.script" "$work/open" >"$work/open.txt" 2>"$work/open.err" || {
    echo "replay: the run with every descriptor open gave exit code $?" >&2
    exit 1
}
[ -s "$work/open/frame-000016.bmp" ] && [ -s "$work/open/frame-000060.bmp" ] &&
    [ -s "$work/open/screen-004900.bmp" ] || {
    echo "replay: the run with every descriptor open wrote $(ls "$work/open")" >&2
    exit 1
}

same_files() {
    for file in "$work"/open/*.bmp; do
        cmp -s "$file" "$work/$1/$(basename "$file")" || {
            echo "replay: with $2 closed, $(basename "$file") differs or is missing" >&2
            failed=1
        }
    done
}

"$tool" "$data" "$work/run.script" "$work/in_err" >"$work/in_err.txt" 0<&- 2>&-
status=$?
[ "$status" -eq 0 ] || { echo "replay: with 0 and 2 closed, exit code $status" >&2; failed=1; }
same_files in_err "0 and 2"
cmp -s "$work/open.txt" "$work/in_err.txt" || {
    echo "replay: with 0 and 2 closed, the log differs" >&2
    failed=1
}

for closed in 1 '0 1' '1 2' '0 1 2'; do
    name=$(echo "$closed" | tr ' ' '_')
    redirect=""
    for descriptor in $closed; do
        redirect="$redirect $descriptor>&-"
    done
    eval "\"\$tool\" \"\$data\" \"\$work/run.script\" \"\$work/c$name\" 2>\"\$work/c$name.err\" $redirect"
    status=$?
    [ "$status" -eq 0 ] || { echo "replay: with $closed closed, exit code $status" >&2; failed=1; }
    same_files "c$name" "$closed"
done

[ "$failed" -eq 0 ] && echo "replay: the same frames with the standard descriptors closed"
exit "$failed"
