#pragma once
// Licence data for the rule tests, built row by row over a fresh database pair (the project's schema) that
// the program has open: categories with birth-year bounds, classes in any category, clubs and their links,
// teams in a league of their class, players, cards, their entries in all five tables, suspensions, training
// contracts and foreigner-quota exceptions, and the open game. Rows are written through a connection of the
// test's own; the model's reference lists are dropped after each write so that they read the rows anew.
//
//     klasse(300, 300);
//     card({.nr = 1, .club = 11, .rq = nullptr});
//     entry({.card = 1, .klasse = 300, .anzahl = 3});
//     game({.klasse = 325});
#include "db/DbTestHome.h"
#include "db/Schema.h"
#include "db/Vellacor_lib_db.h"
#include "model/cCategories.h"
#include "model/cClasses.h"
#include "model/cMatch.h"
#include "model/cTeam.h"
#include "rules/cForeignerContingents.h"

#include <QDateTime>
#include <memory>
#include <optional>

class LicenceFixture : public DbTestHome {
protected:
    // The clock stands on 5 October 2024, in season 2025; the game and the cards are of that season.
    static constexpr qint16 kSeason = 2025;
    static constexpr qint32 kPlayer = 7001;
    static QDateTime Today() { return QDateTime(QDate(2024, 10, 5), QTime(14, 30)); }

    // A value of a row as SQL text: a number, a text, a date-time (stored form), or nullptr for Null.
    struct SqlVal {
        QString sql;
        SqlVal(std::nullptr_t) : sql(QStringLiteral("NULL")) {}
        SqlVal(int n) : sql(QString::number(n)) {}
        SqlVal(const char* text) : SqlVal(QString::fromUtf8(text)) {}
        SqlVal(const QString& text) : sql(QLatin1Char('\'') + QString(text).replace('\'', "''") + '\'') {}
        SqlVal(const QDateTime& d) : SqlVal(d.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))) {}
        SqlVal(const QDate& d) : SqlVal(QDateTime(d, QTime(0, 0))) {}
    };

    struct CardRow {
        int nr = 0;
        int player = kPlayer;
        int typ = 0;
        int club = 0;
        int saison = kSeason;
        SqlVal registrierung = "2024-08-15 00:00:00";
        SqlVal rq = nullptr;
        SqlVal rqNw = nullptr;
    };
    // The five tables of card entries.
    enum class Entries { All, Rule6006, Rule6007, Rule6011, Rule6047 };
    struct EntryRow {
        int card = 0;
        int klasse = 0;
        SqlVal anzahl = 0;
        SqlVal team = 0;
        Entries table = Entries::All;
    };
    struct PlayerRow {
        int nr = kPlayer;
        int jahrgang = 2000;
        int geschlecht = 0;
        int position = 3;
        // With a team, also a roster row of that team.
        int team = 0;
        int skNr = 0;
    };
    struct SuspensionRow {
        int nr = 0;
        int player = kPlayer;
        int typ = 1;
        SqlVal grund = "Matchstrafe";
        int klasse = 0;
        SqlVal beginn = QDate(2024, 9, 1);
        SqlVal ende = nullptr;
        SqlVal anzahl = nullptr;
        SqlVal anzahlAktuell = 0;
    };
    struct ContractRow {
        int nr = 0;
        int player = kPlayer;
        int club = 0;
        SqlVal vertragsEnde = QDate(2025, 4, 30);
        int vertragsTyp = 1;
    };
    // The open game; its category is that of its class in tbKlasse (0 when the class is not there). The
    // teams' classes default to the game's.
    struct GameRow {
        int klasse = 0;
        int saison = kSeason;
        QDateTime anfang = QDateTime(QDate(2024, 10, 5), QTime(19, 45));
        int heim = 0;
        int gast = 0;
        int heimKlasse = -1;
        int gastKlasse = -1;
    };

    void SetUp() override {
        DbTestHome::SetUp();
        TestClock::set(Today());
        CreateVellacorDb(path(QStringLiteral("Vellacor.db")));
        CreateSpielerDb(path(QStringLiteral("Spieler.db")));
        m_sql = std::make_unique<ScopedDb>(
            path(QStringLiteral("Vellacor.db")),
            QList<QPair<QString, QString>>{{QStringLiteral("spieler"), path(QStringLiteral("Spieler.db"))}});
        ASSERT_TRUE(m_sql->isOpen());
        ResetGlobals();
        Vellacor_lib::OpenDB();
        CurrentMatch().setSaison(kSeason);
    }
    void TearDown() override {
        ResetGlobals();
        ReleaseDB();
        m_sql.reset();
        DbTestHome::TearDown();
    }
    static void ResetGlobals() {
        ResetCurrentMatch();
        ResetTeams();
        ResetClassList();
        ResetCategoryList();
        ResetForeignerContingents();
    }

    ScopedDb& sql() { return *m_sql; }
    void exec(const QString& statement) { m_sql->exec(statement); }
    // Takes a table out of the database, as an older season's database lacks it.
    void dropTable(const QString& table) { exec(QStringLiteral("DROP TABLE ") + table); }

    void category(int nr, int minJahrgang = 0, int maxJahrgang = 0) {
        exec(QStringLiteral("INSERT INTO tbKategorie (Nr, Kuerzel) VALUES (%1, 'K%1')").arg(nr));
        exec(
            QStringLiteral("INSERT INTO tbNachwuchsConfig (Nr, KategorieNr, MinJahrgang, MaxJahrgang) VALUES "
                           "((SELECT COUNT(*) + 1 FROM tbNachwuchsConfig), %1, %2, %3)")
                .arg(nr)
                .arg(minJahrgang)
                .arg(maxJahrgang));
        ResetCategoryList();
    }
    // A class in any category, named "Klasse n", "Classe n" and "Classe n (I)" unless a name is given for
    // all three languages (nullptr for Null).
    void klasse(int nr, int kategorie, int auslandKontingent = 0, std::optional<SqlVal> name = std::nullopt) {
        const auto text = [&](const char* pattern) {
            return name ? name->sql : SqlVal(QString::fromLatin1(pattern).arg(nr)).sql;
        };
        exec(QStringLiteral("INSERT INTO tbKlasse (Nr, KategorieNr, Name, NameF, NameI, AuslandKontingent, "
                            "Kuerzel) VALUES (%1, %2, %3, %4, %5, %6, 'K%1')")
                 .arg(nr)
                 .arg(kategorie)
                 .arg(text("Klasse %1"), text("Classe %1"), text("Classe %1 (I)"))
                 .arg(auslandKontingent));
        ResetClassList();
    }
    // A club, named "Club n" unless a name is given.
    void club(int nr, std::optional<SqlVal> name = std::nullopt) {
        exec(QStringLiteral("INSERT INTO tbClub (Nr, Name, Del, Land) VALUES (%1, %2, 0, 43)")
                 .arg(nr)
                 .arg(name ? name->sql : SqlVal(QStringLiteral("Club %1").arg(nr)).sql));
    }
    void link(int club1, int club2, SqlVal typ = 1) {
        exec(QStringLiteral("INSERT INTO tbClubVerbindung (ClubNr1, ClubNr2, Typ) VALUES (%1, %2, %3)")
                 .arg(club1)
                 .arg(club2)
                 .arg(typ.sql));
    }
    // A team of the club in the league of the class (league number = class number, made on first use).
    void team(int nr, int club, int klasse) {
        exec(QStringLiteral(
                 "INSERT INTO tbLiga (Nr, Name, KlasseNr) SELECT %1, 'Liga %1', %1 WHERE NOT EXISTS "
                 "(SELECT 1 FROM tbLiga WHERE Nr = %1)")
                 .arg(klasse));
        exec(
            QStringLiteral("INSERT INTO tbTeam (Nr, Name, Club, Liga, Del) VALUES (%1, 'Team %1', %2, %3, 0)")
                .arg(nr)
                .arg(club)
                .arg(klasse));
    }
    void player(const PlayerRow& p) {
        exec(QStringLiteral(
                 "INSERT INTO spieler.tbSpieler (Nr, LizenzNr, Name, Vorname, Geschlecht, Jahrgang, "
                 "Geburtsdatum, Position, Land, AuslandTyp) VALUES (%1, %1, 'Name %1', 'Vorname', %2, "
                 "%3, '%3-03-01 00:00:00', %4, 43, 0)")
                 .arg(p.nr)
                 .arg(p.geschlecht)
                 .arg(p.jahrgang)
                 .arg(p.position));
        if (p.team)
            exec(QStringLiteral("INSERT INTO tbTeam_Spieler (Team, Spieler, SpielerNr, Partner, SkNr) VALUES "
                                "(%1, %2, %3, 0, %4)")
                     .arg(p.team)
                     .arg(p.nr)
                     .arg(p.nr % 100)
                     .arg(p.skNr));
    }
    void card(const CardRow& c) {
        exec(QStringLiteral("INSERT INTO tbSpielerkarte (Nr, Spieler, Saison, Typ, Registrierung, ClubNr, "
                            "RQ_KlasseNr, RQ_NW_KlasseNr) VALUES (%1, %2, %3, %4, %5, %6, %7, %8)")
                 .arg(c.nr)
                 .arg(c.player)
                 .arg(c.saison)
                 .arg(c.typ)
                 .arg(c.registrierung.sql)
                 .arg(c.club)
                 .arg(c.rq.sql, c.rqNw.sql));
    }
    static QString EntryTable(Entries table) {
        switch (table) {
        case Entries::Rule6006:
            return QStringLiteral("tbSKEintragRule6006");
        case Entries::Rule6007:
            return QStringLiteral("tbSKEintragRule6007");
        case Entries::Rule6011:
            return QStringLiteral("tbSKEintragRule6011");
        case Entries::Rule6047:
            return QStringLiteral("tbSKEintragRule6047");
        default:
            return QStringLiteral("tbSKEintrag");
        }
    }
    void entry(const EntryRow& e) {
        exec(QStringLiteral("INSERT INTO %1 (SKNr, KlasseNr, Anzahl, Team) VALUES (%2, %3, %4, %5)")
                 .arg(EntryTable(e.table))
                 .arg(e.card)
                 .arg(e.klasse)
                 .arg(e.anzahl.sql, e.team.sql));
    }
    void suspension(const SuspensionRow& s) {
        exec(
            QStringLiteral("INSERT INTO tbSperre (Nr, SpielerNr, Typ, Grund, KlasseNr, Beginn, Ende, Anzahl, "
                           "AnzahlAktuell) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9)")
                .arg(s.nr)
                .arg(s.player)
                .arg(s.typ)
                .arg(s.grund.sql)
                .arg(s.klasse)
                .arg(s.beginn.sql, s.ende.sql, s.anzahl.sql, s.anzahlAktuell.sql));
    }
    void contract(const ContractRow& c) {
        exec(QStringLiteral("INSERT INTO tbAusbildungsvertrag (Nr, Spieler, Club, VertragsEnde, VertragsTyp) "
                            "VALUES (%1, %2, %3, %4, %5)")
                 .arg(c.nr)
                 .arg(c.player)
                 .arg(c.club)
                 .arg(c.vertragsEnde.sql)
                 .arg(c.vertragsTyp));
    }
    void quotaException(int nr, int klasse, int club, int kontingent) {
        exec(QStringLiteral(
                 "INSERT INTO tbAuslandKontingentAusnahme (Nr, KlasseNr, ClubNr, Kontingent) VALUES "
                 "(%1, %2, %3, %4)")
                 .arg(nr)
                 .arg(klasse)
                 .arg(club)
                 .arg(kontingent));
    }
    void game(const GameRow& g) {
        cMatch& m = CurrentMatch();
        m.setKlasse(qint16(g.klasse));
        m.setKategorie(
            qint16(sql()
                       .value(QStringLiteral("SELECT KategorieNr FROM tbKlasse WHERE Nr = %1").arg(g.klasse))
                       .toInt()));
        m.setSaison(qint16(g.saison));
        m.setAnfang(g.anfang);
        m.setHeim(g.heim);
        m.setGast(g.gast);
        HeimTeam().setKlasse(qint16(g.heimKlasse < 0 ? g.klasse : g.heimKlasse));
        GastTeam().setKlasse(qint16(g.gastKlasse < 0 ? g.klasse : g.gastKlasse));
    }

private:
    std::unique_ptr<ScopedDb> m_sql;
};
