#include "app/Shutdown.h"
#include "core/Seams.h"
#include "ui/LoadResStrings.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellacor"));
    QApplication::setApplicationVersion(QStringLiteral(VELLACOR_VERSION_TEXT));
    // The program folder is also the working folder.
    QDir::setCurrent(AppPath());
    // The windows' faces, before any font is resolved.
    Vellacor_lib::InstallFontStandIns();
    int code = 0;
    if (Main(QApplication::arguments().mid(1)) && !ProgramEnded)
        code = app.exec();
    // The windows that the exit let go are deleted before the application object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}
