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

# One grep over the tree, matched in the shell: a program started per file or per line made the check slow.
include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)"'
failed=0
while IFS= read -r hit; do
    file="${hit%%:*}"
    line="${hit#*:}"
    rel="${file#"$src"/}"
    floor="${rel%%/*}"
    [ -n "${rank[$floor]:-}" ] || continue
    [[ $line =~ $include_re ]] || continue
    header="${BASH_REMATCH[1]}"
    target="${header%%/*}"
    [ -n "${rank[$target]:-}" ] || continue
    if ((rank[$target] > rank[$floor])) && [ -z "${allow["$rel|$header"]:-}" ]; then
        echo "floor check: $rel includes $header ($target is above $floor)"
        failed=1
    fi
done < <(grep -rHE --include='*.h' --include='*.cpp' "$include_re" "$src" || true)

if ((failed)); then
    echo "floor check: failed (see the floors at the top of scripts/check-floors.sh)"
    exit 1
fi
echo "floor check: passed"
