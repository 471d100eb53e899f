/*
 * Turns a report's sections into positioned page primitives. Run fires ActiveReport_ReportStart
 * and opens the first page through a Pager. It then drives the report header, the detail and the
 * report footer through formatPasses, which fires each Format event pass by pass and gives every
 * printed band to the pager. The pager shifts each band into place, starts new pages and fills in
 * page numbers; Run then fills in the page count once all pages exist. Sub-reports run through
 * runEmbedded, which stacks their bands with no pages. m_formatting points at the section during
 * its Format event, so FormatAgain reaches it.
 */
#include "reports/engine/ActiveReport.h"

#include "core/FontSubstitutes.h"
#include "core/VbError.h"
#include "core/cLogFile.h"
#include "reports/engine/TextFit.h"

#include <QPainter>
#include <QPrinter>

namespace {

// A section that asks for pass after pass without end stops here (a list of this many rows is far beyond
// any printout), and sub-reports nested deeper than this (a report holding itself) are left out.
constexpr int kMaxPasses = 20000;
constexpr int kMaxDepth = 8;

// Both rect and line move, because line primitives carry their geometry in line.
void moveItems(QList<PagePrimitive>& items, const QPointF& by) {
    for (PagePrimitive& item : items) {
        item.rect.translate(by);
        item.line.translate(by);
    }
}

// Copies the look that every control has, then the parts that depend on its kind.
PagePrimitive primitiveOf(const ReportControl* c) {
    PagePrimitive p;
    p.name = c->objectName();
    p.rect = c->Rect().normalized();
    p.font = c->Font;
    p.color = VbColor(c->ForeColor);
    // A negative BackColor leaves fill as an invalid QColor, which means no fill.
    p.fill = c->BackColor >= 0 ? VbColor(c->BackColor) : QColor();
    p.alignment = c->Alignment;
    p.wordWrap = c->WordWrap;
    p.penWidth = c->LineWeight;
    switch (c->kind()) {
    case ReportControl::Kind::Label:
        p.text = c->PrintedText();
        break;
    case ReportControl::Kind::Field:
        p.text = c->PrintedText();
        p.summary = c->SummaryType;
        break;
    case ReportControl::Kind::Shape:
        p.kind = c->Style == ReportControl::ShapeStyle::Ellipse ? PagePrimitive::Kind::Ellipse
                                                                : PagePrimitive::Kind::Rect;
        break;
    case ReportControl::Kind::Line:
        p.kind = PagePrimitive::Kind::Line;
        // The line is built from raw Left/Top and Width/Height, so a negative width or height
        // draws it left or up. The rect above is normalized.
        p.line = QLineF(c->Left, c->Top, c->Left + c->Width, c->Top + c->Height);
        break;
    case ReportControl::Kind::Image:
        p.kind = PagePrimitive::Kind::Image;
        p.image = c->Picture();
        p.imageMode = c->SizeMode;
        break;
    case ReportControl::Kind::RichText:
        p.kind = PagePrimitive::Kind::RichText;
        p.text = c->Html();
        break;
    case ReportControl::Kind::SubReport:
        // renderSection runs sub-reports itself and never passes them here.
        break;
    }
    return p;
}

} // namespace

struct ActiveReport::Band {
    QList<PagePrimitive> items;
    qreal height = 0;
};

// Lays the printed bands of a top-level run onto pages.
class ActiveReport::Pager {
public:
    explicit Pager(ActiveReport* report) : m_report(report) {}

    // Every page appends a ReportPage, restarts at the top margin and formats the page header
    // once. A FormatAgain call from PageHeader_Format is therefore never repeated.
    void startPage() {
        ReportPage page;
        page.size = m_report->PaperSize();
        // Any orientation other than 2 is stored as portrait.
        page.orientation = m_report->PageSettings.Orientation == 2 ? 2 : 1;
        m_report->m_pages.Add(page);
        m_y = m_report->PageSettings.TopMargin;
        if (ReportSection* header = m_report->PageHeader) {
            header->beginPass();
            m_report->m_formatting = header;
            m_report->formatEvent(header);
            m_report->m_formatting = nullptr;
            if (header->Visible) {
                Band band = m_report->renderSection(header, 0);
                put(band);
            }
        }
        // Marks where the body begins, so place can tell a page that holds no body bands yet.
        m_bodyTop = m_y;
    }

    // A band that does not fit below what the page holds starts a new page (a band taller than a page stands
    // alone on its page).
    void place(Band& band) {
        // The m_y > m_bodyTop test keeps a band on a page that has no body yet. Example: with the
        // body starting at 1940 and m_y at 1940, a band taller than the page stays here instead of
        // opening page after page.
        if (m_y + band.height > bodyBottom() && m_y > m_bodyTop) {
            finishPage();
            startPage();
        }
        put(band);
    }

    // The footer is rendered without a Format event and set at bodyBottom, so it sits at the foot
    // of the page however full the page is.
    void finishPage() {
        if (ReportSection* footer = m_report->PageFooter; footer && footer->Visible) {
            Band band = m_report->renderSection(footer, 0);
            m_y = bodyBottom();
            put(band);
        }
    }

private:
    qreal bodyBottom() const {
        const ReportSection* footer = m_report->PageFooter;
        // A visible footer's height is kept free above the bottom margin.
        return m_report->PaperSize().height() - m_report->PageSettings.BottomMargin -
               (footer && footer->Visible ? footer->Height : 0);
    }

    void put(Band& band) {
        moveItems(band.items, QPointF(m_report->PageSettings.LeftMargin, m_y));
        // Pages are only appended, so the count is the 1-based number of the page this band lands
        // on. It replaces the text of PageNumber fields.
        const QString number = QString::number(m_report->m_pages.Count());
        for (PagePrimitive& item : band.items)
            if (item.summary == PagePrimitive::Summary::PageNumber)
                item.text = number;
        m_report->m_pages.last().items.append(band.items);
        m_y += band.height;
    }

    ActiveReport* m_report;
    qreal m_y = 0;
    qreal m_bodyTop = 0;
};

ActiveReport::ActiveReport(const QString& designerName) : DefaultFont(QStringLiteral("Arial"), 10) {
    setObjectName(designerName);
}

ActiveReport::~ActiveReport() = default;

ReportSection* ActiveReport::AddSection(ReportSection::Kind kind, const QString& name, qreal height) {
    auto* section = new ReportSection(kind, name, height, this);
    switch (kind) {
    case ReportSection::Kind::ReportHeader:
        ReportHeader = section;
        break;
    case ReportSection::Kind::PageHeader:
        PageHeader = section;
        break;
    case ReportSection::Kind::Detail:
        Detail = section;
        break;
    case ReportSection::Kind::PageFooter:
        PageFooter = section;
        break;
    case ReportSection::Kind::ReportFooter:
        ReportFooter = section;
        break;
    }
    return section;
}

QSizeF ActiveReport::PaperSize() const {
    return PageSettings.Orientation == 2 ? A4Twips.transposed() : A4Twips;
}

// An exception is logged with the designer and handler names and is not passed on, so formatting
// goes on with what the handler filled.
void ActiveReport::fire(void (ActiveReport::*handler)(), const char* name) {
    try {
        (this->*handler)();
    } catch (const std::exception& e) {
        LogWrite(DesignerName() + QStringLiteral(": ") + QLatin1String(name), e);
    } catch (...) {
        LogWrite(DesignerName() + QStringLiteral(": ") + QLatin1String(name));
    }
}

// Only Detail and PageHeader have handlers. The report header and footer fire nothing, so they
// print one pass.
void ActiveReport::formatEvent(ReportSection* section) {
    if (section == Detail)
        fire(&ActiveReport::Detail_Format, "Detail_Format");
    else if (section == PageHeader)
        fire(&ActiveReport::PageHeader_Format, "PageHeader_Format");
}

// Outside a Format event m_formatting is null and the call does nothing.
void ActiveReport::FormatAgain() {
    if (m_formatting)
        m_formatting->FormatAgain();
}

// The flag makes NewReport's deleter and any earlier explicit call raise the event only once.
void ActiveReport::Terminate() {
    if (m_terminated)
        return;
    m_terminated = true;
    fire(&ActiveReport::ActiveReport_Terminate, "ActiveReport_Terminate");
}

template <typename Place> void ActiveReport::formatPasses(ReportSection* section, int depth, Place&& place) {
    if (!section)
        return;
    // Example: a detail that calls FormatAgain on passes 1 and 2 but not on pass 3 prints two
    // bands; pass 3 ends the section. An invisible section prints nothing but still loops while
    // FormatAgain is called.
    for (int pass = 1;; ++pass) {
        section->beginPass();
        m_formatting = section;
        formatEvent(section);
        // Cleared right after the event, so FormatAgain called at any other time does nothing.
        m_formatting = nullptr;
        const bool again = section->formatAgainCalled();
        if ((pass == 1 || again) && section->Visible) {
            Band band = renderSection(section, depth);
            place(band);
        }
        if (!again)
            return;
        // Stops after kMaxPasses passes and writes one log line.
        if (pass >= kMaxPasses) {
            LogWrite(DesignerName() + QStringLiteral(": ") + section->objectName() +
                     QStringLiteral(": FormatAgain without end"));
            return;
        }
    }
}

// The band starts at the section's height. Invisible controls and images without a picture are
// skipped, texts are fitted to their boxes with a log line when they are shortened, and
// sub-reports can make the band taller.
ActiveReport::Band ActiveReport::renderSection(ReportSection* section, int depth) {
    Band band;
    band.height = section->Height;
    for (ReportControl* c : section->Controls()) {
        if (!c->Visible)
            continue;
        if (c->kind() != ReportControl::Kind::SubReport) {
            if (c->kind() == ReportControl::Kind::Image && c->Picture().isNull())
                continue;
            PagePrimitive item = primitiveOf(c);
            if (FitTextPrimitive(item, c->ListSeparator, c->KeptEnd))
                LogWrite(DesignerName() + QStringLiteral(": ") + c->objectName() +
                         QStringLiteral(": text shortened to fit its box"));
            band.items.append(item);
            continue;
        }
        const std::shared_ptr<ActiveReport> sub = c->Report();
        if (!sub)
            continue;
        // The top level runs at depth 0, so sub-reports render down to depth 7 and any deeper one
        // is left out with a log line.
        if (depth + 1 >= kMaxDepth) {
            LogWrite(DesignerName() + QStringLiteral(": ") + c->objectName() +
                     QStringLiteral(": sub-reports nested too deep"));
            continue;
        }
        Band inner = sub->runEmbedded(depth + 1);
        moveItems(inner.items, QPointF(c->Left, c->Top));
        band.items.append(inner.items);
        // Example: a sub-report control at Top 300, Height 200, whose content is 900 tall, makes
        // the band at least 300 + 900 = 1200 tall.
        band.height = std::max(band.height, c->Top + std::max(c->Height, inner.height));
    }
    return band;
}

// Fires the sub-report's own ReportStart each time its containing section prints. Bands are
// stacked at the running height, with no page header, page footer or page breaks.
ActiveReport::Band ActiveReport::runEmbedded(int depth) {
    RegisterFontSubstitutes();
    Band out;
    fire(&ActiveReport::ActiveReport_ReportStart, "ActiveReport_ReportStart");
    auto place = [&out](Band& band) {
        moveItems(band.items, QPointF(0, out.height));
        out.items.append(band.items);
        out.height += band.height;
    };
    formatPasses(ReportHeader, depth, place);
    formatPasses(Detail, depth, place);
    formatPasses(ReportFooter, depth, place);
    return out;
}

void ActiveReport::Run() {
    RegisterFontSubstitutes();
    // Old pages are cleared first, so a rerun replaces them.
    m_pages.Clear();
    fire(&ActiveReport::ActiveReport_ReportStart, "ActiveReport_ReportStart");
    Pager pager(this);
    pager.startPage();
    auto place = [&pager](Band& band) { pager.place(band); };
    formatPasses(ReportHeader, 0, place);
    formatPasses(Detail, 0, place);
    formatPasses(ReportFooter, 0, place);
    // The last page gets its footer here; earlier pages got theirs when the pager broke.
    pager.finishPage();
    // The page count is only known after the last page, so it is written in a final sweep: with 3
    // pages every PageCount field reads "3".
    const QString count = QString::number(m_pages.Count());
    for (ReportPage& page : m_pages.list())
        for (PagePrimitive& item : page.items)
            if (item.summary == PagePrimitive::Summary::PageCount)
                item.text = count;
}

void ActiveReport::PrintPages(const QList<ReportPage>& pages, QPrinter& printer) {
    // An empty list returns before the printer is opened.
    if (pages.isEmpty())
        return;
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const auto orientation = [](const ReportPage& page) {
        return page.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
    };
    printer.setPageOrientation(orientation(pages.first()));
    QPainter painter;
    if (!painter.begin(&printer))
        throw VbError(482, QStringLiteral("Printer error"));
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            // Each later page's orientation is set before newPage, so the new page takes it.
            printer.setPageOrientation(orientation(pages.at(i)));
            printer.newPage();
        }
        paint(pages.at(i), &painter);
    }
    painter.end();
}

void ActiveReport::PrintReport(QPrinter& printer) {
    // Runs only when there are no pages, so pages already run or assembled print as they are.
    if (m_pages.Count() == 0)
        Run();
    if (!DocumentName.isEmpty())
        printer.setDocName(DocumentName);
    PrintPages(m_pages.list(), printer);
}

void ActiveReport::PrintReport() {
    // QPrinter::HighResolution prints at the printer's own resolution.
    QPrinter printer(QPrinter::HighResolution);
    PrintReport(printer);
}
