// Loading a game into the main window: the game-number box, search and reload, the header, the officials, the
// drop-downs, the grids filled from the stored rows, the eligibility loop, the error paths and the locking.
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/VbError.h"
#include "model/cPlayer.h"
#include "model/cPlayers.h"
#include "model/cSRs.h"
#include "model/cTeam.h"
#include "rules/Reglement_lib.h"
#include "ui/exchange/GameSearchAnswer.h"
#include "ui/frmLoading.h"
#include "ui/lineup/frmAufstellung.h"
#include "ui/lineup/frmAufstellungVisuell.h"
#include "ui/main/MainWindowFixture.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/MaskedEdit.h"
#include "ui/widgets/MultiColumnDropDown.h"
#include "ui/widgets/MultiColumnList.h"

#include "events/cGoal.h"
#include "events/cGoals.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>

// Extends the main-window fixture: it resets message boxes, turns off game-time capture in every
// game, counts "Load" steps after open(), and offers database helpers and a way to type into the
// game-number box.
class MainLoadTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        MsgBoxService::clear();
        // No game asks for game-time capture, so that loading asks nothing about the configured usage.
        exec(QStringLiteral("UPDATE tbSpiel SET MitRealzeitErfassung = 0"));
    }
    void TearDown() override {
        // VirtualMode is reset here because the league-mode test changes this global; a later test
        // left in virtual mode would not find normal leagues' games.
        VirtualMode = false;
        MsgBoxService::clear();
        MainWindowTest::TearDown();
    }
    // The recorder is installed only after openWindow, so window creation itself never counts as a
    // load.
    frmMain* open() {
        openWindow();
        // Only the "Load" step is counted; every other step name the recorder reports is ignored.
        loadSteps = std::make_unique<StepRecorder>([this](const QString& step) {
            if (step == QLatin1String("Load"))
                ++loads;
        });
        return form;
    }
    void exec(const QString& sql) { openDemo()->exec(sql); }
    QVariant value(const QString& sql) { return openDemo()->value(sql); }
    // The code of the first game (by Nr) of a normal league that the condition picks.
    QString code(const QString& where) {
        return value(QStringLiteral(
                         "SELECT Leitzahl FROM tbSpiel WHERE Liga NOT BETWEEN 70 AND 79 AND %1 ORDER BY Nr")
                         .arg(where))
            .toString();
    }
    // The code of the demo game of a normal league with the most goals, opened again (status 3).
    QString gameWithEvents() {
        // Groups goals per game and orders by goal count descending, then Nr, so the game with the
        // most goals comes first and ties go to the lowest Nr.
        const QString game =
            value(QStringLiteral(
                      "SELECT s.Leitzahl FROM tbSpiel s JOIN tbTor t ON t.Spiel = s.Nr WHERE s.Liga NOT "
                      "BETWEEN 70 AND 79 GROUP BY s.Nr ORDER BY COUNT(*) DESC, s.Nr"))
                .toString();
        // Status 3 is written for the chosen game in the database before it is loaded.
        exec(QStringLiteral("UPDATE tbSpiel SET Status = 3 WHERE Leitzahl = '%1'").arg(game));
        return game;
    }
    // Types the code into the empty game-number box; Enter when asked.
    void typeCode(const QString& code, bool enter = true) {
        // The box is focused and emptied first, so the key clicks type the whole code and the
        // later focus change counts as leaving the box.
        form->mskSpielnummer->setFocus();
        form->mskSpielnummer->setText(QString());
        QTest::keyClicks(form->mskSpielnummer, code);
        if (enter)
            QTest::keyClick(form->mskSpielnummer, Qt::Key_Return);
        // processEvents lets the handlers queued by the keys run before the caller checks
        // anything.
        QCoreApplication::processEvents();
    }
    void leaveBox() {
        // Moving the focus to the timekeeper box runs the game-number box's focus-loss handling.
        form->txtZeitnehmer->setFocus();
        QCoreApplication::processEvents();
    }
    void load(const QString& code) {
        typeCode(code);
        // ASSERTs stop a test at once when Enter did not load the code or the window is not back
        // at AppState 5.
        ASSERT_EQ(CurrentMatch().Leitzahl(), code);
        ASSERT_EQ(OpenGame.AppState, 5);
        // The offscreen platform activates every window it shows, the progress window too: give the
        // activation back as a window manager would.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    template <typename T> T* find(const char* name) const { return form->findChild<T*>(QLatin1String(name)); }
    // Counts shown prompts that equal the resource text exactly, so a prompt that merely contains
    // it does not count.
    int shownCount(int res) const { return int(MsgBoxService::shownPrompts().count(LoadResString(res))); }

    // The loads that replaced the match since open().
    int loads = 0;
    // Kept for the whole test, so the load counter keeps updating until the fixture is destroyed.
    std::unique_ptr<StepRecorder> loadSteps;
};

// ---- The game-number box ----

using frmMainLoadCodeBox = MainLoadTest;

// The cases run in order against one running load count. Leaving the empty box gives 0; Enter
// gives 1; leaving afterwards, typing the same code and leaving, and typing the code with "x"
// appended all stay at 1; reload gives 2.
TEST_F(frmMainLoadCodeBox, LoadsOnlyWhenTheNumberChanges) {
    const QString game = code(QStringLiteral("Status < 12"));
    ASSERT_FALSE(game.isEmpty());
    open();
    struct Case {
        const char* what;
        std::function<void()> act;
        int loads;
    };
    // The appended "x" case expects no load, so a code with the same leading number counts as
    // unchanged.
    const Case cases[] = {
        {"empty box left at start", [&]() { leaveBox(); }, 0},
        {"Enter loads at once", [&]() { typeCode(game); }, 1},
        {"the later focus loss loads nothing more", [&]() { leaveBox(); }, 1},
        {"the same code typed and left", [&]() { typeCode(game, false), leaveBox(); }, 1},
        {"a code with the same leading number", [&]() { typeCode(game + QStringLiteral("x")); }, 1},
        {"reload loads the code in the box again",
         [&]() {
             form->mskSpielnummer->setText(game);
             QTest::mouseClick(form->cmdReload, Qt::LeftButton);
         },
         2},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(loads, c.loads) << c.what;
        // Idle after the first paint's clock set-up and after every load.
        EXPECT_EQ(OpenGame.AppState, 5) << c.what;
    }
    EXPECT_EQ(CurrentMatch().Leitzahl(), game);
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
}

// The spectator count typed before reloading must be in the database, the match and the box
// afterwards, so the open game's edit is saved before the reload reads it back.
TEST_F(frmMainLoadCodeBox, ReloadSavesTheOpenGameFirst) {
    const QString game = code(QStringLiteral("Status < 12"));
    open();
    load(game);
    ScorerTypes(form->mskZuschauerzahl, QStringLiteral("4321"));
    QTest::mouseClick(form->cmdReload, Qt::LeftButton);
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(value(QStringLiteral("SELECT Zuschauer FROM tbSpiel WHERE Leitzahl = '%1'").arg(game)).toInt(),
              4321);
    EXPECT_EQ(CurrentMatch().Zuschauer(), 4321);
    EXPECT_EQ(form->mskZuschauerzahl->text(), QStringLiteral("4321"));
}

// A copy of the last game is added under code 77001 in league 75. Each code is found only in its
// own mode: the normal code without virtual mode, 77001 with it; otherwise message 5003 is shown
// once and no match is loaded.
TEST_F(frmMainLoadCodeBox, VirtualAndNormalLeaguesByMode) {
    const qint32 nr = value(QStringLiteral("SELECT MAX(Nr) FROM tbSpiel")).toInt();
    // The copy takes teams, times and type from an existing row, so only league and code differ
    // from a loadable game.
    exec(QStringLiteral("INSERT INTO tbSpiel (Nr, Leitzahl, Liga, Heim, Gast, Anfang, Ende, Typ) SELECT %1, "
                        "'77001', 75, Heim, Gast, Anfang, Ende, Typ FROM tbSpiel WHERE Nr = %2")
             .arg(nr + 1)
             .arg(nr));
    const QString normal = code(QStringLiteral("Liga NOT BETWEEN 70 AND 79"));
    struct Case {
        bool virtualMode;
        QString code;
        bool found;
    };
    const Case cases[] = {{false, normal, true},
                          {false, QStringLiteral("77001"), false},
                          {true, normal, false},
                          {true, QStringLiteral("77001"), true}};
    for (const Case& c : cases) {
        VirtualMode = c.virtualMode;
        // The window is opened again after VirtualMode is set, so each lookup runs under that
        // row's mode.
        open();
        MsgBoxService::clear();
        typeCode(c.code);
        EXPECT_EQ(shownCount(5003), c.found ? 0 : 1) << c.virtualMode << " " << c.code.toStdString();
        EXPECT_EQ(CurrentMatch().Nr() > 0, c.found) << c.virtualMode << " " << c.code.toStdString();
        EXPECT_EQ(OpenGame.AppState, 5);
    }
}

// After a loaded game, an unknown code typed without Enter is looked up when the box loses focus.
// The message returns to the first tab and page, selects the typed code, empties the match, header
// and grids, and keeps the number in mnLastLeitzahl.
TEST_F(frmMainLoadCodeBox, NotFoundShowsTheEmptyGameOnce) {
    const QString game = code(QStringLiteral("Status < 12"));
    open();
    load(game);
    typeCode(QStringLiteral("99999999"), false);
    // Leaving the box for another tab looks the code up; the message brings the first tab back, page and tab
    // alike.
    form->SelectTab(3);
    form->mskSpielnummer_LostFocus();
    EXPECT_EQ(shownCount(5003), 1);
    EXPECT_EQ(form->picOptionsStack->currentIndex(), 0);
    EXPECT_EQ(MsgBoxService::shown().value(0).buttons, vbExclamation);
    EXPECT_EQ(form->tbsMatch->currentIndex(), 0);
    EXPECT_EQ(form->mskSpielnummer->selectedText(), QStringLiteral("99999999"));
    // Because the unknown number is stored, the next focus loss sees no change and shows nothing;
    // only the reload button repeats the lookup.
    EXPECT_EQ(form->mnLastLeitzahl, 99999999.0);
    EXPECT_EQ(CurrentMatch().Nr(), 0);
    EXPECT_EQ(form->frmBegegnung->title(), QStringLiteral(" - "));
    EXPECT_TRUE(form->txtLeague->text().isEmpty());
    EXPECT_EQ(form->grdToreHeim->rows(), 0);
    leaveBox();
    EXPECT_EQ(shownCount(5003), 1) << "not repeated on the next focus loss";
    QTest::mouseClick(form->cmdReload, Qt::LeftButton);
    EXPECT_EQ(shownCount(5003), 2) << "the reload button repeats it";
    EXPECT_EQ(OpenGame.AppState, 5);
}

// Cancel in the search dialog loads nothing and leaves the box empty. Searching the game's day,
// selecting the row whose first column is the code and pressing OK loads it and writes the code
// into the box.
TEST_F(frmMainLoadCodeBox, SearchCancelLoadsNothingAndOkLoadsTheCode) {
    const QString game = code(QStringLiteral("Status < 12"));
    open();
    {
        GameSearchAnswer cancel([](frmSpielSuchen* d) { d->cmdCancel->click(); });
        QTest::mouseClick(form->cmdSuchen, Qt::LeftButton);
        EXPECT_TRUE(cancel.answered);
    }
    EXPECT_EQ(loads, 0);
    EXPECT_TRUE(form->mskSpielnummer->text().isEmpty());
    // The game's day finds it; OK on its row loads it.
    const QDate day = value(QStringLiteral("SELECT Anfang FROM tbSpiel WHERE Leitzahl = '%1'").arg(game))
                          .toDateTime()
                          .date();
    GameSearchAnswer choose([&game, &day](frmSpielSuchen* d) {
        // The day is typed as dd.MM.yyyy; if no row shows the code, the current row is left as it
        // was before OK.
        d->mskDatum->setText(day.toString(QStringLiteral("dd.MM.yyyy")));
        d->cmdSuchen->click();
        for (int row = 0; row < d->grdSpiele->rows(); ++row)
            if (d->grdSpiele->text(row, 0) == game)
                d->grdSpiele->setCurrentRow(row);
        d->cmdOK->click();
    });
    // The menu item must open the same search dialog; choose.answered proves the dialog appeared.
    form->mnuFile_Click(0);
    EXPECT_TRUE(choose.answered);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(CurrentMatch().Leitzahl(), game);
    EXPECT_EQ(form->mskSpielnummer->text(), game);
}

// ---- The header ----

using frmMainLoadHeader = MainLoadTest;

// The stored game is loaded with a referee taken from the address list, a second referee known
// only by name, an empty line judge and free-text names. The first referee shows without the
// unknown mark, the second with it, and the line judge box stays empty without a mark.
TEST_F(frmMainLoadHeader, ShowsTheStoredGame) {
    const QString game = gameWithEvents();
    // The lowest address number with a non-empty name gives a referee whose description the combo
    // must show.
    const qint32 sr = value(QStringLiteral("SELECT MIN(Nr) FROM tbAdresse WHERE length(Name) > 0")).toInt();
    exec(QStringLiteral(
             "UPDATE tbSpiel SET Zuschauer = 1234, Stadion = 'Eisbahn', Anfang = '2026-01-17 19:45:00', "
             "Ende = '2026-01-17 22:10:00', Schiedsrichter = %1, Schiedsrichter2 = 0, "
             "Schiedsrichter2Name = 'Gast Schiri', Linienrichter1 = 0, Linienrichter1Name = '', "
             "ZeitnehmerName = 'Zeit N', Torrichter2Name = 'Tor R', Status = 3 WHERE Leitzahl = '%2'")
             .arg(sr)
             .arg(game));
    open();
    load(game);
    const cMatch& m = CurrentMatch();
    EXPECT_EQ(form->frmBegegnung->title(), m.HeimName() + QStringLiteral(" - ") + m.GastName());
    EXPECT_EQ(form->txtTyp->text(), m.Typ());
    EXPECT_FALSE(form->txtLeague->text().isEmpty());
    EXPECT_EQ(form->txtWertung->text(), m.Wertung());
    EXPECT_EQ(form->txtStadion->text(), QStringLiteral("Eisbahn"));
    EXPECT_EQ(form->mskDatum->text(), QStringLiteral("17.01.2026"));
    EXPECT_EQ(form->mskZeit[0]->text(), QStringLiteral("19:45"));
    EXPECT_EQ(form->mskZeit[1]->text(), QStringLiteral("22:10"));
    EXPECT_EQ(form->mskZuschauerzahl->text(), QStringLiteral("1234"));
    EXPECT_EQ(form->cboSR->currentText(), OfficialList().GetDescription(sr));
    EXPECT_FALSE(form->lblSrUnknown->isVisibleTo(form));
    EXPECT_EQ(form->cboSR2->currentText(), QStringLiteral("Gast Schiri"));
    EXPECT_TRUE(form->lblSR2Unknown->isVisibleTo(form));
    EXPECT_TRUE(form->cboLR1->currentText().isEmpty());
    EXPECT_FALSE(form->lblLr1Unknown->isVisibleTo(form));
    EXPECT_EQ(form->txtZeitnehmer->text(), QStringLiteral("Zeit N"));
    EXPECT_EQ(form->txtTorrichter2->text(), QStringLiteral("Tor R"));
    EXPECT_EQ(form->cmdHeimteam->text(), m.HeimName());
    EXPECT_EQ(form->cmdGastTeamVisuell->toolTip(),
              m.GastName() + QStringLiteral(" (") + LoadResString(2521) + QStringLiteral(")"));
    EXPECT_EQ(form->cmdHeimProtest->toolTip(), m.HeimName() + QStringLiteral(": ") + LoadResString(2725));
    EXPECT_EQ(form->cmdHeimProtest->property("Picture").toInt(), 14);
    // Status-bar panel 1 reads "home - guest h:g" from the match's goals.
    EXPECT_EQ(form->sbPanels[1]->text(), QStringLiteral("%1 - %2 %3:%4")
                                             .arg(m.HeimName(), m.GastName())
                                             .arg(m.MatchHeimTore())
                                             .arg(m.MatchGastTore()));
    EXPECT_EQ(form->grdToreHeim->caption(), LoadResString(2003) + QLatin1Char(' ') + m.HeimName());
    EXPECT_EQ(form->grdGoalieGast->caption(), LoadResString(2007) + QLatin1Char(' ') + m.GastName());
    EXPECT_TRUE(
        form->grdSoGHeim->caption().startsWith(LoadResString(10587) + QStringLiteral(" - ") + m.HeimName()));
    const QString home = QStringLiteral(" '") + m.HeimName() + QLatin1Char('\'');
    EXPECT_EQ(button(16)->toolTip(), LoadResString(10570) + home);
    EXPECT_EQ(button(19)->toolTip(), LoadResString(10500) + home);
    EXPECT_TRUE(button(19)->isEnabled());
    EXPECT_TRUE(button(20)->isEnabled());
    // The changed flag is cleared and the change handlers are run by hand; a flag still at 0 shows
    // that the values the load put in the boxes write nothing new back.
    CurrentMatch().setChanged(0);
    form->mskZeit_Change(0);
    form->mskZeit_Change(1);
    form->mskZuschauerzahl_Change();
    EXPECT_EQ(m.GetChangedFlag(), 0) << "the boxes filled from the match write back nothing new";
}

// Status 0 shows "-:-" and status 1 shows "0:0". The overtime combo lists 0 up to the last
// overtime: 0 for no overtime duration, 0 to 10 for a duration with count -1, and 0 to 2 for count
// 1 with a second duration. Each time the selection is "1", from setOvertimes(1).
TEST_F(frmMainLoadHeader, ScoreAndOvertimes) {
    open();
    load(code(QStringLiteral("Status < 12")));
    struct Case {
        quint8 status;
        qint16 dauerOvertime, anzahl, dauerOvertime2;
        QString score;
        int lastOvertime;
    };
    const Case cases[] = {
        {0, 0, 1, 0, QStringLiteral("-:-"), 0},
        {1, 500, -1, 0, QStringLiteral("0:0"), 10},
        {1, 500, 1, 500, QStringLiteral("0:0"), 2},
    };
    cMatch& m = CurrentMatch();
    for (const Case& c : cases) {
        m.setMatchHeimTore(0);
        m.setMatchGastTore(0);
        m.setStatus(c.status);
        m.setDauerOvertime(c.dauerOvertime);
        m.setAnzahlOvertimes(c.anzahl);
        m.setDauerOvertime2(c.dauerOvertime2);
        m.setOvertimes(1);
        form->UpdateScore();
        form->FillOvertimeCombo();
        EXPECT_EQ(form->sbPanels[1]->text(),
                  m.HeimName() + QStringLiteral(" - ") + m.GastName() + QLatin1Char(' ') + c.score);
        QStringList expected;
        for (int i = 0; i <= c.lastOvertime; ++i)
            expected << QString::number(i);
        QStringList items;
        for (int i = 0; i < form->cboOvertime->count(); ++i)
            items << form->cboOvertime->itemText(i);
        EXPECT_EQ(items, expected) << c.dauerOvertime << " " << c.anzahl;
        EXPECT_EQ(form->cboOvertime->currentText(), QStringLiteral("1"));
    }
}

// With AbsenceMode 0, the second remark "4,7|9" is split at "|" into home "4,7" and guest "9"
// under label 2620, and the guest box's tooltip names the guest team. With AbsenceMode 1, the
// whole text goes into the home box under label 2622 and the guest box hides.
TEST_F(frmMainLoadHeader, RemarksInBothForms) {
    open();
    load(code(QStringLiteral("Status < 12")));
    CurrentMatch().setBemerkungen(QStringLiteral("Allgemein"));
    CurrentMatch().setBemerkungen2(QStringLiteral("4,7|9"));
    OpenGame.AbsenceMode = 0;
    form->SetGameRemarks();
    EXPECT_EQ(form->txtBemerkungen->toPlainText(), QStringLiteral("Allgemein"));
    EXPECT_EQ(form->lblBemerkungen2->text(), LoadResString(2620));
    EXPECT_EQ(form->txtBemerkungen2Heim->toPlainText(), QStringLiteral("4,7"));
    EXPECT_EQ(form->txtBemerkungen2Gast->toPlainText(), QStringLiteral("9"));
    EXPECT_TRUE(form->txtBemerkungen2Gast->isVisibleTo(form));
    EXPECT_EQ(form->txtBemerkungen2Gast->toolTip(), GastTeam().Name() + QStringLiteral(": ") +
                                                        LoadResString(2711) + QStringLiteral("1,") +
                                                        LoadResString(2711) + QStringLiteral("2,..."));
    OpenGame.AbsenceMode = 1;
    form->SetGameRemarks();
    EXPECT_EQ(form->lblBemerkungen2->text(), LoadResString(2622));
    EXPECT_EQ(form->txtBemerkungen2Heim->toPlainText(), QStringLiteral("4,7|9"));
    EXPECT_FALSE(form->txtBemerkungen2Gast->isVisibleTo(form));
}

// An end time before the start rolls over to the next day, as 22:00 to 00:30 does; an end of
// "00:00" stays on the start day at midnight.
TEST_F(frmMainLoadHeader, EditsReachTheMatch) {
    const QString game = code(QStringLiteral("Status < 12"));
    exec(QStringLiteral(
             "UPDATE tbSpiel SET Anfang = '2026-01-17 19:45:00', Zuschauer = 800 WHERE Leitzahl = '%1'")
             .arg(game));
    open();
    load(game);
    // End times.
    struct EndCase {
        const char* start;
        const char* end;
        QDateTime expected;
    };
    const EndCase ends[] = {
        {"19:45", "22:10", QDateTime(QDate(2026, 1, 17), QTime(22, 10))},
        {"22:00", "00:30", QDateTime(QDate(2026, 1, 18), QTime(0, 30))},
        {"19:45", "00:00", QDateTime(QDate(2026, 1, 17), QTime(0, 0))},
    };
    for (const EndCase& c : ends) {
        ScorerTypes(form->mskZeit[0], QLatin1String(c.start));
        ScorerTypes(form->mskZeit[1], QLatin1String(c.end));
        EXPECT_EQ(CurrentMatch().Ende(), c.expected) << c.start << "-" << c.end;
    }
    // Spectators: letters ignored, Backspace works, empty keeps the number.
    form->mskZuschauerzahl->setFocus();
    form->mskZuschauerzahl->setText(QStringLiteral("800"));
    QTest::keyClick(form->mskZuschauerzahl, Qt::Key_End);
    QTest::keyClicks(form->mskZuschauerzahl, QStringLiteral("a5"));
    EXPECT_EQ(form->mskZuschauerzahl->text(), QStringLiteral("8005"));
    EXPECT_EQ(CurrentMatch().Zuschauer(), 8005);
    QTest::keyClick(form->mskZuschauerzahl, Qt::Key_Backspace);
    EXPECT_EQ(CurrentMatch().Zuschauer(), 800);
    ScorerTypes(form->mskZuschauerzahl, QString());
    EXPECT_EQ(CurrentMatch().Zuschauer(), 800);
    ScorerTypes(form->mskZuschauerzahl, QStringLiteral("12x"));
    EXPECT_EQ(CurrentMatch().Zuschauer(), 800) << "a pasted non-number is ignored";
    // The date box takes no typing.
    const QString date = form->mskDatum->text();
    form->mskDatum->setFocus();
    QTest::keyClicks(form->mskDatum, QStringLiteral("11"));
    EXPECT_EQ(form->mskDatum->text(), date);
    // Free-text names lose "$".
    ScorerTypes(form->txtZeitnehmer, QStringLiteral("A$B"));
    EXPECT_EQ(CurrentMatch().ZeitnehmerName(), QStringLiteral("AB"));
    EXPECT_EQ(form->txtZeitnehmer->text(), QStringLiteral("A$B"));
    ScorerTypes(form->txtStadion, QString());
    EXPECT_FALSE(CurrentMatch().Stadion().isEmpty());
}

// ---- Officials ----

using frmMainLoadOfficials = MainLoadTest;

// Three address rows with names around "mü" are added. Typing "mü" commits the first match that
// GetNr reports, so the test does not rely on which of the inserted names that is. An unknown name
// is cleared unless mbWithoutSrCheck is set; then it is kept as a free name with the unknown mark.
// An empty box clears in both modes.
TEST_F(frmMainLoadOfficials, CommitOfTheCombos) {
    const qint32 top = value(QStringLiteral("SELECT MAX(Nr) FROM tbAdresse")).toInt();
    exec(QStringLiteral("INSERT INTO tbAdresse (Nr, Name, Vorname) VALUES (%1, 'Aaamüller', 'Hans'), "
                        "(%2, 'MÜller', 'Anna'), (%3, 'Müller', 'Zoe')")
             .arg(top + 1)
             .arg(top + 2)
             .arg(top + 3));
    const QString normal = code(QStringLiteral("Status < 12"));
    open();
    load(normal);
    const qint32 first = OfficialList().GetNr(QStringLiteral("mü"));
    ASSERT_GT(first, 0);
    struct Case {
        bool withoutSrCheck;
        QString typed;
        QString shown;
        qint32 key;
        QString name;
        bool mark;
    };
    const Case cases[] = {
        {false, QStringLiteral("mü"), OfficialList().GetDescription(first), first, QString(), false},
        {false, QStringLiteral("Niemand Bekannt"), QString(), 0, QString(), false},
        {true, QStringLiteral("Niemand Bekannt"), QStringLiteral("Niemand Bekannt"), 0,
         QStringLiteral("Niemand Bekannt"), true},
        {true, QString(), QString(), 0, QString(), false},
        {false, QString(), QString(), 0, QString(), false},
    };
    for (const Case& c : cases) {
        form->mbWithoutSrCheck = c.withoutSrCheck;
        form->cboSR->setFocus();
        // The whole text is selected and erased with Backspace, so each row starts from an empty
        // edit line.
        form->cboSR->lineEdit()->selectAll();
        QTest::keyClick(form->cboSR->lineEdit(), Qt::Key_Backspace);
        // Each character is sent as a key event with its upper-case key code and the character as
        // text, so the line edit handles it as typed input.
        for (const QChar ch : c.typed)
            QTest::sendKeyEvent(QTest::Click, form->cboSR->lineEdit(), Qt::Key(ch.toUpper().unicode()),
                                QString(ch), Qt::NoModifier);
        leaveBox();
        EXPECT_EQ(form->cboSR->currentText(), c.shown) << c.typed.toStdString();
        EXPECT_EQ(CurrentMatch().Schiedsrichter(), c.key) << c.typed.toStdString();
        EXPECT_EQ(CurrentMatch().SchiedsrichterName(), c.name) << c.typed.toStdString();
        EXPECT_EQ(form->lblSrUnknown->isVisibleTo(form), c.mark) << c.typed.toStdString();
    }
    // A second commit changes nothing.
    form->cboSR->setEditText(QStringLiteral("mü"));
    // After one commit the flag is cleared; a second commit of the same text must leave it at 0.
    form->CommitOfficial(0);
    CurrentMatch().setChanged(0);
    form->CommitOfficial(0);
    EXPECT_EQ(CurrentMatch().Changed(), 0);
}

// ---- Drop-downs and the line-up buttons ----

using frmMainLoadDropDowns = MainLoadTest;

// Every home player is in the home player list exactly when he plays, in the home goalie list
// exactly when he plays at position 1, and never in the guest goalie list. Benching the first
// listed goalie and filling both lists again removes him from both.
TEST_F(frmMainLoadDropDowns, PlayingGoaliesInBothListsOfTheirSide) {
    const QString game = gameWithEvents();
    open();
    load(game);
    const auto values = [](MultiColumnDropDown* dd) {
        QStringList out;
        for (int r = 0; r < dd->list()->rows(); ++r)
            out << dd->list()->value(r).toString();
        return out;
    };
    const std::shared_ptr<cPlayers> home = CurrentMatch().HeimSpieler();
    ASSERT_TRUE(home);
    int playingGoalies = 0;
    for (const auto& p : home->NewEnum()) {
        const QString nr = QString::number(p->Nr());
        const bool goalie = p->Position() == 1;
        EXPECT_EQ(values(form->cboSpielerHeim).contains(nr), p->Spielt());
        EXPECT_EQ(values(form->cboHeimGoalie).contains(nr), p->Spielt() && goalie);
        EXPECT_FALSE(values(form->cboGastGoalie).contains(nr));
        playingGoalies += p->Spielt() && goalie;
    }
    EXPECT_EQ(form->cboHeimGoalie->list()->rows(), playingGoalies);
    // A goalie taken out of the line-up leaves both lists at the next fill.
    ASSERT_GT(playingGoalies, 0);
    const QString goalie = form->cboHeimGoalie->list()->value(0).toString();
    home->Item(home->GetIndex(goalie.toInt()))->setSpielt(false);
    form->cboSpielerHeim_InitColumnProps();
    form->cboHeimGoalie_InitColumnProps();
    EXPECT_FALSE(values(form->cboHeimGoalie).contains(goalie));
    EXPECT_FALSE(values(form->cboSpielerHeim).contains(goalie));
}

// Without a game, the home line-up button only shows message 2705. With a game, the guest line-up
// dialog, closed with OK, runs progress steps whose captions are recorded, then hides the progress
// window and leaves the form enabled. Cancelling the visual home dialog runs no steps but still
// refills the home goalie list to the number of playing goalies.
TEST_F(frmMainLoadDropDowns, LineUpButtons) {
    open();
    QTest::mouseClick(form->cmdHeimteam, Qt::LeftButton);
    EXPECT_EQ(shownCount(2705), 1) << "without a game only the message";
    load(gameWithEvents());
    QStringList captions;
    auto* label = LoadingForm().lblTitel;
    // Each step sets the bar, then the caption: a step's caption is read when the next step sets the bar.
    int last = -1;
    // The progress window outlives the test: the recorder is cut off with this scope.
    QObject scope;
    QObject::connect(LoadingForm().barLoading, &QProgressBar::valueChanged, &scope,
                     [&captions, &last, label](int v) {
                         // The first change only stores its value; the final step's caption is
                         // never recorded because no later bar change reads it.
                         if (last > 0)
                             captions << QStringLiteral("%1 %2").arg(last).arg(label->text());
                         last = v;
                     });
    WhenModal<frmAufstellung>([](frmAufstellung* d) {
        EXPECT_FALSE(d->mfTeam);
        d->cmdOK->click();
    });
    QTest::mouseClick(form->cmdGastteam, Qt::LeftButton);
    const QString guest = LoadResString(2703) + QStringLiteral("...");
    ASSERT_GE(captions.size(), 4);
    EXPECT_TRUE(captions[0].endsWith(LoadResString(2133) + QLatin1Char(' ') + LoadResString(2702) + "..."));
    EXPECT_TRUE(captions.contains(QStringLiteral("30 ") + LoadResString(1083) + QStringLiteral(" & ") +
                                  LoadResString(1085) + QLatin1Char(' ') + guest));
    EXPECT_FALSE(LoadingForm().isVisible());
    EXPECT_TRUE(form->isEnabled());
    // Cancel of the dialog by lines refills the goalie lists without the progress window.
    captions.clear();
    // The list is emptied first, so a full list afterwards can only come from the refill after the
    // cancel.
    form->cboHeimGoalie->list()->removeAll();
    WhenModal<frmAufstellungVisuell>([](frmAufstellungVisuell* d) { d->cmdCancel->click(); });
    QTest::mouseClick(form->cmdHeimTeamVisuell, Qt::LeftButton);
    EXPECT_TRUE(captions.isEmpty());
    int playingGoalies = 0;
    for (const auto& p : CurrentMatch().HeimSpieler()->NewEnum())
        playingGoalies += p->Spielt() && p->Position() == 1;
    EXPECT_EQ(form->cboHeimGoalie->list()->rows(), playingGoalies);
}

// ---- Grids ----

using frmMainLoadGrids = MainLoadTest;

// Each grid's row count must equal the stored records for its side, home being Team <> 0 and guest
// Team = 0. The plus-minus grid counts home goals. Goals then appear in time order with the time,
// the scorer's number behind the name and a running count.
TEST_F(frmMainLoadGrids, RowsEqualTheStoredRecords) {
    const QString game = gameWithEvents();
    open();
    load(game);
    const qint32 nr = CurrentMatch().Nr();
    struct Case {
        DataGrid* grid;
        QString sql;
    };
    const Case cases[] = {
        {form->grdToreHeim, QStringLiteral("SELECT COUNT(*) FROM tbTor WHERE Spiel = %1 AND Team <> 0")},
        {form->grdToreGast, QStringLiteral("SELECT COUNT(*) FROM tbTor WHERE Spiel = %1 AND Team = 0")},
        {form->grdPMHeim, QStringLiteral("SELECT COUNT(*) FROM tbTor WHERE Spiel = %1 AND Team <> 0")},
        {form->grdStrafenHeim,
         QStringLiteral("SELECT COUNT(*) FROM tbStrafe WHERE Spiel = %1 AND Team <> 0")},
        {form->grdStrafenGast, QStringLiteral("SELECT COUNT(*) FROM tbStrafe WHERE Spiel = %1 AND Team = 0")},
        {form->grdGoalieHeim, QStringLiteral("SELECT COUNT(*) FROM tbGoalie WHERE Spiel = %1 AND Team <> 0")},
        {form->grdSoGGast, QStringLiteral("SELECT COUNT(*) FROM tbSoG WHERE Spiel = %1 AND Team = 0")},
        {form->grdPenaltyShotHeim,
         QStringLiteral("SELECT COUNT(*) FROM tbPenalty WHERE Spiel = %1 AND Team <> 0")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.grid->rows(), value(c.sql.arg(nr)).toInt()) << c.grid->objectName().toStdString();
    // Goals in time order: the stored values behind the names.
    const QStringList stored = openDemo()->rows(
        QStringLiteral("SELECT Zeit, Spieler FROM tbTor WHERE Spiel = %1 AND Team <> 0 ORDER BY Zeit")
            .arg(nr));
    ASSERT_GT(stored.size(), 0);
    for (int r = 0; r < stored.size(); ++r) {
        const qint32 zeit = stored[r].section('|', 0, 0).toInt();
        // Zeit holds minutes times 100 plus seconds, so a stored 512 is expected as "05:12".
        EXPECT_EQ(form->grdToreHeim->text(r, 2), QStringLiteral("%1:%2")
                                                     .arg(zeit / 100, 2, 10, QLatin1Char('0'))
                                                     .arg(zeit % 100, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(form->grdToreHeim->value(r, 3).toString(), stored[r].section('|', 1, 1));
        EXPECT_EQ(form->grdToreHeim->text(r, 6), QString::number(r + 1));
    }
    const qint32 scorer = form->grdToreHeim->value(0, 3).toInt();
    // Checked only when the first goal has a scorer: the display role must be the player's
    // description, while value() gives the number.
    if (scorer > 0)
        EXPECT_EQ(form->grdToreHeim->view()->model()->index(0, 3).data().toString(),
                  CurrentMatch().HeimSpieler()->GetDescription(scorer))
            << "the name is shown, not the number";
}

// A game-time row is stored at the time of the first home goal. The load must mark that goal's row
// with "X" in column 8 although the fixture switched capture off. A revoked first goal, which is
// Item(1) and row 0, is shown struck through after the refill.
TEST_F(frmMainLoadGrids, RevokedGoalsAndIncidentMarks) {
    const QString game = gameWithEvents();
    const qint32 nr = value(QStringLiteral("SELECT Nr FROM tbSpiel WHERE Leitzahl = '%1'").arg(game)).toInt();
    const qint32 zeit =
        value(QStringLiteral("SELECT MIN(Zeit) FROM tbTor WHERE Spiel = %1 AND Team <> 0").arg(nr)).toInt();
    exec(QStringLiteral(
             "INSERT INTO tbSpielZeit (Spiel, Zeit, ZeitTyp, AktionsTyp, Status, IsDeleted, UniqueID, "
             "RealZeitUTC) VALUES (%1, %2, 3, 3, 1, 0, '{6F9619FF-8B86-D011-B42D-00C04FC964FF}', "
             "'2026-01-17 19:50:00')")
             .arg(nr)
             .arg(zeit));
    open();
    load(game);
    ASSERT_GT(form->grdToreHeim->rows(), 0);
    ASSERT_FALSE(CurrentMatch().LoadFailed());
    EXPECT_EQ(form->grdToreHeim->text(0, 8), QStringLiteral("X")) << "also outside incident mode";
    // A revoked goal is struck through across the row.
    CurrentMatch().HeimTore()->Item(1)->setAberkannt(1);
    form->UpdateGoals(true);
    const QFont f = form->grdToreHeim->view()->model()->index(0, 3).data(Qt::FontRole).value<QFont>();
    EXPECT_TRUE(f.strikeOut());
}

// ---- Eligibility, error paths, locking ----

using frmMainLoadEligibility = MainLoadTest;

// A league game of type 1 in the current season, with both team numbers below 800000, is loaded
// after the eligibility table is emptied. There must be one row per player of both rosters with
// his side's team, storing the status only for locked or unchecked players and 0 otherwise. A game
// of another type stores no rows.
TEST_F(frmMainLoadEligibility, EveryPlayerOfARuleCheckSideGetsHisResultRow) {
    const QString game =
        code(QStringLiteral("Status < 12 AND Typ = 1 AND Heim < 800000 AND Gast < 800000 AND "
                            "Saison = %1")
                 .arg(Reglement_lib::GetCurrentSeason()));
    ASSERT_FALSE(game.isEmpty());
    exec(QStringLiteral("DELETE FROM tbSpiel_Spieler_Berechtigung"));
    open();
    load(game);
    // One row per player of both rosters, with the team of his side and the code he shows (a quota code
    // of a player within the quota is not stored).
    QStringList expected;
    for (const bool home : {true, false})
        for (const auto& p : (home ? HeimTeam() : GastTeam()).Spieler()->NewEnum())
            expected << QStringLiteral("%1|%2|%3")
                            .arg(p->Nr())
                            .arg(home ? CurrentMatch().Heim() : CurrentMatch().Gast())
                            .arg(p->IsLocked() || p->SkStatus() == Reglement_lib::UncheckedCode
                                     ? p->SkStatus()
                                     : 0);
    expected.sort();
    QStringList stored = openDemo()->rows(
        QStringLiteral(
            "SELECT Spieler, TeamNr, Berechtigung FROM tbSpiel_Spieler_Berechtigung WHERE Spiel = %1")
            .arg(CurrentMatch().Nr()));
    stored.sort();
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(stored, expected);
    // A game of another type checks nobody.
    const QString other = code(QStringLiteral("Status < 12 AND Typ <> 1 AND Typ <> 11"));
    // Skipped when the demo data has no game of another type.
    if (!other.isEmpty()) {
        typeCode(other);
        EXPECT_EQ(openDemo()->count(QStringLiteral("SELECT COUNT(*) FROM tbSpiel_Spieler_Berechtigung WHERE "
                                                   "Spiel = %1")
                                        .arg(CurrentMatch().Nr())),
                  0);
    }
}

// A main window whose eligibility check of a side fails.
class FailingCheckWindow : public frmMain {
protected:
    // Every call throws VbError(5), so the eligibility step fails on every load of a rule-checked
    // game.
    qint32 CheckSideEligibility(bool, const std::shared_ptr<cPlayerCounter>&) override { throw VbError(5); }
};

// After the failing step, the window must be enabled, the progress window hidden, AppState back at
// 5, and no override cursor left, so the load's clean-up runs on the error path too.
TEST_F(frmMainLoadEligibility, AFailingStepLeavesTheWindowUsable) {
    const QString game = code(QStringLiteral("Status < 12 AND Typ = 1"));
    openWindow<FailingCheckWindow>();
    typeCode(game);
    EXPECT_TRUE(form->isEnabled());
    EXPECT_FALSE(LoadingForm().isVisible());
    EXPECT_EQ(OpenGame.AppState, 5);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Deleting the home team's row makes the load fail part way. The status panel shows text 19230,
// the entry controls are disabled and the window itself stays enabled.
TEST_F(frmMainLoadEligibility, AHalfLoadedGameIsShownLocked) {
    const QString game = gameWithEvents();
    exec(QStringLiteral("DELETE FROM tbTeam WHERE Nr = (SELECT Heim FROM tbSpiel WHERE Leitzahl = '%1')")
             .arg(game));
    open();
    typeCode(game);
    ASSERT_TRUE(CurrentMatch().LoadFailed());
    EXPECT_EQ(form->sbPanels[0]->text(), LoadResString(19230));
    EXPECT_FALSE(form->grdToreHeim->isEnabled());
    EXPECT_FALSE(form->mskZuschauerzahl->isEnabled());
    EXPECT_TRUE(form->isEnabled());
}

using frmMainLoadLock = MainLoadTest;

// A game of status 12 is loaded once as a normal user and once as administrator in the same
// window. It is locked both times, but the entry controls, menu item 3 and button 4 are enabled
// only for the administrator; for the normal user the timer button is also disabled.
TEST_F(frmMainLoadLock, ClosedGameLockedUnlessAdministrator) {
    const QString game = code(QStringLiteral("Status < 12"));
    exec(QStringLiteral("UPDATE tbSpiel SET Status = 12 WHERE Leitzahl = '%1'").arg(game));
    open();
    for (const bool admin : {false, true}) {
        Vellacor_lib::AdminMode = admin;
        typeCode(game);
        // Typing the same code a second time counts as unchanged and loads nothing, so the reload
        // forces a new load under the new AdminMode.
        QTest::mouseClick(form->cmdReload, Qt::LeftButton);
        ASSERT_TRUE(OpenGame.GameLocked);
        ASSERT_FALSE(CurrentMatch().LoadFailed());
        for (QWidget* w : lockedEntryControls())
            // Its own state: a grid on a page behind the tab strip is disabled with its page.
            EXPECT_EQ(!w->testAttribute(Qt::WA_ForceDisabled), admin)
                << w->objectName().toStdString() << " admin " << admin;
        EXPECT_EQ(form->mnuFile[3]->isEnabled(), admin);
        EXPECT_EQ(button(4)->isEnabled(), admin);
        if (!admin)
            EXPECT_FALSE(form->cmdTimer->isEnabled());
    }
}
