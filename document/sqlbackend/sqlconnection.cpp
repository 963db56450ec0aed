/*
 * Keeps the statements prepared on one server in a map keyed by their unexpanded text, so that a
 * repeated text reuses its statement. Run and both Scalar forms go through Prepare, which checks
 * ownership, refreshes the use tick and makes room before it adds an entry. Statements are handed
 * out shared: two users of the same text share its bindings, and a statement dropped from the
 * cache lives on while a caller holds it.
 */
#include "document/sqlbackend/sqlconnection.h"

#include <QElapsedTimer>

#include <cctype>

namespace {

constexpr std::size_t kCacheLimit = 64;

std::uint32_t SystemTicks()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    // The cast keeps the low 32 bits, so the count returns to 0 after 2^32 ms, about 49.7 days.
    return static_cast<std::uint32_t>(clock.elapsed());
}

} // namespace

std::string ExpandNumberedPlaceholders(std::string_view statement)
{
    std::string text(statement);
    for (std::size_t at = text.find("?:"); at != std::string::npos; at = text.find("?:")) {
        std::size_t end = at + 2;
        unsigned long long count = 0;
        // isdigit is undefined for negative char values, hence the cast.
        for (; end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])); ++end)
            count = count * 10 + static_cast<unsigned>(text[end] - '0');
        std::string placeholders;
        if (count > 0) {
            placeholders = "?";
            // For "?:3" the first placeholder is already there and the loop adds ",?" twice.
            for (unsigned long long i = 1; i < count; ++i)
                placeholders += ",?";
        }
        text.replace(at, end - at, placeholders);
    }
    return text;
}

SqlConnection::SqlConnection(std::shared_ptr<sql::Server> server, TickSource ticks)
    : m_server(std::move(server))
    , m_ticks(ticks ? std::move(ticks) : TickSource(SystemTicks))
{
}

std::shared_ptr<sql::PreparedStmt> SqlConnection::Prepare(const std::string& statement, std::int32_t parameterCount)
{
    const auto found = m_statements.find(statement);
    if (found != m_statements.end()) {
        if (m_server->OwnsStatement(found->second.statement.get())) {
            found->second.lastUse = m_ticks();
            return found->second.statement;
        }
        // The sweep erases the found entry too, so the iterator must not be used after it; the
        // text is then prepared as if it were new.
        DropStatementsNotOwned();
    }
    const std::string expanded = ExpandNumberedPlaceholders(statement);
    const std::uint32_t now = m_ticks();
    if (m_statements.size() >= kCacheLimit)
        DropLeastRecentlyUsed(now);
    std::shared_ptr<sql::PreparedStmt> prepared = m_server->Prepare(expanded, parameterCount);
    m_statements.insert_or_assign(statement, Entry{prepared, now});
    return prepared;
}

std::unique_ptr<sql::Result> SqlConnection::Run(const std::string& statement, std::initializer_list<sql::Value> values)
{
    const auto prepared = Prepare(statement, static_cast<std::int32_t>(values.size()));
    int index = 0;
    for (const sql::Value& value : values)
        prepared->BindValue(index++, value);
    return prepared->Execute();
}

sql::Value SqlConnection::Scalar(const std::string& statement, std::initializer_list<sql::Value> values)
{
    return Run(statement, values)->ScalarValue(false);
}

sql::Value SqlConnection::Scalar(const std::string& statement, const QString& text)
{
    return Scalar(statement, {sql::Value::FromString(text)});
}

QString SqlConnection::LastInsertId() const
{
    const std::int64_t id = m_server->LastInsertId();
    return id == 0 ? QString() : QString::number(id);
}

void SqlConnection::DropStatementsNotOwned()
{
    std::erase_if(
        m_statements, [this](const auto& entry) { return !m_server->OwnsStatement(entry.second.statement.get()); });
}

// Needs a cache that is not empty, since erasing the end of the map is undefined; Prepare calls it
// only at the limit. With uses at 500, 200 and 900 and now at 1000, the entry of 200 goes. The
// comparison is strict, so among equal ticks the first in text order goes.
void SqlConnection::DropLeastRecentlyUsed(std::uint32_t now)
{
    // The search starts from the current tick as the oldest use, so after the tick count
    // wrapped around the first statement in text order goes.
    auto victim = m_statements.begin();
    std::uint32_t oldest = now;
    for (auto it = m_statements.begin(); it != m_statements.end(); ++it) {
        if (it->second.lastUse < oldest) {
            oldest = it->second.lastUse;
            victim = it;
        }
    }
    m_statements.erase(victim);
}
