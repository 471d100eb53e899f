// ODBC through unixODBC: data sources written to the user's ODBC data sources for the MDB Tools and FreeTDS
// drivers, connections opened through them into the connection slots, and the driver manager's errors shown
// as messages or passed to the caller. The user's data sources are a file of the test's program folder
// (ODBCINI); the real ~/.odbc.ini is never touched.
#include "core/VbError.h"
#include "db/DbTestHome.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <sql.h>
#include <sqlext.h>
// Last: it defines BOOL as a macro.
#include <odbcinst.h>

namespace {

const QString OdbcAccessFixture = QStringLiteral(VELLACOR_FIXTURES "/mdb/DateTestDatabase.mdb");

// The rows of a query run on the driver manager's connection handle under the connection, each as its
// values joined by "|". (Qt's own queries need a statement attribute that the MDB Tools driver lacks.)
QStringList odbcRows(const QSqlDatabase& db, const char* sql) {
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid())
        return {QStringLiteral("<no connection handle>")};
    SQLHDBC dbc = *static_cast<const SQLHDBC*>(handle.constData());
    SQLHSTMT stmt = nullptr;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt)))
        return {QStringLiteral("<no statement>")};
    QStringList rows;
    if (SQL_SUCCEEDED(SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)), SQL_NTS))) {
        SQLSMALLINT columns = 0;
        SQLNumResultCols(stmt, &columns);
        while (SQL_SUCCEEDED(SQLFetch(stmt))) {
            QStringList values;
            for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(columns); ++c) {
                char value[1024] = {};
                SQLLEN length = 0;
                SQLGetData(stmt, c, SQL_C_CHAR, value, sizeof value, &length);
                values << (length == SQL_NULL_DATA ? QStringLiteral("<null>") : QString::fromUtf8(value));
            }
            rows << values.join(QLatin1Char('|'));
        }
    } else {
        rows << QStringLiteral("<query failed>");
    }
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return rows;
}

VbError odbcFailure(const std::function<void()>& f) {
    try {
        f();
    } catch (const VbError& e) {
        return e;
    }
    return VbError(0, QString(), QString());
}

} // namespace

class LastPartsOdbcTest : public DbTestHome {
protected:
    void SetUp() override {
        DbTestHome::SetUp();
        m_hadOdbcIni = qEnvironmentVariableIsSet("ODBCINI");
        m_oldOdbcIni = qgetenv("ODBCINI");
        qputenv("ODBCINI", path(QStringLiteral("odbc.ini")).toLocal8Bit());
        m_realUserSources = QFileInfo(QDir::home().filePath(QStringLiteral(".odbc.ini")));
    }
    void TearDown() override {
        ReleaseDB();
        if (m_hadOdbcIni)
            qputenv("ODBCINI", m_oldOdbcIni);
        else
            qunsetenv("ODBCINI");
        const QFileInfo now(m_realUserSources.absoluteFilePath());
        EXPECT_EQ(now.exists(), m_realUserSources.exists());
        if (now.exists())
            EXPECT_EQ(now.lastModified(), m_realUserSources.lastModified());
        DbTestHome::TearDown();
    }

    // A data source name no other test uses: the driver manager keeps what it read of a data source for a
    // while, by its name, whichever file it came from.
    static QString sourceName(const char* what) {
        static int serial = 0;
        return QStringLiteral("Vellacor%1%2").arg(QLatin1String(what)).arg(++serial);
    }

    // The lines of the data source's section in the user's data sources, in their order; empty when the file
    // has no such section.
    QStringList sectionLines(const QString& dsn) const {
        QStringList lines;
        bool inSection = false;
        for (const QString& raw :
             QString::fromUtf8(readBytes(QStringLiteral("odbc.ini"))).split(QLatin1Char('\n'))) {
            const QString line = raw.trimmed();
            if (line.startsWith(QLatin1Char('['))) {
                inSection = line == QLatin1Char('[') + dsn + QLatin1Char(']');
                continue;
            }
            if (inSection && !line.isEmpty())
                lines << line;
        }
        return lines;
    }

    // Registers an Access source of the fixture and gives its name.
    QString accessSource() {
        const QString dsn = sourceName("Access");
        DB().RegisterODBCSource(dsn, QStringLiteral("Access fixture"), QString(), 1, OdbcAccessFixture);
        return dsn;
    }

private:
    bool m_hadOdbcIni = false;
    QByteArray m_oldOdbcIni;
    QFileInfo m_realUserSources;
};

TEST_F(LastPartsOdbcTest, AnAccessSourceIsWrittenAndAConnectionThroughItReadsItsRows) {
    const QString dsn = sourceName("Access");
    DB().RegisterODBCSource(dsn, QStringLiteral("Spielberichte"), QString(), 1, OdbcAccessFixture);
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
    EXPECT_EQ(sectionLines(dsn),
              (QStringList{QStringLiteral("Driver=MDBTools"), QStringLiteral("Description=Spielberichte"),
                           QStringLiteral("OemToAnsi=No"), QStringLiteral("Network=(Default)"),
                           QStringLiteral("Address=(Default)"), QStringLiteral("Server="),
                           QStringLiteral("Database=") + OdbcAccessFixture}));

    ASSERT_EQ(DB().ConnectODBC(dsn), 0);
    EXPECT_EQ(odbcRows(DB().OdbcConnection(0), "SELECT IDCol, ShortTextCol FROM DateTest WHERE IDCol = 6"),
              QStringList{QStringLiteral("6|No new line")});

    // Without a database the source names sDBName; without a name the connection opens sDBName.
    const QString byDefault = sourceName("Default");
    DB().sDBName = OdbcAccessFixture;
    DB().RegisterODBCSource(byDefault, QStringLiteral("d"), QString(), 1);
    EXPECT_TRUE(sectionLines(byDefault).contains(QStringLiteral("Database=") + OdbcAccessFixture));
    DB().sDBName = byDefault;
    ASSERT_EQ(DB().ConnectODBC(), 1);
    EXPECT_EQ(odbcRows(DB().OdbcConnection(1), "SELECT ShortTextCol FROM DateTest WHERE IDCol = 1"),
              QStringList{QStringLiteral("Hello")});
    // Registering a source again replaces it.
    DB().RegisterODBCSource(byDefault, QStringLiteral("again"), QStringLiteral("srv"), 1, OdbcAccessFixture);
    EXPECT_EQ(sectionLines(byDefault).mid(0, 2),
              (QStringList{QStringLiteral("Driver=MDBTools"), QStringLiteral("Description=again")}));
    EXPECT_EQ(sectionLines(byDefault).count(QStringLiteral("Server=srv")), 1);
    EXPECT_EQ(sectionLines(dsn).size(), 7);
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
}

// Kind 1 is the Access driver, kind 2 the database server's, any other none: a driver that is not installed
// (none at all included) and a name that is no data source name give the driver manager's errors, one
// message each, and write nothing. Each registration shows only its own errors.
TEST_F(LastPartsOdbcTest, EachDriverKindWritesItsDriverOrShowsTheDriverManagersErrors) {
    const QString notInstalled = QStringLiteral("Error 6\rUnable to find component name");
    const struct {
        quint8 kind;
        const char* name;
        QString driver;
        QStringList messages;
    } cases[] = {
        {1, "Kind1", QStringLiteral("MDBTools"), {}},
        {2, "Kind2", QStringLiteral("FreeTDS"), {}},
        {0, "Kind0", QString(), {notInstalled}},
        {3, "Kind3", QString(), {notInstalled}},
        {255, "Kind255", QString(), {notInstalled}},
        {1,
         nullptr,
         QString(),
         {QStringLiteral("Error 9\rInvalid DSN"), QStringLiteral("Error 1\rGeneral installer error")}},
        {9, nullptr, QString(), {notInstalled}},
    };
    for (const auto& c : cases) {
        MsgBoxService::clear();
        const QString dsn = c.name ? sourceName(c.name) : QString();
        DB().RegisterODBCSource(dsn, QStringLiteral("d"), QStringLiteral("db.example"), c.kind,
                                QStringLiteral("Vellacor"));
        EXPECT_EQ(MsgBoxService::shownPrompts().join(QLatin1Char('|')).toStdString(),
                  c.messages.join(QLatin1Char('|')).toStdString())
            << int(c.kind) << " " << dsn.toStdString();
        for (const auto& shown : MsgBoxService::shown())
            EXPECT_EQ(shown.buttons, vbOKOnly);
        if (c.driver.isEmpty()) {
            EXPECT_TRUE(dsn.isEmpty() || sectionLines(dsn).isEmpty()) << dsn.toStdString();
            continue;
        }
        EXPECT_EQ(sectionLines(dsn),
                  (QStringList{QStringLiteral("Driver=") + c.driver, QStringLiteral("Description=d"),
                               QStringLiteral("OemToAnsi=No"), QStringLiteral("Network=(Default)"),
                               QStringLiteral("Address=(Default)"), QStringLiteral("Server=db.example"),
                               QStringLiteral("Database=Vellacor")}))
            << dsn.toStdString();
    }

    // Errors that earlier calls of the configuration library left in its list are not the registration's.
    SQLWriteDSNToIni("", "none");
    SQLWriteDSNToIni("", "none");
    MsgBoxService::clear();
    DB().RegisterODBCSource(sourceName("AfterOthers"), QStringLiteral("d"), QString(), 7);
    EXPECT_EQ(MsgBoxService::shownPrompts().join(QLatin1Char('|')).toStdString(), notInstalled.toStdString());
}

// A connection that fails (no such data source, a driver that cannot be loaded) passes the driver manager's
// error to the caller without a message, and its slot stays free for the next connection.
TEST_F(LastPartsOdbcTest, AMissingSourceOrDriverFailsToTheCallerAndLeavesTheSlotFree) {
    const QString dsn = accessSource();
    ASSERT_EQ(DB().ConnectODBC(dsn), 0);

    const QString missing = sourceName("Missing");
    const VbError noSource = odbcFailure([&] { DB().ConnectODBC(missing); });
    EXPECT_EQ(noSource.number(), 3146);
    EXPECT_TRUE(noSource.description().contains(QStringLiteral("Data source name not found")))
        << noSource.description().toStdString();
    EXPECT_EQ(DB().ConnectODBC(dsn), 1);

    const QString broken = sourceName("NoDriver");
    QFile sources(path(QStringLiteral("odbc.ini")));
    ASSERT_TRUE(sources.open(QIODevice::Append));
    sources.write(QStringLiteral("\n[%1]\nDriver=%2\nDatabase=%3\n")
                      .arg(broken, path(QStringLiteral("libnothing.so")), OdbcAccessFixture)
                      .toUtf8());
    sources.close();
    const VbError noDriver = odbcFailure([&] { DB().ConnectODBC(broken); });
    EXPECT_EQ(noDriver.number(), 3146);
    EXPECT_TRUE(noDriver.description().contains(QStringLiteral("libnothing.so")))
        << noDriver.description().toStdString();
    EXPECT_EQ(DB().ConnectODBC(dsn), 2);
    EXPECT_EQ(odbcFailure([] { DB().OdbcConnection(3); }).number(), 9);
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
}

// Connection slots go lowest first. Disconnect and DisconnectAll close databases only: a connection stays
// open, and its slot taken, until the object is released; a fresh object starts with no connection.
TEST_F(LastPartsOdbcTest, ConnectionSlotsAreTakenLowestFirstAndFreedOnlyWithTheObject) {
    makeDb(QStringLiteral("Vellacor.db"), {QStringLiteral("CREATE TABLE tbSpiel (Nr INTEGER PRIMARY KEY)")});
    connectDb();
    const QString dsn = accessSource();
    EXPECT_EQ(DB().ConnectODBC(dsn), 0);
    EXPECT_EQ(DB().ConnectODBC(dsn), 1);
    EXPECT_TRUE(DB().Disconnect(0));
    EXPECT_TRUE(DB().DisconnectAll());
    EXPECT_EQ(DB().ConnectODBC(dsn), 2);
    EXPECT_EQ(odbcRows(DB().OdbcConnection(0), "SELECT ShortTextCol FROM DateTest WHERE IDCol = 1"),
              QStringList{QStringLiteral("Hello")});

    const auto odbcConnections = [] {
        return QSqlDatabase::connectionNames().filter(QStringLiteral("vellacor-odbc-")).size();
    };
    EXPECT_EQ(odbcConnections(), 3);
    ReleaseDB();
    EXPECT_EQ(odbcConnections(), 0);
    EXPECT_EQ(odbcFailure([] { DB().OdbcConnection(0); }).number(), 9);
    EXPECT_EQ(DB().ConnectODBC(dsn), 0);
    EXPECT_EQ(odbcRows(DB().OdbcConnection(0), "SELECT IDCol FROM DateTest WHERE IDCol = 4"),
              QStringList{QStringLiteral("4")});
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
}
