#pragma once
// The preview window of every printout: the viewer arv fills the window below the toolbar tbToolbar, whose
// menu "&Export" saves the shown pages as PDF, HTML, RTF, Excel or text. A print command creates a new
// window, hands it the report with RunReport, may set its caption, and shows it modally (ShowModal).
#include <QDialog>
#include <QString>
#include <memory>

class ActiveReport;
class QAction;
class QMenu;
class QToolBar;
class QToolButton;
class ReportExportFilter;
class ReportViewer;

class frmPreview : public QDialog {
    Q_OBJECT
public:
    explicit frmPreview(QWidget* parent = nullptr);
    ~frmPreview() override;

    // Sets the viewer's ReportSource; neither runs the report nor shows the window.
    void RunReport(std::shared_ptr<ActiveReport> rpt);
    // Shows the window modally; returns when it is closed.
    int ShowModal();

    // Runs the export of the clicked entry; names are compared case-sensitively, others do nothing.
    void tbToolbar_Click(const QString& name);
    void ExportPdf();
    void ExportHtml();
    void ExportRtf();
    void ExportText();
    void ExportExcel();

    QToolBar* tbToolbar = nullptr;
    QToolButton* cmdExport = nullptr;
    QMenu* mnuExport = nullptr;
    QAction* miFPDFExport = nullptr;
    QAction* miFHTMExport = nullptr;
    QAction* miFRTFExport = nullptr;
    QAction* miFEXCExport = nullptr;
    QAction* miFTXTExport = nullptr;
    ReportViewer* arv = nullptr;

private:
    void Form_Load();
    // Asks for the file (filter in the form "Description (*.ext)|*.ext") and writes the pages into it.
    void exportPages(const QString& filter, const QString& defaultExt, ReportExportFilter& exportFilter,
                     bool viewerPagesOnly);

    QString m_exportFile;
};
