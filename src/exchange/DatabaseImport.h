#pragma once
// Converting a database file of the server (an Access file or an SQLite file, told apart by its first bytes)
// into a fresh local database built from the program's schema: every local table filled from the source table
// of the same name, column by column by name.
#include "db/Schema.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace DatabaseImport {

enum class SourceFormat {
    Unknown, // neither an Access nor an SQLite file
    Access,  // "Standard Jet DB": Jet 3 or Jet 4
    Ace,     // "Standard ACE DB": Access 2007 or newer, which is not read
    SQLite,  // "SQLite format 3"
};
// The format of the file by its first bytes (never by its name).
SourceFormat DetectFormat(const QString& path);

enum class DatabaseKind {
    Games,   // "Vellacor.db": the games and everything else
    Players, // "Spieler.db": the player master data
};

struct ImportReport {
    bool ok = false;
    QString problem;          // why the conversion failed, for the log
    QStringList logLines;     // what was skipped (tables, columns), one line each
    QStringList sourceTables; // the source's tables as it names them
    // Per local table filled: the source's row count and the rows written.
    QMap<QString, qint64> sourceRows;
    QMap<QString, qint64> copiedRows;
    SchemaVariant variant; // the optional pieces the source has
};

// Builds targetPath (replaced when present) from the schema with the optional pieces the source has and fills
// it from the source in one transaction. The log lines are written to the log too, prefixed with
// "DatabaseImport: ".
ImportReport ImportDatabase(const QString& sourcePath, const QString& targetPath, DatabaseKind kind);

} // namespace DatabaseImport
