#pragma once
// Reading rows through the database object for the model's classes: every row of a query, or one value of its
// first row. The recordset is given back in every case.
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

} // namespace RowReader
