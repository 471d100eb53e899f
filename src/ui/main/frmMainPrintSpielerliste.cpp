// The main window's print command of a team sheet.
#include "core/Localisation.h"
#include "core/Seams.h"
#include "core/cLogFile.h"
#include "model/cMatch.h"
#include "reports/rptSpielerliste.h"
#include "ui/DisplayedNames.h"
#include "ui/FormHelpers.h"
#include "ui/main/Sides.h"
#include "ui/main/frmMain.h"
#include "ui/reports/frmPreview.h"

#include <QLabel>

void frmMain::PrintSpielerliste(bool bHome) {
    // The answer is taken before any work starts and passed to MergeTeamSheet, so the question is
    // asked even when the merge later fails.
    const bool fillX = MsgBox(LoadResString(10578), vbYesNo) == vbYes;
    // The status text of the first panel is kept so that it can be put back after the preview
    // closes, also when an exception ends the print early.
    const QString oldStatus = sbPanels[0]->text();
    try {
        const cMatch& match = CurrentMatch();
        const QString title = LoadResString(10500) + QStringLiteral(" '") +
                              Displayed::TeamName(match, SideOf(bHome)) + QLatin1Char('\'');
        SetStatusText(title + QStringLiteral(": ") + LoadResString(5014));
        std::shared_ptr<rptSpielerliste> sheet;
        {
            // The wait cursor lasts only for the merge because of this inner block, so it is gone
            // before the modal preview opens.
            const WaitCursor busy;
            sheet = MergeTeamSheet(bHome, fillX);
        }
        SetStatusText(title + QStringLiteral(": ") + LoadResString(5015));
        frmPreview preview(this);
        preview.RunReport(sheet);
        preview.setWindowTitle(title);
        preview.ShowModal();
    } catch (const std::exception& e) {
        // Any std::exception from the merge or the preview is logged and shown as one message; the
        // status is still restored after the catch.
        LogWrite(QStringLiteral("frmMain: PrintSpielerliste, durch Abbruch des Drucks"), e);
        MsgBox(LoadResString(20900), vbExclamation);
    }
    SetStatusText(oldStatus);
}
