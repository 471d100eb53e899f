#pragma once
// A temporary program folder for one test: VELLACOR_HOME points at it, it is the current folder, and the
// seams start empty. Everything is put back when the test ends.
#include "core/Seams.h"
#include "core/cLogFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class TestHome : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_oldCwd = QDir::currentPath();
        m_oldHome = qgetenv("VELLACOR_HOME");
        qputenv("VELLACOR_HOME", m_dir.path().toLocal8Bit());
        QDir::setCurrent(m_dir.path());
        MsgBoxService::clear();
        DesktopService::clear();
        TestClock::reset();
        // The log lies in the test's program folder, as after start-up.
        LogFile().Name = QStringLiteral("vellacor.log");
    }
    void TearDown() override {
        LogFile().Name.clear();
        QDir::setCurrent(m_oldCwd);
        if (m_oldHome.isEmpty())
            qunsetenv("VELLACOR_HOME");
        else
            qputenv("VELLACOR_HOME", m_oldHome);
        MsgBoxService::clear();
        DesktopService::clear();
        TestClock::reset();
    }

    QString home() const { return m_dir.path(); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QByteArray readBytes(const QString& name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeBytes(const QString& name, const QByteArray& bytes) const {
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

private:
    QTemporaryDir m_dir;
    QString m_oldCwd;
    QByteArray m_oldHome;
};
