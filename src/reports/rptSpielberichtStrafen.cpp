/*
 * Names the penalty list of the layout before 2007 and hands Layout::Base to its base.
 */
#include "reports/rptSpielberichtStrafen.h"

rptSpielberichtStrafen::rptSpielberichtStrafen(QObject* parent)
    : GameReportPenaltyList(QStringLiteral("rptSpielberichtStrafen"), Layout::Base, parent) {}
