// Members of the main window that the start-up, the menus, the toolbar and the clock windows already call,
// whose behaviour comes with the status strip, the officials, loading and saving a game and the incident
// capture. Until then they do nothing.
#include "ui/main/frmMain.h"

#include "ui/exchange/frmSpielSuchen.h"

void frmMain::InitCombos() {}

void frmMain::SearchAndLoadGame() {
    // Loading the chosen game (dialog.mlGameNr, "-1" for none) comes with loading a game into the window.
    frmSpielSuchen dialog(this);
    dialog.exec();
}

void frmMain::ShowTimerControls(bool) {}

void frmMain::SetWindowColours() {}

void frmMain::ShowIncidentColumns() {}

void frmMain::BindMinutesDropDown() {}

void frmMain::UpdateAllActionGrids() {}

void frmMain::SetAllEventButtonColors() {}

void frmMain::SetEventButtonColorTemporary(quint8, bool) {}

void frmMain::SetLastEventTime(std::optional<quint8>) {}

void frmMain::CheckForValidIndicentMode() {}

// Until loading a game lands: the score panel and the locking of the entry controls.
void frmMain::UpdateScore() {}

void frmMain::LockGameControls() {}
