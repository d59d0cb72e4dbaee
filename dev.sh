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
#   ./dev.sh deb     the Debian package of a release tree (static libraries) in
#                    build-deb/, written to build-deb/paket/kalmora_<version>_amd64.deb;
#                    needs KALMORA_RELEASE_PUBLIC_KEY (or KALMORA_TEST_PACKAGE=1)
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
    # Packaged servers (Firebird's) must not start as system services on
    # install: a policy that refuses service starts, made only when missing.
    local policy=/usr/sbin/policy-rc.d made=""
    if [ ! -e "$policy" ]; then
        printf '#!/bin/sh\nexit 101\n' | $sudo tee "$policy" >/dev/null
        $sudo chmod 755 "$policy"
        made=1
    fi
    local rc=0
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $pkgs || rc=$?
    [ -n "$made" ] && $sudo rm -f "$policy"
    return $rc
}

build() {
    # Configure every time: folders that gained a CMakeLists.txt join the build.
    cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${KALMORA_CMAKE_ARGS:-} >/dev/null
    # The load limit keeps several builds on one machine from swapping it to a halt.
    local jobs=${KALMORA_JOBS:-$(nproc)}
    cmake --build "$BUILD" -j "$jobs" -- -l "$(( $(nproc) + 2 ))"
}

# The local cluster's login password: no password is in the tree. A secret
# of the data folder the program uses (it guards that folder's cluster, so
# checkouts sharing the folder share it), 0600, made once; the program reads
# the same file (DeploymentSettings::InstanceSecretFile) and makes it itself
# when missing. A cluster made before the secret takes it at the next start.
instance_secret() {
    local data=/var/lib/kalmora/KalmoraData line
    if [ -f "$BUILD/app/kalmora-deployment.ini" ]; then
        line=$(grep -m1 '^DataFolder=' "$BUILD/app/kalmora-deployment.ini" || true)
        [ -n "$line" ] && data=${line#DataFolder=}
    fi
    local file="$data/instance-password"
    [ -f "$file" ] && return 0
    mkdir -p "$data"
    local tmp
    tmp=$(umask 077 && mktemp "$file.XXXXXX")
    LC_ALL=C tr -dc 'A-Za-z0-9' </dev/urandom | head -c 32 >"$tmp" || true
    echo >>"$tmp"
    # A program starting at the same moment may have made it: theirs stays.
    ln "$tmp" "$file" 2>/dev/null || true
    rm -f "$tmp"
}

# Every test with ctest, then the run's 10 slowest tests and the test
# cluster's disk peak. ctest runs as the subshell's own process (exec), so
# its pid names the run's fixture folder (tests/harness/RunFolder.h).
run_tests() {
    mkdir -p "$BUILD/Testing"
    local log pidfile run rc=0
    log=$(mktemp "$BUILD/Testing/dev-test-XXXXXX.log")
    pidfile=$(mktemp)
    (
        echo "$BASHPID" >"$pidfile"
        exec ctest --test-dir "$BUILD" -j "$(nproc)" --output-on-failure --timeout 900 --output-log "$log"
    ) || rc=$?
    run=$(cat "$pidfile")
    rm -f "$pidfile"
    echo
    echo "The 10 slowest tests:"
    # "  12/345 Test  #67: name ......   Passed   12.34 sec"
    awk '$2 == "Test" && $3 ~ /^#[0-9]+:$/ && $NF == "sec" { r = $(NF-2); gsub(/^[.*]+/, "", r); printf "%10.1f s  %s  (%s)\n", $(NF-1), $4, r }' "$log" \
        | sort -rn | sed -n 1,10p
    local peak="$BUILD/pgfixture/run-$run/disk-peak"
    if [ -s "$peak" ]; then
        echo "Test cluster's disk peak: $(( $(cat "$peak") / 1048576 )) MB (data and WAL; goal under 2048 MB)"
    fi
    rm -f "$log"
    return $rc
}

# The readers of outside input and their damaged-input tests, by ctest name:
# what ./dev.sh sanitize builds and runs under the sanitizers.
SANITIZED_TESTS=(
    main.bozukgirdiler main.news main.smstools stock.fiyatdosyasi common.exchangerates
    report.bozuktasarimlar platform/orm.modelthreads
    retail.okcbozukcevaplar tracking.takipbozukcevaplar tracking.itsonlineislemler
    common.xmlagaci common.soapistemci wholesaler.efaturaparser
    edoc.digitalplanet edoc.efinans wholesaler.ublalisfaturasi transfer.aravertabani transfer.ek2daktarim
    sgk.medulasayfasi sgk.cetasservice sgk.ozelsigorta druginfo.vademecumservice
    deploy.releaseinstaller deploy.releasefetch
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
        run_tests
        ;;
    run|sample)
        setup
        build
        # Without root the machine-wide data folder is out of reach: the
        # local cluster then lives in the user's own data folder.
        # The key file is named too: an installation's /etc/kalmora file
        # fills only what this one lacks, and its per-user key would not open
        # the secrets this cluster was made with.
        if [ "$(id -u)" -ne 0 ] && [ ! -f "$BUILD/app/kalmora-deployment.ini" ]; then
            printf '[Database]\nDataFolder=%s\nMachineKeyFile=machine.key\n' \
                "${XDG_DATA_HOME:-$HOME/.local/share}/kalmora/KalmoraData" >"$BUILD/app/kalmora-deployment.ini"
        fi
        instance_secret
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
    deb)
        # The publisher's public key (deploy/README.md): without it every
        # update would be refused, so only a package marked as a test one is
        # built without.
        key=${KALMORA_RELEASE_PUBLIC_KEY:-}
        if [ -z "$key" ] && [ "${KALMORA_TEST_PACKAGE:-}" != 1 ]; then
            echo "dev.sh deb: KALMORA_RELEASE_PUBLIC_KEY is not set (the publisher's public key, see deploy/README.md);" >&2
            echo "            KALMORA_TEST_PACKAGE=1 builds a test package that refuses every update." >&2
            exit 2
        fi
        # A release tree of its own, so the everyday build/ keeps its objects.
        dir=${KALMORA_DEB_DIR:-build-deb}
        cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALMORA_DEV_BUILD=OFF \
            -DKALMORA_DEBUG_INFO=none -DKALMORA_RELEASE_PUBLIC_KEY="$key" >/dev/null
        cmake --build "$dir" -j "${KALMORA_JOBS:-$(nproc)}" \
            --target Kalmora kalmora-updater kalmora-cluster KalmoraXls kalmora_package_changelog \
            -- -l "$(( $(nproc) + 2 ))"
        (cd "$dir" && cpack -G DEB -B paket)
        ;;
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
    *) sed -n '2,15p' "$0"; exit 2 ;;
esac
