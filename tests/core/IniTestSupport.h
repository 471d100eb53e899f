#pragma once
// A temporary program folder with the program's INI file taken from a fixture, a fresh INI object and a log.
#include "core/avbINIacc.h"
#include "core/cLogFile.h"
#include "support/TestHome.h"

#include <QFile>

inline QByteArray iniFixture(const QString& name) {
    QFile f(QStringLiteral(VELLACOR_FIXTURES "/ini/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class IniHome : public TestHome {
protected:
    void SetUp() override {
        TestHome::SetUp();
        ResetIniFile();
        LogFile().LogBegin(QStringLiteral("vellacor.log"));
    }
    void TearDown() override {
        ResetIniFile();
        TestHome::TearDown();
    }
    // Puts the fixture in place as the program's INI file and returns its bytes.
    QByteArray useIni(const QString& fixture) {
        const QByteArray bytes = iniFixture(fixture);
        EXPECT_FALSE(bytes.isEmpty()) << fixture.toStdString();
        writeBytes(QStringLiteral("Vellacor.INI"), bytes);
        return bytes;
    }
    QByteArray iniBytes() const { return readBytes(QStringLiteral("Vellacor.INI")); }
    QString logText() const { return QString::fromUtf8(readBytes(QStringLiteral("vellacor.log"))); }
};
