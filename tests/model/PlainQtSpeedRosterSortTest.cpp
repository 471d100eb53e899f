// A roster loaded sorted holds what a roster loaded unsorted and then sorted by copying its players holds:
// the same players in the same order, each with the same values, change state, mark, cards and lists.
#include "events/cNotes.h"
#include "events/cPlayerMark.h"
#include "model/MatchLoadFixture.h"
#include "rules/cContracts.h"
#include "rules/cPlayercards.h"
#include "rules/cSperren.h"

namespace {

// Fixture on the loaded game kGame. It adds a suspension, a note and a contract for player 1001
// after the match is in place.
class PlainQtSpeedRosterSortTest : public MatchDbTest {
protected:
    void SetUp() override {
        MatchDbTest::SetUp();
        // Init must succeed first, since every roster here is loaded against CurrentMatch.
        CurrentMatch().Init(kGame);
        ASSERT_FALSE(CurrentMatch().LoadFailed());
        // A suspension, a note and a contract of the home goalie, so that the lists have something to hold.
        exec({"INSERT INTO tbSperre (Nr, SpielerNr, Typ, KlasseNr, Beginn, Ende, Anzahl, AnzahlAktuell) "
              "VALUES "
              "(1, 1001, 1, 10, '2024-09-01 00:00:00', '2024-12-31 00:00:00', 3, 1)",
              "INSERT INTO tbSpielerNotiz (Nr, Spieler, Spiel, NotizTyp, Beginn, Ende, Notiz) VALUES "
              "(1, 1001, 0, 1, '2024-09-01 00:00:00', '2024-12-31 00:00:00', 'Notiz')",
              "INSERT INTO tbAusbildungsvertrag (Nr, Spieler, Club, VertragsEnde, VertragsTyp) VALUES "
              "(1, 1001, 11, '2026-04-30 00:00:00', 1)"});
    }
    // Every value of the player that a list of the roster shows or keeps.
    static QString describe(const cPlayer& p) {
        // Each value becomes one field of a '|'-joined line. Two players then compare as one
        // string, and a differing field shows in the failure text.
        QStringList v;
        v << QString::number(p.Nr()) << QString::number(p.LizenzNr()) << QString::number(p.SpielerNr())
          << p.Name() << p.Vorname() << p.Bezeichnung() << QString::number(p.Position())
          << QString::number(p.OriginalPosition()) << QString::number(p.PositionLinie())
          << QString::number(p.Linie()) << QString::number(p.Spielt()) << QString::number(p.Team())
          << QString::number(p.Club()) << QString::number(p.Ausland()) << QString::number(p.Land())
          << QString::number(p.AuslandTyp()) << QString::number(p.Partner()) << QString::number(p.Jahrgang())
          << p.Geburtsdatum().toString(Qt::ISODate) << QString::number(p.Lateborn())
          << QString::number(p.Geschlecht()) << QString::number(p.Lastgame())
          << p.LastgameDate().toString(Qt::ISODate) << QString::number(p.SkStatus())
          << QString::number(p.IsThSpieler()) << QString::number(p.MerkmalNr())
          << (p.Merkmal() ? p.Merkmal()->Kuerzel() : QStringLiteral("-")) << QString::number(p.SkRef())
          << QString::number(p.Overage()) << QString::number(p.IsLocked())
          << QString::number(p.Spielberechtigt()) << QString::number(p.SperreNr()) << p.SkDesc()
          << QString::number(p.Changed()) << QString::number(p.Playercard() ? p.Playercard()->Count() : -1)
          << QString::number(p.Sperre() ? p.Sperre()->Count() : -1)
          << QString::number(p.Notes() ? p.Notes()->Count() : -1)
          << QString::number(p.Contracts() ? p.Contracts()->Count() : -1);
        // A list that was not read is written as -1, so it cannot pass for an empty list counted
        // 0. A missing mark is written as "-".
        return v.join(QLatin1Char('|'));
    }
    static QStringList describe(const cPlayers& list) {
        QStringList out;
        // NewEnum yields the players in list order, so comparing the lists also checks the order.
        for (const auto& p : list.NewEnum())
            out << describe(*p);
        return out;
    }
};

} // namespace

TEST_F(PlainQtSpeedRosterSortTest, SortedLoadEqualsALoadSortedByCopies) {
    struct Case {
        const char* what;
        qint32 type;
        qint32 team;
        qint32 club;
    };
    // Clubs 11 and 12 belong to kHome and kGuest. Guest rosters are tried only with the game, home
    // rosters also without it.
    const Case cases[] = {
        {"home roster", cPlayers::LoadRoster, kHome, 11},
        {"home roster with the game", cPlayers::LoadRosterWithMatch, kHome, 11},
        {"home side of the game", cPlayers::LoadMatchSide, kHome, 11},
        {"guest roster with the game", cPlayers::LoadRosterWithMatch, kGuest, 12},
        {"guest side of the game", cPlayers::LoadMatchSide, kGuest, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cPlayers sorted;
        sorted.LoadTeam(c.type, c.team, c.club, &CurrentMatch());
        cPlayers copied;
        // The trailing false loads without sorting. SortBySpielerNr(false) then sorts by copying,
        // the way the sorted load is expected to end up.
        copied.LoadTeam(c.type, c.team, c.club, &CurrentMatch(), false);
        copied.SortBySpielerNr(false);
        EXPECT_FALSE(sorted.LoadFailed());
        // Guards against two empty lists, which would pass the comparison trivially.
        ASSERT_GT(sorted.Count(), 0);
        EXPECT_EQ(describe(sorted), describe(copied));
        // The roster's own change flag must also agree, not only the players'.
        EXPECT_EQ(sorted.ColChanged(), copied.ColChanged());
    }
}

// The goalie's suspension, note and contract are read for the sorted list, once each.
TEST_F(PlainQtSpeedRosterSortTest, TheSortedPlayersHaveTheirListsRead) {
    cPlayers side;
    side.LoadTeam(cPlayers::LoadMatchSide, kHome, 11, &CurrentMatch());
    // byKey finds the goalie by key 1001, the player the SetUp rows refer to.
    const auto goalie = byKey(side, 1001);
    ASSERT_TRUE(goalie);
    EXPECT_EQ(goalie->Sperre()->Count(), 1);
    EXPECT_EQ(goalie->Notes()->Count(), 1);
    EXPECT_EQ(goalie->Contracts()->Count(), 1);
    // The display text is the number-name-first name form.
    EXPECT_EQ(goalie->Bezeichnung(), goalie->NrNameVorname());
    // The load leaves the goalie in the changed state.
    EXPECT_EQ(goalie->Changed(), cPlayer::StateChanged);
}
