#pragma once
// The media sheet: one landscape page for the press about the open match, with the fixture, date, start time,
// stadium, season, league with its logo and game type; the two teams' line-ups side by side (the guest on
// the left, the home team on the right: rptMedienblattClub); and the referees and linesmen.
#include "reports/engine/ActiveReport.h"

#include <QImage>
#include <memory>

class rptMedienblattClub;

class rptMedienblatt : public ActiveReport {
public:
    rptMedienblatt();
    ~rptMedienblatt() override;

    ReportControl* lblFixture;
    ReportControl* imgLogo;
    ReportControl* lblLineUp;
    ReportControl* lblDate;
    ReportControl* lblTime;
    ReportControl* lblStadion;
    ReportControl* lblSeason;
    ReportControl* lblLeague;
    ReportControl* lblTyp;
    ReportControl* srptMedienblattClub1;
    ReportControl* srptMedienblattClub2;
    ReportControl* lblReferee;
    ReportControl* lblLinesman;
    ReportControl* txtReferees;
    ReportControl* txtLinesmen;
    ReportControl* lblDatetime;
    ReportControl* lblZOLB;

    // The text without digits, "," and "|", trimmed ("Schiedsrichter 2" gives "Schiedsrichter").
    static QString ZiffernEntfernen(const QString& text);
    // The number of the league's logo picture (1 to 10) in the season, from the program's logo table.
    static int LigaLogoIndex(qint16 league, qint16 season);
    // The league's logo in the open match's season.
    static QImage LigaLogo(qint16 league);

protected:
    void ActiveReport_ReportStart() override;
    void Detail_Format() override;
    void ActiveReport_Terminate() override;

private:
    std::shared_ptr<rptMedienblattClub> m_club1;
    std::shared_ptr<rptMedienblattClub> m_club2;
};
