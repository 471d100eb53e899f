#pragma once
// The schema of the two local databases, kept as SQL text in the program's resources (":/db/schema/…"), and
// the functions that create a database file from it. Databases of older seasons lack some tables and columns;
// a variant names the optional pieces that a database has, so tests can build those older files too.
#include <QFlags>
#include <QString>
#include <QStringList>

// The optional pieces of the schema, as the markers in the SQL files name them.
enum class SchemaPiece : unsigned {
    RealTimeColumn = 0x001,  // tbSpiel.MitRealzeitErfassung
    ForeignerTypes = 0x002,  // tbAuslandTyp; Land and AuslandTyp of the player and line-up tables
    RevokedGoals = 0x004,    // tbTorAberkannt, tbAberkanntTyp
    ActionTypes = 0x008,     // tbAktionsTyp
    PlayerMarks = 0x010,     // tbSpielerMerkmal
    GameTimes = 0x020,       // tbSpielZeit
    QuotaExceptions = 0x040, // tbAuslandKontingentAusnahme
    Rule6047Entries = 0x080, // tbSKEintragRule6047
    VersionColumn = 0x100,   // tbSpiel.VellacorVersion
    PeriodColumns = 0x200,   // tbSpiel.AnzahlOvertimes, RegulaerePerioden, MitUnentschieden
};
Q_DECLARE_FLAGS(SchemaVariant, SchemaPiece)
Q_DECLARE_OPERATORS_FOR_FLAGS(SchemaVariant)

// Every optional piece: the schema of the current season.
SchemaVariant FullSchema();
// A database of an older season: without the pieces that the start-up probes ask for (the real-time column,
// foreigner types, revoked goals, action types).
SchemaVariant OldSeasonSchema();
// Name of a piece as the SQL markers write it ("ForeignerTypes"); empty for an unknown value.
QString SchemaPieceName(SchemaPiece piece);

// The SQL text of a database as a variant has it: the resource's text without the pieces the variant lacks.
QString VellacorSchemaSql(SchemaVariant variant = FullSchema());
QString SpielerSchemaSql(SchemaVariant variant = FullSchema());
// Removes the optional pieces that the variant lacks from SQL text with the markers.
QString FilterSchemaSql(const QString& sql, SchemaVariant variant);
// The statements of Vellacor.db that belong to one optional piece (its tables and indexes), in file order.
QStringList VellacorPieceStatements(SchemaPiece piece);
// Splits SQL text into its statements (without the closing ";"), skipping comments, and never splitting
// inside quoted text or names.
QStringList SplitSqlStatements(const QString& sql);

// Creates a new database file (an existing file is replaced) with the schema of the variant. Throws VbError
// when the file cannot be written or a statement fails.
void CreateVellacorDb(const QString& path, SchemaVariant variant = FullSchema());
void CreateSpielerDb(const QString& path, SchemaVariant variant = FullSchema());
