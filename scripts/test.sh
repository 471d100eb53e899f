#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=scripts/common.sh
source "$root/scripts/common.sh"

vellacor_install_packages
echo "test.sh: packages done after ${SECONDS} s"

# No file of src/ includes a floor above its own (the floors are listed in the script).
bash "$root/scripts/check-floors.sh"

# One build serves the tests and the checks of the program's ways out under valgrind's memcheck (a write into
# freed memory inside Qt is invisible to the sanitizers): those link a copy of the library built without
# sanitizers. A clean build goes faster with the sources compiled in batches (unity build).
build="${VELLACOR_TEST_BUILD:-$root/build-test}"
jobs="$(vellacor_jobs)"
# The whole test program once more in shuffled order (tests/CMakeLists.txt), in three processes beside the
# suites. VELLACOR_SHUFFLED_RUN=OFF leaves it out. Each process runs on a day and hour drawn from its seed, a
# new one each run; the log prints both, and VELLACOR_SHUFFLE_SEED=<seed> repeats that run.
shuffled="${VELLACOR_SHUFFLED_RUN:-ON}"
seed="${VELLACOR_SHUFFLE_SEED:-0}"
# The benchmarks are built too (not run), so that a change that breaks them shows here.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELLACOR_SANITIZE=ON -DVELLACOR_BUILD_TESTS=ON \
    -DVELLACOR_EXIT_CHECKS=ON -DVELLACOR_UNITY=ON -DVELLACOR_SHUFFLED_RUN="$shuffled" -DVELLACOR_SHUFFLE_SEED="$seed" \
    -DVELLACOR_BUILD_BENCH=ON
if ! cmake --build "$build" -j "$jobs" -- -k 0 2>&1 | tee "$build/build-output.log"; then
    # A batch fails when a file-local name of one of its sources clashes with another's (a real error fails
    # again below). The build goes on without batches, and names the sources to add to VELLACOR_UNITY_SKIP.
    failed="$(grep -oE '^FAILED: .*/Unity/unity_[0-9]+_cxx\.cxx\.o' "$build/build-output.log" | sed -E 's/^FAILED: //; s/\.o$//' |
        while read -r unit; do sed -nE 's/^#include "(.*)"$/\1/p' "$build/$unit"; done | sort -u | paste -sd ' ' || true)"
    echo "test.sh: batches failed; building without them. Sources of the failed batches: $failed"
    cmake "$build" -DVELLACOR_UNITY=OFF
    cmake --build "$build" -j "$jobs"
fi
echo "test.sh: build done after ${SECONDS} s"

export QT_QPA_PLATFORM=offscreen
# Qt's own leaks (fontconfig, plugin caches) are not ours to report, nor a read inside unixODBC's driver manager
# (tests/support/asan.supp says which).
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:suppressions=$root/tests/support/asan.supp}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
cd "$build"
# One process per test suite (tests/SuiteTests.cmake), the exit checks, and twice as many processes at a time as
# there are cores: the tests hold on a busy machine.
status=0
ctest --output-on-failure -j "$((2 * jobs))" --timeout 600 || status=$?
# The seed of the shuffled run and the day and hour it ran at, to repeat it.
grep -h "^shuffled run" Testing/Temporary/LastTest.log 2>/dev/null || true
echo "test.sh: tests done after ${SECONDS} s"
exit "$status"
