/*
 * Answers the rule questions of one player card: some read the entry lists already loaded on the
 * card, others query tbSKEintrag, tbClub or tbTeam afresh with the card's number or clubs, so
 * their answers follow the database at the time of the call. LoadEntries fills the five entry
 * lists, either for one card with one statement per table or for many cards with one statement per
 * table for all of them. Both forms empty the rule 6047 list when its table is missing.
 */
#include "rules/cPlayercard.h"

#include "core/VbHelpers.h"
#include "db/cDB.h"
#include "model/RowReader.h"
#include "model/cMatch.h"
#include "rules/cPlayercards.h"

bool cPlayercard::isRQForClass(qint32 vnKlasseNr) const {
    return mRQ_KlasseNr == vnKlasseNr || mRQ_NW_KlasseNr == vnKlasseNr;
}

qint16 cPlayercard::GetSpieleByKlasseNr(qint16 nKlasseNr, bool bOnlyMaxEntries) const {
    const QVariant anzahl = RowReader::FirstValue(
        QStringLiteral(
            "SELECT Anzahl FROM tbSKEintrag WHERE SKNr = %1 AND tbSKEintrag.KlasseNr = %2 ORDER BY "
            "rowid")
            .arg(mNr)
            .arg(nKlasseNr),
        QStringLiteral("Anzahl"));
    // No row gives an empty value and so 0 games.
    const qint16 games = Vb::IsEmpty(anzahl) ? 0 : Vb::CInt(anzahl);
    if (!bOnlyMaxEntries)
        return games;
    // Example: class 10 with 4 games gives 1, class 50 with 4 games gives 3, and either one with
    // bOnlyMaxEntries false gives 4.
    return qMin<qint16>(games, nKlasseNr == 10 || nKlasseNr == 20 ? 1 : 3);
}

qint16 cPlayercard::GetMaxEintraege() const {
    // Sorting by Anzahl in descending order makes the first row the largest count of the card.
    const QVariant anzahl = RowReader::FirstValue(
        QStringLiteral("SELECT Anzahl FROM tbSKEintrag WHERE SKNr = %1 ORDER BY Anzahl DESC").arg(mNr),
        QStringLiteral("Anzahl"));
    const qint16 games = Vb::IsEmpty(anzahl) ? 0 : Vb::CInt(anzahl);
    // The cap depends on the category of the open match, not on the class of the row.
    return qMin<qint16>(games, CurrentMatch().Kategorie() == 10 ? 1 : 3);
}

QString cPlayercard::GetClubname() const {
    QString name;
    const ScopedRecordset rs(
        QStringLiteral("SELECT Name FROM tbClub WHERE Nr = %1 ORDER BY rowid").arg(mClubNr));
    // Each row overwrites the name, so with several rows the last one read wins.
    for (; !rs.Eof(); rs.MoveNext())
        name = Vb::CStr(rs.GetField(QStringLiteral("Name")));
    return name;
}

bool cPlayercard::HasOtherTeamGames(qint32 nTeamKlasse, qint32 nTeamNr, qint32 nClubNr) const {
    QString sql =
        QStringLiteral("SELECT tbTeam.Nr As Nr FROM tbTeam LEFT JOIN tbLiga ON tbTeam.Liga = tbLiga.Nr "
                       "WHERE (tbLiga.KlasseNr = %1)")
            .arg(nTeamKlasse);
    // With nClubNr 0 or below, the teams of every club in the class are searched.
    if (nClubNr > 0)
        sql += QStringLiteral(" AND (tbTeam.Club = %1)").arg(nClubNr);
    bool found = false;
    const QList<cPlayercardEntrys::Ptr> entries = mEntrys->NewEnum();
    const ScopedRecordset rs(sql);
    // The team nTeamNr itself is skipped, and only entries with games in that class count.
    // Example: an entry of 3 games for team 8 in class 50, asked with class 50 and team 7, gives
    // true; asked with team 8, false.
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint32 team = Vb::CLng(rs.GetField(QStringLiteral("Nr")));
        if (team == nTeamNr)
            continue;
        for (const auto& e : entries)
            if (e->Anzahl > 0 && e->Team == team && e->KlasseNr == nTeamKlasse)
                found = true;
    }
    return found;
}

QString cPlayercard::GetTypAsLetter() const {
    switch (mTyp) {
    case 1:
        return QStringLiteral("B");
    case 2:
        return QStringLiteral("-");
    default:
        return QStringLiteral("A");
    }
}

qint16 cPlayercard::GetTypNrFromLetter(const QString& sTyp) {
    return cPlayercards::GetTypNrFromLetter(sTyp);
}

bool cPlayercard::isNL(qint32 nKlasseNr) {
    return nKlasseNr == 10 || nKlasseNr == 20 || nKlasseNr == 300 || nKlasseNr == 305;
}

bool cPlayercard::isAL(qint32 nKlasseNr) {
    return nKlasseNr != 0 && !isNL(nKlasseNr);
}

// This asks only for the class of an entry and ignores its games, unlike
// cPlayercardEntrys::HasNLGames, which asks for category 10 with games.
bool cPlayercard::HasNLGames() const {
    for (const auto& e : mEntrys->NewEnum())
        if (isNL(e->KlasseNr))
            return true;
    return false;
}

bool cPlayercard::CheckForValidTeam(qint32 nTeamNr) const {
    const ScopedRecordset rs(
        QStringLiteral(
            "SELECT tbTeam.Nr As Nr FROM tbTeam WHERE (tbTeam.Club = %1 OR tbTeam.Club = %2) AND Nr=%3")
            .arg(mClubNr)
            .arg(mClubNr2)
            .arg(nTeamNr));
    // Any row means the team number belongs to the licence club or the partner club.
    return !rs.Eof();
}

void cPlayercard::LoadEntries(bool rule6047Table) {
    // Each loader empties its list before reading, so a second call replaces the entries rather
    // than adding to them; with rule6047Table false the 6047 list is only emptied.
    mEntrys->Load(mNr);
    mRule6006->LoadRule6006(mNr);
    mRule6007->LoadRule6007(mNr);
    mRule6011->LoadRule6011(mNr);
    mRule6047->LoadRule6047(mNr, rule6047Table);
}

void cPlayercard::LoadEntries(const QList<std::shared_ptr<cPlayercard>>& cards, bool rule6047Table) {
    using Lists = QList<std::pair<EntrysPtr, qint32>>;
    // Each row pairs a table with the procedure name of its single-card loader, so batch failures
    // are logged under the same names, and with the member that holds that table's list.
    const struct {
        const char* table;
        const char* procedure;
        EntrysPtr cPlayercard::*list;
    } tables[] = {{"tbSKEintrag", "Load", &cPlayercard::mEntrys},
                  {"tbSKEintragRule6006", "LoadRule6006", &cPlayercard::mRule6006},
                  {"tbSKEintragRule6007", "LoadRule6007", &cPlayercard::mRule6007},
                  {"tbSKEintragRule6011", "LoadRule6011", &cPlayercard::mRule6011},
                  {"tbSKEintragRule6047", "LoadRule6047", &cPlayercard::mRule6047}};
    for (const auto& t : tables) {
        Lists lists;
        for (const auto& card : cards)
            lists.append({(*card).*t.list, card->mNr});
        // Without the 6047 table the lists are emptied and no statement is run, as LoadRule6047
        // does with tableExists false.
        if (t.list == &cPlayercard::mRule6047 && !rule6047Table) {
            for (const auto& list : std::as_const(lists))
                list.first->RemoveAll();
            continue;
        }
        // An empty card list runs no statement at all.
        if (!lists.isEmpty())
            cPlayercardEntrys::LoadEachFrom(QLatin1String(t.table), lists, QLatin1String(t.procedure));
    }
}
