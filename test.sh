#!/usr/bin/env bash
# Sets up everything on a fresh Debian 12 machine and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
start=$(date +%s)

tools/install-deps

BUILD=${ZV_BUILD_DIR:-build}
# A compiler cache, where the machine has one, makes a rebuild in a fresh clone cheap.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$PWD" CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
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
