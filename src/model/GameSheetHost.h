#pragma once
// What the line-up dialogs and the program's settings ask of the game sheet (the main window): the rule
// alert after a line-up was stored, whether the game's class keeps plus/minus and shots on goal, and the
// caption after the club changed. The main window implements it and registers itself; without one the
// callers do without it.
#include "core/Registered.h"

#include <QString>
#include <optional>

class cPlayers;

class GameSheetHost {
public:
    virtual ~GameSheetHost() = default;

    // The alert of the rule entries of one team's players (mfTeam: home).
    virtual void AlertRuleEntries(const cPlayers* moAllTeamPlayers, bool mfTeam) = 0;
    // The game's class keeps plus/minus and shots on goal.
    virtual bool WithPlusMinusAndSog() const = 0;
    // The caption: the program, the club (the chosen one when given) and the system.
    virtual void UpdateMainCaption(const std::optional<QString>& clubName = std::nullopt) = 0;
};

// The registered game sheet; nullptr when none.
inline GameSheetHost* GetGameSheetHost() {
    return Registered<GameSheetHost>();
}
inline void SetGameSheetHost(GameSheetHost* host) {
    Registered<GameSheetHost>() = host;
}
