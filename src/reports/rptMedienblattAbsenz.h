#pragma once
// The absent and injured players of one team on the media sheet: one row per player mark (the mark's name
// and its players), or, for a match that keeps its absentees in the remarks, the team's part of them.
#include "reports/engine/ActiveReport.h"

#include <QStringList>
#include <memory>

class cPlayers;

class rptMedienblattAbsenz : public ActiveReport {
public:
    rptMedienblattAbsenz();

    // The home team's absentees (else the guest team's); set before the report starts.
    bool IsHeim = false;

    ReportControl* lblAbsent;
    ReportControl* txtPlayers;

protected:
    void ActiveReport_ReportStart() override;
    void Detail_Format() override;

private:
    std::shared_ptr<cPlayers> m_absent;
    // The distinct mark numbers of the absent players, sorted as texts.
    QStringList m_marks;
    qint16 m_row = 0;
};
