/*
 * Helpers that the game report's layouts call while they build and fill their forms. Controls are
 * found by name in a report's Detail section. Names, league, score, remarks and page texts come
 * from the current match, the official and coach lists, the database and the shared page counters.
 * Missing objects and overflows raise VbError codes, and Trap logs any std::exception that a
 * wrapped procedure throws and then returns normally.
 */
#include "reports/GameReportCommon.h"

#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/VbHelpers.h"
#include "core/cLogFile.h"
#include "db/cDB.h"
#include "events/cGoals.h"
#include "events/cPenaltys.h"
#include "model/Vellacor_lib_absent.h"
#include "model/Vellacor_lib_gametime.h"
#include "model/cCoaches.h"
#include "model/cMatch.h"
#include "model/cPlayers.h"
#include "model/cSRs.h"
#include "reports/PrintedNames.h"
#include "reports/ReportState.h"
#include "reports/engine/TextFit.h"

namespace GameReport {

QFont LayoutFont(qreal points, bool bold) {
    QFont font{QString::fromLatin1(FontFamily)};
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

ReportControl* Control(ActiveReport& report, const QString& name) {
    // A report without a Detail section has no controls to search, so the lookup raises subscript
    // out of range (error 9).
    if (!report.Detail)
        throw VbError(VbErr::SubscriptOutOfRange);
    return report.Detail->Controls().Item(name);
}

void SetShown(ReportControl* control, const QString& text) {
    if (control->kind() == ReportControl::Kind::Label)
        control->setCaption(text);
    else
        control->setText(text);
}

QString Shown(const ReportControl* control) {
    return control->kind() == ReportControl::Kind::Label ? control->Caption() : control->Text();
}

// Exceptions not derived from std::exception are not caught here and pass on to the caller.
void Trap(const ActiveReport& report, const char* procedure, const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& e) {
        LogWrite(report.DesignerName() + QStringLiteral(": ") + QLatin1String(procedure), e);
    }
}

bool IsLastPage() {
    return ReportCurrentPage == ReportPageCount;
}

QString PageLine() {
    return SheetLine(ReportCurrentPage);
}

// The count is the report's pages plus the continuation sheets: 2 pages and 1 continuation sheet
// give "Seite 1/3" on the first page, while a print of a single sheet gets no line.
QString SheetLine(int sheet) {
    const int sheets = ReportPageCount + ReportContinuationSheets;
    if (sheets <= 1)
        return QString();
    return QStringLiteral("Seite %1/%2").arg(sheet).arg(sheets);
}

namespace {

// Surname, a blank and first name of the list's entry with that key; the fallback when the list has none.
template <typename List> QString surnameFirst(List& list, qint32 key, const QString& fallback) {
    // GetIndex returns -1 for a key that is not in the list; then the typed-in fallback is printed
    // through Printed::Name instead.
    const qint16 index = list.GetIndex(key);
    if (index == -1)
        return Printed::Name(fallback);
    const auto entry = list.Item(index);
    return Printed::PersonName(*entry);
}

} // namespace

QString OfficialName(const cMatch& match, Official official) {
    switch (official) {
    case Official::Referee1:
        return surnameFirst(OfficialList(), match.Schiedsrichter(), match.SchiedsrichterName());
    case Official::Referee2:
        return surnameFirst(OfficialList(), match.Schiedsrichter2(), match.Schiedsrichter2Name());
    case Official::Linesman1:
        return surnameFirst(OfficialList(), match.Linienrichter1(), match.Linienrichter1Name());
    case Official::Linesman2:
        return surnameFirst(OfficialList(), match.Linienrichter2(), match.Linienrichter2Name());
    }
    return QString();
}

QString OfficialNameOrDash(const cMatch& match, Official official) {
    const QString name = OfficialName(match, official);
    return name.isEmpty() ? QStringLiteral("-") : name;
}

// The separator appears only when both names exist: with the first empty and the second "B", the
// result is "B"; with "A", "B" and " / ", it is "A / B".
QString OfficialNames(const cMatch& match, Official first, Official second, const QString& separator) {
    QString text = OfficialName(match, first);
    const QString other = OfficialName(match, second);
    if (!other.isEmpty())
        text += (text.isEmpty() ? QString() : separator) + other;
    return text;
}

QString CoachName(qint32 key) {
    return surnameFirst(CoachList(), key, QStringLiteral("-"));
}

// The column name carries the language suffix, so each language reads its own name column; the
// league number is inserted as a plain integer.
QString LeagueName(qint32 league) {
    const QString column = QStringLiteral("Name") + LanguageSuffix;
    ScopedRecordset rs(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM tbLiga WHERE Nr=") +
                       QString::number(league));
    if (rs.Eof())
        return QString();
    const QVariant name = rs.GetField(column);
    return name.isNull() ? QString() : name.toString();
}

QString GoalsText(bool home) {
    cMatch& m = CurrentMatch();
    if (m.Status() == 0)
        return QStringLiteral("-");
    // Obj throws error 91 when the side's goal list is not set.
    return QString::number(Obj(home ? m.HeimTore() : m.GastTore()).Count(false));
}

// Vb::Val reads the leading number, so "-" counts as 0: "-" against "2" names the guest side, and
// "3" against "3" gives "-".
QString WinnerText(const QString& homeGoals, const QString& guestGoals) {
    const double home = Vb::Val(homeGoals);
    const double guest = Vb::Val(guestGoals);
    if (home > guest)
        return Printed::TeamName(CurrentMatch(), true);
    if (home < guest)
        return Printed::TeamName(CurrentMatch(), false);
    return QStringLiteral("-");
}

void PenaltyMinutes(const cPenaltys& penalties, qint16& total) {
    total = 0;
    for (qint32 i = 1; i <= penalties.Count(); ++i) {
        // The sum is formed in 32 bits and checked before it is narrowed, so an overflow throws
        // instead of wrapping; the items are indexed from 1.
        const qint32 next = total + Obj(penalties.Item(i)).Minuten();
        if (next > 32767)
            throw VbError(VbErr::Overflow);
        total = qint16(next);
    }
}

void FillHeaderBand(ActiveReport& report) {
    cMatch& m = CurrentMatch();
    // The date is never broken across two lines: its blanks do not wrap.
    QString date = m.Anfang().isValid() ? Vb::ShortDateText(m.Anfang().date()) : QString();
    date.replace(QLatin1Char(' '), QChar::Nbsp);
    Control(report, QStringLiteral("txtOrtDatum"))->setText(Printed::Venue(m) + QStringLiteral(", ") + date);
    // Hours and minutes with two digits each, whatever the user's time format (09:05, not 9:05:).
    const auto hourMinute = [](const QDateTime& d) {
        return d.isValid() ? Vellacor_lib::FormatHourMinute(d) : QString();
    };
    Control(report, QStringLiteral("txtBeginn"))->setText(hourMinute(m.Anfang()));
    Control(report, QStringLiteral("txtEnde"))->setText(hourMinute(m.Ende()));
    Control(report, QStringLiteral("txtZuschauer"))
        ->setText(m.Zuschauer() == 0 ? QStringLiteral("-") : QString::number(m.Zuschauer()));
    Control(report, QStringLiteral("txtSpielleitzahl"))->setText(m.Leitzahl());
}

void FillRemarks(ReportControl* txtBemerkung, ReportControl* txtBemerkung2) {
    cMatch& m = CurrentMatch();
    // Both fields first get the match's two remarks as they stand; the absence mode below replaces
    // both texts.
    txtBemerkung->setText(m.Bemerkungen());
    txtBemerkung2->setText(m.Bemerkungen2());
    // With AbsenceMode set, the second field lists each side's missing players, one side per line
    // ending in CRLF, and a side with none is left out.
    if (OpenGame.AbsenceMode != 0) {
        // The further remarks follow the general ones; the separator stands only between two texts.
        QString remarks = m.Bemerkungen();
        if (!m.Bemerkungen2().isEmpty())
            Vellacor_lib::AppendWithSeparator(remarks, QStringLiteral("; "), m.Bemerkungen2());
        txtBemerkung->setText(remarks);
        QString absent;
        for (const bool home : {true, false}) {
            const auto missing = Obj(home ? m.HeimSpieler() : m.GastSpieler()).GetMissingOnly();
            if (missing && missing->Count() > 0)
                absent += Printed::TeamName(m, home) + QStringLiteral(": ") +
                          missing->GetPlayerListGroupedByMark(true) + QStringLiteral("\r\n");
        }
        txtBemerkung2->setText(absent);
        return;
    }
    // Otherwise the first field keeps the plain remarks, and the second is built from the home and
    // guest parts of the second remarks as "<home team>: x; <guest team>: y", with an empty part
    // left out.
    QString absent;
    const QString homePart = Vellacor_lib::GetRemarksPart(m.Bemerkungen2(), true);
    const QString guestPart = Vellacor_lib::GetRemarksPart(m.Bemerkungen2(), false);
    if (!homePart.isEmpty())
        absent = Printed::TeamName(m, true) + QStringLiteral(": ") + homePart;
    if (!guestPart.isEmpty())
        Vellacor_lib::AppendWithSeparator(absent, QStringLiteral("; "),
                                          Printed::TeamName(m, false) + QStringLiteral(": ") + guestPart);
    txtBemerkung2->setText(absent);
}

void ShrinkLongRemarks(ReportControl* field) {
    // The font is only lowered; a field with a short text keeps whatever size it had.
    if (GraphemeCount(field->Text()) > 150)
        field->Font.setPointSizeF(7);
}

QString MmssText(qint32 mmss) {
    const QLatin1Char zero('0');
    // Minutes are mmss / 100 and seconds mmss % 100, each padded to two digits: 905 gives "09:05".
    return QStringLiteral("%1:%2").arg(mmss / 100, 2, 10, zero).arg(mmss % 100, 2, 10, zero);
}

} // namespace GameReport
