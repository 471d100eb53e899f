#pragma once
// Reading rows through the database object for the model's classes: every row of a query, or one value of its
// first row. The recordset is given back in every case.
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>

namespace RowReader {

// Calls readRow(handle) for every row of the query. An error while reading writes logText with the error and
// ends the reading; the rows read before it keep their effect.
void ForEachRow(const QString& sql, const QString& logText, const std::function<void(qint16)>& readRow);

// The value of the column in the first row of the query; Empty when the query gives no row (or fails). An
// error while reading passes to the caller.
QVariant FirstValue(const QString& sql, const QString& column);

// A text column that may be Null: Null reads as the empty text.
QString TextOrEmpty(const QVariant& v);

// A row's value by column name, as a loader reads one row.
using Field = std::function<QVariant(const char*)>;

// The rows of a look-up made for many keys at once (the players of a roster, their cards), kept under the key
// that each row names, each key's rows in the order of the result.
class KeyedRows {
public:
    // Runs statement(condition) with the condition " IN (k1,k2,…)" for the keys, at most 500 keys a
    // statement, and keeps the columns of every row under the value of keyColumn. A statement that cannot be
    // opened gives no rows (the database object said why, once); an error while one is read is logged with
    // logText and keeps the rows read before it.
    KeyedRows(const QList<qint32>& keys, const std::function<QString(const QString&)>& statement,
              const char* keyColumn, const QList<const char*>& columns, const QString& logText);
    // Calls readRow for each row of the key, as ForEachRow calls it for a statement of that key alone: an
    // error ends the key's rows and is logged with logText; the rows read before it keep their effect.
    void ForEachRowOf(qint32 key, const QString& logText,
                      const std::function<void(const Field&)>& readRow) const;

private:
    QList<const char*> m_columns;
    QHash<qint32, QList<QVariantList>> m_rows;
};

// ForEachRow with each row given by column name.
void ForEachRowByName(const QString& sql, const QString& logText,
                      const std::function<void(const Field&)>& readRow);

// The distinct keys of the pairs, in their first order.
template <class T> QList<qint32> DistinctKeys(const QList<std::pair<T, qint32>>& pairs) {
    QList<qint32> keys;
    QSet<qint32> seen;
    for (const auto& pair : pairs)
        if (!seen.contains(pair.second)) {
            seen.insert(pair.second);
            keys << pair.second;
        }
    return keys;
}

} // namespace RowReader
