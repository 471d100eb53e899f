// The team sheet of a demo game: its pages by roster length, the header of the game and without a game, the
// officials, the legend, what the tick answer changes, and the pages as a PDF file.
#include "core/ProgramState.h"
#include "reports/TeamSheetFixture.h"

#include "core/LocaleEnv.h"
#include "core/Localisation.h"
#include "core/VbHelpers.h"
#include "exchange/Vellacor_lib_games.h"
#include "model/Vellacor_lib_rules.h"
#include "reports/rptSpielerAufstellung.h"
#include "reports/rptSpielerLineup.h"

namespace {

class TeamSheetTest : public TeamSheetFixture {
protected:
    // Two officials of the demo's address list.
    QList<qint32> officials() {
        QList<qint32> nrs;
        for (const QString& nr : demo->rows(QStringLiteral("SELECT Nr FROM tbAdresse ORDER BY Nr LIMIT 4")))
            nrs << nr.toInt();
        return nrs;
    }
    static QString nameOf(qint32 official) {
        const auto sr = OfficialList().Item(OfficialList().GetIndex(official));
        return sr->Nachname + QLatin1Char(' ') + sr->Vorname;
    }
};

} // namespace

TEST_F(TeamSheetTest, PageCountIsFortyPlayersAPageAndAtLeastOne) {
    const struct {
        int players;
        int pages;
    } cases[] = {{0, 1}, {1, 1}, {39, 1}, {40, 1}, {41, 2}, {80, 2}, {81, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(TeamSheetPageCount(c.players), c.pages) << c.players;
}

// Rosters of 0, 40 and 41 players: one page, one full page, and a second page with the 41st player alone.
TEST_F(TeamSheetTest, PagesHoldFortyRowsAndTheLastPageTheRest) {
    loadGame();
    CurrentMatch().setTypNr(2);
    const struct {
        int players;
        QList<QStringList> pageNames;
    } cases[] = {
        {0, {{}}},
        {40, {{"Name001", "Name040"}}},
        {41, {{"Name001", "Name040"}, {"Name041"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.players);
        homeRoster(c.players);
        const auto sheet = MergeTeamSheet(true, true);
        ASSERT_TRUE(sheet->Pages().Committed());
        const int pages = int(c.pageNames.size());
        ASSERT_EQ(sheet->Pages().Count(), pages);
        const QString file = path(QStringLiteral("sheet-%1.pdf").arg(c.players));
        const QStringList texts = PdfPages(sheet->Pages(), file);
        ASSERT_EQ(texts.size(), pages);
        for (int p = 0; p < pages; ++p) {
            const ReportPage& page = sheet->Pages().Item(p);
            const QStringList names = TextsOf(page, QStringLiteral("txtPlayerNachname"));
            EXPECT_EQ(names.size(), p + 1 < pages ? 40 : c.players - 40 * p) << p;
            if (!c.pageNames[p].isEmpty()) {
                EXPECT_EQ(names.first(), c.pageNames[p].first());
                EXPECT_EQ(names.last(), c.pageNames[p].last());
            }
            EXPECT_TRUE(texts[p].contains(QStringLiteral("Seite %1 / %2").arg(p + 1).arg(pages))) << p;
            for (const QString& name : c.pageNames[p])
                EXPECT_TRUE(texts[p].contains(name)) << name.toStdString();
            // Every page carries the header, the legend, the diagram and the disclaimer.
            for (const QString& text :
                 {LoadResString(10543), LoadResString(10538), LoadResString(10540), QStringLiteral("5. Linie"),
                  QStringLiteral("GK1"), QStringLiteral("ohne Gewähr")})
                EXPECT_TRUE(texts[p].contains(text)) << p << " " << text.toStdString();
        }
        if (pages == 2) {
            EXPECT_FALSE(texts[1].contains(QStringLiteral("Name040")));
            EXPECT_FALSE(texts[0].contains(QStringLiteral("Name041")));
            RenderForALook(file, QStringLiteral("41"));
        }
    }
}

// The header of a loaded game: the team's name (not the game's), fixture, date, stadium, season, league,
// coach and officials; the title-like fixture uses the game's team names.
TEST_F(TeamSheetTest, HeaderShowsTheGameAndTheTeam) {
    loadGame();
    cMatch& m = CurrentMatch();
    m.setHeimName(QStringLiteral("Heim im Spiel"));
    HeimTeam().setName(QStringLiteral("Heim im Kader"));
    m.setStadion(QStringLiteral("Eishalle Nord"));
    m.setSaison(2013);
    m.setAnfang(QDateTime(QDate(2012, 11, 3), QTime(17, 30)));
    const auto sheet = MergeTeamSheet(true, false);
    const ReportPage& page = sheet->Pages().Item(0);
    EXPECT_EQ(TextsOf(page, QStringLiteral("lblClubname")), QStringList{"Heim im Kader"});
    EXPECT_EQ(TextsOf(page, QStringLiteral("lblFixture")),
              QStringList{"Heim im Spiel - " + m.GastName() + " (" + m.Leitzahl() + ")"});
    EXPECT_EQ(TextsOf(page, QStringLiteral("lblDate")), QStringList{Vb::ShortDateText(QDate(2012, 11, 3))});
    EXPECT_EQ(TextsOf(page, QStringLiteral("lblStadion")), QStringList{"Eishalle Nord"});
    EXPECT_EQ(TextsOf(page, QStringLiteral("lblSeason")), QStringList{"2012/2013"});
    EXPECT_EQ(TextsOf(page, QStringLiteral("lblLeague")), QStringList{Vellacor_lib::GetGameLeague(m.Nr())});
    EXPECT_FALSE(Vellacor_lib::GetGameLeague(m.Nr()).isEmpty());
    EXPECT_EQ(TextsOf(page, QStringLiteral("lblSR")), QStringList{"Schiedsrichter:"});
    EXPECT_EQ(TextsOf(page, QStringLiteral("lblLM")), QStringList{"Linienrichter:"});
    EXPECT_EQ(ItemsOf(page, QStringLiteral("Image1")).size(), 1);
    EXPECT_EQ(TeamSheetLogo().size(), QSize(71, 106));
    // The guest's sheet names the guest team and its coach.
    const auto guest = MergeTeamSheet(false, false);
    EXPECT_EQ(TextsOf(guest->Pages().Item(0), QStringLiteral("lblClubname")), QStringList{GastTeam().Name()});
    const qint16 coach = CoachList().GetIndex(m.GastCoach());
    const QString coachName =
        coach > 0 ? CoachList().Item(coach)->Nachname + QLatin1Char(' ') + CoachList().Item(coach)->Vorname
                  : QString();
    EXPECT_EQ(TextsOf(guest->Pages().Item(0), QStringLiteral("txtCoach")), QStringList{coachName});
}

// The referees and linesmen: each found one surname first, the second after ", ", one not found left out
// when no name was typed for him.
TEST_F(TeamSheetTest, OfficialsLeaveOutWhoIsNotFound) {
    loadGame();
    CurrentMatch().setSchiedsrichterName(QString());
    CurrentMatch().setSchiedsrichter2Name(QString());
    CurrentMatch().setLinienrichter1Name(QString());
    CurrentMatch().setLinienrichter2Name(QString());
    const QList<qint32> nrs = officials();
    ASSERT_GE(nrs.size(), 2);
    const struct {
        qint32 first, second;
        QString text;
    } cases[] = {
        {nrs[0], nrs[1], nameOf(nrs[0]) + ", " + nameOf(nrs[1])},
        {0, nrs[1], nameOf(nrs[1])},
        {-5, nrs[1], nameOf(nrs[1])},
        {nrs[0], 0, nameOf(nrs[0])},
        {0, 0, QString()},
    };
    for (const auto& c : cases) {
        CurrentMatch().setSchiedsrichter(c.first);
        CurrentMatch().setSchiedsrichter2(c.second);
        CurrentMatch().setLinienrichter1(c.second);
        CurrentMatch().setLinienrichter2(c.first);
        const ReportPage page = MergeTeamSheet(true, false)->Pages().Item(0);
        EXPECT_EQ(TextsOf(page, QStringLiteral("txtSR")), QStringList{c.text}) << c.first << " " << c.second;
        const QString linesmen =
            c.first > 0 && c.second > 0 ? nameOf(c.second) + ", " + nameOf(c.first) : c.text;
        EXPECT_EQ(TextsOf(page, QStringLiteral("txtLM")), QStringList{linesmen});
    }
}

// Without a game the header keeps its captions as blanks to fill in, and the names stay empty.
TEST_F(TeamSheetTest, WithoutAGameOnlyTheCaptionsPrint) {
    const auto sheet = MergeTeamSheet(true, true);
    ASSERT_EQ(sheet->Pages().Count(), 1);
    const ReportPage& page = sheet->Pages().Item(0);
    const struct {
        const char* control;
        QString text;
    } cases[] = {{"lblFixture", "Begegnung:"},
                 {"lblDate", "Datum:"},
                 {"lblStadion", "Stadion:"},
                 {"lblSeason", "Saison:"},
                 {"lblLeague", "Liga:"},
                 {"lblTrainer", "Head Coach:"},
                 {"txtSR", ""},
                 {"txtLM", ""},
                 {"txtCoach", ""},
                 {"lblClubname", ""},
                 {"txtSeite", "Seite 1 / 1"}};
    for (const auto& c : cases)
        EXPECT_EQ(TextsOf(page, QLatin1String(c.control)), QStringList{c.text}) << c.control;
    EXPECT_TRUE(TextsOf(page, QStringLiteral("txtPlayerNachname")).isEmpty());
    const QStringList texts = PdfPages(sheet->Pages(), path(QStringLiteral("empty.pdf")));
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Begegnung:")));
    RenderForALook(path(QStringLiteral("empty.pdf")), QStringLiteral("no-game"));
}

TEST_F(TeamSheetTest, DigitsCommasAndBarsAreRemoved) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"Schiedsrichter 2", "Schiedsrichter"},
                 {"Juge de ligne 1", "Juge de ligne"},
                 {" 1,2|3 Arbitro 4 ", "Arbitro"},
                 {"a1b", "ab"},
                 {"", ""},
                 {"12", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(rptSpielerliste::ZiffernEntfernen(QString::fromUtf8(c.in)), QString::fromUtf8(c.out))
            << c.in;
    // The captions in French and Italian lose their numbers too.
    for (const char* lang : {"fr_CH.UTF-8", "it_CH.UTF-8"}) {
        LocaleEnv env(lang);
        const ReportPage page = MergeTeamSheet(true, false)->Pages().Item(0);
        EXPECT_EQ(TextsOf(page, QStringLiteral("lblSR")),
                  QStringList{rptSpielerliste::ZiffernEntfernen(LoadResString(2562)) + ":"});
        EXPECT_FALSE(TextsOf(page, QStringLiteral("lblSR")).first().contains(QRegularExpression("\\d")));
    }
}

// The top-scorer line of the legend names the Halvestra top scorer only in class 10 of game type 1; the
// absence lines are the catalogue's marks, or "AB" in the remarks' mode.
TEST_F(TeamSheetTest, LegendFollowsTheGameAndTheAbsenceMode) {
    loadGame();
    const struct {
        qint16 typ, klasse;
        int res;
    } scorers[] = {{1, 10, 10584}, {1, 20, 2621}, {2, 10, 2621}, {11, 10, 2621}};
    for (const auto& c : scorers) {
        CurrentMatch().setTypNr(c.typ);
        CurrentMatch().setKlasse(c.klasse);
        const ReportPage page = MergeTeamSheet(true, false)->Pages().Item(0);
        EXPECT_EQ(TextsOf(page, QStringLiteral("txtT")), QStringList{LoadResString(c.res)})
            << c.typ << c.klasse;
    }
    CurrentMatch().setTypNr(2);
    OpenGame.AbsenceMode = 1;
    ReportPage page = MergeTeamSheet(true, false)->Pages().Item(0);
    ASSERT_GT(PlayerMarkList().Count(), 0);
    EXPECT_EQ(TextsOf(page, QStringLiteral("lblV")), QStringList{PlayerMarkList().GetAcronymList()});
    EXPECT_EQ(TextsOf(page, QStringLiteral("txtV")), QStringList{PlayerMarkList().GetNameList()});
    const struct {
        const char* control;
        const char* text;
    } marks[] = {{"lblTS", "TS"}, {"lblC", "C"}, {"lblA", "A"}, {"lblG", "1st"}, {"lblX", "X"}};
    for (const auto& mark : marks)
        EXPECT_EQ(TextsOf(page, QLatin1String(mark.control)), QStringList{mark.text}) << mark.control;
    OpenGame.AbsenceMode = 0;
    page = MergeTeamSheet(true, false)->Pages().Item(0);
    EXPECT_EQ(TextsOf(page, QStringLiteral("lblV")), QStringList{"AB"});
    EXPECT_EQ(TextsOf(page, QStringLiteral("txtV")), QStringList{"Abwesend, Verletzt"});
    // Marks mode with an empty catalogue: no absence lines.
    demo->exec(QStringLiteral("DELETE FROM tbSpielerMerkmal"));
    ResetPlayerMarkList();
    OpenGame.AbsenceMode = 1;
    page = MergeTeamSheet(true, false)->Pages().Item(0);
    EXPECT_EQ(TextsOf(page, QStringLiteral("lblV")), QStringList{""});
    EXPECT_EQ(TextsOf(page, QStringLiteral("txtV")), QStringList{""});
}

// Yes ticks the playing players, prints the roles and absence marks and fills the diagram; No leaves those
// empty, and the eligibility marks print either way.
TEST_F(TeamSheetTest, TheAnswerDecidesTicksRolesAndDiagram) {
    loadGame();
    cMatch& m = CurrentMatch();
    m.setTypNr(1);
    auto roster = std::make_shared<cPlayers>();
    // A goalie who starts, a captain on line 1, an absent player with a not-playing mark, and a player of our
    // own without a card, whom the check locks.
    const auto goalie = addPlayer(*roster, 1, 1, true, 1, 0);
    const auto captain = addPlayer(*roster, 9, 3, true, 1, 1);
    const auto absent = addPlayer(*roster, 12, 2, false);
    absent->setMerkmal(PlayerMarkList().GetByNr(1));
    ASSERT_TRUE(absent->Merkmal()->SpieltNicht());
    addPlayer(*roster, 33, 3, false);
    HeimTeam().setSpieler(roster);
    m.setHeimSpieler(roster->Clone());
    m.setHeimCaptain(captain->Nr());
    m.setHeimKeyplayer(captain->Nr());
    m.HeimTorhueter()->RemoveAll();
    m.HeimTorhueter()->Add(m.Nr(), 0, goalie->LizenzNr(), true);
    OpenGame.AbsenceMode = 1;
    const struct {
        bool fill;
        QStringList x, labels;
        QString gk1, fwl1;
    } cases[] = {
        {true, {"X", "X", "", ""}, {"1st", "TS,C", PlayerMarkList().GetByNr(1)->Kuerzel(), ""}, "1", "9"},
        {false, {"", "", "", ""}, {"", "", "", ""}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fill);
        const auto sheet = MergeTeamSheet(true, c.fill);
        const ReportPage& page = sheet->Pages().Item(0);
        EXPECT_EQ(TextsOf(page, QStringLiteral("txtPlayerX")), c.x);
        EXPECT_EQ(TextsOf(page, QStringLiteral("txtLabel")), c.labels);
        EXPECT_EQ(TextsOf(page, QStringLiteral("txtSpielerGK1")), QStringList{c.gk1});
        EXPECT_EQ(TextsOf(page, QStringLiteral("txtPlayerLine1FWL")), QStringList{c.fwl1});
        // Our own players have no card: locked, "**" and italics, no box to tick.
        const QStringList names = TextsOf(page, QStringLiteral("txtPlayerNachname"));
        ASSERT_EQ(names.size(), 4);
        for (const QString& name : names)
            EXPECT_TRUE(name.startsWith(QStringLiteral("**"))) << name.toStdString();
        EXPECT_TRUE(ItemsOf(page, QStringLiteral("txtPlayerVorname")).first().font.italic());
        EXPECT_TRUE(ItemsOf(page, QStringLiteral("chkSpieler")).isEmpty());
        const QStringList texts = PdfPages(sheet->Pages(), path(QStringLiteral("answer.pdf")));
        ASSERT_EQ(texts.size(), 1);
        EXPECT_TRUE(texts[0].contains(QStringLiteral("**Name009")));
        EXPECT_EQ(texts[0].contains(QStringLiteral("TS,C")), c.fill);
        if (c.fill)
            RenderForALook(path(QStringLiteral("answer.pdf")), QStringLiteral("ticked"));
    }
    // In the remarks' mode an absent player is "AB" when his number is in the side's part of the remarks.
    OpenGame.AbsenceMode = 0;
    m.setBemerkungen2(QStringLiteral("12, 40|7"));
    const ReportPage page = MergeTeamSheet(true, true)->Pages().Item(0);
    EXPECT_EQ(TextsOf(page, QStringLiteral("txtLabel")), QStringList({"1st", "TS,C", "AB", ""}));
}

// The demo roster as the main window loads it: jersey, names, function, licence, birth year and nationality
// of every player, in roster order.
TEST_F(TeamSheetTest, RowsShowTheDemoRoster) {
    loadGame();
    CurrentMatch().setTypNr(2);
    const auto roster = HeimTeam().Spieler();
    const ReportPage page = MergeTeamSheet(true, false)->Pages().Item(0);
    QStringList numbers, licences, years, functions, nations;
    for (const auto& p : roster->NewEnum()) {
        numbers << QString::number(p->SpielerNr());
        licences << QString::number(p->LizenzNr());
        years << QString::number(p->Jahrgang());
        functions << demo->value(
                             QStringLiteral("SELECT Name FROM tbPosition WHERE Nr = %1").arg(p->Position()))
                         .toString();
        nations << (Vellacor_lib::IsForeignPlayer(*p) ? QStringLiteral("Aus.") : QStringLiteral("Inländer"));
    }
    EXPECT_EQ(TextsOf(page, QStringLiteral("txtPlayerNr")), numbers);
    EXPECT_EQ(TextsOf(page, QStringLiteral("txtPlayerLizenz")), licences);
    EXPECT_EQ(TextsOf(page, QStringLiteral("txtPlayerGeb")), years);
    EXPECT_EQ(TextsOf(page, QStringLiteral("txtPlayerFunktion")), functions);
    EXPECT_EQ(TextsOf(page, QStringLiteral("txtPlayerNat")), nations);
    EXPECT_EQ(ItemsOf(page, QStringLiteral("chkSpieler")).size(), roster->Count());
}
