#!/bin/bash
# Build-time figures of one build folder, next to the goals:
#   bench/buildtime.sh [build-folder] [number of slow TUs to list]
# Meaningful only after a clean build without the compiler cache, which
# `./dev.sh buildtime` makes. It leaves two logs in the folder:
#   cputime-total.txt  user, sys and wall seconds of configure and build,
#                      every child process counted (the figure of the goal)
#   cputime.log        "user sys output" of each compile and link command
# CPU time (user+sys) is the figure to compare: wall times grow with the
# load of a shared machine. Without these logs (an ordinary build folder)
# the script falls back to the wall time of each command in .ninja_log.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-${KALMORA_BUILD_DIR:-build}}
TOP=${2:-12}

# Goals: half the CPU time of the clean build measured before the generic
# layer was instantiated once per entity (1,654 CPU-s), no TU over 20 s,
# the data library under 60 MB.
GOAL_TOTAL=827
GOAL_TU=20
GOAL_LIB_MB=60

# The goal was measured when the tree was the engine core alone: these
# folders, their tests and the benchmarks of then. The tree has grown by
# whole subsystems since, so that scope is what compares like with like;
# the whole tree's figure is printed beside it.
CORE_SCOPE='^(tests/)?(platform|common|data|db|harness)/|^bench/(CMakeFiles/)?(lib)?(dbfunctions_bench|orm_bench|schema_bench|kalmora_bench_pharmacy)'

if [ -f "$BUILD/cputime-total.txt" ]; then
    read -r USER_S SYS_S WALL_S < <(tail -1 "$BUILD/cputime-total.txt")
    awk -v u="$USER_S" -v s="$SYS_S" -v w="$WALL_S" 'BEGIN {
        printf "whole tree         %8.0f s   (user %.0f s, sys %.0f s; wall %.0f s)\n", u + s, u, s, w }'
    if [ -f "$BUILD/cputime.log" ]; then
        awk -v scope="$CORE_SCOPE" -v goal="$GOAL_TOTAL" '
            $1 ~ /^[0-9.]+$/ && $2 ~ /^[0-9.]+$/ && NF == 3 { cpu[$3] = $1 + $2 }
            END { for (o in cpu) if (o ~ scope) t += cpu[o]
                  printf "engine-core scope  %8.0f s   goal <= %d s   %s   (platform, common, data, db, their tests and benchmarks)\n",
                         t, goal, t <= goal ? "met" : "NOT MET" }' "$BUILD/cputime.log"
    fi
else
    echo "total CPU time: not measured (run ./dev.sh buildtime)"
fi

KIND="wall time"
[ -f "$BUILD/cputime.log" ] && KIND="CPU time"
if [ -f "$BUILD/cputime.log" ]; then
    # The last entry of an output wins (a command run again after a failure).
    awk '$1 ~ /^[0-9.]+$/ && $2 ~ /^[0-9.]+$/ && NF == 3 { cpu[$3] = $1 + $2 }
         END { for (o in cpu) printf "%d %s\n", cpu[o] * 1000, o }' "$BUILD/cputime.log"
else
    [ -f "$BUILD/.ninja_log" ] || { echo "no $BUILD/.ninja_log: build first" >&2; exit 1; }
    # A log line: start end mtime output hash (milliseconds). Ninja appends,
    # so the last line of an output wins; a command with several outputs
    # appears once per output and is counted once.
    awk '/^#/ { next }
         { last[$4] = $1 " " $2 " " $5 }
         END { for (o in last) { split(last[o], f, " "); key = last[o]
                   if (!(key in seen)) { seen[key] = 1; printf "%d %s\n", f[2] - f[1], o } } }' "$BUILD/.ninja_log"
fi | sort -rn | awk -v top="$TOP" -v goalTu="$GOAL_TU" -v kind="$KIND" '
    { ms = $1; out = $2; commands++; total += ms
      if (out ~ /\.o$/) { tus++; compile += ms; if (ms > goalTu * 1000) over++
          if (tus <= top) { name = out; sub(/\.o$/, "", name); gsub(/CMakeFiles\/[^\/]*\.dir\//, "", name); slow[tus] = sprintf("  %6.1f s  %s", ms / 1000, name) }
          if (tus == 1) first = ms }
      else if (out !~ /\.gch$/) link += ms
      else pch += ms }
    END {
        printf "commands %d, translation units %d (%s of each command)\n", commands, tus, kind
        printf "  compiling %.0f s, precompiled headers %.0f s, linking and the rest %.0f s\n", compile / 1000, pch / 1000, link / 1000
        printf "slowest TU         %8.1f s   goal <= %d s    %s (%d over)\n", first / 1000, goalTu,
               over == 0 ? "met" : "NOT MET", over
        printf "slowest translation units:\n"
        for (i = 1; i <= tus && i <= top; i++) print slow[i]
    }'


LIB=$(find "$BUILD/data" -maxdepth 1 -name 'libkalmora_data.*' -print -quit 2>/dev/null || true)
if [ -n "$LIB" ]; then
    BYTES=$(stat -c %s "$LIB")
    awk -v b="$BYTES" -v goal="$GOAL_LIB_MB" -v name="$(basename "$LIB")" 'BEGIN {
        printf "%-18s %8.1f MB  goal < %d MB   %s\n", name, b / 1048576, goal, b / 1048576 < goal ? "met" : "NOT MET" }'
else
    echo "libkalmora_data not found under $BUILD/data" >&2
fi
