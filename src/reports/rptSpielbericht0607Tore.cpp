/*
 * Names the goal list of the layout from 2007 and hands Layout::From2007 to its base.
 */
#include "reports/rptSpielbericht0607Tore.h"

rptSpielbericht0607Tore::rptSpielbericht0607Tore(QObject* parent)
    : GameReportGoalList(QStringLiteral("rptSpielbericht0607Tore"), Layout::From2007, parent) {}
