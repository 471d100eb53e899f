#pragma once
// The eligibility check of one player at a time, from rows of the licence fixture: a class list of every
// category the rules name, clubs with teams in every class, and a runner that writes a player's cards and
// entries, opens the game, puts him into a line-up of the home or guest side and checks him as the game
// loading does. Each case gets a player key and card numbers of its own, so the cases of a table share one
// database.
//
//     const Outcome got = check({.jahrgang = 2003}, {{.typ = 1}}, {{.klasse = 30, .anzahl = 5}}, {.klasse =
//     30}); expectOutcome("label", got, {.code = 6011});
#include "core/Localisation.h"
#include "events/cNotes.h"
#include "exchange/Transfer_lib.h"
#include "model/cPlayer.h"
#include "model/cPlayerCounter.h"
#include "model/cPlayers.h"
#include "rules/LicenceFixture.h"
#include "rules/Reglement_lib.h"
#include "rules/Reglement_lib_state.h"
#include "rules/cPlayercards.h"
#include "rules/cSperren.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>

class EligibilityFixture : public LicenceFixture {
protected:
    // The clubs: the home side's, the guest side's, a third one, and the home club's partner club.
    static constexpr int kHomeClub = 11;
    static constexpr int kGuestClub = 12;
    static constexpr int kOtherClub = 13;
    static constexpr int kPartnerClub = 14;
    static constexpr int kGame = 900;
    // Teams in every class k: 1000 + k of the home club (the home side), 2000 + k of the guest club (the
    // guest side), 3000 + k another team of the home club, 4000 + k of the partner club.
    static int HomeTeam(int klasse) { return 1000 + klasse; }
    static int GuestTeam(int klasse) { return 2000 + klasse; }
    static int SecondHomeTeam(int klasse) { return 3000 + klasse; }
    static int PartnerTeam(int klasse) { return 4000 + klasse; }
    // An entry's team that stands for the team the player is checked for.
    static constexpr int kOwnTeam = -1;

    // The birth years of the junior categories in season 2025 (MaxJahrgang the oldest, MinJahrgang the
    // youngest): U20 2005-2007, U17 2008-2009, U15 2010-2011, U13 2012-2013, the moskitos 2014-2015.
    struct Bounds {
        int kategorie, min, max;
    };
    static constexpr Bounds kJuniorBounds[] = {
        {300, 2007, 2005}, {320, 2009, 2008}, {330, 2011, 2010}, {340, 2013, 2012}, {350, 2015, 2014}};
    // Every class with its category, in number order: the active classes 10 to 60 stand next to each other.
    struct ClassOf {
        int klasse, kategorie;
    };
    static constexpr ClassOf kClasses[] = {
        {10, 10},   {20, 10},   {25, 25},   {30, 30},   {40, 40},   {50, 50},   {60, 60},   {100, 100},
        {110, 110}, {120, 100}, {130, 110}, {140, 110}, {150, 110}, {200, 200}, {210, 200}, {220, 200},
        {230, 200}, {300, 300}, {305, 300}, {312, 300}, {325, 320}, {330, 320}, {335, 320}, {345, 330},
        {347, 330}, {349, 330}, {360, 340}, {365, 340}, {370, 350}};

    struct CardSpec {
        int typ = 0;
        // 0: the player's club.
        int club = 0;
        SqlVal rq = nullptr;
        SqlVal rqNw = nullptr;
        SqlVal registrierung = "2024-08-15 00:00:00";
    };
    struct EntrySpec {
        // 1-based position in the case's cards.
        int card = 1;
        int klasse = 0;
        int anzahl = 0;
        int team = kOwnTeam;
        Entries table = Entries::All;
    };
    struct PlayerSpec {
        int jahrgang = 2000;
        bool female = false;
        int position = 3;
        // -1: the position.
        int originalPosition = -1;
        bool partner = false;
        bool spielt = true;
        bool lateborn = false;
        QDate born = QDate(2000, 3, 1);
        // 1-based position of the card used in the game; 0: none.
        int card = 1;
        // 0: a key of the case's own.
        int key = 0;
        bool home = true;
        // 0: the club of the side.
        int club = 0;
        int lastgame = 0;
        QDateTime lastgameDate;
        // Suspensions (their player and number are filled in) and notes of the game day.
        QList<SuspensionRow> suspensions;
        int notes = 0;
        // Foreigner status, country and foreigner type.
        int ausland = 0;
        int land = 43;
        int auslandTyp = 0;
    };
    struct GameSpec {
        int klasse = 30;
        QDateTime anfang = QDateTime(QDate(2024, 10, 5), QTime(19, 45));
        int typ = 1;
        int wertung = 1;
        int saison = kSeason;
        // -1: the game's class.
        int heimKlasse = -1;
        int gastKlasse = -1;
        // The guest team plays in another league than the game and the home team.
        bool leaguesDiffer = false;
    };
    struct Outcome {
        bool locked = false;
        int status = 0;
        QString desc;
        int sperreNr = 0;
        bool th = false;
        // "Spiel|Spieler|Saison|TeamNr|SKRef|Berechtigung|SperreNr", empty when no row was written.
        QString row;
        // What the check needs to build the expected row.
        int key = 0;
        int team = 0;
        int skRef = 0;
        QDateTime anfang;
    };
    // The expected outcome: the code, with the player locked and the code stored unless said otherwise.
    struct Expect {
        int code = 0;
        int locked = -1;
        int stored = -1;
        int sperreNr = 0;
        bool th = false;
        bool row = true;
    };

    // One row of a rule's table: the player, his cards and entries, the game and the expected outcome.
    struct Case {
        const char* label;
        PlayerSpec player;
        QList<CardSpec> cards;
        QList<EntrySpec> entries;
        GameSpec game;
        Expect expect;
    };

    void SetUp() override {
        LicenceFixture::SetUp();
        // The rule module's state of an earlier test is not this test's.
        Reglement_lib::State() = Reglement_lib::RuleState();
        // The test's rows need not survive a power cut: no connection waits for the disk.
        for (const QString& name : QSqlDatabase::connectionNames())
            QSqlQuery(QSqlDatabase::database(name)).exec(QStringLiteral("PRAGMA synchronous = OFF"));
        sql().db().transaction();
        for (const int k : {10, 25, 30, 40, 50, 60, 100, 110, 200})
            category(k);
        for (const Bounds& b : kJuniorBounds)
            category(b.kategorie, b.min, b.max);
        for (const int c : {kHomeClub, kGuestClub, kOtherClub, kPartnerClub})
            club(c);
        link(kHomeClub, kPartnerClub);
        for (const ClassOf& k : kClasses) {
            klasse(k.klasse, k.kategorie);
            team(HomeTeam(k.klasse), kHomeClub, k.klasse);
            team(GuestTeam(k.klasse), kGuestClub, k.klasse);
            team(SecondHomeTeam(k.klasse), kHomeClub, k.klasse);
            team(PartnerTeam(k.klasse), kPartnerClub, k.klasse);
        }
        sql().db().commit();
    }
    void TearDown() override {
        Transfer_lib::SetPlayers(nullptr);
        Reglement_lib::ResetPlayerCounter(nullptr);
        LicenceFixture::TearDown();
    }

    // Opens the game: class, category, season, start, type, rating, the two teams and their leagues.
    void openGame(const GameSpec& g) {
        const int heimKlasse = g.heimKlasse < 0 ? g.klasse : g.heimKlasse;
        const int gastKlasse = g.gastKlasse < 0 ? g.klasse : g.gastKlasse;
        game({.klasse = g.klasse,
              .saison = g.saison,
              .anfang = g.anfang,
              .heim = HomeTeam(heimKlasse),
              .gast = GuestTeam(gastKlasse),
              .heimKlasse = heimKlasse,
              .gastKlasse = gastKlasse});
        cMatch& m = CurrentMatch();
        m.setNr(kGame);
        m.setTypNr(qint16(g.typ));
        m.setWertungNr(qint16(g.wertung));
        m.setLiga(qint16(g.klasse));
        HeimTeam().setNr(HomeTeam(heimKlasse));
        HeimTeam().setClub(kHomeClub);
        HeimTeam().setLiga(qint16(g.klasse));
        GastTeam().setNr(GuestTeam(gastKlasse));
        GastTeam().setClub(kGuestClub);
        GastTeam().setLiga(qint16(g.leaguesDiffer ? g.klasse + 1 : g.klasse));
    }

    // Writes the player's cards, entries, suspensions and notes, and adds him to the list (a new one when
    // none is given) with his cards, suspensions and notes loaded. The game must be open.
    std::shared_ptr<cPlayer> addPlayer(const PlayerSpec& p, const QList<CardSpec>& cards,
                                       const QList<EntrySpec>& entries, std::shared_ptr<cPlayers>& list,
                                       int jersey = 0) {
        const int key = p.key ? p.key : ++m_nextKey;
        const int teamNr = p.home ? CurrentMatch().Heim() : CurrentMatch().Gast();
        const int clubNr = p.club ? p.club : (p.home ? kHomeClub : kGuestClub);
        sql().db().transaction();
        for (int i = 0; i < cards.size(); ++i)
            card({.nr = cardNr(key, i + 1),
                  .player = key,
                  .typ = cards[i].typ,
                  .club = cards[i].club ? cards[i].club : clubNr,
                  .saison = CurrentMatch().Saison(),
                  .registrierung = cards[i].registrierung,
                  .rq = cards[i].rq,
                  .rqNw = cards[i].rqNw});
        for (const EntrySpec& e : entries)
            entry({.card = cardNr(key, e.card),
                   .klasse = e.klasse,
                   .anzahl = e.anzahl,
                   .team = e.team == kOwnTeam ? teamNr : e.team,
                   .table = e.table});
        for (SuspensionRow s : p.suspensions) {
            s.player = key;
            s.nr = s.nr ? s.nr : ++m_nextSuspension;
            suspension(s);
        }
        for (int i = 0; i < p.notes; ++i)
            exec(QStringLiteral(
                     "INSERT INTO tbSpielerNotiz (Spieler, Spiel, NotizTyp, Beginn, Ende, Notiz) VALUES "
                     "(%1, 0, 1, '2024-09-01 00:00:00', '2024-12-31 00:00:00', 'Notiz')")
                     .arg(key));
        sql().db().commit();
        if (!list)
            list = std::make_shared<cPlayers>(false);
        const auto player =
            list->Add(key, QStringLiteral("Name %1").arg(key), QStringLiteral("Vorname"),
                      QStringLiteral("Spieler %1").arg(key), qint16(jersey ? jersey : key % 100), key,
                      qint16(p.ausland), qint16(p.land), qint16(p.auslandTyp), teamNr, quint8(p.position),
                      quint8(p.originalPosition < 0 ? p.position : p.originalPosition), clubNr, p.spielt, 0,
                      qint16(p.jahrgang), QDateTime(p.born, QTime(0, 0)), p.lateborn, p.partner, 0,
                      qint16(p.female ? -1 : 0), p.lastgame, p.lastgameDate, 0, false, 0);
        player->Playercard()->Load(key, clubNr);
        player->Sperre()->Load(key);
        player->Notes()->Load(key);
        player->setSkRef(p.card > 0 ? cardNr(key, p.card) : 0);
        return player;
    }

    // Checks one player alone in his side's line-up, as the game loading checks a team.
    Outcome check(const PlayerSpec& p, const QList<CardSpec>& cards, const QList<EntrySpec>& entries,
                  const GameSpec& g) {
        openGame(g);
        std::shared_ptr<cPlayers> list;
        const auto player = addPlayer(p, cards, entries, list);
        Transfer_lib::SetPlayers(list);
        Reglement_lib::ResetPlayerCounter(std::make_shared<cPlayerCounter>());
        Reglement_lib::CheckPlayer(*player);
        return outcome(*player);
    }
    // The same in a class-30 game, by default with an A card of his club.
    Outcome check(const PlayerSpec& p, const QList<CardSpec>& cards) {
        return check(p, cards, {}, GameSpec());
    }
    Outcome check(const PlayerSpec& p) { return check(p, {CardSpec()}); }

    // The player's outcome and his stored row.
    Outcome outcome(const cPlayer& player) {
        Outcome o;
        o.locked = player.IsLocked();
        o.status = player.SkStatus();
        o.desc = player.SkDesc();
        o.sperreNr = player.SperreNr();
        o.th = player.IsThSpieler();
        o.key = player.Nr();
        o.team = player.Team();
        o.skRef = player.SkRef();
        o.anfang = CurrentMatch().Anfang();
        o.row = sql()
                    .rows(QStringLiteral(
                              "SELECT Spiel, Spieler, Saison, TeamNr, SKRef, Berechtigung, SperreNr FROM "
                              "tbSpiel_Spieler_Berechtigung WHERE Spiel = %1 AND Spieler = %2")
                              .arg(CurrentMatch().Nr())
                              .arg(player.Nr()))
                    .join(QStringLiteral(" / "));
        return o;
    }

    static QString rowOf(const Outcome& o, int stored, int sperreNr) {
        return QStringList{QString::number(kGame),
                           QString::number(o.key),
                           QString::number(Reglement_lib::GetSeasonOfDate(o.anfang)),
                           QString::number(o.team),
                           QString::number(o.skRef),
                           QString::number(stored),
                           QString::number(sperreNr)}
            .join(QLatin1Char('|'));
    }

    static void expectOutcome(const char* label, const Outcome& got, const Expect& want) {
        const bool locked = want.locked < 0 ? want.code > 0 : want.locked != 0;
        const int stored = want.stored < 0 ? want.code : want.stored;
        EXPECT_EQ(got.status, want.code) << label;
        EXPECT_EQ(got.locked, locked) << label;
        EXPECT_EQ(got.desc, want.code > 0 ? LoadResString(want.code) : QString()) << label;
        EXPECT_EQ(got.sperreNr, want.sperreNr) << label;
        EXPECT_EQ(got.th, want.th) << label;
        EXPECT_EQ(got.row, want.row ? rowOf(got, stored, want.sperreNr) : QString()) << label;
    }

    void expectCases(const QList<Case>& cases) {
        for (const Case& c : cases)
            expectOutcome(c.label, check(c.player, c.cards, c.entries, c.game), c.expect);
    }

    static int cardNr(int key, int position) { return key * 10 + position; }

    int m_nextKey = 7100;
    int m_nextSuspension = 500;
};
