// The player-card viewer on licence data built by the test: the personal data and the clubs, the games per
// class on both cards, re-qualification, suspensions, the eligibility text, the widths of the grids, the tabs
// and the public player card in the browser.
#include "core/Localisation.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "model/CodeTables.h"
#include "rules/EligibilityFixture.h"
#include "ui/lineup/frmPlayerCard.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/GridText.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>

// Each test builds a player with addPlayer into the shared list and opens a viewer on him;
// controls are looked up by their object names, so a renamed control makes the helper dereference
// a null pointer.
class PlayerCardViewerTest : public EligibilityFixture {
protected:
    // The first twenty classes count on the card: 10, 20, 25 ... 300, 305, 312 (one column each).
    static constexpr int kShownClasses = 20;

    void SetUp() override {
        EligibilityFixture::SetUp();
        QStringList shown;
        for (int i = 0; i < kShownClasses; ++i)
            shown << QString::number(kClasses[i].klasse);
        // The first kShownClasses entries of kClasses are joined into the IN list, e.g. "10,20,25"
        // for three; the column-count checks below rely on exactly these classes being marked.
        exec(QStringLiteral("UPDATE tbKlasse SET SkRelevant = 1 WHERE Nr IN (%1)").arg(shown.join(',')));
        // SetUp opens a game with default settings; the late-born tests open another one with
        // their own class before building players.
        openGame({});
    }
    void TearDown() override {
        // viewer is still null when a test never called open; deleting a null pointer does
        // nothing.
        delete viewer;
        EligibilityFixture::TearDown();
    }

    // Opens the viewer as the line-up does, for the player at the given position of the list.
    void open(const std::shared_ptr<cPlayer>& player, int tab = 0) {
        // The fields are set before Form_Load, which reads them to find the player and fill the
        // grids.
        viewer = new frmPlayerCard;
        viewer->TeamPlayers = list;
        viewer->PlayerCounter = std::make_shared<cPlayerCounter>();
        // The viewer looks the player up by his Nr in TeamPlayers; a Nr not in the list makes
        // Form_Load return false.
        viewer->mnSpielerNr = player->Nr();
        // nPicbox picks the tab shown first: the suspension test opens with 2 and expects tab 2
        // current.
        viewer->nPicbox = tab;
        // An ASSERT inside a void helper only leaves open, so a failed load skips show() but the
        // calling test goes on.
        ASSERT_TRUE(viewer->Form_Load());
        viewer->show();
    }
    DataGrid* grid(const char* name) const { return viewer->findChild<DataGrid*>(QLatin1String(name)); }
    QString boxText(const char* name) const {
        return viewer->findChild<QLineEdit*>(QLatin1String(name))->text();
    }
    QLabel* label(const char* name) const { return viewer->findChild<QLabel*>(QLatin1String(name)); }
    // The column of the class in the card grids.
    int column(int klasse) const { return int(viewer->ColumnClasses().indexOf(klasse)); }
    // The letters of a column, from the top.
    QString columnText(const char* gridName, int klasse) const {
        // One character per row, with "." for a blank cell, so five rows with the top three filled
        // read "AAA..".
        QString letters;
        DataGrid* g = grid(gridName);
        for (int r = 0; r < g->rows(); ++r)
            letters += g->text(r, column(klasse)).trimmed().isEmpty() ? QStringLiteral(".")
                                                                      : g->text(r, column(klasse));
        return letters;
    }

    // Tests with several cases reset it before the next addPlayer, so each viewer works on a
    // freshly built list.
    std::shared_ptr<cPlayers> list;
    frmPlayerCard* viewer = nullptr;
};

TEST_F(PlayerCardViewerTest, AnAPlayerShowsHisDataHisClubAndNoCardB) {
    const auto p = addPlayer({.born = QDate(2000, 3, 7)}, {{.typ = 0}}, {}, list);
    open(p);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Spielerinformationen: Vorname ") + p->Name());
    EXPECT_EQ(boxText("txtNachname"), p->Name());
    EXPECT_EQ(boxText("txtVorname"), QStringLiteral("Vorname"));
    EXPECT_EQ(boxText("txtLizenznummer"), QString::number(p->LizenzNr()));
    EXPECT_EQ(boxText("txtJahrgang"), QStringLiteral("07.03.2000"));
    EXPECT_EQ(boxText("txtGeschlecht"), QStringLiteral("Männlich"));
    EXPECT_EQ(boxText("txtClubA"), QStringLiteral("Club 11 (11)"));
    // A player with no card of type 1 shows "-" as his second club.
    EXPECT_EQ(boxText("txtClubB"), QStringLiteral("-"));
    for (const char* name : {"lblNachname", "lblVorname", "lblLizenznummer", "lblJahrgang", "lblGeschlecht",
                             "lblClubA", "lblClubB", "lblAuslandstatus"})
        EXPECT_TRUE(label(name)->text().endsWith(':')) << name;
    EXPECT_EQ(label("lblNachname")->text(), QStringLiteral("Name:"));
    DataGrid* b = grid("grdPlayercardB");
    EXPECT_EQ(b->caption(), QStringLiteral("Spieler hat keine Spielerkarte B"));
    // Grid B keeps its five rows even when the player has no card B, and every cell stays blank.
    ASSERT_EQ(b->rows(), 5);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < b->columnCount(); ++c)
            EXPECT_TRUE(b->text(r, c).trimmed().isEmpty()) << r << "," << c;
    EXPECT_FALSE(label("lblRQA")->isVisible());
    EXPECT_FALSE(label("lblLateBorn")->isVisible());
    EXPECT_TRUE(viewer->txtQualifikation->text().isEmpty());
}

// The number of letters is not the number of games: 5 games in class 30 give three letters, 2 in
// class 10 give one, and games on card 2 appear only in grid B.
TEST_F(PlayerCardViewerTest, GamesShowOneLetterEachFromTheTopCappedPerClass) {
    const auto p = addPlayer({}, {{.typ = 0}, {.typ = 1, .club = kOtherClub}},
                             {{.card = 1, .klasse = 30, .anzahl = 5},
                              {.card = 1, .klasse = 10, .anzahl = 2},
                              {.card = 2, .klasse = 110, .anzahl = 2}},
                             list);
    open(p);
    EXPECT_EQ(columnText("grdPlayercardA", 30), QStringLiteral("AAA.."));
    EXPECT_EQ(columnText("grdPlayercardA", 10), QStringLiteral("A...."));
    EXPECT_EQ(columnText("grdPlayercardA", 110), QStringLiteral("....."));
    EXPECT_EQ(columnText("grdPlayercardB", 110), QStringLiteral("BB..."));
    EXPECT_EQ(columnText("grdPlayercardB", 30), QStringLiteral("....."));
    // The second club comes from the type 1 card, given the other club of the fixture.
    EXPECT_EQ(boxText("txtClubB"), QStringLiteral("Club 13 (13)"));
    EXPECT_EQ(grid("grdPlayercardA")->columnAlignment(column(30)), Qt::AlignHCenter);
}

TEST_F(PlayerCardViewerTest, GroupsAndColumnsFollowTheCountingClasses) {
    const auto p = addPlayer({}, {{.typ = 0}}, {}, list);
    open(p);
    DataGrid* a = grid("grdPlayercardA");
    ASSERT_EQ(a->columnCount(), kShownClasses);
    // By category, then class: category 100 holds 100 and 120, category 110 the classes 110 to 150.
    EXPECT_EQ(viewer->ColumnClasses().mid(7, 6), QList<qint32>({100, 120, 110, 130, 140, 150}));
    // Twenty columns fall into ten category groups, the first group K10 holding only column 0.
    EXPECT_EQ(a->groupCount(), 10);
    EXPECT_EQ(a->groupCaption(0), QStringLiteral("K10"));
    EXPECT_EQ(a->columnGroup(1), 0);
    EXPECT_EQ(a->columnGroup(2), 1);
    EXPECT_EQ(a->columnCaption(0), QStringLiteral("K"));
    // A class column is 285 twips wide, wider where its category's caption needs more room than its classes.
    const QFontMetrics header(a->view()->horizontalHeader()->font());
    int columns = 0;
    for (int g = 0; g < a->groupCount(); ++g) {
        int room = 0;
        for (int c = 0; c < a->columnCount(); ++c)
            if (a->columnGroup(c) == g) {
                EXPECT_GE(a->columnWidth(c), 285) << c;
                room += a->columnWidth(c);
            }
        EXPECT_GE(twipsToPx(room, a), header.horizontalAdvance(a->groupCaption(g)) + 6) << g;
        columns += room;
    }
    // The columns and 550 twips (below 9135); the tab strip 25 more; the suspension grid narrows.
    ASSERT_LT(columns + 550, 9135);
    // Both card grids and both panels share one width; the tab strip is 25 twips wider.
    const int total = twipsToPx(columns + 550, viewer);
    EXPECT_EQ(a->width(), total);
    EXPECT_EQ(grid("grdPlayercardB")->width(), total);
    EXPECT_EQ(viewer->picBox[0]->width(), total);
    EXPECT_EQ(viewer->picBox[1]->width(), total);
    EXPECT_EQ(viewer->tbsPlayercards->width(), twipsToPx(columns + 575, viewer));
    // The suspension grid and the window keep their designed widths.
    EXPECT_EQ(grid("grdSperrungen")->width(), twipsToPx(9135, viewer));
    // Column 5 is compared unconverted with 1700; the next test shows it absorbs any width beyond
    // 9135.
    EXPECT_EQ(grid("grdSperrungen")->columnWidth(5), 1700);
    EXPECT_EQ(viewer->width(), twipsToPx(9615, viewer));
}

TEST_F(PlayerCardViewerTest, ManyClassesWidenTheSuspensionGridAndTheWindow) {
    // 29 classes and 5 more of category 350.
    for (int k = 371; k <= 375; ++k)
        klasse(k, 350);
    // Marking every class brings the count to 29 plus the 5 added of category 350, 34 columns.
    exec(QStringLiteral("UPDATE tbKlasse SET SkRelevant = 1"));
    const auto p = addPlayer({}, {{.typ = 0}}, {}, list);
    open(p);
    DataGrid* a = grid("grdPlayercardA");
    ASSERT_EQ(a->columnCount(), 34);
    // At least 34 x 285 + 550 = 10240 twips (categories with long captions widen their columns), more than
    // the designed 9135.
    int total = 550;
    for (int c = 0; c < a->columnCount(); ++c)
        total += a->columnWidth(c);
    // With the minimum width, 34 × 285 + 550 = 10240 twips.
    ASSERT_GE(total, 10240);
    EXPECT_EQ(a->width(), twipsToPx(total, viewer));
    EXPECT_EQ(grid("grdSperrungen")->width(), twipsToPx(total, viewer));
    // The excess over 9135 goes to column 5, e.g. a total of 10240 gives 1700 + 1105 = 2805.
    EXPECT_EQ(grid("grdSperrungen")->columnWidth(5), 1700 + total - 9135);
    // The window adds the excess converted on its own, so the pixel sum can round differently from
    // converting 9615 plus the excess at once.
    EXPECT_EQ(viewer->width(), twipsToPx(9615, viewer) + twipsToPx(total - 9135, viewer));
}

TEST_F(PlayerCardViewerTest, AReQualificationClassOfCardBIsMarkedWithoutGames) {
    // rq = 30 on the type 1 card marks class 30 as re-qualified on card B only.
    const auto p = addPlayer({}, {{.typ = 0}, {.typ = 1, .club = kOtherClub, .rq = 30}}, {}, list);
    open(p);
    DataGrid* b = grid("grdPlayercardB");
    // Only the re-qualified column of grid B gets a back colour; other columns and grid A have
    // none, which reads as an invalid QColor.
    EXPECT_EQ(b->columnBackColor(column(30)), vbColor(0x8000000B));
    EXPECT_FALSE(b->columnBackColor(column(40)).isValid());
    EXPECT_FALSE(grid("grdPlayercardA")->columnBackColor(column(30)).isValid());
    EXPECT_TRUE(label("lblRQB")->isVisible());
    EXPECT_EQ(label("lblRQB")->text(), QStringLiteral("(Rückqualifiziert!)"));
    EXPECT_FALSE(label("lblRQA")->isVisible());
    // The marked column still shows no games.
    EXPECT_EQ(columnText("grdPlayercardB", 30), QStringLiteral("....."));
}

TEST_F(PlayerCardViewerTest, SuspensionsFillTheirGridPaddedToSixRows) {
    const struct {
        int count;
        QString caption;
        int rows;
    } cases[] = {{0, "Keine Sperrungen gefunden!", 6}, {2, "Sperren", 6}, {8, "Sperren", 8}};
    for (const auto& c : cases) {
        QList<SuspensionRow> suspensions;
        for (int i = 0; i < c.count; ++i)
            suspensions.append({.grund = "Matchstrafe", .klasse = 30, .anzahl = 3, .anzahlAktuell = 1});
        list.reset();
        const auto p = addPlayer({.suspensions = suspensions}, {{.typ = 0}}, {}, list);
        // The previous case's viewer is deleted before open creates a new one.
        delete viewer;
        open(p, 2);
        DataGrid* s = grid("grdSperrungen");
        EXPECT_EQ(s->caption(), c.caption) << c.count;
        ASSERT_EQ(s->rows(), c.rows) << c.count;
        EXPECT_EQ(s->columnCaption(0), QStringLiteral("Klasse"));
        EXPECT_EQ(s->columnCaption(3), QStringLiteral("Ende"));
        EXPECT_EQ(s->columnCaption(5), QStringLiteral("Grund"));
        for (int r = 0; r < c.rows; ++r) {
            const bool filled = r < c.count;
            EXPECT_EQ(s->text(r, 0).trimmed(), filled ? QStringLiteral("Klasse 30") : QString()) << r;
            EXPECT_EQ(s->text(r, 5).trimmed(), filled ? QStringLiteral("Matchstrafe") : QString()) << r;
        }
        // The start of the first suspension is shown in column 2.
        if (c.count > 0)
            EXPECT_EQ(s->text(0, 2), QStringLiteral("01.09.2024"));
        EXPECT_TRUE(viewer->picBox[2]->isEnabled());
        // Only the current tab's panel is enabled.
        EXPECT_FALSE(viewer->picBox[0]->isEnabled());
        EXPECT_EQ(viewer->tbsPlayercards->currentIndex(), 2);
    }
}

TEST_F(PlayerCardViewerTest, TheEligibilityTextComesFromTheCodeTheSuspensionAndTheNote) {
    // The note type is inserted so a note of type 1 resolves to its German name "Auflage".
    exec(QStringLiteral("INSERT INTO tbNotizTyp (Nr, Name, NameF, NameI) VALUES (1, 'Auflage', 'Condition', "
                        "'Condizione')"));
    const struct {
        const char* label;
        int skStatus;
        int sperreNr;
        int notes;
        QString expected;
    } cases[] = {
        {"suspended", 6000, 5, 0, LoadResString(6000)},
        {"code and suspension", 6019, 5, 0, LoadResString(6019) + "\r\n" + LoadResString(6000)},
        {"code alone", 6019, 0, 0, LoadResString(6019)},
        {"a note alone", 0, 0, 1, QStringLiteral("Auflage")},
        {"nothing", 0, 0, 0, QString()},
        {"a code without a text", 99999, 0, 0, QString()},
    };
    // Code and suspension texts are joined with CR LF, the code's text first; a code with no
    // resource text adds nothing.
    for (const auto& c : cases) {
        list.reset();
        const auto p = addPlayer({.notes = c.notes}, {{.typ = 0}}, {}, list);
        p->setSkStatus(c.skStatus);
        p->setSperreNr(c.sperreNr);
        // ShowNote is true only when the player has at least one note.
        EXPECT_EQ(p->ShowNote(), c.notes > 0) << c.label;
        delete viewer;
        open(p);
        EXPECT_EQ(viewer->txtQualifikation->text(), c.expected) << c.label;
        // The text box is dark red and bold in every case, even when it is empty.
        const QColor red = viewer->txtQualifikation->palette().color(QPalette::WindowText);
        EXPECT_EQ(red, QColor(0xC0, 0, 0)) << c.label;
        EXPECT_TRUE(viewer->txtQualifikation->font().bold()) << c.label;
    }
}

TEST_F(PlayerCardViewerTest, ForeignerStatusOrCountryAndType) {
    // These lists are globals; the test empties them at its end so later tests do not see them.
    Vellacor_lib::ForeignerStates = {QStringLiteral("Schweizer"), QStringLiteral("Ausländer")};
    Vellacor_lib::Countries = {QStringLiteral("-"), QStringLiteral("SUI"), QStringLiteral("CAN")};
    Vellacor_lib::ForeignerTypes = {QStringLiteral("-"), QStringLiteral("Typ 1")};
    // With country 0 the box shows the foreigner state at index 1 under "Auslandstatus:"; with a
    // country it shows country and type under "Land / Status:".
    const auto domestic = addPlayer({.ausland = 1, .land = 0}, {{.typ = 0}}, {}, list);
    open(domestic);
    EXPECT_EQ(label("lblAuslandstatus")->text(), QStringLiteral("Auslandstatus:"));
    EXPECT_EQ(boxText("txtAuslandstatus"), QStringLiteral("Ausländer"));
    list.reset();
    const auto foreign = addPlayer({.land = 2, .auslandTyp = 1}, {{.typ = 0}}, {}, list);
    delete viewer;
    open(foreign);
    EXPECT_EQ(label("lblAuslandstatus")->text(), QStringLiteral("Land / Status:"));
    EXPECT_EQ(boxText("txtAuslandstatus"), QStringLiteral("CAN / Typ 1"));
    Vellacor_lib::ForeignerStates.clear();
    Vellacor_lib::Countries.clear();
    Vellacor_lib::ForeignerTypes.clear();
}

TEST_F(PlayerCardViewerTest, SexAndTheLateBornMark) {
    // Born 2006 (U20) in a game of U20 class 300 the player is of age; born 2004 he is one year too old.
    openGame({.klasse = 300});
    const struct {
        const char* label;
        int jahrgang;
        bool lateborn;
        bool overage;
        bool female;
        bool shown;
        QString text;
        bool struck;
        QString sex;
    } cases[] = {
        {"of age", 2006, false, false, false, false, "", false, "Männlich"},
        {"late-born flag", 2006, true, false, true, true, "(Lateborn!)", false, "Weiblich"},
        {"over-age flag", 2006, false, true, false, true, "(Overage!)", false, "Männlich"},
        {"both flags", 2006, true, true, false, true, "(Lateborn!)", false, "Männlich"},
    };
    for (const auto& c : cases) {
        list.reset();
        const auto p = addPlayer({.jahrgang = c.jahrgang,
                                  .female = c.female,
                                  .lateborn = c.lateborn,
                                  .born = QDate(c.jahrgang, 3, 1)},
                                 {{.typ = 0}}, {}, list);
        // Overage is set on the built player, so it stands as a stored flag like lateborn.
        p->setOverage(c.overage);
        delete viewer;
        open(p);
        // Only a stored flag shows the mark, and it is not struck; with both flags the late-born
        // text is shown.
        EXPECT_EQ(label("lblLateBorn")->isVisible(), c.shown) << c.label;
        if (c.shown) {
            EXPECT_EQ(label("lblLateBorn")->text(), c.text) << c.label;
            EXPECT_EQ(label("lblLateBorn")->font().strikeOut(), c.struck) << c.label;
        }
        EXPECT_EQ(boxText("txtGeschlecht"), c.sex) << c.label;
    }
}

TEST_F(PlayerCardViewerTest, TheComputedLateBornMarkIsStruckThrough) {
    // Category 320 counts a player born from October of its oldest year as late-born.
    openGame({.klasse = 325});
    const auto p =
        addPlayer({.jahrgang = 2007, .lateborn = false, .born = QDate(2007, 11, 2)}, {{.typ = 0}}, {}, list);
    // The ASSERT guards the premise that the rules compute a mark for this player although his
    // stored flag is false.
    ASSERT_TRUE(Reglement_lib::IsLateBorn(*p) || Reglement_lib::IsOverAge(*p));
    open(p);
    EXPECT_TRUE(label("lblLateBorn")->isVisible());
    // A mark computed by the rules rather than stored is struck through.
    EXPECT_TRUE(label("lblLateBorn")->font().strikeOut());
}

TEST_F(PlayerCardViewerTest, TabsMovePanelsAndTheButtonsOpenTheCardAndClose) {
    const auto p = addPlayer({}, {{.typ = 0}}, {}, list);
    Vellacor_lib::VellacorDomain = QStringLiteral("https://server.vellacor.example.org/");
    open(p);
    EXPECT_TRUE(viewer->picBox[0]->isEnabled());
    // The current panel sits 250 twips from the left; a panel left by a tab switch is disabled and
    // moved to a negative x.
    EXPECT_EQ(viewer->picBox[0]->x(), twipsToPx(250, viewer));
    viewer->tbsPlayercards->setCurrentIndex(1);
    EXPECT_TRUE(viewer->picBox[1]->isEnabled());
    EXPECT_EQ(viewer->picBox[1]->x(), twipsToPx(250, viewer));
    EXPECT_FALSE(viewer->picBox[0]->isEnabled());
    EXPECT_LT(viewer->picBox[0]->x(), 0);
    DesktopService::clear();
    QTest::mouseClick(viewer->findChild<QPushButton*>(QStringLiteral("cmdOnline")), Qt::LeftButton);
    // The opened address is the configured domain followed by the page path and the player's Nr.
    EXPECT_EQ(DesktopService::openedUrls(),
              QStringList{QStringLiteral("https://server.vellacor.example.org/platform/apps/vellacor/"
                                         "publicplayercard.asp?reiter=hi&nr=") +
                          QString::number(p->Nr())});
    QTest::mouseClick(viewer->findChild<QPushButton*>(QStringLiteral("cmdClose")), Qt::LeftButton);
    EXPECT_FALSE(viewer->isVisible());
    // Close hides the viewer with the Accepted result.
    EXPECT_EQ(viewer->result(), QDialog::Accepted);
}

// A form built on the stack, never shown by a helper, and given a key missing from the list.
TEST_F(PlayerCardViewerTest, AKeyNotInTheListShowsNothing) {
    const auto p = addPlayer({}, {{.typ = 0}}, {}, list);
    frmPlayerCard form;
    form.TeamPlayers = list;
    form.mnSpielerNr = p->Nr() + 12345;
    EXPECT_FALSE(form.Form_Load());
    // After a failed load exec returns Rejected and the form does not stay visible.
    EXPECT_EQ(form.exec(), QDialog::Rejected);
    EXPECT_FALSE(form.isVisible());
}
