/*
 * Tests the free rule functions of Vellacor_lib that decide from the current match, a cPlayer or
 * globals, such as saving, foul codes, foreigners, rule-check teams, penalty scorer and class
 * category, plus small lookups of texts and keys. The tests set match fields directly through
 * setters instead of loading a game, and query the test database only for clubs and licences. The
 * globals OpenGame, AdminMode, NewFoulCodesPresent and PenaltyScorerLigen are cleared before and
 * after each test so that no case depends on an earlier one. Message boxes are captured by
 * MsgBoxService and cleared before each call that is checked.
 */
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "model/ModelDb.h"
#include "model/Vellacor_lib_rules.h"
#include "model/cPlayer.h"

using namespace Vellacor_lib;

namespace {

class MatchRulesTest : public ModelDbTest {
protected:
    void SetUp() override {
        ModelDbTest::SetUp();
        ResetGlobals();
    }
    void TearDown() override {
        ResetGlobals();
        ModelDbTest::TearDown();
    }
    // Clears every global the rule functions read, so a lock, admin mode or league list set by one
    // test cannot change another.
    static void ResetGlobals() {
        OpenGame.Reset();
        AdminMode = false;
        NewFoulCodesPresent = false;
        PenaltyScorerLigen.clear();
    }
};

} // namespace

// Statuses 0 and 11, and 12 when unlocked, allow saving. A locked game with status 12, 14, 18 or
// 255 is refused unless admin mode is on. The argument only controls the message, so the result is
// the same for 0, -1 and 1.
TEST_F(MatchRulesTest, CanSaveMatch) {
    struct Case {
        quint8 status;
        bool locked;
        bool admin;
        bool canSave;
    };
    const Case cases[] = {
        {0, false, false, true},  {11, true, false, true},   {12, false, false, true},
        {12, true, false, false}, {14, true, false, false},  {18, true, false, false},
        {14, true, true, true},   {255, true, false, false},
    };
    const QString refusal = QStringLiteral("Speichern nicht mehr möglich, Spiel bereits abgeschlossen");
    for (const Case& c : cases) {
        CurrentMatch().setStatus(c.status);
        OpenGame.GameLocked = c.locked;
        AdminMode = c.admin;
        for (int show : {0, -1, 1}) {
            // Clears the captured boxes so that each call's prompts are checked on their own.
            MsgBoxService::clear();
            EXPECT_EQ(CanSaveMatch(show), c.canSave) << int(c.status) << c.locked << c.admin << show;
            // The refusal is shown only when asked with -1.
            const bool shown = !c.canSave && show == -1;
            EXPECT_EQ(MsgBoxService::shownPrompts(), shown ? QStringList{refusal} : QStringList());
        }
    }
}

// Nr 0 or -1 counts as no game, so the stored codes decide and nothing is asked. For a loaded game
// the cut is between the "before" and "from" times, a minute apart. From then on, missing new
// codes make the check fail and show one critical OK box asking for a download.
TEST_F(MatchRulesTest, NewFoulCodesByTheStartOfTheGame) {
    struct Case {
        qint32 nr;
        QDateTime start;
        bool present;
        bool use;
        bool check;
    };
    const QDateTime before(QDate(2022, 8, 31), QTime(23, 59));
    const QDateTime from(QDate(2022, 9, 1), QTime(0, 0));
    const QDateTime later(QDate(2024, 1, 10), QTime(19, 30));
    const Case cases[] = {
        // No game loaded: the database decides; nothing is missing.
        {0, before, true, true, true},
        {0, later, false, false, true},
        {-1, later, true, true, true},
        // A loaded game before the first day keeps the old codes, and needs nothing.
        {812, before, true, false, true},
        {812, before, false, false, true},
        // From the first day on: the new codes when they are there, else a download is asked for.
        {812, from, true, true, true},
        {812, later, true, true, true},
        {812, from, false, false, false},
        {812, later, false, false, false},
    };
    for (const Case& c : cases) {
        CurrentMatch().setNr(c.nr);
        CurrentMatch().setAnfang(c.start);
        NewFoulCodesPresent = c.present;
        MsgBoxService::clear();
        EXPECT_EQ(UseNewFoulCodes(), c.use) << c.nr << " " << c.start.toString().toStdString() << c.present;
        EXPECT_EQ(CheckNewFoulCodes(), c.check)
            << c.nr << " " << c.start.toString().toStdString() << c.present;
        if (c.check) {
            EXPECT_TRUE(MsgBoxService::shown().isEmpty());
        } else {
            ASSERT_EQ(MsgBoxService::shown().size(), 1);
            const auto& box = MsgBoxService::shown().first();
            EXPECT_EQ(box.prompt, QStringLiteral("Führen Sie bitte als Erstes einen Daten-Download durch!"));
            EXPECT_EQ(box.title, QStringLiteral("Fehlende Grunddaten laden"));
            EXPECT_EQ(box.buttons, vbOKOnly | vbCritical);
        }
    }
}

// Up to season 2022, or when the type is 0 or below or the country is 0, the Ausland value alone
// decides. From 2023, country 43 is never foreign. Otherwise class and type decide: in class 20,
// type 5 is foreign and type 1 is not. In class 300 it is the other way round. In class 110, types
// 1 and 5 are not foreign.
TEST_F(MatchRulesTest, ForeignPlayers) {
    struct Case {
        qint16 season;
        qint16 klasse;
        qint16 ausland;
        qint16 land;
        qint16 auslandTyp;
        bool foreign;
    };
    const Case cases[] = {
        // Season 2022 and earlier: the foreigner status alone.
        {2022, 20, 0, 44, 1, false},
        {2022, 20, 1, 43, 1, true},
        {2015, 110, 2, 0, 0, true},
        // Without a foreigner type or a country: the foreigner status alone.
        {2023, 20, 1, 44, 0, true},
        {2023, 20, 0, 44, -1, false},
        {2023, 20, 1, 0, 5, true},
        {2023, 20, 0, 0, 5, false},
        // The domestic country is never foreign from 2023 on.
        {2023, 20, 1, 43, 5, false},
        {2024, 300, 1, 43, 1, false},
        // By class.
        {2023, 10, 0, 44, 1, false},
        {2023, 20, 0, 44, 1, false},
        {2023, 20, 0, 44, 5, true},
        {2023, 10, 0, 44, 2, true},
        {2023, 300, 0, 44, 5, false},
        {2023, 325, 0, 44, 5, false},
        {2023, 300, 0, 44, 1, true},
        {2023, 110, 0, 44, 1, false},
        {2023, 110, 0, 44, 5, false},
        {2023, 110, 1, 44, 3, true},
        {2023, 0, 0, 44, 2, true},
    };
    for (const Case& c : cases) {
        CurrentMatch().setSaison(c.season);
        CurrentMatch().setKlasse(c.klasse);
        cPlayer player;
        player.setAusland(c.ausland);
        player.setLand(c.land);
        player.setAuslandTyp(c.auslandTyp);
        EXPECT_EQ(IsForeignPlayer(player), c.foreign)
            << c.season << " class " << c.klasse << " Ausland " << c.ausland << " Land " << c.land << " Typ "
            << c.auslandTyp;
    }
}

// Only club 2, with country 44, is foreign. Country 43, 0 or -1 and the unknown club 99 are not,
// and none of them logs.
TEST_F(MatchRulesTest, ForeignClubs) {
    sql->exec(
        "INSERT INTO tbClub (Nr, Name, Land) VALUES (1, 'Heim', 43), (2, 'Ausland', 44), (3, 'Ohne', 0),"
        " (4, 'Null', NULL), (5, 'Negativ', -1)");
    const QPair<qint32, bool> cases[] = {{1, false}, {2, true}, {3, false}, {5, false}, {99, false}};
    for (const auto& [club, foreign] : cases)
        EXPECT_EQ(IsForeignClub(club), foreign) << club;
    EXPECT_TRUE(logLines().isEmpty());
    // A Null country is an error: logged, not foreign.
    EXPECT_FALSE(IsForeignClub(4));
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines().first().startsWith(QStringLiteral("Vellacor_Lib: IsForeignClub")));
}

// Type 11 checks both sides and type 2 checks neither. With type 1 a team is checked when its key
// is below 800000, so 799999 is checked and 800000 is not, and key 0 is checked too.
TEST_F(MatchRulesTest, RuleCheckTeams) {
    struct Case {
        qint32 heim;
        qint32 gast;
        qint16 typ;
        bool home;
        bool guest;
    };
    const Case cases[] = {
        {799999, 800000, 1, true, false}, {800000, 799999, 1, false, true}, {800001, 900000, 11, true, true},
        {100, 200, 2, false, false},      {100, 200, 11, true, true},       {0, 0, 1, true, true},
    };
    for (const Case& c : cases) {
        CurrentMatch().setHeim(c.heim);
        CurrentMatch().setGast(c.gast);
        CurrentMatch().setTypNr(c.typ);
        EXPECT_EQ(IsRuleCheckTeam(true), c.home) << c.heim << " type " << c.typ;
        EXPECT_EQ(IsRuleCheckTeam(false), c.guest) << c.gast << " type " << c.typ;
    }
}

// The current league must appear in the comma list. In 2018 that is enough, and the rule does not
// apply in 2014 or 2023. In 2022 a type 1 game also needs evaluation 1, while type 2 does not. An
// empty list never applies.
TEST_F(MatchRulesTest, PenaltyScorerRule) {
    struct Case {
        QString leagues;
        qint16 season;
        qint16 liga;
        qint16 typ;
        qint16 wertung;
        bool applies;
    };
    const Case cases[] = {
        {"1,2,5", 2018, 5, 1, 2, true},
        {"1,2,5", 2018, 3, 1, 1, false},
        {"1,2,5", 2014, 5, 1, 1, false},
        {"1,2,5", 2023, 5, 1, 1, false},
        // In 2022 a game of type 1 needs evaluation 1.
        {"1,2,5", 2022, 5, 1, 2, false},
        {"1,2,5", 2022, 5, 1, 1, true},
        {"1,2,5", 2022, 5, 2, 2, true},
        // A season text found inside the list counts.
        {"1,2,5", 201, 2, 1, 2, true},
        // Parts are not trimmed.
        {"1, 2,5", 2016, 2, 1, 1, false},
        {"", 2016, 2, 1, 1, false},
    };
    for (const Case& c : cases) {
        PenaltyScorerLigen = c.leagues;
        CurrentMatch().setSaison(c.season);
        CurrentMatch().setLiga(c.liga);
        CurrentMatch().setTypNr(c.typ);
        CurrentMatch().setWertungNr(c.wertung);
        EXPECT_EQ(IsPenaltyScorerRule(), c.applies)
            << c.leagues.toStdString() << " season " << c.season << " league " << c.liga << " type " << c.typ
            << " evaluation " << c.wertung;
    }
}

// The category is passed in and out. For type 1, class 10 gives 1, classes 20, 25 and 200 give 2
// whatever was passed in, and class 30 gives 0 and false. For other types the given value stays
// and the result is true only when it is nonzero.
TEST_F(MatchRulesTest, ClassCategory) {
    struct Case {
        qint16 typ;
        qint16 klasse;
        qint32 given;
        qint32 category;
        bool result;
    };
    const Case cases[] = {
        {1, 10, 0, 1, true},  {1, 20, 0, 2, true},  {1, 25, 9, 2, true}, {1, 200, 0, 2, true},
        {1, 30, 7, 0, false}, {2, 10, 0, 0, false}, {2, 10, 5, 5, true}, {11, 20, 3, 3, true},
    };
    for (const Case& c : cases) {
        CurrentMatch().setTypNr(c.typ);
        CurrentMatch().setKlasse(c.klasse);
        qint32 category = c.given;
        EXPECT_EQ(GetClassCategory(category), c.result) << c.typ << " class " << c.klasse;
        EXPECT_EQ(category, c.category) << c.typ << " class " << c.klasse;
    }
}

// A player registered as goalie (original position 1) reads "TH" in any other position, even 0. A
// field player placed in goal reads "T/B" like a goalie. Positions 0 and 4 have no text.
TEST_F(MatchRulesTest, PositionAbbreviations) {
    struct Case {
        quint8 position;
        quint8 original;
        QString text;
    };
    const Case cases[] = {
        {1, 1, "T/B"},
        {2, 2, "V/D"},
        {3, 3, "S/A"},
        {0, 0, ""},
        {4, 4, ""},
        // A field player in goal; a registered goalie in the field.
        {1, 2, "T/B"},
        {2, 1, "TH"},
        {3, 1, "TH"},
        {0, 1, "TH"},
    };
    for (const Case& c : cases) {
        cPlayer player;
        player.setPosition(c.position);
        player.setOriginalPosition(c.original);
        EXPECT_EQ(GetPositionAbbreviation(player), c.text) << int(c.position) << "/" << int(c.original);
    }
}

// Only types 1 to 4 have a word, and 0 and 5 give an empty text.
TEST_F(MatchRulesTest, TimeTypeWords) {
    const QPair<qint32, QString> cases[] = {{1, "START"},     {2, "STOPP"}, {3, "INCIDENT"},
                                            {4, "HEARTBEAT"}, {0, ""},      {5, ""}};
    for (const auto& [type, word] : cases)
        EXPECT_EQ(GetTimeTypeWord(type), word) << type;
}

// The result is the key Nr of the player with that licence number, so 4242 gives 77. An unknown
// licence gives 0 and is not logged.
TEST_F(MatchRulesTest, PlayerKeyOfALicenceNumber) {
    sql->exec("INSERT INTO spieler.tbSpieler (Nr, LizenzNr, Name) VALUES (5001, 5001, 'Aebi'), (77, 4242, "
              "'Bürki')");
    EXPECT_EQ(CheckLizenzNr(5001), 5001);
    EXPECT_EQ(CheckLizenzNr(4242), 77);
    EXPECT_EQ(CheckLizenzNr(1), 0);
    EXPECT_TRUE(logLines().isEmpty());
}
