/*
 * Drives the report preview window through its public widgets. Each test builds a frmPreview, then
 * either runs a report into it or leaves it empty, and checks captions, layout, paging and the
 * export menu. Exports are steered by queueing, through DesktopService, the file name the next
 * save dialog returns, and then triggering a menu action. The written files are read back from the
 * test home through readBytes, path and PdfPageText. TearDown deletes the form that showSample or
 * a test created before TestHome finishes, so no window outlives its test. Message boxes and the
 * log are checked so that failures are reported and successful exports stay silent.
 */
#include "reports/engine/PopplerTools.h"
#include "reports/engine/ScriptReport.h"
#include "support/TestHome.h"
#include "ui/reports/PreviewAnswer.h"

#include "core/LocaleEnv.h"
#include "reports/engine/SampleReport.h"

#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QStyle>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

class ReportEnginePreviewTest : public TestHome {
protected:
    // The form may still be null when a test never assigned it, and deleting null does nothing.
    // Resetting it keeps the fixture from holding a dangling pointer.
    void TearDown() override {
        delete form;
        form = nullptr;
        TestHome::TearDown();
    }
    // A preview on the sample report, shown.
    void showSample() {
        // RunReport comes before show, so the viewer already has the sample's pages when the
        // window is first exposed. An ASSERT inside this void helper returns only from showSample,
        // not from the calling test.
        form = new frmPreview;
        form->RunReport(NewSampleReport());
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    // Reads and decodes the whole log as UTF-8 on every call, so each check sees everything
    // written up to that moment.
    QString log() const { return QString::fromUtf8(readBytes(QStringLiteral("vellacor.log"))); }
    // The area below the toolbar.
    QRect clientArea() const {
        // This is the expected viewer geometry in form coordinates. For example, a 640×480 form
        // with a 30 px toolbar gives QRect(0, 30, 640, 450).
        return QRect(0, form->tbToolbar->height(), form->width(), form->height() - form->tbToolbar->height());
    }

    // Owned by the fixture and deleted in TearDown. It stays null until showSample or a test
    // assigns it.
    frmPreview* form = nullptr;
};

// Collects the object names of the actions in menu order, so a comparison catches a wrong order as
// well as a missing or extra entry.
QStringList entryNames(const QMenu* menu) {
    QStringList names;
    for (const QAction* a : menu->actions())
        names << a->objectName();
    return names;
}

} // namespace

// The caption from Tag 2800 and the export menu in the user's language, its entries in their stored order.
TEST_F(ReportEnginePreviewTest, CaptionAndExportMenuAreLocalised) {
    // There is one row per locale. The literals hold accented characters and are converted with
    // fromUtf8 before comparing.
    const struct {
        const char* lang;
        const char* caption;
        const char* menu;
        const char* pdf;
        const char* excel;
        const char* text;
        const char* firstPage;
    } cases[] = {
        {"de_CH.UTF-8", "Spielbericht ZOLB", "&Export", "&Portable Document Format (.pdf)",
         "&Excel Format (.xlsx)", "&Text Format (.txt)", "Erste Seite"},
        {"fr_CH.UTF-8", "Rapport de match ZOLB", "&Exporter", "&Portable Document Format (.pdf)",
         "&Format Excel (.xlsx)", "&Format texte (.txt)", "Première page"},
        {"it_CH.UTF-8", "Rapporto di gara ZOLB", "&Esporta", "&Portable Document Format (.pdf)",
         "Formato &Excel (.xlsx)", "Formato &testo (.txt)", "Prima pagina"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        // The language applies for this iteration only. The preview is built after it because its
        // texts are read right after construction, with no report run.
        LocaleEnv locale(c.lang);
        frmPreview preview;
        EXPECT_EQ(preview.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(preview.mnuExport->title(), QString::fromUtf8(c.menu));
        EXPECT_EQ(preview.cmdExport->text(), QString::fromUtf8(c.menu));
        // The caption and the menu's arrow in the corner each have their room.
        const int arrow = preview.cmdExport->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr,
                                                                  preview.cmdExport);
        // The button must fit its caption without the & mnemonic plus twice the menu indicator.
        // For example, a 60 px caption and a 12 px indicator need at least 84 px.
        EXPECT_GE(
            preview.cmdExport->minimumWidth(),
            QFontMetrics(preview.cmdExport->font()).horizontalAdvance(QString::fromUtf8(c.menu).remove('&')) +
                2 * arrow);
        EXPECT_EQ(preview.miFPDFExport->text(), QString::fromUtf8(c.pdf));
        EXPECT_EQ(preview.miFEXCExport->text(), QString::fromUtf8(c.excel));
        EXPECT_EQ(preview.miFTXTExport->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(preview.arv->cmdFirstPage->toolTip(), QString::fromUtf8(c.firstPage));
        // All five entries must appear in this order, including the htm and rtf entries whose
        // texts are not compared here.
        EXPECT_EQ(entryNames(preview.mnuExport), QStringList({"miFPDFExport", "miFHTMExport", "miFRTFExport",
                                                              "miFEXCExport", "miFTXTExport"}));
        // Looking the widgets up by object name must reach the same objects as the members.
        EXPECT_EQ(preview.findChild<ReportViewer*>(QStringLiteral("arv")), preview.arv);
        EXPECT_EQ(preview.findChild<QToolBar*>(QStringLiteral("tbToolbar")), preview.tbToolbar);
    }
    // Building the preview in all three languages must leave no LoadResStrings entry in the log.
    EXPECT_FALSE(log().contains(QStringLiteral("LoadResStrings")));
}

// The viewer fills the area below the toolbar, after a resize and after minimising and restoring.
TEST_F(ReportEnginePreviewTest, ViewerFillsTheClientArea) {
    showSample();
    // QTRY_COMPARE retries until the layout after show or resize has settled, or until its
    // timeout.
    QTRY_COMPARE(form->arv->geometry(), clientArea());
    form->resize(640, 480);
    QTRY_COMPARE(form->size(), QSize(640, 480));
    QTRY_COMPARE(form->arv->geometry(), clientArea());
    form->showMinimized();
    // Lets the minimise be processed before restoring, so the restore path really runs.
    QCoreApplication::processEvents();
    form->showNormal();
    form->resize(820, 700);
    QTRY_COMPARE(form->size(), QSize(820, 700));
    QTRY_COMPARE(form->arv->geometry(), clientArea());
    // More than 300 px shows that the page view inside the viewer took the space, not just the
    // viewer's frame.
    EXPECT_GT(form->arv->pvPages->height(), 300);
}

// The viewer runs a report without pages once, shows its pages and pages through them.
TEST_F(ReportEnginePreviewTest, ViewerRunsAReportWithoutPagesAndPagesThroughIt) {
    showSample();
    // The sample yields two pages. The test waits because the pages may still be coming when the
    // window shows.
    QTRY_COMPARE(form->arv->PageCount(), 2);
    EXPECT_EQ(form->arv->CurrentPage(), 1);
    // On the first page Previous is disabled, and on the last page Next is disabled.
    EXPECT_FALSE(form->arv->cmdPreviousPage->isEnabled());
    QTest::keyClick(form->arv->pvPages, Qt::Key_PageDown);
    QTRY_COMPARE(form->arv->CurrentPage(), 2);
    EXPECT_FALSE(form->arv->cmdNextPage->isEnabled());
    EXPECT_TRUE(form->arv->lblPage->text().contains(QStringLiteral("2")));
    // Ctrl+Home goes back to page 1 from any page.
    QTest::keyClick(form->arv->pvPages, Qt::Key_Home, Qt::ControlModifier);
    QTRY_COMPARE(form->arv->CurrentPage(), 1);
    // Only the direction of the zoom change after one ZoomIn is checked, not its size.
    const qreal zoom = form->arv->pvPages->zoomFactor();
    form->arv->cmdZoomIn->trigger();
    EXPECT_GT(form->arv->pvPages->zoomFactor(), zoom);
}

// A report whose merged pages are committed is shown as it is, without running it again.
TEST_F(ReportEnginePreviewTest, CommittedPagesAreNotRunAgain) {
    // The page collection of first is filled from three reports run separately. Inserting at p - 1
    // keeps the pages in the order 1, 2, 3.
    auto first = NewReport<ScriptReport>(QStringLiteral("rptMerged"));
    first->AddSection(ReportSection::Kind::Detail, QStringLiteral("Detail"), 400)
        ->AddField(QStringLiteral("txtPage"), QRectF(0, 0, 3000, 400));
    for (int p = 1; p <= 3; ++p) {
        auto page = NewReport<ScriptReport>(QStringLiteral("rptMerged"));
        page->AddSection(ReportSection::Kind::Detail, QStringLiteral("Detail"), 400)
            ->AddField(QStringLiteral("txtPage"), QRectF(0, 0, 3000, 400),
                       QStringLiteral("Merged page %1").arg(p));
        page->Run();
        first->Pages().Insert(p - 1, page->Pages().Item(0));
    }
    // After Commit, RunReport must show the pages as they are. detailPasses staying 0 proves no
    // detail pass ran.
    first->Pages().Commit();
    form = new frmPreview;
    form->RunReport(first);
    // The callback runs while ShowModal's loop is active, and answered confirms it ran at all.
    PreviewAnswer answer([&](frmPreview* preview) {
        // The name has no extension, and the pdf export adds .pdf. That is why the check reads
        // merged.pdf.
        DesktopService::queueFileAnswer(path(QStringLiteral("merged")));
        preview->miFPDFExport->trigger();
    });
    form->ShowModal();
    ASSERT_TRUE(answer.answered);
    EXPECT_EQ(first->detailPasses, 0);
    EXPECT_EQ(form->arv->PageCount(), 3);
    const QString pdf = path(QStringLiteral("merged.pdf"));
    // The page number is streamed into the failure message, so a miss names its page.
    for (int p = 1; p <= 3; ++p)
        EXPECT_TRUE(PdfPageText(pdf, p).contains(QStringLiteral("Merged page %1").arg(p))) << p;
}

// Each menu entry asks for a file and writes the shown pages into it, the default extension added.
TEST_F(ReportEnginePreviewTest, MenuExportsWriteTheirFiles) {
    showSample();
    const struct {
        // A pointer to member lets one loop trigger each action on the same form.
        QAction* frmPreview::*entry;
        const char* file;
        const char* written;
        QByteArray start;
    } cases[] = {
        {&frmPreview::miFPDFExport, "out", "out.pdf", "%PDF"},
        {&frmPreview::miFHTMExport, "out", "out.htm", "<!DOCTYPE html>"},
        {&frmPreview::miFRTFExport, "out.rtf", "out.rtf", "{\\rtf1"},
        {&frmPreview::miFEXCExport, "out", "out.xlsx", "PK"},
        {&frmPreview::miFTXTExport, "out", "out.txt", "Sample report"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        // Exactly one answer is queued per trigger. The rtf case already has its extension, which
        // must not be added again.
        DesktopService::queueFileAnswer(path(QLatin1String(c.file)));
        (form->*c.entry)->trigger();
        // trimmed lets a file start with blank space before its marker. The xlsx file is a zip
        // archive, hence "PK".
        EXPECT_TRUE(readBytes(QLatin1String(c.written)).trimmed().startsWith(c.start));
    }
    // Page 2 of the pdf must hold a row from the sample's later page, so all pages are written,
    // not only the visible one.
    EXPECT_TRUE(PdfPageText(path(QStringLiteral("out.pdf")), 2).contains(QStringLiteral("Player 60")));
    // No successful export may show a message box.
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
}

// A cancelled dialog writes nothing; Excel without pages writes nothing, the other formats write what there
// is.
TEST_F(ReportEnginePreviewTest, CancelAndExcelWithoutPagesWriteNothing) {
    showSample();
    // An empty answer behaves as a cancelled dialog, so no pdf may appear anywhere in the home
    // folder.
    DesktopService::queueFileAnswer(QString());
    form->miFPDFExport->trigger();
    EXPECT_TRUE(QDir(home()).entryList({QStringLiteral("*.pdf")}).isEmpty());

    // No report is run, so this preview has no pages.
    frmPreview empty;
    DesktopService::queueFileAnswer(path(QStringLiteral("empty.xlsx")));
    // tbToolbar_Click dispatches by the action's object name, exactly as stored.
    empty.tbToolbar_Click(QStringLiteral("miFEXCExport"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("empty.xlsx"))));
    DesktopService::queueFileAnswer(path(QStringLiteral("empty.txt")));
    empty.tbToolbar_Click(QStringLiteral("miFTXTExport"));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("empty.txt"))));
    // Names are compared as they are: another spelling does nothing.
    DesktopService::queueFileAnswer(path(QStringLiteral("other.pdf")));
    empty.tbToolbar_Click(QStringLiteral("mifpdfexport"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("other.pdf"))));
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
}

// An export that cannot write its file shows the message with the file, writes the log line, and the window
// stays open.
TEST_F(ReportEnginePreviewTest, UnwritableFileShowsTheMessageAndLogs) {
    // A fixed language makes the message text predictable.
    LocaleEnv locale("de_CH.UTF-8");
    showSample();
    // The plain file named "plain" makes "plain/report.pdf" impossible to create, because its
    // parent is not a folder.
    writeBytes(QStringLiteral("plain"), "a file, not a folder");
    const QString target = path(QStringLiteral("plain/report.pdf"));
    DesktopService::queueFileAnswer(target);
    form->miFPDFExport->trigger();
    ASSERT_EQ(MsgBoxService::shown().size(), 1);
    // The prompt is the localised text, then CRLF, then the full target path.
    EXPECT_EQ(MsgBoxService::shown().first().prompt,
              QStringLiteral("Die Datei konnte nicht geschrieben werden:\r\n") + target);
    // The log line names the form and the handler in which the write failed.
    EXPECT_TRUE(log().contains(QStringLiteral("frmPreview: tbToolbar_Click")));
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(QFileInfo::exists(target));
}
