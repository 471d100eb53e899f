#pragma once
// The team sheet: one page of a team's roster for the open game, with the game's data in the page header, the
// player list of this page (rptSpielerLineup), the line-up diagram (rptSpielerAufstellung), the legend of the
// list's marks, the coach and officials and a disclaimer. One instance formats one page; MergeTeamSheet runs
// every page of a team and merges them into one report.
#include "reports/engine/ActiveReport.h"

#include <QString>
#include <memory>

class cPlayerCounter;
class rptSpielerAufstellung;
class rptSpielerLineup;

class rptSpielerliste : public ActiveReport {
public:
    rptSpielerliste();
    ~rptSpielerliste() override;

    // Set before the run: page 1, home (true) or guest team, the 1-based page, the number of pages, and
    // whether the playing players are ticked (list, marks and diagram).
    bool mbIsFirstone = false;
    bool mbTeam = true;
    qint16 mnPage = 1;
    qint16 mnNofPages = 1;
    bool mbFillX = false;

    // The text without decimal digits, "," and "|", trimmed of blanks at both ends.
    static QString ZiffernEntfernen(const QString& text);

    // This page's list and diagram, created on first use.
    std::shared_ptr<rptSpielerLineup> Lineup();
    std::shared_ptr<rptSpielerAufstellung> Aufstellung();

    // Page header.
    ReportControl* lblClubname;
    ReportControl* txtSeite;
    ReportControl* lblSeason;
    ReportControl* lblLeague;
    ReportControl* lblDate;
    ReportControl* lblStadion;
    ReportControl* lblFixture;
    ReportControl* Image1;
    // Detail.
    ReportControl* Shape37;
    ReportControl* Label2;
    ReportControl* Line1;
    ReportControl* subLineup;
    ReportControl* subAufstellung;
    ReportControl* lblG;
    ReportControl* txtG;
    ReportControl* lblA;
    ReportControl* txtA;
    ReportControl* lblC;
    ReportControl* txtC;
    ReportControl* lblX;
    ReportControl* txtX;
    ReportControl* lblTS;
    ReportControl* txtT;
    ReportControl* lblV;
    ReportControl* txtV;
    ReportControl* lblTrainer;
    ReportControl* txtCoach;
    ReportControl* lblWarning;
    ReportControl* txtHeadNr;
    ReportControl* txtHeadVorname;
    ReportControl* txtHeadFunktion;
    ReportControl* txtHeadLizenznummer;
    ReportControl* txtHeadNachname;
    ReportControl* txtHeadGeb;
    ReportControl* txtHeadNat;
    ReportControl* lblDatetime;
    ReportControl* lblSR;
    ReportControl* txtSR;
    ReportControl* lblLM;
    ReportControl* txtLM;

protected:
    void ActiveReport_ReportStart() override;
    void PageHeader_Format() override;
    void Detail_Format() override;

private:
    std::shared_ptr<rptSpielerLineup> m_lineup;
    std::shared_ptr<rptSpielerAufstellung> m_aufstellung;
};

// The number of pages of a roster of that many players: 40 players a page, at least one page.
qint16 TeamSheetPageCount(qint32 nPlayers);

// Runs one page instance per page of the team's sheet (home or guest), in page order, and inserts the first
// page of each run into a new instance that is never run; its pages are committed. The eligibility rules'
// player list and team counter are the same afterwards as before, whatever happens. An error (a page run
// that gives no page) passes to the caller. printCounter, when given, receives the team counter that the
// check of the print counted into.
std::shared_ptr<rptSpielerliste> MergeTeamSheet(bool bHome, bool bFillX,
                                                std::shared_ptr<cPlayerCounter>* printCounter = nullptr);

// The sheet's picture (71 x 106 pixels).
QImage TeamSheetLogo();
