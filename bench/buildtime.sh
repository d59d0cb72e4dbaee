#!/bin/bash
# Build-time figures of one build folder, next to the goals:
#   bench/buildtime.sh [build-folder] [number of slow TUs to list]
# Reads the folder's .ninja_log. Meaningful only after a clean build without
# the compiler cache (CCACHE_DISABLE=1), which `./dev.sh buildtime` does.
# Durations are wall times per command, so a loaded machine inflates them.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-${KALMORA_BUILD_DIR:-build}}
TOP=${2:-12}
LOG=$BUILD/.ninja_log
[ -f "$LOG" ] || { echo "no $LOG: build first" >&2; exit 1; }

# Goals: half the CPU time of the measured clean build before the generic
# layer was instantiated once per entity (1810 s), no TU over 20 s, the data
# library under 60 MB.
GOAL_TOTAL=905
GOAL_TU=20
GOAL_LIB_MB=60

# A log line: start end mtime output hash (milliseconds). Ninja appends, so
# the last line of an output wins; one command with several outputs appears
# once per output and is counted once.
awk -v top="$TOP" -v goalTotal="$GOAL_TOTAL" -v goalTu="$GOAL_TU" '
    /^#/ { next }
    { last[$4] = $1 " " $2 " " $5 }
    END {
        for (out in last) {
            split(last[out], f, " ")
            key = last[out]
            if (!(key in seen)) { seen[key] = 1; total += f[2] - f[1]; commands++ }
            if (out ~ /\.o$/) { tus++; ms[out] = f[2] - f[1] }
        }
        n = 0
        for (out in ms) order[++n] = out
        # Insertion sort, slowest first: a few hundred entries.
        for (i = 2; i <= n; i++) {
            v = order[i]; j = i - 1
            while (j > 0 && ms[order[j]] < ms[v]) { order[j + 1] = order[j]; j-- }
            order[j + 1] = v
        }
        over = 0
        for (i = 1; i <= n; i++) if (ms[order[i]] > goalTu * 1000) over++
        printf "commands %d, translation units %d\n", commands, tus
        printf "total CPU time     %8.0f s   goal <= %d s   %s\n", total / 1000, goalTotal,
               total / 1000 <= goalTotal ? "met" : "NOT MET"
        printf "slowest TU         %8.1f s   goal <= %d s    %s (%d over)\n", n ? ms[order[1]] / 1000 : 0, goalTu,
               over == 0 ? "met" : "NOT MET", over
        printf "slowest translation units:\n"
        for (i = 1; i <= n && i <= top; i++) {
            name = order[i]
            sub(/\.o$/, "", name); sub(/\.cpp$/, ".cpp", name)
            gsub(/CMakeFiles\/[^\/]*\.dir\//, "", name)
            printf "  %6.1f s  %s\n", ms[order[i]] / 1000, name
        }
    }' "$LOG"

LIB=$(find "$BUILD/data" -maxdepth 1 -name 'libkalmora_data.*' -print -quit 2>/dev/null || true)
if [ -n "$LIB" ]; then
    BYTES=$(stat -c %s "$LIB")
    awk -v b="$BYTES" -v goal="$GOAL_LIB_MB" -v name="$(basename "$LIB")" 'BEGIN {
        printf "%-18s %8.1f MB  goal < %d MB   %s\n", name, b / 1048576, goal, b / 1048576 < goal ? "met" : "NOT MET" }'
else
    echo "libkalmora_data not found under $BUILD/data" >&2
fi
