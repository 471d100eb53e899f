#pragma once
// A program folder for database tests: a fresh database object, the log in "vellacor.log", German texts, and
// helpers that build database files with a connection of the test's own.
#include "core/Localisation.h"
#include "core/cLogFile.h"
#include "db/cDB.h"
#include "support/DemoDb.h"
#include "support/QtPrinters.h"
#include "support/TestHome.h"

#include <QSqlRecord>
#include <ostream>

class DbTestHome : public TestHome {
protected:
    void SetUp() override {
        TestHome::SetUp();
        ReleaseDB();
        m_oldLogName = LogFile().Name;
        LogFile().Name = QStringLiteral("vellacor.log");
        m_oldSuffix = LanguageSuffix;
        LanguageSuffix.clear();
    }
    void TearDown() override {
        ReleaseDB();
        LanguageSuffix = m_oldSuffix;
        LogFile().Name = m_oldLogName;
        TestHome::TearDown();
    }

    // Runs the statements on a database file of the program folder (created when missing).
    void makeDb(const QString& file, const QStringList& statements) {
        ScopedDb db(path(file));
        ASSERT_TRUE(db.isOpen());
        for (const QString& sql : statements)
            db.exec(sql);
    }

    // Opens the file of the program folder as the default database of the database object.
    void connectDb(const QString& file = QStringLiteral("Vellacor.db")) {
        DB().sPathToDB = home();
        DB().sDBName = file;
        ASSERT_EQ(DB().Connect(), 0);
    }

    // The lines of the log, without the prefix of version, user and time.
    QStringList logLines() const {
        QStringList out;
        for (const QString& line : QString::fromUtf8(readBytes(QStringLiteral("vellacor.log")))
                                       .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            out << line.section(QStringLiteral(", "), 3);
        return out;
    }

    // Every row of a recordset read through the database object, each as its values joined by "|" (Null as
    // "<null>"); the handle is given back.
    static QStringList readAll(qint16 h) {
        QStringList rows;
        while (!DB().Eof(h)) {
            const cDBRecordset& rs = DB().Rs(h);
            QStringList values;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const QVariant v = DB().GetField(h, rs.fieldName(i));
                values << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            rows << values.join(QLatin1Char('|'));
            DB().MoveNext(h);
        }
        DB().DelRecordset(h);
        return rows;
    }
    static QStringList query(const QString& jet) { return readAll(DB().NewRecordset(jet)); }

private:
    QString m_oldLogName;
    QString m_oldSuffix;
};
