#pragma once
// The game report in the layout from 2007: one instance prints one page (ReportCurrentPage of
// ReportPageCount). A header band on every page; the home and the guest club part, each with the goalie table
// of its side; and a bottom block with officials, result, winner, remarks and absent players on the last
// page, and the page line. The sponsor layout (rptSpielberichtQuenz) runs the same procedures on its own
// form.
#include "reports/GameReportForm.h"

#include <QStringList>
#include <memory>

class cGoalies;
class cPenaltys;
class cStates;

class rptSpielbericht0607 : public GameReportForm {
public:
    rptSpielbericht0607();
    ~rptSpielbericht0607() override;

protected:
    rptSpielbericht0607(const QString& designerName, GameReportLayout layout);

    void Detail_Format() override;
    void ActiveReport_Terminate() override;

private:
    void buildLayout();
    void SpielDaten();
    void ClubDaten(bool bHome);
    // "X" or "" for each of the three regular periods in which the goalie stood in goal.
    QStringList GoalieDrittel(const cGoalies& oGoalies, qint32 nLizenzNr);
    // Index 0 unused; 1 to 4 (at least): the times at which the goalie entered the net, in list order.
    QStringList GoalieZeit(const cGoalies& oGoalies, qint32 nLizenzNr);
    qint16 StrafenTotal(const cPenaltys& oPenaltys);
    void BemerkungSchriftAnpassen();

    ActiveReport* moClub = nullptr;
    std::unique_ptr<cStates> moStates;
};

// The sponsor layout: the same rules on its own form and club parts.
class rptSpielberichtQuenz : public rptSpielbericht0607 {
public:
    rptSpielberichtQuenz();
};
