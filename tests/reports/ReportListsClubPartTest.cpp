/*
 * Tests the three club part layouts (base, from 2007, sponsor) by placing two of them in a main
 * report, with the home part on top and the guest part starting at kGuestTop. SetUp gives both
 * sides the same team name, six players, one goal and one penalty each, and two home shot rows.
 * MainReport sets the shared page counters and runs the main report, whose detail pass builds both
 * parts. PartColumn then splits the laid-out cells by their vertical position. The tests check
 * each side's lists, the sponsor shot total across pages, the fixed labels, and that texts fit and
 * render to PDF and PNG.
 */
#include "reports/GameReportListsFixture.h"
#include "reports/engine/PopplerTools.h"
#include "reports/engine/ScriptReport.h"
#include "support/Artefacts.h"

#include "events/cFoul.h"
#include "events/cFouls.h"
#include "reports/engine/ReportExport.h"
#include "reports/rptSpielbericht0607Club.h"
#include "reports/rptSpielberichtClub.h"
#include "reports/rptSpielberichtClubQuenz.h"

#include <QFileInfo>
#include <QImage>

namespace {

// Vertical position where the guest part starts. PartColumn counts any cell whose top lies above
// it as home, and the detail section is twice this tall.
constexpr qreal kGuestTop = 7400;

class ReportListsClubPartTest : public GameReportListsFixture {
protected:
    // Both sides get the same name, so only each part's Home flag can tell home and guest lists
    // apart.
    void SetUp() override {
        GameReportListsFixture::SetUp();
        ClearSides();
        match().setHeimName(QStringLiteral("EHC Seewil"));
        match().setGastName(QStringLiteral("EHC Seewil"));
        for (int i = 0; i < 6; ++i) {
            // Home players wear 10 to 15 with licences 701000 to 701005, and guests wear 20 to 25
            // with licences 702000 to 702005. The goal, penalty and shot rows below refer to
            // players by these licences.
            AddPlayer(true, 100 + i, qint16(10 + i), QStringLiteral("Heimann%1").arg(i), "Hugo",
                      i == 0 ? 1 : 3, 1, 1990, 701000 + i);
            AddPlayer(false, 200 + i, qint16(20 + i), QStringLiteral("Gastmann%1").arg(i), "Gian",
                      i == 0 ? 1 : 2, 1, 1991, 702000 + i);
        }
        // Home goal by licence 701001 (number 11) with assist 701002, and guest goal by 702003
        // (number 23). These are the first txtSpieler1 values the tests expect.
        match().HeimTore()->Add(match().Nr(), 512, 701001, 701002, 0, true, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                0, 0);
        match().GastTore()->Add(match().Nr(), 1733, 702003, 0, 0, false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                0);
        // The foul number of cFouls' item 1, used for both penalties.
        const quint8 foul = quint8(cFouls().Item(1)->Nr());
        // Penalties on licences 701004 (number 14) and 702005 (number 25), expected first in each
        // part's txtSpieler column. The home time 1410 prints as "14 : 10".
        match().HeimStrafen()->Add(match().Nr(), 701004, foul, 2, 1410, 1410, 1610, -1);
        match().GastStrafen()->Add(match().Nr(), 702005, foul, 2, 4410, 4410, 4610, 0);
        // The two home shot rows carry 6 and 1 in the same position. The sponsor part shows 6, 1,
        // 0 in txtSoG and a home total of 7; the guest side, with no rows, totals 0.
        match().HeimSoG()->Add(match().Nr(), true, 701001, 3, 2, 1, 0, 0, 6, 0);
        match().HeimSoG()->Add(match().Nr(), true, 701002, 1, 0, 0, 0, 0, 1, 0);
        // Status 9 is the value that makes the lists fill rows after the last entry with dashes.
        match().setStatus(9);
    }

    // A main report standing in for the game report's: the home club part on top, the guest club part below,
    // each told its side and given the team name, as the main report does it.
    template <class Club> std::shared_ptr<ScriptReport> MainReport(qint16 page = 1, qint16 pages = 1) {
        // Shared page counters read by the parts while they format; the sponsor shot total depends
        // on page equalling pages.
        ReportCurrentPage = page;
        ReportPageCount = pages;
        auto main = NewReport<ScriptReport>(QStringLiteral("rptMain"));
        main->PageSettings.LeftMargin = main->PageSettings.RightMargin = 370;
        main->PageSettings.TopMargin = main->PageSettings.BottomMargin = 500;
        main->AddSection(ReportSection::Kind::Detail, QStringLiteral("Detail"), 2 * kGuestTop);
        ReportControl* club1 =
            main->Detail->AddSubReport(QStringLiteral("srptClub1"), QRectF(0, 0, 11160, 6000));
        ReportControl* club2 =
            main->Detail->AddSubReport(QStringLiteral("srptClub2"), QRectF(0, kGuestTop, 11160, 6000));
        // m_fillFoot is captured by value here, so a test must set it before calling MainReport.
        main->onDetail = [club1, club2, fillFoot = m_fillFoot](ScriptReport&, int pass) {
            // Only passes 0 and 1 build and attach parts; later passes return without touching the
            // subreports.
            if (pass > 1)
                return;
            for (bool home : {true, false}) {
                // Each side gets a fresh part, with Home set before its club text is written.
                auto club = NewReport<Club>();
                club->Home = home;
                club->Detail->Controls()
                    .Item(QStringLiteral("txtClub"))
                    ->setText(home ? CurrentMatch().HeimName() : CurrentMatch().GastName());
                if (fillFoot)
                    FillFoot(*club);
                (home ? club1 : club2)->setReport(club);
            }
        };
        main->Run();
        return main;
    }
    bool m_fillFoot = false;
    // What the main report writes into a club part's head, goalie table, totals and coach line.
    static void FillFoot(ActiveReport& club) {
        for (ReportControl* c : club.Detail->Controls()) {
            QString text;
            if (c->Name().startsWith("txtGoalie"))
                text = c->Name().contains("Zeit") ? "59 : 59" : "X";
            else if (c->Name() == "txtCoach")
                text = "Zimmermann-Obrist Jean-Christophe";
            else if (c->Name() == "txtLiga")
                text = "2. Liga / 2e ligue";
            else if (c->Name() == "txtStrafenTotal" || c->Name() == "txtTorTotal")
                text = "104";
            else
                continue;
            if (c->kind() == ReportControl::Kind::Label)
                c->setCaption(text);
            else
                c->setText(text);
        }
    }
    // The texts of a control in the home (top) or guest (bottom) part of the page.
    static QStringList PartColumn(const ReportPage& page, const QString& name, bool home) {
        // Cells keep the order Cells returns; only the comparison of the cell top with kGuestTop
        // picks the side.
        QStringList texts;
        for (const PagePrimitive* cell : Cells(page, name))
            if ((cell->rect.top() < kGuestTop) == home)
                texts << cell->text;
        return texts;
    }
};

} // namespace

// Two sides with the same team name: the home part prints the home side's lists and the guest part the
// guest side's, each list once with its fixed number of rows.
TEST_F(ReportListsClubPartTest, SameTeamNamesHomeAboveGuestBelow) {
    // Each part has 22 name rows. Goal rows are 21 in the base layout and 20 in the others.
    const auto check = [](const ReportPage& page, int goalRows) {
        for (bool home : {true, false}) {
            SCOPED_TRACE(home);
            const QStringList names = PartColumn(page, "txtName", home);
            ASSERT_EQ(names.size(), 22);
            EXPECT_TRUE(names.first().startsWith(home ? "Heimann" : "Gastmann"))
                << names.first().toStdString();
            EXPECT_EQ(PartColumn(page, "txtClub", home), QStringList{"EHC Seewil"});
            EXPECT_EQ(PartColumn(page, "txtSpieler1", home).size(), goalRows);
            EXPECT_EQ(PartColumn(page, "txtSpieler1", home).first(), home ? "11" : "23");
            // txtZeit names both goal and penalty time cells, so its count is the goal rows plus
            // 22.
            EXPECT_EQ(PartColumn(page, "txtZeit", home).size(), goalRows + 22);
            EXPECT_EQ(PartColumn(page, "txtSpieler", home).first(), home ? "14" : "25");
        }
    };
    {
        SCOPED_TRACE("before 2007");
        auto main = MainReport<rptSpielberichtClub>();
        ASSERT_EQ(main->Pages().Count(), 1);
        check(main->Pages().Item(0), 21);
    }
    {
        SCOPED_TRACE("from 2007");
        auto main = MainReport<rptSpielbericht0607Club>();
        ASSERT_EQ(main->Pages().Count(), 1);
        check(main->Pages().Item(0), 20);
    }
    {
        SCOPED_TRACE("sponsor");
        auto main = MainReport<rptSpielberichtClubQuenz>();
        ASSERT_EQ(main->Pages().Count(), 1);
        check(main->Pages().Item(0), 20);
        // Home shot column: 6 and 1 from the shot rows, then 0 for the next player.
        EXPECT_EQ(PartColumn(main->Pages().Item(0), "txtSoG", true).mid(0, 3), (QStringList{"6", "1", "0"}));
    }
    // The shared page state holds the side of the part formatted last.
    EXPECT_FALSE(ReportIsHomeClub);
}

// Sponsor part: the side's shot total stands on the last page only; a side without shot rows shows 0 there.
TEST_F(ReportListsClubPartTest, SponsorShotTotalOnLastPage) {
    // Each run lays page 1, 2 or 3 of 3. Only page 3 prints totals: 7 for home (6 + 1) and 0 for
    // the guest side.
    for (qint16 page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        auto main = MainReport<rptSpielberichtClubQuenz>(page, 3);
        const ReportPage& laid = main->Pages().Item(0);
        EXPECT_EQ(PartColumn(laid, "txtTotSoG", true), QStringList{page == 3 ? "7" : ""});
        EXPECT_EQ(PartColumn(laid, "txtTotSoG", false), QStringList{page == 3 ? "0" : ""});
    }
}

// The fixed bilingual texts of each layout.
TEST_F(ReportListsClubPartTest, LabelsOfEachLayout) {
    // A null caption means the layout must not have the control at all. An empty string means the
    // control exists with an empty caption.
    const struct {
        const char* name;
        const char* base;
        const char* from2007;
        const char* sponsor;
    } labels[] = {
        {"lblClub", "Club", "Club", "Club"},
        {"lblLiga", "Liga / Ligue", "Liga / Ligue", "Liga / Ligue"},
        {"lblSpielerNo", "No.", "No.", "No."},
        {"lblSpielerV", "V", "V", "V"},
        {"lblSpielerName", "Name / Nom , Vorname / Prénom", "Name / Nom , Vorname / Prénom",
         "Name / Nom , Vorname / Prénom"},
        {"lblSpielerCA", "CA", "CA", "CA"},
        {"lblSpielerPos", "Pos.", "Pos", "Pos."},
        {"lblSpielerP", "P", nullptr, nullptr},
        {"lblSpielerT", nullptr, "TS", "TS"},
        {"lblJahrgang", "Jg/An", "J/A", "J/A"},
        {"lblSoG", nullptr, nullptr, "SOG"},
        {"lblTorschuetzen", "Torschützen / Buts", "Torschützen / Buts", "Torschützen / Buts"},
        {"lblTorZeit", "Zeit/Temps", "Zeit/Temps", "Zeit/Temps"},
        {"lblTorMin", "min.", "min.", "min."},
        {"lblTorSec", "sec.", "sec.", "sec."},
        {"lblTorNo1", "No.", "TB", "G"},
        {"lblTorNo2", "No.", "A1", "A1"},
        {"lblTorNo3", "No.", "A2", "A2"},
        {"lblTorDrittel", "Drittel / Tiers", nullptr, nullptr},
        {"lblTorDrittel1", "1.", nullptr, nullptr},
        {"lblTorDrittel3", "3.", nullptr, nullptr},
        {"lblTorVerl", "Verl. Prol.", nullptr, nullptr},
        {"lblTorTotalClub", "Total Club", "", nullptr},
        {"lblTorR", nullptr, "R", nullptr},
        {"lblP1", nullptr, nullptr, "P1"},
        {"lblP6", nullptr, nullptr, "P6"},
        {"lblN1", nullptr, nullptr, "N1"},
        {"lblN6", nullptr, nullptr, "N6"},
        {"lblStrafen", "Strafen / Punitions", "Strafen / Pénalités", "Strafen / Punitions"},
        {"lblStrafenZeit", "Zeit/Temps", "Beginn/Début", "Zeit/Temps"},
        {"lblStrafenTemps", nullptr, "Zeit/Temps", nullptr},
        {"lblStrafenNo", "No.", "No", "No."},
        {"lblStrafenEnde", "Ende/Fin", "Ende/Fin", "Ende/Fin"},
        {"lblStrafenMin", "Min.", "M", "Min."},
        {"lblStrafenCode", "Code", "C", "Code"},
        {"lblStrafenTotal", "Total", "Total", "Total"},
        {"lblClub1_1", "1", nullptr, nullptr},
        {"lblClub1_3", "3", nullptr, nullptr},
        {"lblGoalie1Drittel1", nullptr, "1", "1"},
        {"lblGoalie2Drittel3", nullptr, "3", "3"},
        {"lblClub1Coach", "Name Coach / Nom du coach", "Name Coach / Nom du coach",
         "Name Coach / Nom du coach"},
        {"lblClubUnterschrift", "Unterschrift / Signature", "Unterschrift / Signature",
         "Unterschrift / Signature"},
        {"lblSpielProtest", nullptr, "Spielfeldprotest hinterlegt / Protêt déposé",
         "Spielfeldprotest hinterlegt / Protêt déposé"},
    };
    const std::shared_ptr<ActiveReport> parts[] = {NewReport<rptSpielberichtClub>(),
                                                   NewReport<rptSpielbericht0607Club>(),
                                                   NewReport<rptSpielberichtClubQuenz>()};
    for (const auto& l : labels) {
        const char* captions[] = {l.base, l.from2007, l.sponsor};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(parts[i]->DesignerName().toStdString() + " " + l.name);
            ReportControl* control = nullptr;
            // Scans all controls, so with duplicate names the last match wins.
            for (ReportControl* c : parts[i]->Detail->Controls())
                if (c->Name() == QLatin1String(l.name))
                    control = c;
            if (!captions[i]) {
                EXPECT_EQ(control, nullptr);
                continue;
            }
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(control->Caption(), QString::fromUtf8(captions[i]));
        }
    }
    // The fields the main report fills, by layout; the sponsor part's second goalie times and both fourth
    // times are labels.
    const auto kind = [](const ActiveReport& part, const char* name) {
        // Returns "none" when the part has no control of that name, so absence and type are
        // checked together.
        for (ReportControl* c : part.Detail->Controls())
            if (c->Name() == QLatin1String(name))
                return c->TypeName();
        return QStringLiteral("none");
    };
    EXPECT_EQ(kind(*parts[0], "txtTorTotal"), "Field");
    EXPECT_EQ(kind(*parts[1], "txtTorTotal"), "none");
    EXPECT_EQ(kind(*parts[1], "txtTeam"), "Field");
    EXPECT_EQ(kind(*parts[2], "txtTeam"), "none");
    EXPECT_EQ(kind(*parts[2], "txtTotSoG"), "Field");
    EXPECT_EQ(kind(*parts[0], "txtGoalieZeit3"), "Field");
    EXPECT_EQ(kind(*parts[1], "txtGoalie2Zeit4"), "Field");
    EXPECT_EQ(kind(*parts[2], "txtGoalie1Zeit3"), "Field");
    EXPECT_EQ(kind(*parts[2], "txtGoalie1Zeit4"), "Label");
    EXPECT_EQ(kind(*parts[2], "txtGoalie2Zeit1"), "Label");
    EXPECT_EQ(kind(*parts[1], "txtSpielprotestBestaetigt"), "Field");
    EXPECT_EQ(kind(*parts[0], "txtSpielProtest"), "none");
}

// Every text of a printed page fits its cell, but the sponsor list's dash rows, which the narrow name column
// cuts at its edge; and the page written to PDF and rendered to PNG for a look by eye
// (build-test/test-artefacts/report-lists).
TEST_F(ReportListsClubPartTest, RenderedToPdfAndPng) {
    // Fourteen long-named home players widen the name and licence columns for the fit check.
    for (int i = 0; i < 14; ++i)
        AddPlayer(true, 300 + i, qint16(60 + i), QStringLiteral("Zimmermann-Obrist%1").arg(i),
                  "Jean-Christophe", 2, 2, 2001, 703000 + i);
    // Must precede every MainReport call below, because the detail lambda copies the flag.
    m_fillFoot = true;
    const QString folder = ArtefactFolder(QStringLiteral("report-lists"));
    const auto render = [&](std::shared_ptr<ScriptReport> main, const QString& name) {
        ASSERT_EQ(main->Pages().Count(), 1);
        PdfExport pdf;
        pdf.FileName = folder + "/" + name + ".pdf";
        pdf.Export(main->Pages().list());
        const QString text = PdfPageText(pdf.FileName, 1);
        EXPECT_TRUE(text.contains("Heimann1")) << text.toStdString();
        EXPECT_TRUE(text.contains("Gastmann1")) << text.toStdString();
        // "14 : 10" is the home penalty time 1410, showing that penalty rows reach the PDF text.
        EXPECT_TRUE(text.contains("14 : 10")) << text.toStdString();
        // The old PNG is removed first so a stale file from an earlier run cannot pass the
        // null-image check.
        QFile::remove(folder + "/" + name + ".png");
        // With -singlefile, pdftoppm writes name.png without a page suffix, which the next line
        // loads.
        RunTool("pdftoppm", {"-png", "-r", "110", "-singlefile", pdf.FileName, folder + "/" + name});
        const QImage png(folder + "/" + name + ".png");
        EXPECT_FALSE(png.isNull());
    };
    {
        auto main = MainReport<rptSpielberichtClub>();
        ExpectTextsFit(main->Pages().Item(0));
        render(main, "club-before-2007");
    }
    {
        auto main = MainReport<rptSpielbericht0607Club>();
        ExpectTextsFit(main->Pages().Item(0));
        render(main, "club-from-2007");
    }
    auto main = MainReport<rptSpielberichtClubQuenz>();
    ReportPage page = main->Pages().Item(0);
    // Only a copy of the page loses the dashed txtName cells for the fit check; render still
    // exports the full pages.
    page.items.removeIf(
        [](const PagePrimitive& item) { return item.name == "txtName" && item.text.startsWith("---"); });
    ExpectTextsFit(page);
    render(main, "club-sponsor");
}
