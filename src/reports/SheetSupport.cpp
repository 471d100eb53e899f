/*
 * Shared helpers for the printed sheets. Resource registration runs once, so any sheet may be the
 * first to ask for a picture. The header texts read the open match through CurrentMatch, and team
 * names go through the printed-name readers.
 */
#include "reports/SheetSupport.h"
#include "reports/PrintedNames.h"

#include "core/Localisation.h"
#include "core/VbHelpers.h"
#include "model/cMatch.h"

#include <QLocale>
#include <mutex>

// Outside any namespace: the macro declares the resource's own function.
static void initReportResources() {
    Q_INIT_RESOURCE(reports);
}

namespace SheetSupport {

void InitResources() {
    static std::once_flag once;
    // call_once registers the resources a single time, even when several callers arrive together.
    std::call_once(once, initReportResources);
}

QImage LayoutPicture(const QString& file) {
    InitResources();
    // Registration comes first, so the ":/reports/" path resolves however early the first picture
    // is asked for.
    return QImage(QStringLiteral(":/reports/") + file);
}

QString WithColon(int resource) {
    return LoadResString(resource) + QLatin1Char(':');
}

bool GameLoaded() {
    // A match number of 0 or less means no game is loaded.
    return CurrentMatch().Nr() > 0;
}

QString FixtureText() {
    const cMatch& m = CurrentMatch();
    return Printed::Teams(m) + QStringLiteral(" (") + m.Leitzahl() + QLatin1Char(')');
}

QString SeasonText(qint16 season) {
    // Example: season 2015 gives "2014" + "/" + "2015".
    return QString::number(season - 1) + QLatin1Char('/') + QString::number(season);
}

QString ShortDateTimeText(const QDateTime& at) {
    return Vb::ShortDateText(at.date()) + QLatin1Char(' ') +
           QLocale().toString(at.time(), Vb::TimeFormat(QLocale::ShortFormat));
}

} // namespace SheetSupport
