#pragma once
// The report viewer: shows the pages of its ReportSource with its own commands (first, previous, next and
// last page, zoom, fit to width or page, print through the print dialog). A source that has pages (committed
// pages of a merged report, say) is shown as it is; a source without pages is run by the viewer, once, when
// the viewer is first shown or its pages are first asked for.
#include "reports/engine/ActiveReport.h"
#include "reports/engine/ReportPages.h"

#include <QWidget>
#include <memory>

class QAction;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QToolBar;

class ReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    void setReportSource(std::shared_ptr<ActiveReport> report);
    std::shared_ptr<ActiveReport> ReportSource() const { return m_source; }
    // The viewer's own pages (the source's, after running it when it had none).
    const ReportPages& Pages();

    // 1-based page shown, and the number of pages.
    int CurrentPage() const;
    void setCurrentPage(int page);
    int PageCount() const;
    // Facing pages: two pages side by side (off: one page under the other).
    void setFacingPages(bool on);

    void FirstPage();
    void PreviousPage();
    void NextPage();
    void LastPage();
    void ZoomIn();
    void ZoomOut();
    void FitWidth();
    void FitPage();
    // Asks for a printer and prints the pages on it.
    void PrintWithDialog();

    QToolBar* tbViewer = nullptr;
    QAction* cmdFirstPage = nullptr;
    QAction* cmdPreviousPage = nullptr;
    QAction* cmdNextPage = nullptr;
    QAction* cmdLastPage = nullptr;
    QLabel* lblPage = nullptr;
    QAction* cmdZoomIn = nullptr;
    QAction* cmdZoomOut = nullptr;
    QAction* cmdFitWidth = nullptr;
    QAction* cmdFitPage = nullptr;
    QAction* cmdPrint = nullptr;
    QPrintPreviewWidget* pvPages = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();
    void paintPages(QPrinter* printer);
    void updatePageLabel();

    std::shared_ptr<ActiveReport> m_source;
    ReportPages m_pages;
    std::unique_ptr<QPrinter> m_printer;
    bool m_loaded = false;
};
