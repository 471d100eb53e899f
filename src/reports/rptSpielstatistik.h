#pragma once
// The statistics form of one team of the open match: a landscape sheet on which a statistician counts by
// hand the team's shots on goal (per period and opposing goalie) and its players' plus/minus. The header,
// the column heads (periods, the opposing goalies' numbers, the goal columns) and a row per player (skaters,
// then goalies; 22 rows at least) are filled; every count is left blank. The rows narrow so that up to 28
// players fit one page; a longer list continues on the next page under the repeated heads.
#include "reports/engine/ActiveReport.h"

#include <QList>
#include <memory>

class cPlayers;

class rptSpielstatistik : public ActiveReport {
public:
    rptSpielstatistik();

    // Which team the form is for: "True" (home) or "False" (guest), as the print command writes it.
    QString mbHomeTeam = QStringLiteral("True");
    // The number of player rows the form prints at least.
    static constexpr int kRows = 22;
    // The height of a player row, and the height it may narrow to.
    static constexpr qreal kRowHeight = 270;
    static constexpr qreal kMinRowHeight = 220;

    ReportControl* lblTitle;
    ReportControl* lblFixture;
    ReportControl* lblDate;
    ReportControl* lblStadion;
    ReportControl* lblSeason;
    ReportControl* lblLeague;
    ReportControl* txtSR1;
    ReportControl* txtSR2;
    ReportControl* txtLM1;
    ReportControl* txtLM2;
    ReportControl* lblTitlePlusMinus;
    ReportControl* lblThird1;
    ReportControl* lblThird2;
    ReportControl* lblThird3;
    ReportControl* lblOvertime;
    ReportControl* lblGoalCurrentTeam;
    ReportControl* lblGoalOtherTeam;
    ReportControl* lblName;
    ReportControl* lblNr;
    // Per period (1 to 3, then the overtime) the heads of the first and the second opposing goalie.
    ReportControl* lblGoalie1[4];
    ReportControl* lblGoalie2[4];
    ReportControl* lblTime;
    ReportControl* txtName;
    ReportControl* txtPosition;
    ReportControl* txtNo;
    ReportControl* txtTotalShotsThirdGoalie;
    ReportControl* txtTotalShotsThird;
    ReportControl* txtTotalShotsGoalieGame;
    ReportControl* txtTotalShotsTeamGame;
    ReportControl* lblResponable;
    ReportControl* lblPrintDate;

protected:
    void ActiveReport_ReportStart() override;
    void Detail_Format() override;

private:
    bool homeForm() const;
    // Narrows the rows, down to kMinRowHeight, so that the list and the totals take as few pages as they can.
    void sizeRows();

    std::shared_ptr<cPlayers> m_players;
    std::shared_ptr<cPlayers> m_roster;
    // Each starts with 0 (no player): 1-based positions of the skaters and the goalies in the team's list,
    // and the jersey numbers of the opposing goalies.
    QList<qint16> m_skaters;
    QList<qint16> m_goalies;
    QList<qint16> m_opposingGoalies;
    qint16 m_rows = 0;
    // The rows to print: one per player, kRows at least.
    qint16 m_rowCount = kRows;
    qint16 m_skatersTaken = 0;
    qint16 m_goaliesTaken = 0;
};
