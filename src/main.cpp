#include "app/Shutdown.h"
#include "core/Seams.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellacor"));
    QApplication::setApplicationVersion(QStringLiteral(VELLACOR_VERSION_TEXT));
    // The program folder is also the working folder.
    QDir::setCurrent(AppPath());
    if (!Main(QApplication::arguments().mid(1)))
        return 0;
    if (ProgramEnded)
        return 0;
    return app.exec();
}
