// Members of the main window that the start-up, the menus, the toolbar and the clock windows already call,
// whose behaviour comes with the status strip, the officials, loading and saving a game and the incident
// capture. Until then they do nothing.
#include "ui/main/frmMain.h"

bool frmMain::SaveAndTransferMatch() {
    return false;
}

void frmMain::ShowTimerControls(bool) {}

void frmMain::SetWindowColours() {}

void frmMain::ShowIncidentColumns() {}

void frmMain::lblStatus_Click(int) {}

void frmMain::SetStatus() {}

void frmMain::SetStatusBar(bool&) {}

qint16 frmMain::GetOvertimes(qint16, qint16 nOvertimes, bool&) {
    return nOvertimes;
}

void frmMain::UpdateAllActionGrids() {}

void frmMain::SetAllEventButtonColors() {}

void frmMain::SetEventButtonColorTemporary(quint8, bool) {}

void frmMain::SetLastEventTime(std::optional<quint8>) {}

void frmMain::CheckForValidIndicentMode() {}
