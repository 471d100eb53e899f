#!/usr/bin/env bash
# Installs what is missing, builds the program (release), lays out a program folder and starts the program.
# Without a display it runs under Xvfb. A stand-in federation server on 127.0.0.1 answers for the
# federation while the program runs, and is stopped when it ends.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=scripts/common.sh
source "$root/scripts/common.sh"

vellacor_install_packages

build="$root/build-release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELLACOR_BUILD_TESTS=OFF
cmake --build "$build" -j "$(vellacor_jobs)"

home="${VELLACOR_HOME:-$root/out/program}"
mkdir -p "$home/transfer" "$home/Archiv" "$home/penalties/images" "$home/penalties/scripts"
# A few referee-signal pictures of our own making for the demo, when the folder has none yet.
if [ -z "$(ls -A "$home/penalties/images")" ]; then
    cp "$root/scripts/demo/penalty-images/"*.jpg "$home/penalties/images/"
fi
cp "$build/Vellacor" "$home/Vellacor"
export VELLACOR_HOME="$home"
echo "Program folder: $home"

# A demo season when the folder has no databases yet.
if [ ! -f "$home/Vellacor.db" ] && [ -x "$build/tools/demogen/vellacor-demogen" ]; then
    echo "Generating a demo season into $home"
    "$build/tools/demogen/vellacor-demogen" --out "$home" --size small --seed 1
fi

# Sets one key of one section of an INI file and keeps every other line as it is.
vellacor_ini_set() {
    local file="$1" section="$2" key="$3" value="$4" tmp
    tmp="$(mktemp)"
    [ -f "$file" ] || : >"$file"
    awk -v s="$section" -v k="$key" -v v="$value" '
        function put() { if (insec && !done) { print k "=" v eol; done = 1 } }
        NR == 1 { eol = /\r$/ ? "\r" : "" }
        /^[ \t]*\[/ { put(); h = tolower($0); gsub(/[ \t\r]/, "", h); insec = (h == "[" tolower(s) "]"); print; next }
        insec { line = tolower($0); sub(/^[ \t]+/, "", line)
                if (index(line, tolower(k)) == 1 && substr(line, length(k) + 1) ~ /^[ \t]*=/) { put(); next } }
        { print }
        END { put(); if (!done) { print "[" s "]" eol; print k "=" v eol } }' "$file" >"$tmp" && cat "$tmp" >"$file"
    rm -f "$tmp"
}

# The stand-in federation server on 127.0.0.1 at a free port; its first output line is the port.
fedserver_out="$(mktemp)"
fedserver_log="$home/fedserver.log"
"$build/tools/fedserver/vellacor-fedserver" --port 0 >"$fedserver_out" 2>"$fedserver_log" &
fedserver_pid=$!
trap 'kill -TERM "$fedserver_pid" 2>/dev/null || true; wait "$fedserver_pid" 2>/dev/null || true; rm -f "$fedserver_out"' EXIT
fedserver_port=""
for _ in $(seq 1 100); do
    fedserver_port="$(head -n 1 "$fedserver_out")"
    case "$fedserver_port" in ''|*[!0-9]*) fedserver_port="" ;; *) break ;; esac
    kill -0 "$fedserver_pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$fedserver_port" ]; then
    echo "The stand-in federation server did not start:" >&2
    cat "$fedserver_log" >&2
    exit 1
fi
echo "Stand-in federation server: http://127.0.0.1:$fedserver_port/ (log: $fedserver_log)"
vellacor_ini_set "$home/Vellacor.INI" System VellacorDomain "http://127.0.0.1:$fedserver_port/"
# The live game times go to the stand-in's game-time service too.
vellacor_ini_set "$home/Vellacor.INI" GameTime AutoTransferUrl \
    "http://127.0.0.1:$fedserver_port/multiplier/api/multiply/vellacor/gametime?username=demo"

# The upload page opens in the browser through the program's own browser setting. Chromium refuses to run as
# root without --no-sandbox, so a root run gets a command that works for root; another user keeps the
# desktop's opener (xdg-open). A VELLACOR_BROWSER given by the caller is kept.
if [ -z "${VELLACOR_BROWSER:-}" ] && [ "$(id -u)" -eq 0 ] && command -v chromium >/dev/null 2>&1; then
    export VELLACOR_BROWSER='chromium --no-sandbox "%1"'
    echo "Browser command for root: $VELLACOR_BROWSER"
fi

# Not exec: the shell stays to stop the server when the program ends.
status=0
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: running the program under Xvfb (xvfb-run)."
    xvfb-run -a -s "-screen 0 1280x1024x24" "$home/Vellacor" "$@" || status=$?
else
    "$home/Vellacor" "$@" || status=$?
fi
exit "$status"
