#include "events/cNotes.h"

#include "core/Localisation.h"
#include "core/VbError.h"
#include "core/VbHelpers.h"
#include "core/cLogFile.h"
#include "db/Vellacor_lib_sql.h"
#include "db/cDB.h"
#include "model/cMatch.h"

#include <QLocale>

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
QDateTime DateFromText(const QString& text) {
    const QString s = text.trimmed();
    if (s.isEmpty())
        return QDateTime();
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

void cNotes::Load(qint32 nSpielerNr) {
    try {
        const QDate day = CurrentMatch().Anfang().date();
        const QString dayEnd = Vellacor_lib::sDateSQL(QDateTime(day, QTime(23, 59)));
        const QString dayStart = Vellacor_lib::sDateSQL(QDateTime(day, QTime(0, 0)));
        const QString sfx = LanguageSuffix;
        const ScopedRecordset rs(
            QStringLiteral("SELECT qu_SpielerNotiz.Spieler As Spieler, qu_SpielerNotiz.Spiel As Spiel, "
                           "qu_SpielerNotiz.Beginn As Beginn, qu_SpielerNotiz.Ende As Ende, "
                           "qu_SpielerNotiz.Bemerkung As Bemerkung, qu_SpielerNotiz.Notiz") +
            sfx + QStringLiteral(" As Notiz, qu_SpielerNotiz.NotizName") + sfx +
            QStringLiteral(" As NotizName  FROM qu_SpielerNotiz WHERE qu_SpielerNotiz.Spieler = ") +
            QString::number(nSpielerNr) + QStringLiteral(" AND qu_SpielerNotiz.Beginn <= ") + dayEnd +
            QStringLiteral(" AND qu_SpielerNotiz.Ende >= ") + dayStart +
            QStringLiteral(" ORDER BY qu_SpielerNotiz.Beginn DESC"));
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
