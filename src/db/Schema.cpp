/*
 * Builds the SQL text of the two database schemas from the resource files and creates database
 * files from it. The resource text is read whole. FilterSchemaSql then drops the marked blocks and
 * lines of pieces that the variant lacks, and SplitSqlStatements cuts the rest into statements.
 * CreateDb runs those statements in one transaction on a new file. The kPieceNames table is shared
 * by the marker lookup, FullSchema and SchemaPieceName, so a piece left out of it can neither be
 * named in a marker nor be part of the full schema.
 */
#include "db/Schema.h"

#include "core/VbError.h"

#include <QAtomicInteger>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <mutex>

// The resource file is compiled into the static core library; its registration must be asked for explicitly
// (outside any namespace), or the linker may leave it out.
static void InitSchemaResource() {
    static std::once_flag once;
    // call_once runs the registration a single time, even when several threads read a schema at
    // once.
    std::call_once(once, [] { Q_INIT_RESOURCE(schema); });
}

namespace {

struct PieceName {
    SchemaPiece piece;
    const char* name;
};

constexpr PieceName kPieceNames[] = {
    {SchemaPiece::RealTimeColumn, "RealTimeColumn"},   {SchemaPiece::ForeignerTypes, "ForeignerTypes"},
    {SchemaPiece::RevokedGoals, "RevokedGoals"},       {SchemaPiece::ActionTypes, "ActionTypes"},
    {SchemaPiece::PlayerMarks, "PlayerMarks"},         {SchemaPiece::GameTimes, "GameTimes"},
    {SchemaPiece::QuotaExceptions, "QuotaExceptions"}, {SchemaPiece::Rule6047Entries, "Rule6047Entries"},
    {SchemaPiece::VersionColumn, "VersionColumn"},     {SchemaPiece::PeriodColumns, "PeriodColumns"},
};

// Case-sensitive linear search, so a misspelt marker throws instead of being taken for some piece.
SchemaPiece PieceByName(const QString& name) {
    for (const auto& p : kPieceNames) {
        if (name == QLatin1String(p.name))
            return p.piece;
    }
    throw VbError(VbErr::InvalidProcedureCall, QStringLiteral("Unknown schema piece \"%1\"").arg(name),
                  QStringLiteral("FilterSchemaSql"));
}

QString ReadResource(const QString& name) {
    InitSchemaResource();
    QFile f(QStringLiteral(":/db/schema/") + name);
    if (!f.open(QIODevice::ReadOnly))
        throw VbError(VbErr::FileNotFound, QStringLiteral("Schema resource %1 is missing").arg(name),
                      QStringLiteral("Schema"));
    return QString::fromUtf8(f.readAll());
}

void CreateDb(const QString& path, const QString& sql, const QString& source) {
    // An existing file is deleted first so the schema never lands on old tables; if it cannot be
    // deleted, this throws before any connection exists.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw VbError(VbErr::PermissionDenied, QStringLiteral("Cannot replace %1").arg(path), source);

    // Qt connection names are process-wide, so each call takes a fresh number and concurrent calls
    // never share a name.
    static QAtomicInteger<quint64> counter;
    const QString connection = QStringLiteral("vellacor-schema-%1").arg(counter.fetchAndAddRelaxed(1));
    QString failure;
    int failureNumber = 0;
    {
        // db and q live in this inner scope so that nothing still uses the connection when
        // removeDatabase runs after it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open()) {
            failureNumber = VbErr::PathFileAccess;
            failure = QStringLiteral("Cannot create %1: %2").arg(path, db.lastError().text());
        } else {
            // The first failing statement stops the loop, and the rollback undoes every statement
            // before it.
            db.transaction();
            QSqlQuery q(db);
            for (const QString& statement : SplitSqlStatements(sql)) {
                if (!q.exec(statement)) {
                    failureNumber = q.lastError().nativeErrorCode().toInt();
                    failure = QStringLiteral("%1 in: %2").arg(q.lastError().text(), statement);
                    break;
                }
            }
            q.finish();
            if (failure.isEmpty())
                db.commit();
            else
                db.rollback();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    if (!failure.isEmpty()) {
        // A half-built file is removed, so a failed call leaves no database behind.
        QFile::remove(path);
        throw VbError(failureNumber, failure, source);
    }
}

} // namespace

SchemaVariant FullSchema() {
    SchemaVariant v;
    for (const auto& p : kPieceNames)
        v |= p.piece;
    return v;
}

SchemaVariant OldSeasonSchema() {
    SchemaVariant v = FullSchema();
    // Clears the four pieces the start-up probes ask for: the full 0x3FF becomes 0x3F0.
    v &= ~SchemaVariant(SchemaPiece::RealTimeColumn | SchemaPiece::ForeignerTypes |
                        SchemaPiece::RevokedGoals | SchemaPiece::ActionTypes);
    return v;
}

QString SchemaPieceName(SchemaPiece piece) {
    for (const auto& p : kPieceNames) {
        if (p.piece == piece)
            return QLatin1String(p.name);
    }
    return QString();
}

QString FilterSchemaSql(const QString& sql, SchemaVariant variant) {
    static const QRegularExpression blockMarker(
        QStringLiteral("^\\s*--\\s*(begin|end) optional:\\s*(\\w+)\\s*$"));
    static const QRegularExpression lineMarker(QStringLiteral("--\\s*optional:\\s*(\\w+)\\s*$"));
    QStringList out;
    QString skippedBlock; // the piece whose block is being left out
    // A block runs from a line "-- begin optional: Name" to the matching end line; a single line
    // is marked by a trailing "-- optional: Name".
    for (const QString& line : sql.split(QLatin1Char('\n'))) {
        const auto block = blockMarker.match(line);
        if (block.hasMatch()) {
            const QString name = block.captured(2);
            // The lookup comes before the skip test, so an unknown name throws even inside a block
            // being left out.
            const bool present = variant.testFlag(PieceByName(name));
            if (block.captured(1) == QLatin1String("begin")) {
                // Only the outermost absent block is tracked. A nested begin changes nothing and
                // its end does not match, so all lines up to the outer end stay dropped. The begin
                // and end lines of a present block are kept as comments.
                if (skippedBlock.isEmpty() && !present)
                    skippedBlock = name;
            } else if (skippedBlock == name) {
                skippedBlock.clear();
                continue;
            }
        }
        if (!skippedBlock.isEmpty())
            continue;
        const auto column = lineMarker.match(line);
        // A line such as a column ending in "-- optional: VersionColumn" goes alone when
        // VersionColumn is absent.
        if (column.hasMatch() && !variant.testFlag(PieceByName(column.captured(1))))
            continue;
        out << line;
    }
    return out.join(QLatin1Char('\n'));
}

QStringList SplitSqlStatements(const QString& sql) {
    QStringList statements;
    QString current;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            // i stops on the newline and the loop's ++i passes it; a newline is added in its place
            // so the words around the comment stay apart.
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
            current += QLatin1Char('\n');
            continue;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 1;
            current += QLatin1Char(' ');
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') ||
            c == QLatin1Char('[')) {
            // Quoted text or name: copied as it stands up to its closing quote (a doubled quote stays
            // inside).
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            current += c;
            ++i;
            while (i < n) {
                current += sql.at(i);
                if (sql.at(i) == close) {
                    // A doubled quote as in 'it''s' stays inside; "]" has no doubling. An unclosed
                    // quote takes the rest of the text into the statement.
                    if (close != QLatin1Char(']') && i + 1 < n && sql.at(i + 1) == close) {
                        current += sql.at(++i);
                    } else {
                        break;
                    }
                }
                ++i;
            }
            continue;
        }
        if (c == QLatin1Char(';')) {
            // Empty pieces, as from ";;" or a trailing ";", are dropped.
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

QStringList VellacorPieceStatements(SchemaPiece piece) {
    const QString sql = ReadResource(QStringLiteral("Vellacor.sql"));
    // Statements are compared as whole texts, and those still present without the piece are
    // removed. A statement that differs only by a marked line, such as a table with an optional
    // column, differs as text and so is returned whole.
    QStringList statements = SplitSqlStatements(FilterSchemaSql(sql, FullSchema()));
    const QStringList without =
        SplitSqlStatements(FilterSchemaSql(sql, FullSchema() & ~SchemaVariant(piece)));
    statements.removeIf([&without](const QString& s) { return without.contains(s); });
    return statements;
}

QString VellacorSchemaSql(SchemaVariant variant) {
    return FilterSchemaSql(ReadResource(QStringLiteral("Vellacor.sql")), variant);
}

QString SpielerSchemaSql(SchemaVariant variant) {
    return FilterSchemaSql(ReadResource(QStringLiteral("Spieler.sql")), variant);
}

void CreateVellacorDb(const QString& path, SchemaVariant variant) {
    CreateDb(path, VellacorSchemaSql(variant), QStringLiteral("CreateVellacorDb"));
}

void CreateSpielerDb(const QString& path, SchemaVariant variant) {
    CreateDb(path, SpielerSchemaSql(variant), QStringLiteral("CreateSpielerDb"));
}
