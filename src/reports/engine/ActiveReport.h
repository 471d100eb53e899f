#pragma once
// A report: a layout of sections and named controls, the program's event handlers as virtual functions, and
// the engine that formats it into pages.
//
// Formatting (Run): ActiveReport_ReportStart once; then page by page the page header (PageHeader_Format),
// the report header, the detail passes and the report footer, and the page footer at the bottom of each page.
// A section's Format event runs once per pass. The first pass prints; a pass that calls FormatAgain prints
// and asks for another; a later pass that does not call it prints nothing and ends the section. A printed
// section starts its sub-reports after its Format event, in layout order: each runs its report header,
// detail passes and report footer (its page header and footer are left out) and the section grows with
// them. A printed pass that does not fit below what the page holds goes onto a new page.
//
// A handler that throws writes one log line, "<designer>: <handler>", and the pass prints as filled so far.
//
// Create reports with NewReport, whose release raises ActiveReport_Terminate.
#include "reports/engine/ReportPages.h"
#include "reports/engine/ReportSection.h"

#include <QFont>
#include <QObject>
#include <QString>
#include <memory>

class QPrinter;

struct ReportPageSettings {
    // 1 portrait, 2 landscape (A4).
    qint16 Orientation = 1;
    // Margins in twips.
    qreal LeftMargin = 1440;
    qreal RightMargin = 1440;
    qreal TopMargin = 1440;
    qreal BottomMargin = 1440;
};

class ActiveReport : public QObject {
    Q_OBJECT
public:
    // designerName: the layout's name, which the log lines of its failing handlers begin with.
    explicit ActiveReport(const QString& designerName);
    ~ActiveReport() override;

    QString DesignerName() const { return objectName(); }

    ReportPageSettings PageSettings;
    // The font that controls added afterwards start with.
    QFont DefaultFont;
    // The document's title: the title of a PDF written from it and the job name when it is printed.
    QString DocumentName;

    // The sections of the layout (null: the layout has none). AddSection sets them.
    ReportSection* ReportHeader = nullptr;
    ReportSection* PageHeader = nullptr;
    ReportSection* Detail = nullptr;
    ReportSection* PageFooter = nullptr;
    ReportSection* ReportFooter = nullptr;
    ReportSection* AddSection(ReportSection::Kind kind, const QString& name, qreal height);

    // Formats the whole report; the finished pages replace those in Pages.
    void Run();
    ReportPages& Pages() { return m_pages; }
    const ReportPages& Pages() const { return m_pages; }
    // The size of a page of this report in twips (A4 in its orientation).
    QSizeF PaperSize() const;

    // Prints the pages (running the report first when it has none) on the printer, without a dialog.
    // Throws VbError when the printer cannot be opened.
    void PrintReport(QPrinter& printer);
    // The same on the default printer.
    void PrintReport();
    static void PrintPages(const QList<ReportPage>& pages, QPrinter& printer);

    // Inside a Format event: FormatAgain of the section being formatted.
    void FormatAgain();

    // Raises ActiveReport_Terminate once; NewReport's release calls it.
    void Terminate();

protected:
    virtual void ActiveReport_ReportStart() {}
    virtual void ActiveReport_Terminate() {}
    virtual void Detail_Format() {}
    virtual void PageHeader_Format() {}

private:
    struct Band;
    class Pager;

    void fire(void (ActiveReport::*handler)(), const char* name);
    void formatEvent(ReportSection* section);
    template <typename Place> void formatPasses(ReportSection* section, int depth, Place&& place);
    Band renderSection(ReportSection* section, int depth);
    Band runEmbedded(int depth);

    ReportPages m_pages;
    ReportSection* m_formatting = nullptr;
    bool m_terminated = false;
};

// A new report whose release (the last reference let go) raises its ActiveReport_Terminate.
template <typename T, typename... Args> std::shared_ptr<T> NewReport(Args&&... args) {
    return std::shared_ptr<T>(new T(std::forward<Args>(args)...), [](T* report) {
        report->Terminate();
        delete report;
    });
}
