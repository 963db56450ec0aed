// The SQL job's order queries: translations between order keys and row ids, and the check of
// pre-order packages against the offer.

#include "document/sqlbackend/thedocumentsql.h"

#include "foundation/errors/myexception.h"

namespace {

[[noreturn]] void ThrowNotBuilt(const char* operation)
{
    throw CMyException(E_NOTIMPL, QStringLiteral("%1 is not built yet.").arg(QLatin1String(operation)));
}

} // namespace

QString CTheDocumentSQL::OrderKeyFromId(const QString&)
{
    ThrowNotBuilt("OrderKeyFromId");
}

QString CTheDocumentSQL::OrderItemKeyFromId(const QString&)
{
    ThrowNotBuilt("OrderItemKeyFromId");
}

QString CTheDocumentSQL::OrderIdFromKey(const QString&)
{
    ThrowNotBuilt("OrderIdFromKey");
}

QString CTheDocumentSQL::OrderItemIdFromKey(const QString&)
{
    ThrowNotBuilt("OrderItemIdFromKey");
}

bool CTheDocumentSQL::CheckPreOrderPackages(const PreOrderItemList&)
{
    ThrowNotBuilt("CheckPreOrderPackages");
}
