// Members of the main window that the start-up, the menus, the toolbar and the clock windows already call,
// whose behaviour comes with the incident capture. Until then they do nothing.
#include "ui/main/frmMain.h"

void frmMain::ShowTimerControls(bool) {}

void frmMain::SetWindowColours() {}

void frmMain::ShowIncidentColumns() {}

void frmMain::UpdateAllActionGrids() {}

void frmMain::SetAllEventButtonColors() {}

void frmMain::SetEventButtonColorTemporary(quint8, bool) {}

void frmMain::SetLastEventTime(std::optional<quint8>) {}

void frmMain::CheckForValidIndicentMode() {}
