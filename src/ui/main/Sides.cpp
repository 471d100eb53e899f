/*
 * Builds home and guest MatchSide values from the match's Heim and Gast accessors and selects one
 * by the bHome flag.
 */
#include "ui/main/Sides.h"

#include "core/Vellacor_lib_general.h"
#include "model/cMatch.h"
#include "model/cPlayers.h"
#include "model/cTeam.h"

#include <QVariant>

BySide<MatchSide> MatchSides(const cMatch& m) {
    return {{m.HeimSpieler(), m.HeimTore(), m.HeimStrafen(), m.HeimTorhueter(), m.HeimSoG(),
             m.HeimPenaltyShots(), m.HeimProtest(), m.HeimName(), m.HeimCaptain(), m.HeimAssistent1(),
             m.HeimAssistent2(), m.HeimKeyplayer()},
            {m.GastSpieler(), m.GastTore(), m.GastStrafen(), m.GastTorhueter(), m.GastSoG(),
             m.GastPenaltyShots(), m.GastProtest(), m.GastName(), m.GastCaptain(), m.GastAssistent1(),
             m.GastAssistent2(), m.GastKeyplayer()}};
}

MatchSide SideOf(const cMatch& m, bool bHome) {
    // Both sides are gathered and only one is returned, so each call reads all 24 accessors.
    return MatchSides(m)[bHome];
}

cTeam& TeamOf(bool bHome) {
    return *BySide<cTeam*>{&HeimTeam(), &GastTeam()}[bHome];
}

qint32 ValidPlayer(const cPlayers* players, const QVariant& value) {
    QVariant v = value;
    const qint32 nr = Vellacor_lib::ValOrZero(v);
    if (!players)
        return nr;
    // The list's answer is read as a number too, so a non-numeric result comes back as 0.
    QVariant found = players->ValidateNr(nr);
    return Vellacor_lib::ValOrZero(found);
}
