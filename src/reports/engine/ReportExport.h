#pragma once
// The export filters: PDF, HTML, RTF, text and Excel, each written from the laid-out pages. Set FileName,
// then Export(pages). The file is written elsewhere and renamed over an existing one in one step; a file that
// cannot be written throws VbError, leaves no partial file behind and an existing file as it was.
#include "reports/engine/ReportPage.h"

#include <QList>
#include <QString>

class QIODevice;

class ReportExportFilter {
public:
    virtual ~ReportExportFilter() = default;
    QString FileName;
    virtual void Export(const QList<ReportPage>& pages) = 0;
};

// PDF, A4 pages in their orientation, the text kept as text; Title, when set, is the document's title.
class PdfExport : public ReportExportFilter {
public:
    QString Title;
    void Export(const QList<ReportPage>& pages) override;
    static void Write(const QList<ReportPage>& pages, QIODevice* device, const QString& title = QString());
};

// One HTML file: a block per page, one absolutely placed block per primitive, pictures as data URIs. Texts
// name their family, the face that stands in for it and a sans-serif fallback.
class HtmlExport : public ReportExportFilter {
public:
    void Export(const QList<ReportPage>& pages) override;
};

// RTF: the text of each page in reading order, one paragraph per line, a page break between pages.
class RtfExport : public ReportExportFilter {
public:
    void Export(const QList<ReportPage>& pages) override;
};

// Plain text (UTF-8): the lines of each page top to bottom, the texts of a line placed by their column, a
// form feed between pages.
class TextExport : public ReportExportFilter {
public:
    void Export(const QList<ReportPage>& pages) override;
};

// Excel (.xlsx): one worksheet, a row per text line, an empty row between pages; a column per distinct left
// edge of the printed fields, so that each field has its own cell. Fields that a spreadsheet shows exactly
// as printed as numbers are numbers, all others (times among them) text as printed. Without pages nothing is
// written.
class ExcelExport : public ReportExportFilter {
public:
    void Export(const QList<ReportPage>& pages) override;
};

// The text runs of a page in reading order: lines top to bottom, each line's runs left to right.
struct TextRun {
    QString text;
    QRectF rect;
    QFont font;
    QColor color;
};
QList<QList<TextRun>> TextLines(const ReportPage& page);
