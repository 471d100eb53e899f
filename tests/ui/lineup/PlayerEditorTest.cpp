// The local player editor on the small demo season: linking licences, temporary players and their cards,
// the locks of the local-player columns, reloads, the lists in French, and the reload of the open match.
#include "core/Localisation.h"
#include "core/Settings.h"
#include "db/Vellacor_lib_db.h"
#include "db/cDB.h"
#include "model/Vellacor_lib_rules.h"
#include "model/cMatch.h"
#include "model/cPlayer.h"
#include "model/cPlayers.h"
#include "model/cTeam.h"
#include "support/DemoDb.h"
#include "ui/lineup/LocalPlayers.h"
#include "ui/lineup/frmOptions.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/MultiColumnCombo.h"
#include "ui/widgets/MultiColumnDropDown.h"
#include "ui/widgets/MultiColumnList.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// Column indices of grdSpieler; column 9 is also locked on federation rows and is used by number
// in that test.
constexpr int colNr = 0, colSpielerNr = 1, colLizenzNr = 2, colName = 3, colVorname = 4, colClub = 7,
              colAusland = 8;

} // namespace

// Each test works on a fresh demo database with no match or teams loaded and club code 7.
class PlayerEditorTest : public DemoHome {
protected:
    void SetUp() override {
        DemoHome::SetUp();
        ResetCurrentMatch();
        ResetTeams();
        // An empty suffix gives the German texts that the message checks compare with; the French
        // test sets "F".
        LanguageSuffix.clear();
        Vellacor_lib::OpenDB();
        sql = openDemo();
        // Club code 7 gives the club digits "007", so temporary licences here run from 999007001.
        Vellacor_lib::ClubCode = 7;
    }
    void TearDown() override {
        // editor is a QPointer and is null after a test deleted it, so this delete does nothing
        // then; it must happen before the database is released.
        delete editor;
        sql.reset();
        ReleaseDB();
        ResetCurrentMatch();
        ResetTeams();
        Vellacor_lib::ClubCode = 0;
        LanguageSuffix.clear();
        DemoHome::TearDown();
    }

    // Opens the editor as the main window does, shown and painted, on the roster of the team.
    void open(qint32 team = 0) {
        editor = new frmOptions;
        editor->Form_Load();
        editor->show();
        editor->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
        // QTRY_COMPARE waits until the grid has its captions, i.e. the editor has finished
        // loading.
        QTRY_COMPARE(grid()->columnCaption(colLizenzNr), QStringLiteral("Lizenz-Nr"));
        // With team 0 no team is chosen and the grid is not loaded for one.
        if (team > 0)
            chooseTeam(team);
    }
    DataGrid* grid() const { return editor->grdSpieler; }

    // Chooses the team in the box and presses Enter there.
    void chooseTeam(qint32 team) {
        // rowOfValue gives -1 for a team missing from the box, which the ASSERT catches.
        const int row = editor->cboTeam->list()->rowOfValue(team);
        ASSERT_GE(row, 0) << team;
        editor->cboTeam->setCurrentRow(row);
        editor->cboTeam->setFocus();
        // Enter in the team box loads that team's roster.
        QTest::keyClick(editor->cboTeam, Qt::Key_Return);
    }
    // Makes the cell current as a user's move does (the row's locks follow).
    void goTo(int row, int col) {
        // With no current row, another row is made current first so that moving to the target is a
        // real change and the row's locks are set; e.g. target row 0 of three rows goes through
        // row 1.
        if (grid()->currentRow() < 0)
            grid()->setCurrentRow(row == 0 && grid()->rows() > 1 ? 1 : 0);
        grid()->setCurrentColumn(col);
        // The column is set before the row so the row change sees the target column.
        grid()->setCurrentRow(row);
        grid()->view()->setFocus();
    }
    // Types into the cell and presses Enter, which ends the cell's edit.
    void typeCell(int row, int col, const QString& text) {
        goTo(row, col);
        typeIntoFocus(text);
        // Enter is sent to whichever widget has focus, the open cell editor after typing.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // The add-new row sits just after the last filled row.
    int newRow() const { return grid()->rows(); }
    // A new local player in the add-new row: "999", names and club, committed by the Left arrow.
    void createLocalPlayer(const QString& name, const QString& club, const QString& foreigner = QString()) {
        const int row = newRow();
        typeCell(row, colLizenzNr, QStringLiteral("999"));
        typeCell(row, colName, name);
        typeCell(row, colVorname, QStringLiteral("Lokal"));
        typeCell(row, colClub, club);
        if (!foreigner.isEmpty())
            typeCell(row, colAusland, foreigner);
        // Left from the last cell commits the new row.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    }

    // A team of the demo with a roster of federation players, and its club.
    qint32 rosterTeam() {
        // The lowest team with a region above 0 whose roster has a federation player, i.e. a
        // licence below 999000000.
        return sql
            ->value("SELECT MIN(t.Nr) FROM tbTeam t WHERE t.Region > 0 AND EXISTS (SELECT 1 FROM "
                    "tbTeam_Spieler r WHERE r.Team = t.Nr AND r.Spieler < 999000000)")
            .toInt();
    }
    QString clubName(qint32 team) {
        return sql
            ->value(
                QStringLiteral("SELECT c.Name FROM tbClub c JOIN tbTeam t ON t.Club = c.Nr WHERE t.Nr = %1")
                    .arg(team))
            .toString();
    }
    qint64 rosterRows(qint32 team, qint64 licence) {
        return sql->count(
            QStringLiteral("SELECT COUNT(*) FROM tbTeam_Spieler WHERE Team = %1 AND Spieler = %2")
                .arg(team)
                .arg(licence));
    }
    qint64 cards(qint64 licence) {
        return sql->count(
            QStringLiteral("SELECT COUNT(*) FROM tbSpielerkarte WHERE Spieler = %1").arg(licence));
    }

    std::unique_ptr<ScopedDb> sql;
    // QPointer follows the editor's deletion, so tests that delete it leave no dangling pointer.
    QPointer<frmOptions> editor;
};

TEST_F(PlayerEditorTest, TemporaryLicenceNumbersCountPerClub) {
    struct Case {
        qint32 clubCode;
        QList<qint64> taken;
        qint32 expected;
    };
    // A temporary licence is 999, three club digits and three running digits, one above the
    // highest taken: taken 999007017 and 999007003 give 999007018; club 1234 keeps its last three
    // digits, "234", giving 999234001.
    const Case cases[] = {
        {7, {}, 999007001},
        {7, {999007017, 999007003}, 999007018},
        {1234, {}, 999234001},
        {1234, {999234041}, 999234042},
    };
    for (const Case& c : cases) {
        // Integer division by 1000 keeps the nine-digit prefix, so only temporary licences of both
        // clubs are removed and each case starts from its own taken list.
        sql->exec("DELETE FROM spieler.tbSpieler WHERE LizenzNr / 1000 IN (999007, 999234)");
        for (const qint64 licence : c.taken)
            sql->exec(
                QStringLiteral("INSERT INTO spieler.tbSpieler (Nr, LizenzNr, Name) VALUES (%1, %1, 'X')")
                    .arg(licence));
        EXPECT_EQ(LocalPlayers::NextTemporaryLicence(c.clubCode), c.expected) << c.clubCode;
    }
    EXPECT_EQ(LocalPlayers::ClubDigits(1234), QStringLiteral("234"));
    EXPECT_EQ(LocalPlayers::ClubDigits(7), QStringLiteral("007"));
}

TEST_F(PlayerEditorTest, NineNineNineGivesTheNextNumberOrIsRefused) {
    open(rosterTeam());
    sql->exec("INSERT INTO spieler.tbSpieler (Nr, LizenzNr, Name) VALUES (999007017, 999007017, 'X')");
    typeCell(newRow(), colLizenzNr, QStringLiteral("999"));
    // The one-argument text reads the current row, where the new number was written.
    EXPECT_EQ(grid()->text(colLizenzNr), QStringLiteral("999007018"));
    EXPECT_TRUE(MsgBoxService::shownPrompts().isEmpty());
    // cancelUpdate drops the pending new row before the next attempt.
    grid()->cancelUpdate();

    // Without a club code: 5127, the cell stays as it was.
    Vellacor_lib::ClubCode = 0;
    typeCell(newRow(), colLizenzNr, QStringLiteral("999"));
    EXPECT_EQ(MsgBoxService::shownPrompts(),
              QStringList{QStringLiteral("Club noch nicht definiert (im About Fenster)")});
    EXPECT_EQ(grid()->text(newRow(), colLizenzNr), QString());
    grid()->cancelUpdate();

    // The last running number taken: refused with a message, nothing handed out.
    MsgBoxService::clear();
    Vellacor_lib::ClubCode = 7;
    // With running number 999 taken no number is left, and the message names that licence.
    sql->exec("INSERT INTO spieler.tbSpieler (Nr, LizenzNr, Name) VALUES (999007999, 999007999, 'X')");
    typeCell(newRow(), colLizenzNr, QStringLiteral("999"));
    ASSERT_EQ(MsgBoxService::shownPrompts().size(), 1);
    EXPECT_TRUE(MsgBoxService::shownPrompts().first().contains(QStringLiteral("999007999")));
    EXPECT_EQ(grid()->text(newRow(), colLizenzNr), QString());
}

TEST_F(PlayerEditorTest, ExistingLicenceIsLinkedOnceAndBadOnesAreRefused) {
    const qint32 team = rosterTeam();
    // A federation player on another team who is not yet on this one.
    const qint32 other =
        sql->value(QStringLiteral(
                       "SELECT MIN(Spieler) FROM tbTeam_Spieler WHERE Team <> %1 AND Spieler < 999000000 "
                       "AND Spieler NOT IN (SELECT Spieler FROM tbTeam_Spieler WHERE Team = %1)")
                       .arg(team))
            .toInt();
    ASSERT_GT(other, 0);
    open(team);
    // Linking the same licence twice still leaves one roster row and gives the same message.
    for (int round = 0; round < 2; ++round) {
        MsgBoxService::clear();
        typeCell(newRow(), colLizenzNr, QString::number(other));
        EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList{QStringLiteral("Spieler eingefügt")});
        EXPECT_EQ(rosterRows(team, other), 1) << round;
        EXPECT_EQ(grid()->text(colLizenzNr), QString::number(other));
    }

    // A text and an unknown number: 5124, the cell stays empty.
    for (const QString& typed : {QStringLiteral("12ab"), QStringLiteral("888888888")}) {
        MsgBoxService::clear();
        typeCell(newRow(), colLizenzNr, typed);
        EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList{QStringLiteral("Lizenznummer ist nicht gültig")})
            << typed.toStdString();
        EXPECT_EQ(grid()->text(newRow(), colLizenzNr), QString());
        grid()->cancelUpdate();
    }
    // A local player's row given its own licence again: 5124, the number stays.
    createLocalPlayer(QStringLiteral("Eigen"), clubName(team));
    const int local = grid()->rowOfValue(colLizenzNr, QStringLiteral("999007001"));
    ASSERT_GE(local, 0);
    MsgBoxService::clear();
    typeCell(local, colLizenzNr, QStringLiteral("999007001"));
    EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList{QStringLiteral("Lizenznummer ist nicht gültig")});
    EXPECT_EQ(grid()->text(local, colLizenzNr), QStringLiteral("999007001"));
}

TEST_F(PlayerEditorTest, NewRowNeedsAClubAndALocalPlayerIsCreatedAtOnce) {
    const qint32 team = rosterTeam();
    open(team);
    const qint64 playersBefore = sql->count("SELECT COUNT(*) FROM spieler.tbSpieler");
    const int row = newRow();
    typeCell(row, colLizenzNr, QStringLiteral("999"));
    typeCell(row, colName, QStringLiteral("Ohneclub"));
    MsgBoxService::clear();
    // A new row without a club is refused by updateRow and writes no master record.
    EXPECT_FALSE(grid()->updateRow());
    EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList{QStringLiteral("Bitte Stamm-Club angeben")});
    EXPECT_EQ(sql->count("SELECT COUNT(*) FROM spieler.tbSpieler"), playersBefore);
    grid()->cancelUpdate();

    MsgBoxService::clear();
    createLocalPlayer(QStringLiteral("Neuling"), clubName(team));
    EXPECT_TRUE(MsgBoxService::shownPrompts().isEmpty())
        << MsgBoxService::shownPrompts().join('|').toStdString();
    // The local player is written at once with Nr equal to his licence and appears in the editor's
    // list with jersey 0.
    EXPECT_EQ(sql->rows("SELECT Nr, LizenzNr, Name, Vorname FROM spieler.tbSpieler WHERE Name = 'Neuling'"),
              QStringList{QStringLiteral("999007001|999007001|Neuling|Lokal")});
    EXPECT_EQ(rosterRows(team, 999007001), 1);
    EXPECT_EQ(grid()->text(row, colNr), QStringLiteral("999007001"));
    const auto p = editor->Players()->Item(editor->Players()->Count());
    EXPECT_EQ(p->Bezeichnung(), QStringLiteral("0 - Neuling Lokal"));
    // Created at once, without a card until applied; applying twice writes one card.
    EXPECT_EQ(cards(999007001), 0);
    editor->cmdApply->click();
    editor->cmdApply->click();
    EXPECT_EQ(
        sql->rows(
            "SELECT Nr, Spieler, Typ, ClubNr, RQ_KlasseNr FROM tbSpielerkarte WHERE Spieler = 999007001"),
        QStringList{QStringLiteral("999007001|999007001|2|%1|<null>")
                        .arg(sql->value(QStringLiteral("SELECT Club FROM tbTeam WHERE Nr = %1").arg(team))
                                 .toString())});
}

TEST_F(PlayerEditorTest, LocalPlayerWithAnyCardGetsNoNewOne) {
    const auto local =
        sql->rows("SELECT r.Team, r.Spieler FROM tbTeam_Spieler r JOIN tbTeam t ON t.Nr = r.Team "
                  "WHERE r.Spieler >= 999000000 AND t.Region > 0 ORDER BY r.Spieler");
    ASSERT_FALSE(local.isEmpty());
    const qint32 team = local.first().section('|', 0, 0).toInt();
    const qint64 licence = local.first().section('|', 1, 1).toLongLong();
    // The local player's only card is moved to another season and type 0; Apply must leave it
    // untouched.
    sql->exec(
        QStringLiteral("UPDATE tbSpielerkarte SET Saison = 1999, Typ = 0 WHERE Spieler = %1").arg(licence));
    open(team);
    editor->cmdApply->click();
    EXPECT_EQ(
        sql->rows(QStringLiteral("SELECT Saison, Typ FROM tbSpielerkarte WHERE Spieler = %1").arg(licence)),
        QStringList{QStringLiteral("1999|0")});
}

TEST_F(PlayerEditorTest, NewLocalForeignerCountsAsForeigner) {
    const qint32 team = rosterTeam();
    open(team);
    // The display text of the state with value "1" is typed into the foreigner column.
    const QString foreigner = editor->cboAuslandstatus->list()->displayText(
        editor->cboAuslandstatus->list()->rowOfValue(QStringLiteral("1")));
    createLocalPlayer(QStringLiteral("Fremd"), clubName(team), foreigner);
    createLocalPlayer(QStringLiteral("Hiesig"), clubName(team));
    // Under Xvfb the window with federation and local rows can be looked at.
    if (const QString shot = qEnvironmentVariable("VELLACOR_EDITOR_SCREENSHOT"); !shot.isEmpty())
        editor->grab().save(shot);
    // Season and class are set so the roster loads and the foreigner check has a match to judge
    // against.
    CurrentMatch().setSaison(2024);
    CurrentMatch().setKlasse(10);
    cPlayers roster;
    roster.LoadTeam(cPlayers::LoadRoster, team, 0);
    QStringList judged;
    // Only club 7's temporary licences are judged, and sorting makes the check independent of the
    // roster's order.
    for (const auto& p : roster.NewEnum())
        if (p->LizenzNr() >= 999007000 && p->LizenzNr() < 999008000)
            judged << p->Name() + (Vellacor_lib::IsForeignPlayer(*p) ? QStringLiteral(" foreign")
                                                                     : QStringLiteral(" domestic"));
    judged.sort();
    EXPECT_EQ(judged, (QStringList{QStringLiteral("Fremd foreign"), QStringLiteral("Hiesig domestic")}));
}

TEST_F(PlayerEditorTest, LocalPlayerColumnsAreLockedOnFederationRows) {
    const qint32 team = rosterTeam();
    open(team);
    createLocalPlayer(QStringLiteral("Offen"), clubName(team));
    // The loop runs to rows() so the add-new row is checked as well; it counts as a local row.
    for (int row = 0; row <= grid()->rows(); ++row) {
        goTo(row, colName);
        const bool federation = !grid()->isAddNewRow(row) && grid()->value(row, colLizenzNr).toLongLong() <
                                                                 LocalPlayers::FirstLocalLicence;
        for (const int c : {colLizenzNr, colClub, colAusland, 9})
            EXPECT_EQ(grid()->columnLocked(c), federation) << row << "/" << c;
        // The club box follows the lock, and the jersey column is never locked.
        EXPECT_EQ(editor->cboClub->isEnabled(), !federation) << row;
        EXPECT_FALSE(grid()->columnLocked(colSpielerNr));
    }
}

TEST_F(PlayerEditorTest, ReloadWithUnappliedEditsAsksFirst) {
    const qint32 team = rosterTeam();
    open(team);
    const qint64 licence = grid()->value(0, colLizenzNr).toLongLong();
    const auto jersey = [&] {
        return sql
            ->value(QStringLiteral("SELECT SpielerNr FROM tbTeam_Spieler WHERE Team = %1 AND Spieler = %2")
                        .arg(team)
                        .arg(licence))
            .toInt();
    };
    struct Case {
        int answer;
        int storedJersey;
        bool reloaded;
    };
    // Cancel keeps the edit and stores nothing; No reloads and drops it; Yes stores it and
    // reloads.
    for (const Case c : {Case{vbCancel, -1, false}, Case{vbNo, -1, true}, Case{vbYes, 77, true}}) {
        const int before = jersey();
        // Yes types 77 so a stored value can be told from the 88 typed for the other answers.
        typeCell(0, colSpielerNr, c.answer == vbYes ? QStringLiteral("77") : QStringLiteral("88"));
        ASSERT_TRUE(grid()->updateRow());
        ASSERT_TRUE(editor->HasUnappliedEdits());
        MsgBoxService::clear();
        MsgBoxService::queueAnswer(c.answer);
        editor->cmdRefresh->click();
        ASSERT_EQ(MsgBoxService::shown().size(), 1);
        // The low three bits of the flags hold the button set.
        EXPECT_EQ(MsgBoxService::shown().first().buttons & 7, vbYesNoCancel);
        EXPECT_EQ(jersey(), c.storedJersey < 0 ? before : c.storedJersey);
        EXPECT_EQ(editor->HasUnappliedEdits(), !c.reloaded);
        // After Cancel the edit is still pending; it is applied, set back in the database and
        // reloaded so the next case starts from the same jersey.
        if (c.answer == vbCancel) {
            EXPECT_EQ(grid()->text(0, colSpielerNr), QStringLiteral("88"));
            editor->cmdApply->click();
            sql->exec(
                QStringLiteral("UPDATE tbTeam_Spieler SET SpielerNr = %1 WHERE Team = %2 AND Spieler = %3")
                    .arg(before)
                    .arg(team)
                    .arg(licence));
            editor->cmdRefresh->click();
        }
    }
}

TEST_F(PlayerEditorTest, FrenchUserSeesLocalisedPositionsOnly) {
    LanguageSuffix = QStringLiteral("F");
    open();
    const auto names = [](MultiColumnDropDown* d) {
        QStringList out;
        for (int r = 0; r < d->list()->rows(); ++r)
            out << d->list()->displayText(r);
        return out;
    };
    EXPECT_EQ(
        names(editor->cboPositionen),
        (QStringList{QStringLiteral("Attaquant"), QStringLiteral("Défenseur"), QStringLiteral("Gardien")}));
    EXPECT_EQ(names(editor->cboPositionLinie),
              (QStringList{QStringLiteral("Gauche"), QStringLiteral("Centre"), QStringLiteral("Droite")}));
    // The foreigner states stay German, while the club box lists every club not marked deleted.
    EXPECT_TRUE(names(editor->cboAuslandstatus).contains(QStringLiteral("Ausländer")));
    EXPECT_EQ(names(editor->cboClub).size(),
              sql->count("SELECT COUNT(*) FROM tbClub WHERE IFNULL(Del,0) = 0"));
    EXPECT_TRUE(
        names(editor->cboClub).contains(sql->value("SELECT Name FROM tbClub ORDER BY Nr").toString()));
}

TEST_F(PlayerEditorTest, ClosingReloadsTheTeamsOfTheOpenGame) {
    // No game open: nothing is reloaded.
    open();
    // With no game open, closing loads no teams, so the home team's Nr stays 0.
    delete editor;
    EXPECT_EQ(HeimTeam().Nr(), 0);

    // The first game with Status below 12 is loaded as the open match.
    const qint32 game = sql->value("SELECT Nr FROM tbSpiel WHERE Status < 12 ORDER BY Nr").toInt();
    CurrentMatch().Init(game);
    const qint32 home = CurrentMatch().Heim();
    ASSERT_GT(home, 0);
    const auto homeNames = [] {
        QStringList names;
        for (const auto& p : HeimTeam().Spieler()->NewEnum())
            names << p->Name();
        return names;
    };
    EXPECT_FALSE(homeNames().contains(QStringLiteral("Zuzug")));
    open(home);
    createLocalPlayer(QStringLiteral("Zuzug"), clubName(home));
    // After OK and closing, both teams of the open game are reloaded and the home roster holds the
    // new local player.
    editor->cmdOK->click();
    delete editor;
    EXPECT_EQ(HeimTeam().Nr(), home);
    EXPECT_EQ(GastTeam().Nr(), CurrentMatch().Gast());
    EXPECT_TRUE(homeNames().contains(QStringLiteral("Zuzug"))) << homeNames().join(',').toStdString();
}

TEST_F(PlayerEditorTest, DeletingAsksAndOnlyYesDeletes) {
    const qint32 team = rosterTeam();
    open(team);
    const int rows = grid()->rows();
    const qint64 licence = grid()->value(0, colLizenzNr).toLongLong();
    // No and Cancel keep the row, Yes removes it from the grid; each answer shows the same prompt.
    for (const int answer : {vbNo, vbCancel, vbYes}) {
        goTo(0, colName);
        grid()->selectRow(0);
        MsgBoxService::queueAnswer(answer);
        QTest::keyClick(grid()->view(), Qt::Key_Delete);
        EXPECT_EQ(grid()->rows(), answer == vbYes ? rows - 1 : rows);
    }
    EXPECT_EQ(MsgBoxService::shownPrompts().count(QStringLiteral("Eintrag löschen?")), 3);
    // The roster row stays in the database until Apply.
    EXPECT_EQ(rosterRows(team, licence), 1);
    editor->cmdApply->click();
    EXPECT_EQ(rosterRows(team, licence), 0);
}

TEST_F(PlayerEditorTest, MissingForeignerStatusTableIsSaidOnce) {
    sql->exec("DROP TABLE tbAuslandStatus");
    const qint32 team = rosterTeam();
    MsgBoxService::clear();
    open(team);
    // A missing status table is reported with one message; the box stays empty but the players
    // still load.
    ASSERT_EQ(MsgBoxService::shown().size(), 1);
    EXPECT_EQ(editor->cboAuslandstatus->list()->rows(), 0);
    EXPECT_GT(grid()->rows(), 0);
}

TEST_F(PlayerEditorTest, ChangingTheTeamDisablesTheGridUntilTheReload) {
    const qint32 team = rosterTeam();
    open(team);
    const QString firstLicence = grid()->text(0, colLizenzNr);
    editor->cboTeam->setFocus();
    // Moving to another team disables the grid, which keeps the old rows until Refresh loads the
    // new team.
    QTest::keyClick(editor->cboTeam, Qt::Key_Down);
    EXPECT_FALSE(grid()->isEnabled());
    EXPECT_EQ(grid()->text(0, colLizenzNr), firstLicence);
    editor->cmdRefresh->click();
    EXPECT_TRUE(grid()->isEnabled());
    EXPECT_NE(editor->cboTeam->columnValue(0).toInt(), team);

    // No team chosen: the grid keeps its rows, enabled, with the normal pointer.
    const int rows = grid()->rows();
    editor->cboTeam->setFocus();
    // Delete clears the choice; Enter with no team keeps the rows, the grid enabled and no
    // override cursor.
    QTest::keyClick(editor->cboTeam, Qt::Key_Delete);
    EXPECT_EQ(editor->cboTeam->currentRow(), -1);
    QTest::keyClick(editor->cboTeam, Qt::Key_Return);
    EXPECT_TRUE(grid()->isEnabled());
    EXPECT_EQ(grid()->rows(), rows);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PlayerEditorTest, BadInputLeavesNothingHalfWritten) {
    const qint32 team = rosterTeam();
    open(team);
    // A jersey number out of range: a clear message, the old number stays.
    const QString jersey = grid()->text(0, colSpielerNr);
    // Each is outside the whole numbers 0 to 999 and gets the same message.
    for (const QString& typed : {QStringLiteral("1000"), QStringLiteral("-3"), QStringLiteral("7x")}) {
        MsgBoxService::clear();
        typeCell(0, colSpielerNr, typed);
        EXPECT_EQ(MsgBoxService::shownPrompts(),
                  QStringList{QStringLiteral("Die Spieler-Nr muss eine ganze Zahl von 0 bis 999 sein.")});
        EXPECT_EQ(grid()->text(0, colSpielerNr), jersey);
    }
    // A roster row that cannot be written: the database's message and 5009, and no master record either.
    sql->exec("CREATE TRIGGER refuse BEFORE INSERT ON tbTeam_Spieler BEGIN SELECT RAISE(ABORT, 'no'); END");
    const qint32 listed = editor->Players()->Count();
    const int rows = grid()->rows();
    MsgBoxService::clear();
    createLocalPlayer(QStringLiteral("Halb"), clubName(team));
    const QStringList prompts = MsgBoxService::shownPrompts();
    ASSERT_EQ(prompts.size(), 2);
    EXPECT_TRUE(prompts[0].startsWith(QStringLiteral("SQL-Error: ")));
    EXPECT_EQ(prompts[1], QStringLiteral("Daten konnten nicht gespeichert werden!"));
    // The master record is not left behind, the list keeps its count and the row stays open for
    // editing.
    EXPECT_EQ(sql->count("SELECT COUNT(*) FROM spieler.tbSpieler WHERE Name = 'Halb'"), 0);
    EXPECT_EQ(editor->Players()->Count(), listed);
    EXPECT_EQ(grid()->rows(), rows) << "the row stays in editing";
    grid()->cancelUpdate();

    // A link that cannot be written: no success message, the cell back as it was, the old roster row kept.
    const qint64 own = grid()->value(0, colLizenzNr).toLongLong();
    MsgBoxService::clear();
    // Linking the team's own player again also needs a roster insert; it fails with the database
    // message only, keeping the old roster row and leaving the cell empty.
    typeCell(newRow(), colLizenzNr, QString::number(own));
    ASSERT_EQ(MsgBoxService::shownPrompts().size(), 1);
    EXPECT_TRUE(MsgBoxService::shownPrompts().first().startsWith(QStringLiteral("SQL-Error: ")));
    EXPECT_EQ(rosterRows(team, own), 1);
    EXPECT_EQ(grid()->text(colLizenzNr), QString());
}
