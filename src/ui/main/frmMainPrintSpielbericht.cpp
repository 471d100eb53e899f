// The game report's print commands: the layout by season or the sponsor layout, the pages formatted and
// merged while the status bar counts them, and the preview.
#include "core/Localisation.h"
#include "core/Seams.h"
#include "core/cLogFile.h"
#include "model/cMatch.h"
#include "reports/GameReportPrint.h"
#include "reports/engine/ActiveReport.h"
#include "ui/FormHelpers.h"
#include "ui/main/frmMain.h"
#include "ui/reports/frmPreview.h"

#include <QLabel>
#include <optional>

namespace {

// The one sequence of both commands. Any error ends it with the log line "frmMain: <name>" and a message;
// the status text and the cursor are put back on every path.
void printGameReport(frmMain* form, const QString& name, std::optional<GameReportLayout> layout) {
    const QString kept = form->sbPanels[0]->text();
    try {
        std::shared_ptr<ActiveReport> report;
        {
            form->SetStatusText(frmMain::GameReportFormattingText());
            WaitCursor busy;
            report = AssembleGameReport(layout.value_or(GameReportLayoutOfSeason(CurrentMatch().Saison())),
                                        [form](int page) { form->FormatGameReportPage(page); });
            form->SetStatusText(QString());
        }
        frmPreview preview(form);
        preview.RunReport(report);
        preview.setWindowTitle(LoadResString(2800));
        preview.ShowModal();
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmMain: ") + name, e);
        form->SetStatusText(kept);
        MsgBox(LoadResString(20850), vbExclamation);
        return;
    }
    form->SetStatusText(kept);
}

} // namespace

qint32 frmMain::GetMaxCount(qint32 a, qint32 b) {
    return ::GetMaxCount(a, b);
}

QString frmMain::GameReportFormattingText() {
    return LoadResString(2800) + QStringLiteral(": ") + LoadResString(5014);
}

void frmMain::FormatGameReportPage(int page) {
    SetStatusText(GameReportFormattingText() + QStringLiteral("(") + QString::number(page) +
                  QStringLiteral(")"));
}

void frmMain::PrintSpielbericht(const QVariant&) {
    printGameReport(this, QStringLiteral("PrintSpielbericht"), std::nullopt);
}

void frmMain::PrintSpielberichtQuenz(const QVariant&) {
    printGameReport(this, QStringLiteral("PrintSpielberichtQuenz"), GameReportLayout::Sponsor);
}
