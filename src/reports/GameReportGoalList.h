#pragma once
// The goal list of one side of the game report: the side's goals of the page in time order, revoked goals
// struck through, dash rows after the last goal once the game has ended. After time, scorer and assistants
// the layout before 2007 writes the goal's number into its period's column, the layout from 2007 the number
// among the valid goals (or the revoke code), the sponsor layout the players on the ice.
#include "reports/GameReportList.h"

#include <memory>

class cGoal;
class cGoals;
class cPlayers;

class GameReportGoalList : public GameReportList {
public:
    ~GameReportGoalList() override;
    // Rows a page: 21 before 2007, else 20.
    int RowsPerPage() const { return m_rows; }
    // The short code of a revoke reason (tbAberkanntTyp.Kuerzel, trailing blanks removed); empty for a code
    // that the table lacks.
    static QString RevokeCode(qint32 code);

protected:
    enum class Layout { Base, From2007, Sponsor };
    GameReportGoalList(const QString& designerName, Layout layout, QObject* parent);

    void ActiveReport_ReportStart() override;
    void Detail_Format() override;
    void ActiveReport_Terminate() override;

private:
    void FillGoal(const cGoal& goal);
    void FillDashes();

    Layout m_layout;
    int m_rows;
    std::shared_ptr<cGoals> moGoals;
    std::shared_ptr<cPlayers> moPlayers;
    std::shared_ptr<cPlayers> moOpponents;
    qint32 mnIndex = 0;
    bool mbRevoked = false;
    qint32 mnGoalNr = 0;

    ReportControl* txtZeit = nullptr;
    QList<ReportControl*> m_scorers; // txtSpieler1 to 3
    QList<ReportControl*> m_periods; // txtDrittel1 to 3, txtVerl
    ReportControl* txtRhf = nullptr;
    QList<ReportControl*> m_plus;  // txtP1 to 6
    QList<ReportControl*> m_minus; // txtN1 to 6
};
