/*
 * Keeps one side's goalie changes as shared cGoalie entries in mCol, filled by Load from tbGoalie
 * rows through Add. Add, AddItem and Remove log exceptions instead of passing them on; Add and
 * AddItem then return null. The lookups scan the list in order: GetGolieByTime and GetFirstGoalie
 * tell who is in the net, and SortByTime orders the entries by game time.
 */
#include "events/cGoalies.h"

#include "core/VbHelpers.h"

cGoalies::Ptr cGoalies::Add(qint32 Spiel, qint16 Zeit, qint32 Spieler, bool Team,
                            const std::optional<QVariant>& Index, const QString& key) {
    try {
        auto goalie = std::make_shared<cGoalie>();
        goalie->setSpiel(Spiel);
        goalie->setZeit(Zeit);
        goalie->setSpieler(Spieler);
        // Team true is stored as -1 (home) and false as 0 (guest); AddItem turns any nonzero side
        // back into true.
        goalie->setTeam(Team ? -1 : 0);
        goalie->setIndex(IndexFor(Index));
        return Append(goalie, key);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cGoalies: Add"), e);
    }
    return nullptr;
}

cGoalies::Ptr cGoalies::AddItem(const cGoalie& goalie) {
    try {
        return Add(goalie.Spiel(), qint16(goalie.Zeit()), goalie.Spieler(), goalie.Team() != 0,
                   QVariant(goalie.Index()));
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cGoalies: AddItem"), e);
    }
    return nullptr;
}

void cGoalies::Remove(qint16 team, qint32 lMatch, qint32 index) {
    try {
        // Removes the list position first, then deletes the stored row whose Index column equals
        // that same number; an exception in either step is only logged.
        mCol.Remove(index);
        DB().ExeSQL(QStringLiteral("DELETE * FROM tbGoalie WHERE Spiel=%1 AND Team=%2 AND Index=%3;")
                        .arg(lMatch)
                        .arg(team)
                        .arg(index));
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cGoalies: Remove"), e);
    }
}

void cGoalies::Load(bool bTeam, qint32 lMatch) {
    LoadRows(QStringLiteral("SELECT tbGoalie.* FROM tbGoalie") +
                 SideFilter(bTeam, lMatch, QStringLiteral("tbGoalie.")) + QLatin1Char(';'),
             [&](const RecordsetRow& field) {
                 return Add(lMatch, Vb::CInt(field("Zeit")), Vb::CLng(field("Spieler")),
                            Vb::CLng(field("Team")) != 0, field("Index")) != nullptr;
             });
}

qint32 cGoalies::GetIndexByLicence(qint32 nr) const {
    return FirstPosition([nr](const cGoalie& goalie) { return goalie.Spieler() == nr; }, "GetIndexByLicence");
}

void cGoalies::SortByTime() {
    SortByKey([](const cGoalie& goalie) { return goalie.Zeit(); });
}

std::shared_ptr<cGoalies> cGoalies::Clone() const {
    auto copy = std::make_shared<cGoalies>();
    // Copies go through AddItem without passing keys, so the clone holds new entry objects with
    // the same field values.
    for (const Ptr& goalie : mCol.NewEnum())
        copy->AddItem(*goalie);
    return copy;
}

qint32 cGoalies::GetGolieByTime(qint16 nTime) const {
    qint32 bestTime = -1;
    qint32 result = 0;
    for (const Ptr& goalie : mCol.NewEnum())
        if (goalie->Zeit() <= nTime && goalie->Zeit() > bestTime) {
            bestTime = goalie->Zeit();
            result = goalie->Spieler();
        }
    return result;
}

qint32 cGoalies::GetFirstGoalie() const {
    for (const Ptr& goalie : mCol.NewEnum())
        if (goalie->Zeit() == 0 && goalie->Spieler() > 0)
            return goalie->Spieler();
    return -1;
}

bool cGoalies::HasTime(qint32 nTime) const {
    return AnyRecord([nTime](const cGoalie& goalie) { return goalie.Zeit() == nTime; }, "HasTime");
}

void cGoalies::Delete(bool bTeam, qint32 lMatch) {
    DB().ExeSQL(QStringLiteral("DELETE * FROM tbGoalie") + SideFilter(bTeam, lMatch) + QLatin1Char(';'));
}
