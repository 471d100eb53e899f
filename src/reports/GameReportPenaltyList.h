#pragma once
// The penalty list of one side of the game report: 22 rows a page, the side's penalties of that page in list
// order, dash rows after the last penalty once the game has ended. The layout from 2007 adds the start of the
// penalty time; the layouts from 2007 and the sponsor layout mark team penalties "TP" and penalty shots "PS".
#include "reports/GameReportList.h"

#include <memory>
#include <optional>

class cFouls;
class cPenalty;
class cPenaltys;
class cPlayers;

class GameReportPenaltyList : public GameReportList {
public:
    static constexpr int RowsPerPage = 22;
    ~GameReportPenaltyList() override;

protected:
    enum class Layout { Base, From2007, Sponsor };
    GameReportPenaltyList(const QString& designerName, Layout layout, QObject* parent);

    void ActiveReport_ReportStart() override;
    void Detail_Format() override;
    void ActiveReport_Terminate() override;

private:
    void FillPenalty(const cPenalty& penalty);
    void FillDashes();
    // The foul catalogue in force, loaded when the first penalty row needs it.
    const cFouls& Fouls();
    bool NewCodes();

    Layout m_layout;
    std::shared_ptr<cPenaltys> moPenalties;
    std::shared_ptr<cPlayers> moPlayers;
    std::unique_ptr<cFouls> moFouls;
    std::optional<bool> m_newCodes;
    qint32 mnIndex = 0;

    ReportControl* txtZeit = nullptr;
    ReportControl* txtAnfang = nullptr;
    ReportControl* txtEnde = nullptr;
    ReportControl* txtSpieler = nullptr;
    ReportControl* txtMin = nullptr;
    ReportControl* txtCode = nullptr;
};
