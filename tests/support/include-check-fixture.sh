#!/usr/bin/env bash
# Runs the include check (scripts/check-includes.sh) on the small project of tests/fixtures/includes: it is
# configured and built first, to show that its unity batch compiles, then checked file by file.
#
# Usage: include-check-fixture.sh <fixture folder> <work folder (emptied)>
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
fixture="$1"
work="$2"
rm -rf "$work"
cmake -S "$fixture" -B "$work" -G Ninja >/dev/null
cmake --build "$work" >/dev/null
exec bash "$root/scripts/check-includes.sh" "$work" -j 2
