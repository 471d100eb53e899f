// The game report's print commands on a loaded demo game: the keys and the toolbar open the modal preview on
// the right layout with all pages, its PDF export writes them, and the status text and cursor come back.
#include "reports/engine/PopplerTools.h"
#include "ui/main/MainWindowFixture.h"
#include "ui/reports/PreviewAnswer.h"

#include "core/Localisation.h"
#include "demogen/BenchGame.h"
#include "events/cPenaltys.h"
#include "reports/GameReportPrint.h"
#include "reports/ReportState.h"
#include "reports/engine/ReportViewer.h"

#include <QLabel>
#include <QRegularExpression>

namespace {

// A main window that lets a test act before each page of a game report is formatted, after the window's own
// step; a throw there stands for a page that fails.
class PagedReportWindow : public frmMain {
public:
    std::function<void(int)> onPage;
    void FormatGameReportPage(int page) override {
        frmMain::FormatGameReportPage(page);
        if (onPage)
            onPage(page);
    }
};

class GameReportPrintTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        game = DemoGen::PrepareBenchGame(home());
        openWindow<PagedReportWindow>();
        form->mskSpielnummer->setText(game.leitzahl);
        form->LoadGame();
        ASSERT_EQ(CurrentMatch().Nr(), game.nr);
        // What loading the game said is no part of these tests.
        MsgBoxService::clear();
    }
    PagedReportWindow& window() { return static_cast<PagedReportWindow&>(*form); }
    void TearDown() override {
        ResetReportState();
        MainWindowTest::TearDown();
    }
    // What the preview showed when a command opened it.
    struct Shown {
        QString layout;
        int pages = 0;
        QString status;
        bool busyCursor = false;
        QString caption;
    };
    // Runs the command; the preview is answered by exporting its pages as PDF into `pdfName` and closed.
    Shown run(const std::function<void()>& command, const QString& pdfName) {
        Shown shown;
        PreviewAnswer answer([&](frmPreview* preview) {
            shown.layout = preview->arv->ReportSource()->DesignerName();
            shown.pages = preview->arv->PageCount();
            shown.status = form->sbPanels[0]->text();
            shown.busyCursor = QApplication::overrideCursor() != nullptr;
            shown.caption = preview->windowTitle();
            DesktopService::queueFileAnswer(path(pdfName));
            preview->miFPDFExport->trigger();
        });
        command();
        EXPECT_TRUE(answer.answered);
        return shown;
    }
    static void setGuestPenalties(int n) {
        auto penalties = std::make_shared<cPenaltys>();
        for (int i = 0; i < n; ++i)
            penalties->Add(CurrentMatch().Nr(), 0, 1, 2, qint16(100 + i * 100), qint16(100 + i * 100),
                           qint16(300 + i * 100), 0);
        CurrentMatch().setGastStrafen(penalties);
    }
    void press(int key) {
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.data();
        QTest::keyClick(target, Qt::Key(key), Qt::ControlModifier);
    }

    DemoGen::BenchGame game;
};

} // namespace

TEST_F(GameReportPrintTest, KeysAndToolbarOpenThePreviewOnTheirLayoutWithEveryPage) {
    const struct {
        const char* what;
        int key; // 0: the toolbar's print button
        qint16 season;
        qint16 type;
        int guestPenalties;
        const char* layout;
        int pages;
    } cases[] = {
        {"Ctrl+P", Qt::Key_P, 2026, 1, 0, "rptSpielbericht0607", 1},
        {"Ctrl+P, season 0, three pages", Qt::Key_P, 0, 1, 45, "rptSpielbericht0607", 3},
        {"Ctrl+P, season 2006", Qt::Key_P, 2006, 1, 23, "rptSpielbericht", 2},
        {"Ctrl+N, season 2006", Qt::Key_N, 2006, 1, 0, "rptSpielberichtQuenz", 1},
        {"toolbar, game type 8", 0, 2026, 8, 23, "rptSpielberichtQuenz", 2},
        {"toolbar, championship", 0, 2026, 1, 0, "rptSpielbericht0607", 1},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CurrentMatch().setSaison(c.season);
        CurrentMatch().setTypNr(c.type);
        setGuestPenalties(c.guestPenalties);
        form->SetStatusText(QStringLiteral("Bereit"));
        // While each page is formatted: the status text counts the pages, with the busy cursor.
        QStringList statuses;
        window().onPage = [&](int) {
            statuses << form->sbPanels[0]->text() +
                            (QApplication::overrideCursor() ? QStringLiteral(" busy") : QString());
        };
        const QString name = QStringLiteral("report%1").arg(++n);
        const Shown shown = run([&] { c.key ? press(c.key) : button(6)->trigger(); }, name);
        EXPECT_EQ(shown.layout, QLatin1String(c.layout));
        EXPECT_EQ(shown.pages, c.pages);
        EXPECT_EQ(shown.status, QString());
        EXPECT_FALSE(shown.busyCursor);
        EXPECT_EQ(shown.caption, LoadResString(2800));
        // The export holds every page, the last one with the page line of the last page.
        const QString pdf = path(name + QStringLiteral(".pdf"));
        EXPECT_TRUE(
            PdfInfo(pdf).contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(c.pages))));
        if (c.pages > 1)
            EXPECT_TRUE(PdfPageText(pdf, c.pages).contains(QStringLiteral("Seite %1/%1").arg(c.pages)));
        EXPECT_TRUE(PdfPageText(pdf, c.pages).contains(game.leitzahl));
        QStringList expected;
        for (int p = 1; c.pages > 1 && p <= c.pages; ++p)
            expected << LoadResString(2800) + QStringLiteral(": ") + LoadResString(5014) +
                            QStringLiteral("(%1) busy").arg(p);
        EXPECT_EQ(statuses, expected);
        EXPECT_EQ(ReportPageCount, c.pages);
        EXPECT_EQ(ReportCurrentPage, c.pages > 1 ? c.pages + 1 : 1);
        EXPECT_EQ(form->sbPanels[0]->text(), QStringLiteral("Bereit"));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList());
}

// An error ends the command with the log line and a message in the user's language; the status text and the
// cursor come back and no preview opens.
TEST_F(GameReportPrintTest, AnErrorShowsTheMessageAndRestoresTheStatusText) {
    const struct {
        int key;
        const char* logLine;
    } cases[] = {{Qt::Key_P, "frmMain: PrintSpielbericht"}, {Qt::Key_N, "frmMain: PrintSpielberichtQuenz"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logLine);
        MsgBoxService::clear();
        setGuestPenalties(45);
        QList<int> reached;
        window().onPage = [&reached](int page) {
            reached << page;
            if (page == 2)
                throw VbError(VbErr::ObjectNotSet);
        };
        form->SetStatusText(QStringLiteral("Bereit"));
        PreviewAnswer noPreview([](frmPreview*) {});
        press(c.key);
        EXPECT_FALSE(noPreview.answered);
        EXPECT_EQ(reached, QList<int>({1, 2}));
        EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList{LoadResString(20850)});
        EXPECT_EQ(form->sbPanels[0]->text(), QStringLiteral("Bereit"));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        const QString log = QString::fromUtf8(readBytes(QStringLiteral("vellacor.log")));
        EXPECT_TRUE(log.contains(QLatin1String(c.logLine))) << log.right(300).toStdString();
    }
    EXPECT_TRUE(LoadResString(20850).contains(QStringLiteral("Spielbericht")));
}
