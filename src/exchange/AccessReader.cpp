/*
 * Reads Access database files through libmdb. cAccessFile opens the file and lists its user
 * tables. Each per-table call reads the table definition anew through ReadTable and frees it when
 * the call returns. ReadRows binds buffers to the text-like columns and decodes numbers and dates
 * from the page buffer of the current row. It hands each row's readable values to the callback,
 * with typed null values for empty columns. JetDateText turns a stored Jet date number into
 * "yyyy-MM-dd hh:mm:ss" text, or an empty string when the number is out of range.
 */
#include "exchange/AccessReader.h"

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <cmath>
#include <mdbtools.h>
#include <memory>
#include <vector>

namespace AccessReader {

QString JetDateText(double stored) {
    // NaN, infinity and values beyond three million days give no date.
    if (!std::isfinite(stored) || std::fabs(stored) > 3.0e6)
        return QString();
    const double whole = std::trunc(stored);
    // The time of day comes from the fraction's absolute value. For example, 1.5 gives day 1 and
    // 43200 seconds, which is 1899-12-31 12:00:00.
    qint64 seconds = std::llround(std::fabs(stored - whole) * 86400.0);
    qint64 day = qint64(whole);
    // For example, a fraction of 0.9999999 rounds to 86400 seconds, which becomes 00:00:00 of the
    // following day.
    if (seconds >= 86400) {
        // Rounded up to midnight: the next calendar day.
        seconds -= 86400;
        day += 1;
    }
    // Day 0 is 1899-12-30, and negative days count back from it.
    const QDate date = QDate(1899, 12, 30).addDays(day);
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return QString();
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", date.year(), date.month(), date.day(),
                             int(seconds / 3600), int(seconds / 60 % 60), int(seconds % 60));
}

} // namespace AccessReader

namespace {

MdbHandle* Handle(void* p) {
    return static_cast<MdbHandle*>(p);
}

// The bound text buffers hold a whole memo up to this size.
constexpr size_t BindSize = size_t(1) << 20;

bool IsReadable(int type) {
    return type != MDB_OLE && type != MDB_BINARY && type != MDB_COMPLEX;
}

struct TableCloser {
    void operator()(MdbTableDef* t) const { mdb_free_tabledef(t); }
};
using TablePtr = std::unique_ptr<MdbTableDef, TableCloser>;

TablePtr ReadTable(MdbHandle* mdb, const QString& name) {
    // The table name must match the catalogue name exactly, case included.
    if (!mdb)
        return nullptr;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && QString::fromUtf8(entry->object_name) == name) {
            TablePtr table(mdb_read_table(entry));
            // The columns must be read before num_cols and columns are used.
            if (table)
                mdb_read_columns(table.get());
            return table;
        }
    }
    return nullptr;
}

} // namespace

cAccessFile::~cAccessFile() {
    if (m_mdb)
        mdb_close(Handle(m_mdb));
}

bool cAccessFile::Open(const QString& path, QString* problem) {
    // Jet 3 keeps its text in the windows code page; libmdb converts it from the one named here.
    if (qEnvironmentVariableIsEmpty("MDB_JET3_CHARSET"))
        qputenv("MDB_JET3_CHARSET", "CP1252");
    MdbHandle* mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    // problem must be non-null, since both failure paths write through it.
    if (!mdb) {
        *problem = QStringLiteral("libmdb cannot open the file");
        return false;
    }
    // The handle is kept even when the catalogue read fails, so the destructor still closes it.
    m_mdb = mdb;
    // The bind size matches the size of the buffers that ReadRows allocates.
    mdb_set_bind_size(mdb, BindSize);
    // Booleans come out as number text, which the '1' test in ReadRows relies on.
    mdb_set_boolean_fmt_numbers(mdb);
    if (!mdb_read_catalog(mdb, MDB_TABLE)) {
        *problem = QStringLiteral("libmdb cannot read the catalogue");
        return false;
    }
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        // System tables are left out of the list of tables.
        if (entry->object_type == MDB_TABLE && !mdb_is_system_table(entry))
            m_tables << QString::fromUtf8(entry->object_name);
    }
    return true;
}

QString cAccessFile::FormatName() const {
    if (!m_mdb)
        return QString();
    // Any version other than Jet 3 or Jet 4 is reported as the newest format.
    switch (Handle(m_mdb)->f->jet_version) {
    case MDB_VER_JET3:
        return QStringLiteral("Jet 3");
    case MDB_VER_JET4:
        return QStringLiteral("Jet 4");
    default:
        return QStringLiteral("Access 2007 or newer");
    }
}

QList<cAccessFile::Column> cAccessFile::Columns(const QString& table) {
    QList<Column> out;
    const TablePtr t = ReadTable(Handle(m_mdb), table);
    if (!t)
        return out;
    for (unsigned i = 0; i < t->num_cols; ++i) {
        auto* col = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i));
        // OLE, binary and complex columns are listed but flagged as not readable.
        out.append({QString::fromUtf8(col->name), col->col_type, IsReadable(col->col_type)});
    }
    return out;
}

qint64 cAccessFile::RowCount(const QString& table) {
    const TablePtr t = ReadTable(Handle(m_mdb), table);
    // A table that is not found gives -1, not 0.
    return t ? qint64(t->num_rows) : -1;
}

qint64 cAccessFile::ReadRows(const QString& table, const std::function<void(const QVariantList&)>& row) {
    MdbHandle* mdb = Handle(m_mdb);
    const TablePtr t = ReadTable(mdb, table);
    if (!t)
        return -1;
    // Text-like columns are bound (libmdb converts their text and reads memos); numbers and dates are read
    // from the row's stored bytes.
    std::vector<MdbColumn*> readable;
    std::vector<std::unique_ptr<char[]>> buffers;
    // The lengths are indexed by column number over all columns, because binding happens by that
    // number.
    std::vector<int> lengths(t->num_cols, 0);
    for (unsigned i = 0; i < t->num_cols; ++i) {
        auto* col = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i));
        if (!IsReadable(col->col_type))
            continue;
        readable.push_back(col);
        switch (col->col_type) {
        case MDB_TEXT:
        case MDB_MEMO:
        case MDB_BOOL:
        case MDB_MONEY:
        case MDB_NUMERIC:
        case MDB_REPID:
            // Left uninitialised: libmdb writes each value with its terminating zero.
            buffers.push_back(std::make_unique_for_overwrite<char[]>(BindSize));
            // The first byte is zeroed so that a buffer never written reads as empty text.
            buffers.back()[0] = 0;
            // libmdb numbers the columns from 1.
            mdb_bind_column(t.get(), int(i) + 1, buffers.back().get(), &lengths[i]);
            break;
        default:
            break;
        }
    }
    // The table is rewound so that fetching starts at the first row.
    mdb_rewind_table(t.get());
    qint64 count = 0;
    QVariantList values;
    values.reserve(qsizetype(readable.size()));
    while (mdb_fetch_row(t.get())) {
        values.clear();
        for (MdbColumn* col : readable) {
            // A value length of 0 is taken as a null value.
            const bool isNull = col->cur_value_len == 0;
            const int start = col->cur_value_start;
            const auto* text = static_cast<const char*>(col->bind_ptr);
            switch (col->col_type) {
            case MDB_BOOL:
                // Booleans become -1 for true and 0 for false, the same convention as the stored
                // flags elsewhere.
                values << QVariant(qlonglong(text && text[0] == '1' ? -1 : 0));
                break;
            case MDB_TEXT:
            case MDB_MEMO:
            case MDB_REPID:
                // Text types read the bound buffer and are not checked against isNull.
                values << QVariant(QString::fromUtf8(text));
                break;
            case MDB_MONEY:
            case MDB_NUMERIC:
                values << (isNull ? QVariant(QMetaType::fromType<double>())
                                  : QVariant(QByteArray(text).toDouble()));
                break;
            case MDB_BYTE:
                // Whole numbers are read straight from the page buffer at the value's start
                // offset.
                values << (isNull ? QVariant(QMetaType::fromType<qlonglong>())
                                  : QVariant(qlonglong(mdb_get_byte(mdb->pg_buf, start))));
                break;
            case MDB_INT:
                values << (isNull ? QVariant(QMetaType::fromType<qlonglong>())
                                  : QVariant(qlonglong(mdb_get_int16(mdb->pg_buf, start))));
                break;
            case MDB_LONGINT:
                values << (isNull ? QVariant(QMetaType::fromType<qlonglong>())
                                  : QVariant(qlonglong(qint32(mdb_get_int32(mdb->pg_buf, start)))));
                break;
            case MDB_FLOAT:
                values << (isNull ? QVariant(QMetaType::fromType<double>())
                                  : QVariant(double(mdb_get_single(mdb->pg_buf, start))));
                break;
            case MDB_DOUBLE:
                values << (isNull ? QVariant(QMetaType::fromType<double>())
                                  : QVariant(mdb_get_double(mdb->pg_buf, start)));
                break;
            case MDB_DATETIME: {
                const QString date =
                    isNull ? QString() : AccessReader::JetDateText(mdb_get_double(mdb->pg_buf, start));
                // A date out of range becomes a null string, the same as a stored null.
                values << (date.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(date));
                break;
            }
            default:
                // Other types have no bound buffer, so bind_ptr is null and the value is a null
                // string.
                values << (text ? QVariant(QString::fromUtf8(text))
                                : QVariant(QMetaType::fromType<QString>()));
                break;
            }
        }
        // values is reused for each row, so the callback must copy anything it wants to keep.
        row(values);
        ++count;
    }
    return count;
}
