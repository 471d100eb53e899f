/*
 * Fills one side's goal list row by row for the page being printed. ActiveReport_ReportStart picks
 * the side's goals and players by Home and sets the row index and the goal number to where the
 * page begins. Each Detail_Format clears the row, moves the index on and fills the row from the
 * goal at that index, with dashes, or leaves it blank, then asks for another pass until the page
 * is used up. ActiveReport_Terminate drops the lists taken from the match.
 */
#include "reports/GameReportGoalList.h"

#include "core/Localisation.h"
#include "core/VbHelpers.h"
#include "db/cDB.h"
#include "events/cGoal.h"
#include "events/cGoals.h"
#include "model/cMatch.h"
#include "model/cPlayers.h"
#include "reports/ReportState.h"

// Sponsor rows are 225 twips high in 7 pt; the other layouts use 227 twips in 8.5 pt.
GameReportGoalList::GameReportGoalList(const QString& designerName, Layout layout, QObject* parent)
    : GameReportList(designerName, layout == Layout::Sponsor ? 225 : 227, layout == Layout::Sponsor ? 7 : 8.5,
                     parent),
      m_layout(layout), m_rows(layout == Layout::Base ? 21 : 20) {
    switch (layout) {
    case Layout::Base:
        txtZeit = AddRowField(QStringLiteral("txtZeit"), 60, 675);
        m_scorers << AddRowField(QStringLiteral("txtSpieler1"), 765, 315)
                  << AddRowField(QStringLiteral("txtSpieler2"), 1155, 315)
                  << AddRowField(QStringLiteral("txtSpieler3"), 1560, 315);
        m_periods << AddRowField(QStringLiteral("txtDrittel1"), 1965, 315)
                  << AddRowField(QStringLiteral("txtDrittel2"), 2370, 315)
                  << AddRowField(QStringLiteral("txtDrittel3"), 2745, 315)
                  << AddRowField(QStringLiteral("txtVerl"), 3120, 315);
        break;
    case Layout::From2007:
        txtZeit = AddRowField(QStringLiteral("txtZeit"), 60, 710);
        m_scorers << AddRowField(QStringLiteral("txtSpieler1"), 825, 315)
                  << AddRowField(QStringLiteral("txtSpieler2"), 1220, 315)
                  << AddRowField(QStringLiteral("txtSpieler3"), 1595, 315);
        txtRhf = AddRowField(QStringLiteral("txtRhf"), 1930, 350);
        break;
    case Layout::Sponsor:
        txtZeit = AddRowField(QStringLiteral("txtZeit"), 60, 675);
        m_scorers << AddRowField(QStringLiteral("txtSpieler1"), 780, 250)
                  << AddRowField(QStringLiteral("txtSpieler2"), 1050, 250)
                  << AddRowField(QStringLiteral("txtSpieler3"), 1320, 250);
        for (int i = 0; i < 6; ++i)
            m_plus << AddRowField(QStringLiteral("txtP%1").arg(i + 1), 1620 + 250 * i, 213);
        for (int i = 0; i < 6; ++i)
            m_minus << AddRowField(QStringLiteral("txtN%1").arg(i + 1), 3140 + 250 * i, 213);
        break;
    }
}

GameReportGoalList::~GameReportGoalList() = default;

void GameReportGoalList::ActiveReport_ReportStart() {
    const cMatch& match = CurrentMatch();
    moGoals = Home ? match.HeimTore() : match.GastTore();
    moPlayers = Home ? match.HeimSpieler() : match.GastSpieler();
    if (m_layout == Layout::Sponsor)
        moOpponents = Home ? match.GastSpieler() : match.HeimSpieler();
    // Both counters start where the page begins: on page 3 with 20 rows, the first Detail_Format
    // raises mnIndex from 40 to 41. Only the layout from 2007 shows the goal number, and its pages
    // have 20 rows.
    mnIndex = (ReportCurrentPage - 1) * m_rows;
    mnGoalNr = (ReportCurrentPage - 1) * 20;
}

void GameReportGoalList::Detail_Format() {
    // The index is raised before it is used, so it is 1-based like Item; ClearRow removes the
    // previous row's texts and strike-through.
    ++mnIndex;
    ClearRow();
    mbRevoked = false;
    Trap("Detail_Format", [this] {
        // Past the last goal, or without a goal list, the row stays blank until the game has
        // ended, and then it gets dashes.
        if (!moGoals || mnIndex > moGoals->Count(true)) {
            if (GameEnded())
                FillDashes();
        } else {
            FillGoal(*moGoals->Item(mnIndex));
        }
    });
    // Another pass is asked for while the index just used is at most ReportCurrentPage·m_rows (60
    // on page 3 with 20 rows).
    if (mnIndex <= ReportCurrentPage * m_rows)
        FormatAgain();
}

void GameReportGoalList::ActiveReport_Terminate() {
    moGoals.reset();
    moPlayers.reset();
    moOpponents.reset();
}

void GameReportGoalList::FillGoal(const cGoal& goal) {
    mbRevoked = goal.Aberkannt() != 0;
    if (!mbRevoked)
        ++mnGoalNr;
    // Every field but the number column of the layout from 2007 is struck through for a revoked goal.
    QList<ReportControl*> struck = m_fields;
    struck.removeAll(txtRhf);
    SetStrike(struck, mbRevoked);

    txtZeit->setText(TimeText(goal.Zeit()));
    SetTexts(m_scorers,
             {JerseyCell(moPlayers.get(), goal.Spieler()), JerseyCell(moPlayers.get(), goal.Assist1()),
              JerseyCell(moPlayers.get(), goal.Assist2())});
    switch (m_layout) {
    case Layout::Base: {
        // The period length is in whole minutes, divided by 100 like the goal time: 2000 gives 20,
        // and 2050 gives 20.5, which rounds to 20. The goal goes to the first period whose end
        // minute is above its own. At 2514 with 20-minute periods, minute 25 is not below 20 but
        // is below 40, so column 1 (txtDrittel2); minute 60 or more stays in column 3 (txtVerl).
        const qint32 length = qint32(Vb::RoundHalfEven(CurrentMatch().DauerDrittel() / 100.0));
        const qint32 minute = goal.Zeit() / 100;
        int column = 3;
        for (int period = 1; period <= 3; ++period)
            if (minute < period * length) {
                column = period - 1;
                break;
            }
        // The period cell holds the row's place in the side's goal list, revoked goals included,
        // not mnGoalNr.
        m_periods.at(column)->setText(QString::number(mnIndex));
        break;
    }
    case Layout::From2007:
        // A revoked goal shows its revoke code instead of a number; the code is empty when
        // tbAberkanntTyp lacks it.
        txtRhf->setText(mbRevoked ? RevokeCode(goal.Aberkannt()) : QString::number(mnGoalNr));
        break;
    case Layout::Sponsor:
        // Plus cells are looked up among the scoring side's players, minus cells among the
        // opponents', each by licence number.
        SetTexts(m_plus, {JerseyCell(moPlayers.get(), goal.P1()), JerseyCell(moPlayers.get(), goal.P2()),
                          JerseyCell(moPlayers.get(), goal.P3()), JerseyCell(moPlayers.get(), goal.P4()),
                          JerseyCell(moPlayers.get(), goal.P5()), JerseyCell(moPlayers.get(), goal.P6())});
        SetTexts(m_minus,
                 {JerseyCell(moOpponents.get(), goal.M1()), JerseyCell(moOpponents.get(), goal.M2()),
                  JerseyCell(moOpponents.get(), goal.M3()), JerseyCell(moOpponents.get(), goal.M4()),
                  JerseyCell(moOpponents.get(), goal.M5()), JerseyCell(moOpponents.get(), goal.M6())});
        break;
    }
}

void GameReportGoalList::FillDashes() {
    txtZeit->setText(QStringLiteral("-------"));
    // Lists that a layout lacks are empty and add nothing; the period cells and txtRhf take a
    // single dash.
    for (ReportControl* field : m_scorers + m_plus + m_minus)
        field->setText(QStringLiteral("--"));
    for (ReportControl* field : m_periods)
        field->setText(QStringLiteral("-"));
    if (txtRhf)
        txtRhf->setText(QStringLiteral("-"));
}

QString GameReportGoalList::RevokeCode(qint32 code) {
    // A code of 0 or below, or a database without tbAberkanntTyp, gives an empty text without a
    // query. LanguageSuffix picks the Kuerzel column for the language.
    if (code <= 0 || !DB().TableExists(QStringLiteral("tbAberkanntTyp")))
        return QString();
    ScopedRecordset rs(QStringLiteral("SELECT Kuerzel%1 AS Code FROM tbAberkanntTyp WHERE Nr = %2")
                           .arg(LanguageSuffix)
                           .arg(code));
    if (rs.Eof())
        return QString();
    QString text = rs.GetField(QStringLiteral("Code")).toString();
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}
