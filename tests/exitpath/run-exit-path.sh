#!/usr/bin/env bash
# Starts the program in a fresh program folder with a demo season and leaves it by one way out, under
# valgrind's memcheck. Passes when memcheck finds no error and the program ended through its orderly exit.
# Usage: run-exit-path.sh VALGRIND DRIVER DEMOGEN FEDSERVER WAY
set -euo pipefail
valgrind="$1" driver="$2" demogen="$3" fedserver="$4" way="$5"
home="$(mktemp -d)"
server_pid=""
cleanup() {
    [ -n "$server_pid" ] && kill -TERM "$server_pid" 2>/dev/null || true
    rm -rf "$home"
}
trap cleanup EXIT

"$demogen" --out "$home" --size small --seed 1 >/dev/null
if [ "$way" = version ]; then
    # Nobody answers the version check.
    base="http://127.0.0.1:9"
else
    "$fedserver" --port 0 >"$home/port" 2>/dev/null &
    server_pid=$!
    for _ in $(seq 1 100); do
        port="$(head -n 1 "$home/port" 2>/dev/null || true)"
        [ -n "$port" ] && break
        sleep 0.1
    done
    base="http://127.0.0.1:$port"
fi
printf '[System]\r\nVellacorDomain=%s\r\n[GameTime]\r\n' "$base" >"$home/Vellacor.INI"

set +e
# The regular expressions run interpreted: memcheck cannot follow the code that PCRE2's JIT writes at run time
# and reports every jump in it as depending on uninitialised values.
QT_ENABLE_REGEXP_JIT=0 QT_QPA_PLATFORM=offscreen VELLACOR_HOME="$home" "$valgrind" --tool=memcheck --error-exitcode=99 \
    --leak-check=no --track-origins=no --num-callers=30 "$driver" "$way"
code=$?
set -e
echo "exit code: $code"
tail -n 3 "$home/vellacor.log" || true
[ "$code" -eq 0 ] || exit 1
tail -n 1 "$home/vellacor.log" | grep -q '\.\.\.Ende' || { echo "no end line in the log"; exit 1; }
echo "passed: $way"
