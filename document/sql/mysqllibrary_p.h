#pragma once

namespace sql::mysqldetail {

// Whether InitSqlLibrary started the client library (and ShutdownSql has not ended it).
bool IsSqlLibraryReady();

} // namespace sql::mysqldetail
