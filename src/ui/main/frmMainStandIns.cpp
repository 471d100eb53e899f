// Members of the main window that the start-up, the menus, the toolbar and the clock windows already call,
// whose behaviour comes with the status strip and saving a game. Until then they do nothing.
#include "ui/main/frmMain.h"

bool frmMain::SaveAndTransferMatch() {
    return false;
}

void frmMain::lblStatus_Click(int) {}

void frmMain::SetStatus() {}

void frmMain::SetStatusBar(bool&) {}

qint16 frmMain::GetOvertimes(qint16, qint16 nOvertimes, bool&) {
    return nOvertimes;
}
