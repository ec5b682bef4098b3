#!/usr/bin/env bash
# scripts/bench's headless table from a real benchmark's output: the
# start-up benchmark run briefly with repetitions, its median, min and max
# lines kept as scripts/bench keeps them, and the table made of them. The
# start-up line must give the peak resident memory once, in MB, with no
# prefix of the benchmark library's console (a k) left on it.
#
#   bench_table_check.sh <table.awk> <startup benchmark program>
set -euo pipefail
export LC_ALL=C

table=$1 program=$2
output=$("$program" --benchmark_repetitions=2 --benchmark_report_aggregates_only=true \
             --benchmark_min_time=0.01 --benchmark_color=false \
             --benchmark_counters_tabular=false 2>/dev/null |
         grep -E '_(median|min|max) ' | awk -f "$table")
echo "$output"

line=$(grep '^startup/first_frame ' <<<"$output") || {
    echo "FAIL: the table has no line for startup/first_frame" >&2; exit 1; }
if ! grep -Eq ' ms   peak resident memory [0-9]+\.[0-9] MB$' <<<"$line"; then
    echo "FAIL: the start-up line does not give its peak memory in MB once: $line" >&2
    exit 1
fi
megabytes=$(grep -Eo '[0-9]+\.[0-9] MB$' <<<"$line" | cut -d' ' -f1)
# A process that has started the game holds at least a megabyte and, on the
# headless backend, far less than a gigabyte: a figure outside that is one
# read with its prefix lost or applied twice.
if ! awk -v mb="$megabytes" 'BEGIN { exit !(mb >= 1 && mb < 1024) }'; then
    echo "FAIL: a peak of $megabytes MB is no size the game's start-up has" >&2
    exit 1
fi
if grep -Eq '[0-9]k\b|_kb=' <<<"$output"; then
    echo "FAIL: the table still shows a counter as the benchmark library prints it" >&2
    exit 1
fi
echo "the table gives the start-up's peak memory once, in MB"
