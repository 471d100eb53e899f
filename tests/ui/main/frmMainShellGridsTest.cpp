// The twelve entry grids after the first paint: columns per grid kind, the drop-down links of the own team
// and the opponent, the style sets, and the time-entry modes with the colours of the game-time log grids.
#include "core/LocaleEnv.h"
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "model/Vellacor_lib_rules.h"
#include "ui/main/MainWindowFixture.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/MultiColumnDropDown.h"
#include "ui/widgets/MultiColumnList.h"

#include <QTableView>

using frmMainShellGrids = MainWindowTest;

namespace {

// Bits for a Column's flags, tested with masks, so one entry can set several expectations: Hidden
// | Centre | Button expects a hidden, centred button column. Right is checked before Centre, and
// Button before Check.
enum Flag { Hidden = 1, Locked = 2, Right = 4, Centre = 8, Button = 16, Check = 32 };
// Which list a column shows: none, the grid's own team's players or goalies, the opponent's, or a named list.
enum class Link { None, OwnPlayers, OppPlayers, OwnGoalies, OppGoalies, Strafen, Revoke, Minutes };

// One expected column, in grid order. Its link is used as an index into the drop-down table built
// for each grid, so the order of the Link enumerators must match that table.
struct Column {
    QString caption;
    int width; // twips; 0 = not checked
    int flags;
    Link link = Link::None;
};

// One grid kind: its home and guest grid share a column table. The expected caption is the stored
// caption plus "Heimteam" or "Gastteam", as in "Tore - Heimteam".
struct GridKind {
    const char* name;
    DataGrid* home;
    DataGrid* guest;
    QString caption; // followed by the team word
    QList<Column> columns;
};

} // namespace

// Checks every column of each of the twelve entry grids after the first paint against the kind
// table below, then a few widths and list settings outside the table.
TEST_F(frmMainShellGrids, ColumnsCaptionsWidthsLocksAlignmentStylesAndLinksPerKind) {
    openWindow();
    const QList<GridKind> kinds = {
        {"goals",
         form->grdToreHeim,
         form->grdToreGast,
         "Tore - ",
         {{"ZeitC", 1244, 0},
          {"P", 529, Locked},
          {"Zeit", 1244, Locked},
          {"Torschütze", 4048, 0, Link::OwnPlayers},
          {"Assist 1", 4048, 0, Link::OwnPlayers},
          {"Assist 2", 4048, 0, Link::OwnPlayers},
          {"Nr", 0, Hidden},
          {"Aberkannt", 1773, 0, Link::Revoke},
          {"E", 450, Hidden | Centre | Button}}},
        {"penalties",
         form->grdStrafenHeim,
         form->grdStrafenGast,
         "Strafen - ",
         {{"ZeitC", 1244, 0},
          {"P", 529, Locked},
          {"Zeit", 1244, Locked},
          {"Spieler", 3254, 0, Link::OwnPlayers},
          {"Nr", 0, Hidden},
          {"Strafe", 3254, 0, Link::Strafen},
          {"Min", 2196, 0, Link::Minutes},
          {"StartC", 1244, 0},
          {"Start ", 1244, Locked},
          {"EndeC", 1244, 0},
          {"Ende", 1244, Locked},
          {"E", 450, Hidden | Centre | Button}}},
        {"goalie changes",
         form->grdGoalieHeim,
         form->grdGoalieGast,
         "Torhüter-Wechsel - ",
         {{"Nr", 0, Hidden},
          {"ZeitC", 1244, 0},
          {"P", 529, Locked},
          {"Zeit", 1244, Locked},
          {"Goalie", 4419, 0, Link::OwnGoalies},
          {"E", 450, Hidden | Centre | Button}}},
        {"plus/minus",
         form->grdPMHeim,
         form->grdPMGast,
         "Tore - ",
         {{"Zeit", 1244, Locked},
          {"Torschütze (+ 1)", 3254, 0, Link::OwnPlayers},
          {"+ 2", 953, 0, Link::OwnPlayers},
          {"+ 3", 953, 0, Link::OwnPlayers},
          {"+ 4", 953, 0, Link::OwnPlayers},
          {"+ 5", 953, 0, Link::OwnPlayers},
          {"+ 6", 953, 0, Link::OwnPlayers},
          {"- 1", 953, 0, Link::OppPlayers},
          {"- 2", 953, 0, Link::OppPlayers},
          {"- 3", 953, 0, Link::OppPlayers},
          {"- 4", 953, 0, Link::OppPlayers},
          {"- 5", 953, 0, Link::OppPlayers},
          {"- 6", 953, 0, Link::OppPlayers},
          {"Nr", 0, Hidden}}},
        {"shots on goal",
         form->grdSoGHeim,
         form->grdSoGGast,
         "Shots on Goal - ",
         {{"Index", 0, Hidden},
          {"Schütze", 3519, 0, Link::OwnPlayers},
          {"1. Periode", 1349, Right},
          {"2. Periode", 1349, Right},
          {"3. Periode", 1349, Right},
          {"Verl.", 1349, Right},
          {"Verl. 2", 1349, Right},
          {"Total", 1349, Right},
          {"Nr", 0, Hidden},
          {"Goalie", 3519, 0, Link::OppGoalies}}},
        {"penalty shots",
         form->grdPenaltyShotHeim,
         form->grdPenaltyShotGast,
         "Penaltys - ",
         {{"Rf", 1058, 0},
          {"Schütze", 5636, 0, Link::OwnPlayers},
          {"Goalie", 5636, 0, Link::OppGoalies},
          {"Tor", 0, Check},
          {"Nr", 0, Hidden}}},
    };
    // Each kind is checked twice, home grid first, and the label names kind and side in every
    // failure message.
    for (const GridKind& k : kinds) {
        for (bool isHome : {true, false}) {
            DataGrid* g = isHome ? k.home : k.guest;
            const std::string label = std::string(k.name) + (isHome ? " home" : " guest");
            EXPECT_EQ(g->caption(), k.caption + (isHome ? "Heimteam" : "Gastteam")) << label;
            // An assert, because the column loop below indexes the grid with the table's positions
            // and would read columns the grid does not have.
            ASSERT_EQ(g->columnCount(), k.columns.size()) << label;
            // The drop-downs in Link order, so static_cast<int>(col.link) picks one. Own and
            // opponent swap with the side: for the guest grid OwnPlayers gives cboSpielerGast and
            // OppPlayers gives cboSpielerHeim. Link::None maps to nullptr, so an unlinked column
            // must have no drop-down at all.
            MultiColumnDropDown* lists[] = {
                nullptr,
                isHome ? form->cboSpielerHeim : form->cboSpielerGast,
                isHome ? form->cboSpielerGast : form->cboSpielerHeim,
                isHome ? form->cboHeimGoalie : form->cboGastGoalie,
                isHome ? form->cboGastGoalie : form->cboHeimGoalie,
                form->cboStrafen,
                form->cboRevoke,
                // The minutes list only while the new foul codes are in force.
                Vellacor_lib::UseNewFoulCodes() ? form->cboMinuten : nullptr,
            };
            for (int c = 0; c < k.columns.size(); ++c) {
                const Column& col = k.columns.at(c);
                const std::string at = label + " column " + std::to_string(c);
                EXPECT_EQ(g->columnCaption(c), col.caption) << at;
                // A width of 0 skips the check. This covers the hidden Nr and Index columns and
                // the penalty-shot Tor column, whose width differs between home and guest and is
                // checked further down.
                if (col.width)
                    EXPECT_EQ(g->columnWidth(c), col.width) << at;
                EXPECT_EQ(g->columnVisible(c), !(col.flags & Hidden)) << at;
                EXPECT_EQ(g->columnLocked(c), bool(col.flags & Locked)) << at;
                // Only the horizontal bits are compared, so whatever vertical alignment the grid
                // sets does not matter.
                const Qt::Alignment horizontal = g->columnAlignment(c) & Qt::AlignHorizontal_Mask;
                // Right wins over Centre, and a column with neither flag is expected to be
                // left-aligned.
                EXPECT_EQ(horizontal, col.flags & Right    ? Qt::AlignRight
                                      : col.flags & Centre ? Qt::AlignHCenter
                                                           : Qt::AlignLeft)
                    << at;
                // Button wins over Check, and neither flag means a plain edit column.
                EXPECT_EQ(g->columnStyle(c), col.flags & Button  ? ColumnStyle::Button
                                             : col.flags & Check ? ColumnStyle::CheckBox
                                                                 : ColumnStyle::Edit)
                    << at;
                // For the guest penalties grid, column 5 (Link::Strafen) must give
                // form->cboStrafen, the same list as the home grid, because named lists do not
                // swap with the side.
                EXPECT_EQ(g->columnDropDown(c), lists[static_cast<int>(col.link)]) << at;
            }
        }
    }
    // An incident column that incident mode shows later comes with its stored width.
    for (DataGrid* g : {form->grdToreHeim, form->grdStrafenGast, form->grdGoalieHeim}) {
        // The last column of these three kinds is the hidden E incident column.
        const int e = g->columnCount() - 1;
        // Showing it must set the view's pixel width from the stored 450 twips, while the grid
        // still reports the width in twips.
        g->setColumnVisible(e, true);
        EXPECT_EQ(g->view()->columnWidth(e), twipsToPx(450, g)) << g->objectName().toStdString();
        EXPECT_EQ(g->columnWidth(e), 450) << g->objectName().toStdString();
    }
    // The penalty-shot Tor column has a different width on each side, which is why the table
    // leaves it unchecked.
    EXPECT_EQ(form->grdPenaltyShotHeim->columnWidth(3), 1561);
    EXPECT_EQ(form->grdPenaltyShotGast->columnWidth(3), 1508);
    // The grids take the window's font family, which the style sets below also use.
    EXPECT_EQ(form->grdToreHeim->font().family(), form->font().family());
    // The player and goalie lists: the name shown, the key stored.
    for (MultiColumnDropDown* dd :
         {form->cboSpielerHeim, form->cboSpielerGast, form->cboHeimGoalie, form->cboGastGoalie}) {
        // The four player and goalie lists show the name in column 0 and store the Nr from column
        // 1.
        EXPECT_EQ(dd->list()->columns(), QStringList({"Name", "Nr"}));
        EXPECT_EQ(dd->list()->displayColumn(), 0);
        EXPECT_EQ(dd->list()->valueColumn(), 1);
    }
}

// Runs once per locale, each time on a freshly written empty ini and a new window, so the incident
// style's name is loaded in that language.
TEST_F(frmMainShellGrids, StyleSetsWithTheirColoursAndFontsNamedInTheRunningLanguage) {
    for (const char* lang : {"de_CH.UTF-8", "fr_CH.UTF-8", "it_CH.UTF-8"}) {
        SCOPED_TRACE(lang);
        LocaleEnv env(lang);
        writeIni(QByteArray());
        openWindow();
        // The incident style set is named after resource 2854 in upper case, and the grid constant
        // must hold the same string.
        const QString incident = LoadResString(2854).toUpper();
        EXPECT_EQ(GridStyleIncident, incident);
        // Italian gives INCIDENTE, while German and French both give INCIDENT.
        EXPECT_EQ(incident,
                  QString::fromLatin1(QByteArray(lang).startsWith("it") ? "INCIDENTE" : "INCIDENT"));
        // The constant keeps the spelling "StrikeTrough", the same as the set names below.
        EXPECT_EQ(GridStyleLockedStrike, QStringLiteral("LockedStrikeTrough"));
        const QString family = form->font().family();
        const struct {
            QString name;
            quint32 fore;
            quint32 back;
            // The five sets are expected in exactly this order, which the index loop relies on.
            int font; // 0 none, 1 plain, 2 struck through
        } expected[] = {{"Normal", 0x000000, 0xFFFFFF, 1},
                        {"StrikeTrough", 0x000000, 0xFFFFFF, 2},
                        {"Locked", 0x828282, 0xC0C0C0, 0},
                        {"LockedStrikeTrough", 0x828282, 0xC0C0C0, 2},
                        {incident, 0x000000, 0xC0E0FF, 1}};
        // Only the goal, goalie-change and penalty grids carry style sets.
        for (DataGrid* g : {form->grdToreHeim, form->grdToreGast, form->grdGoalieHeim, form->grdGoalieGast,
                            form->grdStrafenHeim, form->grdStrafenGast}) {
            const QList<GridStyleSet> sets = g->styleSets();
            ASSERT_EQ(sets.size(), 5) << g->objectName().toStdString();
            for (int i = 0; i < 5; ++i) {
                const GridStyleSet& s = sets.at(i);
                EXPECT_EQ(s.name, expected[i].name);
                EXPECT_EQ(s.fore, vbColor(expected[i].fore)) << s.name.toStdString();
                EXPECT_EQ(s.back, vbColor(expected[i].back)) << s.name.toStdString();
                // A font code of 0 means the set has no font of its own, as with Locked. Codes 1
                // and 2 expect the window's family, and code 2 also expects strike-out.
                EXPECT_EQ(s.font.has_value(), expected[i].font != 0) << s.name.toStdString();
                if (s.font) {
                    EXPECT_EQ(s.font->family(), family);
                    EXPECT_EQ(s.font->strikeOut(), expected[i].font == 2) << s.name.toStdString();
                }
            }
        }
        // The other grids have no style sets of their own.
        for (DataGrid* g : {form->grdPMHeim, form->grdSoGGast, form->grdPenaltyShotHeim})
            EXPECT_TRUE(g->styleSets().isEmpty());
        // Closed before the next locale, so the next round's openWindow builds a new window under
        // the new environment.
        closeWindow();
    }
}

// Switching the time-entry mode must lock and grey one group of time columns in each entry grid
// and free the other. The two game-time log grids must only change colours.
TEST_F(frmMainShellGrids, TimeEntryModesLockAndColourTheTimeColumnsAndTheLogGridsFollowInColourOnly) {
    openWindow();
    const QColor white = vbColor(0xFFFFFF), black = vbColor(0x000000), grey = vbColor(0xC0C0C0),
                 greyText = vbColor(0x828282);
    // Countdown columns and absolute-time columns per grid. The goalie grids are shifted by one
    // because their hidden Nr column comes first.
    const struct {
        DataGrid* grid;
        QList<int> countdown;
        QList<int> absolute;
        int period;
    } kinds[] = {
        {form->grdToreHeim, {0}, {2}, 1},
        {form->grdToreGast, {0}, {2}, 1},
        {form->grdStrafenHeim, {0, 7, 9}, {2, 8, 10}, 1},
        {form->grdStrafenGast, {0, 7, 9}, {2, 8, 10}, 1},
        {form->grdGoalieHeim, {1}, {3}, 2},
        {form->grdGoalieGast, {1}, {3}, 2},
    };
    // In mode 1 the countdown columns are locked and shown grey on light grey, and the absolute
    // columns are open, black on white. Mode 2 reverses this. For a penalty grid in mode 2,
    // columns 2, 8 and 10 are locked and columns 0, 7 and 9 are open.
    auto expectMode = [&](int mode) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(OpenGame.TimeEntryMode, mode);
        for (const auto& k : kinds) {
            const std::string name = k.grid->objectName().toStdString();
            for (int c : k.countdown) {
                EXPECT_EQ(k.grid->columnLocked(c), mode == 1) << name << " " << c;
                EXPECT_EQ(k.grid->columnBackColor(c), mode == 1 ? grey : white) << name << " " << c;
                EXPECT_EQ(k.grid->columnForeColor(c), mode == 1 ? greyText : black) << name << " " << c;
            }
            for (int c : k.absolute) {
                EXPECT_EQ(k.grid->columnLocked(c), mode == 2) << name << " " << c;
                EXPECT_EQ(k.grid->columnBackColor(c), mode == 2 ? grey : white) << name << " " << c;
                EXPECT_EQ(k.grid->columnForeColor(c), mode == 2 ? greyText : black) << name << " " << c;
            }
            // The period is always computed.
            EXPECT_TRUE(k.grid->columnLocked(k.period)) << name;
            EXPECT_EQ(k.grid->columnBackColor(k.period), grey) << name;
        }
        // The log grids in the counter window and the game-times window: column 2 is white only in
        // mode 2, column 4 is white only in mode 1, column 3 is always grey, and columns 2 to 4
        // stay locked in both modes.
        for (DataGrid* log : {CounterForm->grdGameTime, GameTimesWindow()->grdGameTime}) {
            EXPECT_EQ(log->columnBackColor(2), mode == 2 ? white : grey);
            EXPECT_EQ(log->columnBackColor(4), mode == 2 ? grey : white);
            EXPECT_EQ(log->columnBackColor(3), grey);
            for (int c : {2, 3, 4})
                EXPECT_TRUE(log->columnLocked(c)) << "the log grids keep their locks";
        }
    };
    // The first paint leaves mode 2, and toolbar button 14 toggles to mode 1 and back.
    expectMode(2);
    button(14)->trigger();
    expectMode(1);
    button(14)->trigger();
    expectMode(2);
}

// After the first paint (mode 2), typing must reach the countdown column of a new goal row but not
// the locked absolute-time column.
TEST_F(frmMainShellGrids, AfterStartTheCountdownTakesTypingAndTheAbsoluteTimeDoesNot) {
    openWindow();
    form->SelectTab(2);
    DataGrid* g = form->grdToreHeim;
    // Only the columns' locks matter here: the goal grid's edit handlers are cut off.
    QObject::disconnect(g, nullptr, form, nullptr);
    g->view()->setFocus();
    // The locked column 2 is tried first, so its typing and Return cannot be mistaken for the row
    // commit that column 0 then causes.
    for (int c : {2, 0}) {
        g->setCurrentRow(0);
        g->setCurrentColumn(c);
        QTest::keyClicks(g->view(), QStringLiteral("1234"));
        QTest::keyClick(g->view(), Qt::Key_Return);
    }
    // Committing must give exactly one row, holding the countdown text with the absolute-time cell
    // still empty.
    ASSERT_TRUE(g->updateRow());
    ASSERT_EQ(g->rows(), 1);
    EXPECT_EQ(g->text(0, 0), QStringLiteral("1234"));
    EXPECT_TRUE(g->text(0, 2).isEmpty());
}
