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
    // The height in twips that the rows share (0: no limit); set before the report starts.
    qreal MaxHeight = 0;
    // The height a row keeps however many rows share MaxHeight.
    static constexpr qreal kMinRowHeight = 220;

    // The number of rows the report prints for its side: one per mark of the absent players, or the one
    // row of the remarks.
    int RowCount();

    ReportControl* lblAbsent;
    ReportControl* txtPlayers;

protected:
    void ActiveReport_ReportStart() override;
    void Detail_Format() override;

private:
    // Reads the side's absent players and their marks.
    void collect();
    // The rows as collected.
    int rows() const;
    // Fits the row to its texts within its share of MaxHeight.
    void sizeRow();

    std::shared_ptr<cPlayers> m_absent;
    // The distinct mark numbers of the absent players, sorted as texts.
    QStringList m_marks;
    qint16 m_row = 0;
};
