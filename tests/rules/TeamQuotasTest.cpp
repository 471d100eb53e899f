// The team quotas through the check of a whole line-up in list order: foreigners (6030, 6046), over-age
// players (6035), B-card players by age (6032, 6033, 6044, 6031), women on a B card (6034) and seniors (6037,
// 6039); the surplus and counted players that the line-up dialog names; the quota codes and markers.
#include "rules/EligibilityFixture.h"

namespace {

class TeamQuotasTest : public EligibilityFixture {
protected:
    // One player of a line-up: his jersey number, who he is, his cards and what the check should give him.
    struct Row {
        int jersey;
        PlayerSpec player;
        QList<CardSpec> cards;
        Expect expect;
    };

    // Checks the rows' players as one line-up of the home side in the rows' order, from a fresh counter.
    void checkLineup(const char* label, const QList<Row>& rows, const GameSpec& g) {
        openGame(g);
        std::shared_ptr<cPlayers> list;
        QList<std::shared_ptr<cPlayer>> players;
        for (const Row& r : rows) {
            PlayerSpec p = r.player;
            p.key = 7000 + r.jersey + m_lineups * 100;
            players << addPlayer(p, r.cards, {}, list, r.jersey);
        }
        ++m_lineups;
        Transfer_lib::SetPlayers(list);
        m_counter = std::make_shared<cPlayerCounter>();
        Reglement_lib::ResetPlayerCounter(m_counter);
        for (const auto& p : players)
            Reglement_lib::CheckPlayer(*p);
        for (int i = 0; i < rows.size(); ++i) {
            const std::string name = std::string(label) + ", jersey " + std::to_string(rows[i].jersey);
            expectOutcome(name.c_str(), outcome(*players[i]), rows[i].expect);
        }
    }
    // The jersey numbers of a list of the counter or of an answer.
    static QList<int> jerseys(const std::shared_ptr<cBasicPlayers>& list) {
        QList<int> out;
        for (const auto& p : list->NewEnum())
            out << p->SpielerNr;
        return out;
    }
    static QList<int> surplus(qint16 code) { return jerseys(Reglement_lib::GetSurplusPlayers(code, -1)); }
    static QList<int> counted(qint16 code) { return jerseys(Reglement_lib::GetCountedPlayers(code)); }

    // The home club's own foreigner quota in the class.
    void foreignerQuota(int klasse, int quota) {
        quotaException(klasse, klasse, kHomeClub, quota);
        ResetForeignerContingents();
    }

    static PlayerSpec foreigner(int jahrgang = 1995) { return {.jahrgang = jahrgang, .ausland = 1}; }
    static QList<CardSpec> bCard() { return {{.typ = 1}}; }

    // Codes of a player within his quota: shown, not locked, not stored.
    static Expect within(int code) { return {.code = code, .locked = 0, .stored = 0}; }
    static Expect surplusOf(int code) { return {.code = code}; }

    std::shared_ptr<cPlayerCounter> m_counter;
    int m_lineups = 0;
};

} // namespace

TEST_F(TeamQuotasTest, ForeignersAgainstTheClubsQuota) {
    foreignerQuota(30, 2);
    checkLineup(
        "jersey order",
        {{4, foreigner(), {{}}, {}}, {9, foreigner(), {{}}, {}}, {17, foreigner(), {{}}, surplusOf(6030)}},
        {.klasse = 30});
    EXPECT_EQ(counted(6030), (QList<int>{4, 9, 17}));
    EXPECT_EQ(surplus(6030), (QList<int>{17}));
    // The surplus test is made once, when the player is checked: in reverse order nobody is beyond the quota
    // when he is checked.
    checkLineup(
        "reverse order",
        {{17, foreigner(), {{}}, {}}, {9, foreigner(), {{}}, {}}, {4, foreigner(), {{}}, within(6030)}},
        {.klasse = 30});
    EXPECT_EQ(surplus(6030), (QList<int>{17}));
    // A player who does not play, a domestic player and a player of a foreign club are not counted.
    exec(QStringLiteral("UPDATE tbClub SET Land = 41 WHERE Nr = %1").arg(kOtherClub));
    PlayerSpec foreignClub = foreigner();
    foreignClub.club = kOtherClub;
    PlayerSpec absent = foreigner();
    absent.spielt = false;
    checkLineup("not counted",
                {{4, foreigner(), {{}}, {}},
                 {5, absent, {{}}, {}},
                 {6, {}, {{}}, {}},
                 {7, foreignClub, {{.club = kHomeClub}}, {}},
                 {9, foreigner(), {{}}, {}}},
                {.klasse = 30});
    EXPECT_EQ(counted(6030), (QList<int>{4, 9}));
    EXPECT_EQ(m_counter->NofPlayers(), 4);
}

TEST_F(TeamQuotasTest, NoForeignerLimitWithAQuotaOf99OrNone) {
    for (const int quota : {99, 0}) {
        foreignerQuota(30 + (quota ? 10 : 20), quota);
        const int klasse = quota ? 40 : 50;
        checkLineup("no limit",
                    {{1, foreigner(), {{}}, {}}, {2, foreigner(), {{}}, {}}, {3, foreigner(), {{}}, {}}},
                    {.klasse = klasse});
        EXPECT_EQ(counted(6030), QList<int>()) << quota;
    }
}

TEST_F(TeamQuotasTest, ForeignersByType) {
    // Class 325 with a quota of 3: type-2 foreigners are also counted by type (at most 2).
    foreignerQuota(325, 3);
    PlayerSpec typeTwo = {.jahrgang = 2008, .ausland = 1, .land = 41, .auslandTyp = 2};
    checkLineup("class 325",
                {{1, typeTwo, {{}}, {}}, {2, typeTwo, {{}}, {}}, {3, typeTwo, {{}}, surplusOf(6046)}},
                {.klasse = 325});
    EXPECT_EQ(counted(6030), (QList<int>{1, 2, 3}));
    EXPECT_EQ(counted(6046), (QList<int>{1, 2, 3}));
    EXPECT_EQ(surplus(6046), (QList<int>{3}));
    // Class 330 without a quota: type-2 players of another country.
    checkLineup("class 330",
                {{1, typeTwo, {{}}, {}}, {2, typeTwo, {{}}, {}}, {3, typeTwo, {{}}, surplusOf(6046)}},
                {.klasse = 330});
    EXPECT_EQ(counted(6030), QList<int>());
}

TEST_F(TeamQuotasTest, OverAgePlayers) {
    // Born 2004 or 2003: over-age in U20. Class 300 allows 4, or 2 when a team plays in U20-Top.
    const PlayerSpec overAge = {.jahrgang = 2004};
    checkLineup("maximum 4", {{1, overAge, {{}}, {}}, {2, overAge, {{}}, {}}, {3, overAge, {{}}, {}}},
                {.klasse = 300});
    EXPECT_EQ(counted(6035), (QList<int>{1, 2, 3}));
    checkLineup("maximum 2",
                {{1, overAge, {{}}, {}}, {2, overAge, {{}}, {}}, {3, overAge, {{}}, surplusOf(6035)}},
                {.klasse = 300, .gastKlasse = 305});
    EXPECT_EQ(surplus(6035), (QList<int>{3}));
    // A surplus foreigner is not counted as over-age.
    foreignerQuota(312, 1);
    checkLineup("surplus foreigner",
                {{1, {.jahrgang = 2004, .ausland = 1}, {{}}, {}},
                 {2, {.jahrgang = 2004, .ausland = 1}, {{}}, surplusOf(6030)}},
                {.klasse = 312});
    EXPECT_EQ(counted(6035), (QList<int>{1}));
}

TEST_F(TeamQuotasTest, BCardPlayersOfTheActiveCategories) {
    const PlayerSpec goalie21 = {.jahrgang = 2004, .position = 1};
    const PlayerSpec goalie22 = {.jahrgang = 2003, .position = 1};
    checkLineup("two goalies aged 21/22 and a field player",
                {{1, goalie21, bCard(), {}},
                 {2, goalie22, bCard(), surplusOf(6033)},
                 {10, {.jahrgang = 2004}, bCard(), within(6033)}},
                {.klasse = 30});
    EXPECT_EQ(counted(6033), (QList<int>{1, 2}));
    EXPECT_EQ(surplus(6033), (QList<int>{2}));

    QList<Row> seven;
    for (int jersey = 11; jersey <= 17; ++jersey)
        seven << Row{jersey,
                     {.jahrgang = jersey % 2 ? 2004 : 2003},
                     bCard(),
                     jersey <= 15 ? Expect{} : surplusOf(6033)};
    checkLineup("seven field players aged 21/22", seven, {.klasse = 40});
    EXPECT_EQ(counted(6033), QList<int>());
    EXPECT_EQ(surplus(6033), (QList<int>{16, 17}));

    checkLineup("three aged 23 or more",
                {{5, {.jahrgang = 2000}, bCard(), {}},
                 {6, {.jahrgang = 1990, .position = 1}, bCard(), {}},
                 {7, {.jahrgang = 2002}, bCard(), surplusOf(6032)}},
                {.klasse = 50});
    EXPECT_EQ(counted(6032), (QList<int>{5, 6, 7}));
    EXPECT_EQ(surplus(6032), (QList<int>{7}));
    EXPECT_EQ(surplus(6031), (QList<int>{7}));
    // On A cards nobody is counted.
    checkLineup("A cards",
                {{5, {.jahrgang = 2000}, {{}}, {}},
                 {6, {.jahrgang = 2000}, {{}}, {}},
                 {7, {.jahrgang = 2000}, {{}}, {}}},
                {.klasse = 50});
    EXPECT_EQ(counted(6032), QList<int>());
}

TEST_F(TeamQuotasTest, WomenOnABCard) {
    const PlayerSpec woman = {.jahrgang = 1995, .female = true};
    const PlayerSpec junior = {.jahrgang = 2007, .female = true};
    QList<Row> classTwo;
    for (int jersey = 1; jersey <= 6; ++jersey)
        classTwo << Row{jersey, woman, bCard(), jersey <= 5 ? Expect{} : surplusOf(6034)};
    classTwo.insert(3, Row{30, junior, bCard(), {}});
    checkLineup("class 210, at most 5", classTwo, {.klasse = 210});
    EXPECT_EQ(counted(6034), (QList<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(surplus(6034), (QList<int>{6}));

    QList<Row> classFour;
    for (int jersey = 1; jersey <= 8; ++jersey)
        classFour << Row{jersey, woman, bCard(), jersey <= 7 ? Expect{} : surplusOf(6034)};
    checkLineup("class 230, at most 7", classFour, {.klasse = 230});
    EXPECT_EQ(surplus(6034), (QList<int>{8}));
}

TEST_F(TeamQuotasTest, TopLeagueBCardPlayers) {
    // Class 20 with a quota of 1: players with a foreigner status but of the domestic country are counted on
    // their B card only; the domestic ones are counted without a maximum.
    foreignerQuota(20, 1);
    const PlayerSpec status = {.jahrgang = 2000, .ausland = 1, .land = 43, .auslandTyp = 2};
    checkLineup("class 20",
                {{1, status, bCard(), {}},
                 {2, {.jahrgang = 2000}, bCard(), {}},
                 {3, {.jahrgang = 2000}, bCard(), {}},
                 {4, status, bCard(), surplusOf(6044)},
                 {5, {.jahrgang = 2000}, bCard(), {}},
                 {6, {.jahrgang = 2000}, bCard(), {}}},
                {.klasse = 20});
    EXPECT_EQ(counted(6044), (QList<int>{2, 3, 5, 6}));
    EXPECT_EQ(counted(6031), (QList<int>{1, 2, 3, 4, 5, 6}));
    // The dialog names the domestic players after the third and the others after the quota.
    EXPECT_EQ(surplus(6044), (QList<int>{6, 4}));

    // Class 10: counted, no code of its own; the dialog names those after the second.
    checkLineup("class 10",
                {{1, {.jahrgang = 2000}, bCard(), {}},
                 {2, {.jahrgang = 1999}, bCard(), {}},
                 {3, {.jahrgang = 1998}, bCard(), {}},
                 {4, {.jahrgang = 2001}, bCard(), {}}},
                {.klasse = 10});
    EXPECT_EQ(counted(6031), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(surplus(6031), (QList<int>{3, 4}));
}

TEST_F(TeamQuotasTest, Seniors) {
    // Qualified in class 50: a senior of the quota, at most 5.
    QList<Row> six;
    for (int jersey = 1; jersey <= 6; ++jersey)
        six << Row{jersey, {.jahrgang = 1985}, {{}}, jersey <= 5 ? Expect{} : surplusOf(6037)};
    for (int i = 0; i < six.size(); ++i)
        six[i].player.key = 0;
    openGame({.klasse = 120});
    std::shared_ptr<cPlayers> list;
    QList<std::shared_ptr<cPlayer>> players;
    for (const Row& r : six)
        players << addPlayer(r.player, r.cards, {{.klasse = 50, .anzahl = 3}}, list, r.jersey);
    Transfer_lib::SetPlayers(list);
    Reglement_lib::ResetPlayerCounter(std::make_shared<cPlayerCounter>());
    for (const auto& p : players)
        Reglement_lib::CheckPlayer(*p);
    for (int i = 0; i < six.size(); ++i)
        expectOutcome("senior", outcome(*players[i]), six[i].expect);
    EXPECT_EQ(counted(6037), (QList<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(surplus(6037), (QList<int>{6}));

    // Class 150 of season 2015: the players aged 48, at most 3; 6039 locks but is no quota code.
    TestClock::set(QDateTime(QDate(2014, 10, 5), QTime(14, 30)));
    QList<Row> division;
    for (int jersey = 1; jersey <= 4; ++jersey)
        division << Row{jersey, {.jahrgang = 1967}, {{}}, jersey <= 3 ? Expect{} : surplusOf(6039)};
    division << Row{5, {.jahrgang = 1960}, {{}}, {}};
    checkLineup("class 150 of 2015", division,
                {.klasse = 150, .anfang = QDateTime(QDate(2014, 10, 5), QTime(19, 45)), .saison = 2015});
    EXPECT_EQ(jerseys(m_counter->DivSpecial()), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(counted(6039), QList<int>());
}

TEST_F(TeamQuotasTest, SurplusPlayersAndTheLaterSteps) {
    foreignerQuota(30, 1);
    PlayerSpec goalie = foreigner();
    goalie.female = true;
    goalie.position = 1;
    PlayerSpec noted = foreigner();
    noted.notes = 1;
    checkLineup("rule 27 and notes",
                {{1, foreigner(), {{}}, {}},
                 // The women's-team validation clears her surplus code: shown, not locked.
                 {2, goalie, {{}}, within(6030)},
                 {3, noted, {{}}, {.code = 6038}}},
                {.klasse = 30});

    // Teams of different leagues, and a temporary player: no quota is checked.
    checkLineup("different leagues", {{1, foreigner(), {{}}, {}}, {2, foreigner(), {{}}, {}}},
                {.klasse = 30, .leaguesDiffer = true});
    EXPECT_EQ(counted(6030), QList<int>());
    checkLineup("temporary card",
                {{1, foreigner(), {{}}, {}}, {2, foreigner(), {{.typ = 2}}, {.code = 6020}}}, {.klasse = 30});
    EXPECT_EQ(counted(6030), (QList<int>{1}));
}

TEST_F(TeamQuotasTest, TheQuotaStepOnItsOwn) {
    // As the line-up dialog calls it: with the dialog's counter, with or without a code list.
    openGame({.klasse = 312});
    std::shared_ptr<cPlayers> list;
    const auto player = addPlayer({.jahrgang = 2006}, {{}}, {}, list, 8);
    const auto absent = addPlayer({.jahrgang = 2006, .spielt = false}, {{}}, {}, list, 9);
    Transfer_lib::SetPlayers(list);
    // The state of the player checked last, as the dialog finds it.
    Reglement_lib::LoadData(player->Nr(), true);
    cPlayerCounter counter;
    bool isSurplus = true;
    EXPECT_EQ(Reglement_lib::CheckTeamQuotas(HeimTeam(), *absent, counter, isSurplus), 0);
    EXPECT_TRUE(isSurplus);
    // Not listed for any quota.
    EXPECT_EQ(Reglement_lib::GetTooManyErrorCheckForPlayer(*player), QList<qint16>{0});
    // A given 6040 runs the over-age count; within the maximum the code is 0 and the row holds 0.
    const QList<qint16> lateBorn{6040};
    EXPECT_EQ(Reglement_lib::CheckTeamQuotas(HeimTeam(), *player, counter, isSurplus, &lateBorn), 0);
    EXPECT_FALSE(isSurplus);
    EXPECT_EQ(counter.NofOverages(), 1);
    EXPECT_EQ(outcome(*player).row,
              QStringLiteral("900|%1|2025|1312|%2|0|0").arg(player->Nr()).arg(player->SkRef()));
    // Beyond it (the maximum of class 312 is 2) the surplus code is returned and stored.
    for (int jersey : {1, 2})
        counter.AddOverAge(cBasicPlayer(jersey, qint16(jersey), QString(),
                                        QStringLiteral("%1").arg(jersey, 3, 10, QLatin1Char('0'))));
    EXPECT_EQ(Reglement_lib::CheckTeamQuotas(HeimTeam(), *player, counter, isSurplus, &lateBorn), 6035);
    EXPECT_TRUE(isSurplus);
    EXPECT_EQ(outcome(*player).row,
              QStringLiteral("900|%1|2025|1312|%2|6035|0").arg(player->Nr()).arg(player->SkRef()));
}

TEST_F(TeamQuotasTest, TheQuotaListOfAPlayer) {
    // The codes in the order 6035, 6037, the B code, 6030, 6046.
    foreignerQuota(325, 2);
    openGame({.klasse = 325});
    std::shared_ptr<cPlayers> list;
    const auto player =
        addPlayer({.jahrgang = 2007, .ausland = 1, .land = 41, .auslandTyp = 2}, bCard(), {}, list, 3);
    Transfer_lib::SetPlayers(list);
    Reglement_lib::LoadData(player->Nr(), true);
    EXPECT_EQ(Reglement_lib::GetTooManyErrorCheckForPlayer(*player), (QList<qint16>{6035, 6030, 6046}));
    player->setSkStatus(6020);
    EXPECT_EQ(Reglement_lib::GetTooManyErrorCheckForPlayer(*player), QList<qint16>{0});
    openGame({.klasse = 325, .leaguesDiffer = true});
    player->setSkStatus(0);
    EXPECT_EQ(Reglement_lib::GetTooManyErrorCheckForPlayer(*player), QList<qint16>{0});
}

TEST_F(TeamQuotasTest, CodesAndMarkers) {
    const struct {
        int code;
        bool quota;
        const char* locked;
    } codes[] = {{0, false, "**"},    {6000, false, "**"}, {6020, false, "::"}, {6029, false, "**"},
                 {6030, true, "++"},  {6031, true, "++"},  {6032, true, "++"},  {6033, true, "++"},
                 {6034, true, "++"},  {6035, true, "++"},  {6036, false, "**"}, {6037, true, "++"},
                 {6038, false, "**"}, {6039, false, "**"}, {6040, true, "++"},  {6041, false, "**"},
                 {6043, false, "**"}, {6044, true, "++"},  {6045, false, "**"}, {6046, true, "++"},
                 {6047, false, "**"}};
    for (const auto& c : codes) {
        EXPECT_EQ(Reglement_lib::IsQuotaCode(qint16(c.code)), c.quota) << c.code;
        EXPECT_EQ(Reglement_lib::GetCheckMarker(true, qint16(c.code)), QString::fromLatin1(c.locked))
            << c.code;
        EXPECT_EQ(Reglement_lib::GetCheckMarker(false, qint16(c.code)), QString()) << c.code;
    }
    // Without a counter, and for a code without a list: new empty lists.
    Reglement_lib::ResetPlayerCounter(nullptr);
    EXPECT_EQ(Reglement_lib::GetSurplusPlayers(6030, -1)->Count(), 0);
    EXPECT_EQ(Reglement_lib::GetCountedPlayers(6030)->Count(), 0);
    const auto counter = std::make_shared<cPlayerCounter>();
    Reglement_lib::ResetPlayerCounter(counter);
    EXPECT_EQ(Reglement_lib::GetCountedPlayers(6030).get(), counter->Foreigner().get());
    EXPECT_NE(Reglement_lib::GetCountedPlayers(6039).get(), counter->DivSpecial().get());
    EXPECT_EQ(Reglement_lib::GetSurplusPlayers(6039, 0)->Count(), 0);
}
