// The twelve entry grids of the main window: their columns as stored with the window, the one-time set-up
// at the first paint (captions by the running language, drop-down links, locks, style sets), and the two
// time-entry modes that decide whether the countdown or the absolute time is typed.
#include "clock/ClockDesk.h"
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/cLogFile.h"
#include "ui/main/frmMain.h"
#include "ui/widgets/DataGrid.h"

#include <initializer_list>

namespace {

enum ColumnFlag { Shown = 0, Hidden = 1, Right = 2, Centre = 4, Button = 8, Check = 16, Locked = 32 };

// A column as stored: width in twips (0 = none given), literal caption, flags.
struct StoredColumn {
    int width;
    const char* caption;
    int flags;
};

const QColor& editableBack() {
    static const QColor c = vbColor(0xFFFFFF);
    return c;
}
const QColor& editableFore() {
    static const QColor c = vbColor(0x000000);
    return c;
}
const QColor& lockedBack() {
    static const QColor c = vbColor(0xC0C0C0);
    return c;
}
const QColor& lockedFore() {
    static const QColor c = vbColor(0x828282);
    return c;
}

void storeColumns(DataGrid* grid, std::initializer_list<StoredColumn> columns) {
    grid->setColumnCount(static_cast<int>(columns.size()));
    int c = 0;
    for (const StoredColumn& col : columns) {
        grid->setColumnCaption(c, QString::fromUtf8(col.caption));
        // Visibility first: the grid takes a hidden column's width as 0 when it is hidden after its width.
        grid->setColumnVisible(c, !(col.flags & Hidden));
        if (col.width)
            grid->setColumnWidth(c, col.width);
        if (col.flags & Right)
            grid->setColumnAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        if (col.flags & Centre)
            grid->setColumnAlignment(c, Qt::AlignHCenter | Qt::AlignVCenter);
        if (col.flags & Button)
            grid->setColumnStyle(c, ColumnStyle::Button);
        if (col.flags & Check)
            grid->setColumnStyle(c, ColumnStyle::CheckBox);
        if (col.flags & Locked)
            grid->setColumnLocked(c, true);
        ++c;
    }
}

// Captions of consecutive columns from string-table numbers.
void captionsFrom(DataGrid* grid, int firstCol, std::initializer_list<int> resources) {
    int c = firstCol;
    for (int res : resources)
        grid->setColumnCaption(c++, LoadResString(res));
}

void linkColumns(DataGrid* grid, std::initializer_list<int> columns, MultiColumnDropDown* list) {
    for (int c : columns)
        grid->setColumnDropDown(c, list);
}

} // namespace

void frmMain::SetStoredGridLayout() {
    // The incident column "E" is shown only in incident mode; the key columns are hidden.
    for (DataGrid* g : Grids(grdToreHeim, grdToreGast)) {
        storeColumns(g, {{1244, "", Shown},
                         {529, "", Shown},
                         {1244, "", Shown},
                         {4048, "", Shown},
                         {4048, "", Shown},
                         {4048, "", Shown},
                         {0, "Nr", Hidden},
                         {1773, "", Shown},
                         {450, "E", Centre | Button | Hidden}});
    }
    for (DataGrid* g : Grids(grdStrafenHeim, grdStrafenGast)) {
        storeColumns(g, {{1244, "", Shown},
                         {529, "", Shown},
                         {1244, "", Shown},
                         {3254, "", Shown},
                         {0, "", Hidden},
                         {3254, "", Shown},
                         {2196, "", Shown},
                         {1244, "", Shown},
                         {1244, "", Shown},
                         {1244, "", Shown},
                         {1244, "", Shown},
                         {450, "E", Centre | Button | Hidden}});
    }
    for (DataGrid* g : Grids(grdGoalieHeim, grdGoalieGast)) {
        storeColumns(g, {{0, "", Hidden},
                         {1244, "", Shown},
                         {529, "", Shown},
                         {1244, "", Shown},
                         {4419, "", Shown},
                         {450, "E", Centre | Button | Hidden}});
    }
    for (DataGrid* g : Grids(grdPMHeim, grdPMGast)) {
        storeColumns(g, {{1244, "", Locked},
                         {3254, "", Shown},
                         {953, "+ 2", Shown},
                         {953, "+ 3", Shown},
                         {953, "+ 4", Shown},
                         {953, "+ 5", Shown},
                         {953, "+ 6", Shown},
                         {953, "- 1", Shown},
                         {953, "- 2", Shown},
                         {953, "- 3", Shown},
                         {953, "- 4", Shown},
                         {953, "- 5", Shown},
                         {953, "- 6", Shown},
                         {0, "Nr", Hidden}});
    }
    for (DataGrid* g : Grids(grdSoGHeim, grdSoGGast)) {
        storeColumns(g, {{0, "Index", Hidden},
                         {3519, "", Shown},
                         {1349, "", Right},
                         {1349, "", Right},
                         {1349, "", Right},
                         {1349, "", Right},
                         {1349, "", Right},
                         {1349, "", Right},
                         {0, "Nr", Hidden},
                         {3519, "", Shown}});
    }
    for (DataGrid* g : Grids(grdPenaltyShotHeim, grdPenaltyShotGast)) {
        storeColumns(g, {{1058, "", Shown},
                         {5636, "", Shown},
                         {5636, "", Shown},
                         {g == grdPenaltyShotHeim ? 1561 : 1508, "", Check},
                         {0, "Nr", Hidden}});
    }
    // Rows are added in the grids of events; plus/minus rows come from the goals.
    for (DataGrid* g : {grdToreHeim, grdToreGast, grdStrafenHeim, grdStrafenGast, grdGoalieHeim,
                        grdGoalieGast, grdSoGHeim, grdSoGGast, grdPenaltyShotHeim, grdPenaltyShotGast}) {
        g->setAllowAddNew(true);
        g->setAllowDelete(true);
    }
}

void frmMain::InitGridStyleSets(DataGrid* grid) {
    // "Locked" keeps the grid's own font; the others carry the window's fonts.
    grid->addStyleSet({QStringLiteral("Normal"), editableFore(), editableBack(), moRowFont});
    grid->addStyleSet({QStringLiteral("StrikeTrough"), editableFore(), editableBack(), moStrikeFont});
    grid->addStyleSet({QStringLiteral("Locked"), lockedFore(), lockedBack(), std::nullopt});
    grid->addStyleSet({GridStyleLockedStrike, lockedFore(), lockedBack(), moStrikeFont});
    grid->addStyleSet({GridStyleIncident, editableFore(), vbColor(0xC0E0FF), moRowFont});
}

void frmMain::SetColumnEditable(DataGrid* grid, int col, bool editable) {
    grid->setColumnLocked(col, !editable);
    grid->setColumnForeColor(col, editable ? editableFore() : lockedFore());
    grid->setColumnBackColor(col, editable ? editableBack() : lockedBack());
}

void frmMain::InitGrids() {
    try {
        // Grid pages not built yet take this set-up when they are (EnsureGridPages).
        mbGridSetUpDue = true;
        if (mbGridPagesBuilt)
            InitEntryGrids();
        // The period column of both game-time log grids.
        for (DataGrid* g : GameTimeGrids())
            SetColumnEditable(g, 3, false);
        // Countdown entry.
        SetTimeInputCountdown();
        if (mbGridPagesBuilt)
            ConnectGridEdits();
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmMain: InitGrids"), e);
    }
}

void frmMain::InitEntryGrids() {
    InitGridCaptions();
    InitGoalGrids();
    InitGoalieGrids();
    // The incident columns by the game-time input type.
    ShowIncidentColumns();
    InitPlusMinusGrids();
    InitPenaltyGrids();
    InitShotGrids();
}

// The captions of the twelve grids: the kind and the side's team.
void frmMain::InitGridCaptions() {
    const QString home = LoadResString(2702), guest = LoadResString(2703);
    const struct {
        DataGrid* home;
        DataGrid* guest;
        int res;
        const char* separator;
    } captions[] = {
        {grdToreHeim, grdToreGast, 2003, " "},       {grdPMHeim, grdPMGast, 2003, " "},
        {grdStrafenHeim, grdStrafenGast, 2004, " "}, {grdGoalieHeim, grdGoalieGast, 2007, " "},
        {grdSoGHeim, grdSoGGast, 10587, " - "},      {grdPenaltyShotHeim, grdPenaltyShotGast, 1108, " - "},
    };
    for (const auto& c : captions) {
        const QString text = LoadResString(c.res) + QString::fromLatin1(c.separator);
        c.home->setCaption(text + home);
        c.guest->setCaption(text + guest);
    }
}

void frmMain::InitGoalGrids() {
    // Style sets, the time and revocation captions, "E", the window's font.
    for (DataGrid* g : Grids(grdToreHeim, grdToreGast)) {
        InitGridStyleSets(g);
        captionsFrom(g, 0, {2100, 2101, 2102});
        g->setColumnCaption(7, LoadResString(2106));
        g->setColumnCaption(8, QStringLiteral("E"));
        g->setFontFamily(font().family());
    }
    // Scorer and assists with the own team's players, the revocation list.
    for (const bool home : {true, false}) {
        DataGrid* g = Controls(home).tore;
        captionsFrom(g, 3, {2103, 2104, 2105});
        linkColumns(g, {3, 4, 5}, Controls(home).spieler);
        g->setColumnDropDown(7, cboRevoke);
    }
    // The period is computed.
    for (DataGrid* g : Grids(grdToreHeim, grdToreGast))
        SetColumnEditable(g, 1, false);
}

void frmMain::InitGoalieGrids() {
    // Style sets, captions, the own team's goalies, the time columns by the mode, "E"; the period is
    // computed.
    for (const bool home : {true, false}) {
        DataGrid* g = Controls(home).goalie;
        InitGridStyleSets(g);
        captionsFrom(g, 0, {2150, 2151, 2152, 2153, 2154});
        g->setColumnDropDown(4, Controls(home).goalieCombo);
        SetColumnEditable(g, 1, OpenGame.TimeEntryMode != 1);
        SetColumnEditable(g, 3, OpenGame.TimeEntryMode == 1);
    }
    for (DataGrid* g : Grids(grdGoalieHeim, grdGoalieGast)) {
        g->setColumnCaption(5, QStringLiteral("E"));
        SetColumnEditable(g, 2, false);
    }
}

void frmMain::InitPlusMinusGrids() {
    // The time and the scorer as first plus player; plus players of the own team, minus players of the
    // opponent.
    for (const bool home : {true, false}) {
        DataGrid* g = Controls(home).pm;
        g->setColumnCaption(0, LoadResString(2102));
        g->setColumnCaption(1, LoadResString(2103) + QStringLiteral(" (+ 1)"));
        linkColumns(g, {1, 2, 3, 4, 5, 6}, Controls(home).spieler);
        linkColumns(g, {7, 8, 9, 10, 11, 12}, Controls(!home).spieler);
    }
}

void frmMain::InitPenaltyGrids() {
    // Style sets, captions, the own team's players, the foul list, the minutes list.
    for (const bool home : {true, false}) {
        DataGrid* g = Controls(home).strafen;
        InitGridStyleSets(g);
        captionsFrom(g, 0, {2130, 2131, 2132, 2133, 2134, 2135, 2136, 2137, 2138, 2139, 2140});
        g->setColumnDropDown(3, Controls(home).spieler);
        g->setColumnDropDown(5, cboStrafen);
        BindMinutesDropDown();
    }
    // The period is computed; "E".
    for (DataGrid* g : Grids(grdStrafenHeim, grdStrafenGast)) {
        SetColumnEditable(g, 1, false);
        g->setColumnCaption(11, QStringLiteral("E"));
    }
}

void frmMain::InitShotGrids() {
    // Shots on goal: the shooter of the own team, the opponent's goalie.
    for (const bool home : {true, false}) {
        DataGrid* g = Controls(home).sog;
        captionsFrom(g, 1, {2560, 7001, 7003, 7005, 7010});
        g->setColumnCaption(6, LoadResString(7010) + QStringLiteral(" 2"));
        g->setColumnCaption(7, LoadResString(2541));
        g->setColumnCaption(9, LoadResString(2154));
        g->setColumnDropDown(1, Controls(home).spieler);
        g->setColumnDropDown(9, Controls(!home).goalieCombo);
    }
    // Penalty shots: the shooter of the own team, the opponent's goalie.
    for (const bool home : {true, false}) {
        DataGrid* g = Controls(home).penaltyShot;
        captionsFrom(g, 0, {10621, 2560, 2154, 10622});
        g->setColumnDropDown(1, Controls(home).spieler);
        g->setColumnDropDown(2, Controls(!home).goalieCombo);
    }
}

QList<DataGrid*> frmMain::GameTimeGrids() const {
    QList<DataGrid*> grids;
    if (const ClockDesk* desk = GetClockDesk())
        for (QWidget* w : desk->GameTimeGrids())
            if (auto* grid = qobject_cast<DataGrid*>(w))
                grids.append(grid);
    return grids;
}

void frmMain::SetTimeInputAbsolute() {
    OpenGame.TimeEntryMode = 1;
    ApplyTimeEntryMode();
}

void frmMain::SetTimeInputCountdown() {
    OpenGame.TimeEntryMode = 2;
    ApplyTimeEntryMode();
}

void frmMain::ApplyTimeEntryMode() {
    const bool countdown = OpenGame.TimeEntryMode == 2;
    const struct {
        DataGrid* home;
        DataGrid* guest;
        QList<int> countdownColumns;
        QList<int> absoluteColumns;
    } kinds[] = {
        {grdToreHeim, grdToreGast, {0}, {2}},
        {grdStrafenHeim, grdStrafenGast, {0, 7, 9}, {2, 8, 10}},
        {grdGoalieHeim, grdGoalieGast, {1}, {3}},
    };
    for (const auto& k : kinds) {
        // Grid pages built later take the mode then.
        if (!mbGridPagesBuilt)
            break;
        for (DataGrid* g : Grids(k.home, k.guest)) {
            for (int c : k.countdownColumns)
                SetColumnEditable(g, c, countdown);
            for (int c : k.absoluteColumns)
                SetColumnEditable(g, c, !countdown);
            g->refresh();
        }
    }
    // The log grids follow in colour only: their locks stay.
    for (DataGrid* g : GameTimeGrids()) {
        g->setColumnForeColor(2, countdown ? editableFore() : lockedFore());
        g->setColumnBackColor(2, countdown ? editableBack() : lockedBack());
        g->setColumnForeColor(4, countdown ? lockedFore() : editableFore());
        g->setColumnBackColor(4, countdown ? lockedBack() : editableBack());
        g->refresh();
    }
}
