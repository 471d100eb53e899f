/*
 * Fills one side's penalty list row by row. ActiveReport_ReportStart picks the side's penalties
 * and players and sets the index to the page's start. Each Detail_Format clears the row, moves the
 * index on and fills the row from that penalty, with dashes once the game has ended, or leaves it
 * blank. The foul catalogue and the choice between new and old foul codes are fetched when a row
 * first needs them.
 */
#include "reports/GameReportPenaltyList.h"

#include "core/cLogFile.h"
#include "events/cFouls.h"
#include "events/cPenalty.h"
#include "events/cPenaltys.h"
#include "model/Vellacor_lib_rules.h"
#include "model/cMatch.h"
#include "model/cPlayers.h"
#include "reports/ReportState.h"

GameReportPenaltyList::GameReportPenaltyList(const QString& designerName, Layout layout, QObject* parent)
    : GameReportList(designerName, 227, 8.5, parent), m_layout(layout) {
    // Only the layout from 2007 has txtAnfang; the other layouts put the player before the end
    // time and leave txtAnfang null.
    if (layout == Layout::From2007) {
        txtZeit = AddRowField(QStringLiteral("txtZeit"), 30, 710);
        txtAnfang = AddRowField(QStringLiteral("txtAnfang"), 780, 710);
        txtEnde = AddRowField(QStringLiteral("txtEnde"), 1530, 710);
        txtSpieler = AddRowField(QStringLiteral("txtSpieler"), 2300, 315);
        txtMin = AddRowField(QStringLiteral("txtMin"), 2675, 315);
        txtCode = AddRowField(QStringLiteral("txtCode"), 3065, 315);
    } else {
        txtZeit = AddRowField(QStringLiteral("txtZeit"), 30, 675);
        txtSpieler = AddRowField(QStringLiteral("txtSpieler"), 765, 315);
        txtEnde = AddRowField(QStringLiteral("txtEnde"), 1110, 675);
        txtMin = AddRowField(QStringLiteral("txtMin"), 1845, 315);
        txtCode = AddRowField(QStringLiteral("txtCode"), 2235, 315);
    }
}

GameReportPenaltyList::~GameReportPenaltyList() = default;

void GameReportPenaltyList::ActiveReport_ReportStart() {
    const cMatch& match = CurrentMatch();
    moPenalties = Home ? match.HeimStrafen() : match.GastStrafen();
    moPlayers = Home ? match.HeimSpieler() : match.GastSpieler();
    // Page 2 starts at 22, so its first row shows penalty 23.
    mnIndex = (ReportCurrentPage - 1) * RowsPerPage;
}

void GameReportPenaltyList::Detail_Format() {
    ++mnIndex;
    ClearRow();
    Trap("Detail_Format", [this] {
        if (!moPenalties || mnIndex > moPenalties->Count()) {
            if (GameEnded())
                FillDashes();
        } else {
            FillPenalty(*moPenalties->Item(mnIndex));
        }
    });
    // Another pass is asked for while the index just used is at most 22 per page so far (44 on
    // page 2).
    if (mnIndex <= ReportCurrentPage * RowsPerPage)
        FormatAgain();
}

void GameReportPenaltyList::ActiveReport_Terminate() {
    moPenalties.reset();
    // m_newCodes is kept, so the code choice is asked once per list object, while the catalogue is
    // loaded again on the next run.
    moFouls.reset();
    moPlayers.reset();
}

const cFouls& GameReportPenaltyList::Fouls() {
    if (!moFouls)
        moFouls = std::make_unique<cFouls>();
    return *moFouls;
}

bool GameReportPenaltyList::NewCodes() {
    if (!m_newCodes)
        m_newCodes = Vellacor_lib::UseNewFoulCodes();
    return *m_newCodes;
}

void GameReportPenaltyList::FillPenalty(const cPenalty& penalty) {
    txtZeit->setText(TimeText(penalty.Zeit()));
    if (txtAnfang)
        txtAnfang->setText(TimeText(penalty.Anfang()));
    txtEnde->setText(TimeText(penalty.Ende()));
    const QString jersey = JerseyCell(moPlayers.get(), penalty.Spieler());
    txtSpieler->setText(jersey);
    txtMin->setText(QString::number(penalty.Minuten()));
    txtCode->setText(Fouls().GetShort(penalty.Foul()));
    if (m_layout == Layout::Base)
        return;
    bool teamPenalty = false;
    bool penaltyShot = false;
    if (NewCodes()) {
        // With the new codes, a penalty whose licence matches no player of the side counts as a
        // team penalty, and one of 0 minutes counts as a penalty shot. Each inferred team penalty
        // is logged.
        teamPenalty = jersey.isEmpty();
        penaltyShot = penalty.Minuten() == 0;
        if (teamPenalty)
            LogWrite(DesignerName() +
                     QStringLiteral(": team penalty inferred, no player of the side has licence ") +
                     QString::number(penalty.Spieler()) + QStringLiteral(" (penalty at ") +
                     TimeText(penalty.Zeit()) + QStringLiteral(", foul ") + QString::number(penalty.Foul()) +
                     QStringLiteral(")"));
    } else {
        // With the old codes, the catalogue says which fouls are team penalties, and one fixed
        // foul code marks the penalty shot.
        teamPenalty = Fouls().IsTeamPenalty(penalty.Foul());
        penaltyShot = penalty.Foul() == cPenaltys::PenaltyShotFoulCode;
    }
    // These marks overwrite the jersey number and the minutes already written.
    if (teamPenalty)
        txtSpieler->setText(QStringLiteral("TP"));
    if (penaltyShot)
        txtMin->setText(QStringLiteral("PS"));
}

void GameReportPenaltyList::FillDashes() {
    const QString time = QStringLiteral("-------");
    const QString cell = QStringLiteral("--");
    SetTexts({txtZeit, txtEnde, txtSpieler, txtMin, txtCode}, {time, time, cell, cell, cell});
    if (txtAnfang)
        txtAnfang->setText(time);
}
