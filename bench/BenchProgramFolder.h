#pragma once
// A program folder of the benchmarks' own: the season-size demo with the benchmarks' game and an INI file
// whose server answers nowhere, made the program's folder and read, with the dialogs in test mode.
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/cLogFile.h"
#include "demogen/BenchGame.h"
#include "demogen/DemoGen.h"

#include <QDir>
#include <QFile>
#include <QString>

// Prepares the folder as above and returns the benchmarks' game.
inline DemoGen::BenchGame PrepareBenchProgramFolder(const QString& folder) {
    DemoGen::Generate(folder, DemoGen::Size::Season, 1);
    const DemoGen::BenchGame game = DemoGen::PrepareBenchGame(folder);
    QFile ini(QDir(folder).filePath(QStringLiteral("Vellacor.INI")));
    ini.open(QIODevice::WriteOnly);
    ini.write("[System]\r\nVellacorDomain=http://127.0.0.1:9/\r\n[GameTime]\r\n");
    ini.close();
    qputenv("VELLACOR_HOME", folder.toLocal8Bit());
    QDir::setCurrent(folder);
    LogFile().Name = QStringLiteral("vellacor.log");
    MsgBoxService::setTestMode(true);
    DesktopService::setTestMode(true);
    Vellacor_lib::ReadIniOptions();
    return game;
}
