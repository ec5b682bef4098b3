# The headless benchmarks' table, from the median, min and max lines that
# Google Benchmark prints for each benchmark (its console format, counters
# not tabular): the median of each, with its peak resident memory where the
# benchmark counts one, and the ratios the game's figures are held to.
#
#   awk -f scripts/bench_table.awk results.txt

function nanoseconds(time, unit) {
    return unit == "ms" ? time * 1e6 : unit == "us" ? time * 1e3 : time
}

# A counter as the console prints it, with an SI prefix for its size
# (7.172k is 7172).
function counter(text,    prefix) {
    prefix = substr(text, length(text))
    if (prefix == "m") return substr(text, 1, length(text) - 1) / 1e3
    if (prefix == "u") return substr(text, 1, length(text) - 1) / 1e6
    if (prefix == "k") return substr(text, 1, length(text) - 1) * 1e3
    if (prefix == "M") return substr(text, 1, length(text) - 1) * 1e6
    if (prefix == "G") return substr(text, 1, length(text) - 1) * 1e9
    return text + 0
}

{
    name = $1
    statistic = name
    sub(/.*_/, "", statistic)
    sub(/_[a-z]+$/, "", name)
    sub(/\/manual_time$/, "", name)
    for (i = 2; i <= NF; ++i) {
        if ($i ~ /^ratio=/) ratio[name, statistic] = counter(substr($i, 7))
        if ($i ~ /^peak_resident_kb=/ && statistic == "median")
            peakKb[name] = counter(substr($i, 18))
    }
    if (statistic != "median") next
    ns[name] = nanoseconds($2, $3)
    order[++count] = name
}

END {
    printf "%-30s %14s\n", "benchmark", "median"
    for (i = 1; i <= count; ++i) {
        n = order[i]
        if (ns[n] >= 1e6) printf "%-30s %11.2f ms", n, ns[n] / 1e6
        else printf "%-30s %11.1f us", n, ns[n] / 1e3
        if (n in peakKb) printf "   peak resident memory %.1f MB", peakKb[n] / 1024
        printf "\n"
    }
    n = "present/convert_to_sdl_blit"
    if ((n, "median") in ratio || ("play/frame" in ns && "floor/play_frame" in ns)) print ""
    if ((n, "median") in ratio) {
        printf "present/convert / peer/sdl_blit_8_to_32 = %.2f [%.2f-%.2f] (target <= 0.75;",
            ratio[n, "median"], ratio[n, "min"], ratio[n, "max"]
        printf " in alternation, median [min-max] of the repetitions)\n"
    }
    if ("play/frame" in ns && "floor/play_frame" in ns)
        printf "play/frame / floor/play_frame          = %.2f (target <= 0.5)\n",
            ns["play/frame"] / ns["floor/play_frame"]
}
