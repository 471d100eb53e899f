#!/usr/bin/env bash
# Checks that every source and header of src/, tests/, tools/ and bench/ compiles on its own, with the flags that
# the build gives it: a file that compiles only because a neighbour in its unity batch included a header for it
# fails here, with the compiler's own error (file and line). It compiles nothing into objects (syntax only), so a
# configured build folder is enough; check-includes.cmake says which files are checked and with what.
#
# -b: the build folder is built and up to date; the sources that it compiles alone, outside a batch, are left
# out (the build has compiled them on their own). -j: compilations at a time (default: one per core). -l: no
# further compilation starts while the machine's load average is above LOAD (ninja's -l): beside other work, the
# check takes the cores that the other work leaves idle.
#
# The results stay in BUILD_DIR/include-check: a second run checks only the files that changed, or whose
# headers or flags did.
#
# Usage: check-includes.sh BUILD_DIR [-b] [-j JOBS] [-l LOAD]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

if [ $# -lt 1 ] || [ ! -f "$1/compile_commands.json" ]; then
    echo "usage: check-includes.sh BUILD_DIR [-b] [-j JOBS] [-l LOAD]  (BUILD_DIR: a configured build)" >&2
    exit 2
fi
build="$(cd "$1" && pwd)"
shift
jobs="$(nproc 2>/dev/null || echo 2)"
built=OFF
load=0
while getopts "bj:l:" option; do
    case "$option" in
    b) built=ON ;;
    j) jobs="$OPTARG" ;;
    l) load="$OPTARG" ;;
    *) exit 2 ;;
    esac
done

stamps="$build/include-check"
mkdir -p "$stamps"
cmake -DBUILD_DIR="$build" -DNINJA_FILE="$stamps/build.ninja" -DBUILT="$built" -P "$here/check-includes.cmake"

# ninja prints the whole command line after each "FAILED:" line; only the compiler's messages follow here.
failed="$stamps/failed.txt"
status=0
ninja -C "$stamps" -k 0 -j "$jobs" -l "$load" --quiet 2>&1 |
    awk -v failed="$failed" '
        BEGIN { printf "" > failed }
        /^FAILED: / {
            sub(/^FAILED: /, ""); sub(/[ \t]+$/, ""); print > failed
            print "check-includes: " $0 " does not compile on its own:"; skip = 1; next
        }
        skip { skip = 0; next }
        /^ninja: build stopped/ { next }
        { print }' || status=$?
if [ -s "$failed" ]; then
    echo "check-includes: $(wc -l <"$failed") files do not compile on their own (each must include what it uses):"
    sed 's/^/  /' "$failed"
    exit 1
fi
if [ "$status" -ne 0 ]; then
    echo "check-includes: ninja failed (status $status)"
    exit 1
fi
echo "check-includes: every file compiles on its own"
