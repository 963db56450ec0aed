#pragma once

namespace sql {

class Server;

// One transaction for the work of a block: made at its start, committed by Commit, and rolled
// back when the block is left any other way (a failure on its way out, an early return), so
// that no path can leave a transaction open behind it.
class Transaction {
public:
    explicit Transaction(Server& server);
    // A rollback that fails here is logged: the failure already leaving the block is the one
    // the caller must see.
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // When the commit itself fails, the transaction is still rolled back on the way out.
    void Commit();

private:
    Server& m_server;
    bool m_open = true;
};

} // namespace sql
