#!/usr/bin/env bash
# The whole test program (or one of gtest's shards of it, GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX) in one
# process, in shuffled order, on a day and hour drawn from the seed: the system clock (libfaketime) and the
# program's own clock both start at a moment between 2026 and 2030, so that a test that holds on one day only
# fails here some day. The seed and the moment are printed first; the same seed repeats the order and the
# moment (VELLACOR_TEST_NOW overrides the moment).
#
# Usage: shuffled-run.sh <test program> <seed, 0 for a new one> [further gtest arguments]
set -euo pipefail
program="$1"
seed="$2"
shift 2
if [ "$seed" = 0 ]; then
    seed=$((($(od -An -N4 -tu4 /dev/urandom) % 99999) + 1))
fi
# A minute between 2026-01-01 00:00 and 2030-12-31 23:59, spread evenly over the seeds (Knuth's multiplicative
# hash), in the machine's time zone.
first="$(date -d '2026-01-01 00:00' +%s)"
minutes=$((5 * 365 * 24 * 60 + 24 * 60))
offset=$(((seed * 2654435761) % minutes))
moment="${VELLACOR_TEST_NOW:-$(date -d "@$((first + offset * 60))" +%Y-%m-%dT%H:%M:%S)}"
shard=""
if [ -n "${GTEST_TOTAL_SHARDS:-}" ]; then
    shard=" (part $((GTEST_SHARD_INDEX + 1)) of $GTEST_TOTAL_SHARDS)"
fi
echo "shuffled run$shard: seed $seed, moment $moment (repeat: VELLACOR_SHUFFLE_SEED=$seed)"
export VELLACOR_TEST_NOW="$moment"
# Its pictures and pages go to a folder of its own: the suites' processes run beside it and write theirs.
export VELLACOR_ARTEFACTS="${VELLACOR_ARTEFACTS:-$(cd "$(dirname "$program")/.." && pwd)/test-artefacts-shuffled${GTEST_SHARD_INDEX:-}}"
# libfaketime is loaded before the sanitizer's runtime; the running clocks (timers, timeouts) stay real.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
export FAKETIME_DONT_FAKE_MONOTONIC=1
exec faketime -f "@${moment/T/ }" "$program" --gtest_shuffle --gtest_random_seed="$seed" "$@"
