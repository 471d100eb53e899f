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

} // namespace RowReader
