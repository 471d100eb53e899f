#include "ui/reports/frmPreview.h"

#include "core/Localisation.h"
#include "core/Seams.h"
#include "core/cLogFile.h"
#include "reports/engine/ActiveReport.h"
#include "reports/engine/ReportExport.h"
#include "reports/engine/ReportViewer.h"
#include "ui/FormHelpers.h"
#include "ui/LoadResStrings.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {

// Room for the window manager's frame while the window has none yet: its title bar above, a border around.
constexpr int kTitleAllowance = 40;
constexpr int kBorderAllowance = 10;

// Centres the window over its parent (or the screen) with its whole frame, title bar included, on the
// parent's screen: a window as tall as the screen would otherwise open with its title bar above the top.
void PlaceFrameOnScreen(QWidget* window) {
    const QWidget* over = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    const QScreen* screen = over ? over->screen() : window->screen();
    if (!screen)
        return;
    const QRect avail = screen->availableGeometry();
    QMargins frame(kBorderAllowance, kTitleAllowance, kBorderAllowance, kBorderAllowance);
    if (window->windowHandle() && !window->windowHandle()->frameMargins().isNull())
        frame = window->windowHandle()->frameMargins();
    window->resize(std::min(window->width(), avail.width() - frame.left() - frame.right()),
                   std::min(window->height(), avail.height() - frame.top() - frame.bottom()));
    const QSize outer = window->size().grownBy(frame);
    const QRect around = over && over->isVisible() ? over->frameGeometry() : avail;
    const int x = std::clamp(around.center().x() - outer.width() / 2, avail.left(),
                             std::max(avail.left(), avail.right() + 1 - outer.width()));
    const int y = std::clamp(around.center().y() - outer.height() / 2, avail.top(),
                             std::max(avail.top(), avail.bottom() + 1 - outer.height()));
    // A top-level window's position is that of its frame.
    window->move(x, y);
}

} // namespace

frmPreview::frmPreview(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPreview"));
    setProperty("Tag", QStringLiteral("2800"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    tbToolbar = NewControl<QToolBar>(this, "tbToolbar");
    cmdExport = NewControl<QToolButton>(tbToolbar, "cmdExport");
    cmdExport->setPopupMode(QToolButton::InstantPopup);
    cmdExport->setToolButtonStyle(Qt::ToolButtonTextOnly);
    mnuExport = new QMenu(QStringLiteral("1096"), cmdExport);
    mnuExport->setObjectName(QStringLiteral("mnuExport"));
    // The entries in their stored order.
    const struct {
        QAction** action;
        const char* name;
        int resource;
    } entries[] = {{&miFPDFExport, "miFPDFExport", 1097},
                   {&miFHTMExport, "miFHTMExport", 1101},
                   {&miFRTFExport, "miFRTFExport", 1098},
                   {&miFEXCExport, "miFEXCExport", 1100},
                   {&miFTXTExport, "miFTXTExport", 1099}};
    for (const auto& e : entries) {
        *e.action = mnuExport->addAction(QString::number(e.resource));
        (*e.action)->setObjectName(QLatin1String(e.name));
    }
    cmdExport->setMenu(mnuExport);
    tbToolbar->addWidget(cmdExport);
    layout->addWidget(tbToolbar);
    arv = NewControl<ReportViewer>(this, "arv");
    layout->addWidget(arv, 1);

    connect(mnuExport, &QMenu::triggered, this,
            [this](QAction* entry) { tbToolbar_Click(entry->objectName()); });
    // Tall enough for most of a portrait page, within the screen.
    const QRect screen = this->screen()->availableGeometry();
    resize(std::min(900, screen.width() * 9 / 10), std::min(1000, screen.height() * 9 / 10));
    Form_Load();
}

frmPreview::~frmPreview() = default;

void frmPreview::Form_Load() {
    Vellacor_lib::LoadResStrings(this);
    // The menu button carries the menu's localised title, with its access key.
    cmdExport->setText(mnuExport->title());
    // The menu's arrow sits in the button's lower right corner: room for it on both sides of the centred
    // caption, so that it does not touch the caption's last letter.
    const int arrow = cmdExport->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, cmdExport);
    cmdExport->setMinimumWidth(cmdExport->sizeHint().width() + 2 * arrow);
    // One page under the other, not side by side.
    arv->setFacingPages(false);
}

void frmPreview::RunReport(std::shared_ptr<ActiveReport> rpt) {
    arv->setReportSource(std::move(rpt));
}

int frmPreview::ShowModal() {
    PlaceFrameOnScreen(this);
    return exec();
}

void frmPreview::tbToolbar_Click(const QString& name) {
    m_exportFile.clear();
    try {
        if (name == QLatin1String("miFTXTExport"))
            ExportText();
        else if (name == QLatin1String("miFRTFExport"))
            ExportRtf();
        else if (name == QLatin1String("miFPDFExport"))
            ExportPdf();
        else if (name == QLatin1String("miFEXCExport"))
            ExportExcel();
        else if (name == QLatin1String("miFHTMExport"))
            ExportHtml();
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmPreview: tbToolbar_Click"), e);
        MsgBox(LoadResString(20710)
                   .replace(QStringLiteral("{vbCrLf}"), QStringLiteral("\r\n"))
                   .replace(QStringLiteral("{0}"), m_exportFile),
               vbExclamation);
    }
    QCoreApplication::processEvents();
}

void frmPreview::exportPages(const QString& filter, const QString& defaultExt,
                             ReportExportFilter& exportFilter, bool viewerPagesOnly) {
    // The classic "Description (*.ext)|*.ext" filter; the dialog shows its first part.
    QString fileName =
        DesktopService::getSaveFileName(this, QString(), QString(), filter.section(QLatin1Char('|'), 0, 0));
    if (fileName.isEmpty())
        return;
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += defaultExt;
    m_exportFile = fileName;
    exportFilter.FileName = fileName;
    const ReportPages& own = arv->Pages();
    if (viewerPagesOnly) {
        if (own.Count() > 0)
            exportFilter.Export(own.list());
        return;
    }
    const std::shared_ptr<ActiveReport> source = arv->ReportSource();
    exportFilter.Export(source ? source->Pages().list() : own.list());
}

void frmPreview::ExportPdf() {
    PdfExport filter;
    if (const std::shared_ptr<ActiveReport> source = arv->ReportSource())
        filter.Title = source->DocumentName;
    exportPages(QStringLiteral("Portable Document Format") + QStringLiteral(" (*.pdf)|*.pdf"),
                QStringLiteral(".pdf"), filter, false);
}

void frmPreview::ExportHtml() {
    HtmlExport filter;
    exportPages(QStringLiteral("HTML Format (*.htm)|*.htm"), QStringLiteral(".htm"), filter, false);
}

void frmPreview::ExportRtf() {
    RtfExport filter;
    exportPages(QStringLiteral("Rich Text Format (*.rtf)|*.rtf"), QStringLiteral(".rtf"), filter, false);
}

void frmPreview::ExportText() {
    TextExport filter;
    exportPages(QStringLiteral("Text Format (*.txt)|*.txt"), QStringLiteral(".txt"), filter, false);
}

void frmPreview::ExportExcel() {
    ExcelExport filter;
    exportPages(QStringLiteral("MS Excel Format") + QStringLiteral(" (*.xlsx)|*.xlsx"),
                QStringLiteral(".xlsx"), filter, true);
}
