// Runs the program as its entry point does and leaves it by one way out, so that the exit can be checked
// under a memory checker in a process of its own:
//   menu     File > Exit chosen in the open menu with the keyboard
//   close    the main window's close box
//   config   Configuration from the menu, another club chosen, OK (the program ends for the restart)
//   version  a version check that fails at start (the server does not answer)
// Message boxes answer with their default button. The exit code is the program's.
#include "app/Shutdown.h"
#include "app/frmConfig.h"
#include "app/frmVersionCheck.h"
#include "core/Seams.h"
#include "ui/main/frmMain.h"
#include "ui/widgets/MaskedEdit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace {
// Runs the step as soon as a modal window of type W is open.
template <typename W> void whenModal(std::function<void(W*)> step) {
    QTimer::singleShot(20, [step]() {
        if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget()))
            step(w);
        else
            whenModal<W>(step);
    });
}

// Runs the step once the window's first paint has finished and its menus can be used.
void whenReady(std::function<void()> step) {
    QTimer::singleShot(20, [step]() {
        if (MainForm && MainForm->mskSpielnummer->isEnabled())
            step();
        else
            whenReady(step);
    });
}

// Chooses the action in its menu as a user does: the menu open, the entry made active, Enter.
void chooseFromMenu(QMenu* menu, QAction* action) {
    menu->popup(MainForm->mapToGlobal(QPoint(10, 10)));
    menu->setActiveAction(action);
    QTest::keyClick(menu, Qt::Key_Return);
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellacor"));
    QApplication::setApplicationVersion(QStringLiteral(VELLACOR_VERSION_TEXT));
    const QString way = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (way != QLatin1String("menu") && way != QLatin1String("close") && way != QLatin1String("config") &&
        way != QLatin1String("version")) {
        std::fprintf(stderr, "usage: vellacor-exitpath menu|close|config|version\n");
        return 2;
    }
    MsgBoxService::setTestMode(true);
    DesktopService::setTestMode(true);
    QDir::setCurrent(AppPath());

    if (way == QLatin1String("version"))
        whenModal<frmVersionCheck>([](frmVersionCheck* d) { d->CloseAppButton->click(); });
    int code = 0;
    if (Main({}) && !ProgramEnded) {
        if (!MainForm)
            return 3;
        if (way == QLatin1String("menu")) {
            whenReady([]() { chooseFromMenu(MainForm->mnuMain[0], MainForm->mnuFile[18]); });
        } else if (way == QLatin1String("close")) {
            // The close box works at once, also while the first paint still fills the lists.
            QTimer::singleShot(0, []() { MainForm->close(); });
        } else if (way == QLatin1String("config")) {
            whenModal<frmConfig>([](frmConfig* d) {
                d->cboClub->setCurrentIndex(d->cboClub->currentIndex() == 1 ? 2 : 1);
                d->cmdOK->click();
            });
            whenReady([]() { chooseFromMenu(MainForm->mnuMain[3], MainForm->mnuConfiguration); });
        }
        code = app.exec();
    } else if (way != QLatin1String("version")) {
        return 4;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The program must have ended through its orderly exit, with the log's end line.
    return ProgramEnded ? code : 5;
}
