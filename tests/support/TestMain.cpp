// The tests' entry point: one QApplication (offscreen), seams in test mode, and a private program folder.
#include "core/Seams.h"
#include "ui/LoadResStrings.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellacor"));
    // The windows' faces as the program has them, before any font is resolved.
    Vellacor_lib::InstallFontStandIns();
    MsgBoxService::setTestMode(true);
    DesktopService::setTestMode(true);
    return RUN_ALL_TESTS();
}
