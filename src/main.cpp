#include "app/Seams.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellacor"));
    QApplication::setApplicationVersion(QStringLiteral(VELLACOR_VERSION_TEXT));
    // The program folder is also the working folder.
    QDir::setCurrent(AppPath());

    QMainWindow frmMain;
    frmMain.setObjectName(QStringLiteral("frmMain"));
    frmMain.setWindowTitle(QStringLiteral("Vellacor"));
    frmMain.resize(1024, 700);
    frmMain.show();
    return app.exec();
}
