#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=scripts/common.sh
source "$root/scripts/common.sh"

vellacor_install_packages

# No file of src/ includes a floor above its own (the floors are listed in the script).
bash "$root/scripts/check-floors.sh"

build="${VELLACOR_TEST_BUILD:-$root/build-test}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELLACOR_SANITIZE=ON -DVELLACOR_BUILD_TESTS=ON
cmake --build "$build" -j "$(vellacor_jobs)"
echo "test.sh: sanitized build done after ${SECONDS} s"

export QT_QPA_PLATFORM=offscreen
# Qt's own leaks (fontconfig, plugin caches) are not ours to report.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
cd "$build"
ctest --output-on-failure -j "$(vellacor_jobs)" --timeout 300
echo "test.sh: tests done after ${SECONDS} s"

# Every way out of the program under valgrind's memcheck, in a build without sanitizers: a write into freed
# memory inside Qt is invisible to the sanitizers.
exitbuild="${VELLACOR_EXIT_BUILD:-$root/build-exit}"
cmake -S "$root" -B "$exitbuild" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELLACOR_BUILD_TESTS=OFF \
    -DVELLACOR_EXIT_CHECKS=ON
cmake --build "$exitbuild" -j "$(vellacor_jobs)" --target vellacor-exitpath vellacor-demogen vellacor-fedserver
cd "$exitbuild"
ctest --output-on-failure -j "$(vellacor_jobs)" --timeout 600 -R ExitPath
echo "test.sh: exit checks done after ${SECONDS} s"
