// The order-set condition of the pre-order statements.
#include "document/sqlbackend/orders/sqlordersetcondition.h"

// Makes one statement text serve both the "no set" case and a real set id, and binds the
// parameters that text then has. The condition functions and BindJobAndOrderSet must get the same
// id, or placeholders and values no longer match.
const char* OrderSetCondition(const CObjectID& orderSet)
{
    return orderSet.isEmpty() ? " IS NULL" : "=?";
}

std::string WithOrderSetCondition(std::string_view statement, const CObjectID& orderSet)
{
    constexpr std::string_view kMarker = "{set-id}";
    const std::string_view condition = orderSet.isEmpty() ? "IS NULL" : "=?";
    std::string text;
    for (std::size_t position = 0;;) {
        const std::size_t marker = statement.find(kMarker, position);
        // Without a further marker the count runs past the end, and substr cuts it to the
        // remaining text.
        text.append(statement.substr(position, marker - position));
        if (marker == std::string_view::npos)
            return text;
        text.append(condition);
        position = marker + kMarker.size();
    }
}

void BindJobAndOrderSet(sql::PreparedStmt& statement, int parts, std::int32_t jobId, const CObjectID& orderSet)
{
    int index = 0;
    // Two parts with a set id fill indexes 0 to 3; with the empty id, only 0 and 1.
    for (int part = 0; part < parts; ++part) {
        statement.BindValue(index++, sql::Value::FromInt32(jobId));
        if (!orderSet.isEmpty())
            statement.BindValue(index++, sql::Value::FromString(orderSet));
    }
}
