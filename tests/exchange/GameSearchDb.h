#pragma once
// The small demo season, built around a fixed day and opened as the program opens it, plus games of the
// test's own: three teams, a league 12 and a cup league 500, games at the edges of 3 March 2027 and games of
// every searched game type, one virtual league 75.
#include "core/ProgramState.h"
#include "db/DbTestHome.h"
#include "db/Vellacor_lib_db.h"

#include <memory>

class GameSearchDbTest : public DbTestHome {
protected:
    static constexpr int kAlpha = 2001;
    static inline const QDate kDay{2027, 3, 3};

    void SetUp() override {
        DbTestHome::SetUp();
        DemoGen::Options options;
        options.seed = 4711;
        options.now = QDateTime(QDate(2027, 1, 15), QTime(12, 0));
        BuildDemo(home(), options);
        sql = std::make_unique<ScopedDb>(path(QStringLiteral("Vellacor.db")));
        ASSERT_TRUE(sql->isOpen());
        for (const char* row :
             {"12, 'Testliga', 'Ligue test', 'Lega test', 12, 15", "500, 'Cup', 'Coupe', 'Coppa', 500, 50",
              "75, 'Virtuell', 'Virtuel', 'Virtuale', 75, 60"})
            sql->exec(
                QStringLiteral("INSERT INTO tbLiga (Nr, Name, NameF, NameI, KlasseNr, SortOrder) VALUES (%1)")
                    .arg(QLatin1String(row)));
        for (const char* row : {"2001, 'Alpha'", "2002, 'Beta'", "2003, 'Gamma'"})
            sql->exec(QStringLiteral("INSERT INTO tbTeam (Nr, Name) VALUES (%1)").arg(QLatin1String(row)));
        // Nr, code, start, home, guest, league, type.
        for (const char* row : {"9001, 'T-01', '2027-03-03 00:00:00', 2001, 2002, 12, 1",
                                "9002, 'T-02', '2027-03-03 23:59:00', 2002, 2003, 12, 1",
                                "9003, 'T-03', '2027-03-04 00:00:00', 2003, 2001, 12, 1",
                                "9004, 'T-04', '2027-03-03 12:00:00', 2001, 2003, 500, 11",
                                "9005, 'T-05', '2027-03-03 18:00:00', 2001, 2002, 11, 10",
                                "9006, 'T-06', '2027-03-05 19:00:00', 2002, 2001, 31, 8",
                                "9007, 'T-07', '2027-03-03 19:00:00', 2003, 2002, 61, 9",
                                "9008, 'T-08', '2027-03-06 19:00:00', 2001, 2003, 11, 4",
                                "9009, 'T-09', '2027-03-03 10:00:00', 2001, 2002, 75, 2",
                                "9010, 'T-10', '2027-03-03 20:00:00', 2002, 2003, 70, 11",
                                "9102, 'T-DUP', '2027-03-07 19:00:00', 2002, 2003, 12, 1",
                                "9101, 'T-DUP', '2027-03-08 19:00:00', 2003, 2002, 12, 1",
                                "9103, 'O''Neil-1', '2027-03-09 19:00:00', 2003, 2001, 12, 1"})
            sql->exec(QStringLiteral(
                          "INSERT INTO tbSpiel (Nr, Leitzahl, Anfang, Heim, Gast, Liga, Typ) VALUES (%1)")
                          .arg(QLatin1String(row)));
        Vellacor_lib::OpenDB();
        ASSERT_TRUE(Vellacor_lib::DatabaseUsable());
    }
    void TearDown() override {
        VirtualMode = false;
        sql.reset();
        DbTestHome::TearDown();
    }

    // The log's text so far.
    QString log() const { return QString::fromUtf8(readBytes(QStringLiteral("vellacor.log"))); }

    std::unique_ptr<ScopedDb> sql;
};
