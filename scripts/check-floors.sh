#!/usr/bin/env bash
# Checks that no file under src/ includes a header of a floor above its own.
#
# The floors of src/, top to bottom (a file includes its own floor and those below it):
#
#   app                         start-up, shut-down, update, the program's own windows
#   ui                          the game-sheet windows, the shared widgets, window localisation
#   clock, exchange, reports    game clock and live transfer, download/search/upload, reports
#   rules                       eligibility rules and licence data
#   events                      event records and collections, the game-time log
#   model                       match, teams, players, reference lists, game-time arithmetic
#   db                          the database object, the Jet-to-SQLite translator, SQL literals, the schema
#   core                        error type, VB helpers, seams, log, INI, registry, string table, settings
#
# The program's entry (the files directly in src/) stands above them all. A file in a folder without a floor
# fails the check, and so does any include of the project's headers, in either form, that climbs.
#
# The match and its players hold their event lists and licence data, so a few model files reach the events
# and rules floors; those known includes are listed below, and any other climbing include fails.
#
# Usage: check-floors.sh [source folder]   (default: the repository's src/)
set -euo pipefail
src="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/src}"

declare -A rank=([core]=1 [db]=2 [model]=3 [events]=4 [rules]=5 [clock]=6 [exchange]=6 [reports]=6 [ui]=7
    [app]=8)

# "file|included header": includes that the match's and the players' ownership of their parts needs.
allowed=(
    "model/cMatch.cpp|events/cGameTimes.h"
    "model/cMatch.cpp|events/cGoalies.h"
    "model/cMatch.cpp|events/cGoals.h"
    "model/cMatch.cpp|events/cPenaltyShots.h"
    "model/cMatch.cpp|events/cPenaltys.h"
    "model/cMatch.cpp|events/cProtest.h"
    "model/cMatch.cpp|events/cSoGX.h"
    "model/cPlayer.cpp|events/cNotes.h"
    "model/cPlayer.cpp|events/cPlayerMark.h"
    "model/cPlayer.cpp|rules/cContracts.h"
    "model/cPlayer.cpp|rules/cPlayercards.h"
    "model/cPlayer.cpp|rules/cSperren.h"
    "model/cPlayers.cpp|events/cNotes.h"
    "model/cPlayers.cpp|events/cPlayerMark.h"
    "model/cPlayers.cpp|events/cPlayerMarks.h"
    "model/cPlayers.cpp|rules/Reglement_lib.h"
    "model/cPlayers.cpp|rules/cContracts.h"
    "model/cPlayers.cpp|rules/cPlayercards.h"
    "model/cPlayers.cpp|rules/cSperren.h"
    "model/cCategories.cpp|rules/Reglement_lib.h"
    "model/Vellacor_lib_penaltiesjs.cpp|events/cFouls.h"
)
declare -A allow=()
for a in "${allowed[@]}"; do allow[$a]=1; done

# The files directly in src/ (the program's entry) stand above all floors.
rank[main]=9
include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]+)[">]'

# Sets "path" to the project header an include names, as a path under src/, or to nothing for a header of Qt,
# the system or a library. Both forms count: "..." and <...>; a relative path is resolved from the including
# file's folder.
project_header() {
    local dir="$1" header="$2" top
    path="$header"
    if [[ "$header" == ./* || "$header" == ../* ]]; then
        path="$(realpath -m --relative-to="$src" "$src/$dir/$header")"
    elif [[ "$dir" != . && -e "$src/$dir/$header" ]]; then
        path="$dir/$header"
    fi
    top="${path%%/*}"
    if [[ "$path" != */* || "$path" == ../* ]] || { [ -z "${rank[$top]:-}" ] && [ ! -d "$src/$top" ]; }; then
        path=""
    fi
}

failed=0
while IFS= read -r -d '' file; do
    rel="${file#"$src"/}"
    floor="${rel%%/*}"
    if [[ "$rel" == */* && -z "${rank[$floor]:-}" ]]; then
        echo "floor check: $rel lies in $floor/, a folder without a floor (add it to the floors of this script)"
        failed=1
    fi
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)

# One pass over every include line of the tree: "file:line".
while IFS= read -r hit; do
    file="${hit%%:*}"
    line="${hit#*:}"
    rel="${file#"$src"/}"
    if [[ "$rel" == */* ]]; then floor="${rel%%/*}" dir="${rel%/*}"; else floor=main dir=.; fi
    [ -n "${rank[$floor]:-}" ] || continue
    [[ "$line" =~ $include_re ]] || continue
    project_header "$dir" "${BASH_REMATCH[1]}"
    [ -n "$path" ] || continue
    target="${path%%/*}"
    if [ -z "${rank[$target]:-}" ]; then
        echo "floor check: $rel includes ${BASH_REMATCH[1]} ($target/ is a folder without a floor)"
        failed=1
    elif ((rank[$target] > rank[$floor])) && [ -z "${allow["$rel|$path"]:-}" ]; then
        echo "floor check: $rel includes ${BASH_REMATCH[1]} ($target is above $floor)"
        failed=1
    fi
done < <(grep -rHE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include' "$src" || true)

if ((failed)); then
    echo "floor check: failed (see the floors at the top of scripts/check-floors.sh)"
    exit 1
fi
echo "floor check: passed"
