#!/bin/bash
# Compiler and linker launcher of `./dev.sh buildtime`: runs one command and
# appends its CPU time to the log given first, as "user sys output":
#   bench/timed-command.sh <log> <command...>
log=$1
shift
out=unknown
prev=
for arg in "$@"; do
    [ "$prev" = "-o" ] && out=$arg
    prev=$arg
done
exec /usr/bin/time -a -o "$log" -f "%U %S $out" "$@"
