#pragma once
// Writes generated rows into one database file. A row names its columns; columns and tables that the file
// does not have (a database of an older season) are left out, so one generator serves every schema variant.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace DemoGen {

// A row: column names with their values. A QString value is stored as text (a null QString as ''); an invalid
// QVariant, or one of a number type that is null, is stored as Null.
using Row = std::vector<std::pair<QString, QVariant>>;

class DemoWriter {
public:
    // Opens the file under a connection name of its own and starts a transaction. Throws VbError when the
    // file cannot be opened.
    explicit DemoWriter(const QString& path);
    ~DemoWriter();
    DemoWriter(const DemoWriter&) = delete;
    DemoWriter& operator=(const DemoWriter&) = delete;

    // Inserts one row; throws VbError when the statement fails.
    void insert(const char* table, const Row& row);
    // Whether the file has the table (and the column).
    bool has(const char* table, const char* column = nullptr);
    // Commits the rows and closes the file.
    void finish();

private:
    struct Prepared {
        bool skip = false;
        std::vector<int> used; // positions in the row of the columns the table has
        std::unique_ptr<QSqlQuery> query;
    };
    const QStringList& columnsOf(const QString& table);

    QString m_connection;
    QSqlDatabase m_db;
    std::map<QString, QStringList> m_columns;
    std::map<QString, Prepared> m_prepared;
};

} // namespace DemoGen
