// The main window's print commands of the penalty-code tables, the media sheet, the statistics form and the
// postponement and abandonment form.
#include "core/Localisation.h"
#include "core/Seams.h"
#include "core/VbHelpers.h"
#include "core/cLogFile.h"
#include "model/cMatch.h"
#include "reports/rptMedienblatt.h"
#include "reports/rptSpielabbruch.h"
#include "reports/rptSpielberichtStrafCodes.h"
#include "reports/rptSpielberichtStrafCodesMitBildern.h"
#include "reports/rptSpielstatistik.h"
#include "ui/DisplayedNames.h"
#include "ui/FormHelpers.h"
#include "ui/main/Sides.h"
#include "ui/main/frmMain.h"
#include "ui/reports/frmPreview.h"

#include <QLabel>
#include <functional>

namespace {

// The sequence that every sheet's command follows: the status text shows the title while the report is
// made (with the busy cursor), a new preview window gets the report unrun (its viewer runs it) and is shown
// modal with the caption; afterwards the report is released and the old status text is back. An error is
// logged under the command's name and told to the user.
void ShowSheet(frmMain& form, const char* procedure, const QString& title, const QString& caption,
               const std::function<std::shared_ptr<ActiveReport>()>& create) {
    const QString kept = form.sbPanels[0]->text();
    try {
        form.SetStatusText(title + QStringLiteral(": ") + LoadResString(5014));
        std::shared_ptr<ActiveReport> report;
        {
            WaitCursor busy;
            form.SetStatusText(title + QStringLiteral(": ") + LoadResString(5015));
            report = create();
        }
        frmPreview preview(&form);
        preview.RunReport(report);
        preview.setWindowTitle(caption);
        preview.ShowModal();
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmMain: ") + QLatin1String(procedure), e);
        MsgBox(LoadResString(21000).replace(QStringLiteral("{0}"), title), vbExclamation);
    }
    form.SetStatusText(kept);
}

} // namespace

void frmMain::PrintFouls(bool bWithPictures) {
    const QString caption = LoadResString(bWithPictures ? 1104 : 1103);
    ShowSheet(*this, "PrintFouls", LoadResString(1087), caption,
              [bWithPictures]() -> std::shared_ptr<ActiveReport> {
                  if (bWithPictures)
                      return NewReport<rptSpielberichtStrafCodesMitBildern>();
                  return NewReport<rptSpielberichtStrafCodes>();
              });
}

void frmMain::PrintMedienblatt() {
    const QString title = LoadResString(2806);
    ShowSheet(*this, "PrintMedienblatt", title, title, []() {
        auto report = NewReport<rptMedienblatt>();
        report->PageSettings.Orientation = 2;
        return report;
    });
}

void frmMain::PrintSpielStatistik(bool bHome) {
    QString team = LoadResString(BySide<int>{2702, 2703}[bHome]);
    if (CurrentMatch().Nr() > 0)
        team = Displayed::TeamName(CurrentMatch(), SideOf(bHome));
    const QString title = LoadResString(10570) + QStringLiteral(" '") + team + QLatin1Char('\'');
    ShowSheet(*this, "PrintSpielStatistik", title, title, [bHome]() {
        auto report = NewReport<rptSpielstatistik>();
        report->PageSettings.Orientation = 2;
        report->mbHomeTeam = Vb::CStr(bHome);
        return report;
    });
}

void frmMain::PrintSpielabbruch() {
    const QString title = LoadResString(10699);
    ShowSheet(*this, "PrintSpielabbruch", title, title, []() {
        auto report = NewReport<rptSpielabbruch>();
        report->PageSettings.Orientation = 1;
        return report;
    });
}
