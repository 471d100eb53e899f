// The upload rows of the match and its events.
#include "core/ProgramState.h"
#include "core/cLogFile.h"
#include "db/Vellacor_lib_db.h"
#include "db/Vellacor_lib_sql.h"
#include "db/cDB.h"
#include "exchange/Transfer_lib_rows.h"
#include "exchange/Transfer_lib_templates.h"
#include "model/Vellacor_lib_absent.h"
#include "model/Vellacor_lib_gametime.h"
#include "model/Vellacor_lib_periodscores.h"
#include "model/cMatch.h"
#include "model/cPlayer.h"
#include "model/cPlayers.h"

#include <QMap>
#include <exception>

namespace Transfer_lib {

namespace {

// Read on each call, so every query below follows the match that is open at that moment.
QString matchNr() {
    return QString::number(CurrentMatch().Nr());
}

// Every column value passes through ValueText, so the fields of all rows share one text form.
QString field(const ScopedRecordset& rs, const char* name) {
    return ValueText(rs.GetField(QLatin1String(name)));
}

QStringList fields(const ScopedRecordset& rs, std::initializer_list<const char*> names) {
    QStringList out;
    for (const char* name : names)
        out << field(rs, name);
    return out;
}

// A goal's player reference: a number from 1 to 999 is a jersey number and becomes the licence number of
// the side's player wearing it (what the field holds for every other goal); any other value goes as stored.
QString playerReference(const QVariant& stored, const cPlayers* players) {
    const QString text = ValueText(stored);
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    // Non-numbers, 0, negative values, values above 999 and a missing player list pass through
    // unchanged. For example, "17" with a side player wearing 17 and holding licence 4032 becomes
    // "4032".
    if (!ok || n < 1 || n > 999 || !players)
        return text;
    for (const auto& p : players->NewEnum())
        if (p->SpielerNr() == n)
            return QString::number(p->LizenzNr());
    // A jersey number that nobody on the side wears also goes as stored.
    return text;
}

// The side's rows of a table that holds "Team" as -1 (home) or 0.
QString sideFilter(bool home) {
    return QStringLiteral(" AND Team = ") + (home ? QStringLiteral("-1") : QStringLiteral("0"));
}

} // namespace

QString GetMatchText() {
    try {
        const cMatch& m = CurrentMatch();
        const ScopedRecordset rs(QStringLiteral("SELECT * FROM tbSpiel WHERE Nr = ") + matchNr() +
                                 QStringLiteral(" ORDER BY rowid"));
        if (rs.Eof())
            return QString();
        // The winner field is "1" when home leads, "2" when the guest leads and "0" on a draw; for
        // example, 3:1 gives "1". The goals come from the match in memory, not from the table.
        const QString winner = m.MatchHeimTore() > m.MatchGastTore()   ? QStringLiteral("1")
                               : m.MatchHeimTore() < m.MatchGastTore() ? QStringLiteral("2")
                                                                       : QStringLiteral("0");
        const QString rowTemplate = ReadTemplate(QStringLiteral("Spiel.rtt"));
        // Free texts lose their "$" because the row's values are joined with "$". The filter
        // remembers the removals for LogIfRemoved after the loop.
        SeparatorFilter freeText(QStringLiteral("$"));
        // A free text of the row: apostrophes doubled, no "$".
        const auto text = [&](const QString& value) { return freeText(Vellacor_lib::SQLStr(value)); };
        const auto S = [&](const char* name) { return text(field(rs, name)); };
        QString out;
        for (; !rs.Eof(); rs.MoveNext()) {
            QString absent = field(rs, "Bemerkungen2");
            // With AbsenceMode 0, the stored absences are split into a home part and a guest part.
            // Each part is parsed, and the two are joined as home|guest.
            if (OpenGame.AbsenceMode == 0)
                absent = Vellacor_lib::GetParsedAbsent(Vellacor_lib::GetRemarksPart(absent, true), 1, true) +
                         QLatin1Char('|') +
                         Vellacor_lib::GetParsedAbsent(Vellacor_lib::GetRemarksPart(absent, false), 1, false);
            // The order of this list is the field order of the upload row, so inserting or moving
            // an entry shifts every later field.
            const QStringList values = {
                field(rs, "Nr"),
                field(rs, "Leitzahl"),
                field(rs, "Zuschauer"),
                UploadDateText(rs.GetField(QLatin1String("Anfang"))),
                UploadDateText(rs.GetField(QLatin1String("Ende"))),
                S("Stadion"),
                S("Schiedsrichter"),
                S("ZeitnehmerName"),
                S("PunktrichterName"),
                S("Linienrichter1"),
                S("Linienrichter2"),
                S("Torrichter1Name"),
                S("Torrichter2Name"),
                field(rs, "Heim"),
                field(rs, "HeimCaptain"),
                field(rs, "HeimAssistent1"),
                field(rs, "HeimAssistent2"),
                field(rs, "Gast"),
                field(rs, "GastCaptain"),
                field(rs, "GastAssistent1"),
                field(rs, "GastAssistent2"),
                field(rs, "Runde"),
                QString::number(m.MatchHeimTore()),
                QString::number(m.MatchGastTore()),
                winner,
                field(rs, "Status"),
                field(rs, "HeimKeyplayer"),
                field(rs, "GastKeyplayer"),
                field(rs, "HeimCoach"),
                field(rs, "GastCoach"),
                S("Bemerkungen"),
                text(absent),
                S("SchiedsrichterName"),
                S("Linienrichter1Name"),
                S("Linienrichter2Name"),
                S("Schiedsrichter2"),
                S("Schiedsrichter2Name"),
                field(rs, "Overtimes"),
            };
            // No row number is passed here, while the goal and penalty rows pass their running
            // number.
            out += FillRow(rowTemplate, QString(), Entry(values, u'$', u'$'));
        }
        freeText.LogIfRemoved(QStringLiteral("GetMatchText"));
        return out;
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("Transfer_lib: GetMatchText"), e);
        return QString();
    }
}

QString GetGoalText(bool revoked, QString* scoreLine) {
    if (scoreLine)
        *scoreLine = QStringLiteral("-:-");
    try {
        const cMatch& m = CurrentMatch();
        QString table = QStringLiteral("tbTor");
        if (revoked) {
            if (!Vellacor_lib::HasRevokedGoalTable())
                return QString();
            table = QStringLiteral("tbTorAberkannt");
        }
        const ScopedRecordset rs(QStringLiteral("SELECT * FROM ") + table +
                                 QStringLiteral(" WHERE Spiel = ") + matchNr() +
                                 QStringLiteral(" ORDER BY rowid"));
        QString rowTemplate = ReadTemplate(QStringLiteral("Tore.rtt"));
        // Revoked rows reuse the goal template under their own field name.
        if (revoked)
            rowTemplate.replace(QStringLiteral("txtTor"), QStringLiteral("txtTorAberkannt"));
        QString out;
        qint32 row = 0;
        qint32 homeIndex = 0;
        qint32 guestIndex = 0;
        qint32 latest = 0;
        QMap<int, int> homeCounts;
        QMap<int, int> guestCounts;
        for (; !rs.Eof(); rs.MoveNext()) {
            ++row;
            const QString team = BoolText(rs.GetField(QLatin1String("Team")));
            const bool home = team == QLatin1String("True");
            // sideIndex counts each side's goals separately, while row counts all rows. For
            // example, the order home, guest, home gives side indices 1, 1, 2 and rows 1, 2, 3.
            const qint32 sideIndex = home ? ++homeIndex : ++guestIndex;
            const auto players = home ? m.HeimSpieler() : m.GastSpieler();
            QStringList values = {field(rs, "Spiel"),
                                  team,
                                  QString::number(sideIndex),
                                  field(rs, "Zeit"),
                                  playerReference(rs.GetField(QLatin1String("Spieler")), players.get()),
                                  playerReference(rs.GetField(QLatin1String("Assist1")), players.get()),
                                  playerReference(rs.GetField(QLatin1String("Assist2")), players.get())};
            // Revoked rows add their Aberkannt field. Counted goals add the twelve fields P1 to P6
            // and M1 to M6 instead.
            if (revoked)
                values << field(rs, "Aberkannt");
            else
                values << fields(rs,
                                 {"P1", "P2", "P3", "P4", "P5", "P6", "M1", "M2", "M3", "M4", "M5", "M6"});
            out += FillRow(rowTemplate, QString::number(row), Entry(values, u'$', u'$'));
            // Only counted goals feed the period score. A time that GetPeriodOfTime maps to period
            // 0 or below is not counted, and latest keeps the highest goal time for
            // GetPeriodResults.
            if (!revoked) {
                const qint32 time = rs.GetField(QLatin1String("Zeit")).toInt();
                latest = std::max(latest, time);
                const qint16 period = Vellacor_lib::GetPeriodOfTime(QString::number(time), 1);
                if (period > 0)
                    ++(home ? homeCounts : guestCounts)[period];
            }
        }
        if (scoreLine)
            *scoreLine = Vellacor_lib::GetPeriodResults(homeCounts, guestCounts, qint16(latest));
        return out;
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("Transfer_lib: GetGoalText"), e);
        return QString();
    }
}

QString GetPenaltyText() {
    try {
        const ScopedRecordset rs(QStringLiteral("SELECT * FROM tbStrafe WHERE Spiel = ") + matchNr() +
                                 QStringLiteral(" ORDER BY rowid"));
        // When there are no penalties, an empty text is returned without reading the template.
        if (rs.Eof())
            return QString();
        const QString rowTemplate = ReadTemplate(QStringLiteral("Strafen.rtt"));
        QString out;
        // row starts at 1 and is passed with each filled row.
        for (qint32 row = 1; !rs.Eof(); rs.MoveNext(), ++row) {
            QStringList values = {field(rs, "Spiel"), BoolText(rs.GetField(QLatin1String("Team")))};
            values << fields(rs, {"Index", "Spieler", "Foul", "Minuten", "Zeit", "Anfang", "Ende"});
            out += FillRow(rowTemplate, QString::number(row), Entry(values, u'$', u'$'));
        }
        return out;
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("Transfer_lib: GetPenaltyText"), e);
        return QString();
    }
}

QString GetGoalieText() {
    try {
        const ScopedRecordset rs(QStringLiteral("SELECT * FROM tbGoalie WHERE Spiel = ") + matchNr() +
                                 QStringLiteral(" ORDER BY rowid"));
        QString entries;
        for (; !rs.Eof(); rs.MoveNext()) {
            const QStringList values = {field(rs, "Spiel"), BoolText(rs.GetField(QLatin1String("Team"))),
                                        field(rs, "Index"), field(rs, "Spieler"), field(rs, "Zeit")};
            entries += Entry(values, u',', u'$');
        }
        // All goalie records are collected as entries and filled into the template once, not one
        // row per record.
        return FillRow(ReadTemplate(QStringLiteral("Goalie.rtt")), QString(), entries);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("Transfer_lib: GetGoalieText"), e);
        return QString();
    }
}

QString GetSoGText(bool home) {
    // This function and the next three have no try block, so a database error reaches the caller;
    // SendMatchData catches it. Only players with a positive Total are sent.
    const ScopedRecordset rs(
        QStringLiteral("SELECT D1,D2,D3,D4,D5,Total,Spieler,Spiel,Goalie FROM tbSoG WHERE Spiel = ") +
        matchNr() + sideFilter(home) + QStringLiteral(" AND Total > 0 ORDER BY rowid;"));
    QString out;
    for (; !rs.Eof(); rs.MoveNext())
        out += Entry(fields(rs, {"D1", "D2", "D3", "D4", "Total", "Spieler", "Goalie", "Spiel", "D5"}), u',',
                     u'$');
    return out;
}

QString GetPenaltyShotText(bool home) {
    const ScopedRecordset rs(
        QStringLiteral("SELECT Reihenfolge, Spieler,Goalie,Tor,Spiel FROM tbPenalty WHERE "
                       "Spiel = ") +
        matchNr() + sideFilter(home) + QStringLiteral(" ORDER BY rowid;"));
    QString out;
    for (; !rs.Eof(); rs.MoveNext()) {
        // Tor is sent as "1" or "0" rather than as True or False.
        const QString scored = BoolText(rs.GetField(QLatin1String("Tor"))) == QLatin1String("True")
                                   ? QStringLiteral("1")
                                   : QStringLiteral("0");
        out += Entry(
            {field(rs, "Reihenfolge"), field(rs, "Spieler"), field(rs, "Goalie"), scored, field(rs, "Spiel")},
            u',', u'$');
    }
    return out;
}

QString GetProtestText(bool home) {
    const cMatch& m = CurrentMatch();
    const ScopedRecordset rs(
        QStringLiteral("SELECT Spiel,TeamNr,Zeit,Grund,Bestaetigt FROM tbSpielProtest WHERE Spiel = ") +
        matchNr() + QStringLiteral(" AND TeamNr = ") + QString::number(home ? m.Heim() : m.Gast()) +
        QStringLiteral(" ORDER BY rowid;"));
    // Without a loop, only the first protest row of the side is sent.
    if (rs.Eof())
        return QString();
    SeparatorFilter freeText(QStringLiteral("$"));
    const QString out = Entry({field(rs, "Spiel"), field(rs, "TeamNr"), field(rs, "Zeit"),
                               freeText(Vellacor_lib::SQLStr(field(rs, "Grund"))),
                               BoolText(rs.GetField(QLatin1String("Bestaetigt")))},
                              u'$', u'$');
    freeText.LogIfRemoved(QStringLiteral("GetProtestText"));
    return out;
}

QString GetGameTimeText() {
    const ScopedRecordset rs(QStringLiteral("SELECT * FROM tbSpielZeit WHERE Spiel = ") + matchNr() +
                             QStringLiteral(" ORDER BY RealZeitUTC, rowid"));
    QString entries;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QStringList values = {
            field(rs, "ZeitTyp"), field(rs, "Zeit"),
            field(rs, "Periode"), UploadDateText(rs.GetField(QLatin1String("RealZeitUTC"))),
            field(rs, "Status"),  field(rs, "AktionsTyp"),
            field(rs, "UniqueID")};
        entries += Entry(values, u',', u'$');
    }
    // The entries are HTML-escaped because they go into the value of a hidden input. The trailing
    // CRLF gives the input a line of its own on the page.
    return HiddenInput(QStringLiteral("txtSpielZeit"), QString(), HtmlEscape(entries)) +
           QStringLiteral("\r\n");
}

} // namespace Transfer_lib
