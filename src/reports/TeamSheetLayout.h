#pragma once
// The geometry that the team sheet and its player list share (twips): the printable width and the columns of
// the list, so that the column heads of the sheet stand above the list's fields.
#include <QtGlobal>

namespace TeamSheetLayout {

// A4 portrait with 1 cm at the sides and 0.8 cm at the top and the bottom.
constexpr qreal SideMargin = 567;
constexpr qreal TopMargin = 450;
constexpr qreal Width = 11906 - 2 * SideMargin;
constexpr qreal RowHeight = 240;

struct Column {
    qreal left;
    qreal width;
};
constexpr Column X{0, 250};
constexpr Column Nr{250, 450};
constexpr Column Vorname{800, 1800};
constexpr Column Funktion{2650, 1250};
constexpr Column Nachname{3950, 2600};
constexpr Column Lizenz{6600, 1100};
constexpr Column Geb{7750, 600};
constexpr Column Nat{8400, 850};
constexpr Column Box{9300, 180};
constexpr Column Marks{9600, Width - 9600};

} // namespace TeamSheetLayout
