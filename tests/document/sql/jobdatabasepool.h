#pragma once

#include "document/sql/mysqlserver.h"
#include "support/mysqltestserver.h"

#include <QString>

#include <functional>

namespace sqltest {

// Databases with the job database schema loaded, shared by every test program that uses the
// test server. Loading the schema's tables one by one takes far longer than emptying the few
// tables a test wrote to, so a test takes a free database of the pool and finds it as the
// schema script leaves a new one: the script's own rows and no others, every counter of ids
// at its start. A database whose tables, keys or functions a test changed is loaded again.
//
// The pool is told apart by the schema script's contents, so a changed script starts a new
// one; its databases stay on the server for the next run. A test holds its database through a
// named lock on the admin connection, which the server lets go of when that connection ends,
// however the test program ends.
//
// Takes a database for the test on the admin connection and returns its name; throws on
// failure.
QString TakePooledJobDatabase(const testsupport::MySqlTestServer& server, sql::MySql& admin);
// Brings a database of the pool that the admin connection holds back to what the script leaves.
void RefreshPooledJobDatabase(const testsupport::MySqlTestServer& server, sql::MySql& admin, const QString& name);
// Lets another test take the database.
void ReturnPooledJobDatabase(sql::MySql& admin, const QString& name);

// Runs the step of setting up the named database, again when the server chose it as the
// victim of a deadlock (1213), as a cluster's nodes do with writes that cross: at most
// attempts times in all, each deadlock logged; the last deadlock and any other failure pass on.
void RetryDeadlocks(const QString& name, int attempts, const std::function<void()>& step);

} // namespace sqltest
