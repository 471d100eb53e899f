#pragma once
// Reading the server's Access (Jet 3 and Jet 4) files with mdbtools' libmdb: the user tables, their columns
// and their rows as values. Dates are decoded here from the stored 8-byte value, not from libmdb's text.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace AccessReader {

// The stored value of an Access date-time (days since 1899-12-30; for a negative value the fraction is the
// time of day as it stands) as "YYYY-MM-DD HH:MM:SS", rounded to whole seconds; a time of day alone gives
// "1899-12-30 HH:MM:SS". Empty for a value that is no date (beyond year 1 to 9999, or not finite).
QString JetDateText(double stored);

} // namespace AccessReader

// An open Access file. Text is read as UTF-8 from Jet 4 and as windows-1252 from Jet 3; yes/no gives -1 or
// 0, whole numbers qlonglong, other numbers double, dates their text (JetDateText). OLE, binary and complex
// columns are not readable.
class cAccessFile {
public:
    struct Column {
        QString name;
        int type = 0;          // libmdb's type code
        bool readable = false; // false for OLE, binary and complex columns
    };

    cAccessFile() = default;
    ~cAccessFile();
    cAccessFile(const cAccessFile&) = delete;
    cAccessFile& operator=(const cAccessFile&) = delete;

    // Opens the file read-only; false with the reason in problem when libmdb cannot read it.
    bool Open(const QString& path, QString* problem);
    // "Jet 3", "Jet 4" or the newer format's name.
    QString FormatName() const;
    // The user tables (system tables left out).
    QStringList Tables() const { return m_tables; }
    // The table's columns in their order; empty for an unknown table.
    QList<Column> Columns(const QString& table);
    // The number of rows the table holds.
    qint64 RowCount(const QString& table);
    // Calls row with the values of the readable columns (in Columns order, Null for a missing value) of each
    // row; returns the number of rows read, -1 for an unknown table.
    qint64 ReadRows(const QString& table, const std::function<void(const QVariantList&)>& row);

private:
    void* m_mdb = nullptr; // libmdb's handle (an unnamed struct that cannot be declared here)
    QStringList m_tables;
};
