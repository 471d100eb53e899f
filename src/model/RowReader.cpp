/*
 * Reads query results for the model: a recordset lives for the duration of each walk, and rows go
 * to callbacks either as a handle or as a Field that finds values by column name. ForEachRow and
 * ForEachRowOf catch errors and log them, while FirstValue lets them pass to the caller. KeyedRows
 * runs its look-up once, in batches, and keeps copies of the rows, so ForEachRowOf later serves
 * each key without a query.
 */
#include "model/RowReader.h"

#include "core/VbHelpers.h"
#include "core/cLogFile.h"
#include "db/cDB.h"

namespace RowReader {

void ForEachRow(const QString& sql, const QString& logText, const std::function<void(qint16)>& readRow) {
    try {
        const ScopedRecordset rs(sql);
        while (!rs.Eof()) {
            readRow(rs.h);
            rs.MoveNext();
        }
    } catch (const std::exception& e) {
        LogWrite(logText, e);
    }
}

QVariant FirstValue(const QString& sql, const QString& column) {
    const ScopedRecordset rs(sql);
    return rs.Eof() ? QVariant() : rs.GetField(column);
}

QString TextOrEmpty(const QVariant& v) {
    return Vb::IsNull(v) ? QString() : Vb::CStr(v);
}

namespace {
// The keys of one statement of KeyedRows.
constexpr int KeysPerStatement = 500;
} // namespace

KeyedRows::KeyedRows(const QList<qint32>& keys, const std::function<QString(const QString&)>& statement,
                     const char* keyColumn, const QList<const char*>& columns, const QString& logText)
    : m_columns(columns) {
    // With 1200 keys three statements run, for 500, 500 and 200 keys; with no keys none runs and
    // every key has no rows.
    for (qsizetype first = 0; first < keys.size(); first += KeysPerStatement) {
        QStringList numbers;
        for (qint32 key : keys.mid(first, KeysPerStatement))
            numbers << QString::number(key);
        try {
            const ScopedRecordset rs(
                statement(QStringLiteral(" IN (") + numbers.join(QLatin1Char(',')) + QLatin1Char(')')));
            QList<int> positions;
            for (const char* column : columns)
                positions << DB().FieldIndex(rs.h, QLatin1String(column));
            // The column positions are found once per statement, so each row is then read by
            // index.
            const int key = DB().FieldIndex(rs.h, QLatin1String(keyColumn));
            while (!rs.Eof()) {
                QVariantList row;
                row.reserve(positions.size());
                for (int position : std::as_const(positions))
                    row << DB().GetFieldAt(rs.h, position);
                m_rows[qint32(DB().GetFieldAt(rs.h, key).toLongLong())].append(row);
                rs.MoveNext();
            }
        } catch (const std::exception& e) {
            LogWrite(logText, e);
        }
    }
}

void KeyedRows::ForEachRowOf(qint32 key, const QString& logText,
                             const std::function<void(const Field&)>& readRow) const {
    try {
        for (const QVariantList& row : m_rows.value(key)) {
            // A column not among those given to the constructor reads as an empty value.
            readRow([this, &row](const char* column) {
                for (qsizetype i = 0; i < m_columns.size(); ++i)
                    if (qstrcmp(m_columns[i], column) == 0)
                        return row[i];
                return QVariant();
            });
        }
    } catch (const std::exception& e) {
        LogWrite(logText, e);
    }
}

void ForEachRowByName(const QString& sql, const QString& logText,
                      const std::function<void(const Field&)>& readRow) {
    ForEachRow(sql, logText, [&readRow](qint16 h) {
        readRow([h](const char* column) { return DB().GetField(h, QLatin1String(column)); });
    });
}

} // namespace RowReader
