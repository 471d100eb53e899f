#pragma once
// What the penalty-code, media, statistics and abandonment sheets share: their pictures, the texts of the
// open match's header and the print time.
#include <QDateTime>
#include <QImage>
#include <QString>

namespace SheetSupport {

// Makes the pictures and tables that ship with the program (":/reports/…") readable; later calls do nothing.
void InitResources();
// A picture that ships with the program (":/reports/<file>"); a null image when it is missing.
QImage LayoutPicture(const QString& file);
// The resource text followed by ":".
QString WithColon(int resource);
// A game is loaded (CurrentMatch's Nr above 0).
bool GameLoaded();
// "Heim - Gast (Leitzahl)" of the open match.
QString FixtureText();
// "2014/2015" for season 2015.
QString SeasonText(qint16 season);
// The date in the user's short date format, a blank and the time in the user's short time format.
QString ShortDateTimeText(const QDateTime& at);

} // namespace SheetSupport
