// The upload rows of a stored match and its events, on the demo season plus rows the tests add.
#include "core/LocaleEnv.h"
#include "core/VbError.h"
#include "exchange/UploadRowsFixture.h"

using namespace Transfer_lib;

// Checks the row builders one by one against game 77, mostly after its events are cleared and
// known rows inserted.
class UploadRowsMatchTest : public UploadRowsFixture {
protected:
    // The licence number of a side's line-up player; the examples need numbers above 999.
    QString licence(bool home, int index) {
        // The index is 1-based. A missing player fails the test and yields an empty string.
        const auto p = matchPlayer(home, index);
        EXPECT_TRUE(p) << index;
        if (!p)
            return QString();
        // The examples compare licence numbers. Values above 999 keep them apart from the jersey
        // numbers used in AJerseyNumberIsSentAsTheLicenceNumber.
        EXPECT_GT(p->LizenzNr(), 999);
        return QString::number(p->LizenzNr());
    }
    // Inserts a goal of game 77 with Index 9. Home goals get Team -1 and guest goals 0. The plus
    // list is padded with "0" to the six P columns, so {s, a, p} becomes s,a,p,0,0,0.
    void addGoal(bool home, int time, const QString& scorer, const QString& assist1 = QStringLiteral("0"),
                 const QStringList& plus = {}) {
        QStringList p = plus;
        while (p.size() < 6)
            p << QStringLiteral("0");
        // The multi-argument arg fills %3 to %6 in one pass, so a "%" inside a value cannot be
        // taken as a later placeholder.
        demo->exec(
            QStringLiteral("INSERT INTO tbTor (Spiel, \"Index\", Zeit, Spieler, Assist1, Assist2, Team, P1, "
                           "P2, P3, P4, P5, P6) VALUES (%1, 9, %2, %3, %4, 0, %5, %6)")
                .arg(kGame)
                .arg(time)
                .arg(scorer, assist1, home ? QStringLiteral("-1") : QStringLiteral("0"), p.join(',')));
    }
};

// A goal row holds 77, True for home, the side's index 1, time 905, scorer, first assist, second
// assist 0, the six plus players and trailing zeros. The revoked row ends with the Aberkannt value
// 2. Goalie rows separate their values with commas.
TEST_F(UploadRowsMatchTest, ThePartsExamplesVerbatim) {
    clearEvents();
    const QString s = licence(true, 1), a = licence(true, 2), p = licence(true, 3), g = licence(false, 1);
    addGoal(true, 905, s, a, {s, a, p});
    demo->exec(
        QStringLiteral("INSERT INTO tbTorAberkannt (Spiel, Zeit, Spieler, Team, Aberkannt) VALUES (77, 745, "
                       "%1, 0, 2)")
            .arg(g));
    demo->exec(
        QStringLiteral("INSERT INTO tbGoalie (Spiel, \"Index\", Zeit, Spieler, Team) VALUES (77, 1, 0, 310, "
                       "-1), (77, 1, 0, 420, 0)"));
    EXPECT_EQ(valueOf(GetGoalText(false), QStringLiteral("txtTor1")),
              QStringLiteral("77$True$1$905$%1$%2$0$%1$%2$%3$0$0$0$0$0$0$0$0$0$").arg(s, a, p));
    EXPECT_EQ(valueOf(GetGoalText(true), QStringLiteral("txtTorAberkannt1")),
              QStringLiteral("77$False$1$745$%1$0$0$2$").arg(g));
    EXPECT_EQ(valueOf(GetGoalieText(), QStringLiteral("txtGoalie")),
              QStringLiteral("77,True,1,310,0$77,False,1,420,0$"));
}

TEST_F(UploadRowsMatchTest, GoalRowNumbersSideIndexesAndScoreLine) {
    clearEvents();
    // Status 9 without overtimes gives a score line of three periods.
    demo->exec(QStringLiteral("UPDATE tbSpiel SET Status = 9, Overtimes = 0 WHERE Nr = 77"));
    load();
    const QString s = licence(true, 1), g = licence(false, 1);
    addGoal(true, 905, s);
    addGoal(false, 2510, g);
    addGoal(true, 4500, s);
    QString scoreLine;
    const QString html = GetGoalText(false, &scoreLine);
    const auto fields = fedserver::hiddenFieldsOfPage(html);
    ASSERT_EQ(fields.size(), 3);
    const char* expected[][3] = {
        {"txtTor1", "True", "1"}, {"txtTor2", "False", "1"}, {"txtTor3", "True", "2"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fields[i].first, QLatin1String(expected[i][0]));
        const QStringList values = fields[i].second.split('$');
        EXPECT_EQ(values[1], QLatin1String(expected[i][1])) << i;
        EXPECT_EQ(values[2], QLatin1String(expected[i][2])) << i;
    }
    EXPECT_EQ(scoreLine, QStringLiteral("1:0,0:1,1:0"));
    // Without goals the line names no goal at all.
    clearEvents();
    // With no goals the text is empty, but the score line still lists three 0:0 periods.
    EXPECT_EQ(GetGoalText(false, &scoreLine), QString());
    EXPECT_EQ(scoreLine, QStringLiteral("0:0,0:0,0:0"));
}

// Goals stored with jersey numbers are sent with licence numbers. The scorer's jersey maps to the
// first player's licence and jersey 98 to 999555001. Unworn 997 and 1000 go as stored.
TEST_F(UploadRowsMatchTest, AJerseyNumberIsSentAsTheLicenceNumber) {
    // A local player of the home line-up, whose key differs from his licence number.
    const int key = demo->value(QStringLiteral("SELECT MAX(Nr) + 1 FROM spieler.tbSpieler")).toInt();
    const int heim = CurrentMatch().Heim();
    demo->exec(
        QStringLiteral("INSERT INTO spieler.tbSpieler (Nr, LizenzNr, Name, Vorname, Position, Neu) VALUES "
                       "(%1, 999555001, 'Lokal', 'Leo', 3, -1)")
            .arg(key));
    demo->exec(
        QStringLiteral("INSERT INTO tbTeam_Spieler (Team, Spieler) VALUES (%1, %2)").arg(heim).arg(key));
    // Puts the new player in the home line-up with jersey 98.
    demo->exec(
        QStringLiteral("INSERT INTO tbSpiel_Spieler (Spiel, Spieler, Team, TeamNr, SpielerNr, Position) "
                       "VALUES (77, %1, -1, %2, 98, 3)")
            .arg(key)
            .arg(heim));
    load();
    cPlayers::PlayerPtr local;
    for (const auto& p : CurrentMatch().HeimSpieler()->NewEnum())
        if (p->SpielerNr() == 98)
            local = p;
    ASSERT_TRUE(local);
    ASSERT_EQ(local->LizenzNr(), 999555001);
    const auto first = matchPlayer(true, 1);
    ASSERT_TRUE(first);
    ASSERT_GT(first->SpielerNr(), 0);
    // Jersey 98 must belong to the new player alone, so that the assist maps to him.
    ASSERT_NE(first->SpielerNr(), 98);

    clearEvents();
    addGoal(true, 905, QString::number(first->SpielerNr()), QStringLiteral("98"));
    // A number nobody of the side wears, and numbers beyond jerseys, go as stored.
    addGoal(true, 1010, QStringLiteral("997"), QStringLiteral("1000"));
    const QString html = GetGoalText(false);
    // Parts 4 to 6 of a goal row are the scorer, the first assist and the second assist.
    EXPECT_EQ(valueOf(html, QStringLiteral("txtTor1")).section('$', 4, 6),
              QStringLiteral("%1$999555001$0").arg(first->LizenzNr()));
    EXPECT_EQ(valueOf(html, QStringLiteral("txtTor2")).section('$', 4, 6), QStringLiteral("997$1000$0"));
}

// In penalty rows Team 0 becomes False and -1 becomes True, and each side has its own index 1. The
// values follow as player, foul, minutes, time, start and end.
TEST_F(UploadRowsMatchTest, PenaltyRows) {
    clearEvents();
    demo->exec(
        QStringLiteral("INSERT INTO tbStrafe (Spiel, \"Index\", Spieler, Foul, Minuten, Zeit, Anfang, Ende, "
                       "Team) VALUES (77, 1, 5001, 12, 2, 1234, 1234, 1434, 0), (77, 1, 6001, 3, 5, 2000, "
                       "2000, 2500, -1)"));
    const QString html = GetPenaltyText();
    EXPECT_EQ(valueOf(html, QStringLiteral("txtStrafe1")),
              QStringLiteral("77$False$1$5001$12$2$1234$1234$1434$"));
    EXPECT_EQ(valueOf(html, QStringLiteral("txtStrafe2")),
              QStringLiteral("77$True$1$6001$3$5$2000$2000$2500$"));
    clearEvents();
    // With no penalties the text is empty.
    EXPECT_EQ(GetPenaltyText(), QString());
    // Without goalie changes the field goes out empty.
    EXPECT_EQ(GetGoalieText(), QStringLiteral("<input type=\"hidden\" name=\"txtGoalie\" value=\"\">\r\n"));
}

// Builds the demo season with the old schema, which has no revoked-goal table.
class UploadRowsOldSeasonTest : public UploadRowsFixture {
protected:
    DemoGen::Options demoOptions() const override {
        DemoGen::Options options = UploadRowsFixture::demoOptions();
        options.variant = OldSeasonSchema();
        return options;
    }
};

TEST_F(UploadRowsOldSeasonTest, NoRevokedGoalsWithoutTheirTable) {
    ASSERT_FALSE(Vellacor_lib::HasRevokedGoalTable());
    EXPECT_EQ(GetGoalText(true), QString());
    EXPECT_NE(GetGoalText(false), QString());
}

// Shot rows are built per side. Player 501, with no shots at all, is left out. In penalty-shot
// rows Tor -1 is sent as 1 and 0 as 0.
TEST_F(UploadRowsMatchTest, ShotsAndPenaltyShotsOfEachSide) {
    clearEvents();
    demo->exec(
        QStringLiteral("INSERT INTO tbSoG (Spiel, Team, Spieler, D1, D2, D3, D4, D5, Total, Goalie) VALUES "
                       "(77, -1, 500, 1, 1, 0, 0, 1, 3, 0), (77, -1, 501, 0, 0, 0, 0, 0, 0, 0), "
                       "(77, 0, 600, 2, 0, 0, 0, 0, 2, 1), (77, -1, 502, 0, 0, 4, 0, 0, 4, 0)"));
    demo->exec(
        QStringLiteral("INSERT INTO tbPenalty (Spiel, Reihenfolge, Spieler, Team, Goalie, Tor) VALUES "
                       "(77, 1, 500, -1, 600, -1), (77, 2, 600, 0, 500, 0), (77, 3, 501, -1, 600, 0)"));
    EXPECT_EQ(GetSoGText(true), QStringLiteral("1,1,0,0,3,500,0,77,1$0,0,4,0,4,502,0,77,0$"));
    EXPECT_EQ(GetSoGText(false), QStringLiteral("2,0,0,0,2,600,1,77,0$"));
    EXPECT_EQ(GetPenaltyShotText(true), QStringLiteral("1,500,600,1,77$3,501,600,0,77$"));
    EXPECT_EQ(GetPenaltyShotText(false), QStringLiteral("2,600,500,0,77$"));
    clearEvents();
    // Without rows both side texts are empty.
    EXPECT_EQ(GetSoGText(true), QString());
    EXPECT_EQ(GetPenaltyShotText(false), QString());
}

// Only the first protest of the side is sent. Its apostrophe goes doubled and its "$" is dropped
// from the row but not from the database, and the log counts one removed separator.
TEST_F(UploadRowsMatchTest, OnlyTheFirstProtestWithItsApostropheDoubled) {
    clearEvents();
    const int heim = CurrentMatch().Heim();
    demo->exec(QStringLiteral(
                   "INSERT INTO tbSpielProtest (Nr, Spiel, TeamNr, Zeit, Grund, Bestaetigt) VALUES "
                   "(990001, 77, %1, 1234, 'l''arbitre a vu 5$', -1), (990002, 77, %1, 1500, 'zweiter', 0)")
                   .arg(heim));
    EXPECT_EQ(GetProtestText(true), QStringLiteral("77$%1$1234$l''arbitre a vu 5$True$").arg(heim));
    EXPECT_EQ(GetProtestText(false), QString());
    EXPECT_EQ(demo->value(QStringLiteral("SELECT Grund FROM tbSpielProtest WHERE Nr = 990001")).toString(),
              QStringLiteral("l'arbitre a vu 5$"));
    EXPECT_TRUE(log().contains(QStringLiteral("Transfer_lib: GetProtestText: 1 separator(s) removed")));
}

TEST_F(UploadRowsMatchTest, GameTimesAllSentInTimeOrder) {
    clearEvents();
    // Even with no rows, the field is present, empty and followed by a blank line.
    const QString empty = GetGameTimeText();
    EXPECT_EQ(empty, QStringLiteral("<input type=\"hidden\" name=\"txtSpielZeit\" value=\"\">\r\n\r\n"));
    demo->exec(QStringLiteral(
        "INSERT INTO tbSpielZeit (Spiel, ZeitTyp, Zeit, Periode, RealZeitUTC, Status, AktionsTyp, UniqueID, "
        "IsDeleted) VALUES (77, 3, -1, 1, '2027-03-10 19:00:05', 1, 3, 'u-waiting', 0), (77, 1, 1000, 1, "
        "'2027-03-10 00:00:00', 1, 1, 'u-deleted', -1)"));
    const QString text = GetGameTimeText();
    EXPECT_TRUE(text.endsWith(QStringLiteral("\">\r\n\r\n")));
    // Rows marked deleted are sent too, ordered by their real time. The midnight time shows as the
    // date alone.
    EXPECT_EQ(valueOf(text, QStringLiteral("txtSpielZeit")),
              QStringLiteral("1,1000,1,10.03.2027,1,1,u-deleted$3,-1,1,10.03.2027 19:00:05,1,3,u-waiting$"));
}

// The match field has 38 $-separated values. Each "$" in a free text is removed and apostrophes
// are doubled, while the stored texts stay unchanged.
TEST_F(UploadRowsMatchTest, MatchFieldWithItsFreeTexts) {
    demo->exec(
        QStringLiteral("UPDATE tbSpiel SET Stadion = 'Arena $1 ''Nord''', Bemerkungen = 'Zeile 1' || "
                       "char(13, 10) || 'Zeile 2 & <b>', Anfang = '2027-03-10 20:00:00', Ende = "
                       "'2027-03-10 00:00:00', Bemerkungen2 = 'Ab$senz', Overtimes = 1 WHERE Nr = 77"));
    load();
    CurrentMatch().setMatchHeimTore(2);
    CurrentMatch().setMatchGastTore(5);
    const QString html = GetMatchText();
    const QString value = valueOf(html, QStringLiteral("txtSpiel"));
    ASSERT_TRUE(value.endsWith('$'));
    const QStringList v = value.chopped(1).split('$');
    ASSERT_EQ(v.size(), 38);
    EXPECT_EQ(v[0], QStringLiteral("77"));
    EXPECT_EQ(v[1], CurrentMatch().Leitzahl());
    EXPECT_EQ(v[3], QStringLiteral("10.03.2027 20:00:00"));
    EXPECT_EQ(v[4], QStringLiteral("10.03.2027"));
    EXPECT_EQ(v[5], QStringLiteral("Arena 1 ''Nord''"));
    EXPECT_EQ(v[13], QString::number(CurrentMatch().Heim()));
    EXPECT_EQ(v[17], QString::number(CurrentMatch().Gast()));
    // Values 22 to 24 are the home score 2, the guest score 5 and the winner, 2 for the guest.
    EXPECT_EQ(v.mid(22, 3), QStringList({"2", "5", "2"}));
    EXPECT_EQ(v[30], QStringLiteral("Zeile 1\r\nZeile 2 & <b>"));
    EXPECT_EQ(v[31], QStringLiteral("Absenz"));
    EXPECT_EQ(v[37], QStringLiteral("1"));
    // The page holds the line break and the markup as character references.
    EXPECT_TRUE(html.contains(QStringLiteral("Zeile 1&#13;&#10;Zeile 2 &amp; &lt;b&gt;")));
    EXPECT_EQ(demo->value(QStringLiteral("SELECT Stadion FROM tbSpiel WHERE Nr = 77")).toString(),
              QStringLiteral("Arena $1 'Nord'"));
    EXPECT_TRUE(log().contains(QStringLiteral("Transfer_lib: GetMatchText: 2 separator(s) removed")));
    // Equal scores: no winner.
    CurrentMatch().setMatchGastTore(2);
    // With equal scores the winner value is 0.
    EXPECT_EQ(valueOf(GetMatchText(), QStringLiteral("txtSpiel")).section('$', 24, 24), QStringLiteral("0"));
}

// Start and end are written in the same format under each locale. An end dated 1899-12-30 shows as
// the time alone.
TEST_F(UploadRowsMatchTest, DatesOfTheMatchFieldInEveryLocale) {
    demo->exec(
        QStringLiteral("UPDATE tbSpiel SET Anfang = '2027-03-10 23:59:59', Ende = '1899-12-30 21:30:00' "
                       "WHERE Nr = 77"));
    for (const char* lang : {"fr_FR.UTF-8", "de_CH.UTF-8", "en_US.UTF-8"}) {
        // The locale applies only for this scope, and the game is reloaded under it.
        LocaleEnv env(lang, {}, lang);
        load();
        EXPECT_EQ(valueOf(GetMatchText(), QStringLiteral("txtSpiel")).section('$', 3, 4),
                  QStringLiteral("10.03.2027 23:59:59$21:30:00"))
            << lang;
    }
}

// Rows whose Team is not a Boolean make the goal, penalty and goalie builders return empty and log
// their names, with the score line set to "-:-". The penalty-shot builder throws a VbError
// instead.
TEST_F(UploadRowsMatchTest, ATrappingBuilderLogsAndGivesNothing) {
    // A side that is no Boolean cannot be read.
    demo->exec(QStringLiteral("INSERT INTO tbTor (Spiel, Team) VALUES (77, 'x')"));
    demo->exec(QStringLiteral("INSERT INTO tbStrafe (Spiel, Team) VALUES (77, 'x')"));
    demo->exec(QStringLiteral("INSERT INTO tbGoalie (Spiel, Team) VALUES (77, 'x')"));
    demo->exec(QStringLiteral("INSERT INTO tbPenalty (Spiel, Team, Tor) VALUES (77, -1, 'x')"));
    QString scoreLine = QStringLiteral("old");
    EXPECT_EQ(GetGoalText(false, &scoreLine), QString());
    EXPECT_EQ(scoreLine, QStringLiteral("-:-"));
    EXPECT_EQ(GetPenaltyText(), QString());
    EXPECT_EQ(GetGoalieText(), QString());
    for (const char* line :
         {"Transfer_lib: GetGoalText", "Transfer_lib: GetPenaltyText", "Transfer_lib: GetGoalieText"})
        EXPECT_TRUE(log().contains(QLatin1String(line))) << line;
    // The side texts pass their errors on.
    EXPECT_THROW(GetPenaltyShotText(true), VbError);
}
