/*
 * Tests cMatch in memory, without a database: its defaults, the change state written through
 * setChanged, which setters mark the match, the short team names, the shared event lists and the
 * CurrentMatch instance. The fixture fixes the clock and resets CurrentMatch before and after each
 * test, so date defaults are predictable and no test sees another's current match.
 */
#include "core/Seams.h"
#include "events/cGameTimes.h"
#include "events/cGoalies.h"
#include "events/cGoals.h"
#include "events/cPenaltyShots.h"
#include "events/cPenaltys.h"
#include "events/cProtest.h"
#include "events/cSoGX.h"
#include "model/ChangeState.h"
#include "model/cMatch.h"
#include "model/cPlayers.h"
#include "support/TestHome.h"

#include <functional>

namespace {

// Gives every test the same clock and a fresh current match.
class MatchTest : public TestHome {
protected:
    void SetUp() override {
        TestHome::SetUp();
        // A fixed time of day makes date defaults checkable, because the match drops the time
        // part.
        TestClock::set(QDateTime(QDate(2024, 10, 5), QTime(14, 30, 12)));
        ResetCurrentMatch();
    }
    void TearDown() override {
        ResetCurrentMatch();
        TestHome::TearDown();
    }
};

// A property write and the value it writes.
struct Write {
    // The label printed when the check of this write fails.
    const char* name;
    std::function<void(cMatch&)> write;
};

} // namespace

// A newly built match already reads as changed and has key 0, 2000 as DauerDrittel and 3 regular
// periods.
TEST_F(MatchTest, NewMatchHoldsTheDefaultsAndReadsChanged) {
    cMatch m;
    EXPECT_EQ(m.Changed(), csChanged);
    EXPECT_EQ(m.GetChangedFlag(), csChanged);
    EXPECT_EQ(m.Nr(), 0);
    EXPECT_EQ(m.DauerDrittel(), 2000);
    EXPECT_EQ(m.RegulaerePerioden(), 3);
    EXPECT_EQ(m.AnzahlOvertimes(), 0);
    EXPECT_EQ(m.DauerOvertime(), 0);
    EXPECT_EQ(m.Status(), 0);
    EXPECT_FALSE(m.MitUnentschieden());
    EXPECT_TRUE(m.HeimName().isEmpty());
    EXPECT_TRUE(m.Leitzahl().isEmpty());
    // Both dates are today, without time.
    const QDateTime today(QDate(2024, 10, 5), QTime(0, 0));
    EXPECT_EQ(m.Anfang(), today);
    EXPECT_EQ(m.Ende(), today);
    // Every list is there and empty.
    EXPECT_EQ(m.HeimTore()->Count(true), 0);
    EXPECT_EQ(m.GastTore()->Count(true), 0);
    EXPECT_EQ(m.HeimStrafen()->Count(), 0);
    EXPECT_EQ(m.GastTorhueter()->Count(), 0);
    EXPECT_EQ(m.HeimSoG()->Count(), 0);
    EXPECT_EQ(m.GastPenaltyShots()->Count(), 0);
    EXPECT_EQ(m.HeimSpieler()->Count(), 0);
    EXPECT_EQ(m.GastSpieler()->Count(), 0);
    EXPECT_EQ(m.Spielzeiten()->Count(), 0);
    // Each protest starts as new, and each side has its own list and protest objects.
    EXPECT_EQ(m.HeimProtest()->GetChangedFlag(), csNew);
    EXPECT_NE(m.HeimTore(), m.GastTore());
    EXPECT_NE(m.HeimProtest(), m.GastProtest());
}

// Read from the table: writing 0, 1, 2 or 4 stores that value, except that 2 written on 1 or 3
// stores 3. Writing 3 or any value above 4 leaves the state as it was. State 3 reads as 1 through
// Changed, and every other state reads as stored.
TEST_F(MatchTest, ChangedFollowsTheGuardedTransitions) {
    // Stored state before, value written, stored state after, what Changed reads.
    struct Case {
        quint8 before;
        quint8 written;
        quint8 stored;
        quint8 read;
    };
    const Case cases[] = {
        {0, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}, {0, 1, 1, 1}, {4, 1, 1, 1},   {0, 4, 4, 4}, {3, 4, 4, 4},
        {1, 2, 3, 1}, {3, 2, 3, 1}, {0, 2, 2, 2}, {2, 2, 2, 2}, {4, 2, 2, 2},   {0, 3, 0, 0}, {1, 3, 1, 1},
        {2, 3, 2, 2}, {4, 3, 4, 4}, {0, 5, 0, 0}, {2, 7, 2, 2}, {1, 255, 1, 1},
    };
    for (const Case& c : cases) {
        cMatch m;
        // Bring the match into the state "before" (3 only through 1 and a marking write).
        if (c.before == csNewChanged) {
            m.setChanged(csNew);
            m.setStadion(QStringLiteral("Halle"));
        } else {
            m.setChanged(c.before);
        }
        ASSERT_EQ(m.GetChangedFlag(), c.before);
        m.setChanged(c.written);
        EXPECT_EQ(m.GetChangedFlag(), c.stored) << int(c.before) << " <- " << int(c.written);
        EXPECT_EQ(m.Changed(), c.read) << int(c.before) << " <- " << int(c.written);
    }
}

// For every listed setter, a value that differs from the default marks the match, and the same
// value written again does not.
TEST_F(MatchTest, MarkingWritesSetChangedOnlyWhenTheValueDiffers) {
    const QDateTime start(QDate(2024, 10, 5), QTime(19, 45));
    // Each written value must differ from the new match's default, as -1 does from the default of
    // 0 overtimes.
    const std::vector<Write> writes = {
        {"AnzahlOvertimes", [](cMatch& m) { m.setAnzahlOvertimes(-1); }},
        {"RegulaerePerioden", [](cMatch& m) { m.setRegulaerePerioden(2); }},
        {"MitUnentschieden", [](cMatch& m) { m.setMitUnentschieden(true); }},
        {"MatchHeimTore", [](cMatch& m) { m.setMatchHeimTore(4); }},
        {"MatchGastTore", [](cMatch& m) { m.setMatchGastTore(2); }},
        {"GastKeyplayer", [](cMatch& m) { m.setGastKeyplayer(1201); }},
        {"HeimKeyplayer", [](cMatch& m) { m.setHeimKeyplayer(1202); }},
        {"Status", [](cMatch& m) { m.setStatus(12); }},
        {"Torrichter2Name", [](cMatch& m) { m.setTorrichter2Name(QStringLiteral("Keller")); }},
        {"Torrichter1Name", [](cMatch& m) { m.setTorrichter1Name(QStringLiteral("Huber")); }},
        {"HeimCoach", [](cMatch& m) { m.setHeimCoach(7); }},
        {"GastCoach", [](cMatch& m) { m.setGastCoach(8); }},
        {"Stadion", [](cMatch& m) { m.setStadion(QStringLiteral("Eishalle")); }},
        {"GastAssistent2", [](cMatch& m) { m.setGastAssistent2(11); }},
        {"GastAssistent1", [](cMatch& m) { m.setGastAssistent1(12); }},
        {"HeimAssistent2", [](cMatch& m) { m.setHeimAssistent2(13); }},
        {"HeimAssistent1", [](cMatch& m) { m.setHeimAssistent1(14); }},
        {"GastCaptain", [](cMatch& m) { m.setGastCaptain(15); }},
        {"HeimCaptain", [](cMatch& m) { m.setHeimCaptain(16); }},
        {"GastName", [](cMatch& m) { m.setGastName(QStringLiteral("Gäste")); }},
        {"HeimName", [](cMatch& m) { m.setHeimName(QStringLiteral("Heim")); }},
        {"Runde", [](cMatch& m) { m.setRunde(3); }},
        {"Gast", [](cMatch& m) { m.setGast(102); }},
        {"Heim", [](cMatch& m) { m.setHeim(101); }},
        {"Punktrichter", [](cMatch& m) { m.setPunktrichter(21); }},
        {"Zeitnehmer", [](cMatch& m) { m.setZeitnehmer(22); }},
        {"Schiedsrichter", [](cMatch& m) { m.setSchiedsrichter(23); }},
        {"Schiedsrichter2", [](cMatch& m) { m.setSchiedsrichter2(24); }},
        {"Linienrichter1", [](cMatch& m) { m.setLinienrichter1(25); }},
        {"Linienrichter2", [](cMatch& m) { m.setLinienrichter2(26); }},
        {"Zuschauer", [](cMatch& m) { m.setZuschauer(1500); }},
        {"Ende", [start](cMatch& m) { m.setEnde(start.addSecs(9000)); }},
        {"Anfang", [start](cMatch& m) { m.setAnfang(start); }},
        {"PunktrichterName", [](cMatch& m) { m.setPunktrichterName(QStringLiteral("Meier")); }},
        {"Bemerkungen", [](cMatch& m) { m.setBemerkungen(QStringLiteral("Verspätung")); }},
        {"Bemerkungen2", [](cMatch& m) { m.setBemerkungen2(QStringLiteral("4, 7|12")); }},
        {"ZeitnehmerName", [](cMatch& m) { m.setZeitnehmerName(QStringLiteral("Frei")); }},
        {"Saison", [](cMatch& m) { m.setSaison(2025); }},
        {"SchiedsrichterName", [](cMatch& m) { m.setSchiedsrichterName(QStringLiteral("Roth")); }},
        {"Schiedsrichter2Name", [](cMatch& m) { m.setSchiedsrichter2Name(QStringLiteral("Blau")); }},
        {"Linienrichter1Name", [](cMatch& m) { m.setLinienrichter1Name(QStringLiteral("Grün")); }},
        {"Linienrichter2Name", [](cMatch& m) { m.setLinienrichter2Name(QStringLiteral("Gelb")); }},
        {"Overtimes", [](cMatch& m) { m.setOvertimes(1); }},
        {"VellacorVersion", [](cMatch& m) { m.setVellacorVersion(QStringLiteral("17.3.4")); }},
        {"MitRealzeitErfassung", [](cMatch& m) { m.setMitRealzeitErfassung(true); }},
    };
    for (const Write& w : writes) {
        cMatch m;
        // Clearing the state before each write isolates the mark of that single setter.
        m.setChanged(csUnchanged);
        w.write(m);
        EXPECT_EQ(m.Changed(), csChanged) << w.name << " marks a changed value";
        m.setChanged(csUnchanged);
        w.write(m);
        EXPECT_EQ(m.Changed(), csUnchanged) << w.name << " leaves the same value unmarked";
    }
}

// These setters store their value but never change the match's change state.
TEST_F(MatchTest, PlainWritesNeverMark) {
    const std::vector<Write> writes = {
        {"Typ", [](cMatch& m) { m.setTyp(QStringLiteral("Meisterschaft")); }},
        {"TypNr", [](cMatch& m) { m.setTypNr(1); }},
        {"Klasse", [](cMatch& m) { m.setKlasse(20); }},
        {"Region", [](cMatch& m) { m.setRegion(2); }},
        {"Gruppe", [](cMatch& m) { m.setGruppe(3); }},
        {"Liga", [](cMatch& m) { m.setLiga(5); }},
        {"Kategorie", [](cMatch& m) { m.setKategorie(10); }},
        {"Wertung", [](cMatch& m) { m.setWertung(QStringLiteral("Normal")); }},
        {"WertungNr", [](cMatch& m) { m.setWertungNr(1); }},
        {"DauerDrittel", [](cMatch& m) { m.setDauerDrittel(1500); }},
        {"DauerOvertime", [](cMatch& m) { m.setDauerOvertime(500); }},
        {"DauerOvertime2", [](cMatch& m) { m.setDauerOvertime2(1000); }},
        {"Leitzahl", [](cMatch& m) { m.setLeitzahl(QStringLiteral("12-345")); }},
        {"Nr", [](cMatch& m) { m.setNr(812); }},
    };
    for (const Write& w : writes) {
        cMatch m;
        m.setChanged(csUnchanged);
        w.write(m);
        EXPECT_EQ(m.Changed(), csUnchanged) << w.name;
    }
    // Shows that the unmarking setters still store what they are given.
    cMatch m;
    m.setChanged(csUnchanged);
    m.setLeitzahl(QStringLiteral("99-001"));
    m.setNr(5);
    m.setTypNr(11);
    EXPECT_EQ(m.Leitzahl(), QStringLiteral("99-001"));
    EXPECT_EQ(m.Nr(), 5);
    EXPECT_EQ(m.TypNr(), 11);
}

// Texts compare exactly, so a change of letter case or an added trailing blank marks the match.
TEST_F(MatchTest, TextsCompareExactlyWithLetterCase) {
    cMatch m;
    m.setStadion(QStringLiteral("Eishalle Nord"));
    m.setChanged(csUnchanged);
    m.setStadion(QStringLiteral("Eishalle Nord"));
    EXPECT_EQ(m.Changed(), csUnchanged);
    m.setStadion(QStringLiteral("eishalle nord"));
    EXPECT_EQ(m.Changed(), csChanged);
    EXPECT_EQ(m.Stadion(), QStringLiteral("eishalle nord"));
    m.setChanged(csUnchanged);
    m.setStadion(QStringLiteral("eishalle nord "));
    EXPECT_EQ(m.Changed(), csChanged);
}

// A marking write on a new match stores csNewChanged but still reads csNew. On a match marked for
// deletion the same write stores csChanged, which drops the deletion.
TEST_F(MatchTest, NewAndDeletedStatesUnderMarkingWrites) {
    cMatch m;
    m.setChanged(csNew);
    m.setZuschauer(800);
    EXPECT_EQ(m.Changed(), csNew);
    EXPECT_EQ(m.GetChangedFlag(), csNewChanged);
    m.setChanged(csDelete);
    m.setZuschauer(801);
    EXPECT_EQ(m.GetChangedFlag(), csChanged);
    // The same status again does not mark the match.
    m.setStatus(5);
    m.setChanged(csUnchanged);
    m.setStatus(5);
    EXPECT_EQ(m.Changed(), csUnchanged);
}

// A cleaned name longer than 20 characters keeps its first 20, then home gets ".." and guest
// "...". For example, "HC Val-de-Ruz\r\n& Léman Réunis" becomes "HC Val-de-Ruz & Léman Réunis",
// whose 20th character is the 'a' of "Léma".
TEST_F(MatchTest, ShortNamesCutAfterTwentyCharacters) {
    struct Case {
        QString name;
        QString heim;
        QString gast;
    };
    const Case cases[] = {
        {QString(), QString(), QString()},
        {QStringLiteral("EHC Adler"), QStringLiteral("EHC Adler"), QStringLiteral("EHC Adler")},
        {QStringLiteral("ABCDEFGHIJKLMNOPQRST"), QStringLiteral("ABCDEFGHIJKLMNOPQRST"),
         QStringLiteral("ABCDEFGHIJKLMNOPQRST")},
        {QStringLiteral("ABCDEFGHIJKLMNOPQRSTU"), QStringLiteral("ABCDEFGHIJKLMNOPQRST.."),
         QStringLiteral("ABCDEFGHIJKLMNOPQRST...")},
        {QStringLiteral("Schlittschuhclub Zürichsee"), QStringLiteral("Schlittschuhclub Zür.."),
         QStringLiteral("Schlittschuhclub Zür...")},
        // Cut from the name as it prints: a line break is one blank, a NUL is left out, a trailing break
        // and blank go.
        {QStringLiteral("HC Val-de-Ruz\r\n& Léman Réunis"), QStringLiteral("HC Val-de-Ruz & Léma.."),
         QStringLiteral("HC Val-de-Ruz & Léma...")},
        {QStringLiteral("EHC") + QChar(0) + QStringLiteral(" Adler\r\n "), QStringLiteral("EHC Adler"),
         QStringLiteral("EHC Adler")},
    };
    for (const Case& c : cases) {
        cMatch m;
        m.setHeimName(c.name);
        m.setGastName(c.name);
        EXPECT_EQ(m.HeimKurzname(), c.heim);
        EXPECT_EQ(m.GastKurzname(), c.gast);
        // Only the short name is cut; the full name stays as written.
        EXPECT_EQ(m.HeimName(), c.name);
    }
}

// Setting a list replaces the shared pointer without marking the match. A null list is replaced by
// an empty one, so a list getter never returns null.
TEST_F(MatchTest, ListsAreReplacedAndSharedButNeverAbsent) {
    cMatch m;
    const auto log = m.Spielzeiten();
    auto newLog = std::make_shared<cGameTimes>();
    m.setSpielzeiten(newLog);
    EXPECT_EQ(m.Spielzeiten(), newLog);
    EXPECT_NE(m.Spielzeiten(), log);
    // Replacing a list marks nothing.
    m.setChanged(csUnchanged);
    m.setHeimTore(std::make_shared<cGoals>());
    EXPECT_EQ(m.Changed(), csUnchanged);
    // The game clock keeps the game-time log: it outlives the match, the other lists do not.
    std::shared_ptr<cGameTimes> clockLog;
    std::weak_ptr<cGoals> goals;
    {
        cMatch other;
        clockLog = other.Spielzeiten();
        goals = other.HeimTore();
    }
    EXPECT_TRUE(goals.expired());
    // No holder other than clockLog is left once the match is gone.
    EXPECT_EQ(clockLog.use_count(), 1);
    // Writing no list gives a new empty one.
    m.setGastStrafen(nullptr);
    ASSERT_NE(m.GastStrafen(), nullptr);
    EXPECT_EQ(m.GastStrafen()->Count(), 0);
}

// CurrentMatch returns the same instance until ResetCurrentMatch; after that it builds a new match
// with the defaults, key 0, that reads as changed.
TEST_F(MatchTest, CurrentMatchIsCreatedOnFirstUseAndReset) {
    cMatch& first = CurrentMatch();
    first.setNr(44);
    EXPECT_EQ(&CurrentMatch(), &first);
    EXPECT_EQ(CurrentMatch().Nr(), 44);
    ResetCurrentMatch();
    EXPECT_EQ(CurrentMatch().Nr(), 0);
    EXPECT_EQ(CurrentMatch().Changed(), csChanged);
}
