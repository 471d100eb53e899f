#pragma once
// What the three main layouts of the game report share: the layout font, reaching a section's controls by
// name, the officials' and coaches' name rules, the league name, score, winner, remarks and page line, the
// penalty total and the game-time texts. The officials' rule serves the other printouts too.
#include "core/VbError.h"
#include "reports/engine/ActiveReport.h"

#include <QFont>
#include <QString>
#include <functional>
#include <memory>

class cMatch;
class cPenaltys;

// The three layout sets of the game report.
enum class GameReportLayout { Before2007, From2007, Sponsor };

namespace GameReport {

inline constexpr char FontFamily[] = "Abadi MT Condensed Light";
QFont LayoutFont(qreal points, bool bold = false);

// The control of the report's Detail section with that name; throws VbError 9 when there is none.
ReportControl* Control(ActiveReport& report, const QString& name);
// A field's text or a label's caption, whichever the control is.
void SetShown(ReportControl* control, const QString& text);
QString Shown(const ReportControl* control);

// Runs the procedure; an error writes "<designer>: <procedure>" to the log and ends it quietly.
void Trap(const ActiveReport& report, const char* procedure, const std::function<void()>& body);

// The object a shared pointer holds; VbError 91 when it holds nothing.
template <typename T> T& Obj(const std::shared_ptr<T>& p) {
    if (!p)
        throw VbError(VbErr::ObjectNotSet);
    return *p;
}

// This instance stands for the last page of the report.
bool IsLastPage();
// "Seite p/n" on a report of several sheets, else empty: n counts the pages and the sheets of the last
// page's continuation.
QString PageLine();
// The same line for the given sheet.
QString SheetLine(int sheet);

// The match's four officials.
enum class Official { Referee1, Referee2, Linesman1, Linesman2 };
// An official as every printout names him: the official of the list that the match's key finds (surname, a
// blank, first name), else the name typed in for him, else "" (each form prints its own mark for none).
QString OfficialName(const cMatch& match, Official official);
// The same name, "-" when there is none.
QString OfficialNameOrDash(const cMatch& match, Official official);
// Two officials' names joined by the separator; one without a name is left out with the separator.
QString OfficialNames(const cMatch& match, Official first, Official second, const QString& separator);
// The coach's surname and first name, "-" when the coach list does not hold the key.
QString CoachName(qint32 key);
// The league's name in the user's language; empty when tbLiga does not hold the number.
QString LeagueName(qint32 league);

// The side's goals without revoked ones, "-" while the game has not started (status 0).
QString GoalsText(bool home);
// The full name of the side with more goals, "-" for a draw; "-" counts as 0.
QString WinnerText(const QString& homeGoals, const QString& guestGoals);
// Sums the side's penalty minutes into total (from 0); a penalty that would overflow the 16-bit sum throws
// VbError 6 and total keeps the sum reached so far.
void PenaltyMinutes(const cPenaltys& penalties, qint16& total);

// Venue and date, start and end ("HH:mm"), attendance ("-" for none) and game number of the header band.
void FillHeaderBand(ActiveReport& report);
// The remarks and the absent players of the last page, by AbsenceMode.
void FillRemarks(ReportControl* txtBemerkung, ReportControl* txtBemerkung2);
// A remarks field of more than 150 characters prints in 7 pt.
void ShrinkLongRemarks(ReportControl* field);

// An mmss time in the pattern "00:00" (1234 gives 12:34, 500 gives 05:00).
QString MmssText(qint32 mmss);

} // namespace GameReport
