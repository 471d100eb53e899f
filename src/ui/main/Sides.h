#pragma once
// Home and guest as data: a side, a pair held by side, and one team's part of the open match. The main
// window's grid code writes each edit path once and picks its side's controls and lists through these.
#include <QString>
#include <QtGlobal>
#include <memory>

class QVariant;
class cGoalies;
class cGoals;
class cMatch;
class cPenaltyShots;
class cPenaltys;
class cPlayers;
class cProtest;
class cSoGX;
class cTeam;

enum class Side { Home, Guest };

inline Side SideOf(bool bHome) {
    return bHome ? Side::Home : Side::Guest;
}

// A home and a guest value, reached by side (or by the window's bHome flag).
template <typename T> struct BySide {
    T home{};
    T guest{};
    T& operator[](Side s) { return s == Side::Home ? home : guest; }
    const T& operator[](Side s) const { return s == Side::Home ? home : guest; }
    T& operator[](bool bHome) { return (*this)[SideOf(bHome)]; }
    const T& operator[](bool bHome) const { return (*this)[SideOf(bHome)]; }
};

// The side code that stored events carry: -1 home, 0 guest.
inline qint16 TeamCode(bool bHome) {
    return BySide<qint16>{-1, 0}[bHome];
}

// One team's part of the open match.
struct MatchSide {
    std::shared_ptr<cPlayers> players;
    std::shared_ptr<cGoals> goals;
    std::shared_ptr<cPenaltys> penalties;
    std::shared_ptr<cGoalies> goalies;
    std::shared_ptr<cSoGX> sog;
    std::shared_ptr<cPenaltyShots> penShots;
    std::shared_ptr<cProtest> protest;
    QString name;
    qint32 captain = 0;
    qint32 assistent1 = 0;
    qint32 assistent2 = 0;
    qint32 keyplayer = 0;
};

BySide<MatchSide> MatchSides(const cMatch& m);
// The side's part of the match (bHome False: the guest's).
MatchSide SideOf(const cMatch& m, bool bHome);
// The side's team (HeimTeam or GastTeam).
cTeam& TeamOf(bool bHome);

// A player cell's value as the list's player key (ValidateNr); without a list the number as it stands.
qint32 ValidPlayer(const cPlayers* players, const QVariant& value);
