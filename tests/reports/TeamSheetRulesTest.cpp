// The team sheet of a team under the eligibility rules: the marks of the check around the names, the counter
// of one print spanning its pages without counting a player twice, and the rules' state and result rows as
// they were before the print.
#include "reports/TeamSheetFixture.h"
#include "rules/EligibilityFixture.h"

#include "model/cClasses.h"
#include "model/cPlayerCounter.h"
#include "rules/cForeignerContingents.h"

namespace {

class TeamSheetRulesTest : public EligibilityFixture {
protected:
    void TearDown() override {
        HeimTeam().setSpieler(std::make_shared<cPlayers>());
        EligibilityFixture::TearDown();
    }
    void foreignerQuota(int klasse, int quota) {
        quotaException(klasse, klasse, kHomeClub, quota);
        ResetForeignerContingents();
    }
    static PlayerSpec foreigner() { return {.jahrgang = 1995, .ausland = 1}; }

    // The home roster of the game: one player a spec, jersey numbers 1, 2, …
    std::shared_ptr<cPlayers> roster(const QList<std::pair<PlayerSpec, QList<CardSpec>>>& players) {
        std::shared_ptr<cPlayers> list;
        int jersey = 0;
        for (const auto& [spec, cards] : players)
            addPlayer(spec, cards, {}, list, ++jersey);
        HeimTeam().setSpieler(list);
        return list;
    }
    QStringList resultRows() {
        return sql().rows(
            QStringLiteral("SELECT Spieler, Berechtigung, SperreNr FROM tbSpiel_Spieler_Berechtigung "
                           "WHERE Spiel = %1 ORDER BY Spieler")
                .arg(kGame));
    }
    static QList<int> jerseys(const std::shared_ptr<cBasicPlayers>& list) {
        QList<int> out;
        for (const auto& p : list->NewEnum())
            out << p->SpielerNr;
        return out;
    }
};

} // namespace

// "::" for a temporary licence, "++" for a quota, "**" for any other reason, in italics and without the box;
// "??" after the names of a player with notes, checked or not.
TEST_F(TeamSheetRulesTest, MarksOfTheCheckAroundTheNames) {
    foreignerQuota(30, 1);
    openGame({.klasse = 30});
    PlayerSpec withNotes;
    withNotes.notes = 1;
    roster({{{}, {{}}},
            {{}, {{.typ = 2}}},
            {foreigner(), {{}}},
            {foreigner(), {{}}},
            {{}, {{.club = kOtherClub}}},
            {withNotes, {{}}}});
    const struct {
        int typ;
        bool fill;
        QStringList vornamen;
        QList<bool> italic;
        int boxes;
    } cases[] = {
        {1,
         true,
         {"Vorname", "::Vorname", "Vorname", "++Vorname", "**Vorname", "**Vorname??"},
         {false, true, false, true, true, true},
         2},
        {1,
         false,
         {"Vorname", "::Vorname", "Vorname", "++Vorname", "**Vorname", "**Vorname??"},
         {false, true, false, true, true, true},
         2},
        {2,
         true,
         {"Vorname", "Vorname", "Vorname", "Vorname", "Vorname", "Vorname??"},
         {false, false, false, false, false, false},
         6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typ * 10 + c.fill);
        CurrentMatch().setTypNr(qint16(c.typ));
        const auto sheet = MergeTeamSheet(true, c.fill);
        const ReportPage& page = sheet->Pages().Item(0);
        EXPECT_EQ(TextsOf(page, QStringLiteral("txtPlayerVorname")), c.vornamen);
        QStringList nachnamen;
        for (const QString& v : c.vornamen)
            nachnamen << QString(v).replace(QStringLiteral("Vorname"), QStringLiteral("Name %1"));
        QStringList got = TextsOf(page, QStringLiteral("txtPlayerNachname"));
        for (int i = 0; i < got.size() && i < nachnamen.size(); ++i)
            nachnamen[i] = nachnamen[i].arg(HeimTeam().Spieler()->Item(i + 1)->Nr());
        EXPECT_EQ(got, nachnamen);
        QList<bool> italic;
        for (const PagePrimitive& item : ItemsOf(page, QStringLiteral("txtPlayerNachname")))
            italic << item.font.italic();
        EXPECT_EQ(italic, c.italic);
        EXPECT_EQ(ItemsOf(page, QStringLiteral("chkSpieler")).size(), c.boxes);
        const QStringList texts = PdfPages(sheet->Pages(), path(QStringLiteral("rules.pdf")));
        ASSERT_EQ(texts.size(), 1);
        EXPECT_EQ(texts[0].contains(QStringLiteral("++Vorname")), c.typ == 1);
        if (c.typ == 1 && c.fill)
            RenderForALook(path(QStringLiteral("rules.pdf")), QStringLiteral("rules"));
    }
}

// A roster of 45 with foreigners at places 41 and 42 and a quota of 2: the 41st player is checked once, on
// page 2, so the print counts as the check of the whole team does and marks nobody beyond the quota; the
// result rows stay those of that check.
TEST_F(TeamSheetRulesTest, OnePrintCountsEveryPlayerOnce) {
    foreignerQuota(30, 2);
    openGame({.klasse = 30});
    QList<std::pair<PlayerSpec, QList<CardSpec>>> players;
    for (int i = 1; i <= 45; ++i)
        players.append({i == 41 || i == 42 ? foreigner() : PlayerSpec{}, {{}}});
    const auto list = roster(players);
    const auto own = std::make_shared<cPlayerCounter>();
    Reglement_lib::CheckTeam(list, own);
    const QStringList rows = resultRows();
    ASSERT_EQ(rows.size(), 45);

    std::shared_ptr<cPlayerCounter> printed;
    const auto sheet = MergeTeamSheet(true, true, &printed);
    ASSERT_EQ(sheet->Pages().Count(), 2);
    ASSERT_TRUE(printed);
    EXPECT_NE(printed, own);
    EXPECT_EQ(printed->NofPlayers(), own->NofPlayers());
    EXPECT_EQ(printed->NofForeigners(), own->NofForeigners());
    EXPECT_EQ(printed->NofForeigners(), 2);
    EXPECT_EQ(jerseys(printed->GetSurplusPlayerForeigner(2)), QList<int>());
    const QStringList page2 = TextsOf(sheet->Pages().Item(1), QStringLiteral("txtPlayerVorname"));
    EXPECT_EQ(page2, QStringList({"Vorname", "Vorname", "Vorname", "Vorname", "Vorname"}));
    EXPECT_EQ(resultRows(), rows);
}

// The rules' player list and team counter in force before the print are in force after it, untouched.
TEST_F(TeamSheetRulesTest, ThePrintLeavesTheRulesAsItFoundThem) {
    openGame({.klasse = 30});
    const auto list = roster({{foreigner(), {{}}}, {{}, {{}}}});
    // What the main window's last check left: the guest side's list and counter.
    std::shared_ptr<cPlayers> guest;
    PlayerSpec guestPlayer;
    guestPlayer.home = false;
    addPlayer(guestPlayer, {{}}, {}, guest, 7);
    const auto counter = std::make_shared<cPlayerCounter>();
    Reglement_lib::CheckTeam(guest, counter);
    ASSERT_EQ(counter->NofPlayers(), 1);
    for (bool fill : {true, false}) {
        MergeTeamSheet(true, fill);
        EXPECT_EQ(Reglement_lib::RulePlayerList(), guest);
        EXPECT_EQ(Reglement_lib::RulePlayerCounter(), counter);
        EXPECT_EQ(counter->NofPlayers(), 1);
    }
    // Before any check the rules had none; the print leaves none.
    Transfer_lib::SetPlayers(nullptr);
    Reglement_lib::ResetPlayerCounter(nullptr);
    MergeTeamSheet(true, true);
    EXPECT_FALSE(Reglement_lib::RulePlayerList());
    EXPECT_FALSE(Reglement_lib::RulePlayerCounter());
    EXPECT_EQ(list->Count(), 2);
}

// A registered goalie whom the check finds playing out: his own position after his last name, in the
// language of the user; the function column shows the position he plays.
TEST_F(TeamSheetRulesTest, AGoalieWhoPlaysOutShowsHisOwnPosition) {
    exec(QStringLiteral("INSERT INTO tbPosition (Nr, Name, NameF, NameI) VALUES (1, 'Torhüter', 'Gardien', "
                        "'Portiere'), (2, 'Verteidiger', 'Défenseur', 'Difensore'), (3, 'Stürmer', "
                        "'Attaquant', 'Attaccante')"));
    // The moskito classes in one category: a registered goalie may play out in class 370.
    exec(QStringLiteral("UPDATE tbKlasse SET KategorieNr = 350 WHERE Nr IN (360, 365)"));
    ResetClassList();
    openGame({.klasse = 370});
    std::shared_ptr<cPlayers> list;
    const auto player = addPlayer({.jahrgang = 2014, .position = 2, .originalPosition = 1}, {{}},
                                  {{.klasse = 365, .anzahl = 3}}, list, 5);
    HeimTeam().setSpieler(list);
    const ReportPage page = MergeTeamSheet(true, false)->Pages().Item(0);
    EXPECT_EQ(TextsOf(page, QStringLiteral("txtPlayerNachname")),
              QStringList{QStringLiteral("Name %1 (Torhüter)").arg(player->Nr())});
    EXPECT_EQ(TextsOf(page, QStringLiteral("txtPlayerFunktion")), QStringList{"Verteidiger"});
    EXPECT_EQ(ItemsOf(page, QStringLiteral("chkSpieler")).size(), 1);
}
