/*
 * Names the penalty list of the layout from 2007 and hands Layout::From2007 to its base.
 */
#include "reports/rptSpielbericht0607Strafen.h"

rptSpielbericht0607Strafen::rptSpielbericht0607Strafen(QObject* parent)
    : GameReportPenaltyList(QStringLiteral("rptSpielbericht0607Strafen"), Layout::From2007, parent) {}
