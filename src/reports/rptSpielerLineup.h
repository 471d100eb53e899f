#pragma once
// The player list of the team sheet: one page's share of a team's roster, 40 rows a page, each with the tick
// of a playing player, jersey number, first name, function, last name, licence number, birth year,
// nationality, a box to tick by hand and the role and absence marks. For a team under the eligibility rules
// every listed player is checked again; a locked player's names print in italics between the marks of his
// reason and his box is left out.
//
// The list of page 1 prepares the check (a fresh team counter and the roster as the rules' player list), so
// the pages must run in order, page 1 first; the caller puts the rules' previous list and counter back
// afterwards.
#include "reports/engine/ActiveReport.h"

#include <QHash>
#include <QStringList>
#include <memory>

class cPlayerCounter;
class cPlayers;

class rptSpielerLineup : public ActiveReport {
public:
    static constexpr int RowsPerPage = 40;

    rptSpielerLineup();

    // Set before the run: page 1 of the sheet, home (true) or guest team, the 1-based page, and whether the
    // playing players are ticked and the role and absence marks printed.
    bool mbIsFirstone = false;
    bool mbTeam = true;
    qint16 mnPage = 1;
    bool mbFillX = false;

    // Appends the text to txtLabel, after a "," when it holds text already.
    void AnKommaListeHaengen(const QString& text);
    // The team counter that page 1 gave the rules (null on the other pages and before the run).
    std::shared_ptr<cPlayerCounter> PlayerCounter() const { return m_counter; }

    ReportControl* txtLabel;
    ReportControl* shapeLabel;
    ReportControl* txtPlayerX;
    ReportControl* Label2;
    ReportControl* txtPlayerNr;
    ReportControl* txtPlayerVorname;
    ReportControl* txtPlayerFunktion;
    ReportControl* txtPlayerNachname;
    ReportControl* txtPlayerLizenz;
    ReportControl* txtPlayerGeb;
    ReportControl* txtPlayerNat;
    ReportControl* chkSpieler;
    ReportControl* lneStrikethrough;
    ReportControl* Line8;

protected:
    void ActiveReport_ReportStart() override;
    void Detail_Format() override;

private:
    void fillRow(const class cPlayer& p);

    // Position names by position number.
    QHash<int, QString> m_positions;
    int m_row = 0;
    int m_formatted = 0;
    std::shared_ptr<cPlayers> m_players;
    qint32 m_keyplayer = 0;
    qint32 m_captain = 0;
    qint32 m_assistant1 = 0;
    qint32 m_assistant2 = 0;
    // The licence number of the first goalie-change entry's goalie; 0 without entries.
    qint32 m_firstGoalie = 0;
    QStringList m_absent;
    std::shared_ptr<cPlayerCounter> m_counter;
};
