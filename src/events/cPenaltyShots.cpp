/*
 * Holds the shoot-out attempts of one side. Add builds an attempt and puts it straight into the
 * collection, and AddItem and Load both go through Add. The query methods find an attempt by order
 * number, count the attempts that scored, or look for a shooter who appears twice. Load reads
 * tbPenalty with the side filter, and Delete clears rows with the same filter.
 */
#include "events/cPenaltyShots.h"

#include "core/VbHelpers.h"

cPenaltyShots::Ptr cPenaltyShots::Add(qint32 Spiel, bool Team, qint32 Spieler, qint32 Goalie, bool Tor,
                                      qint32 Reihenfolge, const std::optional<QVariant>& Index,
                                      const QString& key) {
    try {
        auto shot = std::make_shared<cPenaltyShot>();
        shot->setSpiel(Spiel);
        shot->setReihenfolge(Reihenfolge);
        shot->setSpieler(Spieler);
        shot->setTeam(Team);
        shot->setGoalie(Goalie);
        shot->setTor(Tor);
        // The Index is converted to 16 bits because setIndex takes qint16.
        shot->setIndex(Vb::CInt(IndexFor(Index)));
        // Not Append: adding an attempt leaves the list mark alone.
        mCol.Add(shot, key);
        return shot;
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cPenaltyShots: Add"), e);
    }
    return nullptr;
}

cPenaltyShots::Ptr cPenaltyShots::AddItem(const cPenaltyShot& shot) {
    try {
        // No Index argument is passed, so the copy gets a new one. Add marks nothing, so AddItem
        // sets the list mark itself afterwards.
        Ptr copy =
            Add(shot.Spiel(), shot.Team(), shot.Spieler(), shot.Goalie(), shot.Tor(), shot.Reihenfolge());
        mColChanged = true;
        return copy;
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cPenaltyShots: AddItem"), e);
    }
    return nullptr;
}

void cPenaltyShots::Load(bool bTeam, qint32 lMatch) {
    // No Index is passed for a loaded row, so each row gets a new one in the order of the ORDER
    // BY.
    LoadRows(QStringLiteral("SELECT * FROM tbPenalty") + SideFilter(bTeam, lMatch) +
                 QStringLiteral(" ORDER BY Spiel, Team, Reihenfolge;"),
             [&](const RecordsetRow& field) {
                 return Add(Vb::CLng(field("Spiel")), Vb::CLng(field("Team")) != 0,
                            Vb::CLng(field("Spieler")), Vb::CLng(field("Goalie")),
                            Vb::CLng(field("Tor")) != 0, Vb::CLng(field("Reihenfolge"))) != nullptr;
             });
}

qint16 cPenaltyShots::GetIndexByOrder(qint32 rOrder) const {
    // The result of FirstPosition is converted to the 16-bit return type.
    return Vb::CInt(FirstPosition([rOrder](const cPenaltyShot& shot) { return shot.Reihenfolge() == rOrder; },
                                  "GetIndexByOrder"));
}

void cPenaltyShots::SortByOrder() {
    SortByKey([](const cPenaltyShot& shot) { return qint32(shot.Reihenfolge()); }, 3);
}

QVariant cPenaltyShots::FirstOrderValue() const {
    // Positions in mCol start at 1, so Item(1) is the first attempt and Item(Count()) the last.
    return mCol.Count() == 0 ? QVariant() : QVariant(mCol.Item(1)->Reihenfolge());
}

QVariant cPenaltyShots::LastOrderValue() const {
    return mCol.Count() == 0 ? QVariant() : QVariant(mCol.Item(mCol.Count())->Reihenfolge());
}

qint16 cPenaltyShots::NofGoals() const {
    qint16 n = 0;
    for (const Ptr& shot : mCol.NewEnum())
        if (shot->Tor())
            ++n;
    return n;
}

bool cPenaltyShots::SamePlayerExists(qint32 nLicenceNr, qint16 nMaxIndex) const {
    // Only positions 1 to nMaxIndex are checked; an nMaxIndex of 0 or less gives false. A shooter
    // at positions 1 and 4 gives false for nMaxIndex 3 and true for 4.
    int n = 0;
    for (qint32 i = 1; i <= nMaxIndex; ++i)
        if (mCol.Item(i)->Spieler() == nLicenceNr)
            ++n;
    return n >= 2;
}

void cPenaltyShots::Delete(bool bTeam, qint32 lMatch) {
    // Uses the same side filter as Load, so it deletes exactly the rows Load would read.
    DB().ExeSQL(QStringLiteral("DELETE * FROM tbPenalty") + SideFilter(bTeam, lMatch) + QLatin1Char(';'));
}
