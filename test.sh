#!/usr/bin/env bash
# Sets up everything on a fresh Debian 12 machine and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
start=$(date +%s)

tools/install-deps

BUILD=${ZV_BUILD_DIR:-build}
# A compiler cache, where the machine has one, makes a rebuild in a fresh clone cheap.
. tools/ccache-env "$PWD"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${zv_launcher[@]}" >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
built=$(date +%s)
echo "test.sh: build took $((built - start)) s"

export ZV_TEST_DB_STATE
ZV_TEST_DB_STATE=$(mktemp -u /tmp/zv-test-db-state.XXXXXX)
trap 'tools/test-db stop || true' EXIT
eval "$(tools/test-db start)"

status=0
(cd "$BUILD" && ctest --output-on-failure -j"$(nproc)" --timeout 600) || status=$?
echo "test.sh: tests took $(( $(date +%s) - built )) s, $(( $(date +%s) - start )) s in all"
exit $status
