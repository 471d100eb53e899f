#pragma once
// A database of the current schema in a folder of the benchmark's own, opened by the database object.
#include "db/Schema.h"
#include "db/cDB.h"

#include <QString>

// Creates "Vellacor.db" in the folder and connects the database object to it; false when that fails.
inline bool OpenBenchDb(const QString& folder) {
    CreateVellacorDb(folder + QStringLiteral("/Vellacor.db"));
    DB().sPathToDB = folder;
    DB().sDBName = QStringLiteral("Vellacor.db");
    return DB().Connect() == 0;
}
