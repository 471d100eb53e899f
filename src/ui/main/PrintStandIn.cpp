// The print commands of the main window: stand-ins until the game report and the team, media and statistics
// sheets are built.
#include "ui/main/PrintStandIn.h"

#include "core/cLogFile.h"
#include "ui/main/frmMain.h"

namespace {
void notAvailable(const QString& name, const QString& call) {
    LogWrite(QStringLiteral("frmMain: ") + name + QStringLiteral(": not available yet"));
    PrintStandInCalls().append(call);
}
void notAvailable(const QString& name) {
    notAvailable(name, name);
}
void notAvailable(const QString& name, bool argument) {
    notAvailable(name, name + (argument ? QStringLiteral("(True)") : QStringLiteral("(False)")));
}
} // namespace

QStringList& PrintStandInCalls() {
    static QStringList calls;
    return calls;
}

void frmMain::PrintSpielbericht(const QVariant&) {
    notAvailable(QStringLiteral("PrintSpielbericht"));
}

void frmMain::PrintSpielberichtQuenz(const QVariant&) {
    notAvailable(QStringLiteral("PrintSpielberichtQuenz"));
}

void frmMain::PrintSpielerliste(bool bHome) {
    notAvailable(QStringLiteral("PrintSpielerliste"), bHome);
}
