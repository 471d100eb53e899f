/*
 * Shows a report's pages in a print preview widget under a toolbar of page, zoom and print
 * commands. load copies the source's pages, running the source first when it has none. The preview
 * asks for drawing through paintRequested, and paintPages paints each page on the preview's
 * printer. Navigation goes through setCurrentPage, and updatePageLabel refreshes the label and the
 * enabled commands after each load, page change and preview update.
 */
#include "reports/engine/ReportViewer.h"

#include "core/Localisation.h"
#include "core/Seams.h"
#include "core/cLogFile.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A command of the viewer's toolbar. Its tooltip holds the resource number of its text, which the window's
// localisation turns into the text (as for every toolbar of the program).
QAction* command(QToolBar* bar, const char* name, int resource, const QKeySequence& key,
                 const QString& text = QString(), QStyle::StandardPixmap icon = QStyle::SP_CustomBase) {
    // An empty text takes the localised string of the resource number; the zoom commands pass "+"
    // and a minus sign instead.
    auto* action = new QAction(text.isEmpty() ? LoadResString(resource) : text, bar);
    action->setObjectName(QLatin1String(name));
    // SP_CustomBase stands for no icon, so only the four page commands get a standard picture.
    if (icon != QStyle::SP_CustomBase) {
        action->setIcon(bar->style()->standardIcon(icon));
        action->setIconText(QString());
    }
    action->setToolTip(QString::number(resource));
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    bar->addAction(action);
    // The page commands show their pictures only (their texts are the tooltips).
    if (icon != QStyle::SP_CustomBase)
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action)))
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return action;
}

} // namespace

ReportViewer::ReportViewer(QWidget* parent)
    : QWidget(parent), m_printer(new QPrinter(QPrinter::HighResolution)) {
    // Full page, so the paper's top-left corner is the painter's origin, as paint expects.
    m_printer->setFullPage(true);
    m_printer->setPageSize(QPageSize(QPageSize::A4));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    tbViewer = new QToolBar(this);
    tbViewer->setObjectName(QStringLiteral("tbViewer"));
    tbViewer->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    cmdFirstPage = command(tbViewer, "cmdFirstPage", 20700, QKeySequence(Qt::CTRL | Qt::Key_Home), QString(),
                           QStyle::SP_MediaSkipBackward);
    cmdPreviousPage = command(tbViewer, "cmdPreviousPage", 20701, QKeySequence(Qt::Key_PageUp), QString(),
                              QStyle::SP_MediaSeekBackward);
    lblPage = new QLabel(tbViewer);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    lblPage->setContentsMargins(6, 0, 6, 0);
    tbViewer->addWidget(lblPage);
    cmdNextPage = command(tbViewer, "cmdNextPage", 20702, QKeySequence(Qt::Key_PageDown), QString(),
                          QStyle::SP_MediaSeekForward);
    cmdLastPage = command(tbViewer, "cmdLastPage", 20703, QKeySequence(Qt::CTRL | Qt::Key_End), QString(),
                          QStyle::SP_MediaSkipForward);
    tbViewer->addSeparator();
    cmdZoomIn =
        command(tbViewer, "cmdZoomIn", 20704, QKeySequence(QKeySequence::ZoomIn), QStringLiteral("+"));
    cmdZoomOut =
        command(tbViewer, "cmdZoomOut", 20705, QKeySequence(QKeySequence::ZoomOut), QStringLiteral("\u2212"));
    cmdFitWidth = command(tbViewer, "cmdFitWidth", 20706, QKeySequence(Qt::CTRL | Qt::Key_W));
    cmdFitPage = command(tbViewer, "cmdFitPage", 20707, QKeySequence(Qt::CTRL | Qt::Key_G));
    tbViewer->addSeparator();
    cmdPrint = command(tbViewer, "cmdPrint", 20708, QKeySequence(QKeySequence::Print));
    layout->addWidget(tbViewer);

    // The preview draws on m_printer, so that printer's page size and orientation give the
    // previewed pages their shape.
    pvPages = new QPrintPreviewWidget(m_printer.get(), this);
    pvPages->setObjectName(QStringLiteral("pvPages"));
    pvPages->setViewMode(QPrintPreviewWidget::SinglePageView);
    pvPages->fitToWidth();
    layout->addWidget(pvPages, 1);

    connect(pvPages, &QPrintPreviewWidget::paintRequested, this, &ReportViewer::paintPages);
    connect(pvPages, &QPrintPreviewWidget::previewChanged, this, &ReportViewer::updatePageLabel);
    connect(cmdFirstPage, &QAction::triggered, this, &ReportViewer::FirstPage);
    connect(cmdPreviousPage, &QAction::triggered, this, &ReportViewer::PreviousPage);
    connect(cmdNextPage, &QAction::triggered, this, &ReportViewer::NextPage);
    connect(cmdLastPage, &QAction::triggered, this, &ReportViewer::LastPage);
    connect(cmdZoomIn, &QAction::triggered, this, &ReportViewer::ZoomIn);
    connect(cmdZoomOut, &QAction::triggered, this, &ReportViewer::ZoomOut);
    connect(cmdFitWidth, &QAction::triggered, this, &ReportViewer::FitWidth);
    connect(cmdFitPage, &QAction::triggered, this, &ReportViewer::FitPage);
    connect(cmdPrint, &QAction::triggered, this, &ReportViewer::PrintWithDialog);
    // Before any load the label shows 0 and 0 and every command is off, since there are no pages.
    updatePageLabel();
}

ReportViewer::~ReportViewer() = default;

// A new source drops the old pages; it loads at once only when visible, otherwise on the next show
// or the next call to Pages.
void ReportViewer::setReportSource(std::shared_ptr<ActiveReport> report) {
    m_source = std::move(report);
    m_pages.Clear();
    m_loaded = false;
    if (isVisible())
        load();
}

const ReportPages& ReportViewer::Pages() {
    if (!m_loaded)
        load();
    return m_pages;
}

void ReportViewer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_loaded)
        load();
}

void ReportViewer::load() {
    // Set first, so a run that throws is not retried on every show or Pages call.
    m_loaded = true;
    m_pages.Clear();
    if (m_source) {
        // A source that already has pages is shown as it is; only an empty one is run. A failed
        // run is logged, and whatever pages it left are still taken.
        if (m_source->Pages().Count() == 0) {
            try {
                m_source->Run();
            } catch (const std::exception& e) {
                LogWrite(m_source->DesignerName() + QStringLiteral(": Run"), e);
            }
        }
        m_pages = m_source->Pages();
    }
    // Only the first page's orientation is applied to the preview printer, 2 meaning landscape.
    if (!m_pages.list().isEmpty())
        m_printer->setPageOrientation(m_pages.Item(0).orientation == 2 ? QPageLayout::Landscape
                                                                       : QPageLayout::Portrait);
    pvPages->updatePreview();
    updatePageLabel();
}

void ReportViewer::paintPages(QPrinter* printer) {
    QPainter painter(printer);
    for (qsizetype i = 0; i < m_pages.list().size(); ++i) {
        // newPage goes only between pages: three pages give two calls.
        if (i > 0)
            printer->newPage();
        paint(m_pages.list().at(i), &painter);
    }
}

void ReportViewer::updatePageLabel() {
    // Resource 20709 gets {0} and {1} replaced by the current page and the page count, both 0
    // until a load has run.
    lblPage->setText(LoadResString(20709)
                         .replace(QStringLiteral("{0}"), QString::number(m_loaded ? CurrentPage() : 0))
                         .replace(QStringLiteral("{1}"), QString::number(m_loaded ? PageCount() : 0)));
    // On page 1 of 3, first and previous are off and next and last on; with no pages, page and
    // count are 0 and all four are off.
    const int page = CurrentPage();
    cmdFirstPage->setEnabled(page > 1);
    cmdPreviousPage->setEnabled(page > 1);
    cmdNextPage->setEnabled(page < PageCount());
    cmdLastPage->setEnabled(page < PageCount());
    cmdPrint->setEnabled(m_pages.Count() > 0);
}

int ReportViewer::CurrentPage() const {
    return m_pages.Count() == 0 ? 0 : pvPages->currentPage();
}

void ReportViewer::setCurrentPage(int page) {
    // Clamps to 1 to PageCount: NextPage on page 5 of 5 asks for 6 and stays on 5, and
    // PreviousPage on page 1 stays on 1. max keeps the upper bound at 1 with no pages, so
    // std::clamp never gets a high below its low.
    pvPages->setCurrentPage(std::clamp(page, 1, std::max(1, PageCount())));
    updatePageLabel();
}

int ReportViewer::PageCount() const {
    return m_pages.Count();
}

void ReportViewer::setFacingPages(bool on) {
    pvPages->setViewMode(on ? QPrintPreviewWidget::FacingPagesView : QPrintPreviewWidget::SinglePageView);
}

void ReportViewer::FirstPage() {
    setCurrentPage(1);
}

void ReportViewer::PreviousPage() {
    setCurrentPage(CurrentPage() - 1);
}

void ReportViewer::NextPage() {
    setCurrentPage(CurrentPage() + 1);
}

void ReportViewer::LastPage() {
    setCurrentPage(PageCount());
}

void ReportViewer::ZoomIn() {
    pvPages->zoomIn();
}

void ReportViewer::ZoomOut() {
    pvPages->zoomOut();
}

void ReportViewer::FitWidth() {
    pvPages->fitToWidth();
}

void ReportViewer::FitPage() {
    pvPages->fitInView();
}

void ReportViewer::PrintWithDialog() {
    // Pages loads the report first if needed, so printing works before the viewer was ever shown.
    if (Pages().Count() == 0)
        return;
    // A printer of its own, so choices made in the dialog leave the preview's printer as it was.
    QPrinter printer(QPrinter::HighResolution);
    if (m_source)
        printer.setDocName(m_source->DocumentName);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("dlgPrint"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        // Failures are logged and reported with message 20711 rather than leaving the slot through
        // an exception.
        ActiveReport::PrintPages(m_pages.list(), printer);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("ReportViewer: PrintWithDialog"), e);
        MsgBox(LoadResString(20711), vbExclamation);
    }
}
