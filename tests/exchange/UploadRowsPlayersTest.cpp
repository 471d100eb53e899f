// The upload rows of the players: line-ups, absentees, locally created players, eligibility results.
#include "exchange/UploadRowsFixture.h"
#include "model/Vellacor_lib_rules.h"
#include "rules/cPlayercard.h"
#include "rules/cPlayercards.h"

using namespace Transfer_lib;

// Each test edits the rows of match 77 in the fixture's demo database and then checks the upload
// text built from them.
class UploadRowsPlayersTest : public UploadRowsFixture {
protected:
    // The side's line-up rows as stored, by player number.
    QStringList lineupPlayers(bool home) {
        // Home rows are those with any nonzero Team value, such as -1, and guest rows those with
        // Team 0. Ordering by player number makes index 0 the lowest number of the side.
        return demo->rows(
            QStringLiteral("SELECT Spieler FROM tbSpiel_Spieler WHERE Spiel = 77 AND Team %1 ORDER BY "
                           "Spieler")
                .arg(home ? "<> 0" : "= 0"));
    }
    // Each entry ends with the closing character, so the last one is chopped before splitting and
    // no empty item remains. For example, "1,2$3,4$" gives ["1,2", "3,4"]. An empty value gives an
    // empty list instead of one empty entry.
    static QStringList entries(const QString& value, QChar closing = u'$') {
        return value.isEmpty() ? QStringList() : value.chopped(1).split(closing);
    }
};

TEST_F(UploadRowsPlayersTest, LineupEntriesOfEachSide) {
    const QStringList home = lineupPlayers(true);
    ASSERT_GE(home.size(), 2);
    // a and b are the side's two lowest player numbers, taken before any row is changed.
    const int a = home[0].toInt(), b = home[1].toInt();
    // Player a plays in line 2 with jersey 17 on a card of club 210; player b has no card.
    demo->exec(
        QStringLiteral("UPDATE tbSpiel_Spieler SET Linie = 2, SpielerNr = 17, Partner = 0, Position = 2, "
                       "PositionLinie = 3, SkData = '' WHERE Spiel = 77 AND Spieler = %1")
            .arg(a));
    // Partner -1 is expected as 1 in field 3. The SkData text loses its comma and its closing '$'
    // but keeps its spaces, as field 9 "Karte B ok " shows.
    demo->exec(
        QStringLiteral("UPDATE tbSpiel_Spieler SET Partner = -1, SkData = 'Karte B, ok $' WHERE Spiel = 77 "
                       "AND Spieler = %1")
            .arg(b));
    // a's card is expected to give club 210 in field 6, while b, with no card left, gets 0 there.
    demo->exec(QStringLiteral("UPDATE tbSpielerkarte SET ClubNr = 210 WHERE Spieler = %1").arg(a));
    demo->exec(QStringLiteral("DELETE FROM tbSpielerkarte WHERE Spieler = %1").arg(b));
    // A line-up row of a player outside the roster is not sent.
    demo->exec(
        QStringLiteral("INSERT INTO tbSpiel_Spieler (Spiel, Spieler, Team) VALUES (77, 987654321, -1)"));
    // The roster is loaded only after the edits, so the player objects read below reflect them.
    load();
    const auto roster = HeimTeam().Spieler();
    const auto pa = roster->Item(roster->GetIndex(a));
    ASSERT_TRUE(pa);
    // a needs a card, or field 6 could not come from one.
    ASSERT_GT(pa->Playercard()->Count(), 0);

    const QString html = GetPlayerText(true);
    const QStringList list = entries(valueOf(html, QStringLiteral("txtSpieler1")));
    // home was counted before the outsider row was inserted with Team -1. Equal sizes therefore
    // show that the row was left out.
    ASSERT_EQ(list.size(), home.size());
    // The fields are the player, line, jersey, partner, foreign flag, the side's team number,
    // club, position and position line. An empty SkData is sent as "-", followed by 0 and the
    // player's SkRef.
    EXPECT_EQ(list[0], QStringLiteral("%1,2,17,0,%2,%3,210,2,3,-,0,%4")
                           .arg(a)
                           .arg(Vellacor_lib::IsForeignPlayer(*pa) ? 1 : 0)
                           .arg(CurrentMatch().Heim())
                           .arg(pa->SkRef()));
    const QStringList vb = list[1].split(',');
    // Every line-up entry has twelve comma-separated fields, even without a card.
    ASSERT_EQ(vb.size(), 12);
    EXPECT_EQ(vb[0], QString::number(b));
    EXPECT_EQ(vb[3], QStringLiteral("1"));
    EXPECT_EQ(vb[6], QStringLiteral("0"));
    EXPECT_EQ(vb[9], QStringLiteral("Karte B ok "));
    for (const QString& e : list)
        EXPECT_FALSE(e.startsWith(QStringLiteral("987654321,"))) << e.toStdString();
    // The guest side's field.
    const QString guest = valueOf(GetPlayerText(false), QStringLiteral("txtSpieler2"));
    EXPECT_EQ(entries(guest).size(), lineupPlayers(false).size());
    // Zero-based field 5 carries the side's team number, here the guest's.
    EXPECT_EQ(entries(guest)[0].section(',', 5, 5), QString::number(CurrentMatch().Gast()));
    // A side without line-up rows: no field.
    demo->exec(QStringLiteral("DELETE FROM tbSpiel_Spieler WHERE Spiel = 77 AND Team = 0"));
    // With no rows the result is an empty string, not a field with an empty value.
    EXPECT_EQ(GetPlayerText(false), QString());
}

// The template's tokens are written in other cases. $$nr$$ is filled with the side number, 2 for
// the guest.
TEST_F(UploadRowsPlayersTest, TheSideNumberAlsoInATemplateOfOtherCase) {
    writeBytes(QStringLiteral("transfer/spieler.rtt"),
               "<input type=\"hidden\" name=\"TXTSPIELER$$nr$$\" value=\"$$DATA$$\">\r\n");
    EXPECT_TRUE(GetPlayerText(false).startsWith(
        QStringLiteral("<input type=\"hidden\" name=\"TXTSPIELER2\" value=\"")));
    writeBytes(QStringLiteral("transfer/spieler.rtt"),
               "<input type=\"hidden\" name=\"Aufstellung\" value=\"$$Data$$\">\r\n");
    // The mixed-case $$Data$$ token is still filled.
    EXPECT_NE(valueOf(GetPlayerText(true), QStringLiteral("Aufstellung")), QStringLiteral("<none>"));
}

TEST_F(UploadRowsPlayersTest, AbsenteesOfEachSide) {
    const QStringList home = lineupPlayers(true);
    ASSERT_FALSE(home.isEmpty());
    const int a = home[0].toInt();
    // Clearing the match's absentee rows leaves only the two inserted below.
    demo->exec(QStringLiteral("DELETE FROM tbSpiel_Spieler_Absenz WHERE Spiel = 77"));
    // The second row belongs to a player outside the roster and is expected to be dropped.
    demo->exec(QStringLiteral(
                   "INSERT INTO tbSpiel_Spieler_Absenz (Spiel, Spieler, Team, SpielerNr, Partner, Merkmal) "
                   "VALUES (77, %1, -1, 44, -1, 3), (77, 987654321, -1, 45, 0, 2)")
                   .arg(a));
    load();
    const auto roster = HeimTeam().Spieler();
    const auto pa = roster->Item(roster->GetIndex(a));
    ASSERT_TRUE(pa);
    const QString html = GetPlayerMarkText(true);
    // The entry is player, jersey, partner (-1 sent as 1), foreign flag, home team number and the
    // mark 3, each entry closed by '$'.
    EXPECT_EQ(html, QStringLiteral(
                        "<input type=\"hidden\" name=\"txtSpielerAbsenz1\" value=\"%1,44,1,%2,%3,3$\">\r\n")
                        .arg(a)
                        .arg(Vellacor_lib::IsForeignPlayer(*pa) ? 1 : 0)
                        .arg(CurrentMatch().Heim()));
    // The guest side has no absentee rows, so no field is produced.
    EXPECT_EQ(GetPlayerMarkText(false), QString());
}

TEST_F(UploadRowsPlayersTest, NewPlayersOncePerCard) {
    // Numbering above every existing player lets the filter at key and up pick out only these
    // three.
    const int key = demo->value(QStringLiteral("SELECT MAX(Nr) + 1 FROM spieler.tbSpieler")).toInt();
    // All three are marked new. The names hold the separators ';' and '$' to test their removal.
    demo->exec(
        QStringLiteral("INSERT INTO spieler.tbSpieler (Nr, LizenzNr, Name, Vorname, Ausland, Position, "
                       "PositionLinie, Neu) VALUES (%1, 999210001, 'Mül;ler', 'Jean$Luc', 0, 3, 2, -1), "
                       "(%2, 999000000, 'Grenze', 'Gina', 0, 2, 0, -1), (%3, 999210002, 'Ohne', 'Karte', "
                       "0, 2, 0, -1)")
            .arg(key)
            .arg(key + 1)
            .arg(key + 2));
    // key has cards of clubs 210 and 211, key + 1 has one card of 210, and key + 2 has none.
    demo->exec(
        QStringLiteral("INSERT INTO tbSpielerkarte (Nr, Spieler, Saison, ClubNr) VALUES (990001, %1, 2027, "
                       "210), (990002, %1, 2027, 211), (990003, %2, 2027, 210)")
            .arg(key)
            .arg(key + 1));
    const QString value = valueOf(GetNewPlayer(), QStringLiteral("txtNeueSpieler"));
    ASSERT_TRUE(value.endsWith(';'));
    QStringList mine;
    for (const QString& e : entries(value, u';'))
        if (e.section('$', 0, 0).toInt() >= key)
            mine << e;
    // Only key gets entries, one per card. The layout is number$name$first
    // name$Ausland$club$Position$LizenzNr$PositionLinie, with ';' and '$' cut from the names.
    EXPECT_EQ(mine, QStringList({QStringLiteral("%1$Müller$JeanLuc$0$210$3$999210001$2").arg(key),
                                 QStringLiteral("%1$Müller$JeanLuc$0$211$3$999210001$2").arg(key)}));
    // Only the sent text is cleaned; the stored names keep their separators.
    EXPECT_EQ(
        demo->value(QStringLiteral("SELECT Name || Vorname FROM spieler.tbSpieler WHERE Nr = %1").arg(key))
            .toString(),
        QStringLiteral("Mül;lerJean$Luc"));
    // One ';' and one '$' per entry, across two entries, gives the 4 removals logged.
    EXPECT_TRUE(log().contains(QStringLiteral("Transfer_lib: GetNewPlayer: 4 separator(s) removed")));

    demo->exec(QStringLiteral("UPDATE spieler.tbSpieler SET Neu = 0"));
    // With no player marked new the result is an empty string.
    EXPECT_EQ(GetNewPlayer(), QString());
}

TEST_F(UploadRowsPlayersTest, EligibilityResults) {
    demo->exec(QStringLiteral("DELETE FROM tbSpiel_Spieler_Berechtigung WHERE Spiel = 77"));
    // Unlike the player fields, an empty table still yields the field, with an empty value.
    EXPECT_EQ(GetEligibilityText(),
              QStringLiteral("<input type=\"hidden\" name=\"txtSpielerberechtigung\" value=\"\">\r\n\r\n"));
    demo->exec(QStringLiteral(
        "INSERT INTO tbSpiel_Spieler_Berechtigung (Spiel, Spieler, TeamNr, SKRef, Berechtigung, "
        "SperreNr) VALUES (77, 8, 35, 71, 6020, 0), (77, 5, 35, 70, 0, 0), (77, 9, 12, 72, "
        "6011, 4)"));
    // Each entry is player, team number, SKRef, Berechtigung and SperreNr. The expected order 9,
    // 5, 8 matches team 12 before 35 and then player number.
    EXPECT_EQ(GetEligibilityText(),
              QStringLiteral("<input type=\"hidden\" name=\"txtSpielerberechtigung\" "
                             "value=\"9,12,72,6011,4$5,35,70,0,0$8,35,71,6020,0$\">\r\n\r\n"));
}
