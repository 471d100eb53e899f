#pragma once
// A program folder with a database of the current schema (tbSpielZeit included) opened by the database
// object, the open match numbered 812, incident input, and the time zone of Zurich (winter UTC+1, summer
// UTC+2; the clocks go forward on 31 March 2024 at 02:00 and back on 27 October 2024 at 03:00).
#include "core/Settings.h"
#include "db/DbTestHome.h"
#include "db/Schema.h"
#include "events/cGameTimes.h"
#include "model/cMatch.h"

#include <QFile>
#include <ctime>

// The values of one log entry; the UniqueID is made from the game time and the real time when not given.
struct Entry {
    quint8 typ = GameTimeIncident;
    qint16 zeit = -1;
    QDateTime real;
    qint16 status = 1;
    quint8 action = GameActionNone;
    bool deleted = false;
    QString lastUpdate = cGameTime::ZeroDateText();
    qint16 transfered = 0;
    qint16 lastTransfered = 0;
    QString id;
};

// Adds the entry to the log as the game clock does, with Nr = Count + 1.
inline cGameTimes::Ptr add(cGameTimes& log, const Entry& e) {
    const QString id =
        !e.id.isEmpty()
            ? e.id
            : QStringLiteral("ID-%1-%2").arg(e.real.toString(QStringLiteral("HHmmss"))).arg(e.zeit);
    return log.Add(qint16(log.Count() + 1), e.typ, e.zeit, 1, e.real, e.status, e.transfered, e.lastUpdate,
                   e.deleted, e.action, e.lastTransfered, id);
}

class GameTimeDb : public DbTestHome {
protected:
    static constexpr qint32 kMatch = 812;

    void SetUp() override {
        DbTestHome::SetUp();
        m_hadTz = qEnvironmentVariableIsSet("TZ");
        m_oldTz = qgetenv("TZ");
        qputenv("TZ", "Europe/Zurich");
        tzset();
        if (!QFile::exists(QStringLiteral("/usr/share/zoneinfo/Europe/Zurich")))
            GTEST_SKIP() << "no time-zone data for Europe/Zurich";
        m_oldInputType = Vellacor_lib::GameTimeInputType;
        Vellacor_lib::GameTimeInputType = Vellacor_lib::GameTimeInputIncidents;
        CreateVellacorDb(path(QStringLiteral("Vellacor.db")));
        connectDb();
        ResetCurrentMatch();
        CurrentMatch().setNr(kMatch);
    }
    void TearDown() override {
        ResetCurrentMatch();
        Vellacor_lib::GameTimeInputType = m_oldInputType;
        if (m_hadTz)
            qputenv("TZ", m_oldTz);
        else
            qunsetenv("TZ");
        tzset();
        DbTestHome::TearDown();
    }

    // Makes the table refuse inserts and updates of an entry with game time 9999, and every deletion while
    // the table tbLock holds a row. The triggers are made through a connection of the test's own.
    void installRefusals() {
        makeDb(QStringLiteral("Vellacor.db"),
               {QStringLiteral("CREATE TABLE tbLock (x INTEGER)"),
                QStringLiteral("CREATE TRIGGER trIns BEFORE INSERT ON tbSpielZeit WHEN NEW.Zeit = 9999 "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
                QStringLiteral("CREATE TRIGGER trUpd BEFORE UPDATE ON tbSpielZeit WHEN NEW.Zeit = 9999 "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
                QStringLiteral("CREATE TRIGGER trDel BEFORE DELETE ON tbSpielZeit WHEN EXISTS (SELECT * FROM "
                               "tbLock) BEGIN SELECT RAISE(ABORT, 'locked'); END")});
    }
    static void lockDeletions(bool on) {
        ASSERT_TRUE(DB().ExeSQL(on ? QStringLiteral("INSERT INTO tbLock VALUES (1)")
                                   : QStringLiteral("DELETE * FROM tbLock")));
    }

    // The stored rows of the match in a fixed order, as "ZeitTyp|Zeit|Periode|RealZeitUTC|Status|AktionsTyp|
    // UniqueID|LastUpdate|IsDeleted|Transfered|LastTransfered".
    static QStringList rows(qint32 match = kMatch) {
        return query(
            QStringLiteral("SELECT ZeitTyp, Zeit, Periode, RealZeitUTC, Status, AktionsTyp, UniqueID, "
                           "LastUpdate, IsDeleted, Transfered, LastTransfered FROM tbSpielZeit "
                           "WHERE Spiel = %1 ORDER BY UniqueID")
                .arg(match));
    }

    static QDateTime local(int y, int mo, int d, int h, int mi, int s = 0) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
    }

private:
    bool m_hadTz = false;
    QByteArray m_oldTz;
    qint32 m_oldInputType = 0;
};
