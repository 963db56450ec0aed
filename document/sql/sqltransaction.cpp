/*
 * Ties a server transaction to a block: the constructor begins it, and the destructor rolls it
 * back unless Commit has cleared m_open.
 */
#include "document/sql/sqltransaction.h"

#include "document/sql/sqllog.h"
#include "document/sql/sqlserver.h"
#include "foundation/errors/capturedexception.h"

namespace sql {

Transaction::Transaction(Server& server)
    : m_server(server)
{
    // If this throws, the object was never built and its destructor does not run, so a failed
    // begin is not followed by a rollback.
    m_server.BeginTransaction();
}

Transaction::~Transaction()
{
    if (!m_open)
        return;
    // An exception leaving a destructor would end the program, so everything is caught here.
    try {
        m_server.Rollback();
    } catch (...) {
        qCWarning(lcSql).noquote() << "A transaction could not be rolled back:" << DescribeCurrentException();
    }
}

void Transaction::Commit()
{
    // m_open is cleared only after this returns; a throw leaves it set for the destructor.
    m_server.Commit();
    m_open = false;
}

} // namespace sql
