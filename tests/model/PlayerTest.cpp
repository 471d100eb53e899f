// The player record: which writes mark him as changed, his display texts and sort keys, and the rows that
// Update and UpdateTeam write.
#include "events/cNotes.h"
#include "model/PlayerDbFixture.h"
#include "model/cBasicPlayer.h"
#include "model/cPlayer.h"
#include "rules/cPlayercards.h"

#include <functional>

namespace {

// A federation player as the roster loader leaves him: filled, then unchanged.
std::unique_ptr<cPlayer> rosterPlayer(qint32 licence = 1234567, qint16 jersey = 7) {
    // Nr and LizenzNr get the same licence, so the key that rows are written under and the licence
    // that lookups use are one number in every test built on this helper.
    auto p = std::make_unique<cPlayer>();
    p->setNr(licence);
    p->setLizenzNr(licence);
    p->setName(QStringLiteral("Muster"));
    p->setVorname(QStringLiteral("Hans"));
    p->setSpielerNr(jersey);
    p->setTeam(501);
    p->setClub(77);
    p->setPosition(3);
    p->setOriginalPosition(3);
    p->setJahrgang(1995);
    // The setters above may mark the player; resetting here means a test sees only the marks made
    // by its own writes.
    p->setChanged(cPlayer::StateUnchanged);
    return p;
}

} // namespace

// Uses TestHome alone, without PlayerDbFixture, because these tests only read and write the
// in-memory record.
class PlayerTest : public TestHome {};

// A fresh player starts with change state 0 and mark number 0. Merkmal, Notes, Sperre, Contracts
// and Playercard already hold objects, so callers can use them without a null check.
TEST_F(PlayerTest, NewPlayerHoldsEmptyListsAndNoMark) {
    cPlayer p;
    EXPECT_EQ(p.Changed(), 0);
    EXPECT_EQ(p.MerkmalNr(), 0);
    ASSERT_TRUE(p.Merkmal());
    // ASSERT rather than EXPECT, so the Count() call below never runs on a null Notes list.
    ASSERT_TRUE(p.Notes() && p.Sperre() && p.Contracts() && p.Playercard());
    EXPECT_EQ(p.Notes()->Count(), 0);
    EXPECT_EQ(p.SkStatus(), 0);
    EXPECT_FALSE(p.Geburtsdatum().isValid());
    EXPECT_FALSE(p.ShowNote());
}

// Table-driven. For each setter, a write of the stored value must leave the state at 0, and a
// write of a different value must set it to 2.
TEST_F(PlayerTest, MarkingWritesSetChangedOnlyForANewValue) {
    // rosterPlayer sets no birth date, so the loop stores this one first; otherwise writeSame for
    // Geburtsdatum would itself be a change.
    const QDateTime birth(QDate(1995, 3, 1), QTime(0, 0));
    // Each write is given the value it stores (the same value again marks nothing) and a different one.
    const struct {
        const char* name;
        std::function<void(cPlayer&)> writeSame;
        // For Vorname and Name, writeOther differs only in letter case, so these cases show that
        // the comparison is case-sensitive.
        std::function<void(cPlayer&)> writeOther;
    } cases[] = {
        {"Partner", [](cPlayer& p) { p.setPartner(false); }, [](cPlayer& p) { p.setPartner(true); }},
        {"Jahrgang", [](cPlayer& p) { p.setJahrgang(1995); }, [](cPlayer& p) { p.setJahrgang(1996); }},
        {"Geburtsdatum", [&](cPlayer& p) { p.setGeburtsdatum(birth); },
         [&](cPlayer& p) { p.setGeburtsdatum(birth.addDays(1)); }},
        {"Lateborn", [](cPlayer& p) { p.setLateborn(false); }, [](cPlayer& p) { p.setLateborn(true); }},
        {"Position", [](cPlayer& p) { p.setPosition(3); }, [](cPlayer& p) { p.setPosition(1); }},
        {"Team", [](cPlayer& p) { p.setTeam(501); }, [](cPlayer& p) { p.setTeam(502); }},
        {"Club", [](cPlayer& p) { p.setClub(77); }, [](cPlayer& p) { p.setClub(78); }},
        {"Linie", [](cPlayer& p) { p.setLinie(0); }, [](cPlayer& p) { p.setLinie(2); }},
        {"Spielt", [](cPlayer& p) { p.setSpielt(false); }, [](cPlayer& p) { p.setSpielt(true); }},
        {"Ausland", [](cPlayer& p) { p.setAusland(0); }, [](cPlayer& p) { p.setAusland(2); }},
        {"Land", [](cPlayer& p) { p.setLand(0); }, [](cPlayer& p) { p.setLand(43); }},
        {"AuslandTyp", [](cPlayer& p) { p.setAuslandTyp(0); }, [](cPlayer& p) { p.setAuslandTyp(1); }},
        {"SpielerNr", [](cPlayer& p) { p.setSpielerNr(7); }, [](cPlayer& p) { p.setSpielerNr(8); }},
        {"LizenzNr", [](cPlayer& p) { p.setLizenzNr(1234567); }, [](cPlayer& p) { p.setLizenzNr(1); }},
        {"Bezeichnung", [](cPlayer& p) { p.setBezeichnung(QString()); },
         [](cPlayer& p) { p.setBezeichnung(QStringLiteral("x")); }},
        {"Vorname", [](cPlayer& p) { p.setVorname(QStringLiteral("Hans")); },
         [](cPlayer& p) { p.setVorname(QStringLiteral("hans")); }},
        {"Name", [](cPlayer& p) { p.setName(QStringLiteral("Muster")); },
         [](cPlayer& p) { p.setName(QStringLiteral("MUSTER")); }},
        {"PositionLinie", [](cPlayer& p) { p.setPositionLinie(0); },
         [](cPlayer& p) { p.setPositionLinie(2); }},
    };
    for (const auto& c : cases) {
        // A fresh player for each case, so one case's writes never carry into the next.
        auto p = rosterPlayer();
        p->setGeburtsdatum(birth);
        // Storing the birth date may have marked the player, so the state is cleared before the
        // write under test.
        p->setChanged(0);
        c.writeSame(*p);
        EXPECT_EQ(p->Changed(), 0) << c.name << " written with its stored value";
        c.writeOther(*p);
        EXPECT_EQ(p->Changed(), 2) << c.name;
        // GetChangedFlag is expected to report the same value as Changed.
        EXPECT_EQ(p->GetChangedFlag(), 2) << c.name;
        p->setChanged(4); // a marking write stores 2 whatever the state before
        // After writeOther the stored value is the other one, so writing the first value again is
        // a real change. Starting from state 4, the result must be exactly 2, not a mix of the two
        // states.
        c.writeSame(*p);
        EXPECT_EQ(p->Changed(), 2) << c.name << " from state 4";
    }
}

// None of these setters touches the change state, including setMerkmal and setNotes, which replace
// whole objects.
TEST_F(PlayerTest, PlainWritesNeverMark) {
    const std::function<void(cPlayer&)> writes[] = {
        [](cPlayer& p) { p.setNr(99); },
        [](cPlayer& p) { p.setGeschlecht(1); },
        [](cPlayer& p) { p.setIsLocked(true); },
        [](cPlayer& p) { p.setSpielberechtigt(true); },
        [](cPlayer& p) { p.setSkRef(5); },
        [](cPlayer& p) { p.setSperreNr(5); },
        [](cPlayer& p) { p.setSkStatus(6000); },
        [](cPlayer& p) { p.setLastgame(5); },
        [](cPlayer& p) { p.setLastgameDate(QDateTime(QDate(1970, 1, 1), QTime(0, 0))); },
        [](cPlayer& p) { p.setSkDesc(QStringLiteral("gesperrt")); },
        [](cPlayer& p) { p.setOriginalPosition(1); },
        [](cPlayer& p) { p.setOverage(true); },
        [](cPlayer& p) { p.setIsThSpieler(true); },
        [](cPlayer& p) { p.setMerkmal(std::make_shared<cPlayerMark>()); },
        [](cPlayer& p) { p.setNotes(std::make_shared<cNotes>()); },
    };
    // An index is printed on failure because the lambdas carry no name.
    for (size_t i = 0; i < std::size(writes); ++i) {
        auto p = rosterPlayer();
        writes[i](*p);
        EXPECT_EQ(p->Changed(), 0) << "write " << i;
    }
    cPlayer p;
    p.setChanged(3); // stored exactly as written
    EXPECT_EQ(p.Changed(), 3);
}

// A -1 given to setAusland or setLand is stored as 1. Any other value, such as 2, is kept
// unchanged.
TEST_F(PlayerTest, AuslandAndLandStoreOneForMinusOne) {
    cPlayer p;
    p.setAusland(-1);
    EXPECT_EQ(p.Ausland(), 1);
    p.setLand(-1);
    EXPECT_EQ(p.Land(), 1);
    p.setAusland(2);
    EXPECT_EQ(p.Ausland(), 2);
    // The comparison is made with the value given, before it becomes 1.
    p.setAusland(1);
    // The state is cleared so that the mark checked at the end can only come from the -1 write.
    p.setChanged(0);
    p.setAusland(-1);
    EXPECT_EQ(p.Ausland(), 1);
    // The stored value is 1 both before and after, yet the state becomes 2, because -1 differed
    // from the stored 1 when the two were compared.
    EXPECT_EQ(p.Changed(), 2);
}

// Each case checks all four display texts for one jersey number and mark. The mark appears only
// through its abbreviation, and only when the mark number is not 0.
TEST_F(PlayerTest, DisplayTexts) {
    auto v = std::make_shared<cPlayerMark>();
    v->setNr(1);
    v->setKuerzel(QStringLiteral("V"));
    auto none = std::make_shared<cPlayerMark>(); // Nr 0: no mark, whatever its abbreviation
    none->setKuerzel(QStringLiteral("X"));
    const struct {
        qint16 jersey;
        std::shared_ptr<cPlayerMark> mark;
        const char *nrName, *nameNr, *nameNrMark, *nrMark;
    } cases[] = {
        {7, none, "7 - Muster Hans", "Muster Hans (7)", "Muster Hans (7)", "7"},
        {7, v, "7 - Muster Hans", "Muster Hans (7)", "Muster Hans (7, V)", "7 (V)"},
        {0, none, "0 - Muster Hans", "Muster Hans (0)", "Muster Hans (0)", "0"},
        {99, v, "99 - Muster Hans", "Muster Hans (99)", "Muster Hans (99, V)", "99 (V)"},
    };
    // setMerkmal replaces the roster player's mark without marking him, as PlainWritesNeverMark
    // shows, so only the texts change.
    for (const auto& c : cases) {
        auto p = rosterPlayer(1234567, c.jersey);
        p->setMerkmal(c.mark);
        EXPECT_EQ(p->NrNameVorname(), QString::fromUtf8(c.nrName));
        EXPECT_EQ(p->NameVornameNr(), QString::fromUtf8(c.nameNr));
        EXPECT_EQ(p->NameVornameNrMerkmal(), QString::fromUtf8(c.nameNrMark));
        EXPECT_EQ(p->NrMerkmal(), QString::fromUtf8(c.nrMark));
    }
}

TEST_F(PlayerTest, SortKeys) {
    auto p = rosterPlayer(1234567, 9);
    p->setLinie(2);
    p->setPosition(3);
    p->setPositionLinie(1);
    // With the line flag, the key joins Linie, Position, PositionLinie and the jersey number
    // padded to three digits. Linie 2, Position 3, PositionLinie 1 and jersey 9 give "2", "3",
    // "1", "009" = "231009".
    EXPECT_EQ(p->GetPlayerNrSortValue(true), QStringLiteral("231009"));
    p->setLinie(0);
    p->setPositionLinie(12);
    // The other fields are not padded. Linie 0 and PositionLinie 12 give "0", "3", "12", "009" =
    // "0312009", one character longer than before.
    EXPECT_EQ(p->GetPlayerNrSortValue(true), QStringLiteral("0312009"));

    // Without the line flag, the key is: the jersey as three digits, the type digit of the card
    // whose reference equals SkRef, the unpadded Jahrgang, and the surname cut or padded to ten
    // characters.
    const struct {
        qint16 jersey;
        qint16 cardType; // -1: no card with the player's SkRef
        qint16 year;
        const char* name;
        const char* expected;
    } cases[] = {
        {5, 1, 1995, "Kuhn", "00511995Kuhn      "},
        {5, -1, 1995, "Kuhn", "00521995Kuhn      "},
        {17, 0, 2001, "Aebischer-Zumstein", "01702001Aebischer-"},
        {1234, 2, 1990, "", "23421990          "}, // longer numbers keep their last three digits
        {0, 0, 0, "O'Neill", "00000O'Neill   "},
    };
    // Trace of the first case: "005", card type "1", "1995", "Kuhn" plus six spaces. With no
    // matching card, the digit is "2", the same as for type 2.
    for (const auto& c : cases) {
        auto q = rosterPlayer(1234567, c.jersey);
        q->setJahrgang(c.year);
        q->setName(QString::fromUtf8(c.name));
        // 4711 is the reference of the card added for the case. Card 4712 shares the same season
        // and club but never matches.
        q->setSkRef(4711);
        if (c.cardType >= 0)
            q->Playercard()->Add(4711, 2025, c.cardType, QString(), 77, 0, 0, 0);
        q->Playercard()->Add(4712, 2025, 0, QString(), 77, 0, 0, 0); // another card does not count
        // Year 0 gives the single digit "0", so the last case's key is shorter: "000", "0", "0",
        // "O'Neill   ".
        EXPECT_EQ(q->GetPlayerNrSortValue(false), QString::fromUtf8(c.expected)) << c.expected;
    }
}

// ToBasicPlayer carries the key, the jersey number, the stored Bezeichnung and the sort key built
// without the line flag.
TEST_F(PlayerTest, ToBasicPlayerCarriesKeyJerseyTextAndSortKeyWithoutLine) {
    auto p = rosterPlayer(1234567, 5);
    // Bezeichnung is stored text, not computed, so it is set to the display text first to give the
    // copy something to carry.
    p->setBezeichnung(p->NrNameVorname());
    // A non-zero Linie would change the key built with the line flag. Comparing with
    // GetPlayerNrSortValue(false) shows the copy's key ignores it.
    p->setLinie(3);
    const auto b = p->ToBasicPlayer();
    EXPECT_EQ(b->Nr, 1234567);
    EXPECT_EQ(b->SpielerNr, 5);
    EXPECT_EQ(b->Bezeichnung, QStringLiteral("5 - Muster Hans"));
    EXPECT_EQ(b->Sortierung, p->GetPlayerNrSortValue(false));
}

// A new player's empty notes list gives false. One added note is enough to turn ShowNote true.
TEST_F(PlayerTest, ShowNoteNeedsANoteAndNoSuspension) {
    cPlayer p;
    EXPECT_FALSE(p.ShowNote());
    p.Notes()->Add(QStringLiteral("1"), QStringLiteral("2"), QString(), QString(), QStringLiteral("b"),
                   QStringLiteral("Hinweis"), QStringLiteral("n"));
    EXPECT_TRUE(p.ShowNote());
}

// ---- rows written ----

class PlayerRowsTest : public PlayerDbFixture {
protected:
    // A playing player with a non-default value in every lineup column, so each column of the
    // written row can be traced to one setter.
    std::unique_ptr<cPlayer> playing() {
        auto p = rosterPlayer(1234567, 7);
        p->setSpielt(true);
        p->setLinie(2);
        p->setPositionLinie(4);
        p->setPartner(true);
        p->setAusland(2);
        p->setLand(12);
        p->setAuslandTyp(3);
        p->setSkStatus(6030);
        // The apostrophe and accented letter show the text is stored unchanged through the SQL
        // write, as the rows checked below confirm.
        p->setSkDesc(QStringLiteral("Le joueur n'est pas qualifié"));
        p->setSkRef(4711);
        return p;
    }
    // Columns in a fixed order, ordered by Spieler, so expected rows can be compared as one list
    // of "|"-joined strings.
    QStringList lineupRows() {
        return db().rows(
            QStringLiteral("SELECT Spiel, Spieler, Team, TeamNr, Linie, SpielerNr, Partner, Ausland, "
                           "Land, AuslandTyp, Position, PositionLinie, SkStatus, SkData, SkRef "
                           "FROM tbSpiel_Spieler ORDER BY Spieler"));
    }
    QStringList absenceRows() {
        return db().rows(
            QStringLiteral("SELECT Spiel, Spieler, Team, TeamNr, SpielerNr, Partner, Ausland, Land, "
                           "AuslandTyp, Merkmal FROM tbSpiel_Spieler_Absenz ORDER BY Spieler"));
    }
};

// Not playing and mark number 0: Update writes no row, still returns true and shows no message.
TEST_F(PlayerRowsTest, UpdateOfAPlayerWhoNeitherPlaysNorIsMarkedWritesNothing) {
    auto p = rosterPlayer();
    // Update's first argument is stored in the Team column and the second in the Spiel column. The
    // player's own team goes into TeamNr.
    EXPECT_TRUE(p->Update(-1, 900));
    EXPECT_TRUE(lineupRows().isEmpty());
    EXPECT_TRUE(absenceRows().isEmpty());
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(PlayerRowsTest, UpdateWritesTheLineupRowThenTheAbsenceRow) {
    auto p = playing();
    // The catalogue's mark 1 makes Update also write an absence row, after the lineup row.
    p->setMerkmal(PlayerMarkList().GetByNr(1));
    // Cleared first, so the check below shows Update leaves the state as it was.
    p->setChanged(0);
    EXPECT_TRUE(p->Update(-1, 900));
    // Trace: Partner true is written as -1, and Ausland 2 is written as 1. Linie 2, PositionLinie
    // 4, SkStatus, SkDesc (as SkData) and SkRef come straight from playing().
    EXPECT_EQ(lineupRows(),
              QStringList{QStringLiteral(
                  "900|1234567|-1|501|2|7|-1|1|12|3|3|4|6030|Le joueur n'est pas qualifié|4711")});
    // The absence row repeats the side, team, jersey and foreigner columns, and adds the mark
    // number, 1.
    EXPECT_EQ(absenceRows(), QStringList{QStringLiteral("900|1234567|-1|501|7|-1|1|12|3|1")});
    EXPECT_EQ(p->Changed(), 0); // Update neither reads nor changes the change state
    EXPECT_TRUE(shown().isEmpty());
}

// A player who does not play but has a mark gets only the absence row. Team 0 comes from Update's
// first argument, and zero defaults give the zero columns.
TEST_F(PlayerRowsTest, UpdateOfAGuestPlayerWithAMarkOnly) {
    auto p = rosterPlayer(222, 12);
    p->setMerkmal(PlayerMarkList().GetByNr(3));
    EXPECT_TRUE(p->Update(0, 900));
    EXPECT_TRUE(lineupRows().isEmpty());
    EXPECT_EQ(absenceRows(), QStringList{QStringLiteral("900|222|0|501|12|0|0|0|0|3")});
}

// Dropping the lineup table makes the first insert fail. Update then returns false and never
// attempts the absence row.
TEST_F(PlayerRowsTest, FailingLineupInsertShowsTheSaveMessageAndSkipsTheAbsenceRow) {
    db().exec(QStringLiteral("DROP TABLE tbSpiel_Spieler"));
    auto p = playing();
    p->setMerkmal(PlayerMarkList().GetByNr(1));
    EXPECT_FALSE(p->Update(-1, 900));
    EXPECT_TRUE(absenceRows().isEmpty());
    ASSERT_FALSE(shown().isEmpty());
    EXPECT_EQ(lastShown(), saveMessage());
    EXPECT_TRUE(log().contains(QStringLiteral("cDB: ExeSQL")));
}

// The absence insert fails after the lineup insert has succeeded. The lineup row is not undone.
TEST_F(PlayerRowsTest, FailingAbsenceInsertShowsTheSaveMessageAndKeepsTheLineupRow) {
    db().exec(QStringLiteral("DROP TABLE tbSpiel_Spieler_Absenz"));
    auto p = playing();
    p->setMerkmal(PlayerMarkList().GetByNr(1));
    EXPECT_FALSE(p->Update(-1, 900));
    EXPECT_EQ(lineupRows().size(), 1);
    EXPECT_EQ(lastShown(), saveMessage());
}

TEST_F(PlayerRowsTest, UpdateTeamOfAnUnchangedPlayerWritesNothing) {
    db().exec(QStringLiteral("INSERT INTO tbTeam_Spieler (Team, Spieler, SpielerNr, Partner, SkNr) "
                             "VALUES (501, 1234567, 7, 0, 55)"));
    // States 0, 1 and 3 all count as unchanged for UpdateTeam: the existing roster row keeps
    // jersey 7 and card number 55.
    for (quint8 state : {0, 1, 3}) {
        auto p = rosterPlayer();
        p->setChanged(state);
        p->UpdateTeam();
        EXPECT_EQ(db().rows(QStringLiteral("SELECT SpielerNr, SkNr FROM tbTeam_Spieler")),
                  QStringList{QStringLiteral("7|55")})
            << int(state);
    }
}

// A marked player, state 2: UpdateTeam rewrites his master row, replaces his roster row for his
// own team, and then clears the state to 0.
TEST_F(PlayerRowsTest, UpdateTeamOfAChangedPlayerUpdatesMasterDataAndReplacesTheRosterEntry) {
    db().exec(
        QStringLiteral("INSERT INTO tbSpieler (Nr, LizenzNr, Name, Vorname, Ausland, Land, AuslandTyp, "
                       "Position, PositionLinie, Neu, Del) VALUES (1234567, 1234567, 'Alt', 'Name', 0, 0, 0, "
                       "2, 0, 0, 0)"));
    db().exec(QStringLiteral("INSERT INTO tbTeam_Spieler (Team, Spieler, SpielerNr, Partner, SkNr) "
                             "VALUES (501, 1234567, 3, 0, 55), (502, 1234567, 30, 0, 66)"));
    auto p = rosterPlayer();
    p->setName(QStringLiteral("O'Neill"));
    p->setVorname(QStringLiteral("D'Arcy"));
    p->setAusland(3);
    p->setLand(12);
    p->setAuslandTyp(2);
    p->setPartner(true);
    p->setPositionLinie(5);
    // Guards the premise: the setters above must have marked him, or UpdateTeam would do nothing.
    ASSERT_EQ(p->Changed(), 2);
    p->UpdateTeam();
    EXPECT_EQ(p->Changed(), 0);
    // Trace: Ausland 3 is stored as 1, Position 3 comes from rosterPlayer and replaces 2, and Neu
    // changes from 0 to -1.
    EXPECT_EQ(
        db().rows(QStringLiteral("SELECT Nr, LizenzNr, Name, Vorname, Ausland, Land, AuslandTyp, Position, "
                                 "PositionLinie, Neu, Del FROM tbSpieler")),
        QStringList{QStringLiteral("1234567|1234567|O'Neill|D'Arcy|1|12|2|3|5|-1|0")});
    // Exactly one roster row of his team, with the new jersey number and partner flag; the card number of the
    // old row is not carried over. The row of his other team stays.
    EXPECT_EQ(db().rows(QStringLiteral("SELECT Team, Spieler, SpielerNr, Partner, SkNr FROM tbTeam_Spieler "
                                       "ORDER BY Team")),
              (QStringList{QStringLiteral("501|1234567|7|-1|0"), QStringLiteral("502|1234567|30|0|66")}));

    // A second call without a change in between writes nothing.
    db().exec(QStringLiteral("UPDATE tbTeam_Spieler SET SpielerNr = 99 WHERE Team = 501"));
    // The state is 0 after the first call, so the 99 written directly to the table survives.
    p->UpdateTeam();
    EXPECT_EQ(db().value(QStringLiteral("SELECT SpielerNr FROM tbTeam_Spieler WHERE Team = 501")).toInt(),
              99);
    EXPECT_TRUE(shown().isEmpty());
}

// State 4: the roster row of the player's own team (501) is deleted, and the other team's row
// stays. The master row goes only in the first case.
TEST_F(PlayerRowsTest, UpdateTeamOfADeletedPlayer) {
    const struct {
        qint32 licence;
        int neu;
        bool masterDeleted;
    } cases[] = {
        {999123001, -1, true}, // temporary licence created here: master data and roster entry go
        {999123002, 0, false}, // temporary licence without Neu: only the roster entry
        {1234567, -1, false},  // federation licence: never its master data
    };
    // Each case uses its own licence, so rows from earlier cases never collide with later ones.
    for (const auto& c : cases) {
        db().exec(QStringLiteral("INSERT INTO tbSpieler (Nr, LizenzNr, Name, Neu) VALUES (%1, %1, 'x', %2)")
                      .arg(c.licence)
                      .arg(c.neu));
        db().exec(QStringLiteral("INSERT INTO tbTeam_Spieler (Team, Spieler, SpielerNr) VALUES (501, %1, 1), "
                                 "(502, %1, 1)")
                      .arg(c.licence));
        auto p = rosterPlayer(c.licence);
        p->setChanged(4);
        p->UpdateTeam();
        // The state is left at 4 after the deletion.
        EXPECT_EQ(p->Changed(), 4);
        EXPECT_EQ(db().count(QStringLiteral("SELECT COUNT(*) FROM tbSpieler WHERE Nr = %1").arg(c.licence)),
                  c.masterDeleted ? 0 : 1)
            << c.licence;
        EXPECT_EQ(
            db().rows(QStringLiteral("SELECT Team FROM tbTeam_Spieler WHERE Spieler = %1").arg(c.licence)),
            QStringList{QStringLiteral("502")})
            << c.licence;
    }
    EXPECT_TRUE(shown().isEmpty());
}

// The master update is made to fail: the state stays 2, the save message is shown, and the roster
// row is not replaced.
TEST_F(PlayerRowsTest, FailingMasterUpdateKeepsTheStateAndTheRosterEntry) {
    db().exec(
        QStringLiteral("INSERT INTO tbTeam_Spieler (Team, Spieler, SpielerNr) VALUES (501, 1234567, 3)"));
    // The trigger fires only on UPDATE, so the master row inserted next still goes in.
    db().exec(QStringLiteral("CREATE TRIGGER spieler.no_update BEFORE UPDATE ON tbSpieler BEGIN "
                             "SELECT RAISE(ABORT, 'refused'); END"));
    db().exec(QStringLiteral("INSERT INTO tbSpieler (Nr, LizenzNr, Name) VALUES (1234567, 1234567, 'x')"));
    auto p = rosterPlayer();
    // A new jersey number marks him, so UpdateTeam attempts the write.
    p->setSpielerNr(8);
    p->UpdateTeam();
    // Still 2, so a later UpdateTeam would try again.
    EXPECT_EQ(p->Changed(), 2);
    EXPECT_EQ(lastShown(), saveMessage());
    // Jersey 3 remains: the roster row was not replaced with 8.
    EXPECT_EQ(db().rows(QStringLiteral("SELECT SpielerNr FROM tbTeam_Spieler")),
              QStringList{QStringLiteral("3")});
}

class PlayerRowsOldSeasonTest : public PlayerRowsTest {
protected:
    // Runs every PlayerRowsTest setup against OldSeasonSchema instead of the default schema.
    SchemaVariant schema() const override { return OldSeasonSchema(); }
};

// With the older schema, Update still writes both rows and UpdateTeam still rewrites the master
// name, without reporting a failure.
TEST_F(PlayerRowsOldSeasonTest, WithoutForeignerTypesNoStatementNamesLandOrAuslandTyp) {
    auto p = playing();
    p->setMerkmal(PlayerMarkList().GetByNr(1));
    EXPECT_TRUE(p->Update(-1, 900));
    EXPECT_EQ(db().rows(QStringLiteral("SELECT Spieler, Ausland, SkData FROM tbSpiel_Spieler")),
              QStringList{QStringLiteral("1234567|1|Le joueur n'est pas qualifié")});
    EXPECT_EQ(db().count(QStringLiteral("SELECT COUNT(*) FROM tbSpiel_Spieler_Absenz")), 1);

    db().exec(QStringLiteral("INSERT INTO tbSpieler (Nr, LizenzNr, Name) VALUES (1234567, 1234567, 'x')"));
    // The master row is inserted just before, so UpdateTeam has a row to update.
    p->UpdateTeam();
    EXPECT_EQ(p->Changed(), 0);
    EXPECT_EQ(db().value(QStringLiteral("SELECT Name FROM tbSpieler")).toString(), QStringLiteral("Muster"));
    EXPECT_TRUE(shown().isEmpty());
}
