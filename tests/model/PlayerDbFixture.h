#pragma once
// A program folder with a fresh pair of databases (Vellacor.db and Spieler.db) opened through the program's
// database object, a log file, and an empty mark catalogue with three marks. A second connection of the
// test's own reads back what the code under test wrote.
#include "core/Localisation.h"
#include "core/cLogFile.h"
#include "db/Schema.h"
#include "db/Vellacor_lib_db.h"
#include "db/cDB.h"
#include "events/cPlayerMarks.h"
#include "model/cMatch.h"
#include "support/DemoDb.h"
#include "support/TestHome.h"

#include <memory>

class PlayerDbFixture : public TestHome {
protected:
    // The schema the test's databases get; a test of an older season overrides it.
    virtual SchemaVariant schema() const { return FullSchema(); }

    void SetUp() override {
        TestHome::SetUp();
        LogFile().LogBegin(QStringLiteral("vellacor.log"));
        CreateVellacorDb(path(QStringLiteral("Vellacor.db")), schema());
        CreateSpielerDb(path(QStringLiteral("Spieler.db")), schema());
        Vellacor_lib::OpenDB();
        m_db = std::make_unique<ScopedDb>(
            path(QStringLiteral("Vellacor.db")),
            QList<QPair<QString, QString>>{{QStringLiteral("spieler"), path(QStringLiteral("Spieler.db"))}});
        ResetPlayerMarkList();
        PlayerMarkList().Add(1, QStringLiteral("verletzt"), QStringLiteral("V"), true);
        PlayerMarkList().Add(2, QStringLiteral("Gast"), QStringLiteral("G"), false);
        PlayerMarkList().Add(3, QStringLiteral("krank"), QStringLiteral("K"), true);
        MsgBoxService::clear();
    }
    void TearDown() override {
        m_db.reset();
        ReleaseDB();
        ResetPlayerMarkList();
        ResetCurrentMatch();
        LogFile().Name.clear();
        TestHome::TearDown();
    }

    ScopedDb& db() { return *m_db; }
    QString log() const { return QString::fromUtf8(readBytes(QStringLiteral("vellacor.log"))); }
    // The messages shown since the last clear.
    QStringList shown() const { return MsgBoxService::shownPrompts(); }
    QString lastShown() const { return shown().isEmpty() ? QString() : shown().constLast(); }
    static QString saveMessage() { return LoadResString(5009); }

private:
    std::unique_ptr<ScopedDb> m_db;
};
