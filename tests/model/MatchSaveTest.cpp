/*
 * Tests that cMatch::Update saves a loaded game's row and its event lists through the MatchDbTest
 * fixture. The fixture supplies stored game 900 (kGame), loadGame, storedRows, resetGame, the
 * shown message boxes and the log. Most tests change the match and call Update, then read the
 * tables back with plain SQL. To make a save fail, a test first adds a trigger that refuses one
 * statement kind on one table. It then checks that nothing was stored, that the failing statement
 * and the save message were shown, and that the match kept its marks. Finally it drops the trigger
 * and checks that the next Update writes everything.
 */
#include "app/Shutdown.h"
#include "core/ProgramState.h"
#include "events/cGameTimes.h"
#include "events/cGoalies.h"
#include "events/cGoals.h"
#include "events/cPenaltyShots.h"
#include "events/cPenaltys.h"
#include "events/cProtest.h"
#include "events/cSoGX.h"
#include "model/ChangeState.h"
#include "model/MatchLoadFixture.h"

namespace {

// Adds helpers over the fixture's db() that read single rows and counts, and that make one kind of
// statement fail on demand.
class MatchSaveTest : public MatchDbTest {
protected:
    // The stored values of the game's row for the columns.
    QString gameRow(const QString& columns, qint32 key = kGame) {
        // Each row comes back as its columns joined by '|', which is why expected values read like
        // "1234|5".
        const QStringList rows =
            db().rows(QStringLiteral("SELECT %1 FROM tbSpiel WHERE Nr = %2").arg(columns).arg(key));
        return rows.isEmpty() ? QStringLiteral("<none>") : rows.first();
    }
    // Returns the query's first value, which is not always a count: the protest test reads
    // Bestaetigt through it.
    qint64 count(const QString& sql) { return db().count(sql); }
    // A trigger that refuses every statement of that kind on the table.
    void refuse(const QString& event, const QString& table) {
        // The trigger always has the name refuse, so only one can exist at a time: each refuse
        // needs an allow before the next.
        db().exec(
            QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                .arg(event, table));
    }
    // Dropping the trigger lets the following Update run, so the tests can check that the kept
    // marks still lead to a full save.
    void allow() { db().exec(QStringLiteral("DROP TRIGGER refuse")); }
    static QString sqlError(const QString& statement) {
        // The text a failed statement produces in the message list: a fixed prefix, a line break,
        // then the statement in single quotes.
        return QStringLiteral("SQL-Error: \r\n'") + statement + QLatin1Char('\'');
    }
    // Marks every list of the match, so that the next save writes each of them anew.
    static void markEveryList(cMatch& m) {
        // Both line-ups and every event list get the column mark, the lists that a save writes
        // anew.
        m.HeimSpieler()->setColChanged(true);
        m.GastSpieler()->setColChanged(true);
        for (const auto& l : {m.HeimTore(), m.GastTore()})
            l->setColChanged(true);
        for (const auto& l : {m.HeimStrafen(), m.GastStrafen()})
            l->setColChanged(true);
        for (const auto& l : {m.HeimTorhueter(), m.GastTorhueter()})
            l->setColChanged(true);
        for (const auto& l : {m.HeimSoG(), m.GastSoG()})
            l->setColChanged(true);
        for (const auto& l : {m.HeimPenaltyShots(), m.GastPenaltyShots()})
            l->setColChanged(true);
        m.Spielzeiten()->setColChanged(true);
        // Writing the protest reason to another value and back marks the protest as changed while
        // leaving its content as stored.
        const QString reason = m.GastProtest()->Grund();
        m.GastProtest()->setGrund(reason + QLatin1Char('!'));
        m.GastProtest()->setGrund(reason);
    }
};

} // namespace

// Saving with no change, and saving with every list and the row forced out again, must both
// reproduce the 26 stored rows exactly and show no message.
TEST_F(MatchSaveTest, ALoadedGameSavedUnchangedLeavesEveryRowAsItWas) {
    const QStringList before = storedRows();
    ASSERT_EQ(before.size(), 26);
    cMatch& m = loadGame();
    // A freshly loaded match reads unchanged, so this first save writes no row.
    m.Update();
    EXPECT_EQ(m.Changed(), csUnchanged);
    EXPECT_EQ(storedRows(), before);
    EXPECT_TRUE(shown().isEmpty()) << shown().join(QLatin1Char('\n')).toStdString();

    // Every list written anew, and the row again: still every row as it was.
    markEveryList(m);
    EXPECT_TRUE(m.HeimTore()->ColChanged());
    // Forces the game row to be written as well as the marked lists.
    m.setChanged(csChanged);
    m.Update();
    EXPECT_EQ(storedRows(), before);
    // After a successful save the list marks and the protest flag are all cleared.
    EXPECT_FALSE(m.HeimStrafen()->ColChanged());
    EXPECT_FALSE(m.Spielzeiten()->ColChanged());
    EXPECT_EQ(m.GastProtest()->GetChangedFlag(), csUnchanged);
    EXPECT_TRUE(shown().isEmpty()) << shown().join(QLatin1Char('\n')).toStdString();

    // And the game loads again as it was saved.
    ResetCurrentMatch();
    // Reloading from the tables proves that the rewritten rows read back as the same line-up and
    // remarks.
    cMatch& again = loadGame();
    EXPECT_EQ(jerseys(*again.HeimSpieler()), (QList<qint16>{4, 8, 17, 30, 91}));
    EXPECT_EQ(again.Bemerkungen2(), QStringLiteral("V: 12|K: 7"));
    EXPECT_FALSE(again.LoadFailed());
}

// An unchanged match does not rewrite its row, yet a list that changed is still written by the
// same Update.
TEST_F(MatchSaveTest, ASecondSaveWritesNoRowButStillEveryList) {
    cMatch& m = loadGame();
    m.Update();
    ASSERT_EQ(m.Changed(), csUnchanged);
    // The row is changed behind the match's back: a save without a change leaves it alone.
    db().exec(QStringLiteral("UPDATE tbSpiel SET Zuschauer = 1 WHERE Nr = 900"));
    m.GastSoG()->Add(kGame, false, 2002, 1, 0, 0, 0, 0, 1, 1001);
    m.Update();
    EXPECT_EQ(gameRow(QStringLiteral("Zuschauer")), QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbSoG WHERE Spiel = 900 AND Team = 0")), 2);
    EXPECT_EQ(m.Changed(), csUnchanged);
}

// Checks when the stored score is recounted from the goal lists and when it is kept, depending on
// status and administrator mode.
TEST_F(MatchSaveTest, TheScoreIsCountedFromTheValidGoals) {
    struct Case {
        const char* label;
        int status;
        bool admin;
        bool withGoals;
        const char* score;
    };
    // At status 5 the loaded goals, one of them revoked, give 1|1. At 11 with no goals the stored
    // 5|0 becomes 0|0. At 15 and 16 in administrator mode 5|0 stays, with or without goals.
    const Case cases[] = {
        {"running game, one goal revoked", 5, false, true, "1|1"},
        {"finished game", 11, false, false, "0|0"},
        {"status 15 keeps the stored score", 15, true, false, "5|0"},
        {"status 16 keeps the stored score", 16, true, true, "5|0"},
    };
    for (const Case& c : cases) {
        ResetCurrentMatch();
        // The stored score 5|0 is seeded so that a kept score can be told apart from a counted
        // one.
        db().exec(QStringLiteral("UPDATE tbSpiel SET ToreHeim = 5, ToreGast = 0, Status = %1").arg(c.status));
        Vellacor_lib::AdminMode = c.admin;
        cMatch& m = loadGame();
        if (!c.withGoals) {
            m.HeimTore()->RemoveAll();
            m.GastTore()->RemoveAll();
        }
        m.Update();
        EXPECT_EQ(gameRow(QStringLiteral("ToreHeim, ToreGast")), QString::fromLatin1(c.score)) << c.label;
        // Restores the fixture's rows so that the next case starts from the same game.
        resetGame();
    }
}

// With the game locked and not in administrator mode, Update writes nothing, shows nothing and
// leaves the match changed; in administrator mode the same match is written.
TEST_F(MatchSaveTest, AClosedGameIsWrittenOnlyInAdministratorMode) {
    cMatch& m = loadGame();
    m.setStatus(12);
    m.setZuschauer(4321);
    OpenGame.GameLocked = true;
    m.Update();
    EXPECT_EQ(gameRow(QStringLiteral("Zuschauer, Status")), QStringLiteral("1234|5"));
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(m.Changed(), csChanged);

    // The second Update writes the pending status 12 and 4321 spectators, then clears the change.
    Vellacor_lib::AdminMode = true;
    m.Update();
    EXPECT_EQ(gameRow(QStringLiteral("Zuschauer, Status")), QStringLiteral("4321|12"));
    EXPECT_EQ(m.Changed(), csUnchanged);
}

// The expected row joins four columns with '|', so pipes inside values sit beside the separators.
// In the third case Bemerkungen2 is stored as "Heim|Gast" and Stadion as "|"; in the second,
// Bemerkungen2 "  |  " is stored empty.
TEST_F(MatchSaveTest, TextsAndRemarksAreEscaped) {
    const struct {
        const char* bemerkungen;
        const char* bemerkungen2;
        const char* stadion;
        const char* version;
        const char* stored;
    } cases[] = {
        {"O'Neill", "V: 12|K: 7", "Halle 'Nord'", "17.3'4", "O'Neill|V: 12|K: 7|Halle 'Nord'|17.3'4"},
        {"a | b || c", "  |  ", "", "", "a | b || c|||"},
        {"''", "Heim\r\n|Gast", "|", "-1", "''|Heim|Gast|||-1"},
    };
    cMatch& m = loadGame();
    // All three cases reuse one match, so each Update writes only the values that differ from the
    // previous case.
    for (const auto& c : cases) {
        m.setBemerkungen(QString::fromUtf8(c.bemerkungen));
        m.setBemerkungen2(QString::fromUtf8(c.bemerkungen2));
        m.setStadion(QString::fromUtf8(c.stadion));
        m.setVellacorVersion(QString::fromUtf8(c.version));
        m.Update();
        EXPECT_EQ(gameRow(QStringLiteral("Bemerkungen, Bemerkungen2, Stadion, VellacorVersion")),
                  QString::fromUtf8(c.stored))
            << c.bemerkungen;
        EXPECT_EQ(m.Changed(), csUnchanged) << c.bemerkungen;
    }
    EXPECT_TRUE(shown().isEmpty()) << shown().join(QLatin1Char('\n')).toStdString();
    // The coaches are stored as numbers.
    EXPECT_EQ(gameRow(QStringLiteral("typeof(HeimCoach), typeof(GastCoach)")),
              QStringLiteral("integer|integer"));
}

// When the game row's UPDATE is refused, the goal added beforehand is not stored either, and the
// match stays ready to save again.
TEST_F(MatchSaveTest, AFailingRowStatementWritesNothing) {
    cMatch& m = loadGame();
    const QStringList before = storedRows();
    // The added goal changes the home score to 2, which appears as ToreHeim = 2 in the refused
    // statement.
    m.HeimTore()->Add(kGame, 1500, 1002, 0, 0, true, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    refuse(QStringLiteral("UPDATE"), QStringLiteral("tbSpiel"));
    // Clears earlier messages so that shown() holds only this save's messages.
    MsgBoxService::clear();
    m.Update();
    // The change statement as it was run, then the save message; nothing else is written.
    const QString statement =
        "UPDATE tbSpiel SET Zuschauer = 1234, Anfang = #10/5/2024 19:45#, Ende = #10/5/2024 22:10#, "
        "Stadion = 'Eishalle Nord', Schiedsrichter = 301, SchiedsrichterName = 'Rot Rita', Schiedsrichter2 = "
        "302, "
        "Schiedsrichter2Name = 'Blau Ben', Zeitnehmer = 303, ZeitnehmerName = 'Zeit Zora', Punktrichter = "
        "304, "
        "PunktrichterName = 'Punkt Paul', Linienrichter1 = 305, Linienrichter1Name = 'Linie Lia', "
        "Linienrichter2 = 306, Linienrichter2Name = 'Linie Leo', Torrichter1Name = 'Tor Tim', "
        "Torrichter2Name = 'Tor Tom', Heim = 501, HeimCaptain = 1002, HeimAssistent1 = 1003, "
        "HeimAssistent2 = 1004, Gast = 502, GastCaptain = 2002, GastAssistent1 = 2003, GastAssistent2 = "
        "2004, "
        "Runde = 7, Status = 5, HeimKeyplayer = 1005, GastKeyplayer = 2001, HeimCoach = 71, GastCoach = 72, "
        "ToreHeim = 2, ToreGast = 1, Overtimes = 0, AnzahlOvertimes = 1, RegulaerePerioden = 3, "
        "MitUnentschieden = 0, Bemerkungen = 'Keine Vorkommnisse', Bemerkungen2 = 'V: 12' & chr(124) & 'K: "
        "7', "
        "VellacorVersion = '17.3.4' WHERE Nr  = 900;";
    // The '|' in Bemerkungen2 appears in the statement as ' & chr(124) & ', and dates as
    // #month/day/year hour:minute#.
    EXPECT_EQ(shown(), (QStringList{sqlError(statement), saveMessage()}));
    // No row changed, the goal list included, so the refused row statement undid the list writes
    // of the same save.
    EXPECT_EQ(storedRows(), before);
    EXPECT_EQ(m.Changed(), csChanged);
    EXPECT_TRUE(m.HeimTore()->ColChanged());
    EXPECT_TRUE(m.HeimSpieler()->ColChanged());

    allow();
    MsgBoxService::clear();
    m.Update();
    EXPECT_TRUE(shown().isEmpty());
    // Once the trigger is gone, the kept marks make this Update write both the recounted score and
    // the new goal.
    EXPECT_EQ(gameRow(QStringLiteral("ToreHeim")), QStringLiteral("2"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbTor WHERE Spiel = 900 AND Zeit = 1500")), 1);
}

// A refusal in the middle of the save undoes every earlier write of that save. The match keeps all
// its changes and marks, so the next Update completes the save in full.
TEST_F(MatchSaveTest, AStatementFailingHalfwayRollsTheWholeSaveBack) {
    // A failing deletion of a list's rows, and a failing insert of a side's line-up.
    const struct {
        const char* event;
        const char* table;
        const char* statement;
    } cases[] = {
        {"DELETE", "tbStrafe", "DELETE * FROM tbStrafe WHERE Spiel=900 AND Team<>0;"},
        {"INSERT", "tbSpiel_Spieler_Absenz",
         "INSERT INTO tbSpiel_Spieler_Absenz( Spiel, Spieler, Team, TeamNr, SpielerNr, Partner, Ausland, "
         "Land, "
         "AuslandTyp,  Merkmal ) VALUES (900,1005,-1,501,8,0,0,43,0,3);"},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh match, fresh teams and the fixture's stored rows.
        ResetCurrentMatch();
        ResetTeams();
        const QStringList before = storedRows();
        cMatch& m = loadGame();
        // Changes to the row, to lists before and after the failing one, and to the protest.
        m.setZuschauer(999);
        m.HeimTore()->Add(kGame, 1500, 1002, 0, 0, true, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        m.GastSpieler()->Remove(4);
        m.GastSoG()->Add(kGame, false, 2002, 1, 0, 0, 0, 0, 1, 1001);
        m.GastProtest()->setBestaetigt(true);
        refuse(QString::fromLatin1(c.event), QString::fromLatin1(c.table));
        MsgBoxService::clear();
        m.Update();

        // Nothing stored differs, although writes before the refused statement had already run.
        EXPECT_EQ(storedRows(), before) << c.table;
        // Shown once: the failing statement and then the save message.
        EXPECT_EQ(shown(), (QStringList{sqlError(QString::fromLatin1(c.statement)), saveMessage()}))
            << c.table;
        EXPECT_TRUE(log().contains(QStringLiteral("cMatch: Update"))) << c.table;
        // The match keeps its changes and marks, so the next save writes everything.
        EXPECT_EQ(m.Changed(), csChanged) << c.table;
        EXPECT_EQ(m.Zuschauer(), 999);
        EXPECT_TRUE(m.HeimSpieler()->ColChanged()) << c.table;
        EXPECT_TRUE(m.GastSpieler()->ColChanged()) << c.table;
        EXPECT_TRUE(m.HeimTore()->ColChanged()) << c.table;
        EXPECT_EQ(m.GastProtest()->GetChangedFlag(), csChanged) << c.table;

        // With the trigger dropped, one Update must write every change that was kept after the
        // failure.
        allow();
        MsgBoxService::clear();
        m.Update();
        EXPECT_TRUE(shown().isEmpty()) << c.table;
        EXPECT_EQ(m.Changed(), csUnchanged);
        EXPECT_EQ(gameRow(QStringLiteral("Zuschauer, ToreHeim")), QStringLiteral("999|2"));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbTor WHERE Spiel = 900 AND Zeit = 1500")), 1);
        // The guest removal leaves no absence row for player 2004.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbSpiel_Spieler_Absenz WHERE Spieler = 2004")),
                  0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbSpiel_Spieler_Absenz WHERE Spieler = 1005")),
                  1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbSoG WHERE Spiel = 900 AND Team = 0")), 2);
        // The penalties whose DELETE was refused in the first case are written again: three rows.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbStrafe WHERE Spiel = 900")), 3);
        // count returns the queried value here: the confirmed protest is stored as -1.
        EXPECT_EQ(count(QStringLiteral("SELECT Bestaetigt FROM tbSpielProtest WHERE Spiel = 900")), -1);
        resetGame();
    }
}

// When a match and a side save inside a caller's transaction and both are destroyed before that
// transaction rolls back, the rollback still restores every stored row.
TEST_F(MatchSaveTest, AMatchOrSideGoneBeforeTheCallersRollbackIsLeftAlone) {
    const QStringList before = storedRows();
    {
        // The transaction is never committed; it rolls back when it leaves scope at the closing
        // brace, after side and match are already gone.
        cDBTransaction outer;
        auto match = std::make_unique<cMatch>();
        match->Init(kGame);
        match->setZuschauer(5);
        match->Update();
        auto side = std::make_shared<cPlayers>();
        side->LoadTeam(cPlayers::LoadMatchSide, kHome, 11, match.get());
        EXPECT_TRUE(side->Save(true, kGame));
        // Both are gone when the caller's transaction is rolled back: their undo actions are skipped.
        side.reset();
        match.reset();
    }
    EXPECT_EQ(storedRows(), before);
}

// When a match was loaded only part-way, Update refuses to save it. It stores nothing, shows only
// the save message and logs the reason.
TEST_F(MatchSaveTest, AGameLoadedOnlyPartWayIsNotSavedOverTheStoredRows) {
    const struct {
        const char* label;
        QStringList whileLoading;
        QStringList afterLoading;
    } cases[] = {
        {"a team without its row",
         {"DELETE FROM tbTeam WHERE Nr = 502"},
         {"INSERT INTO tbTeam (Nr, Name, Club, Liga, Coach) VALUES (502, 'SC Gastdorf', 12, 5, 72)"}},
        {"goalie changes that could not be read",
         {"ALTER TABLE tbGoalie RENAME TO tbGoalieAway"},
         {"ALTER TABLE tbGoalieAway RENAME TO tbGoalie"}},
        {"a side whose absences could not be read",
         {"ALTER TABLE tbSpiel_Spieler_Absenz RENAME TO tbAbsenzAway"},
         {"ALTER TABLE tbAbsenzAway RENAME TO tbSpiel_Spieler_Absenz"}},
        {"a line-up and absence row whose player had no master record",
         {"UPDATE tbSpieler SET Nr = 1995 WHERE Nr = 1005"},
         {"UPDATE tbSpieler SET Nr = 1005 WHERE Nr = 1995"}},
    };
    for (const auto& c : cases) {
        ResetCurrentMatch();
        const QStringList before = storedRows();
        // The table is broken only while loading and repaired at once, so the failure comes from
        // the load and not from the save.
        exec(c.whileLoading);
        cMatch& m = loadGame();
        exec(c.afterLoading);
        ASSERT_TRUE(m.LoadFailed()) << c.label;
        // Gives the match a real change, so it is the incomplete load that stops the write.
        m.setZuschauer(999);
        MsgBoxService::clear();
        m.Update();
        EXPECT_EQ(storedRows(), before) << c.label;
        EXPECT_EQ(shown(), QStringList{saveMessage()}) << c.label;
        EXPECT_TRUE(log().contains(QStringLiteral("was not loaded completely"))) << c.label;
    }
}

// Covers a new match without content, a new match with content, a match marked for deletion and
// one without a key.
TEST_F(MatchSaveTest, NewDeletedAndUnloadedMatches) {
    // A new match that was never filled is not written.
    cMatch& fresh = CurrentMatch();
    fresh.setChanged(csNew);
    fresh.Update();
    // Only the fixture's game 900 remains, so the empty new match was not inserted.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbSpiel")), 1);

    // A filled new match gets the next key.
    fresh.setStadion(QStringLiteral("Neue Halle"));
    fresh.setHeim(kHome);
    ASSERT_EQ(fresh.GetChangedFlag(), csNewChanged);
    fresh.Update();
    // The new key is one above the largest stored key: 900 + 1.
    EXPECT_EQ(fresh.Nr(), 901);
    EXPECT_EQ(fresh.Changed(), csUnchanged);
    // Anfang is today's date from the test clock, with the time at midnight.
    EXPECT_EQ(gameRow(QStringLiteral("Stadion, Heim, Anfang"), 901),
              QStringLiteral("Neue Halle|501|2024-10-05 00:00:00"));

    // Marked for deletion: its row goes.
    fresh.setChanged(csDelete);
    fresh.Update();
    EXPECT_EQ(gameRow(QStringLiteral("Nr"), 901), QStringLiteral("<none>"));
    EXPECT_EQ(fresh.Changed(), csUnchanged);

    // The first game of an empty table gets the key 1.
    db().exec(QStringLiteral("DELETE FROM tbSpiel"));
    ResetCurrentMatch();
    CurrentMatch().setChanged(csNew);
    CurrentMatch().setStadion(QStringLiteral("Erste Halle"));
    CurrentMatch().Update();
    EXPECT_EQ(CurrentMatch().Nr(), 1);
    EXPECT_EQ(gameRow(QStringLiteral("Stadion"), 1), QStringLiteral("Erste Halle"));
    EXPECT_TRUE(shown().isEmpty());

    // Without a game (key 0) the change statement changes no row and the match counts as saved.
    ResetCurrentMatch();
    CurrentMatch().Update();
    EXPECT_EQ(CurrentMatch().Changed(), csUnchanged);
    // The one row left is game 1 from the step before.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbSpiel")), 1);
    EXPECT_TRUE(shown().isEmpty());
}

// Refusing the INSERT makes the full statement visible in the error message. It shows key 901
// computed ahead of time, the '|' as chr(124), true as -1 and the default three regular periods.
TEST_F(MatchSaveTest, TheNewRowStatement) {
    refuse(QStringLiteral("INSERT"), QStringLiteral("tbSpiel"));
    cMatch& m = CurrentMatch();
    m.setChanged(csNew);
    m.setLeitzahl(QStringLiteral("25-0901"));
    m.setBemerkungen(QStringLiteral("a|b"));
    m.setMitUnentschieden(true);
    m.Update();
    const QString statement =
        "INSERT INTO tbSpiel (Nr, Leitzahl, Zuschauer, Anfang, Ende, Stadion, Schiedsrichter, "
        "SchiedsrichterName, "
        "Schiedsrichter2, Schiedsrichter2Name, Zeitnehmer, ZeitnehmerName, Punktrichter, PunktrichterName, "
        "Linienrichter1, Linienrichter1Name, Linienrichter2, Linienrichter2Name, Torrichter1Name, "
        "Torrichter2Name, "
        "Heim, HeimCaptain, HeimAssistent1, HeimAssistent2, Gast, GastCaptain, GastAssistent1, "
        "GastAssistent2, "
        "Runde, Status, HeimKeyplayer, GastKeyplayer, HeimCoach, GastCoach, Bemerkungen, Bemerkungen2, "
        "ToreHeim, "
        "ToreGast, Overtimes, AnzahlOvertimes, RegulaerePerioden, MitUnentschieden) VALUES (901, '25-0901', "
        "0, "
        "#10/5/2024 0:0#, #10/5/2024 0:0#, '', 0, '', 0, '', 0, '', 0, '', 0, '', 0, '', '', '', 0, 0, 0, 0, "
        "0, "
        "0, 0, 0, 0, 0, 0, 0, 0, 0, 'a' & chr(124) & 'b', '', 0, 0, 0, 0, 3, -1)";
    EXPECT_EQ(shown(), (QStringList{sqlError(statement), saveMessage()}));
    // After the failed insert the match keeps key 0 and stays new and changed, so a later Update
    // inserts it again.
    EXPECT_EQ(m.Nr(), 0);
    EXPECT_EQ(m.GetChangedFlag(), csNewChanged);
}

TEST_F(MatchSaveTest, ShutDownSavesAChangedGame) {
    // The hook is replaced so that ending the program counts a call instead of ending the test
    // process, and it is restored straight after.
    const auto previousHook = EndProcessHook;
    int ends = 0;
    EndProcessHook = [&ends] { ++ends; };
    cMatch& m = loadGame();
    m.setZuschauer(777);
    // Shutting down saves the changed game before the database is closed; the closed database
    // shows as an empty sDBName.
    EXPECT_TRUE(EndProgram(false));
    EndProcessHook = previousHook;
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(gameRow(QStringLiteral("Zuschauer")), QStringLiteral("777"));
    EXPECT_TRUE(DB().sDBName.isEmpty());
}
