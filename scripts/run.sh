#!/usr/bin/env bash
# Installs what is missing, builds the program (release), lays out a program folder and starts the program.
# Without a display it runs under Xvfb.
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
cp "$build/Vellacor" "$home/Vellacor"
export VELLACOR_HOME="$home"
echo "Program folder: $home"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: running the program under Xvfb (xvfb-run)."
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$home/Vellacor" "$@"
fi
exec "$home/Vellacor" "$@"
