#include "events/cNotes.h"

#include "core/Localisation.h"
#include "core/VbError.h"
#include "core/VbHelpers.h"
#include "core/cLogFile.h"
#include "db/Vellacor_lib_sql.h"
#include "db/cDB.h"
#include "model/RowReader.h"
#include "model/cMatch.h"

#include <QLocale>
#include <iterator>
#include <optional>

namespace {

// The date formats a note's date text is read in: the stored form first, then the user's short date with a
// four-digit year and as the locale writes it; each with a time of day (24-hour or the user's) or without.
QStringList DateFormats() {
    const QString shortDate = QLocale::system().dateFormat(QLocale::ShortFormat);
    QStringList dates{QStringLiteral("yyyy-MM-dd"), Vb::ShortDateFormat()};
    if (!dates.contains(shortDate))
        dates << shortDate;
    QStringList times{QStringLiteral("H:mm:ss"), QStringLiteral("H:mm")};
    for (const QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat}) {
        const QString t = Vb::TimeFormat(type);
        if (!times.contains(t))
            times << t;
    }
    QStringList formats;
    for (const QString& d : dates) {
        for (const QString& t : times)
            formats << d + QLatin1Char(' ') + t;
        formats << d;
    }
    return formats;
}

// The date-time a text stands for; an empty text gives no date. A two-digit year is read as 1930 to 2029.
// Throws VbError(13) for any other text that is not a date.
// A text in the stored form "yyyy-MM-dd hh:mm:ss", read as the first of the formats reads it but without the
// locale's parser; nothing for any other text, and for a time of day that the clock skips.
std::optional<QDateTime> StoredForm(const QString& s) {
    static const char Pattern[] = "0000-00-00 00:00:00";
    if (s.size() != qsizetype(sizeof(Pattern) - 1))
        return std::nullopt;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (Pattern[i] == '0' ? (c < u'0' || c > u'9') : c != char16_t(Pattern[i]))
            return std::nullopt;
    }
    const auto part = [&s](int from, int length) { return QStringView(s).mid(from, length).toInt(); };
    const QDate date(part(0, 4), part(5, 2), part(8, 2));
    const QTime time(part(11, 2), part(14, 2), part(17, 2));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const QDateTime d(date, time);
    if (!d.isValid() || d.time() != time)
        return std::nullopt;
    return d;
}

QDateTime DateFromText(const QString& text) {
    const QString s = text.trimmed();
    if (s.isEmpty())
        return QDateTime();
    if (const std::optional<QDateTime> stored = StoredForm(s))
        return *stored;
    const QLocale locale = QLocale::system();
    for (const QString& format : DateFormats()) {
        QDateTime d = locale.toDateTime(s, format);
        if (!d.isValid())
            continue;
        if (!format.contains(QLatin1String("yyyy")) && d.date().year() < 1930)
            d = d.addYears(100);
        return d;
    }
    throw VbError(VbErr::TypeMismatch, VbErrorText(VbErr::TypeMismatch));
}

} // namespace

cNotes::Ptr cNotes::Add(const QString& SpielNr, const QString& SpielerNr, const QString& Beginn,
                        const QString& Ende, const QString& Bemerkung, const QString& NotizName,
                        const QString& Notiz, const QString& key) {
    auto n = std::make_shared<cNote>();
    n->setSpielNr(Vb::CLng(SpielNr));
    n->setSpielerNr(Vb::CLng(SpielerNr));
    n->setBeginn(DateFromText(Beginn));
    n->setEnde(DateFromText(Ende));
    n->setBemerkung(Bemerkung);
    n->setNotizName(NotizName);
    n->setNotiz(Notiz);
    return Append(n, key);
}

namespace {

// The statement of the notes of the players whose condition is given (" = 5", " IN (5,7)") that are valid on
// the open match's day, latest first: each player's notes come in the order that a statement of his own gives
// them.
QString NotesStatement(const QString& players) {
    const QDate day = CurrentMatch().Anfang().date();
    const QString dayEnd = Vellacor_lib::sDateSQL(QDateTime(day, QTime(23, 59)));
    const QString dayStart = Vellacor_lib::sDateSQL(QDateTime(day, QTime(0, 0)));
    const QString sfx = LanguageSuffix;
    return QStringLiteral("SELECT qu_SpielerNotiz.Spieler As Spieler, qu_SpielerNotiz.Spiel As Spiel, "
                          "qu_SpielerNotiz.Beginn As Beginn, qu_SpielerNotiz.Ende As Ende, "
                          "qu_SpielerNotiz.Bemerkung As Bemerkung, qu_SpielerNotiz.Notiz") +
           sfx + QStringLiteral(" As Notiz, qu_SpielerNotiz.NotizName") + sfx +
           QStringLiteral(" As NotizName  FROM qu_SpielerNotiz WHERE qu_SpielerNotiz.Spieler") + players +
           QStringLiteral(" AND qu_SpielerNotiz.Beginn <= ") + dayEnd +
           QStringLiteral(" AND qu_SpielerNotiz.Ende >= ") + dayStart + QStringLiteral(" ORDER BY ");
}

// The columns of a note row in the order Add takes them.
const char* const NoteColumns[] = {"Spiel", "Spieler", "Beginn", "Ende", "Bemerkung", "NotizName", "Notiz"};
constexpr int NoteColumnCount = int(std::size(NoteColumns));

} // namespace

void cNotes::Load(qint32 nSpielerNr) {
    try {
        const ScopedRecordset rs(NotesStatement(QStringLiteral(" = ") + QString::number(nSpielerNr)) +
                                 QStringLiteral("qu_SpielerNotiz.Beginn DESC"));
        const auto text = [&rs](const char* field) { return Vb::CStr(rs.GetField(QLatin1String(field))); };
        while (!rs.Eof()) {
            Add(text("Spiel"), text("Spieler"), text("Beginn"), text("Ende"), text("Bemerkung"),
                text("NotizName"), text("Notiz"), QString());
            rs.MoveNext();
        }
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cNotes: Load"), e);
    }
}

void cNotes::LoadEach(const QList<std::pair<std::shared_ptr<cNotes>, qint32>>& lists) {
    const QString logText = QStringLiteral("cNotes: Load");
    // Descending by player and begin: a walk of the index on (Spieler, Beginn) backwards, as the statement of
    // one player walks it, so notes that begin together come in the same order.
    const RowReader::KeyedRows rows(
        RowReader::DistinctKeys(lists),
        [](const QString& players) {
            return NotesStatement(players) +
                   QStringLiteral("qu_SpielerNotiz.Spieler DESC, qu_SpielerNotiz.Beginn DESC");
        },
        "Spieler", QList<const char*>(std::begin(NoteColumns), std::end(NoteColumns)), logText);
    for (const auto& [notes, player] : lists) {
        rows.ForEachRowOf(player, logText, [&notes](const RowReader::Field& field) {
            QString t[NoteColumnCount];
            for (int c = 0; c < NoteColumnCount; ++c)
                t[c] = Vb::CStr(field(NoteColumns[c]));
            notes->Add(t[0], t[1], t[2], t[3], t[4], t[5], t[6], QString());
        });
    }
}
