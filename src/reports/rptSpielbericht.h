#pragma once
// The game report in the layout before 2007: one instance prints one page (ReportCurrentPage of
// ReportPageCount). The header with the officials on every page, the home and the guest club part with their
// goalie boxes, and on the last page the short names, the result, the winner, the remarks and the totals.
#include "reports/GameReportForm.h"

class cGoalies;
class cPenaltys;

class rptSpielbericht : public GameReportForm {
public:
    rptSpielbericht();

protected:
    void Detail_Format() override;

private:
    void buildLayout();
    void SpielDaten();
    void BemerkungSchriftAnpassen();
    void Club1Daten();
    void Club2Daten();
    void clubDaten(bool bHome);
    // "X" when the goalie who came in at the first change stood in goal in the period (1 to 3), else "".
    QString GoalieDrittel(const cGoalies& goalies, quint8 period);
    // The time of the n-th goalie change as "00:00", or "".
    QString GoalieZeit(const cGoalies& goalies, quint8 n);
    qint16 StrafenTotal(const cPenaltys& penalties);
};
