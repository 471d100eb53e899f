// The foul catalogue: which of the two catalogues of tbFoul a new object loads, its texts in the user's
// language, the look-ups, the proposed minutes and the valid-minutes rules.
#include "core/LocaleEnv.h"
#include "core/Seams.h"
#include "db/Vellacor_lib_db.h"
#include "events/cFouls.h"
#include "model/CodeTables.h"
#include "model/ModelDb.h"

namespace {

QList<qint32> Codes(const cFouls& fouls) {
    QList<qint32> out;
    for (const auto& foul : fouls.NewEnum())
        out << foul->Nr();
    return out;
}

// A match in league 30 with game type 1, evaluation 2, region 3 and group 4.
void Classify(cMatch& m, qint16 liga) {
    m.setLiga(liga);
    m.setTypNr(1);
    m.setWertungNr(2);
    m.setRegion(3);
    m.setGruppe(4);
}

} // namespace

class FoulsTest : public ModelDbTest {
protected:
    void SetUp() override {
        ModelDbTest::SetUp();
        Vellacor_lib::LoadPenaltyMinutes();
        // Both catalogues, out of code order; the earlier one with a rule that must not be used.
        const QString insert = QStringLiteral(
            "INSERT INTO tbFoul (Nr, Kurzzeichen, Kurzzeichen_Old, Minuten, TeamPenalty, GueltigeMinuten, "
            "Name, "
            "NameF, NameI, Regel, RegelF, RegelI, Bemerkung, BemerkungF, BemerkungI) VALUES (%1)");
        for (const char* values : {
                 "2, '10', NULL, 2, 1, '', 'Spielverzögerung', 'Retarder le jeu', 'Ritardare il gioco', 'R "
                 "10', "
                 "'R 10', 'R 10', NULL, NULL, NULL",
                 "25, '25', NULL, 0, 0, '', 'Penaltyschuss', 'Tir de pénalité', 'Tiro di rigore', 'R 25', 'R "
                 "25', "
                 "'R 25', '', '', ''",
                 "1, '1', NULL, 2, 0, '5[30]', 'Beinstellen', 'Faire trébucher', 'Sgambetto', 'R 1', 'R 1', "
                 "'R 1', '', '', ''",
                 "111, '520', '24', 20, 0, '20[31]', 'Spieldauer', 'Pénalité de match', 'Penalità partita', "
                 "'Art. 20', 'Art. 20', 'Art. 20', '', '', ''",
                 "110, '510', '7', 5, 0, '5;2', 'Stockschlag 5''', 'Coup de crosse 5''', 'Bastonata 5''', "
                 "'Art. 61', 'Art. 61', 'Art. 61', '', '', ''",
                 "102, '502', '10', 2, 1, '', 'Spielverzögerung', 'Retarder le jeu', 'Ritardare il gioco', "
                 "'Art. 63', 'Art. 63f', 'Art. 63i', 'Auch Bankstrafe', 'Aussi pénalité de banc', "
                 "'Anche penalità di panchina'",
                 "101, '501', '1', 2, 0, '2;5[30,31](T:1,3)', 'Beinstellen', 'Faire trébucher', 'Sgambetto', "
                 "'Art. 57', 'Art. 57f', 'Art. 57i', 'Nur Feldspieler', 'Seulement joueurs', 'Solo "
                 "giocatori'",
             })
            sql->exec(insert.arg(QString::fromUtf8(values)));
        Vellacor_lib::NewFoulCodesPresent = Vellacor_lib::HasNewFoulCodes();
    }
    void TearDown() override {
        Vellacor_lib::NewFoulCodesPresent = false;
        ModelDbTest::TearDown();
    }
    QString log() const { return logLines().join(QLatin1Char('\n')); }
};

TEST_F(FoulsTest, TheCatalogueFollowsTheStartOfTheLoadedGameAroundTheFirstDayOfTheNewCodes) {
    const QList<qint32> earlier{1, 2, 25};
    const QList<qint32> current{101, 102, 110, 111};
    struct Case {
        const char* what;
        QDateTime now;     // the program's clock when the match object is made
        qint32 nr;         // 0: no game loaded
        QDateTime anfang;  // set explicitly when valid
        bool withNewCodes; // tbFoul holds the new codes
        QList<qint32> codes;
    };
    const QDateTime lastOldDay(QDate(2022, 8, 31), QTime(10, 0));
    const QDateTime firstNewDay(QDate(2022, 9, 1), QTime(10, 0));
    const Case cases[] = {
        {"game on the last day of the earlier codes", lastOldDay, 7, {}, true, earlier},
        {"game on the first day of the new codes", firstNewDay, 7, {}, true, current},
        {"game at 23:59 on the last day", firstNewDay, 7, QDateTime(QDate(2022, 8, 31), QTime(23, 59)), true,
         earlier},
        {"no game loaded, before the new codes",
         QDateTime(QDate(2020, 1, 1), QTime(8, 0)),
         0,
         {},
         true,
         current},
        {"database without the new codes, game after", firstNewDay, 7, {}, false, earlier},
        {"database without the new codes, no game", firstNewDay, 0, {}, false, earlier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.withNewCodes)
            sql->exec(QStringLiteral("DELETE FROM tbFoul WHERE Nr >= 100"));
        Vellacor_lib::NewFoulCodesPresent = Vellacor_lib::HasNewFoulCodes();
        TestClock::set(c.now);
        ResetCurrentMatch();
        CurrentMatch().setNr(c.nr);
        if (c.anfang.isValid())
            CurrentMatch().setAnfang(c.anfang);
        const cFouls fouls;
        EXPECT_EQ(Codes(fouls), c.codes) << "ordered by the numeric value of the abbreviation";
    }
    EXPECT_FALSE(log().contains(QStringLiteral("cFouls"))) << log().toStdString();
}

TEST_F(FoulsTest, TextsInTheUserLanguage) {
    struct Case {
        const char* locale;
        const char* description;
        const char* full;
        const char* rule;
        const char* remark;
        const char* fullOfMinutesInName;
    };
    const Case cases[] = {
        {"de_CH.UTF-8", "502 - Spielverzögerung", "502 - Spielverzögerung (2', TP)", "Art. 63",
         "Auch Bankstrafe", "510 - Stockschlag 5'"},
        {"fr_CH.UTF-8", "502 - Retarder le jeu", "502 - Retarder le jeu (2', TP)", "Art. 63f",
         "Aussi pénalité de banc", "510 - Coup de crosse 5'"},
        {"it_CH.UTF-8", "502 - Ritardare il gioco", "502 - Ritardare il gioco (2', TP)", "Art. 63i",
         "Anche penalità di panchina", "510 - Bastonata 5'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        LocaleEnv env(c.locale);
        LanguageSuffix = Vellacor_lib::SetSprachCD();
        const cFouls fouls;
        ASSERT_EQ(fouls.Count(), 4);
        const auto foul = fouls.Item(2);
        EXPECT_EQ(foul->Nr(), 102);
        EXPECT_EQ(foul->Short(), QStringLiteral("502"));
        EXPECT_EQ(foul->ShortOld(), QStringLiteral("10"));
        EXPECT_EQ(foul->Description(), QString::fromUtf8(c.description));
        EXPECT_EQ(foul->FullDescription(), QString::fromUtf8(c.full));
        EXPECT_EQ(foul->Rule(), QString::fromUtf8(c.rule));
        EXPECT_EQ(foul->Remark(), QString::fromUtf8(c.remark));
        EXPECT_EQ(fouls.GetDescription(102), QString::fromUtf8(c.description));
        // The minutes in the name hide the minutes; without team penalty nothing is appended.
        EXPECT_EQ(fouls.Item(3)->FullDescription(), QString::fromUtf8(c.fullOfMinutesInName));
        // Not a team penalty: only the minutes.
        EXPECT_TRUE(fouls.Item(1)->FullDescription().endsWith(QStringLiteral(" (2')")));
        EXPECT_EQ(fouls.GetShort(101), QStringLiteral("501"));
    }
}

TEST_F(FoulsTest, LookUpsByCodeAndByTypedText) {
    Vellacor_lib::NewFoulCodesPresent = false; // the earlier catalogue: "1", "10", "25"
    const cFouls fouls;
    ASSERT_EQ(Codes(fouls), (QList<qint32>{1, 2, 25}));

    struct Typed {
        const char* text;
        qint32 nr;
    };
    for (const Typed& t : std::initializer_list<Typed>{
             {"", 0},
             {"1", 1}, // "1" comes before "10" in the catalogue
             {"10", 2},
             {"10 - sPIELV", 2}, // letter case does not count
             {"2", 25},
             {"9", -1},
             {"1 - Beinstellen und mehr", -1}, // longer than every description
         })
        EXPECT_EQ(fouls.GetNr(QString::fromUtf8(t.text)), t.nr) << t.text;

    EXPECT_EQ(fouls.GetShort(2), QStringLiteral("10"));
    EXPECT_EQ(fouls.GetShort(3), QString());
    EXPECT_TRUE(fouls.IsTeamPenalty(2));
    EXPECT_FALSE(fouls.IsTeamPenalty(1));
    EXPECT_FALSE(fouls.IsTeamPenalty(99));
    EXPECT_EQ(fouls.GetDescription(25), QStringLiteral("25 - Penaltyschuss"));
    EXPECT_EQ(fouls.GetDescription(101), QString()) << "a code of the other catalogue is not there";
    EXPECT_EQ(fouls.GetValidMinutes(1), QStringLiteral("5[30]"));
    EXPECT_EQ(fouls.GetValidMinutes(7), QString());
    EXPECT_THROW(fouls.Item(0), VbError);
    EXPECT_THROW(fouls.Item(4), VbError);
    EXPECT_FALSE(log().contains(QStringLiteral("cFouls"))) << log().toStdString();
}

TEST_F(FoulsTest, ProposedMinutes) {
    Vellacor_lib::NewFoulCodesPresent = false;
    const cFouls earlier;
    Vellacor_lib::NewFoulCodesPresent = true;
    const cFouls current;
    struct Case {
        const cFouls& fouls;
        qint32 code;
        qint16 liga;
        quint8 minutes;
        bool logged;
    };
    const Case cases[] = {
        {earlier, 1, 30, 2, false},    // earlier code: its minutes, although its rule says 5 in league 30
        {current, 101, 0, 2, false},   // no league: its minutes
        {current, 101, 30, 2, false},  // the first value of its rule
        {current, 110, 30, 5, false},  // "5;2"
        {current, 102, 30, 0, false},  // empty rule: the first penalty minutes, 0
        {current, 111, 30, 0, true},   // "20[31]" allows nothing in league 30
        {current, 111, 31, 20, false}, // but 20 in league 31
        {current, 111, -1, 20, false}, // a league below 0 takes the rule, whose league lists it skips
        {current, 999, 30, 0, true},   // not in the catalogue
        {current, 1, 30, 0, true},     // a code of the other catalogue
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " league " << c.liga);
        QFile::remove(path(QStringLiteral("vellacor.log")));
        cMatch match;
        Classify(match, c.liga);
        EXPECT_EQ(c.fouls.GetMinutes(c.code, match), c.minutes);
        EXPECT_EQ(log().contains(QStringLiteral("cFouls: GetMinutes")), c.logged) << log().toStdString();
    }
}

TEST_F(FoulsTest, ValidMinutesRules) {
    struct Case {
        const char* rule;
        qint16 liga;
        QList<qint16> minutes;
    };
    const Case cases[] = {
        {"", 30, {0, 2, 5, 10, 20, 25}},
        {"2;5;10", 30, {2, 5, 10}},
        {"2;5[31]", 30, {2}},
        {"2;5[^31]", 30, {2, 5}},
        {"2;5[^30]", 30, {2}},
        {"2[30,31](T:1,3);5[30](Q:9)", 30, {2}},
        {"2[30](X:1)", 30, {2}}, // a letter other than T, Q, R or G: the condition is ignored
        {"2[30](t:1)", 30, {2}}, // the letter counts in capitals only
        {"2[30](T1)", 30, {}},   // 1 is no whole word in "T1"
        {"2;2[30]", 30, {2, 2}}, // repeated values stay
        {"2;5[31]", 0, {2, 5}},  // without a league the lists are not looked at
        {"2;5[^30]", 0, {2, 5}},
        {"5[30](R:3);10[30](R:4)", 30, {5}},
        {"5[30](G:4);10[30](G:14)", 30, {5}},
        {"5[30](Q:2,9);10[30](T:2)", 30, {5}},
        {"5[130];10[3];20[ 30 ]", 30, {20}}, // the league as a whole word only
        {"5[31,30](T:1)(T:2)", 30, {5}},     // only the first condition counts
        {"x;20", 30, {20}},                  // an item without a digit adds nothing
        {"25[30]", 30, {25}},
    };
    const cFouls fouls;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.rule << "\" in league " << c.liga);
        cMatch match;
        Classify(match, c.liga);
        EXPECT_EQ(fouls.GetValidMinutesAsArray(QString::fromUtf8(c.rule), match), c.minutes);
    }
    EXPECT_FALSE(log().contains(QStringLiteral("cFouls"))) << log().toStdString();
}

TEST_F(FoulsTest, ARuleWhoseMinutesAreNoNumberGivesNothingAndIsLogged) {
    const cFouls fouls;
    cMatch match;
    Classify(match, 30);
    // A condition without a league list belongs to the minutes part.
    EXPECT_TRUE(fouls.GetValidMinutesAsArray(QStringLiteral("2;5(T:1)"), match).isEmpty());
    EXPECT_TRUE(log().contains(QStringLiteral("cFouls: GetValidMinutesAsArray"))) << log().toStdString();
}

TEST_F(FoulsTest, ARowThatCannotBeReadEndsTheLoadingAndKeepsTheEntriesBeforeIt) {
    // Texts that are Null read as empty texts; minutes beyond 255 cannot be read.
    sql->exec(QStringLiteral("INSERT INTO tbFoul (Nr, Kurzzeichen, Minuten, TeamPenalty) VALUES "
                             "(105, '505', 2, 0), (106, '506', 300, 0), (107, '507', 2, 0)"));
    const cFouls fouls;
    EXPECT_EQ(Codes(fouls), (QList<qint32>{101, 102, 105}));
    EXPECT_EQ(fouls.GetDescription(105), QStringLiteral("505 - "));
    EXPECT_EQ(fouls.Item(3)->Rule(), QString());
    EXPECT_TRUE(log().contains(QStringLiteral("cFouls: Class_Initialize"))) << log().toStdString();
}
