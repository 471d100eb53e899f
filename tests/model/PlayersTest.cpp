// The player list: membership, saving a match side and a roster, look-ups, texts, sorted and filtered copies.
#include "model/PlayerDbFixture.h"
#include "model/cPlayers.h"

namespace {

// Fields left out of a brace list keep these defaults: a non-goalie (position 3) who does not play
// and has mark 0.
struct Row {
    qint32 nr;
    qint16 jersey;
    const char* name;
    const char* vorname;
    quint8 position = 3;
    bool plays = false;
    qint16 mark = 0;
};

// Passes r.nr as both key and licence, builds the description in the "jersey - Name Vorname" form,
// and uses the same position for the current and the original position. Team and key are the only
// other values that vary.
cPlayers::PlayerPtr add(cPlayers& list, const Row& r, qint32 team = 501, const QString& key = QString()) {
    const QString name = QString::fromUtf8(r.name);
    const QString vorname = QString::fromUtf8(r.vorname);
    return list.Add(r.nr, name, vorname,
                    QString::number(r.jersey) + QStringLiteral(" - ") + name + QLatin1Char(' ') + vorname,
                    r.jersey, r.nr, 0, 0, 0, team, r.position, r.position, 77, r.plays, 0, 1995, QDateTime(),
                    false, false, 0, 0, 0, QDateTime(), 0, false, r.mark, key);
}

// Reads the jersey numbers in list order, so a test can check both which players a copy holds and
// in what order.
QList<qint16> jerseys(const cPlayers& list) {
    QList<qint16> out;
    for (const auto& p : list.NewEnum())
        out.append(p->SpielerNr());
    return out;
}

} // namespace

class PlayersTest : public PlayerDbFixture {
protected:
    // A line-up: two goalies, defenders and forwards, some playing, some marked.
    void fill(cPlayers& list) {
        // Two goalies (position 1). Players 1003 and 1004 share jersey 12, but only 1004 plays.
        // 1005, 1006 and 1007 carry marks 1, 3 and 2.
        const Row rows[] = {
            {1001, 30, "Keller", "Urs", 1, true},   {1002, 4, "Meier", "Paul", 2, true},
            {1003, 12, "Müller", "Jörg", 3, false}, {1004, 12, "Mutter", "Beat", 3, true},
            {1005, 9, "Rey", "Luc", 3, false, 1},   {1006, 1, "Zaugg", "Tim", 1, false, 3},
            {1007, 17, "Brun", "Ivo", 3, true, 2},
        };
        for (const Row& r : rows)
            add(list, r);
    }
    // The condition is inserted into the SQL text as given. The default "1=1" selects every row.
    QStringList lineup(const QString& where = QStringLiteral("1=1")) {
        return db().rows(
            QStringLiteral("SELECT Spiel, Spieler, Team FROM tbSpiel_Spieler WHERE %1 ORDER BY Spiel, "
                           "Spieler")
                .arg(where));
    }
};

// With the default schema, the list reports foreigner types. A new list starts empty and unmarked.
TEST_F(PlayersTest, NewListTakesForeignerTypesFromTheDatabase) {
    EXPECT_TRUE(cPlayers().HasForeignType());
    cPlayers list;
    EXPECT_FALSE(list.ColChanged());
    EXPECT_EQ(list.Count(), 0);
}

// One Add with a non-default value in each parameter, so every field can be traced to its
// argument.
TEST_F(PlayersTest, AddFillsThePlayerAndMarksTheList) {
    cPlayers list(true);
    // Sets the match number that the duplicate-key log line below must contain.
    CurrentMatch().setNr(4242);
    const auto p = list.Add(1234567, QStringLiteral("Muster"), QStringLiteral("Hans"),
                            QStringLiteral("7 - Muster Hans"), 7, 1234567, -1, 43, 2, 501, 1, 3, 77, true, 2,
                            1995, QDateTime(QDate(1995, 3, 1), QTime(0, 0)), true, true, 4, 1, 88,
                            QDateTime(QDate(1970, 1, 1), QTime(0, 0)), 6030, true, 1);
    ASSERT_TRUE(p);
    EXPECT_TRUE(list.ColChanged());
    EXPECT_EQ(p->Nr(), 1234567);
    // The -1 passed for Ausland is stored as 1, as in cPlayer::setAusland.
    EXPECT_EQ(p->Ausland(), 1);
    EXPECT_EQ(p->Land(), 43);
    EXPECT_EQ(p->Position(), 1);
    EXPECT_EQ(p->OriginalPosition(), 3);
    EXPECT_EQ(p->Club(), 77);
    EXPECT_EQ(p->Linie(), 2);
    EXPECT_TRUE(p->Lateborn() && p->Partner() && p->Spielt() && p->IsThSpieler());
    EXPECT_EQ(p->Geschlecht(), 1);
    EXPECT_EQ(p->Lastgame(), 88);
    EXPECT_EQ(p->SkStatus(), 6030);
    // The list looks up the mark by number and keeps the catalogue's own object, not a copy.
    EXPECT_EQ(p->Merkmal().get(), PlayerMarkList().GetByNr(1).get()); // the catalogue's own mark
    EXPECT_EQ(p->Changed(), 2);
    EXPECT_TRUE(
        db().rows(QStringLiteral("SELECT Nr FROM tbSpieler")).isEmpty()); // a known player is not inserted

    // The same key again: the listed player, nothing changes, and the log names the match and the team.
    list.setColChanged(false);
    // A repeated key returns the listed player unchanged, even though jersey, name and team
    // differ.
    EXPECT_EQ(add(list, {1234567, 99, "Other", "X"}, 502).get(), p.get());
    EXPECT_EQ(list.Count(), 1);
    EXPECT_FALSE(list.ColChanged());
    EXPECT_TRUE(log().contains(QStringLiteral(
        "cPlayers: Spieler doppelt in Collection (Add), SpielerNr: 1234567, Spiel: 4242, Team: 502")));
}

// Keys are matched without regard to case: "K" collides with "k", so the second Add returns null
// and logs.
TEST_F(PlayersTest, AddUnderAKeyInUseAddsNothing) {
    cPlayers list(true);
    ASSERT_TRUE(add(list, {1, 1, "A", "a"}, 501, QStringLiteral("k")));
    EXPECT_FALSE(add(list, {2, 2, "B", "b"}, 501, QStringLiteral("K")));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_TRUE(log().contains(QStringLiteral("cPlayers: Add")));
    EXPECT_EQ(list.Item(QStringLiteral("k"))->Nr(), 1);
}

// A key of -1 makes a new local player. His key becomes the licence 999123001, and both a master
// row and a roster row are inserted.
TEST_F(PlayersTest, AddOfANewLocalPlayerInsertsMasterDataAndRosterEntry) {
    cPlayers list;
    const auto p =
        list.Add(-1, QStringLiteral("O'Brien"), QStringLiteral("Zoë"), QString(), 23, 999123001, 2, 12, 1,
                 501, 2, 2, 77, false, 0, 2001, QDateTime(), false, false, 3, 0, 0, QDateTime(), 0, false, 0);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Nr(), 999123001);
    EXPECT_TRUE(list.ColChanged());
    // Trace: Ausland 2 is stored as 1, Neu is -1, and PositionLinie is 3, the twentieth Add
    // argument.
    EXPECT_EQ(db().rows(QStringLiteral(
                  "SELECT Nr, LizenzNr, Name, Vorname, Ausland, Land, AuslandTyp, Position, Del, "
                  "Neu, PositionLinie FROM tbSpieler")),
              QStringList{QStringLiteral("999123001|999123001|O'Brien|Zoë|1|12|1|2|0|-1|3")});
    EXPECT_EQ(db().rows(QStringLiteral("SELECT Team, Spieler, SpielerNr FROM tbTeam_Spieler")),
              QStringList{QStringLiteral("501|999123001|23")});

    // Read back through the program's own database object: the name comes back unchanged.
    ScopedRecordset rs(QStringLiteral("SELECT Name, Vorname FROM tbSpieler WHERE Nr = 999123001"));
    EXPECT_EQ(rs.GetField(QStringLiteral("Name")).toString(), QStringLiteral("O'Brien"));
    EXPECT_EQ(rs.GetField(QStringLiteral("Vorname")).toString(), QStringLiteral("Zoë"));
}

// The master insert fails on an existing key. The player is still listed, but the list stays
// unmarked, one message is shown, and no roster row is written.
TEST_F(PlayersTest, FailedInsertOfALocalPlayerKeepsHimUnsavedAndUnmarked) {
    db().exec(
        QStringLiteral("INSERT INTO tbSpieler (Nr, LizenzNr, Name) VALUES (999123001, 999123001, 'taken')"));
    cPlayers list;
    const auto p =
        list.Add(-1, QStringLiteral("Neu"), QStringLiteral("Hans"), QString(), 23, 999123001, 0, 0, 0, 501, 3,
                 3, 77, false, 0, 2001, QDateTime(), false, false, 0, 0, 0, QDateTime(), 0, false, 0);
    ASSERT_TRUE(p);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_FALSE(list.ColChanged());
    EXPECT_EQ(lastShown(), saveMessage());
    EXPECT_EQ(shown().count(saveMessage()), 1);
    EXPECT_EQ(db().count(QStringLiteral("SELECT COUNT(*) FROM tbTeam_Spieler")),
              0); // not tried after the master
}

// Positions are 1-based. Item returns null out of range or for an unknown key, while Remove throws
// VbError. Key lookup ignores case.
TEST_F(PlayersTest, ItemRemoveAndRemoveAll) {
    cPlayers list(true);
    fill(list);
    add(list, {2000, 50, "Key", "K"}, 501, QStringLiteral("keyed"));
    EXPECT_EQ(list.Item(2)->Nr(), 1002);
    EXPECT_EQ(list.Item(QStringLiteral("KEYED"))->Nr(), 2000);
    EXPECT_FALSE(list.Item(0));
    EXPECT_FALSE(list.Item(99));
    EXPECT_FALSE(list.Item(QStringLiteral("none")));
    EXPECT_THROW(list.Remove(99), VbError);
    EXPECT_THROW(list.Remove(QStringLiteral("none")), VbError);

    list.setColChanged(false);
    list.Remove(QStringLiteral("keyed"));
    EXPECT_TRUE(list.ColChanged());
    list.setColChanged(false);
    list.Remove(1);
    EXPECT_TRUE(list.ColChanged());
    // Removing position 1 moves 1002 up to position 1.
    EXPECT_EQ(list.Item(1)->Nr(), 1002);

    cPlayers empty(true);
    // RemoveAll marks the list even when it removes nothing.
    empty.RemoveAll();
    EXPECT_TRUE(empty.ColChanged());
}

// Save(true, 900) writes the home side. Every pre-existing row of game 900 with a Team other than
// 0 is removed, including the row with Team 1; the Team 0 row and game 901 stay.
TEST_F(PlayersTest, SaveRewritesTheSideOnlyAfterAMembershipChange) {
    db().exec(
        QStringLiteral("INSERT INTO tbSpiel_Spieler (Spiel, Spieler, Team) VALUES (900, 1, -1), (900, 2, 1), "
                       "(900, 3, 0), (901, 4, -1)"));
    db().exec(QStringLiteral("INSERT INTO tbSpiel_Spieler_Absenz (Spiel, Spieler, Team, Merkmal) VALUES "
                             "(900, 5, -1, 1), (900, 6, 0, 1)"));
    cPlayers home(true);
    fill(home);
    // All seven players are checked, but only the four who play get lineup rows, and only the
    // three marked ones get absence rows.
    EXPECT_TRUE(home.Save(true, 900));
    // A successful Save clears the list's mark.
    EXPECT_FALSE(home.ColChanged());
    // Home rows of game 900 replaced by the playing players; the guest row and the other game stay.
    EXPECT_EQ(lineup(), (QStringList{QStringLiteral("900|3|0"), QStringLiteral("900|1001|-1"),
                                     QStringLiteral("900|1002|-1"), QStringLiteral("900|1004|-1"),
                                     QStringLiteral("900|1007|-1"), QStringLiteral("901|4|-1")}));
    EXPECT_EQ(db().rows(QStringLiteral(
                  "SELECT Spieler, Team, Merkmal FROM tbSpiel_Spieler_Absenz ORDER BY Spieler")),
              (QStringList{QStringLiteral("6|0|1"), QStringLiteral("1005|-1|1"), QStringLiteral("1006|-1|3"),
                           QStringLiteral("1007|-1|2")}));

    // A field change alone writes nothing.
    home.Item(2)->setSpielt(false);
    EXPECT_TRUE(home.Save(true, 900));
    EXPECT_EQ(lineup(QStringLiteral("Spieler = 1002")).size(), 1);

    cPlayers guest(true);
    add(guest, {2001, 5, "Gast", "G", 3, true});
    // Save(false) replaces only Team 0 rows: the row of player 3 goes, 2001 comes in, and the
    // absence row with Team 0 is removed as well.
    guest.Save(false, 900);
    EXPECT_EQ(lineup(QStringLiteral("Spiel = 900 AND Team = 0")), QStringList{QStringLiteral("900|2001|0")});
    EXPECT_EQ(lineup(QStringLiteral("Spiel = 900 AND Team <> 0")).size(), 4);
    EXPECT_EQ(db().count(QStringLiteral("SELECT COUNT(*) FROM tbSpiel_Spieler_Absenz WHERE Team = 0")), 0);
}

// The trigger refuses one row. Save then returns false and the list stays marked, so the next Save
// writes the side again.
TEST_F(PlayersTest, SaveWithAFailingRowStaysMarkedAndWritesAgainNextTime) {
    cPlayers home(true);
    fill(home);
    db().exec(
        QStringLiteral("CREATE TRIGGER refuse_1004 BEFORE INSERT ON tbSpiel_Spieler WHEN NEW.Spieler = 1004 "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_FALSE(home.Save(true, 900));
    EXPECT_TRUE(home.ColChanged());
    EXPECT_EQ(lastShown(), saveMessage());
    db().exec(QStringLiteral("DROP TRIGGER refuse_1004"));
    EXPECT_TRUE(home.Save(true, 900));
    EXPECT_FALSE(home.ColChanged());
    // Exactly four rows after the retry, so rows written during the failed attempt are not left
    // behind as extras.
    EXPECT_EQ(lineup().size(), 4);
}

TEST_F(PlayersTest, SaveTeamSavesEveryChangedPlayer) {
    cPlayers roster(true);
    fill(roster);
    // State 0 skips 1001. State 4 removes 1002's roster entry, and there is none to remove.
    // Players added with state 2 get rows.
    roster.Item(1)->setChanged(0);
    roster.Item(2)->setChanged(4);
    roster.SaveTeam();
    EXPECT_EQ(db().rows(QStringLiteral("SELECT Spieler FROM tbTeam_Spieler ORDER BY Spieler")),
              (QStringList{QStringLiteral("1003"), QStringLiteral("1004"), QStringLiteral("1005"),
                           QStringLiteral("1006"), QStringLiteral("1007")}));
    // Each player whose roster entry was written has his state cleared.
    EXPECT_EQ(roster.Item(3)->Changed(), 0);
}

TEST_F(PlayersTest, LookUpsByKeyLicenceAndJerseyNumber) {
    cPlayers list(true);
    fill(list);
    // Both return the 1-based position of the key (1003 is third), or -1 if it is absent.
    EXPECT_EQ(list.PlayerExists(1003), 3);
    EXPECT_EQ(list.GetIndex(1003), 3);
    EXPECT_EQ(list.PlayerExists(5), -1);
    EXPECT_EQ(list.GetIndex(5), -1);
    // The first player with jersey 12 wins, whether he plays or not.
    EXPECT_EQ(list.GetPlayerNr(12), 1003);
    EXPECT_EQ(list.GetPlayerNr(77), -1);
    EXPECT_EQ(list.GetFullNameByNumber(12), QStringLiteral("Müller Jörg (12)"));
    EXPECT_EQ(list.GetFullNameByNumber(77), QString());
    EXPECT_EQ(list.GetDescription(1002), QStringLiteral("4 - Meier Paul"));
    EXPECT_EQ(list.GetDescription(5), QString());
    // The licence lookup returns a QVariant holding a qint32, with -1 when nothing matches. The
    // jersey lookup gives 0 when nothing matches.
    EXPECT_EQ(list.GetPlayerNrByLizenzNr(1005), QVariant(qint32(1005)));
    EXPECT_EQ(list.GetPlayerNrByLizenzNr(5).toInt(), -1);
    EXPECT_EQ(list.GetSpielerNrByLizenzNr(1005).toInt(), 9);
    EXPECT_EQ(list.GetSpielerNrByLizenzNr(5).toInt(), 0);
}

// GetGoalieIndex takes a jersey number. It gives the key of a goalie with that number, 0 if the
// number belongs to a non-goalie, and -1 if no player has it.
TEST_F(PlayersTest, GoalieIndexGivesTheGoaliesFullKey) {
    cPlayers list(true);
    add(list, {2012345678, 30, "Keller", "Urs", 1});
    add(list, {1002, 4, "Meier", "Paul", 2});
    EXPECT_EQ(list.GetGoalieIndex(30), 2012345678); // a real licence number does not fit 16 bits
    EXPECT_EQ(list.GetGoalieIndex(4), 0);
    EXPECT_EQ(list.GetGoalieIndex(99), -1);
}

// Blank text gives 0. Digits are read as a jersey number, a "jersey - name" text is compared
// whole, and other text is matched against the start of a surname.
TEST_F(PlayersTest, GetNrReadsWhatIsTypedIntoAPlayerField) {
    cPlayers list(true);
    fill(list);
    const struct {
        const char* text;
        bool onlyPlaying;
        qint32 expected;
    } cases[] = {
        {"", true, 0},
        {"   ", true, 0},
        {"mü", true, 1003}, // beginning of a surname, any case, playing or not
        {"  MUT ", false, 1004},
        {"x", true, -1},
        {"12", true, 1004}, // 1003 has 12 but does not play
        {"12", false, 1003},
        {"9", true, -1}, // only a non-playing player has 9
        {"9", false, 1005},
        {"12 - mutter beat", true, 1004}, // a display text: compared whole
        {"12 - Müller Jörg", true, -1},
        {"12 - Müller Jörg ", false, 1003},
        {"12 - Mutter", false, -1},
    };
    // Trace: "12" with onlyPlaying skips 1003, who does not play, and finds 1004. Without the
    // flag, 1003 comes first. "12 - Mutter" is not a whole display text, so it gives -1.
    for (const auto& c : cases)
        EXPECT_EQ(list.GetNr(QString::fromUtf8(c.text), c.onlyPlaying), c.expected)
            << c.text << " " << c.onlyPlaying;
    EXPECT_EQ(list.GetNr(QStringLiteral("12")), 1004); // the flag is true when not given
}

TEST_F(PlayersTest, GetPlayingByDescription) {
    cPlayers list(true);
    fill(list);
    // The spaces around the text and the letter case are ignored.
    const auto p = list.GetPlayingByDesciption(QStringLiteral(" 12 - MÜLLER jörg "));
    ASSERT_TRUE(p); // without the flag a player who does not play is found
    EXPECT_EQ(p->Nr(), 1003);
    // With the flag set, a player who does not play is not found, and the result is null.
    EXPECT_FALSE(list.GetPlayingByDesciption(QStringLiteral("12 - Müller Jörg"), true));
    EXPECT_EQ(list.GetPlayingByDesciption(QStringLiteral("12 - Mutter Beat"), true)->Nr(), 1004);
}

// A value that is some player's jersey number becomes that player's key. Other values, including
// null, come back as given. A string is read as a number.
TEST_F(PlayersTest, ValidateNrTurnsJerseyNumbersIntoKeys) {
    cPlayers list(true);
    fill(list);
    const struct {
        QVariant in;
        QVariant out;
    } cases[] = {
        {0, 0},
        {1000, 1000},
        {-4, -4},
        {7, 7}, // no player 7
        {4, 1002},
        {12, 1003},
        {1, 1006},
        {QVariant(), QVariant()},
        {QStringLiteral("4"), 1002},
    };
    // Compared as strings, so a QVariant holding an int and one holding a qint32 with the same
    // value count as equal.
    for (const auto& c : cases)
        EXPECT_EQ(list.ValidateNr(c.in).toString(), c.out.toString()) << c.in.toString().toStdString();
    const QString text = log();
    // Only a replaced value is logged: 4 becomes 1002, while 7, which matched nobody, gives no
    // line.
    EXPECT_TRUE(text.contains(QStringLiteral("Player-Validation: old - 4 new - 1002")));
    EXPECT_FALSE(text.contains(QStringLiteral("old - 7 ")));
}

TEST_F(PlayersTest, PlayerListTexts) {
    cPlayers list(true);
    EXPECT_EQ(list.GetPlayerList(), QString());
    // An empty list gives an empty string for both forms.
    EXPECT_EQ(list.GetPlayerListGroupedByMark(true), QString());
    add(list, {1005, 9, "Rey", "Luc", 3, false, 1});
    EXPECT_EQ(list.GetPlayerList(), QStringLiteral("Rey Luc (9, V)"));
    // 1005 is already listed, so fill's copy of him is rejected, and he stays first.
    fill(list); // 1005 is listed already
    // Numbers only, in list order, each followed by its mark abbreviation in brackets when the
    // mark number is not 0.
    EXPECT_EQ(list.GetPlayerList(true), QStringLiteral("9 (V), 30, 4, 12, 12, 1 (K), 17 (G)"));
    EXPECT_EQ(list.GetPlayerListForMark(1), QStringLiteral("Rey Luc (9)"));
    // Mark 0 selects the unmarked players. An unused mark number gives an empty string.
    EXPECT_EQ(list.GetPlayerListForMark(0, true), QStringLiteral("30, 4, 12, 12"));
    EXPECT_EQ(list.GetPlayerListForMark(5), QString());
}

// Groups are ordered by mark number, not by abbreviation: mark 1 ("V") comes before the new mark 4
// ("A"). Inside a group, players are ordered by jersey number.
TEST_F(PlayersTest, GroupedByMarkFollowsTheMarkNumbers) {
    // Adds mark 4 to the shared catalogue, so the list can resolve that number.
    PlayerMarkList().Add(4, QStringLiteral("Aaa"), QStringLiteral("A"), true);
    cPlayers list(true);
    add(list, {12, 12, "C", "c", 3, false, 4});
    add(list, {9, 9, "B", "b", 3, false, 1});
    add(list, {4, 4, "A", "a", 3, false, 1});
    EXPECT_EQ(list.GetPlayerListGroupedByMark(true), QStringLiteral("V: 4, 9; A: 12"));
    EXPECT_EQ(list.GetPlayerListGroupedByMark(), QStringLiteral("V: A a (4), B b (9); A: C c (12)"));
    add(list, {50, 50, "D", "d"});
    // Unmarked players form a group of their own, with an empty abbreviation, placed first.
    EXPECT_EQ(list.GetPlayerListGroupedByMark(true), QStringLiteral(": 50; V: 4, 9; A: 12"));
}

TEST_F(PlayersTest, MissingPlayersAreThoseWhoseMarkMeansTheyDoNotPlay) {
    cPlayers list(true);
    add(list, {1, 1, "A", "a"});
    // Mark 2 keeps 1007 playing, so only marks 1 and 3 (jerseys 9 and 1) count as missing.
    add(list, {2, 2, "B", "b", 3, true, 2}); // the mark lets him play
    EXPECT_FALSE(list.HasMissing());
    EXPECT_EQ(list.GetMissingOnly()->Count(), 0);
    fill(list);
    EXPECT_TRUE(list.HasMissing());
    EXPECT_EQ(jerseys(*list.GetMissingOnly()), (QList<qint16>{9, 1}));
    // The playing-only copy selects on Spielt and keeps the list order.
    EXPECT_EQ(jerseys(*list.GetPlayingOnly()), (QList<qint16>{2, 30, 4, 12, 17}));
}

TEST_F(PlayersTest, GoalieAndOtherPositions) {
    cPlayers list(true);
    add(list, {1, 1, "A", "a", 2});
    // A single non-goalie gives an empty list.
    EXPECT_TRUE(list.GetIndizesOfOnlyOrNoneGoalie(true).isEmpty());
    for (int i = 2; i <= 15; ++i)
        add(list, {i, static_cast<qint16>(i), "P", "p", static_cast<quint8>(i == 15 ? 1 : 3)});
    // Makes position 1 a goalie, so there are two: positions 1 and 15.
    list.Item(1)->setPosition(1);
    // The result holds 1-based positions as qint16 values.
    EXPECT_EQ(list.GetIndizesOfOnlyOrNoneGoalie(true), (QVariantList{qint16(1), qint16(15)}));
    // Of 15 players, 2 are goalies, leaving 13 non-goalies; the first of them is at position 2.
    EXPECT_EQ(list.GetIndizesOfOnlyOrNoneGoalie(false).size(), 13);
    EXPECT_EQ(list.GetIndizesOfOnlyOrNoneGoalie(false).first().toInt(), 2);
}

TEST_F(PlayersTest, CopiesHoldNewPlayersAndEmptyListsGiveNoList) {
    cPlayers list(true);
    // The sorted copies of an empty list are null. Clone and the playing-only copy give empty
    // lists instead.
    EXPECT_FALSE(list.GetPlayersSortBySpielerNr(false));
    EXPECT_FALSE(list.GetPlayersSortByMark());
    EXPECT_EQ(list.Clone()->Count(), 0);
    EXPECT_EQ(list.GetPlayingOnly()->Count(), 0);

    fill(list);
    list.Item(2)->setSkRef(4711);
    list.Item(2)->setIsLocked(true);
    list.Item(2)->setSkDesc(QStringLiteral("x"));
    // Clone makes new player objects. Bezeichnung and SkRef are carried over, IsLocked and SkDesc
    // are not, each copy has state 2, and the clone is marked.
    const auto clone = list.Clone();
    ASSERT_EQ(clone->Count(), list.Count());
    EXPECT_TRUE(clone->ColChanged());
    const auto copy = clone->Item(2);
    EXPECT_NE(copy.get(), list.Item(2).get());
    EXPECT_EQ(copy->Bezeichnung(), QStringLiteral("4 - Meier Paul"));
    EXPECT_EQ(copy->SkRef(), 4711);
    EXPECT_FALSE(copy->IsLocked()); // not carried by a copy
    EXPECT_EQ(copy->SkDesc(), QString());
    EXPECT_EQ(copy->Changed(), 2);
}

// A player whose licence is already listed is rejected even though his key (5) is new. The log
// names the key.
TEST_F(PlayersTest, AddItemOfAListedLicenceChangesNothing) {
    cPlayers list(true);
    fill(list);
    cPlayer other;
    other.setNr(5);
    other.setLizenzNr(1003);
    list.setColChanged(false);
    list.AddItem(other);
    EXPECT_EQ(list.Count(), 7);
    EXPECT_FALSE(list.ColChanged());
    EXPECT_TRUE(log().contains(QStringLiteral("cPlayers: Add, player (5) already exists")));
}

TEST_F(PlayersTest, SortsByJerseyNumberLinePositionAndMark) {
    cPlayers list(true);
    fill(list);
    // Sorting by jersey only; the two 12s keep their order from fill.
    EXPECT_EQ(jerseys(*list.GetPlayersSortBySpielerNr(false)), (QList<qint16>{1, 4, 9, 12, 12, 17, 30}));
    // Unmarked players come first, by jersey number, followed by marks 1, 2 and 3.
    EXPECT_EQ(jerseys(*list.GetPlayersSortByMark()), (QList<qint16>{4, 12, 12, 30, 9, 17, 1}));
    list.Item(1)->setLinie(1);
    list.Item(2)->setLinie(1);
    list.Item(7)->setLinie(1);
    list.Item(7)->setPositionLinie(2);
    EXPECT_EQ(jerseys(*list.GetPlayersSortBySpielerNr(true)), (QList<qint16>{1, 9, 12, 12, 30, 4, 17}));

    const auto before = list.Item(1);
    // Sorts in place, replacing every player with a copy, so pointers held from before no longer
    // point into the list.
    list.SortBySpielerNr();
    EXPECT_EQ(jerseys(list), (QList<qint16>{1, 4, 9, 12, 12, 17, 30}));
    EXPECT_NE(list.Item(7).get(), before.get()); // every player is replaced by a copy
    EXPECT_EQ(list.Item(7)->Nr(), 1001);
}

// Jersey 5 is held by players 2 and 10. Their tie is broken by their former position, compared as
// text.
TEST_F(PlayersTest, EqualSortValuesKeepTheTextOrderOfTheirFormerPositions) {
    cPlayers list(true);
    for (int i = 1; i <= 10; ++i)
        add(list, {i, static_cast<qint16>(i == 2 || i == 10 ? 5 : 20 + i), "Same", "s"});
    const auto sorted = list.GetPlayersSortBySpielerNr(false);
    EXPECT_EQ(sorted->Item(1)->Nr(), 10); // "…;10" sorts before "…;2"
    EXPECT_EQ(sorted->Item(2)->Nr(), 2);
}

TEST_F(PlayersTest, NewNumberIsOneAboveTheHighestKey) {
    cPlayers list(true);
    // An empty master table gives 0, and the call writes a log line.
    EXPECT_EQ(list.GetNewNumber(), 0); // empty table: a Null maximum
    EXPECT_TRUE(log().contains(QStringLiteral("cPlayers: GetNewNumber")));
    db().exec(QStringLiteral("INSERT INTO tbSpieler (Nr, LizenzNr) VALUES (17, 17), (4, 4)"));
    // One above the highest existing key: 17 + 1.
    EXPECT_EQ(list.GetNewNumber(), 18);
}

class PlayersOldSeasonTest : public PlayersTest {
protected:
    // Runs every PlayersTest setup against OldSeasonSchema.
    SchemaVariant schema() const override { return OldSeasonSchema(); }
};

// Without foreigner types, a new local player still gets his master row (Ausland 1, Neu -1), and
// the side saves without a message.
TEST_F(PlayersOldSeasonTest, WithoutForeignerTypesNewLocalPlayersAndSidesAreWrittenWithoutThem) {
    cPlayers list;
    EXPECT_FALSE(list.HasForeignType());
    const auto p =
        list.Add(-1, QStringLiteral("Neu"), QStringLiteral("Anna"), QString(), 5, 999123005, 1, 12, 2, 501, 3,
                 3, 77, true, 1, 2001, QDateTime(), false, false, 0, 1, 0, QDateTime(), 0, false, 0);
    ASSERT_TRUE(p);
    EXPECT_TRUE(list.ColChanged());
    EXPECT_EQ(db().rows(QStringLiteral("SELECT Nr, Ausland, Neu FROM tbSpieler")),
              QStringList{QStringLiteral("999123005|1|-1")});
    EXPECT_TRUE(list.Save(true, 900));
    EXPECT_EQ(lineup(), QStringList{QStringLiteral("900|999123005|-1")});
    EXPECT_TRUE(shown().isEmpty());
}

class PlayersWithoutDatabaseTest : public TestHome {};

TEST_F(PlayersWithoutDatabaseTest, ANewListWithoutAnOpenDatabaseHasNoForeignerTypes) {
    // Released before the list is built, so the list is created with no open database; released
    // again afterwards.
    ReleaseDB();
    cPlayers list;
    EXPECT_FALSE(list.HasForeignType());
    // A missing database gives no foreigner types and shows no message.
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
    ReleaseDB();
}
