// The media sheet: the league logos, the guest on the left and the home team on the right, players placed
// by block and position with their marks, the Other line, the absentees, the officials, and the sheet
// without a game and in French.
#include "core/LocaleEnv.h"
#include "core/ProgramState.h"
#include "events/cGoalies.h"
#include "reports/SheetSupport.h"
#include "reports/rptMedienblatt.h"
#include "reports/rptMedienblattClub.h"
#include "reports/sheets/SheetFixture.h"

namespace {
// The middle of the page: the left team part ends before it.
constexpr qreal kMiddle = 720 + 7550;
} // namespace

// Helpers that tell the two team parts of the sheet apart by where a control sits: a control whose
// left edge is at or right of kMiddle (720 + 7550 = 8270 twips) counts as the right part. Only the
// first page is searched.
class CodesMediaStatsMediaSheetTest : public SheetTest {
protected:
    // The text of the control in the left (guest) or right (home) team part; "<none>" when it is not there.
    static QString inPart(const ActiveReport& report, const QString& name, bool right) {
        for (const PagePrimitive& p : report.Pages().Item(0).items)
            if (p.name == name && (p.rect.left() >= kMiddle) == right)
                return PlainText(p);
        return QStringLiteral("<none>");
    }
    // Controls repeated in a part, such as the absentee rows, are all returned in page order, one
    // entry per control.
    static QStringList allInPart(const ActiveReport& report, const QString& name, bool right) {
        QStringList out;
        for (const PagePrimitive& p : report.Pages().Item(0).items)
            if (p.name == name && (p.rect.left() >= kMiddle) == right)
                out << PlainText(p);
        return out;
    }
};

// The league and season pick the logo picture: league 2 gives 3 in 2024 but 10 in 2025, league 100
// gives 4 in 2022 but 9 in 2023, and leagues such as 0, 5, 10 and 23 give 1.
TEST_F(CodesMediaStatsMediaSheetTest, TheLogoTableAndTheDigitsOfTheOfficialsCaptions) {
    const struct {
        qint16 league;
        qint16 season;
        int picture;
    } cases[] = {{2, 2024, 3},   {2, 2025, 10}, {100, 2022, 4}, {100, 2023, 9}, {5, 2025, 1},
                 {10, 2025, 1},  {23, 2025, 1}, {0, 2025, 1},   {1, 2025, 2},   {53, 2020, 5},
                 {108, 2025, 5}, {81, 2025, 7}, {84, 2025, 8},  {90, 2025, 6},  {91, 2025, 6}};
    for (const auto& c : cases)
        EXPECT_EQ(rptMedienblatt::LigaLogoIndex(c.league, c.season), c.picture)
            << c.league << " " << c.season;
    // All ten league pictures load with a height of 100.
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(SheetSupport::LayoutPicture(QStringLiteral("league-%1.png").arg(i)).height(), 100) << i;
    EXPECT_EQ(rptMedienblatt::ZiffernEntfernen(QStringLiteral("Schiedsrichter 2")),
              QStringLiteral("Schiedsrichter"));
    // Leading and trailing blanks, the digits and the ",|" between them are all removed: " Juge de
    // ligne 1,|3 " becomes "Juge de ligne".
    EXPECT_EQ(rptMedienblatt::ZiffernEntfernen(QStringLiteral(" Juge de ligne 1,|3 ")),
              QStringLiteral("Juge de ligne"));
    // One digit gets two underscores ("7" gives "__"); three digits get none ("123" gives an empty
    // string).
    EXPECT_EQ(rptMedienblattClub::UnterstrichAuffuellen(QStringLiteral("7")), QStringLiteral("__"));
    EXPECT_EQ(rptMedienblattClub::UnterstrichAuffuellen(QStringLiteral("123")), QString());
    // The sort uses the number before "|": 5, 7, 12. Comparing as text would put "12|A" first.
    EXPECT_EQ(rptMedienblattClub::NachNummerSortieren(
                  {QStringLiteral("12|A"), QStringLiteral("5|B"), QStringLiteral("7|C")}),
              QStringList({QStringLiteral("5|B"), QStringLiteral("7|C"), QStringLiteral("12|A")}));
}

// Without a game only the captions and the federation logo are printed, on one page in landscape
// A4.
TEST_F(CodesMediaStatsMediaSheetTest, WithoutGameOnlyTheCaptions) {
    LocaleEnv env("de_CH.UTF-8");
    OpenGame.AbsenceMode = 1;
    auto report = NewReport<rptMedienblatt>();
    const QString text = pageText(*report, QStringLiteral("media-empty-de"));
    for (const char* caption : {"Begegnung:", "Datum:", "Beginn:", "Stadion:", "Saison:", "Liga:", "Typ:",
                                "Teamaufstellungen", "Schiedsrichter:", "Linienrichter:", "Goalie",
                                "Verteidiger Links", "Stürmer Mitte", "Head Coach:", "TARVENNA FEDERATION"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(caption))) << caption;
    EXPECT_TRUE(PlainText(item(*report, QStringLiteral("txtReferees"))).isEmpty());
    EXPECT_EQ(inPart(*report, QStringLiteral("lblClubname"), false), QString());
    EXPECT_EQ(inPart(*report, QStringLiteral("lblOther"), true), QString());
    EXPECT_EQ(item(*report, QStringLiteral("imgLogo")).image,
              SheetSupport::LayoutPicture(QStringLiteral("federation.png")));
    EXPECT_EQ(report->Pages().Count(), 1);
    // PdfInfo reports the page as 842 x 595 points, A4 with the width greater than the height, so
    // the sheet is landscape.
    EXPECT_TRUE(PdfInfo(writePdf(*report, QStringLiteral("media-empty-de")))
                    .contains(QStringLiteral("842 x 595 pts (A4)")));
}

// One game with a home team built to reach every placing rule: goalies, a full line, the Other
// line, marks, absentees, and guest captain marks.
TEST_F(CodesMediaStatsMediaSheetTest, TheLineUpsSideBySide) {
    LocaleEnv env("de_CH.UTF-8");
    TestClock::set(QDateTime(QDate(2026, 5, 6), QTime(21, 15)));
    OpenGame.AbsenceMode = 1;
    // Mark 10 is added to the mark list so that the absentee under it gets its own row labelled
    // "Militär".
    PlayerMarkList().Add(10, QStringLiteral("Militär"), QStringLiteral("M"), true);
    cMatch& m = loadGame(lineupGameNr());
    m.setTypNr(1);
    m.setKlasse(10);
    // League 100 and season 2023 select logo picture 9 from the table above and print the season
    // as "2022/2023".
    m.setLiga(100);
    m.setSaison(2023);
    // Referee 987654 is not in the official list and has no typed name, so txtReferees shows only
    // the second referee.
    m.setSchiedsrichter(987654);
    m.setSchiedsrichterName(QString());
    m.setSchiedsrichter2(officialNr(2));
    m.setLinienrichter1(officialNr(3));
    m.setLinienrichter2(officialNr(4));

    cPlayers& home = *m.HeimSpieler();
    // The home list is emptied first, so only the players added below are placed.
    home.RemoveAll();
    // Three goalies; the starter is a local player whose key differs from his licence number.
    addPlayer(home, 970001, QStringLiteral("Erster"), 1, 1);
    addPlayer(home, 970020, QStringLiteral("Zweiter"), 20, 1);
    // This goalie's licence number 123456 differs from his key 970035; the goalies list below
    // names the starter by 123456.
    addPlayer(home, 970035, QStringLiteral("Starter"), 35, 1, 0, 0, true, 123456);
    auto goalies = std::make_shared<cGoalies>();
    goalies->Add(m.Nr(), 0, 123456, true);
    m.setHeimTorhueter(goalies);
    m.setHeimCaptain(970035);
    // Six left defenders: the sixth goes to the Other line.
    for (qint16 jersey : {2, 3, 4, 6, 8, 9})
        addPlayer(home, 971000 + jersey, QStringLiteral("Links%1").arg(jersey), jersey, 2, 1);
    // A centre defender and two forwards without a line position go to Other; so does a player who does not
    // play nowhere at all.
    addPlayer(home, 972012, QStringLiteral("Mitte"), 12, 2, 2);
    addPlayer(home, 972005, QStringLiteral("Ohne"), 5, 3, 0);
    addPlayer(home, 972007, QStringLiteral("Auch"), 7, 3, 0);
    // Zuschauer is added with a flag that the other players do not get, and the test later finds
    // his name nowhere on the page.
    addPlayer(home, 972050, QStringLiteral("Zuschauer"), 50, 3, 1, 0, false);
    // A foreign assistant captain.
    addPlayer(home, 973017, QStringLiteral("Fremd"), 17, 3, 2)->setAusland(1);
    m.setHeimAssistent1(973017);
    // Absent under marks 2 and 10.
    addPlayer(home, 974040, QStringLiteral("Krank"), 40, 3, 1, 2, false);
    addPlayer(home, 974041, QStringLiteral("Soldat"), 41, 3, 1, 10, false);

    cPlayers& guest = *m.GastSpieler();
    guest.RemoveAll();
    // As both captain and key player, the guest's only player gets "(C,HV-TS)".
    addPlayer(guest, 980010, QStringLiteral("Kapitän"), 10, 3, 3);
    m.setGastCaptain(980010);
    m.setGastKeyplayer(980010);

    auto report = NewReport<rptMedienblatt>();
    const QString text = pageText(*report, QStringLiteral("media-game-de"));
    // Guest left, home right.
    EXPECT_EQ(inPart(*report, QStringLiteral("lblClubname"), false), m.GastName());
    EXPECT_EQ(inPart(*report, QStringLiteral("lblClubname"), true), m.HeimName());
    EXPECT_EQ(inPart(*report, QStringLiteral("txtFWR1Name"), false),
              QStringLiteral("Kapitän Vorname (C,HV-TS)"));
    // The starter first, then the goalie that the list puts last.
    EXPECT_EQ(inPart(*report, QStringLiteral("txtGK1Nr"), true), QStringLiteral("35"));
    EXPECT_EQ(inPart(*report, QStringLiteral("txtGK1Name"), true), QStringLiteral("Starter Vorname (C,1st)"));
    // The second slot holds the goalie the list puts first; Zweiter (20), between the starter and
    // Erster in number, goes to the Other line.
    EXPECT_EQ(inPart(*report, QStringLiteral("txtGK2Name"), true), QStringLiteral("Erster Vorname"));
    EXPECT_EQ(inPart(*report, QStringLiteral("txtDL1Name"), true), QStringLiteral("Links2 Vorname"));
    EXPECT_EQ(inPart(*report, QStringLiteral("txtDL5Name"), true), QStringLiteral("Links8 Vorname"));
    EXPECT_FALSE(text.contains(QStringLiteral("Zuschauer")));
    // The absent players would take this slot, so it must stay empty.
    EXPECT_EQ(inPart(*report, QStringLiteral("txtFWL1Name"), true), QString())
        << "absent players are not placed";
    EXPECT_EQ(inPart(*report, QStringLiteral("txtFWC1Name"), true), QStringLiteral("Fremd Vorname (E) (A)"));
    // The Other line also holds the sixth left defender and the goalie between the starter and the last.
    EXPECT_EQ(inPart(*report, QStringLiteral("lblOther"), true),
              QStringLiteral("Andere: 5-Ohne Vorname, 7-Auch Vorname, 9-Links9 Vorname, 12-Mitte Vorname, "
                             "20-Zweiter Vorname"));
    // The absentees: one row per mark, mark 10 before mark 2.
    EXPECT_EQ(allInPart(*report, QStringLiteral("lblAbsent"), true), QStringList({"Militär", "krank"}));
    // One absentee row per mark, mark 10 first, each with the player's name and jersey number.
    EXPECT_EQ(allInPart(*report, QStringLiteral("txtPlayers"), true),
              QStringList({"Soldat Vorname (41)", "Krank Vorname (40)"}));
    // The header and the officials.
    EXPECT_EQ(PlainText(item(*report, QStringLiteral("lblSeason"))), QStringLiteral("2022/2023"));
    EXPECT_EQ(item(*report, QStringLiteral("imgLogo")).image,
              SheetSupport::LayoutPicture(QStringLiteral("league-9.png")));
    // Only the second referee is listed, because the first is missing from the official list and
    // has no typed name.
    EXPECT_EQ(PlainText(item(*report, QStringLiteral("txtReferees"))), OfficialList().Item(2)->Bezeichnung());
    // Both linesmen are joined with ", " in one text.
    EXPECT_EQ(PlainText(item(*report, QStringLiteral("txtLinesmen"))),
              OfficialList().Item(3)->Bezeichnung() + QStringLiteral(", ") +
                  OfficialList().Item(4)->Bezeichnung());
    // The fixture reads home, then guest, with the game number in parentheses: "Home - Guest
    // (number)".
    EXPECT_EQ(PlainText(item(*report, QStringLiteral("lblFixture"))),
              m.HeimName() + QStringLiteral(" - ") + m.GastName() + QStringLiteral(" (") + m.Leitzahl() +
                  ')');
    EXPECT_EQ(PlainText(item(*report, QStringLiteral("lblDatetime"))),
              SheetSupport::ShortDateTimeText(QDateTime(QDate(2026, 5, 6), QTime(21, 15))));
    // Running rptMedienblatt leaves ReportIsHomeClub false.
    EXPECT_FALSE(ReportIsHomeClub);
}

// With AbsenceMode 0 the absentees come from the game's remarks; the captions follow the French
// locale and suffix.
TEST_F(CodesMediaStatsMediaSheetTest, AbsenteesFromTheRemarksAndFrenchCaptions) {
    LocaleEnv env("fr_CH.UTF-8");
    LanguageSuffix = QStringLiteral("F");
    OpenGame.AbsenceMode = 0;
    cMatch& m = loadGame(lineupGameNr());
    const auto first = m.HeimSpieler()->Item(1);
    // The remark names the first home player by number with "(malade)", ended by "|".
    m.setBemerkungen2(QString::number(first->SpielerNr()) + QStringLiteral(" (malade)|"));
    auto report = NewReport<rptMedienblatt>();
    const QString text = pageText(*report, QStringLiteral("media-game-fr"));
    EXPECT_EQ(PlainText(item(*report, QStringLiteral("lblReferee"))), QStringLiteral("Arbitre:"));
    EXPECT_EQ(PlainText(item(*report, QStringLiteral("lblLinesman"))), QStringLiteral("Juge de ligne:"));
    EXPECT_TRUE(text.contains(QStringLiteral("Alignements des équipes")));
    EXPECT_EQ(allInPart(*report, QStringLiteral("lblAbsent"), false), QStringList{"Absents, blessés"});
    // The guest side has no remark, yet its absentee caption is still printed with one empty row.
    EXPECT_EQ(allInPart(*report, QStringLiteral("txtPlayers"), false), QStringList{QString()});
    EXPECT_EQ(allInPart(*report, QStringLiteral("lblAbsent"), true), QStringList{"Absents, blessés"});
    // The home absentee row contains the first home player's name, taken from the remark.
    EXPECT_TRUE(inPart(*report, QStringLiteral("txtPlayers"), true).contains(first->Name()));
}
