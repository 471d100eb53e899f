#pragma once
// Absent and injured players of the open match. The current way marks them with a player mark; the legacy
// way lists them in the further remarks (Bemerkungen2 of CurrentMatch) as a home part and a guest part
// joined by "|", naming players by jersey number ("12, 17, 23 (krank); 4|9"). AbsenceMode says which way the
// open match uses (1 marks, 0 remarks). These procedures decide the mode and read the legacy text.
#include <QString>
#include <QStringList>
#include <optional>

// True while the club part of the printed report being formatted is the home team's. The report layouts set
// it; the absent-player text of the remarks takes it as the default side.
extern bool ReportIsHomeClub;

namespace Vellacor_lib {

// The version from which absent players are kept as player marks.
inline constexpr char AbsenceMarksVersion[] = "17.3.4";

// Sets AbsenceMode for the open match: 1 for remarks without "|", status 0, a marked absent player on either
// side, or a match saved by a version from AbsenceMarksVersion on; else 0. A version text that cannot be
// compared throws, and the mode stays as it was.
void SetAbsenceMode();
// The version text reaches AbsenceMarksVersion: equal to it, or one of its parts greater than the part of
// AbsenceMarksVersion at the same place (16.9.0 and 17.2.9 count, 17.2.4 does not). A part that is no number
// throws VbError(13), a version of more than three parts VbError(9).
bool IsVersionAtLeast(const QString& sVersion);
// The home part (side -1: the text before the first "|", the whole text without one) or the guest part (any
// other side: the text after the first "|" up to a second one, empty without "|"). A Boolean side reads true
// as home.
QString GetRemarksPart(const QString& sText, qint32 nSide);
QString GetRemarksPart(const QString& sText, bool bHome);
// The entries of a side's part of the match's remarks joined by ", " (or "," with bNoBlank): each item up to
// the next comma (one that begins with a letter, a digit or a blank and has at least two characters),
// trimmed, gives the jersey numbers it holds or, without numbers, its whole text. With bNumbersOnly only the
// jersey numbers of the part.
QString GetAbsentEntries(qint32 nSide, bool bNumbersOnly, bool bNoBlank = false);
QString GetAbsentEntries(bool bHome, bool bNumbersOnly, bool bNoBlank = false);
// The same entries as a list; empty when there are none.
QStringList GetAbsentList(qint32 nSide, bool bNumbersOnly);
QStringList GetAbsentList(bool bHome, bool bNumbersOnly);
// Appends the item to the text, with the separator when the text is not empty.
void AppendWithSeparator(QString& sText, const QString& sSeparator, const QString& sItem);
// The part with each jersey number replaced by "Name Vorname (Nr)" from the home (bHome, default
// ReportIsHomeClub) or guest team's roster; a number nobody has stays. When a replaced name's word already
// stands in the same entry, the part is given back unchanged (only trimmed). With nLineBreaks other than 0
// each ";" becomes a line break. Failures are logged and give "".
QString GetParsedAbsent(const QString& sPart, qint32 nLineBreaks, std::optional<bool> bHome = std::nullopt);

} // namespace Vellacor_lib
