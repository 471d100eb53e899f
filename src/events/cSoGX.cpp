/*
 * Manages the shots-on-goal rows of one side. Load and AddItem both build rows through Add, and
 * only AddItem marks the list. The look-ups go through FirstPosition and AnyRecord. The totals sum
 * in 32 bits and then narrow to 16 bits with CInt. SortByPlayerNo takes the jersey number from the
 * home or guest roster, depending on the row's side.
 */
#include "events/cSoGX.h"

#include "core/VbHelpers.h"
#include "model/cPlayers.h"
#include "model/cTeam.h"

cSoGX::Ptr cSoGX::Add(qint32 Spiel, bool Team, qint32 Spieler, qint16 D1, qint16 D2, qint16 D3, qint16 D4,
                      qint16 D5, qint16 Total, qint32 Goalie, const std::optional<QVariant>& Index,
                      const QString& key) {
    Q_UNUSED(key);
    try {
        auto row = std::make_shared<cSoG>();
        row->setSpiel(Spiel);
        row->setTeam(Team);
        // The new row starts with all counts at 0. Any nonzero value set here therefore makes the
        // marking setters set the row's Changed to 2, and that includes rows read by Load.
        row->setSpieler(Spieler);
        row->setD1(D1);
        row->setD2(D2);
        row->setD3(D3);
        row->setD4(D4);
        row->setD5(D5);
        row->setTotal(Total);
        row->setGoalie(Goalie);
        row->setIndex(Vb::CInt(IndexFor(Index)));
        // Not Append: adding a row leaves the list mark alone.
        mCol.Add(row);
        return row;
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cSoGX: Add"), e);
    }
    return nullptr;
}

cSoGX::Ptr cSoGX::AddItem(const cSoG& row) {
    try {
        Ptr copy = Add(row.Spiel(), row.Team(), row.Spieler(), row.D1(), row.D2(), row.D3(), row.D4(),
                       row.D5(), row.Total(), row.Goalie(), QVariant(row.Index()));
        // The mark is set only after Add has returned.
        mColChanged = true;
        return copy;
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cSoGX: AddItem"), e);
    }
    return nullptr;
}

void cSoGX::Load(bool bTeam, qint32 lMatch) {
    LoadRows(QStringLiteral("SELECT * FROM tbSoG") + SideFilter(bTeam, lMatch) +
                 QStringLiteral(" ORDER BY Spiel, Team, Index;"),
             [&](const RecordsetRow& field) {
                 // A nonzero stored Team means home. A null from Add makes this row count as
                 // failed.
                 return Add(Vb::CLng(field("Spiel")), Vb::CLng(field("Team")) != 0,
                            Vb::CLng(field("Spieler")), Vb::CInt(field("D1")), Vb::CInt(field("D2")),
                            Vb::CInt(field("D3")), Vb::CInt(field("D4")), Vb::CInt(field("D5")),
                            Vb::CInt(field("Total")), Vb::CLng(field("Goalie")), field("Index")) != nullptr;
             });
}

qint16 cSoGX::GetIndex_Nr(qint32 nLicence) const {
    // The -1 for no match survives the narrowing to 16 bits.
    return Vb::CInt(
        FirstPosition([nLicence](const cSoG& row) { return row.Spieler() == nLicence; }, "GetIndex_Nr"));
}

qint16 cSoGX::GetTotal() const {
    qint32 total = 0;
    for (const Ptr& row : mCol.NewEnum())
        total += row->Total();
    // A sum above 32767 makes CInt throw.
    return Vb::CInt(total);
}

qint16 cSoGX::GetPlayerTotal(qint32 nLicence) const {
    qint32 total = 0;
    for (const Ptr& row : mCol.NewEnum())
        if (row->Spieler() == nLicence)
            total += row->Total();
    return Vb::CInt(total);
}

void cSoGX::SortByPlayerNo() {
    SortByKey(
        [](const cSoG& row) {
            // A row with Team true is looked up in the home roster, otherwise in the guest roster.
            const cTeam& team = row.Team() ? HeimTeam() : GastTeam();
            return qint32(Vb::CInt(team.Spieler()->GetSpielerNrByLizenzNr(row.Spieler())));
        },
        3);
}

qint16 cSoGX::GetIndexForPlayerAndGoalie(qint32 nPlayer, qint32 nGoalie) const {
    return Vb::CInt(FirstPosition(
        [=](const cSoG& row) {
            // A goalie of 0 or less matches a row against any goalie, or against none.
            return row.Spieler() == nPlayer && (nGoalie <= 0 || row.Goalie() == nGoalie);
        },
        "GetIndexForPlayerAndGoalie"));
}

bool cSoGX::HasZeroEntryForPlayer(qint32 nPlayer) const {
    return AnyRecord(
        [nPlayer](const cSoG& row) {
            return row.Spieler() == nPlayer && row.Goalie() == 0 && row.Total() == 0;
        },
        "HasZeroEntryForPlayer");
}

void cSoGX::Delete(bool bTeam, qint32 lMatch) {
    // The same SideFilter as Load, so the rows that go are the ones Load would read.
    DB().ExeSQL(QStringLiteral("DELETE * FROM tbSoG") + SideFilter(bTeam, lMatch) + QLatin1Char(';'));
}
