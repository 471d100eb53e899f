/*
 * Loads the coach rows once per database into a lazily created list. There is one entry per team a
 * coach coaches, and one entry for a coach without a team, each with a display text built by
 * GetBez. Text columns go through TextOrEmpty, so Null values become empty texts. GetNr finds a
 * coach by the start of his display text through NrByPrefix.
 */
#include "model/cCoaches.h"

#include "core/Localisation.h"
#include "core/VbHelpers.h"
#include "db/cDB.h"
#include "model/LazyGlobal.h"
#include "model/RowReader.h"

cCoaches& CoachList() {
    return LazyGlobal<cCoaches>::get();
}

void ResetCoachList() {
    LazyGlobal<cCoaches>::reset();
}

cCoaches::cCoaches() {
    using RowReader::TextOrEmpty;
    // A coach without a team, or whose team has no league, gets Null team and league names from the outer
    // join: they read as empty texts and the loading goes on.
    const QString ligaColumn = QStringLiteral("LigaName") + LanguageSuffix;
    // Ordered by coach surname, first name, team and league, so the list comes in display order.
    RowReader::ForEachRow(
        QStringLiteral("SELECT tbCoach.Nr, tbCoach.Name, tbCoach.Vorname, tbTeam.Name AS TeamName, "
                       "tbLiga.Name AS LigaName, tbLiga.NameF AS LigaNameF, tbLiga.NameI AS LigaNameI"
                       " FROM tbCoach LEFT JOIN (tbLiga RIGHT JOIN tbTeam ON tbLiga.Nr = tbTeam.Liga)"
                       " ON tbCoach.Nr = tbTeam.Coach"
                       " ORDER BY tbCoach.Name, tbCoach.Vorname, tbTeam.Name, tbLiga.Name"),
        QStringLiteral("cCoaches: Class_Initialize"), [this, &ligaColumn](qint16 h) {
            const QString vorname = TextOrEmpty(DB().GetField(h, QStringLiteral("Vorname")));
            const QString name = TextOrEmpty(DB().GetField(h, QStringLiteral("Name")));
            const QString bez =
                GetBez(vorname, name, TextOrEmpty(DB().GetField(h, QStringLiteral("TeamName"))),
                       TextOrEmpty(DB().GetField(h, ligaColumn)));
            Add(Vb::CLng(DB().GetField(h, QStringLiteral("Nr"))), vorname, name, bez);
        });
}

std::shared_ptr<cCoach> cCoaches::Add(qint32 Nr, const QString& Vorname, const QString& Nachname,
                                      const QString& Bezeichnung, const QString& sKey) {
    auto coach = std::make_shared<cCoach>();
    coach->Nr = Nr;
    coach->Vorname = Vorname;
    coach->Nachname = Nachname;
    coach->Bezeichnung = Bezeichnung;
    return Append(coach, sKey);
}

qint16 cCoaches::GetIndex(qint32 lNr) const {
    return IndexOfNr(lNr);
}

qint32 cCoaches::GetNr(const QString& sText) const {
    // The display text begins with the surname and then the first name, so the prefix is matched
    // in that order.
    return NrByPrefix(sText, [](const cCoach& c) { return c.Bezeichnung; });
}

QString cCoaches::GetBez(const QString& sVorname, const QString& sName, const QString& sTeamName,
                         const QString& sLigaName) const {
    // Example: "Muster", "Hans", team "Adler" and league "Elite" give "Muster Hans (Adler-Elite)";
    // a coach without a team gives "Muster Hans (-)".
    QString s = QStringLiteral("{Name} {Vorname} ({TeamName}-{LigaName})");
    s.replace(QStringLiteral("{Vorname}"), sVorname);
    s.replace(QStringLiteral("{Name}"), sName);
    s.replace(QStringLiteral("{TeamName}"), sTeamName);
    s.replace(QStringLiteral("{LigaName}"), sLigaName);
    return s;
}
