#pragma once
// The player list of one side of the game report: 22 rows a page, each page its own players. The layout
// before 2007 prints the playing players by jersey number, 22 a page, the first goalie outside line 1 of a
// page's players moved to its last row; the layout from 2007 and the sponsor layout print 20 skaters and 2
// goalies a page. Rows without a player are empty until the game has ended and dash rows after it.
#include "reports/GameReportList.h"

#include <QList>
#include <memory>

class cPlayer;
class cPlayers;

class GameReportPlayerList : public GameReportList {
public:
    static constexpr int Rows = 22;
    ~GameReportPlayerList() override;

    // The rows of each page of the list before 2007 for the players in print order: positions in the list,
    // 0 for a row without a player. Every player is on exactly one page; there is at least one page.
    static QList<QList<qint32>> BaseRowPlan(const cPlayers& players);

protected:
    enum class Layout { Base, From2007, Sponsor };
    GameReportPlayerList(const QString& designerName, Layout layout, QObject* parent);

    void ActiveReport_ReportStart() override;
    void Detail_Format() override;
    void ActiveReport_Terminate() override;

private:
    // A position of 1 or more fills the row with that player of moPlayers; -1 and -2 fill a skater's or a
    // goalie's dash row.
    void TextfelderFuellen(qint32 index);
    void FillPlayer(const cPlayer& player);
    void FillDashes(qint32 kind);
    void BuildRowPlan();
    QString NameText(const cPlayer& player) const;

    Layout m_layout;
    std::shared_ptr<cPlayers> moPlayers;
    std::shared_ptr<cPlayers> moTeamPlayers;
    qint32 mnCaptain = 0;
    qint32 mnAssistent1 = 0;
    qint32 mnAssistent2 = 0;
    qint32 mnKeyplayer = 0;
    qint32 mnRow = 0;
    QList<qint32> mvRows;
    qint32 mnSlot = 0;

    ReportControl* txtNo = nullptr;
    ReportControl* txtV = nullptr;
    ReportControl* txtName = nullptr;
    ReportControl* txtJahrgang = nullptr;
    ReportControl* txtPartner = nullptr;
    ReportControl* txtTopscorer = nullptr;
    ReportControl* txtCA = nullptr;
    ReportControl* txtPosition = nullptr;
    ReportControl* txtSoG = nullptr;
};
