#pragma once
// The postponement and abandonment form: one portrait page with the game's number, stadium, date, end time,
// teams and referees, the body texts in the user's language (the reasons to tick and the teams' answers),
// and lines for the reason and the signatures. Everything stands in the page header, which PageHeader_Format
// fills; the captions come from the labels' Tags.
#include "reports/engine/ActiveReport.h"

class rptSpielabbruch : public ActiveReport {
public:
    rptSpielabbruch();

    ReportControl* imgLogo;
    ReportControl* lblTitle;
    ReportControl* txtGameID;
    ReportControl* lblGameID;
    ReportControl* txtStadium;
    ReportControl* lblStadium;
    ReportControl* txtDate;
    ReportControl* lblDate;
    ReportControl* txtZeit;
    ReportControl* lblZeit;
    ReportControl* txtHomeTeam;
    ReportControl* lblHomeTeam;
    ReportControl* txtAwayTeam;
    ReportControl* lblAwayTeam;
    // Before the game (left) and during the game (right), German, French and Italian.
    ReportControl* rtfBeforeGameDe;
    ReportControl* rtfBeforeGameFr;
    ReportControl* rtfBeforeGameIt;
    ReportControl* rtfDuringGameDe;
    ReportControl* rtfDuringGameFr;
    ReportControl* rtfDuringGameIt;
    ReportControl* lblReason;
    ReportControl* lblSignature;
    ReportControl* lblSignatureHome;
    ReportControl* lblSignatureAway;
    ReportControl* lblReferee1;
    ReportControl* lblReferee2;
    ReportControl* lblZOLB;
    ReportControl* lblDatetime;

    // The body texts as stored in the layout (HTML), by language (0 German, 1 French, 2 Italian).
    static QString BeforeGameHtml(int language);
    static QString DuringGameHtml(int language);

protected:
    void PageHeader_Format() override;
};
