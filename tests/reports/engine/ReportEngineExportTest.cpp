/*
 * Tests that the PDF, HTML, RTF, text and Excel export filters write the sample report's two
 * laid-out pages, each in its own format, with the right content on the right page. The fixture
 * runs the sample report before every test and hands its page list to a filter after setting the
 * filter's FileName. PDF output is checked through external tools that read page info, extract
 * page text and render pages. HTML and RTF files are read back as text, and Excel files are
 * unzipped. Further tests cover printing to a PDF-file printer and a target path that cannot be
 * written.
 */
#include "reports/engine/PopplerTools.h"
#include "reports/engine/ScriptReport.h"
#include "reports/engine/XlsxCells.h"
#include "support/TestHome.h"

#include "core/VbError.h"
#include "reports/engine/ReportExport.h"
#include "reports/engine/SampleReport.h"

#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>

namespace {

class ReportEngineExportTest : public TestHome {
protected:
    void SetUp() override {
        TestHome::SetUp();
        sample = NewSampleReport();
        sample->Run();
        // Stops the test early if the sample does not give two pages, since every page check below
        // expects rows 1 to 30 on page 1 and rows 31 to 60 on page 2.
        ASSERT_EQ(sample->Pages().Count(), 2);
    }
    // Reads a written file back by name and decodes it as UTF-8, for the HTML, RTF and text
    // outputs.
    QString text(const QString& name) const { return QString::fromUtf8(readBytes(name)); }

    std::shared_ptr<ActiveReport> sample;
};

// Page texts of the sample: which rows and clubs stand on which page.
const struct {
    int page;
    // Texts that must appear on this page.
    QStringList present;
    // Texts that must not appear, which catches a row or club placed on the wrong page.
    QStringList absent;
} kSamplePages[] = {
    {1,
     {"Sample report", "Home Club", "Remarks:", "Player 01", "Player 30", "TARVENNA FEDERATION"},
     {"Player 31", "Guest Club"}},
    {2,
     {"Sample report", "Guest Club", "Remarks:", "Player 31", "Player 60", "TARVENNA FEDERATION"},
     {"Player 30", "Home Club"}},
};

} // namespace

// The PDF: two A4 pages whose text pdftotext reads on the right pages; each page rendered to a PNG, left
// for a look in the build folder.
TEST_F(ReportEngineExportTest, PdfHoldsTheSampleTextsOnTheirPages) {
    PdfExport pdf;
    pdf.FileName = path(QStringLiteral("sample.pdf"));
    pdf.Export(sample->Pages().list());
    const QString info = PdfInfo(pdf.FileName);
    // The trailing newline stops a count such as 20 from matching "Pages: 2".
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << qPrintable(info);
    // A4 is 595 x 841.89 points, so the height may print as 841 or 842 with decimals; width first
    // means portrait.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595[.0-9]* x 84[12][.0-9]* pts \\(A4\\)"))))
        << qPrintable(info);
    for (const auto& p : kSamplePages) {
        SCOPED_TRACE(p.page);
        const QString page = PdfPageText(pdf.FileName, p.page);
        for (const QString& t : p.present)
            EXPECT_TRUE(page.contains(t)) << qPrintable(t) << "\n" << qPrintable(page);
        for (const QString& t : p.absent)
            EXPECT_FALSE(page.contains(t)) << qPrintable(t);
        // The page-number footer, "1 / 2" or "2 / 2", with any spacing.
        EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("%1\\s*/\\s*2").arg(p.page))));
    }
    // A row keeps its columns on one line: number, name, time.
    EXPECT_TRUE(PdfPageText(pdf.FileName, 1)
                    .contains(QRegularExpression(QStringLiteral("\\b7\\s+Player 07\\s+07:49"))));

    // Any PNGs left from an earlier run are removed first, so a stale image cannot pass the checks
    // below.
    const QString prefix = ArtefactFolder() + QStringLiteral("/sample");
    QFile::remove(prefix + QStringLiteral("-1.png"));
    QFile::remove(prefix + QStringLiteral("-2.png"));
    // pdftoppm writes one image per page, named prefix-1.png and prefix-2.png.
    RunTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf.FileName, prefix});
    for (int page : {1, 2}) {
        const QImage png(prefix + QStringLiteral("-%1.png").arg(page));
        ASSERT_FALSE(png.isNull()) << page;
        // A4 at 60 dpi, with ink on it.
        EXPECT_EQ(png.size(), QSize(496, 702));
        const QImage grey = png.convertToFormat(QImage::Format_Grayscale8);
        // Counts pixels darker than mid-grey; more than 2000 out of 348192 means the page carries
        // real content, not a blank sheet.
        int dark = 0;
        for (int y = 0; y < grey.height(); ++y)
            for (int x = 0; x < grey.width(); ++x)
                dark += grey.pixelColor(x, y).value() < 128;
        EXPECT_GT(dark, 2000) << page;
    }
}

// Landscape pages give landscape A4 in the PDF.
TEST_F(ReportEngineExportTest, LandscapePdf) {
    auto r = NewReport<ScriptReport>(QStringLiteral("rptWide"));
    // Portrait A4 is 11906 twips wide, narrower than the 12000-twip label below, so only the
    // landscape page holds its text.
    r->PageSettings.Orientation = 2;
    r->AddSection(ReportSection::Kind::Detail, QStringLiteral("Detail"), 400)
        ->AddLabel(QStringLiteral("lblWide"), QRectF(0, 0, 12000, 400),
                   QStringLiteral("Across the wide page"));
    r->Run();
    PdfExport pdf;
    pdf.FileName = path(QStringLiteral("wide.pdf"));
    pdf.Export(r->Pages().list());
    // Width and height are swapped compared with the portrait check, so this only matches
    // landscape.
    EXPECT_TRUE(PdfInfo(pdf.FileName).contains(
        QRegularExpression(QStringLiteral("Page size:\\s+84[12][.0-9]* x 595[.0-9]* pts \\(A4\\)"))));
    EXPECT_TRUE(PdfPageText(pdf.FileName, 1).contains(QStringLiteral("Across the wide page")));
}

// HTML: a block per page, absolutely placed blocks, the picture as a data URI, the styles of the rows.
TEST_F(ReportEngineExportTest, HtmlPlacesEveryPrimitive) {
    HtmlExport html;
    html.FileName = path(QStringLiteral("sample.htm"));
    html.Export(sample->Pages().list());
    const QString h = text(QStringLiteral("sample.htm"));
    EXPECT_EQ(h.count(QStringLiteral("<div class=\"page\"")), 2);
    // One embedded PNG per page, from the picture on each page.
    EXPECT_EQ(h.count(QStringLiteral("src=\"data:image/png;base64,")), 2);
    for (const char* t : {"Player 01", "Player 60", "Home Club", "Guest Club", "Remarks:", "Sample report"})
        EXPECT_TRUE(h.contains(QLatin1String(t))) << t;
    // Player 35: struck through (5 x 7), dark red (multiple of 5); Player 33 italic.
    EXPECT_TRUE(h.contains(
        QRegularExpression(QStringLiteral("text-decoration:line-through;color:#800000;[^>]*>Player 35<"))));
    EXPECT_TRUE(
        h.contains(QRegularExpression(QStringLiteral("font-style:italic;color:#000000;[^>]*>Player 33<"))));
    EXPECT_TRUE(h.contains(QStringLiteral("<svg")));
}

// RTF: the runs of each page in reading order, one page break between the two pages.
TEST_F(ReportEngineExportTest, RtfInReadingOrderWithAPageBreak) {
    RtfExport rtf;
    rtf.FileName = path(QStringLiteral("sample.rtf"));
    rtf.Export(sample->Pages().list());
    const QString r = text(QStringLiteral("sample.rtf"));
    EXPECT_TRUE(r.startsWith(QStringLiteral("{\\rtf1")));
    // Two pages need exactly one break.
    EXPECT_EQ(r.count(QStringLiteral("\\page\n")), 1);
    const qsizetype brk = r.indexOf(QStringLiteral("\\page\n"));
    qsizetype last = -1;
    // Each row's text must come after the row before it, and before the break exactly when its
    // number is 30 or less. For example, "Player 31}" must come after brk. The numbers are
    // zero-padded, so "Player 03}" cannot match inside "Player 30".
    for (int n = 1; n <= 60; ++n) {
        const qsizetype at = r.indexOf(QStringLiteral("Player %1}").arg(n, 2, 10, QLatin1Char('0')));
        ASSERT_GT(at, last) << n;
        EXPECT_EQ(at < brk, n <= 30) << n;
        last = at;
    }
    EXPECT_TRUE(r.contains(QStringLiteral("\\strike Player 35}")));
    // A colour-table entry for the dark red of Visual Basic colour 128.
    EXPECT_TRUE(r.contains(QStringLiteral("\\red128\\green0\\blue0;")));
}

// Text: lines top to bottom, each line's texts left to right, a form feed between pages.
TEST_F(ReportEngineExportTest, TextLinesByPosition) {
    TextExport txt;
    txt.FileName = path(QStringLiteral("sample.txt"));
    txt.Export(sample->Pages().list());
    // Two parts means the form feed falls only between the pages and not after the last one.
    const QStringList pages = text(QStringLiteral("sample.txt")).split(QLatin1Char('\f'));
    ASSERT_EQ(pages.size(), 2);
    const QStringList lines = pages.at(0).split(QLatin1Char('\n'));
    EXPECT_TRUE(lines.at(0).contains(QStringLiteral("Sample report")));
    EXPECT_TRUE(lines.at(0).contains(QRegularExpression(QStringLiteral("1\\s+/\\s+2$"))));
    qsizetype row = -1;
    // QStringList::indexOf with a regular expression needs a whole-line match, so each line holds
    // exactly the row number, the padded name and a time. For row 7 that is "7  Player 07  07:49".
    // The indices must rise strictly.
    for (int n = 1; n <= 30; ++n) {
        const qsizetype at = lines.indexOf(QRegularExpression(
            QStringLiteral("\\s*%1\\s+Player %2\\s+\\d\\d:\\d\\d").arg(n).arg(n, 2, 10, QLatin1Char('0'))));
        ASSERT_GT(at, row) << n;
        row = at;
    }
    EXPECT_TRUE(pages.at(1).contains(QStringLiteral("Player 60")));
    EXPECT_TRUE(pages.at(1).trimmed().endsWith(QStringLiteral("TARVENNA FEDERATION")));
}

// Excel: a zip holding one worksheet, a row per line, the texts in their cells.
TEST_F(ReportEngineExportTest, ExcelHoldsOneWorksheetWithTheTexts) {
    ExcelExport xlsx;
    xlsx.FileName = path(QStringLiteral("sample.xlsx"));
    xlsx.Export(sample->Pages().list());
    // Maps each entry name in the zip to its bytes.
    const QMap<QString, QByteArray> files = Unzip(xlsx.FileName);
    ASSERT_FALSE(files.isEmpty());
    QStringList sheets;
    for (const QString& name : files.keys())
        if (name.startsWith(QStringLiteral("xl/worksheets/")) && name.endsWith(QStringLiteral(".xml")))
            sheets << name;
    // Exactly one worksheet.
    EXPECT_EQ(sheets, QStringList{QStringLiteral("xl/worksheets/sheet1.xml")});
    const QString strings = QString::fromUtf8(files.value(QStringLiteral("xl/sharedStrings.xml")));
    for (const char* t :
         {"Player 01", "Player 60", "Home Club", "Guest Club", "Sample report", "TARVENNA FEDERATION"})
        EXPECT_TRUE(strings.contains(QLatin1String(t))) << t;
    // Checks that no temporary ".part" file remains next to the result.
    EXPECT_FALSE(QFileInfo::exists(xlsx.FileName + QStringLiteral(".part")));

    // No pages: nothing written.
    ExcelExport empty;
    empty.FileName = path(QStringLiteral("empty.xlsx"));
    // An empty page list is exported without an error.
    empty.Export({});
    EXPECT_FALSE(QFileInfo::exists(empty.FileName));
}

// PrintReport on a PDF-file printer prints every page.
TEST_F(ReportEngineExportTest, PrintReportOnAPdfFilePrinter) {
    auto r = NewSampleReport();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path(QStringLiteral("printed.pdf")));
    // The report has not been run yet; PrintReport lays it out itself, which is why the page count
    // is 2 afterwards.
    r->PrintReport(printer);
    EXPECT_EQ(r->Pages().Count(), 2);
    EXPECT_TRUE(
        PdfInfo(printer.outputFileName()).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
    EXPECT_TRUE(PdfPageText(printer.outputFileName(), 2).contains(QStringLiteral("Player 60")));
}

// A file that cannot be written: every filter throws and leaves no file behind.
TEST_F(ReportEngineExportTest, UnwritableFileThrowsAndLeavesNothing) {
    // "plain" is a file, so "plain/report.out" has a file where its folder should be and cannot be
    // created.
    writeBytes(QStringLiteral("plain"), "a file, not a folder");
    PdfExport pdf;
    HtmlExport html;
    RtfExport rtf;
    TextExport txt;
    ExcelExport xlsx;
    // Base-class pointers let one loop drive all five filters through ReportExportFilter.
    for (ReportExportFilter* filter :
         std::initializer_list<ReportExportFilter*>{&pdf, &html, &rtf, &txt, &xlsx}) {
        filter->FileName = path(QStringLiteral("plain/report.out"));
        EXPECT_THROW(filter->Export(sample->Pages().list()), VbError);
        // Besides the throw, the failed export must leave no partial file.
        EXPECT_FALSE(QFileInfo::exists(filter->FileName));
    }
}
