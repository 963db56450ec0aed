#pragma once

// The MySQL client library for the whole program, and its one shared connection.

#include "document/sql/mysqlserver.h"

#include <QString>

#include <memory>

// Starts the client library; once at start-up. The program goes on whatever the answer,
// but no connection opens while the library is not started.
bool InitSqlLibrary();

// Closes the shared connection and ends the library; once at exit.
void ShutdownSql();

// The user-interface thread's connection (the thread of the application object), created,
// not connected, on first use. Every other thread gets an empty holder: only the
// user-interface thread talks to the server.
const std::shared_ptr<sql::MySql>& GetSqlServer();

// The database of the last successful connect of the shared connection with a schema the
// program accepts; the auxiliary bitmap store names its own database after it.
QString GetConnectedDatabaseName();
void SetConnectedDatabaseName(const QString& name);
