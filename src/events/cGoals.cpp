/*
 * Builds, loads, counts and deletes the goals of one side of a match. Add fills a new cGoal
 * through its setters and hands it to Append. AddItem and Load both go through Add, so a copied
 * goal and a goal read from the database pass the same setters and the same failure path. Load
 * reads tbTor and, when the database has it, tbTorAberkannt in one UNION ALL sorted by Zeit.
 * Delete clears the same one or two tables with the same side filter.
 */
#include "events/cGoals.h"

#include "core/VbHelpers.h"
#include "db/Vellacor_lib_db.h"

cGoals::Ptr cGoals::Add(qint32 Spiel, qint16 Zeit, qint32 Spieler, qint32 Assist1, qint32 Assist2, bool Team,
                        qint32 P1, qint32 P2, qint32 P3, qint32 P4, qint32 P5, qint32 P6, qint32 M1,
                        qint32 M2, qint32 M3, qint32 M4, qint32 M5, qint32 M6, qint32 Aberkannt,
                        const std::optional<QVariant>& Index, const QString& key) {
    try {
        auto goal = std::make_shared<cGoal>();
        goal->setSpiel(Spiel);
        goal->setZeit(Zeit);
        goal->setSpieler(Spieler);
        goal->setAssist1(Assist1);
        goal->setAssist2(Assist2);
        // The flag is stored as -1 for true and 0 for false. AddItem reads it back with != 0, so
        // any nonzero Team counts as true.
        goal->setTeam(Team ? -1 : 0);
        goal->setP1(P1);
        goal->setP2(P2);
        goal->setP3(P3);
        goal->setP4(P4);
        goal->setP5(P5);
        goal->setP6(P6);
        goal->setM1(M1);
        goal->setM2(M2);
        goal->setM3(M3);
        goal->setM4(M4);
        goal->setM5(M5);
        goal->setM6(M6);
        goal->setAberkannt(Aberkannt);
        goal->setIndex(IndexFor(Index));
        return Append(goal, key);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cGoals: Add"), e);
    }
    return nullptr;
}

cGoals::Ptr cGoals::AddItem(const cGoal& goal) {
    try {
        // Zeit is narrowed to qint16 because Add takes that type. The Index goes in as a QVariant,
        // so the copy keeps the original's number instead of getting a new one.
        return Add(goal.Spiel(), qint16(goal.Zeit()), goal.Spieler(), goal.Assist1(), goal.Assist2(),
                   goal.Team() != 0, goal.P1(), goal.P2(), goal.P3(), goal.P4(), goal.P5(), goal.P6(),
                   goal.M1(), goal.M2(), goal.M3(), goal.M4(), goal.M5(), goal.M6(), goal.Aberkannt(),
                   QVariant(goal.Index()));
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cGoals: AddItem"), e);
    }
    return nullptr;
}

// With bWithRevoke true every goal counts; with false only goals whose Aberkannt is 0 count. Goals
// with Aberkannt 0, 0 and 1 give 3 and 2.
qint16 cGoals::Count(bool bWithRevoke) const {
    qint16 n = 0;
    for (const Ptr& goal : mCol.NewEnum())
        if (bWithRevoke || goal->Aberkannt() == 0)
            ++n;
    return n;
}

void cGoals::Load(bool bTeam, qint32 lMatch) {
    try {
        // The same filter is appended to both SELECTs, so both halves are limited to the same side
        // and match.
        const QString filter = SideFilter(bTeam, lMatch);
        // The tbTor half puts a constant 0 in Aberkannt, and the revoked half puts 0 in P1 to M6.
        // This gives both halves the same columns in the same order, which UNION ALL needs.
        QString sql =
            QStringLiteral("SELECT Zeit,Spieler,Assist1,Assist2,Team,P1,P2,P3,P4,P5,P6,M1,M2,M3,M4,M5,"
                           "M6,0 AS Aberkannt FROM tbTor") +
            filter;
        // Without the revoked table the statement reads tbTor alone.
        if (Vellacor_lib::HasRevokedGoalTable())
            sql += QStringLiteral(" UNION ALL ") +
                   QStringLiteral(
                       "SELECT Zeit,Spieler,Assist1,Assist2,Team,0 AS P1,0 AS P2,0 AS P3,0 AS P4,0 AS "
                       "P5,0 AS P6,0 AS M1,0 AS M2,0 AS M3,0 AS M4,0 AS M5,0 AS M6,Aberkannt FROM "
                       "tbTorAberkannt") +
                   filter;
        // The ORDER BY applies to the combined rows, so revoked and valid goals are mixed together
        // by Zeit.
        sql += QStringLiteral(" ORDER BY Zeit;");
        LoadRows(sql, [&](const RecordsetRow& field) {
            // The query has no column Index: the field is empty and every goal gets Index 0.
            return Add(lMatch, Vb::CInt(field("Zeit")), Vb::CLng(field("Spieler")),
                       Vb::CLng(field("Assist1")), Vb::CLng(field("Assist2")), Vb::CLng(field("Team")) != 0,
                       Vb::CLng(field("P1")), Vb::CLng(field("P2")), Vb::CLng(field("P3")),
                       Vb::CLng(field("P4")), Vb::CLng(field("P5")), Vb::CLng(field("P6")),
                       Vb::CLng(field("M1")), Vb::CLng(field("M2")), Vb::CLng(field("M3")),
                       Vb::CLng(field("M4")), Vb::CLng(field("M5")), Vb::CLng(field("M6")),
                       Vb::CLng(field("Aberkannt")), field("Index")) != nullptr;
        });
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cGoals: Load"), e);
        // After a failure the list mark is cleared and mLoadFailed is set. Goals appended before
        // the failure stay in the list.
        mColChanged = false;
        mLoadFailed = true;
    }
}

void cGoals::SortByTime() {
    SortByKey([](const cGoal& goal) { return goal.Zeit(); });
}

bool cGoals::HasTime(qint32 nTime) const {
    // Zeit is compared exactly with nTime, and revoked goals are included.
    return AnyRecord([nTime](const cGoal& goal) { return goal.Zeit() == nTime; }, "HasTime");
}

// This mirrors Load: tbTorAberkannt is cleared only when the database has that table.
void cGoals::Delete(bool bTeam, qint32 lMatch) {
    const QString filter = SideFilter(bTeam, lMatch);
    DB().ExeSQL(QStringLiteral("DELETE * FROM tbTor") + filter);
    if (Vellacor_lib::HasRevokedGoalTable())
        DB().ExeSQL(QStringLiteral("DELETE * FROM tbTorAberkannt") + filter);
}
