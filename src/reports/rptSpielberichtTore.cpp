/*
 * Names the goal list of the layout before 2007 and hands Layout::Base to its base.
 */
#include "reports/rptSpielberichtTore.h"

rptSpielberichtTore::rptSpielberichtTore(QObject* parent)
    : GameReportGoalList(QStringLiteral("rptSpielberichtTore"), Layout::Base, parent) {}
