#!/usr/bin/env bash
# Sets up everything on a fresh Debian 12 machine and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
start=$(date +%s)

tools/install-deps --build
echo "test.sh: packages took $(( $(date +%s) - start )) s"
# The database server, the virtual screen and the other run-time packages install while the
# build runs.
deps_log=$(mktemp)
tools/install-deps --runtime >"$deps_log" 2>&1 &
deps=$!

BUILD=${ZV_BUILD_DIR:-build}
# A compiler cache, where the machine has one, makes a rebuild in a fresh clone cheap.
. tools/ccache-env "$PWD"
# An empty cache only costs time (each unit hashed and stored besides being compiled): a new
# machine compiles without it; ./run.sh fills it.
if [ ${#zv_launcher[@]} -gt 0 ] &&
   [ -z "$(find "$(ccache --get-config cache_dir 2>/dev/null)" -type f -name '*R' -print -quit 2>/dev/null)" ]; then
  zv_launcher=()
fi
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${zv_launcher[@]}" >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
if ! wait $deps; then cat "$deps_log" >&2; exit 1; fi
cat "$deps_log"; rm -f "$deps_log"
built=$(date +%s)
echo "test.sh: build took $((built - start)) s"

export ZV_TEST_DB_STATE
ZV_TEST_DB_STATE=$(mktemp -u /tmp/zv-test-db-state.XXXXXX)
trap 'tools/test-db stop || true' EXIT
# Without the server most tests would skip and the run would look quick and green.
db_env=$(tools/test-db start) || { echo "test.sh: the test database server did not start" >&2; exit 1; }
eval "$db_env"

# A fresh folder has no timings of earlier runs: the long tests' last known ones start them
# first, so that none of them is left to run alone at the end.
costs=$BUILD/Testing/Temporary/CTestCostData.txt
if [ ! -f "$costs" ]; then mkdir -p "$(dirname "$costs")" && cp tests/ctest-custos.txt "$costs"; fi
status=0
# Half again as many tests as cores: many wait on the server or on a screen's timer meanwhile.
(cd "$BUILD" && ctest --output-on-failure -j"$(( $(nproc) * 3 / 2 ))" --timeout 600) || status=$?
echo "test.sh: tests took $(( $(date +%s) - built )) s, $(( $(date +%s) - start )) s in all"
exit $status
