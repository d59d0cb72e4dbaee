#!/bin/bash
# Size figures of the product code (every tracked .cpp/.h outside tests/
# and bench/), next to the ceiling of 200 lines a function:
#   bench/function-sizes.sh            the three counts
#   bench/function-sizes.sh --list N   and every function over N lines,
#                                      longest first ("lines file:line name")
# A function's length is from its first line to its closing brace, as
# universal ctags reports them (lambdas count in the function that holds
# them); a file's is its line count.
set -euo pipefail
cd "$(dirname "$0")/.."
LIST=
if [ "${1:-}" = "--list" ]; then
    LIST=${2:?"--list needs a line count"}
fi

mapfile -t FILES < <(git ls-files -- '*.cpp' '*.h' ':!:tests/' ':!:bench/')

# "length file:line name" of every function and method with a body.
sizes=$(ctags --languages=C++ --kinds-C++=f --fields=+ne --extras=-F --output-format=u-ctags -f - "${FILES[@]}" \
    | awk -F'\t' '{
        line = 0; end = 0; scope = ""
        for (i = 4; i <= NF; i++) {
            if ($i ~ /^line:/) line = substr($i, 6) + 0
            else if ($i ~ /^end:/) end = substr($i, 5) + 0
            else if ($i ~ /^(class|struct|namespace):/) { scope = $i; sub(/^[a-z]+:/, "", scope) }
        }
        if (line > 0 && end >= line) {
            gsub(/__anon[0-9a-f]+(::)?/, "", scope)
            sub(/::$/, "", scope)
            name = scope != "" ? scope "::" $1 : $1
            print end - line + 1, $2 ":" line, name
        }
    }' | sort -k1,1nr -k2,2)

over() { awk -v n="$1" '$1 > n' <<<"$sizes" | wc -l; }
bigfiles=$(wc -l "${FILES[@]}" | awk '$2 != "total" && $1 > 1500' | wc -l)

echo "functions over 100 lines: $(over 100)"
echo "functions over 200 lines: $(over 200)   (ceiling: 0)"
echo "files over 1,500 lines:   $bigfiles"
if [ -n "$LIST" ]; then
    echo
    awk -v n="$LIST" '$1 > n' <<<"$sizes"
fi
