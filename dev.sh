#!/bin/bash
# Kalmora developer commands (Debian 12).
#   ./dev.sh setup   install the packages of .ci/packages.txt (through sudo when not root)
#   ./dev.sh build   configure and build into build/
#   ./dev.sh test    build, then run every test with ctest
#   ./dev.sh run     set up, build and start the program
#   ./dev.sh sanitize   the readers of outside files and their damaged-file tests,
#                    and the data layer's thread test, under the address and
#                    undefined-behaviour sanitizers, in build-asan/ (only the
#                    targets those tests need)
#   ./dev.sh sample  the same on the sample database (made on the first call)
#   ./dev.sh buildtime  clean build without the compiler cache into build-clean/,
#                    then its CPU time, slowest files and library size (bench/buildtime.sh)
set -euo pipefail
cd "$(dirname "$0")"
BUILD=${KALMORA_BUILD_DIR:-build}

setup() {
    local pkgs
    pkgs=$(grep -v '^\s*#' .ci/packages.txt | xargs)
    # Everything installed already: nothing to do, and no root needed.
    local status
    if status=$(dpkg-query -W -f='${Status}\n' $pkgs 2>/dev/null) \
        && ! grep -qv '^install ok installed$' <<<"$status"; then
        return 0
    fi
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $pkgs
}

build() {
    # Configure every time: folders that gained a CMakeLists.txt join the build.
    cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${KALMORA_CMAKE_ARGS:-} >/dev/null
    # The load limit keeps several builds on one machine from swapping it to a halt.
    local jobs=${KALMORA_JOBS:-$(nproc)}
    cmake --build "$BUILD" -j "$jobs" -- -l "$(( $(nproc) + 2 ))"
}

# The readers of outside input and their damaged-input tests, by ctest name:
# what ./dev.sh sanitize builds and runs under the sanitizers.
SANITIZED_TESTS=(
    main.bozukgirdiler main.news main.smstools stock.fiyatdosyasi common.exchangerates
    report.bozuktasarimlar platform/orm.modelthreads
    retail.okcbozukcevaplar tracking.takipbozukcevaplar
    common.xmlagaci common.soapistemci wholesaler.efaturaparser
)

sanitize() {
    local dir=${KALMORA_SANITIZE_DIR:-build-asan}
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALMORA_SANITIZE=address,undefined >/dev/null
    local jobs=${KALMORA_JOBS:-$(nproc)}
    local targets=() names=() t
    for t in "${SANITIZED_TESTS[@]}"; do
        targets+=("test_${t//[.\/]/_}")
        names+=("${t//./[.]}")
    done
    cmake --build "$dir" -j "$jobs" --target kalmora_pgfixture KalmoraXls "${targets[@]}" -- -l "$(( $(nproc) + 2 ))"
    ctest --test-dir "$dir" --output-on-failure --timeout 900 -R "^($(IFS='|'; echo "${names[*]}"))\$"
}

case "${1:-}" in
    setup) setup ;;
    build) build ;;
    test)
        build
        ctest --test-dir "$BUILD" -j "$(nproc)" --output-on-failure --timeout 900
        ;;
    run|sample)
        setup
        build
        # Without root the machine-wide data folder is out of reach: the
        # local cluster then lives in the user's own data folder.
        if [ "$(id -u)" -ne 0 ] && [ ! -f "$BUILD/app/kalmora-deployment.ini" ]; then
            printf '[Database]\nDataFolder=%s\n' "${XDG_DATA_HOME:-$HOME/.local/share}/kalmora/KalmoraData" \
                >"$BUILD/app/kalmora-deployment.ini"
        fi
        # The local database with the sample records (doctors, accounts,
        # patients, institutions, products), made once.
        [ "$1" = sample ] && "$BUILD/app/KalmoraOrnekVeri"
        args=("${@:2}")
        # First start (no connection settings yet): set-up mode creates the
        # local cluster, its login and the database.
        [ -f "${XDG_CONFIG_HOME:-$HOME/.config}/Kalmora/kalmora.json" ] || args=(/setup "${args[@]}")
        exec "$BUILD/app/Kalmora" "${args[@]}"
        ;;
    sanitize) sanitize ;;
    buildtime)
        # Its own folder, so the everyday build/ keeps its objects.
        BUILD=${KALMORA_BUILDTIME_DIR:-build-clean}
        rm -rf "$BUILD"
        mkdir -p "$BUILD"
        # CPU time (user+sys) of configure and build, every child process
        # counted; each compile and link command logs its own as well.
        CCACHE_DISABLE=1 KALMORA_BUILD_DIR="$BUILD" \
            KALMORA_CMAKE_ARGS="-DKALMORA_CPU_LOG=$(cd "$BUILD" && pwd)/cputime.log" \
            /usr/bin/time -o "$BUILD/cputime-total.txt" -f "%U %S %e" "$0" build
        bench/buildtime.sh "$BUILD"
        ;;
    *) sed -n '2,13p' "$0"; exit 2 ;;
esac
