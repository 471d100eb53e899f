#pragma once
// A test's program folder with a fresh local database (both files, full schema) opened as the program opens
// it, and the model's globals reset before and after. Rows are put in through a connection of the test's own.
#include "db/DbTestHome.h"
#include "db/Schema.h"
#include "db/Vellacor_lib_db.h"
#include "model/cCategories.h"
#include "model/cClasses.h"
#include "model/cCoaches.h"
#include "model/cMatch.h"
#include "model/cSRs.h"
#include "model/cTeam.h"

#include <memory>

class ModelDbTest : public DbTestHome {
protected:
    void SetUp() override {
        DbTestHome::SetUp();
        CreateVellacorDb(path(QStringLiteral("Vellacor.db")));
        CreateSpielerDb(path(QStringLiteral("Spieler.db")));
        sql = std::make_unique<ScopedDb>(
            path(QStringLiteral("Vellacor.db")),
            QList<QPair<QString, QString>>{{QStringLiteral("spieler"), path(QStringLiteral("Spieler.db"))}});
        ASSERT_TRUE(sql->isOpen());
        ResetModel();
        Vellacor_lib::OpenDB();
    }
    void TearDown() override {
        ResetModel();
        ReleaseDB();
        sql.reset();
        DbTestHome::TearDown();
    }

    static void ResetModel() {
        ResetCurrentMatch();
        ResetTeams();
        ResetOfficialList();
        ResetCoachList();
        ResetClassList();
        ResetCategoryList();
    }

    std::unique_ptr<ScopedDb> sql;
};
