// The read path of the entry grids: each grid refilled from the match's lists, one row of cells per record,
// the row styles of the goal, penalty and goalie-change grids, and the lists of fouls, minutes and
// revocations. The refills write rows with addRow only, which raises no grid event; a key stands in its own
// cell, never inside a text that is split again.
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Vellacor_lib_general.h"
#include "core/cLogFile.h"
#include "events/cFoul.h"
#include "events/cFouls.h"
#include "events/cGameTimes.h"
#include "events/cGoal.h"
#include "events/cGoalie.h"
#include "events/cGoalies.h"
#include "events/cGoals.h"
#include "events/cPenalty.h"
#include "events/cPenaltyShot.h"
#include "events/cPenaltyShots.h"
#include "events/cPenaltys.h"
#include "events/cSoG.h"
#include "events/cSoGX.h"
#include "model/CodeTables.h"
#include "model/Vellacor_lib_gametime.h"
#include "model/Vellacor_lib_rules.h"
#include "model/cMatch.h"
#include "model/cPlayers.h"
#include "ui/main/GridEditSupport.h"
#include "ui/main/frmMain.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/MultiColumnDropDown.h"
#include "ui/widgets/MultiColumnList.h"

#include <QCoreApplication>
#include <QTableView>
#include <algorithm>

using GridEdit::FlagScope;

namespace {
QString Num(qint64 n) {
    return QString::number(n);
}

// A player key through the list's jersey-number mapping, as text.
QString Player(const cPlayers* players, qint32 nr) {
    // Without a player list the raw number is shown; with one, the number goes through ValidateNr
    // and its result is shown as text.
    return players ? players->ValidateNr(nr).toString() : Num(nr);
}

// The stored time number is handed to FormatGameTime as its decimal text, so a time of 1234 is
// formatted from "1234".
QString GameTime(qint32 mmss) {
    return Vellacor_lib::FormatGameTime(Num(mmss));
}

// The sides that a refill asks for: both (home first) when none is named.
QList<bool> Sides(std::optional<bool> bHome) {
    // A named side gives a one-element list, so a refill touches only that side's grids; with no
    // side both are refilled, home first.
    if (bHome)
        return {*bHome};
    return {true, false};
}
} // namespace

QString frmMain::IncidentMark(qint16 nTime) const {
    const std::shared_ptr<cGameTimes> log = CurrentMatch().Spielzeiten();
    // A lookup result other than -1 means the game-time log holds an entry for this time and the
    // cell gets "X"; with no log the mark stays empty.
    return log && log->GetIndexByTime(GameTime(nTime), -1, 3, -1, true) != -1 ? QStringLiteral("X")
                                                                              : QString();
}

void frmMain::RefillGrid(DataGrid* grid, bool bAfterDelete, const std::function<void()>& addRows) {
    // The current row is read before the grid is emptied, so that the same row can be selected
    // again after the rows are rebuilt.
    const int bookmark = grid->currentRow();
    // Redraw stays off while addRows runs, so the grid paints once with the finished rows instead
    // of after each one.
    grid->setRedraw(false);
    grid->removeAll();
    addRows();
    grid->setRedraw(true);
    // After a delete the last row is selected, or none if the grid is empty. Otherwise the old row
    // is selected again only if it still exists: a bookmark of 4 with three rows left selects
    // nothing.
    if (bAfterDelete) {
        if (grid->rows() > 0)
            grid->setCurrentRow(grid->rows() - 1);
    } else if (bookmark >= 0 && bookmark < grid->rows()) {
        grid->setCurrentRow(bookmark);
    }
}

void frmMain::UpdateGoals(std::optional<bool> bHome, bool bAfterDelete) {
    DoEvents();
    try {
        // mbLoading is held through the FlagScope for the whole loop over the sides.
        const FlagScope loading(mbLoading);
        const cMatch& m = CurrentMatch();
        for (const bool home : Sides(bHome)) {
            DataGrid* grid = Controls(home).tore;
            DataGrid* pm = Controls(home).pm;
            const std::shared_ptr<cGoals> goals = SideOf(m, home).goals;
            // The own team's list maps the scorer, the assists and P1 to P6; the opponent's list
            // maps M1 to M6 in the plus/minus grid.
            const cPlayers* own = SideOf(m, home).players.get();
            const cPlayers* other = SideOf(m, !home).players.get();
            // The plus/minus grid is emptied directly rather than through RefillGrid, so its
            // selected row is not kept; its rows are added inside the goal grid's fill.
            pm->removeAll();
            RefillGrid(grid, bAfterDelete, [&]() {
                if (!goals)
                    return;
                // The sort reorders the match's own goal list, not a copy, so the grid rows and
                // the list share one time order.
                goals->SortByTime();
                for (qint32 i = 1; i <= goals->Count(true); ++i) {
                    const cGoal& g = *goals->Item(i);
                    const QString t = GameTime(g.Zeit());
                    // The column order matters elsewhere: the index key is column 6, the revoked
                    // flag column 7 and the incident mark column 8, which SetIncidentRowStyle
                    // reads for goals.
                    grid->addRow({Vellacor_lib::AbsoluteToCountdownTime(t),
                                  Num(Vellacor_lib::GetPeriodOfTime(t, 1)), t, Player(own, g.Spieler()),
                                  Player(own, g.Assist1()), Player(own, g.Assist2()), Num(g.Index()),
                                  Num(g.Aberkannt()), IncidentMark(qint16(g.Zeit()))});
                    // Each plus/minus row holds the time, six own players, six opposing players
                    // and, last, the goal's index key, so both grids of a goal carry the same key.
                    pm->addRow({t, Player(own, g.P1()), Player(own, g.P2()), Player(own, g.P3()),
                                Player(own, g.P4()), Player(own, g.P5()), Player(own, g.P6()),
                                Player(other, g.M1()), Player(other, g.M2()), Player(other, g.M3()),
                                Player(other, g.M4()), Player(other, g.M5()), Player(other, g.M6()),
                                Num(g.Index())});
                }
            });
        }
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmMain: UpdateGoals"), e);
    }
    DoEvents();
}

void frmMain::UpdatePen(std::optional<bool> vHome, bool bAfterDelete) {
    DoEvents();
    try {
        const FlagScope loading(mbLoading);
        const cMatch& m = CurrentMatch();
        for (const bool home : Sides(vHome)) {
            DataGrid* grid = Controls(home).strafen;
            const std::shared_ptr<cPenaltys> pens = SideOf(m, home).penalties;
            const cPlayers* own = SideOf(m, home).players.get();
            RefillGrid(grid, bAfterDelete, [&]() {
                if (!pens)
                    return;
                pens->Sort(0);
                for (qint32 i = 1; i <= pens->Count(); ++i) {
                    const cPenalty& p = *pens->Item(i);
                    // The penalty time is formatted from Zeit() directly, while the incident mark
                    // reads the same value through toInt.
                    const QString t = Vellacor_lib::FormatGameTime(p.Zeit());
                    const QString start = GameTime(p.Anfang());
                    const QString end = GameTime(p.Ende());
                    // The penalty row puts the foul in column 5, the minutes in column 6 and the
                    // incident mark in column 11; the foul width, the minutes drop-down and
                    // SetIncidentRowStyle use these numbers.
                    grid->addRow({Vellacor_lib::AbsoluteToCountdownTime(t),
                                  Num(Vellacor_lib::GetPeriodOfTime(t, 1)), t, Player(own, p.Spieler()),
                                  Num(p.Index()), Num(p.Foul()), Num(p.Minuten()),
                                  Vellacor_lib::AbsoluteToCountdownTime(start), start,
                                  Vellacor_lib::AbsoluteToCountdownTime(end), end,
                                  IncidentMark(qint16(p.Zeit().toInt()))});
                }
            });
        }
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmMain: UpdatePen"), e);
    }
    DoEvents();
}

void frmMain::UpdateGoalies(std::optional<bool> bHome, bool bAfterDelete) {
    try {
        // This refill holds mbRefillingGoalies instead of mbLoading and has no DoEvents around the
        // whole call, only inside the fill.
        const FlagScope refilling(mbRefillingGoalies);
        const cMatch& m = CurrentMatch();
        for (const bool home : Sides(bHome)) {
            DataGrid* grid = Controls(home).goalie;
            const std::shared_ptr<cGoalies> goalies = SideOf(m, home).goalies;
            RefillGrid(grid, bAfterDelete, [&]() {
                DoEvents();
                if (!goalies)
                    return;
                goalies->SortByTime();
                for (qint32 i = 1; i <= goalies->Count(); ++i) {
                    const cGoalie& g = *goalies->Item(i);
                    const QString t = GameTime(g.Zeit());
                    // Goalie rows start with the index key, so the incident mark is column 5 here,
                    // the column that SetIncidentRowStyle uses for goalies.
                    grid->addRow({Num(g.Index()), Vellacor_lib::AbsoluteToCountdownTime(t, false),
                                  Num(Vellacor_lib::GetPeriodOfTime(t, 2)), t, Num(g.Spieler()),
                                  IncidentMark(qint16(g.Zeit()))});
                    DoEvents();
                }
            });
        }
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmMain: UpdateGoalies"), e);
    }
}

void frmMain::UpdateSoG(std::optional<bool> bHome, bool bAfterDelete) {
    DoEvents();
    try {
        const FlagScope refilling(mbRefillingSoG);
        const cMatch& m = CurrentMatch();
        for (const bool home : Sides(bHome)) {
            DataGrid* grid = Controls(home).sog;
            const std::shared_ptr<cSoGX> shots = SideOf(m, home).sog;
            // Both sums start at zero for each side and are filled by reference inside the lambda,
            // so a side with no shot list gets a caption of 0 and 0.
            qint32 total = 0;
            qint32 periods = 0;
            RefillGrid(grid, bAfterDelete, [&]() {
                if (!shots)
                    return;
                shots->SortByPlayerNo();
                for (qint32 i = 1; i <= shots->Count(); ++i) {
                    const cSoG& s = *shots->Item(i);
                    total += s.Total();
                    // The period counts are summed apart from the stored totals, because a typed
                    // total may differ from D1 to D5; ShowSoGCaption shows both when they differ.
                    periods += s.D1() + s.D2() + s.D3() + s.D4() + s.D5();
                    // The shooter appears twice, in columns 1 and 8; the total is column 7 and the
                    // goalie column 9, the column numbers that the shot grid's edit handlers use.
                    grid->addRow({Num(s.Index()), Num(s.Spieler()), Num(s.D1()), Num(s.D2()), Num(s.D3()),
                                  Num(s.D4()), Num(s.D5()), Num(s.Total()), Num(s.Spieler()),
                                  Num(s.Goalie())});
                }
            });
            ShowSoGCaption(home, total, periods);
        }
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmMain: UpdateSoG"), e);
    }
    DoEvents();
}

void frmMain::UpdatePenShots(std::optional<bool> bHome, bool bAfterDelete) {
    DoEvents();
    try {
        const FlagScope refilling(mbRefillingPenShots);
        const cMatch& m = CurrentMatch();
        for (const bool home : Sides(bHome)) {
            DataGrid* grid = Controls(home).penaltyShot;
            const std::shared_ptr<cPenaltyShots> shots = SideOf(m, home).penShots;
            qint32 scored = 0;
            qint32 count = 0;
            RefillGrid(grid, bAfterDelete, [&]() {
                if (!shots)
                    return;
                shots->SortByOrder();
                count = shots->Count();
                for (qint32 i = 1; i <= count; ++i) {
                    const cPenaltyShot& s = *shots->Item(i);
                    scored += s.Tor() ? 1 : 0;
                    grid->addRow({Num(s.Reihenfolge()), Num(s.Spieler()), Num(s.Goalie()),
                                  s.Tor() ? QStringLiteral("-1") : QStringLiteral("0"), Num(s.Index())});
                }
            });
            ShowPenShotsCaption(home, scored);
        }
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmMain: UpdatePenShots"), e);
    }
    DoEvents();
}

// nAction 3 styles a goal row, 4 a penalty row and 5 a goalie row; any other value returns without
// touching a grid.
void frmMain::SetIncidentRowStyle(bool bHome, int nAction, int row) {
    DataGrid* grid = nullptr;
    int incident = -1;
    int revoked = -1;
    switch (nAction) {
    case 3:
        grid = Controls(bHome).tore;
        incident = 8;
        revoked = 7;
        break;
    case 4:
        grid = Controls(bHome).strafen;
        incident = 11;
        break;
    case 5:
        grid = Controls(bHome).goalie;
        incident = 5;
        break;
    default:
        return;
    }
    QVariant revokedValue = revoked >= 0 ? grid->value(row, revoked) : QVariant();
    // Only goal rows can be struck through, when the value in the revoked column reads as a number
    // other than zero.
    const bool struck = revoked >= 0 && Vellacor_lib::ValOrZero(revokedValue) != 0;
    for (int i = 0; i < grid->columnCount(); ++i) {
        QString style = struck ? QStringLiteral("StrikeTrough") : QStringLiteral("Normal");
        // A locked column takes the locked style, struck or not; the incident style goes only to
        // the incident column when it holds text, that is, the "X" mark.
        if (grid->columnLocked(i))
            style = struck ? GridStyleLockedStrike : QStringLiteral("Locked");
        else if (i == incident && !grid->text(row, i).isEmpty())
            style = GridStyleIncident;
        grid->setCellStyleSet(row, i, style);
    }
}

// ---- The lists of fouls, minutes and revocations ----

void frmMain::cboStrafen_InitColumnProps() {
    try {
        MultiColumnList* list = cboStrafen->list();
        list->removeAll();
        DoEvents();
        // With no foul list the drop-down stays empty and the column widths of the penalty grids
        // are left as they were.
        if (!moFouls)
            return;
        for (qint32 i = 1; i <= moFouls->Count(); ++i) {
            const cFoul& foul = *moFouls->Item(i);
            list->addRow({foul.Description(), Num(foul.Nr())});
            DoEvents();
        }
        // The foul column keeps room for the longest foul name of the language; the other columns give way.
        for (DataGrid* g : {grdStrafenHeim, grdStrafenGast}) {
            const QFontMetrics metrics(g->view()->font());
            int widest = 0;
            for (qint32 i = 1; i <= moFouls->Count(); ++i)
                widest = std::max(widest, metrics.horizontalAdvance(moFouls->Item(i)->Description()));
            // Column 5 of the penalty grids holds the foul, so it gets the widest description in
            // the grid's font plus 12 pixels.
            g->setColumnMinimumWidth(5, widest + 12);
        }
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmMain: cboStrafen_InitColumnProps"), e);
    }
}

void frmMain::cboMinuten_InitColumnProps(const QString& sValidMins) {
    try {
        MultiColumnList* list = cboMinuten->list();
        list->removeAll();
        DoEvents();
        QList<qint16> minutes;
        // An empty text lists every known minute key; a non-empty one with no foul list leaves the
        // drop-down empty.
        if (sValidMins.isEmpty())
            minutes = Vellacor_lib::PenaltyMinuteList.Keys();
        else if (moFouls)
            minutes = moFouls->GetValidMinutesAsArray(sValidMins, CurrentMatch());
        // Each row shows the minute's text, with its key as text in the second column.
        for (const qint16 n : minutes)
            list->addRow({Vellacor_lib::PenaltyMinuteList.Item(n), Num(n)});
        DoEvents();
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmMain: cboMinuten_InitColumnProps"), e);
    }
}

void frmMain::cboRevoke_InitColumnProps() {
    try {
        MultiColumnList* list = cboRevoke->list();
        list->removeAll();
        DoEvents();
        for (const qint16 key : Vellacor_lib::RevokeList.Keys())
            list->addRow({Vellacor_lib::RevokeList.Item(key), Num(key)});
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmMain: cboRevoke_InitColumnProps"), e);
    }
}

void frmMain::BindMinutesDropDown() {
    // The grid pages are made sure of before the two penalty grids are used here.
    EnsureGridPages();
    // Column 6 of the penalty grids is the minutes; it gets the minutes drop-down only with the
    // new foul codes and no drop-down otherwise.
    const bool linked = Vellacor_lib::UseNewFoulCodes();
    for (DataGrid* g : {grdStrafenHeim, grdStrafenGast})
        g->setColumnDropDown(6, linked ? cboMinuten : nullptr);
}
