#pragma once
// The main window's print commands until the reports are built: each writes the log line
// "frmMain: <name>: not available yet" and records the call here, as "<name>" or "<name>(True|False)".
#include <QStringList>

QStringList& PrintStandInCalls();
