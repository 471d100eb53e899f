// The upload rows of the players: line-ups, absentees, locally created players, eligibility results.
#include "core/cLogFile.h"
#include "db/cDB.h"
#include "exchange/Transfer_lib_rows.h"
#include "exchange/Transfer_lib_templates.h"
#include "model/Vellacor_lib_rules.h"
#include "model/cMatch.h"
#include "model/cPlayer.h"
#include "model/cPlayers.h"
#include "model/cTeam.h"
#include "rules/cPlayercard.h"
#include "rules/cPlayercards.h"

#include <exception>

namespace Transfer_lib {

namespace {

// The stored match's number as text; every query here selects by it.
QString matchNr() {
    return QString::number(CurrentMatch().Nr());
}

QString field(const ScopedRecordset& rs, const char* name) {
    return ValueText(rs.GetField(QLatin1String(name)));
}

// "1" when BoolText reads the value as true, else "0"; BoolText throws for a text it can read
// neither as Boolean nor as number.
QString oneOrZero(const QVariant& stored) {
    return BoolText(stored) == QLatin1String("True") ? QStringLiteral("1") : QStringLiteral("0");
}

// The side's rows of a match's player table, by player number.
QString sideRows(const QString& table, bool home) {
    // "%1" fills every table place; for match 7 the home side gets "Spiel = 7 AND Team <> 0", the
    // guest side "Team = 0".
    return QStringLiteral(
               "SELECT DISTINCTROW %1.* FROM %1 WHERE %1.Spiel = %2 AND %1.Team %3 ORDER BY %1.Spieler")
        .arg(table, matchNr(), home ? QStringLiteral("<> 0") : QStringLiteral("= 0"));
}

// The roster player of the row's "Spieler", or none when the side's roster lacks him.
cPlayers::PlayerPtr rosterPlayer(const ScopedRecordset& rs, bool home) {
    // Without a roster object the side yields no player, so callers skip all its rows.
    const auto roster = (home ? HeimTeam() : GastTeam()).Spieler();
    if (!roster)
        return nullptr;
    // Only a roster position above 0 counts as found; Item takes that same position.
    const qint16 index = roster->GetIndex(rs.GetField(QLatin1String("Spieler")).toInt());
    return index > 0 ? roster->Item(index) : nullptr;
}

QString teamNr(bool home) {
    return QString::number(home ? CurrentMatch().Heim() : CurrentMatch().Gast());
}

} // namespace

QString GetPlayerText(bool home) {
    try {
        const ScopedRecordset rs(sideRows(QStringLiteral("tbSpiel_Spieler"), home));
        // A side without stored rows gives "" before the template is read.
        if (rs.Eof())
            return QString();
        QString page = ReadTemplate(QStringLiteral("spieler.rtt"));
        // The eligibility text is free text in a ","-separated entry.
        SeparatorFilter freeText(QStringLiteral(",$"));
        QString entries;
        for (; !rs.Eof(); rs.MoveNext()) {
            // Rows whose player is not on the side's roster are dropped without a log line, so the
            // page can hold fewer entries than stored rows.
            const cPlayers::PlayerPtr player = rosterPlayer(rs, home);
            if (!player)
                continue;
            const auto cards = player->Playercard();
            // The club comes from the first card; a player without cards sends 0.
            const qint32 club = cards && cards->Count() > 0 ? cards->Item(1)->ClubNr() : 0;
            const QString skData = freeText(field(rs, "SkData"));
            // Twelve values in a fixed order; an empty SkData goes as "-", and the eleventh value
            // is always "0".
            const QStringList values = {field(rs, "Spieler"),
                                        field(rs, "Linie"),
                                        field(rs, "SpielerNr"),
                                        oneOrZero(rs.GetField(QLatin1String("Partner"))),
                                        Vellacor_lib::IsForeignPlayer(*player) ? QStringLiteral("1")
                                                                               : QStringLiteral("0"),
                                        teamNr(home),
                                        QString::number(club),
                                        field(rs, "Position"),
                                        field(rs, "PositionLinie"),
                                        skData.isEmpty() ? QStringLiteral("-") : skData,
                                        QStringLiteral("0"),
                                        QString::number(player->SkRef())};
            entries += Entry(values, u',', u'$');
        }
        const QString name = QStringLiteral("txtSpieler$$Nr$$");
        const qsizetype at = page.indexOf(name, 0, Qt::CaseInsensitive);
        // The name has 16 characters and "$$Nr$$" is its last 6: found at p, the text from p + 10
        // becomes "1" or "2", giving "txtSpieler1" for home. Letter case is ignored; without the
        // name the page stays as read.
        if (at >= 0)
            page.replace(at + name.size() - 6, 6, home ? QStringLiteral("1") : QStringLiteral("2"));
        freeText.LogIfRemoved(QStringLiteral("GetPlayerText"));
        // FillRow HTML-escapes the entries; the null number leaves any other "$$Nr$$" in place.
        return FillRow(page, QString(), entries);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("Transfer_lib: GetPlayerText"), e);
        return QString();
    }
}

QString GetPlayerMarkText(bool home) {
    try {
        const ScopedRecordset rs(sideRows(QStringLiteral("tbSpiel_Spieler_Absenz"), home));
        if (rs.Eof())
            return QString();
        QString entries;
        for (; !rs.Eof(); rs.MoveNext()) {
            const cPlayers::PlayerPtr player = rosterPlayer(rs, home);
            if (!player)
                continue;
            // Six values; there is no separator filter here, so Merkmal goes as stored.
            const QStringList values = {field(rs, "Spieler"),
                                        field(rs, "SpielerNr"),
                                        oneOrZero(rs.GetField(QLatin1String("Partner"))),
                                        Vellacor_lib::IsForeignPlayer(*player) ? QStringLiteral("1")
                                                                               : QStringLiteral("0"),
                                        teamNr(home),
                                        field(rs, "Merkmal")};
            entries += Entry(values, u',', u'$');
        }
        // Escaped here since HiddenInput takes HTML; home names the field "txtSpielerAbsenz1". If
        // every row was skipped, the input still comes with an empty value.
        return HiddenInput(QStringLiteral("txtSpielerAbsenz"),
                           home ? QStringLiteral("1") : QStringLiteral("2"), HtmlEscape(entries));
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("Transfer_lib: GetPlayerMarkText"), e);
        return QString();
    }
}

QString GetNewPlayer() {
    try {
        // The join gives one row per player card: two cards make two entries, no card makes none.
        // Rows sort by player, then card storage order.
        const ScopedRecordset rs(QStringLiteral(
            "SELECT tbSpieler.*, tbSpielerkarte.ClubNr As ClubSK FROM tbSpieler INNER JOIN tbSpielerkarte ON "
            "tbSpielerkarte.Spieler = tbSpieler.Nr WHERE tbSpieler.Neu <> 0 AND tbSpieler.LizenzNr > "
            "999000000 "
            "ORDER BY tbSpieler.Nr, tbSpielerkarte.rowid"));
        if (rs.Eof())
            return QString();
        const QString rowTemplate = ReadTemplate(QStringLiteral("NeueSpieler.rtt"));
        // Only Name and Vorname are filtered, losing "$" and ";", the two separators of these
        // rows.
        SeparatorFilter freeText(QStringLiteral("$;"));
        QString entries;
        for (; !rs.Eof(); rs.MoveNext()) {
            const QStringList values = {
                field(rs, "Nr"),       freeText(field(rs, "Name")), freeText(field(rs, "Vorname")),
                field(rs, "Ausland"),  field(rs, "ClubSK"),         field(rs, "Position"),
                field(rs, "LizenzNr"), field(rs, "PositionLinie")};
            // "$" splits values and ";" closes an entry, where the line-up uses "," and "$".
            entries += Entry(values, u'$', u';');
        }
        freeText.LogIfRemoved(QStringLiteral("GetNewPlayer"));
        return FillRow(rowTemplate, QString(), entries);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("Transfer_lib: GetNewPlayer"), e);
        return QString();
    }
}

QString GetEligibilityText() {
    // No try and no empty check: errors reach the caller, and a match without results still gets
    // the input with an empty value.
    const ScopedRecordset rs(QStringLiteral("SELECT * FROM tbSpiel_Spieler_Berechtigung WHERE Spiel = ") +
                             matchNr() + QStringLiteral(" ORDER BY TeamNr, Spieler"));
    QString entries;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList values;
        for (const char* name : {"Spieler", "TeamNr", "SKRef", "Berechtigung", "SperreNr"})
            values << field(rs, name);
        entries += Entry(values, u',', u'$');
    }
    // The null number leaves "$$Nr$$" empty, so the field is just "txtSpielerberechtigung".
    return HiddenInput(QStringLiteral("txtSpielerberechtigung"), QString(), HtmlEscape(entries)) +
           QStringLiteral("\r\n");
}

} // namespace Transfer_lib
