#pragma once
// One team's part of the media sheet: the team's name, its playing players placed by position (two goalie
// slots, five rows of left and right defenders, five rows of left, centre and right forwards, and a line for
// those that fit no slot), the head coach and the absentees (rptMedienblattAbsenz). A player reads
// "27|Name Vorname (E) (C,TS)": number, name, foreign mark, and captain (C) or assistant (A), top scorer
// (HV-TS or TS) and starting goalie (1st).
#include "reports/engine/ActiveReport.h"

#include <QStringList>
#include <memory>

class cPlayers;
class rptMedienblattAbsenz;

class rptMedienblattClub : public ActiveReport {
public:
    rptMedienblattClub();
    ~rptMedienblattClub() override;

    // The side this part shows (true: home), set by the sheet before the part starts.
    bool IsHeim = false;

    static constexpr int kRows = 5;
    // The height in twips that the part never goes beyond: the Other line, the coach and the absentees
    // share what the slots leave of it.
    static constexpr qreal kHeight = 7840;
    // The slot lists, each starting with one empty element.
    struct Slots {
        QStringList GK{QString()}, DL{QString()}, DR{QString()}, FWL{QString()}, FWC{QString()},
            FWR{QString()}, Other{QString()};
    };

    ReportControl* lblClubname;
    ReportControl* lblGoalkeeper;
    ReportControl* lblDefenseLeft;
    ReportControl* lblDefenseRight;
    ReportControl* lblForwardLeft;
    ReportControl* lblForwardCenter;
    ReportControl* lblForwardRight;
    ReportControl* txtGKNr[2];
    ReportControl* txtGKName[2];
    ReportControl* txtDLNr[kRows];
    ReportControl* txtDLName[kRows];
    ReportControl* txtDRNr[kRows];
    ReportControl* txtDRName[kRows];
    ReportControl* txtFWLNr[kRows];
    ReportControl* txtFWLName[kRows];
    ReportControl* txtFWCNr[kRows];
    ReportControl* txtFWCName[kRows];
    ReportControl* txtFWRNr[kRows];
    ReportControl* txtFWRName[kRows];
    ReportControl* lblOther;
    ReportControl* lblCoach;
    ReportControl* txtCoach;
    ReportControl* srptSpielerAbsenz;

    // The entries sorted by their number part (the text before the first "|"), as numbers of up to three
    // digits; a single entry is returned as it is.
    static QStringList NachNummerSortieren(const QStringList& list);
    // "___", "__" or "_": the underscores that pad a text of up to two characters to three; "" for longer.
    static QString UnterstrichAuffuellen(const QString& text);

protected:
    void ActiveReport_ReportStart() override;
    void Detail_Format() override;
    void ActiveReport_Terminate() override;

private:
    void FillPositions(Slots& s);
    void TextfelderFuellen(const Slots& s);
    // Gives the Other line the height its text needs, within what the absentees' rows leave, and moves the
    // coach and the absentees below it.
    void PlaceBelowSlots();

    std::shared_ptr<cPlayers> moPlayers;
    qint32 mlCaptain = 0;
    qint32 mlAssistant1 = 0;
    qint32 mlAssistant2 = 0;
    qint32 mlKeyPlayer = 0;
    qint32 mlCoach = 0;
    qint32 mlFirstGoalie = -1;
    std::shared_ptr<rptMedienblattAbsenz> moAbsenz;
    ReportControl* m_frame = nullptr;
};
