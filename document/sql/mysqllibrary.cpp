/*
 * Holds the process-wide state of the MySQL client: the started flag, the shared connection and
 * the name of the connected database. InitSqlLibrary comes first, GetSqlServer then hands out the
 * connection on the user-interface thread, and ShutdownSql ends both.
 */
#include "document/sql/mysqllibrary.h"

#include "document/sql/mysqllibrary_p.h"

#include <QCoreApplication>
#include <QThread>

#include <mysql.h>

namespace {

bool g_libraryReady = false;

std::shared_ptr<sql::MySql>& SharedConnection()
{
    static std::shared_ptr<sql::MySql> connection;
    return connection;
}

QString& ConnectedDatabaseName()
{
    static QString name;
    return name;
}

// Also false while no application object exists, so GetSqlServer gives an empty holder then too.
bool OnUserInterfaceThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

} // namespace

namespace sql::mysqldetail {

bool IsSqlLibraryReady()
{
    return g_libraryReady;
}

} // namespace sql::mysqldetail

bool InitSqlLibrary()
{
    // A repeated call does nothing after a success, but tries again after a failure.
    if (g_libraryReady)
        return true;
    static char empty[] = "";
    static char maxAllowedPacket[] = "--max_allowed_packet=32M";
    static char* arguments[] = {empty, maxAllowedPacket, nullptr};
    static char server[] = "server";
    static char* groups[] = {server, nullptr};
    g_libraryReady = mysql_library_init(2, arguments, groups) == 0;
    return g_libraryReady;
}

void ShutdownSql()
{
    // The connection has to close while the library is still running, so this precedes
    // mysql_library_end.
    if (const auto& connection = SharedConnection(); connection && connection->IsConnected())
        connection->Close();
    if (g_libraryReady)
        mysql_library_end();
    g_libraryReady = false;
}

const std::shared_ptr<sql::MySql>& GetSqlServer()
{
    // Static because the function returns a reference, which must outlive the call.
    static const std::shared_ptr<sql::MySql> noConnection;
    if (!OnUserInterfaceThread())
        return noConnection;
    auto& connection = SharedConnection();
    if (!connection)
        connection = std::make_shared<sql::MySql>();
    return connection;
}

QString GetConnectedDatabaseName()
{
    return ConnectedDatabaseName();
}

void SetConnectedDatabaseName(const QString& name)
{
    ConnectedDatabaseName() = name;
}
